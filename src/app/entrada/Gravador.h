#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/dados/ErroFolha.h"
#include "app/dados/Linha.h"
#include "app/dados/Valor.h"
#include "app/entrada/Conferencia.h"
#include "app/entrada/Problemas.h"

namespace bd {
class Comando;
class Conexao;
class Transacao;
}  // namespace bd

// The one writer every inbound path writes its rows through. A row is checked whole before
// anything is written: every value by its column's declaration (Confere), and every value that
// names another register's row (a bond, an event, an employee) by that row existing, or being
// one this import creates; a person's document (an employee's CPF) by no other person holding
// it, stored or in this import. What it refuses or cuts goes into the path's problem list with
// where it came from; a new import is checked by using it, with no check of its own.
namespace entrada {

// What a value of a row is to a stored row whose code it comes back to (EsvaziaParaSubstituir):
// the row keeps every column its source has no field for, and every one its source brings as
// nothing.
enum class Vinda {
  // The source's: it replaces the register's value, unless it is nothing (NadaDiz), which
  // keeps the register's, named.
  Origem,
  // The path's own for a new row, which its source has no field for (a flag every return
  // takes, the session's city, a stamp): a row that comes back keeps the register's.
  Caminho,
  // What the path puts where its source brings nothing (blank, zeros, "00/00/0000", a name
  // without a letter; the mark "Mãe não declarada" a new row takes): a row that comes back
  // keeps the register's value, named; a new one keeps this, named when the source wrote
  // something.
  Nada,
};

// A value of a row, with the source's column it came from (a sheet's letters, an older
// database's column; empty: the column's own name, or none for a value the path sets itself),
// and what it is to a row that comes back.
struct Campo {
  QString coluna;
  bd::Valor valor;
  QString origem = {};
  Vinda vinda = Vinda::Origem;
  // Vinda::Nada: the value as the source wrote it ("000.00000.00-0", "00/00/0000"), for the
  // messages; empty for a blank.
  QString escrito = {};
};
using Campos = QVector<Campo>;
// A row's values by their target column, each come from the source's column of the same name
// (an older database's row copied as it is) or, with `origens` (the import's one declaration
// of the columns its source has), of the name given there; a column `origens` does not name
// is the path's own (Vinda::Caminho).
Campos CamposDe(const QVector<std::pair<QString, bd::Valor>>& valores,
                const QHash<QString, QString>& origens = {});
// A value the path gives a new row itself (Vinda::Caminho).
Campo DoCaminho(const QString& coluna, const bd::Valor& valor);
// Marks every value of `campos` come from the source's column `origem` as brought as nothing,
// written `escrito` (Vinda::Nada).
void NadaEm(Campos& campos, const QString& origem, const QString& escrito);
// Marks each value of `campos` (a row of `tabela`) whose source column, in `fonte` (an older
// database's or the staging table's row), says nothing for the register column it goes into
// (NadaDiz: blank, zeros, a name without a letter), as brought as nothing (Vinda::Nada), with
// what was written there.
void NadaDaFonte(Campos& campos, const QString& tabela, const bd::Linha& fonte);

// What a refused value does to its row.
enum class Politica {
  // A sheet, the staging table, the tool's options: the path writes nothing at all while
  // anything is refused (it refuses with the problem list before it asks or writes).
  RecusaTudo,
  // An older database, whose rows the clerk corrects afterwards: a refused value of a column
  // that may be empty is not written (the row is, without it) and named with the old value; a
  // refused key or required value leaves the row out, named.
  DeixaDeFora,
};

// A row as checked: its values as they are to be stored.
struct LinhaConferida {
  QString tabela;
  QVector<std::pair<const colunas::Coluna*, bd::Valor>> valores;
  bool recusada = false;  // left out
  QString onde;           // how the problems name the row ("linha 5", "código "7" (GARI)")
  // The values not the source's as they are (Campo::vinda), with what the source wrote.
  struct Outra {
    const colunas::Coluna* coluna;
    Vinda vinda;
    QString escrito;
  };
  QVector<Outra> outras;
  bd::Valor valor(const QString& coluna) const;
  // What the value of `coluna` is to a row that comes back; none for a column the row does not
  // carry.
  std::optional<Vinda> vinda(const QString& coluna) const;
  // The source's text of a value it brought as nothing (Vinda::Nada); empty otherwise.
  QString escrito(const QString& coluna) const;
  // The values of the table's key as stored, trimmed ("07"); empty for a table without a
  // declared key or a row without a value in it.
  QStringList chave() const;
};

// A row whose key a row this import wrote holds already: named with both, where the database
// would refuse it in its own words. Nothing of the transaction is to be kept.
class ErroChaveRepetida : public Recusa {
 public:
  using Recusa::Recusa;
};

// The rows of the register of people `p` whose document has the digits of `documento`,
// whatever the form each is stored in, found in one statement (a register's Salvar asks it for
// one row; an import reads its register once instead).
QVector<Pessoa> QuemTemODocumento(bd::Conexao& conexao, const ChaveDaPessoa& p,
                                  const QString& documento);

// Whether a register row is stored, asked of the database each time (a window's few typed
// codes; an import asks its Gravador, which reads each register once).
Existe ExisteGuardado(bd::Conexao& conexao);
// The same for a row named by several columns (a period by its month and year).
ExisteLinha ExisteLinhaGuardada(bd::Conexao& conexao);

class Gravador {
 public:
  Gravador(bd::Conexao& conexao, Caminho caminho, Politica politica, Problemas& problemas);
  ~Gravador();
  Gravador(const Gravador&) = delete;
  Gravador& operator=(const Gravador&) = delete;

