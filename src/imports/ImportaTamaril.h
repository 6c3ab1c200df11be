#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "app/dados/Linha.h"
#include "app/dados/Parametros.h"
#include "app/entrada/Gravador.h"
#include "imports/ComumImportacoes.h"

#include <QDate>

namespace bd {
class Conexao;
}

// The employees and dependants of a client's previous payroll database (TAMARIL.FDB, the
// installation's legacy client database): every employee of the register is replaced by the
// old employees, with the bank data of their December 2016 accumulation, and the old
// dependants are added.
namespace imp {

// The old rows, read before anything changes.
struct LeituraTamaril {
  bd::Linhas servidores;   // CADFUNC with its 12/2016 accumulation, position and bank
  bd::Linhas dependentes;  // DEPENDEN, in the order the database returns them
};
// Throws bd::ErroBanco when a table or column is missing.
LeituraTamaril LeServidoresTamaril(bd::Conexao& tamaril);

// The old system's empty date.
inline const QDate kDataZeroTamaril = QDate(1899, 12, 30);

// The new SERVIDORES row of one old employee row.
bd::Parametros ServidorDoTamaril(const bd::Linha& antigo);
// The new DEPENDENTES row (before the register's defaults) of one old dependant, with its
// running number within its employee.
bd::Parametros DependenteDoTamaril(const bd::Linha& antigo, int numero);
// The schooling and bond codes of the old codes ("7" and "" when unknown).
QString EscolaridadeDoTamaril(const QString& nivel);
QString VinculoDoTamaril(const QString& situacao);

struct ResultadoTamaril {
  int servidores = 0;
  int dependentes = 0;
  QStringList deixados;  // rows the database refused (a repeated code or dependant key)
  QStringList avisos;    // AvisosDoTamaril() of every employee stored
  // What was not stored as the old database had it (Ressalvas): a value its column refuses (a
  // date of a year the system does not serve, a bond or schooling level the registers lack),
  // stored empty, or its row left out (a dependant of an employee the old register lacks); a
  // text cut as the import's rule says; an impossible order of an employee's dates.
  QStringList ressalvas;
  // The rows that named employees no longer registered, deleted ("FINANCEIRO: 3 linhas").
  QStringList semServidor;
  // The employees who come back with nothing where the register holds something (an empty or
  // zeroed column of the old database: a CPF, a PIS/PASEP, a parent's name, a sex, a bond),
  // which they keep, and the new ones left without what their row wrote as nothing
  // ("000.000.000-00"), one line each (entrada::Substituicao::doCadastro).
  QStringList doCadastro;
};

// The new employee's values (`novo`, ServidorDoTamaril of `antigo`) as the import writes them,
// each with the old column it comes from and what it is to an employee who comes back
// (entrada::Vinda): the import's own values (the marital status, the stamp, the returns'
// flags) are a new employee's only, and an old column that says nothing (blank, zeros, a name
// without a letter) leaves the register's value.
entrada::Campos CamposDoTamaril(const bd::Linha& antigo, const bd::Parametros& novo);

// Each CPF, PIS/PASEP, agency and account of the old employee that its new row does not
// carry as a sound value of its kind, or carries with other digits (a check digit that does
// not check, digits cut to the column, punctuation), one line each naming the employee and
// quoting both: the clerk corrects them in the register. An empty old value (stored as
// zeros) is not named.
QStringList AvisosDoTamaril(const bd::Linha& antigo, const bd::Parametros& novo);
// The old columns of identifiers the import reads, each by the kind of its register column, and
// AvisosDoTamaril() checks.
const QVector<ColunaAntigaIdentificador>& ColunasIdentificadorasTamaril();

// The old columns of texts, dates and codes of the employees and dependants, each with the
// register column it goes into.
const QVector<ColunaAntiga>& ColunasDoTamaril();

// The register's defaults of a new dependant born on the date (its kind, its flags and the
// end dates of its benefits), added to the row.
using DependenteNoRegistro =
    std::function<void(bd::Parametros& dependente, const QDate& nascimento)>;

// In one transaction on `atual`: every dependant deleted and every employee replaced, one
// employee per old employee row (the first row of a code wins), then the old dependants numbered
// 001, 002, ... within each run of rows of one employee. The rows that name an employee the old
// database does not bring again (month records, entries, absences, groups, consignment lines
// not booked) are deleted, so that nobody given his code later inherits them (`semServidor`);
// an employee it brings again keeps them, when he is the same person (entrada::MesmaPessoa: the
// same CPF, or, where either has none, the same name). A code it brings back as another person
// while such rows name the one stored under it refuses the whole, naming each such code, who
// it was and who comes (entrada::RecusaOutraPessoa). The same person is the same row: it takes
// what his old row brings, and keeps every column the old database has no field for (the
// marital status, the returns' flags, what the register alone keeps) and every one his old row
// brings as nothing where the register holds something (`doCadastro`). Every row is checked by
// its columns' declaration before anything is written. A failure leaves everything as it was and
// goes to the caller (bd::ErroBanco, ErroFolha).
ResultadoTamaril ImportaServidoresTamaril(const LeituraTamaril& antigo, bd::Conexao& atual,
                                          const DependenteNoRegistro& noRegistro,
                                          const Progresso& progresso = {});

}  // namespace imp
