#include "imports/planilhas/CelulasPlanilha.h"

#include "app/dados/Leituras.h"
#include "app/naturezas/Natureza.h"
#include "app/nucleo/uFormatacao.h"
#include "app/planilha/IdentificadoresPlanilha.h"
#include "app/planilha/PlanilhaCsv.h"

namespace importacoes {

QString ConfirmacaoSubstituicao(const QStringList& tabelas, int linhas) {
  QString nomes = tabelas.value(0);
  for (qsizetype i = 1; i < tabelas.size(); ++i)
    nomes += (i + 1 == tabelas.size() ? QStringLiteral(" e ") : QStringLiteral(", ")) + tabelas[i];
  const QString conteudo = tabelas.size() == 1 ? QStringLiteral("O conteúdo da tabela %1")
                                               : QStringLiteral("O conteúdo das tabelas %1");
  QString destino;
  if (linhas == 0)
    destino = QStringLiteral("será apagado: a planilha não tem nenhuma linha.");
  else if (linhas == 1)
    destino = QStringLiteral("será substituído pela única linha lida da planilha.");
  else
    destino = QStringLiteral("será substituído pelas %1 linhas lidas da planilha.").arg(linhas);
  return QStringLiteral("Confirma a importação? ") + conteudo.arg(nomes) + QLatin1Char(' ') +
         destino;
}

QString LetrasColuna(int numero) {
  QString letras;
  while (numero > 0) {
    const int resto = (numero - 1) % 26;
    letras.prepend(QChar(u'A' + resto));
    numero = (numero - 1) / 26;
  }
  return letras;
}

QString ZerosAEsquerda(const QString& texto, int tamanho) {
  return texto.rightJustified(tamanho, QChar(u'0'));
}

QString CodigoDaCelula(const QString& celula, int tamanho, int linha, QStringView coluna,
                       const QString& oque) {
  const QString t = celula.trimmed();
  if (t.size() > tamanho) RecusaCelula(linha, coluna, oque, celula);
  return ZerosAEsquerda(t, tamanho);
}

QString MatriculaDaCelula(const planilha::PlanilhaCsv& p, int linha, QStringView coluna) {
  const planilha::ColunaIdentificador c{coluna.toString(), QStringLiteral("SERVIDORES"),
                                        QStringLiteral("IDSERVIDOR"), QStringLiteral("matrícula")};
  const arquivos::ParaGuardar m = planilha::IdentificadorDaCelula(p, linha, c);
  if (m.vazio)
    RecusaCelula(linha, coluna, QStringLiteral("matrícula inválida"), p.celula(linha, coluna));
  return m.valor;
}

Dinheiro ValorNaPlanilha(const planilha::PlanilhaCsv& p, int linha, int coluna,
                         const QString& oque) {
  return planilha::ValorNaPlanilha(p, linha, coluna, leitura::SoDigitos::Centavos, oque);
}

QString LidoComoCentavos(const planilha::PlanilhaCsv& p, int linha, int coluna) {
  const QString t = p.celula(linha, coluna).trimmed();
  bool soDigitos = true;
  for (const QChar c : t)
    soDigitos = soDigitos && c.isDigit();
  if (soDigitos) return {};
  const auto centavos = leitura::Valor(t, leitura::SoDigitos::Centavos);
  const auto reais = leitura::Valor(t, leitura::SoDigitos::Reais);
  if (!centavos || !reais || centavos->centavos() == reais->centavos()) return {};
  return QStringLiteral(
             "Linha %1, coluna %2: \"%3\" lido como %4 (sem vírgula, os dois últimos dígitos "
             "são os centavos).")
      .arg(linha)
      .arg(LetrasColuna(coluna), planilha::TrechoDaCelula(t),
           FormataNumero(kMascaraDinheiro, *centavos));
}

std::optional<QDate> DataNaPlanilha(const QString& celula, int linha, QStringView coluna,
                                    const QString& oque) {
  // Blank, or how a sheet writes no date ("00/00/0000", "  /  /    "): none, as every path
  // reads it.
  if (arquivos::Le(arquivos::Natureza::Data, celula).vazio) return std::nullopt;
  const QDate d = leitura::Data(celula);
  if (!d.isValid() || !leitura::ProblemaDoAno(d).isEmpty())
    RecusaCelula(linha, coluna, oque, celula);
  return d;
}

}  // namespace importacoes
