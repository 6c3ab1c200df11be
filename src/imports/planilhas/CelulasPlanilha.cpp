#include "imports/planilhas/CelulasPlanilha.h"

#include "app/planilha/PlanilhaCsv.h"

namespace importacoes {

namespace {

constexpr int kLarguraMatricula = 8;
// More cents than NUMERIC(15,2) holds.
constexpr int kMaximoDigitos = 15;

}  // namespace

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

void RecusaCelula(int linha, QStringView coluna, const QString& oque, const QString& texto) {
  throw ErroImportacao(
      QStringLiteral("Atenção, linha %1, coluna %2 da planilha: %3 (\"%4\").\n\nNada foi "
                     "importado.")
          .arg(linha)
          .arg(coluna.toString(), oque, planilha::TrechoDaCelula(texto)));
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

QString MatriculaDaCelula(const QString& celula, int linha, QStringView coluna) {
  const QString oque = QStringLiteral("matrícula inválida");
  for (QChar c : celula.trimmed())
    if (c < u'0' || c > u'9') RecusaCelula(linha, coluna, oque, celula);
  return CodigoDaCelula(celula, kLarguraMatricula, linha, coluna, oque);
}

std::optional<Dinheiro> ValorDosDigitos(const QString& celula) {
  QString digitos;
  for (QChar c : celula)
    if (c >= u'0' && c <= u'9') digitos += c;
  if (digitos.isEmpty() || digitos.size() > kMaximoDigitos) return std::nullopt;
  // A lone digit is read as tenths, as the legacy sheets always were.
  return Dinheiro::deCentavos(digitos.toLongLong() * (digitos.size() == 1 ? 10 : 1));
}

QDate DataDaCelula(const QString& celula) {
  const QString t = celula.trimmed();
  if (t.isEmpty()) return {};
  QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
  return d;
}

}  // namespace importacoes
