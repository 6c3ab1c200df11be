#pragma once

#include <QString>
#include <QVector>
#include <utility>

#include "app/dados/ErroFolha.h"
#include "app/entrada/Exclusao.h"
#include "app/entrada/Gravador.h"

// The registers an import replaces with its own rows, through the one check of every delete
// (Exclusao.h): what becomes of a stored row whose code comes back, and of one whose code does
// not.
namespace entrada {

// What becomes of a stored row whose code an import does not write again.
enum class SemVolta {
  // It goes as its register deletes it (with what only tells of it), and stays as it is,
  // returned with what names it, while other rows name it.
  FicaSeNomeada,
  // It goes with every row of the other registers that names it, and what goes with those: an
  // import that replaces the whole register, after which they would name nobody, and then
  // whoever the code is given to. Counted, by table.
  SaiComOQueONomeia,
};

// A register an import replaces: its key column, the rows the import writes (their codes come
// back; a row left out counts as not written, and of a code written twice the first counts),
// and what becomes of a stored row whose code does not come back.
struct Substituida {
  QString tabela;
  QString chave;
  QVector<LinhaConferida> novas;
  SemVolta semVolta = SemVolta::FicaSeNomeada;
};

struct Substituicao {
  // The rows kept, with what names them (SemVolta::FicaSeNomeada).
  QVector<Mantida> mantidas;
  // The rows deleted with the rows that did not come back (SemVolta::SaiComOQueONomeia): each
  // table and how many, in the declaration's order of the tables.
  QVector<std::pair<QString, int>> apagadas;
  // One line for each row that comes back (the same person, or the same row of a register of
  // other things) while its source brings nothing where the register holds something (blank,
  // zeros, "000.000.000-00", "00/00/0000", a name without a letter: NadaDiz, Vinda::Nada), and
  // for each person who comes back while the import does not bring who he is (a CPF, a
  // PIS/PASEP, a birth date, a name: ChaveDaPessoa::identificadores): the row keeps the
  // register's value, or, where the import gives that document to another of its rows, goes
  // without it, said as lost. And one for each new row whose source wrote nothing somewhere
  // ("000.00000.00-0"): it is left without it, quoted.
  QStringList doCadastro;
};

// The heading of the end message that lists Substituicao::doCadastro.
inline const QString kTituloDoCadastro = QStringLiteral(
    "Atenção, a importação não traz estes dados: quem volta ao cadastro ficou com os que o "
    "cadastro tinha, e quem chega, sem eles; confira-os:");
// That message; empty when there is no line.
QString TextoDoCadastro(const QStringList& linhas);

// A code that comes back as another person than the one the register holds under it, while
// rows still name that one: they would be the new person's.
struct OutraPessoa {
  QString nomeada;    // "o servidor 00000007"
  QString era, vem;   // TextoDaIdentidade of the stored row and of the import's
  QString documento;  // how the register's document is called ("CPF")
  Impedimentos quem;  // what names the stored row
};
// An import refused, with nothing deleted, for the codes it brings back as other people.
class RecusaOutraPessoa : public Recusa {
 public:
  explicit RecusaOutraPessoa(QVector<OutraPessoa> outras);
  const QVector<OutraPessoa>& outras() const { return outras_; }

 private:
  QVector<OutraPessoa> outras_;
};

// An import about to write its own rows of the registers `tabelas` in `t` through `g` (each its
// key column, the rows it writes and what becomes of the rows it does not bring again), those
// whose rows name the others' rows first (work places before cost centres), so that a row only
// they named goes too. A stored row whose code comes back is the same row, and what names it
// goes on naming it. In a register of people (PessoaDe), that is so only where the new row is
// the same person (MesmaPessoa): a code that comes back as
// another person, while rows of the one stored under it still name him (TudoQueNomeia: his
// month records, entries, dependants, absences, groups), refuses the whole (RecusaOutraPessoa,
// naming each such code, who it was, who comes and what names him) before anything is deleted;
// where only rows that tell of him name him (a consignment line not booked), they go with him.
// The same row, or person, is not deleted: the import's row sets on it what its source brings
// (`g` does, Gravador::volta, when it inserts it), and every other column keeps the register's
// value: one its source has no field for (a column the row does not carry, or the path's own
// for a new row, Vinda::Caminho), and one it brings as nothing (NadaDiz, Vinda::Nada) where the
// register holds something, told (Substituicao::doCadastro), as is an identifier of a person
// the import does not bring. A row whose code does not come back is dealt with as its
// register's SemVolta says.
Substituicao EsvaziaParaSubstituir(bd::Transacao& t, Gravador& g, QVector<Substituida> tabelas);
Substituicao EsvaziaParaSubstituir(bd::Transacao& t, Gravador& g, const Substituida& tabela);

}  // namespace entrada
