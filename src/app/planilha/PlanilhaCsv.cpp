#include "app/planilha/PlanilhaCsv.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

#include "app/dados/uWin1252.h"

namespace planilha {

namespace {

// "O arquivo C:/x.csv não pôde ser lido: ele não é um arquivo de texto."
QString naoLido(const QString& arquivo, const QString& motivo) {
  return arquivo.isEmpty()
             ? QStringLiteral("O arquivo não pôde ser lido: %1.").arg(motivo)
             : QStringLiteral("O arquivo %1 não pôde ser lido: %2.").arg(arquivo, motivo);
}

// Whether the bytes from `inicio` on are valid UTF-8, decoded a block at a time so that the
// whole text is never held at once.
bool ehUtf8(const QByteArray& bytes, qsizetype inicio) {
  constexpr qsizetype kBloco = 1 << 16;
  QStringDecoder utf8(QStringDecoder::Utf8);
  for (qsizetype i = inicio; i < bytes.size() && !utf8.hasError(); i += kBloco)
    (void)QString(utf8.decode(QByteArrayView(bytes).sliced(i, qMin(kBloco, bytes.size() - i))));
  return !utf8.hasError();
}

// The delimiter the first line uses most, outside quotes; ";" when it uses none. Delimiters,
// quotes and line ends are single bytes in both encodings, so the bytes are read as they are.
char achaDelimitador(const QByteArray& bytes, qsizetype inicio) {
  int pontoVirgula = 0, virgula = 0, tab = 0;
  bool aspas = false;
  for (qsizetype i = inicio; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '"') aspas = !aspas;
    if (aspas) continue;
    if (c == '\n' || c == '\r') break;
    if (c == ';') ++pontoVirgula;
    if (c == ',') ++virgula;
    if (c == '\t') ++tab;
  }
  if (pontoVirgula >= virgula && pontoVirgula >= tab) return ';';
  return tab >= virgula ? '\t' : ',';
}

// Steps over a quote at `i` of a quoted field (RFC 4180): a doubled quote stays in the field
// (answers true and moves `i` onto the second quote), a single one ends the quotes.
bool aspasDobradas(const char* d, qsizetype& i, qsizetype fim) {
  if (i + 1 < fim && d[i + 1] == '"') {
    ++i;
    return true;
  }
  return false;
}

// Where each record lies from `inicio` on, its line end left out. A field in quotes may hold
// the delimiter, line ends and doubled quotes; records end at CR LF, LF or CR outside quotes.
QList<qsizetype> separaLinhas(const QByteArray& bytes, qsizetype inicio) {
  QList<qsizetype> limites;
  const char* d = bytes.constData();
  const qsizetype n = bytes.size();
  bool aspas = false;
  bool algo = false;  // the record has begun
  qsizetype comeco = inicio;
  for (qsizetype i = inicio; i < n; ++i) {
    const char c = d[i];
    if (aspas) {
      if (c == '"' && !aspasDobradas(d, i, n)) aspas = false;
      continue;
    }
    if (c == '\r' || c == '\n') {
      limites << comeco << i;
      if (c == '\r' && i + 1 < n && d[i + 1] == '\n') ++i;
      comeco = i + 1;
      algo = false;
      continue;
    }
    if (c == '"') aspas = true;
    algo = true;
  }
  if (algo) limites << comeco << n;
  limites.squeeze();
  return limites;
}

// A field's text without its quotes: inside quotes a doubled quote is one, outside them a
// quote opens them.
QString semAspas(const QString& bruto) {
  if (!bruto.contains(u'"')) return bruto;
  QString campo;
  campo.reserve(bruto.size());
  bool aspas = false;
  for (qsizetype i = 0; i < bruto.size(); ++i) {
    const QChar c = bruto[i];
    if (c != u'"') {
      campo += c;
    } else if (!aspas) {
      aspas = true;
    } else if (i + 1 < bruto.size() && bruto[i + 1] == u'"') {
      campo += c;
      ++i;
    } else {
      aspas = false;
    }
  }
  return campo;
}

}  // namespace

