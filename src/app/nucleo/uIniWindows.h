#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// An INI file read the way Windows reads one: section and key names without regard to
// case, blanks around names and values ignored, a value in matching quotes taken without
// them, ";" comment lines, the first section or key of a repeated name wins. Files are
// Windows-1252 text. Sections and keys are found through hash tables by their case-folded
// names, so reading a whole file of many keys takes time in proportion to its size.
class IniWindows {
 public:
  // False when the file does not exist or cannot be read (the reader is then empty).
  bool carregar(const QString& arquivo);
  static IniWindows deTexto(const QString& texto);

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

  // Sets a value (adding the section or key when missing) and writes the whole file back
  // in Windows-1252 with CR LF line ends.
  void escrever(const QString& secao, const QString& chave, const QString& valor);
  bool salvar(const QString& arquivo) const;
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
};
