#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The one reader of the text files that come in (a sheet, a settings file): Unicode by its
// byte-order mark (UTF-16 little or big endian, as Notepad and spreadsheets save "Unicode",
// or UTF-8); without a mark, UTF-8 where that is the likelier reading (Avalia: what gedit, nano
// and vim save), Windows-1252 otherwise. A file without a mark that holds a NUL is no text (a
// binary file, or UTF-16 saved without its mark) and is refused, never read as letters.
namespace texto_entrada {

// Which reading of bytes without a mark is the likelier, UTF-8 or Windows-1252, judged by each
// sequence of them that is a UTF-8 character beyond ASCII. Windows-1252 text is UTF-8 only by
// accident, where each letter with an accent is followed by one of the bytes 0x80 to 0xBF (its
// punctuation and signs: "IPÊ–RS" is CA 96, "ʖ" in UTF-8). A sequence is
// - forte (for UTF-8) where Windows-1252 reads no letter of Portuguese followed by punctuation
//   that may end a word ("Ã©", "â€“", "Å‘" of "Kőváry"): no text is written so, whatever the
//   UTF-8 character (a letter of another alphabet, "Иван", is told by what takes it);
// - estranha (for Windows-1252) where Windows-1252 reads such a pair ("Ê–", "É…") and UTF-8 a
//   character Brazilian text seldom or never holds ("ʖ", "Ʌ"): beyond the Latin-1 letters and
//   signs, Latin Extended-A, Windows-1252's own, general punctuation, currency and letterlike
//   signs;
// - neutra where both are likely ("Ã”" and "Ô").
// Bytes that begin no UTF-8 character count for Windows-1252 (invalidas).
struct Avaliacao {
  int fortes = 0, neutras = 0, estranhas = 0, invalidas = 0;
  // Whether there is a character beyond ASCII at all (plain ASCII reads the same both ways).
  bool alemDoAscii() const { return fortes + neutras + estranhas + invalidas > 0; }
  // UTF-8 when something speaks for it and no more against it: a UTF-8 file cut inside a
  // character, or with a line saved in another encoding, is UTF-8 (an accident makes a single
  // sequence of Windows-1252 text UTF-8, seldom two).
  bool utf8() const {
    const int aFavor = fortes + neutras;
    return aFavor > 0 && aFavor >= estranhas + invalidas;
  }
  Avaliacao& operator+=(const Avaliacao& o);
};
Avaliacao Avalia(const char* dados, qsizetype tamanho);
inline Avaliacao Avalia(const QByteArray& bytes) {
  return Avalia(bytes.constData(), bytes.size());
}

// A line of a file without a mark whose reading the clerk is told of: read as UTF-8 with bytes
// that are no UTF-8 ("�" in their place: a character cut, or a line saved in another
// encoding), or read as Windows-1252 though it reads as UTF-8 (the rest of the file is not).
struct Duvida {
  enum class Tipo { ForaDoUtf8, PareceUtf8 };
  Tipo tipo;
  int linha;  // from 1; a line ends at LF, CR LF or CR
};

// Utf8SemMarca: UTF-8 read from a file without a byte-order mark, written back without one.
enum class Codificacao { Windows1252, Utf8, Utf16LE, Utf16BE, Utf8SemMarca };

// A file's text as read: Unicode as UTF-8 without its mark, a file without a mark as it is.
struct Lido {
  QByteArray bytes;
  Codificacao codificacao = Codificacao::Windows1252;
  // The lines of a file without a mark whose reading is in doubt, in order.
  QList<Duvida> duvidas;
  bool unicode() const { return codificacao != Codificacao::Windows1252; }
  // Whether the file opened with a byte-order mark.
  bool marcada() const { return unicode() && codificacao != Codificacao::Utf8SemMarca; }
  // The text (a file read as Windows-1252 decoded so).
  QString texto() const;
};

// What a file marked as Unicode gets where its bytes are no Unicode text (a half character, a
// sequence no encoder writes): refused whole, or read with each such sequence as U+FFFD, for a
// reader that names where each lies (a sheet names its line).
enum class Invalidos { Recusa, Marca };

// The file's bytes read; nullopt with `motivo` in the clerk's words ("ele não é um arquivo de
// texto") when they are no text.
std::optional<Lido> DeBytes(const QByteArray& bytes, QString* motivo,
                            Invalidos invalidos = Invalidos::Recusa);
// The same from the file; nullopt with `motivo` also when it cannot be opened or read. A fault
// of the machine (the account may not read it, a disk that failed) is told by the one judge of
// the machine's faults, and `oQueFazer` then says what to do ("Dê ao usuário … permissão de
// leitura em …"); it stays empty for a file that is there and no text.
std::optional<Lido> DeArquivo(const QString& arquivo, QString* motivo, QString* oQueFazer = nullptr,
                              Invalidos invalidos = Invalidos::Recusa);

}  // namespace texto_entrada