int NumeroColuna(QStringView letras) {
  if (letras.isEmpty() || letras.size() > 3) return 0;
  int n = 0;
  for (QChar c : letras) {
    const char16_t u = c.toUpper().unicode();
    if (u < u'A' || u > u'Z') return 0;
    n = n * 26 + (u - u'A' + 1);
  }
  return n;
}

PlanilhaCsv PlanilhaCsv::abre(const QString& caminho) {
  QString motivo, fazer;
  std::optional<texto_entrada::Lido> lido = texto_entrada::DeArquivo(caminho, &motivo, &fazer);
  // A fault of the machine says what to do.
  if (!lido) throw ErroPlanilha((naoLido(caminho, motivo) + u' ' + fazer).trimmed());
  return deLido(std::move(*lido));
}

PlanilhaCsv PlanilhaCsv::deBytes(const QByteArray& bytes, const QString& arquivo) {
  QString motivo;
  std::optional<texto_entrada::Lido> lido = texto_entrada::DeBytes(bytes, &motivo);
  if (!lido) throw ErroPlanilha(naoLido(arquivo, motivo));
  return deLido(std::move(*lido));
}

PlanilhaCsv PlanilhaCsv::deLido(texto_entrada::Lido lido) {
  PlanilhaCsv p;
  // A file without a mark is UTF-8 when it is valid UTF-8, as a spreadsheet may save it.
  p.utf8_ = lido.unicode() || ehUtf8(lido.bytes, 0);
  p.bytes_ = std::move(lido.bytes);
  p.delimitador_ = QChar::fromLatin1(achaDelimitador(p.bytes_, 0));
  p.limites_ = separaLinhas(p.bytes_, 0);
  for (int i = p.quantidadeLinhas(); i >= 1; --i) {
    if (!p.linhaVazia(i)) {
      p.ultimaLinha_ = i;
      break;
    }
  }
  return p;
}

const QList<qsizetype>& PlanilhaCsv::celulasDaLinha(int linha) const {
  if (linha == linhaLida_) return celulasLidas_;
  celulasLidas_.clear();
  linhaLida_ = linha;
  if (linha < 1 || linha > quantidadeLinhas()) return celulasLidas_;
  const char* d = bytes_.constData();
  const char delimitador = char(delimitador_.unicode());
  const qsizetype fim = limites_[2 * linha - 1];
  qsizetype comeco = limites_[2 * linha - 2];
  bool aspas = false;
  for (qsizetype i = comeco; i < fim; ++i) {
    const char c = d[i];
    if (aspas) {
      if (c == '"' && !aspasDobradas(d, i, fim)) aspas = false;
    } else if (c == '"') {
      aspas = true;
    } else if (c == delimitador) {
      celulasLidas_ << comeco << i;
      comeco = i + 1;
    }
  }
  celulasLidas_ << comeco << fim;
  return celulasLidas_;
}

QString PlanilhaCsv::decodifica(qsizetype inicio, qsizetype fim) const {
  const char* d = bytes_.constData() + inicio;
  const qsizetype n = fim - inicio;
  return semAspas(utf8_ ? QString::fromUtf8(d, n) : win1252::decodificar(d, n));
}

QString PlanilhaCsv::celula(int linha, QStringView coluna) const {
  return celula(linha, NumeroColuna(coluna));
}

QString PlanilhaCsv::celula(int linha, int coluna) const {
  if (coluna < 1) return {};
  const QList<qsizetype>& celulas = celulasDaLinha(linha);
  if (2 * qsizetype(coluna) > celulas.size()) return {};
  return decodifica(celulas[2 * coluna - 2], celulas[2 * coluna - 1]);
}

int PlanilhaCsv::colunas(int linha) const {
  if (linha < 1 || linha > quantidadeLinhas()) return 0;
  return int(celulasDaLinha(linha).size() / 2);
}

bool PlanilhaCsv::entreAspas(int linha, int coluna) const {
  if (coluna < 1) return false;
  const QList<qsizetype>& celulas = celulasDaLinha(linha);
  if (2 * qsizetype(coluna) > celulas.size()) return false;
  for (qsizetype i = celulas[2 * coluna - 2]; i < celulas[2 * coluna - 1]; ++i) {
    const char c = bytes_[i];
    if (c == '"') return true;
    if (c != ' ' && c != '\t') return false;
  }
  return false;
}

