#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"
#include "imports/planilhas/CelulasPlanilha.h"

namespace bd {
class Conexao;
}
namespace planilha {
class PlanilhaCsv;
}

// The one-off load of a new client's staff from the legacy employee sheet
// ("Tamaril/funcionarios.csv"): a heading row, then one employee per row. Each row becomes an
// employee, the employee's month record of the session period, and the position, career plan
// (one class, one salary reference), cost centre and work place it names. The sheet is read and
// checked whole first; then, in one transaction, the employees, positions, career plans, cost
// centres and work places are deleted and the rows written.
namespace importacoes {

// The sheet's place under the program folder.
inline const QString kPlanilhaServidores = QStringLiteral("Tamaril/funcionarios.csv");

// Column and value of a row to insert.
using Campos = QList<std::pair<QString, bd::Valor>>;

struct ServidorLido {
  int linha = 0;
  QString servidor;  // eight characters
  Campos cadastro;   // SERVIDORES, from the sheet
  QString cargo;     // four characters: position, career plan and class
  QString nomeCargo;
  QString centro, nomeCentro;
  QString locacao, nomeLocacao;
  Dinheiro salario;
};

// The registers the import empties, in this order.
inline const QStringList kCadastrosEsvaziados = {
    QStringLiteral("SERVIDORES"), QStringLiteral("CARGOS"), QStringLiteral("PCCS"),
    QStringLiteral("CENTROS"), QStringLiteral("LOCACOES")};

// What the import takes from the session.
struct SessaoServidores {
  QString mes, ano;    // the month records' period
  QString cidade, uf;  // the body's city and state, for the city and birthplace
  bool decimoAniversario = false;
};

// The digits of `valor` placed into the "#" of `mascara` (a missing digit becomes "0"; digits
// beyond the mask are kept at the end).
QString AplicaMascara(const QString& valor, const QString& mascara);

// Reads and checks the sheet from row 2 to its last used row. Throws ErroImportacao naming
// the first bad cell: a registration number or a code too long, a salary without digits.
QList<ServidorLido> LeServidores(const planilha::PlanilhaCsv& planilha);

struct ResultadoServidores {
  int servidores = 0;  // employees stored
};

// In one transaction; a row whose key is stored already (a repeated employee, position, plan,
// centre or work place; a month record, class or salary reference kept from before) adds
// nothing: the first one wins. Texts longer than their column are cut to it. Throws
// bd::ErroBanco, having changed nothing.
ResultadoServidores GravaServidores(bd::Conexao& conexao, const QList<ServidorLido>& lidos,
                                    const SessaoServidores& sessao,
                                    const Progresso& progresso = {});

}  // namespace importacoes
