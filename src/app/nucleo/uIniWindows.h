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
// saves "Unicode", or UTF-8), as Windows' profile functions read it; without one, UTF-8 where
// that is the likelier reading (texto_entrada::Avalia), Windows-1252 otherwise. Its text is
// composed as it is read (an accent written apart from its letter joins it). It is the one way
// a settings file is rewritten: every line not changed is written back byte for byte, with its
// own line end, in the file's encoding; a changed key is replaced in its line, a new key goes
// after the last key of its section, a new section at the end of the file, each new line with
// the line end most of the file's lines have (CR LF for a new file). Sections and keys are
// found through hash tables by their case-folded names, so reading a whole file of many keys
// takes time in proportion to its size.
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
  // The text as a file in Windows-1252 holding it.
  static IniWindows deTexto(const QString& texto);

  // Text in `codificacao`, with its byte-order mark when it is Unicode read with one.
  static QByteArray Codifica(const QString& texto, Codificacao codificacao);
  Codificacao codificacao() const { return codificacao_; }

  // The lines of the file read whose reading is in doubt (a UTF-8 file with bytes no UTF-8
  // has, as a character cut; UTF-8 lines in a file read as Windows-1252), each told in the
  // clerk's words naming `arquivo`, the line and what the program does with it, quoting the
  // line as read (a password's value left out). Empty when there are none.
  QStringList avisosDeLeitura(const QString& arquivo) const;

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

  // Sets a value (adding the section or key when missing); salvar() writes the file back, each
  // line not changed as it was, in the encoding it was read in (a new file in Windows-1252).
  // A section, key or value with a line end or a NUL is refused (Recusa, naming it), nothing
  // set: a value never adds a line, and so a key, to the file; so is a character the file's
  // encoding lacks (Windows-1252), never written as another. The same value again changes
  // nothing.
  void escrever(const QString& secao, const QString& chave, const QString& valor);
  // That refusal, for every other writer of a settings line.
  static void ExigeUmaLinha(const QString& secao, const QString& chave, const QString& valor);
  // Throws gravacao::ErroGravacao naming the file and the cause (a full disk, a permission);
  // the file is written whole or left as it was.
  void salvar(const QString& arquivo) const;
  // The same for a settings file's bytes made elsewhere.
  static void Grava(const QString& arquivo, const QByteArray& bytes);
  // What salvar() writes, and its text.
  QByteArray bytes() const;
  QString texto() const;

  // The integer rule on its own, for callers that read numbers from other sources.
  static std::optional<int> inteiroWindows(const QString& texto);

 private:
  enum class Fim { Nenhum, CrLf, Lf, Cr };
  struct Linha {
    QByteArray bytes;  // as in the file (in its encoding), without the line end
    Fim fim = Fim::Nenhum;
    QString texto;  // as read, composed
  };
  struct Entrada {
    QString chave;
    QString valor;
    qsizetype linha = -1;  // its line; -1: new, written after the section's last
  };
  struct Secao {
    QString nome;
    QVector<Entrada> entradas;         // in the file's order
    QHash<QString, qsizetype> indice;  // case-folded key -> entry
    qsizetype ultima = -1;             // the last line of its header and keys; -1: a new section
    const Entrada* entrada(const QString& chave) const;
    void acrescenta(const QString& chave, const QString& valor, qsizetype linha);
  };
  const Secao* secao(const QString& nome) const;
  Secao& secaoOuNova(const QString& nome);
  // The lines of `bytes` (the file's without its mark; UTF-16 read as UTF-8), then its
  // sections and keys.
  void carregaLinhas(const QByteArray& bytes);
  void acrescentaLinha(const QByteArray& bytes, Fim fim);
  void analisa();
  QByteArray codificaLinha(const QString& secao, const QString& chave, const QString& texto) const;
  Fim fimDaMaioria() const;
  QVector<Secao> secoes_;
  QHash<QString, qsizetype> indice_;  // case-folded section name -> section
  QVector<Linha> linhas_;
  Codificacao codificacao_ = Codificacao::Windows1252;
  QList<texto_entrada::Duvida> duvidas_;
};
