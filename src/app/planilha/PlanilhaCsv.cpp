#include "app/planilha/PlanilhaCsv.h"

#include <QRegularExpression>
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

QString letras(int coluna) {
  QString r;
  for (int n = coluna; n > 0; n = (n - 1) / 26)
    r.prepend(QChar(u'A' + (n - 1) % 26));
  return r;
}

// How many lines a refusal lists at most: the first ones show what to mend.
constexpr int kMaximoListado = 20;

// "Atenção, <titulo>:\nLinha 3: ...\n\nNada foi importado."
QString recusaDeLinhas(const QString& titulo, const QStringList& linhas) {
  QStringList mostradas = linhas.mid(0, kMaximoListado);
  if (linhas.size() > kMaximoListado)
    mostradas << QStringLiteral("… e mais %1.").arg(linhas.size() - kMaximoListado);
  return QStringLiteral("Atenção, %1:\n%2\n\nNada foi importado.")
      .arg(titulo, mostradas.join(u'\n'));
}

// "5", "5 e 9", "5, 9 e 12"
QString listaDeNumeros(const QList<int>& numeros) {
  QStringList t;
  for (int n : numeros.mid(0, kMaximoListado))
    t << QString::number(n);
  if (numeros.size() > kMaximoListado)
    t << QStringLiteral("mais %1").arg(numeros.size() - kMaximoListado);
  if (t.size() == 1) return t[0];
  const QString ultima = t.takeLast();
  return t.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultima;
}

// Whether a line's bytes are ASCII, UTF-8 holding a character beyond it, or Windows-1252: bytes
// no UTF-8 has, or UTF-8 only by accident, as the one reader of inbound text judges it
// ("IPÊ–RS" in Windows-1252 is CA 96, "ʖ" in UTF-8).
enum class Bytes { Ascii, Utf8, Outros };
Bytes bytesDe(const char* d, qsizetype inicio, qsizetype fim) {
  const texto_entrada::Avaliacao a = texto_entrada::Avalia(d + inicio, fim - inicio);
  if (!a.alemDoAscii()) return Bytes::Ascii;
  return a.invalidas == 0 && a.utf8() ? Bytes::Utf8 : Bytes::Outros;
}

// The delimiter the first line uses most, outside quoted cells; ";" when it uses none.
// Delimiters, quotes and line ends are single bytes in both encodings, so the bytes are read as
// they are. A quote opens a quoted cell only at the line's start or after a delimiter.
char achaDelimitador(const QByteArray& bytes) {
  int pontoVirgula = 0, virgula = 0, tab = 0;
  bool aspas = false;
  bool inicioDeCelula = true;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (aspas) {
      if (c == '"') {
        if (i + 1 < bytes.size() && bytes[i + 1] == '"')
          ++i;
        else
          aspas = false;
      }
      continue;
    }
    if (c == '\n' || c == '\r') break;
    if (c == '"' && inicioDeCelula) {
      aspas = true;
      inicioDeCelula = false;
      continue;
    }
    inicioDeCelula = c == ';' || c == ',' || c == '\t';
    if (c == ';') ++pontoVirgula;
    if (c == ',') ++virgula;
    if (c == '\t') ++tab;
  }
  if (pontoVirgula >= virgula && pontoVirgula >= tab) return ';';
  return tab >= virgula ? '\t' : ',';
}

