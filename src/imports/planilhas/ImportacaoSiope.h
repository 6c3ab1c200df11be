#pragma once

#include <QList>
#include <QString>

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

// One code list: its table, key and text columns, and the sheet's place under the program
// folder.
struct TabelaSiope {
  QString tabela, chave, texto;
  bool chaveInteira = false;  // an integer key, else a text of at most `larguraChave`
  int larguraChave = 0;
  QString arquivo;
};

inline const TabelaSiope kSiopeLocais{QStringLiteral("SIOPE_LOCALEXERCICIO"),
                                      QStringLiteral("CODIGO"),
                                      QStringLiteral("DESCRICAO"),
                                      false,
                                      8,
                                      QStringLiteral("A/SIOPELOCAL.csv")};
inline const TabelaSiope kSiopeTiposCategoria{
    QStringLiteral("CATEGORIATIPO"),      QStringLiteral("I_TIPO"), QStringLiteral("TIPO"), true, 0,
    QStringLiteral("A/CATEGORIATIPO.csv")};
inline const TabelaSiope kSiopeCategorias{QStringLiteral("CATEGORIACODIGO"),
                                          QStringLiteral("I_CODIGO"),
                                          QStringLiteral("CATEGORIA"),
                                          true,
                                          0,
                                          QStringLiteral("A/CATEGORIACODIGO.csv")};

struct CodigoSiope {
  bd::Valor chave;  // the code as written ("101" stays "101"), or the integer
  QString texto;
};

// Reads and checks the sheet: a sheet without a code is refused; an empty row is skipped; a row
// with text but no code, a code too long or an integer key that is not a whole number is refused
// (ErroImportacao naming the cell). A code repeated counts once, the first time.
QList<CodigoSiope> LeCodigosSiope(const planilha::PlanilhaCsv& planilha, const TabelaSiope& tabela);

// Deletes every row of the table and inserts the codes, in one transaction; texts longer than
// their column are cut to it. Throws bd::ErroBanco, having changed nothing. The rows stored.
int GravaCodigosSiope(bd::Conexao& conexao, const TabelaSiope& tabela,
                      const QList<CodigoSiope>& codigos, const Progresso& progresso = {});

}  // namespace importacoes
