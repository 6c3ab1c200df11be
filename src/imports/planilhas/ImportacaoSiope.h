#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "app/dados/Valor.h"
#include "imports/planilhas/CelulasPlanilha.h"

namespace bd {
class Conexao;
}
namespace planilha {
class PlanilhaCsv;
}

// The SIOPE code sheets (places of exercise, category types, categories): column A the code,
// column B its text, one code per row from row 1 to the sheet's last used row. Each import
// replaces the whole content of its table, in one transaction, after the sheet was read and
// checked whole.
namespace importacoes {

// One code list: its table, key and text columns (their types and widths are the columns'
// declaration), and the sheet's place under the program folder.
struct TabelaSiope {
  QString tabela, chave, texto;
  QString arquivo;
};

inline const TabelaSiope kSiopeLocais{QStringLiteral("SIOPE_LOCALEXERCICIO"),
                                      QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                                      QStringLiteral("A/SIOPELOCAL.csv")};
inline const TabelaSiope kSiopeTiposCategoria{QStringLiteral("CATEGORIATIPO"),
                                              QStringLiteral("I_TIPO"), QStringLiteral("TIPO"),
                                              QStringLiteral("A/CATEGORIATIPO.csv")};
inline const TabelaSiope kSiopeCategorias{QStringLiteral("CATEGORIACODIGO"),
                                          QStringLiteral("I_CODIGO"), QStringLiteral("CATEGORIA"),
                                          QStringLiteral("A/CATEGORIACODIGO.csv")};

struct CodigoSiope {
  bd::Valor chave;  // the code as written ("101" stays "101"), or the integer
  QString texto;
  int linha = 0;  // its row in the sheet
};

// A sheet read: its codes, and each row left out because its code came in an earlier row
// (the table keeps one row a code: the first), said for the clerk with both texts.
struct PlanilhaSiope {
  QList<CodigoSiope> codigos;
  QStringList repetidos;
};

// Reads and checks the sheet: a sheet without a code is refused; an empty row is skipped; a row
// with text but no code, a code its column cannot keep (too long, an integer key that is not a
// whole number) or a text with a character the database's code page lacks is refused
// (ErroImportacao naming the cell).
PlanilhaSiope LeCodigosSiope(const planilha::PlanilhaCsv& planilha, const TabelaSiope& tabela);

// The question before the table is replaced: ConfirmacaoSubstituicao() with the codes read,
// and how many rows the sheet repeats a code in, left out (the list comes at the end).
QString ConfirmacaoSiope(const TabelaSiope& tabela, const PlanilhaSiope& lida);

// What an import stored: the rows, and each text longer than its column, stored cut to it,
// said for the clerk with what was left out; and each code the sheet no longer has that an
// employee, a career plan or a cost centre still names, kept with its text.
struct GravacaoSiope {
  int gravados = 0;
  QStringList cortados;
  QStringList mantidos;
  // The codes that come back with a blank text where the table holds one, which they keep
  // (entrada::Substituicao::doCadastro).
  QStringList doCadastro;
};

// Replaces the rows of the table with the codes, in one transaction: every row is deleted but
// those of codes the sheet lacks and another register still names (an employee's category), so
// that no register names a code the table no longer has. Throws bd::ErroBanco, having changed
// nothing.
GravacaoSiope GravaCodigosSiope(bd::Conexao& conexao, const TabelaSiope& tabela,
                                const QList<CodigoSiope>& codigos, const Progresso& progresso = {});

// The import's end message: the rows stored and, one a line, every row left out and every
// text cut. Whether it names any is `ressalvas`.
QString MensagemFimSiope(const TabelaSiope& tabela, const PlanilhaSiope& lida,
                         const GravacaoSiope& gravada);
inline bool ressalvas(const PlanilhaSiope& lida, const GravacaoSiope& gravada) {
  return !lida.repetidos.isEmpty() || !gravada.cortados.isEmpty() || !gravada.mantidos.isEmpty() ||
         !gravada.doCadastro.isEmpty();
}

}  // namespace importacoes