  // The import empties the table before it writes: its rows another row may name are then only
  // those the import creates.
  void esvazia(const QString& tabela);

  // Checks a row for `tabela`. `onde` names the row in the problems ("linha 5", "00000001 -
  // ANA"), each field's origin after it (", coluna AE"). A row that passes and has a key of one
  // column counts, from then on, as a row this import creates.
  LinhaConferida confere(const QString& tabela, const Campos& campos, const QString& onde);

  // Inserts a checked row that is not left out (one prepared statement per table and column
  // list, held for the import). A row whose key this writer wrote before throws
  // ErroChaveRepetida naming both rows.
  void insere(bd::Transacao& t, const LinhaConferida& linha);
  // The same, where the table may hold a row of that key already (the row the import met first
  // counts): false then, the statement undone alone and the transaction going on.
  bool insereSeNovo(bd::Transacao& t, const LinhaConferida& linha);

  // A register's row as its Salvar writes it, inside the register's own transaction (its locks
  // and its check that no other workstation changed the row come first). Its values were
  // checked when the clerk posted the row, each by its column's declaration and the row it
  // names (cad::Conjunto::verificarNaturezas, the same Confere), where the message names the
  // field; they are written as posted, never checked a second time with other words. The
  // Propriedades tool's values, picked from fixed lists, are set the same way. Columns by
  // their names in `tabela`; one prepared statement for each table and column list.
  using Valores = QVector<std::pair<QString, bd::Valor>>;
  void insere(bd::Transacao& t, const QString& tabela, const Valores& valores);
  // Sets `valores` on the row of `tabela` whose key columns hold `chave`; the rows changed (0:
  // no row has that key any more).
  int atualiza(bd::Transacao& t, const QString& tabela, const Valores& valores,
               const Valores& chave);
  // Sets the checked values of `linha` (a tool's few columns of a row, checked by confere())
  // on the row of its table whose key columns hold `chave`; the rows changed (none for a row
  // left out).
  int atualiza(bd::Transacao& t, const LinhaConferida& linha, const Valores& chave);

  // Whether the row named by `valor` exists in `tabela`.`coluna`, or the import creates it.
  bool existe(const QString& tabela, const QString& coluna, const QString& valor);
  // The same for a row named by several columns (a period by its month and year): stored, read
  // once for the import unless it emptied the table, or one a row this import checked creates.
  bool existe(const QString& tabela, const QStringList& colunas, const QStringList& valores);
  // Counts a row of `tabela` with the key `valor` as one this import creates.
  void cria(const QString& tabela, const QString& valor);
  // The stored row of `tabela` whose key is `codigo` comes back as the same row
  // (EsvaziaParaSubstituir): the first row of that key this writer inserts sets `valores` on
  // it instead (where its key columns hold `chave`), and every other column keeps the
  // register's value.
  void volta(const QString& tabela, const QString& codigo, const Valores& chave,
             const Valores& valores);

  // How the problems name a register a value names ("Vínculos"), for a path's own messages.
  static QString NomeDoCadastro(const QString& tabela);

  Caminho caminho() const { return caminho_; }
  Problemas& problemas() { return problemas_; }

 private:
  QSet<QString>& chaves(const QString& tabela, const QString& coluna);
  // The same for several columns, each row's values joined by a NUL (no value holds one).
  QSet<QString>& chaves(const QString& tabela, const QStringList& colunas);
  // The people of a register of people that hold a document (by its digits): stored, read once
  // for the whole import unless it emptied the register, and those this import creates.
  QHash<QString, QVector<Pessoa>>& pessoas(const ChaveDaPessoa& p);
  // Why the row of `campos` cannot hold the document `valor`; empty when it can.
  QString problemaDaPessoa(const ChaveDaPessoa& p, const Campos& campos, const bd::Valor& valor);

  bd::Conexao& conexao_;
  Caminho caminho_;
  Politica politica_;
  Problemas& problemas_;
  QSet<QString> esvaziadas_;
  // "TABELA.COLUNA" or "TABELA.COLUNA+OUTRA" -> the keys there and created
  QHash<QString, QSet<QString>> chaves_;
  // The rows this writer inserted through insere(), by table and key: where each came from.
  // Each key is kept as its 64-bit hash and its place as an index into ondes_ (a line's
  // entries share one), so a sheet of millions of entries holds no string for each: a hash
  // met again is a repeat only when the database refuses the key.
  QHash<QString, QHash<quint64, qsizetype>> inseridas_;
  QVector<QByteArray> ondes_;
  // Inserts the row, or sets on the stored row of its key what volta() says.
  void executaInsercao(bd::Transacao& t, const LinhaConferida& linha);
  void executaComando(bd::Transacao& t, const LinhaConferida& linha);
  // Whether `tabela` holds a row whose key columns hold `chave`.
  static bool existeLinha(bd::Transacao& t, const QString& tabela, const Valores& chave);
  // "TABELA\0codigo" -> the stored row's key and the values to set on it (volta()).
  QHash<QString, std::pair<Valores, Valores>> voltas_;
  QHash<QString, QHash<QString, QVector<Pessoa>>> pessoas_;  // by register of people
  // One prepared insert for each table and column list, found by the columns' declarations.
  struct Insercao {
    QStringList nomes;
    std::unique_ptr<bd::Comando> comando;
  };
  QHash<QString, QHash<QVector<const colunas::Coluna*>, Insercao*>> insercoes_;
  std::vector<std::unique_ptr<Insercao>> feitas_;
  // The register's statements, by their text (names from the register's description only).
  bd::Comando& comando(const QString& sql);
  std::map<QString, std::unique_ptr<bd::Comando>> comandos_;
};

}  // namespace entrada
