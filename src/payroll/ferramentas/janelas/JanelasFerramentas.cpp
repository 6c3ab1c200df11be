#include "payroll/ferramentas/janelas/JanelasFerramentas.h"

#include "app/dados/ErroFolha.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "payroll/ferramentas/AjustesCadastro.h"
#include "payroll/ferramentas/janelas/LogFerramentas.h"
#include "registers/CatalogoProcuras.h"

namespace ferramentas {

QString EscolhaDigitada(const cad::DescricaoProcura& d, const QString& digitado) {
  const QString codigo =
      d.chaveTexto ? CompletaComZeros(digitado.trimmed(), d.larguraChave) : digitado.trimmed();
  // The lookup's own rows, narrowed to the code: the same columns in the same places.
  bd::Parametros p = d.parametros ? d.parametros() : bd::Parametros{};
  p(QStringLiteral("CODIGO_DIGITADO"), codigo);
  const std::optional<bd::Linha> linha = ConexaoPrincipal().primeira(
      QStringLiteral("SELECT * FROM (%1) P WHERE P.%2 = :CODIGO_DIGITADO")
          .arg(d.sql, d.colunaChave),
      p);
  QStringList valores;
  if (linha)
    for (const bd::Valor& v : linha->valores())
      valores << v.texto();
  d.guardaEscolha(valores);
  return codigo;
}

bool ExecutaFerramenta(const QString& contexto, const std::function<void()>& corpo) {
  return ExecutaMostrandoFalha(lcFerramentas, contexto, corpo);
}

bool ExecutaFerramenta(const QString& contexto, const FimDaGravacao& fim,
                       const std::function<void()>& corpo) {
  return ExecutaGravacao(lcFerramentas, contexto, fim, corpo);
}

void MostraIgnorados(const QList<Ignorado>& ignorados) {
  if (!ignorados.isEmpty()) Atencao(ResumoIgnorados(ignorados));
}

void MostraFimDaFerramenta(const QString& feito, const QList<Ignorado>& ignorados) {
  if (ignorados.isEmpty())
    Informacao(feito);
  else
    Atencao(feito + QStringLiteral("\n\n") + ResumoIgnorados(ignorados));
}

QString Quantos(int n, const char* um, const char* varios) {
  return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? um : varios);
}

}  // namespace ferramentas
