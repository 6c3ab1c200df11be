#include "app/dados/TextoDeEntrada.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <iterator>

#include "app/dados/CausaDaMaquina.h"
#include "app/dados/LogDados.h"
#include "app/dados/uWin1252.h"

namespace texto_entrada {

namespace {

std::optional<Lido> falha(QString* motivo, const QString& m) {
  if (motivo) *motivo = m;
  return std::nullopt;
}

// Each half of a surrogate pair without its other half as U+FFFD.
QString semSurrogatosSoltos(QString t) {
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
      ++i;
    } else if (t[i].isSurrogate()) {
      t[i] = QChar::ReplacementCharacter;
    }
  }
  return t;
}

std::optional<Lido> unicode(const QByteArray& bytes, qsizetype marca, Codificacao c,
                            QString* motivo, Invalidos invalidos) {
  const QString naoETexto =
      QStringLiteral("ele começa como texto Unicode, mas o resto não é texto");
  if (c == Codificacao::Utf8) {
    QStringDecoder d(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
    const QString t = d.decode(QByteArrayView(bytes).sliced(marca));
    if (!d.hasError()) return Lido{bytes.sliced(marca), c, {}};
    if (invalidos == Invalidos::Recusa) return falha(motivo, naoETexto);
    return Lido{t.toUtf8(), c, {}};
  }
  QStringDecoder d(
      c == Codificacao::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
      QStringDecoder::Flag::Stateless);
  QString t = d.decode(QByteArrayView(bytes).sliced(marca));
  // A UTF-16 file of an odd length, or with halves of characters, is no text either.
  const bool impar = (bytes.size() - marca) % 2 != 0;
  const QString inteiro = semSurrogatosSoltos(t);
  if (d.hasError() || impar || inteiro != t) {
    if (invalidos == Invalidos::Recusa) return falha(motivo, naoETexto);
    t = inteiro;
    if (impar && !t.endsWith(QChar(QChar::ReplacementCharacter)))
      t += QChar(QChar::ReplacementCharacter);
  }
  return Lido{t.toUtf8(), c, {}};
}

// The length of the UTF-8 sequence at `i` and its character; 0 when the bytes there begin no
// UTF-8 character (a byte alone, a sequence cut, an overlong form, half of a surrogate pair).
int sequenciaUtf8(const char* d, qsizetype i, qsizetype fim, char32_t& c) {
  const auto b = uchar(d[i]);
  int n = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    c = b & 0x07;
  } else {
    return 0;
  }
  if (i + n > fim) return 0;
  for (int k = 1; k < n; ++k) {
    const auto seguinte = uchar(d[i + k]);
    if ((seguinte & 0xC0) != 0x80) return 0;
    c = (c << 6) | (seguinte & 0x3F);
  }
  if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
      (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  return n;
}

// Characters Brazilian text holds beyond ASCII: the Latin-1 letters and signs and Latin
// Extended-A (the names of Central European descent: "Kőváry", "Dvořák"), Windows-1252's own
// (€, Œ, the quotes and dashes), general punctuation, currency and letterlike signs ("№").
bool comum(char32_t c) {
  if (c >= 0xA0 && c <= 0x17F) return true;
  if (c >= 0x100 && c <= 0xFFFF && win1252::byteDe(char16_t(c)) >= 0) return true;
  return (c >= 0x2000 && c <= 0x206F) || (c >= 0x20A0 && c <= 0x20CF) ||
         (c >= 0x2100 && c <= 0x214F);
}

// Whether the two bytes of a UTF-8 sequence read in Windows-1252 as Portuguese text may be
// written: a letter of Portuguese ("Ê", "É", "Ã" ...) followed by punctuation that may end a
// word (a dash, an ellipsis, a quote, a bullet, a guillemet). A longer sequence reads as a letter
// and two or more signs in a row, which no text is.
bool windows1252Plausivel(uchar inicio, uchar seguinte) {
  static constexpr uchar kLetras[] = {0xC2, 0xC3, 0xC7, 0xC9, 0xCA, 0xCD,
                                      0xD3, 0xD4, 0xD5, 0xDA, 0xDC};
  static constexpr uchar kPontuacao[] = {0x82, 0x84, 0x85, 0x8B, 0x91, 0x92, 0x93,
                                         0x94, 0x95, 0x96, 0x97, 0x9B, 0xBB};
  return std::find(std::begin(kLetras), std::end(kLetras), inicio) != std::end(kLetras) &&
         std::find(std::begin(kPontuacao), std::end(kPontuacao), seguinte) != std::end(kPontuacao);
}

// The bytes judged as Avalia says; `porLinha` is called with each line's number (from
// 1) and judgement.
template <class PorLinha>
Avaliacao avalia(const char* d, qsizetype fim, PorLinha&& porLinha) {
  Avaliacao total;
  Avaliacao linha;
  int numero = 1;
  const auto fechaLinha = [&] {
    total += linha;
    porLinha(numero++, linha);
    linha = Avaliacao();
  };
  for (qsizetype i = 0; i < fim;) {
    const auto b = uchar(d[i]);
    if (b < 0x80) {
      // A line ends at LF, CR LF or CR.
      if (b == '\n' || (b == '\r' && (i + 1 >= fim || d[i + 1] != '\n'))) fechaLinha();
      ++i;
      continue;
    }
    char32_t c = 0;
    const int n = sequenciaUtf8(d, i, fim, c);
    if (n == 0) {
      ++linha.invalidas;
      ++i;
      continue;
    }
    const bool plausivel = n == 2 && windows1252Plausivel(b, uchar(d[i + 1]));
    if (plausivel && !comum(c))
      ++linha.estranhas;
    else if (plausivel)
      ++linha.neutras;
    else
      ++linha.fortes;
    i += n;
  }
  fechaLinha();
  return total;
}

}  // namespace