// Where each record lies, its line end left out, as RFC 4180 reads them with `delimitador`;
// `falhas` gets each quoted cell left open at the end and each text after a closing quote,
// naming its line and column. `terminada` says whether the last record ended with a line end.
QList<qsizetype> separaLinhas(const QByteArray& bytes, char delimitador, QStringList& falhas,
                              bool& terminada) {
  enum class Estado { Inicio, SemAspas, EntreAspas, DepoisDasAspas };
  QList<qsizetype> limites;
  const char* d = bytes.constData();
  const qsizetype n = bytes.size();
  Estado estado = Estado::Inicio;
  bool algo = false;  // the record has begun
  int linha = 1, coluna = 1, linhaAberta = 0, colunaAberta = 0;
  qsizetype comeco = 0;
  terminada = true;
  for (qsizetype i = 0; i < n; ++i) {
    const char c = d[i];
    if (estado == Estado::EntreAspas) {
      if (c == '"') {
        if (i + 1 < n && d[i + 1] == '"')
          ++i;
        else
          estado = Estado::DepoisDasAspas;
      }
      continue;
    }
    if (c == '\r' || c == '\n') {
      limites << comeco << i;
      if (c == '\r' && i + 1 < n && d[i + 1] == '\n') ++i;
      comeco = i + 1;
      algo = false;
      estado = Estado::Inicio;
      ++linha;
      coluna = 1;
      continue;
    }
    algo = true;
    if (c == delimitador) {
      estado = Estado::Inicio;
      ++coluna;
      continue;
    }
    if (estado == Estado::Inicio && c == '"') {
      estado = Estado::EntreAspas;
      linhaAberta = linha;
      colunaAberta = coluna;
      continue;
    }
    if (estado == Estado::DepoisDasAspas && c != ' ' && c != '\t') {
      falhas << QStringLiteral(
                    "Linha %1, coluna %2: há texto depois das aspas que fecham a célula; uma "
                    "aspa dentro de uma célula entre aspas se escreve dobrada (\"\"), e a célula "
                    "toda fica entre aspas.")
                    .arg(linha)
                    .arg(letras(coluna));
      estado = Estado::SemAspas;
    }
    if (estado == Estado::Inicio) estado = Estado::SemAspas;
  }
  if (estado == Estado::EntreAspas)
    falhas << QStringLiteral(
                  "Linha %1, coluna %2: as aspas que abrem a célula não se fecham até o fim do "
                  "arquivo; o que vem depois delas seria lido dentro dessa célula.")
                  .arg(linhaAberta)
                  .arg(letras(colunaAberta));
  if (algo) {
    limites << comeco << n;
    terminada = false;
  }
  limites.squeeze();
  return limites;
}