bool PlanilhaCsv::linhaVazia(int linha) const {
  const QList<qsizetype>& celulas = celulasDaLinha(linha);
  for (qsizetype i = 0; i < celulas.size(); i += 2)
    if (celulas[i + 1] > celulas[i] && !decodifica(celulas[i], celulas[i + 1]).isEmpty())
      return false;
  return true;
}

bool PlanilhaCsv::linhaEmBranco(int linha) const {
  const QList<qsizetype>& celulas = celulasDaLinha(linha);
  for (qsizetype i = 0; i < celulas.size(); i += 2) {
    // Quotes, and blanks other than these two, are seen only in the decoded text.
    bool decodificar = false;
    for (qsizetype j = celulas[i]; j < celulas[i + 1] && !decodificar; ++j) {
      const char c = bytes_[j];
      if (c == ' ' || c == '\t') continue;
      if (c != '"' && uchar(c) < 0x80) return false;
      decodificar = true;
    }
    if (decodificar && !decodifica(celulas[i], celulas[i + 1]).trimmed().isEmpty()) return false;
  }
  return true;
}

bool PlanilhaCsv::temDados(int primeira) const {
  for (int linha = std::max(primeira, 1); linha <= ultimaLinha_; ++linha) {
    const QList<qsizetype>& celulas = celulasDaLinha(linha);
    for (qsizetype i = 0; i < celulas.size(); i += 2)
      if (celulas[i + 1] > celulas[i] &&
          !decodifica(celulas[i], celulas[i + 1]).trimmed().isEmpty())
        return true;
  }
  return false;
}

void ExigeLinhaDeDados(const PlanilhaCsv& planilha, int primeira) {
  if (!planilha.temDados(primeira)) throw ErroImportacao(kPlanilhaSemDados);
}

QString TrechoDaCelula(const QString& texto) {
  constexpr qsizetype kMaximo = 60;
  if (texto.size() <= kMaximo) return texto;
  return texto.left(kMaximo) + QChar(u'…');
}

bool ValorAmbiguo(const PlanilhaCsv& planilha, int linha, int coluna) {
  if (planilha.delimitador() != u',') return false;
  const QString texto = planilha.celula(linha, coluna).trimmed();
  if (texto.isEmpty() || planilha.entreAspas(linha, coluna)) return false;
  static const QRegularExpression pontoDecimal(QStringLiteral("\\.\\d{1,2}$"));
  return !pontoDecimal.match(texto).hasMatch();
}

void RecusaValorAmbiguo(const PlanilhaCsv& planilha, int linha, int coluna, const QString& letras) {
  throw ErroImportacao(
      QStringLiteral("Atenção, linha %1, coluna %2 da planilha: valor ambíguo (\"%3\"). A "
                     "planilha é separada por vírgulas e o valor não está entre aspas nem tem "
                     "ponto decimal: a vírgula que o segue pode ser a dos centavos, e o valor "
                     "estaria partido em duas colunas. Grave a planilha separada por ponto e "
                     "vírgula, ou com os valores entre aspas.\n\nNada foi importado.")
          .arg(linha)
          .arg(letras, TrechoDaCelula(planilha.celula(linha, coluna))));
}

Dinheiro ValorNaPlanilha(const PlanilhaCsv& planilha, int linha, int coluna,
                         leitura::SoDigitos soDigitos, const QString& oque) {
  const QString celula = planilha.celula(linha, coluna);
  const auto v = leitura::Valor(celula, soDigitos);
  QString letras;
  for (int n = coluna; n > 0; n = (n - 1) / 26)
    letras.prepend(QChar(u'A' + (n - 1) % 26));
  if (!v)
    throw ErroImportacao(
        QStringLiteral("Atenção, linha %1, coluna %2 da planilha: %3 (\"%4\").\n\nNada foi "
                       "importado.")
            .arg(linha)
            .arg(letras, oque, TrechoDaCelula(celula)));
  if (ValorAmbiguo(planilha, linha, coluna)) RecusaValorAmbiguo(planilha, linha, coluna, letras);
  return *v;
}

}  // namespace planilha