Avaliacao& Avaliacao::operator+=(const Avaliacao& o) {
  fortes += o.fortes;
  neutras += o.neutras;
  estranhas += o.estranhas;
  invalidas += o.invalidas;
  return *this;
}

Avaliacao Avalia(const char* dados, qsizetype tamanho) {
  return avalia(dados, tamanho, [](int, const Avaliacao&) {});
}

QString Lido::texto() const {
  return unicode() ? QString::fromUtf8(bytes) : win1252::decodificar(bytes);
}

std::optional<Lido> DeBytes(const QByteArray& bytes, QString* motivo, Invalidos invalidos) {
  if (bytes.startsWith("\xFF\xFE"))
    return unicode(bytes, 2, Codificacao::Utf16LE, motivo, invalidos);
  if (bytes.startsWith("\xFE\xFF"))
    return unicode(bytes, 2, Codificacao::Utf16BE, motivo, invalidos);
  if (bytes.startsWith("\xEF\xBB\xBF"))
    return unicode(bytes, 3, Codificacao::Utf8, motivo, invalidos);
  if (bytes.contains('\0')) return falha(motivo, QStringLiteral("ele não é um arquivo de texto"));
  const Avaliacao a = Avalia(bytes);
  const bool utf8 = a.utf8();
  Lido r{bytes, utf8 ? Codificacao::Utf8SemMarca : Codificacao::Windows1252, {}};
  // What the reading chosen leaves in doubt, line by line (looked for again only where there
  // is some): bytes no UTF-8 has in a file read as UTF-8; UTF-8 characters in a file read as
  // Windows-1252.
  if ((utf8 && a.invalidas > 0) || (!utf8 && a.fortes > 0))
    avalia(bytes.constData(), bytes.size(), [&](int numero, const Avaliacao& linha) {
      if (utf8 && linha.invalidas > 0)
        r.duvidas.append({Duvida::Tipo::ForaDoUtf8, numero});
      else if (!utf8 && linha.fortes > 0)
        r.duvidas.append({Duvida::Tipo::PareceUtf8, numero});
    });
  return r;
}

namespace {

// A file that could not be opened or read: the machine's cause by its judge, what to do, and
// the system's own text to the log; a number it names no cause for, by its number.
std::optional<Lido> falhaDaMaquina(const QString& arquivo, int erro, const QFile& f,
                                   QString* motivo, QString* oQueFazer) {
  qCWarning(lcDados).noquote() << "Arquivo" << arquivo << "não lido:"
                               << (erro != 0 ? qt_error_string(erro) : f.errorString());
  const std::optional<bd::FalhaDaMaquina> m = bd::FalhaDoArquivo(erro, arquivo, false);
  if (!m)
    return falha(motivo, QStringLiteral("ele não pôde ser lido: %1").arg(bd::TextoSemCausa(erro)));
  if (oQueFazer) *oQueFazer = bd::OQueFazer(*m);
  return falha(motivo, bd::TextoNoArquivo(*m));
}

}  // namespace

std::optional<Lido> DeArquivo(const QString& arquivo, QString* motivo, QString* oQueFazer,
                              Invalidos invalidos) {
  if (oQueFazer) oQueFazer->clear();
  QFile f(arquivo);
  errno = 0;
  if (!f.open(QIODevice::ReadOnly)) return falhaDaMaquina(arquivo, errno, f, motivo, oQueFazer);
  // Read at its size: readAll() grows its buffer in steps, up to twice the file.
  QByteArray bytes(f.size(), Qt::Uninitialized);
  errno = 0;
  const qint64 lidos = f.read(bytes.data(), bytes.size());
  if (lidos < 0 || f.error() != QFileDevice::NoError)
    return falhaDaMaquina(arquivo, errno, f, motivo, oQueFazer);
  bytes.truncate(lidos);
  // What a device without a size (a pipe) holds, or what a file gained meanwhile.
  errno = 0;
  bytes += f.readAll();
  if (f.error() != QFileDevice::NoError)
    return falhaDaMaquina(arquivo, errno, f, motivo, oQueFazer);
  return DeBytes(bytes, motivo, invalidos);
}

}  // namespace texto_entrada