// A cell's text without its quotes (it is quoted when it begins with one): a doubled quote is
// one, and the blanks after the closing quote are not the cell's. An unquoted cell is its text.
QString semAspas(const QString& bruto) {
  if (!bruto.startsWith(u'"')) return bruto;
  QString campo;
  campo.reserve(bruto.size());
  for (qsizetype i = 1; i < bruto.size(); ++i) {
    const QChar c = bruto[i];
    if (c != u'"') {
      campo += c;
    } else if (i + 1 < bruto.size() && bruto[i + 1] == u'"') {
      campo += c;
      ++i;
    } else {
      break;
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
  std::optional<texto_entrada::Lido> lido =
      texto_entrada::DeArquivo(caminho, &motivo, &fazer, texto_entrada::Invalidos::Marca);
  // A fault of the machine says what to do.
  if (!lido) throw ErroPlanilha((naoLido(caminho, motivo) + u' ' + fazer).trimmed());
  return deLido(std::move(*lido));
}

PlanilhaCsv PlanilhaCsv::deBytes(const QByteArray& bytes, const QString& arquivo) {
  QString motivo;
  std::optional<texto_entrada::Lido> lido =
      texto_entrada::DeBytes(bytes, &motivo, texto_entrada::Invalidos::Marca);
  if (!lido) throw ErroPlanilha(naoLido(arquivo, motivo));
  return deLido(std::move(*lido));
}

PlanilhaCsv PlanilhaCsv::deLido(texto_entrada::Lido lido) {
  PlanilhaCsv p;
  // A sheet without a mark is judged line by line below (the lines of a file that mixes both
  // encodings are named), whatever the reader found of it as a whole.
  p.marcada_ = lido.marcada();
  p.utf8_ = lido.marcada();
  p.bytes_ = std::move(lido.bytes);
  // The end-of-file mark older DOS and Windows programs write after the last line.
  if (p.bytes_.endsWith('\x1A')) p.bytes_.chop(1);
  p.delimitador_ = QChar::fromLatin1(achaDelimitador(p.bytes_));
  QStringList falhas;
  p.limites_ = separaLinhas(p.bytes_, char(p.delimitador_.unicode()), falhas, p.terminada_);
  // A file without a mark is UTF-8 when every line beyond ASCII is UTF-8, as a spreadsheet may
  // save it; one that mixes both is refused below.
  if (!p.marcada_) {
    bool utf8 = false, outros = false;
    for (int i = 1; i <= p.quantidadeLinhas() && !(utf8 && outros); ++i) {
      const Bytes b = bytesDe(p.bytes_.constData(), p.limites_[2 * i - 2], p.limites_[2 * i - 1]);
      utf8 = utf8 || b == Bytes::Utf8;
      outros = outros || b == Bytes::Outros;
    }
    p.utf8_ = utf8 && !outros;
  }
  falhas += p.confereBytes();
  if (!falhas.isEmpty())
    throw ErroImportacao(
        recusaDeLinhas(QStringLiteral("a planilha não pode ser lida como está"), falhas));
  for (int i = p.quantidadeLinhas(); i >= 1; --i) {
    if (!p.linhaVazia(i)) {
      p.ultimaLinha_ = i;
      break;
    }
  }
  // Rows after the last used one (blank ones) end it.
  p.terminada_ = p.terminada_ || p.ultimaLinha_ < p.quantidadeLinhas();
  return p;
}

QStringList PlanilhaCsv::confereBytes() const {
  QStringList falhas;
  const char* d = bytes_.constData();
  // The lines in each encoding, where a file without a mark has both.
  QList<int> emUtf8, emWindows1252;
  for (int linha = 1; linha <= quantidadeLinhas(); ++linha) {
    const qsizetype inicio = limites_[2 * linha - 2], fim = limites_[2 * linha - 1];
    if (!marcada_) {
      const Bytes b = bytesDe(d, inicio, fim);
      if (b == Bytes::Utf8) emUtf8 << linha;
      if (b == Bytes::Outros) emWindows1252 << linha;
    }
    QString problema;
    qsizetype onde = -1;
    for (qsizetype i = inicio; i < fim && onde < 0; ++i) {
      const auto b = uchar(d[i]);
      if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F) {
        problema = QStringLiteral("caractere de controle \\x%1, que nenhuma célula traz")
                       .arg(b, 2, 16, QChar(u'0'));
        onde = i;
      } else if (b >= 0x80 && utf8_) {
        const auto seguinte = i + 1 < fim ? uchar(d[i + 1]) : 0;
        const auto terceiro = i + 2 < fim ? uchar(d[i + 2]) : 0;
        if (b == 0xC2 && seguinte >= 0x80 && seguinte <= 0x9F) {
          problema = QStringLiteral("caractere de controle \\x%1, que nenhuma célula traz")
                         .arg(seguinte, 2, 16, QChar(u'0'));
          onde = i;
        } else if (b == 0xEF && seguinte == 0xBB && terceiro == 0xBF) {
          problema = QStringLiteral(
              "marca de início de texto Unicode (BOM) no meio do arquivo: ele parece a junção de "
              "dois arquivos");
          onde = i;
        } else if (b == 0xEF && seguinte == 0xBF && terceiro == 0xBD) {
          problema = marcada_ ? QStringLiteral(
                                    "bytes que não são texto Unicode, embora o arquivo comece "
                                    "com a marca de um")
                              : QStringLiteral(
                                    "o caractere de substituição \"\uFFFD\", deixado onde uma "
                                    "letra já se perdeu numa conversão anterior");
          onde = i;
        }
      } else if (b >= 0x80 && !marcada_ && !utf8_) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
          problema = QStringLiteral("byte \\x%1, que não é caractere no Windows-1252")
                         .arg(b, 2, 16, QChar(u'0'));
          onde = i;
        } else if (b == 0xEF && i + 2 < fim && uchar(d[i + 1]) == 0xBB && uchar(d[i + 2]) == 0xBF) {
          problema = QStringLiteral(
              "marca de início de texto Unicode (BOM) no meio do arquivo: ele parece a junção de "
              "dois arquivos");
          onde = i;
        }
      }
    }
    if (onde < 0) continue;
    // The column: the cell whose bytes hold it.
    const QList<qsizetype>& celulas = celulasDaLinha(linha);
    int coluna = 1;
    for (qsizetype k = 0; k < celulas.size(); k += 2)
      if (onde >= celulas[k] && onde <= celulas[k + 1]) coluna = int(k / 2) + 1;
    falhas << QStringLiteral("Linha %1, coluna %2: %3.").arg(linha).arg(letras(coluna), problema);
  }
  if (!emUtf8.isEmpty() && !emWindows1252.isEmpty()) {
    // The lines of the fewer are the ones that break the file's encoding.
    const bool poucasWindows = emWindows1252.size() <= emUtf8.size();
    const QList<int>& poucas = poucasWindows ? emWindows1252 : emUtf8;
    const QString deUma =
        poucasWindows ? QStringLiteral("Windows-1252 (ANSI)") : QStringLiteral("UTF-8");
    const QString daOutra =
        poucasWindows ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252 (ANSI)");
    falhas.prepend(
        QStringLiteral("%1 %2 %3 em %4, e o resto do arquivo em %5: as letras acentuadas de uma "
                       "das duas seriam gravadas trocadas (\"JOSÉ\" como \"JOSÃ‰\"). Grave a "
                       "planilha de novo numa só codificação.")
            .arg(poucas.size() == 1 ? QStringLiteral("A linha") : QStringLiteral("As linhas"),
                 listaDeNumeros(poucas),
                 poucas.size() == 1 ? QStringLiteral("está") : QStringLiteral("estão"), deUma,
                 daOutra));
  }
  return falhas;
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
      if (c == '"') {
        if (i + 1 < fim && d[i + 1] == '"')
          ++i;
        else
          aspas = false;
      }
    } else if (c == '"' && i == comeco) {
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
  const qsizetype inicio = celulas[2 * coluna - 2];
  return inicio < celulas[2 * coluna - 1] && bytes_[inicio] == '"';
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

void ExigeLeiaute(const PlanilhaCsv& planilha, const Leiaute& leiaute) {
  if (!leiaute.semDados && !planilha.temDados(leiaute.primeira))
    throw ErroImportacao(kPlanilhaSemDados);
  const int largura =
      leiaute.largura > 0
          ? leiaute.largura
          : std::max(leiaute.lidas,
                     leiaute.primeira > 1 ? planilha.colunas(leiaute.primeira - 1) : 0);
  QStringList falhas;
  for (int linha = leiaute.primeira; linha <= planilha.ultimaLinha(); ++linha) {
    if (planilha.linhaEmBranco(linha)) continue;
    const int celulas = planilha.colunas(linha);
    if (celulas < leiaute.minimo)
      falhas << QStringLiteral(
                    "Linha %1: tem %2, e cada linha da %3 vai ao menos até a coluna %4; a linha "
                    "parece cortada, ou separada por outro caractere.")
                    .arg(linha)
                    .arg(celulas == 1 ? QStringLiteral("1 célula")
                                      : QStringLiteral("%1 células").arg(celulas),
                         leiaute.nome, letras(leiaute.minimo));
    for (int coluna = largura + 1; coluna <= celulas; ++coluna) {
      const QString texto = planilha.celula(linha, coluna).trimmed();
      if (texto.isEmpty()) continue;
      // In a sheet separated by commas an amount written 10,00 without quotes is two cells.
      const QString virgulas =
          planilha.delimitador() == u','
              ? QStringLiteral(
                    " Numa planilha separada por vírgulas, um valor como 10,00 sem aspas são "
                    "duas células: grave-a separada por ponto e vírgula.")
              : QString();
      falhas << QStringLiteral(
                    "Linha %1, coluna %2: \"%3\" depois da coluna %4, onde termina o leiaute da "
                    "%5: uma coluna a mais, ou uma célula partida em duas pelo separador, desloca "
                    "as que vêm depois.%6")
                    .arg(linha)
                    .arg(letras(coluna), TrechoDaCelula(texto), letras(largura), leiaute.nome,
                         virgulas);
      break;
    }
    // The last line of a file cut short stops in the middle of a cell the import reads.
    if (linha == planilha.ultimaLinha() && !planilha.terminada() && celulas <= leiaute.lidas &&
        celulas >= leiaute.minimo)
      falhas << QStringLiteral(
                    "Linha %1: é a última do arquivo e termina sem fim de linha na coluna %2, "
                    "que a importação lê: o arquivo pode ter sido cortado no meio dela. Se a "
                    "linha estiver completa, grave o arquivo de novo com um fim de linha depois "
                    "dela.")
                    .arg(linha)
                    .arg(letras(celulas));
  }
  if (!falhas.isEmpty())
    throw ErroImportacao(recusaDeLinhas(
        QStringLiteral("a %1 não tem o leiaute que a importação lê").arg(leiaute.nome), falhas));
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
  if (!v)
    throw ErroImportacao(
        QStringLiteral("Atenção, linha %1, coluna %2 da planilha: %3 (\"%4\").\n\nNada foi "
                       "importado.")
            .arg(linha)
            .arg(letras(coluna), oque, TrechoDaCelula(celula)));
  if (ValorAmbiguo(planilha, linha, coluna))
    RecusaValorAmbiguo(planilha, linha, coluna, letras(coluna));
  return *v;
}

}  // namespace planilha
