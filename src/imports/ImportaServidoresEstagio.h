#pragma once

#include <QString>
#include <QStringList>

#include "app/dados/Linha.h"
#include "app/dados/Parametros.h"
#include "app/entrada/Gravador.h"
#include "imports/ComumImportacoes.h"

namespace bd {
class Conexao;
}

// A new client's employees from the staging table IMPORTANDO_SERVIDORES of this database
// (filled outside the program): each staging row becomes a position, a cost centre, a work
// place, an employee and its month record of the session period.
namespace imp {

// The tables the import empties, in its order.
const QStringList& TabelasEstagio();

// The bank data as the staging row holds it, read by position from its digits: 4 of agency,
// 3 of operation, the account up to the last digit, which is the account's check digit.
struct DadosBancariosEstagio {
  QString agencia;   // padded to 5
  QString operacao;  // 3
  QString conta;     // padded to 12
  QString digito;    // 1
};
DadosBancariosEstagio DadosBancariosDoEstagio(const QString& texto);

// What a staging row holds that the import would store as another value, naming its ORD and
// column and quoting it; empty when the row is sound. A PIS/PASEP must be 11 digits with its
// check digit (short ones were filled with zeros on the right); the bank data must read as the
// layout says, agency of 4 digits, operation of 3, then the account and its check digit (an
// agency with its own check digit shifted every later field); either may say nothing (blank,
// zeros, "000.00000.00-0", as every import reads it).
QString ProblemaDoEstagio(const bd::Linha& estagio);
// The staging columns of identifiers, each read by the kind of its register column.
const QVector<ColunaAntigaIdentificador>& ColunasIdentificadorasEstagio();
// The staging columns of texts and dates, each with the register column it goes into.
const QVector<ColunaAntiga>& ColunasDoEstagio();

// The new rows of one staging row.
bd::Parametros ServidorDoEstagio(const bd::Linha& estagio);
// The employee's values as the import writes them, each with the staging column it comes from
// and what it is to an employee who comes back (entrada::Vinda): the import's own values
// (HOLERITE) are a new employee's only, and a staging column that says nothing (a blank or
// zero CPF, PIS/PASEP or bank data, a name without a letter) leaves the register's value.
entrada::Campos CamposDoEstagio(const bd::Linha& estagio);
bd::Parametros MensalDoEstagio(const bd::Linha& estagio, const Periodo& periodo,
                               bool decimoAniversario);

struct ResultadoEstagio {
  int servidores = 0;
  QStringList errosServidor;  // keys of employees the database refused
  QStringList deixados;       // other rows it refused (repeated codes, existing months)
  // Rows of the replaced registers the staging rows do not bring, kept because other rows
  // still name them, each with what names it.
  QStringList mantidos;
  // The employees who come back with nothing where the register holds something (a blank or
  // zero CPF, PIS/PASEP or bank data; a birth date, which the staging table never brings),
  // which they keep, and the new ones left without what their row wrote as nothing
  // ("000.00000.00-0"), one line each (entrada::Substituicao::doCadastro).
  QStringList doCadastro;
};

// In one transaction on `atual`: positions, cost centres, work places and employees are
// replaced by the staging rows (the month records of every period stay, and so does a row
// they, or other rows, still name: `mantidos`); each
// new employee gets a month record of `periodo`. An employee who comes back is the same row:
// it takes what his staging row brings, and keeps every other column, and what the register
// holds where his staging row brings nothing (`doCadastro`). A code that
// repeats an earlier staging row's is left out (the first wins); so is a month record that exists
// already. The cost centre key is padded to 4 in the centres as in the month records. Every staging
// row is checked first (ProblemaDoEstagio): one the import cannot store as written refuses it with
// ErroFolha naming the row, before anything is deleted. A failure leaves everything as it was
// and goes to the caller (bd::ErroBanco).
ResultadoEstagio ImportaServidoresDoEstagio(bd::Conexao& atual, const Periodo& periodo,
                                            bool decimoAniversario,
                                            const Progresso& progresso = {});

}  // namespace imp
