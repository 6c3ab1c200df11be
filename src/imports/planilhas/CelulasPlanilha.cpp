#include "imports/planilhas/CelulasPlanilha.h"

#include <QRegularExpression>

#include "app/planilha/IdentificadoresPlanilha.h"
#include "app/planilha/PlanilhaCsv.h"

namespace importacoes {

namespace {

// More cents than NUMERIC(15,2) holds.
constexpr int kMaximoDigitos = 15;
constexpr qint64 kMaximoCentavos = 999'999'999'999'999;
constexpr int kPrimeiroAno = 1900;
constexpr int kUltimoAno = 2099;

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

std::optional<Dinheiro> ValorDosDigitos(const QString& celula) {
  QString digitos;
  for (QChar c : celula)
    if (c >= u'0' && c <= u'9') digitos += c;
  if (digitos.isEmpty() || digitos.size() > kMaximoDigitos) return std::nullopt;
  // A lone digit is read as tenths, as the legacy sheets always were.
  return Dinheiro::deCentavos(digitos.toLongLong() * (digitos.size() == 1 ? 10 : 1));
}

std::optional<Dinheiro> ValorDaCelula(const QString& celula) {
  // The currency symbol before or after the sign; the number starts with a digit.
  static const QRegularExpression forma(
      QStringLiteral("^(R\\$)?\\s*([+-]?)\\s*(R\\$)?\\s*([0-9][0-9.,]*)$"));
  const QRegularExpressionMatch m = forma.match(celula.trimmed());
  if (!m.hasMatch() || (!m.captured(1).isEmpty() && !m.captured(3).isEmpty())) return std::nullopt;
  const QString numero = m.captured(4);
  const bool separador = numero.contains(u',') || numero.contains(u'.');
  std::optional<Dinheiro> v =
      separador ? planilha::ValorDaPlanilha(numero) : ValorDosDigitos(numero);
  if (!v || v->centavos() > kMaximoCentavos) return std::nullopt;
  if (m.captured(2) == u"-") v = -*v;
  return v;
}

Dinheiro ValorNaPlanilha(const planilha::PlanilhaCsv& p, int linha, int coluna,
                         const QString& oque) {
  const QString celula = p.celula(linha, coluna);
  const auto v = ValorDaCelula(celula);
  if (!v) RecusaCelula(linha, LetrasColuna(coluna), oque, celula);
  if (planilha::ValorAmbiguo(p, linha, coluna))
    planilha::RecusaValorAmbiguo(p, linha, coluna, LetrasColuna(coluna));
  return *v;
}

QDate DataDaCelula(const QString& celula) {
  const QString t = celula.trimmed();
  if (t.isEmpty()) return {};
  QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
  if (d.isValid() && (d.year() < kPrimeiroAno || d.year() > kUltimoAno)) return {};
  return d;
}

std::optional<QDate> DataNaPlanilha(const QString& celula, int linha, QStringView coluna,
                                    const QString& oque) {
  if (celula.trimmed().isEmpty()) return std::nullopt;
  const QDate d = DataDaCelula(celula);
  if (!d.isValid()) RecusaCelula(linha, coluna, oque, celula);
  return d;
}

}  // namespace importacoes
