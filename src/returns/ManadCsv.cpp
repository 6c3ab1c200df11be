#include "returns/ManadCsv.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/IdentificadoresArquivo.h"
#include "app/arquivos/LinhaCsv.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uFormatacao.h"
#include "returns/ConfereRetorno.h"
#include "returns/GeraManad.h"
#include "returns/PreparaGravacao.h"

namespace manadcsv {

namespace {

const char* const kEmpregados =
    "SELECT A.IDSERVIDOR, A.SERVIDOR, A.PISPASEP, C.VINCULO, D.CARGO, A.D_ADMISSAO, B.N_BRUTO, "
    "B.IDSERVIDOR "
    "FROM SERVIDORES A "
    "LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO "
    "LEFT JOIN VINCULO C ON A.IDVINCULO = C.IDVINCULO "
    "LEFT JOIN CARGOS D ON B.IDCARGO = D.IDCARGO "
    "ORDER BY A.SERVIDOR, A.IDSERVIDOR";
// Absences ("F") and indemnities ("I") are not remuneration, whatever the entry's type.
const char* const kDeducoes =
    "SELECT F.IDSERVIDOR, SUM(F.N_VALOR) FROM FINANCEIRO F "
    "JOIN EVENTOS E ON F.IDEVENTO = E.IDEVENTO "
    "WHERE F.MES = :MES AND F.ANO = :ANO "
    "AND (E.MANAD STARTING WITH 'F' OR E.MANAD STARTING WITH 'I') "
    "GROUP BY F.IDSERVIDOR";

}  // namespace

QString Caminho(const QString& pastaSistema, const QString& mes, const QString& ano) {
  return QDir(pastaSistema)
      .filePath(kPasta + QStringLiteral("/MANAD_") + ano + mes + QStringLiteral(".csv"));
}

QString Remuneracao(Dinheiro valor) {
  return FormataNumero(QStringLiteral("0.##"), valor);
}

Linhas Carrega(bd::Conexao& con, const QString& mes, const QString& ano, const QString& cnpj) {
  bd::Transacao t(con);
  const bd::Parametros periodo{{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}};
  QHash<QString, Dinheiro> deducoes;
  for (const bd::Linha& l : t.consultar(QString::fromLatin1(kDeducoes), periodo))
    deducoes.insert(l[0].texto(), l[1].dinheiro());
  const QString competencia = ano + mes;
  Linhas r;
  for (const bd::Linha& l : t.consultar(QString::fromLatin1(kEmpregados), periodo)) {
    const QString id = l[0].texto();
    const Dinheiro bruto = l[6].nulo() ? Dinheiro{} : l[6].dinheiro();
    const QDate admissao = l[5].data();
    if (!l[7].nulo()) ++r.naFolha;
    r.linhas.append(
        {competencia, id, l[1].texto(), l[2].texto(), l[3].texto(), l[4].texto(),
         admissao.isValid() ? admissao.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
         QString(), QString(), Remuneracao(bruto - deducoes.value(id)), QStringLiteral("0"), cnpj});
  }
  return r;
}

std::optional<QString> Confere(const QString& cnpj, const Linhas& linhas) {
  if (const QString m = manad::RecusaCnpjOrgao(cnpj); !m.isEmpty()) return m;
  QStringList servidores;
  for (const QStringList& l : linhas.linhas) {
    const QString pis = l[kColunaPis];
    if (pis.trimmed().isEmpty()) continue;
    if (const QString problema = arquivos::ProblemaPis(pis); !problema.isEmpty())
      servidores << retornos::NomeiaCom({l[kColunaId], l[kColunaNome]}, problema);
  }
  if (servidores.isEmpty()) return std::nullopt;
  return QStringLiteral(
             "Atenção, arquivo não gerado: servidores com PIS inválido (corrija-o no cadastro do "
             "servidor):\n") +
         servidores.join(u'\n');
}

Resultado Gera(bd::Conexao& con, const QString& mes, const QString& ano, const QString& cnpj,
               const QString& caminho, const std::function<bool()>& podeGravar) {
  Resultado r;
  Linhas linhas;
  const retornos::Preparo preparo = retornos::PreparaGravacao(
      caminho,
      [&] {
        linhas = Carrega(con, mes, ano, cnpj);
        return Confere(cnpj, linhas);
      },
      podeGravar);
  if (retornos::Interrompe(preparo, r)) return r;
  r.naFolha = linhas.naFolha;
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  const arquivos::ResultadoArquivo a =
      arquivos::gravaArquivo(caminho, [&](arquivos::ArquivoRegistros& f) {
        f.escreverLinha(kCabecalho);
        for (const QStringList& l : linhas.linhas)
          f.escreverLinha(csv::Linha(l));
      });
  r.gravado = a.gravado;
  r.linhas = a.linhas;
  r.mensagem = a.gravado ? QStringLiteral("Procedimento concluído com sucesso!") : a.erro;
  return r;
}

arquivos::Catalogo Leiautes() {
  return {};
}

}  // namespace manadcsv
