#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "app/dados/TextoDeEntrada.h"

// An INI file read the way Windows reads one (its text by the one reader of inbound text): section
// and key names without regard to case, blanks around names and values ignored, a value in matching
// quotes taken without them, ";" comment lines, the first section or key of a repeated name wins. A
// file is Unicode when it opens with a byte-order mark (UTF-16 little or big endian, as Notepad
// saves "Unicode", or UTF-8), as Windows' profile functions read it; without one, UTF-8 when it
// is UTF-8 text with letters beyond ASCII (as a Linux editor saves it), Windows-1252 otherwise
// (texto_entrada); it is written back in the encoding it was read in, a mark only where it had
// one. Sections and keys are found through hash
// tables by their case-folded names, so reading a whole file of many keys takes time in
// proportion to its size.
class IniWindows {
 public:
  using Codificacao = texto_entrada::Codificacao;
  enum class Leitura {
    Lido,
    Ausente,   // no such file
    Ilegivel,  // there, but no text Windows would read as settings (see motivo)
  };

  // False when the file does not exist or cannot be read (the reader is then empty).
  bool carregar(const QString& arquivo);
  // The same, saying which: a file that cannot be opened, holds bytes no text has (a binary
  // file, UTF-16 without its mark), or text Windows would find no section in, is Ilegivel,
  // with `motivo` in the clerk's words ("não é um arquivo de texto"); for a fault of the
  // machine (the account may not read it), `oQueFazer` says what to do (empty otherwise).
  Leitura ler(const QString& arquivo, QString* motivo = nullptr, QString* oQueFazer = nullptr);
  static IniWindows deTexto(const QString& texto);

  // A settings file's text as Windows reads it, and its encoding; nullopt with `motivo` when
  // it cannot be opened or is not text (see ler()); empty for a missing file.
  static std::optional<QString> LeTexto(const QString& arquivo, Codificacao* codificacao,
                                        QString* motivo, QString* oQueFazer = nullptr);
  // Text in `codificacao`, with its byte-order mark when it is Unicode read with one.
  static QByteArray Codifica(const QString& texto, Codificacao codificacao);
  Codificacao codificacao() const { return codificacao_; }

  bool temSecao(const QString& secao) const;
  bool temChave(const QString& secao, const QString& chave) const;
  QStringList secoes() const;
  QStringList chaves(const QString& secao) const;

  QString lerTexto(const QString& secao, const QString& chave, const QString& padrao = {}) const;
  // Decimal, or hexadecimal after "$" or "0x"; anything else, or a number out of the
  // 32-bit range, gives the default.
  int lerInteiro(const QString& secao, const QString& chave, int padrao) const;
  // An integer: 0 false, any other true; not a number gives the default.
  bool lerLogico(const QString& secao, const QString& chave, bool padrao) const;

  // Sets a value (adding the section or key when missing); salvar() writes the whole file
  // back, with CR LF line ends, in the encoding it was read in (a new file in Windows-1252).
  // A section, key or value with a line end or a NUL is refused (Recusa, naming it), nothing
  // set: a value never adds a line, and so a key, to the file.
  void escrever(const QString& secao, const QString& chave, const QString& valor);
  // That refusal, for every other writer of a settings line.
  static void ExigeUmaLinha(const QString& secao, const QString& chave, const QString& valor);
  // Throws gravacao::ErroGravacao naming the file and the cause (a full disk, a permission);
  // the file is written whole or left as it was.
  void salvar(const QString& arquivo) const;
  // The same for a settings file's bytes made elsewhere.
  static void Grava(const QString& arquivo, const QByteArray& bytes);
  QString texto() const;

  // The integer rule on its own, for callers that read numbers from other sources.
  static std::optional<int> inteiroWindows(const QString& texto);

 private:
  struct Entrada {
    QString chave;
    QString valor;
  };
  struct Secao {
    QString nome;
    QVector<Entrada> entradas;         // in the file's order
    QHash<QString, qsizetype> indice;  // case-folded key -> entry
    const Entrada* entrada(const QString& chave) const;
    void acrescenta(const QString& chave, const QString& valor);
  };
  const Secao* secao(const QString& nome) const;
  Secao& secaoOuNova(const QString& nome);
  QVector<Secao> secoes_;
  QHash<QString, qsizetype> indice_;  // case-folded section name -> section
  Codificacao codificacao_ = Codificacao::Windows1252;
};
