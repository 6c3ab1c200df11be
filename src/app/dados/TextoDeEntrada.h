#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The one reader of the text files that come in (a sheet, a settings file): Unicode by its
// byte-order mark (UTF-16 little or big endian, as Notepad and spreadsheets save "Unicode",
// or UTF-8); without a mark, UTF-8 when the bytes are UTF-8 text with at least one character
// beyond ASCII (what gedit, nano and vim save: Windows-1252 text almost never reads so),
// Windows-1252 otherwise. A file without a mark that holds a NUL is no text (a binary file, or
// UTF-16 saved without its mark) and is refused, never read as letters.
namespace texto_entrada {

// Utf8SemMarca: UTF-8 read from a file without a byte-order mark, written back without one.
enum class Codificacao { Windows1252, Utf8, Utf16LE, Utf16BE, Utf8SemMarca };

// A file's text as read: Unicode as UTF-8 without its mark, a file without a mark as it is.
struct Lido {
  QByteArray bytes;
  Codificacao codificacao = Codificacao::Windows1252;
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
