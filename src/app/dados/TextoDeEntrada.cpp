#include "app/dados/TextoDeEntrada.h"

#include <QFile>
#include <QStringDecoder>
#include <cerrno>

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
    if (!d.hasError()) return Lido{bytes.sliced(marca), c};
    if (invalidos == Invalidos::Recusa) return falha(motivo, naoETexto);
    return Lido{t.toUtf8(), c};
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
  return Lido{t.toUtf8(), c};
}

// Bytes without a mark that are UTF-8 text holding a character beyond ASCII: Windows-1252 text
// almost never is (its letters with accents are single bytes that no UTF-8 sequence begins or
// continues alone). Plain ASCII is the same in both.
bool utf8SemMarca(const QByteArray& bytes) {
  bool alemDoAscii = false;
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) {
      alemDoAscii = true;
      break;
    }
  if (!alemDoAscii) return false;
  QStringDecoder d(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
  // Decoded for its errors (the decoder works only when its result is taken).
  const QString texto = d.decode(bytes);
  return !d.hasError() && !texto.isNull();
}

}  // namespace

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
  return Lido{bytes, utf8SemMarca(bytes) ? Codificacao::Utf8SemMarca : Codificacao::Windows1252};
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
