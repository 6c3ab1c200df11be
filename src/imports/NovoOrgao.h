#pragma once

#include <QString>
#include <QStringList>

#include "imports/ComumImportacoes.h"

namespace bd {
class Conexao;
}

// The payroll of a newly served body started from the database of the payroll system it used
// before (the old system's CARGOS, LOTACOES and SERVIDORES), or only a database cleared.
namespace imp {

// The old system's database, in the program folder.
inline const QString kArquivoSistemaAntigo = QStringLiteral("SistemaAntigo.FDB");
inline const BancoAntigo kSistemaAntigo{
    kArquivoSistemaAntigo,
    QStringLiteral("do sistema de folha anterior do órgão"),
    {QStringLiteral("CARGOS"), QStringLiteral("LOTACOES"), QStringLiteral("SERVIDORES")}};

// The tables the import empties (the events only of the ones not built in), in its order: the
// registers it replaces, and every table whose rows name an employee, since the new employees
// are numbered from 1 and take codes the old ones had.
const QStringList& TabelasNovoOrgao();

// The first period the import opens, and the cost centre its month records name.
inline const QString kMesNovoOrgao = QStringLiteral("01");
inline const QString kAnoNovoOrgao = QStringLiteral("2018");
inline const QString kCentroNovoOrgao = QStringLiteral("0001");

// The old system's identifier columns of an employee, each read by the kind of its register
// column, and the employee row made of an old one (renumbered `chave`); an identifier its kind
// refuses is kept as the old system had it and named in `avisos`.
const QVector<ColunaAntigaIdentificador>& ColunasIdentificadorasNovoOrgao();
bd::Parametros ServidorDoNovoOrgao(const bd::Linha& antigo, const QString& chave,
                                   QStringList& avisos);

struct ResultadoNovoOrgao {
  int servidores = 0;
  QStringList deixados;  // rows the current database refused
  // Employees stored with a document or bank number its kind refuses, kept as the old system
  // had it, one line each (AvisoDocumento).
  QStringList avisos;
  // What was not stored as the old system had it (Ressalvas): a value its column refuses,
  // stored empty, or its row left out (the month record of an employee left out); a bond or
  // schooling code of which only the first character is kept; an impossible order of dates.
  QStringList ressalvas;
  // Events not built in that were kept because lists of other events still name them ("Evento
  // 300 (X): está na base de cálculo do evento 998.").
  QStringList eventosMantidos;
  // Rows of the replaced registers the old system does not bring, kept because other rows still
  // name them (a user's cost centres, a period a payslip batch names), each with what names it.
  QStringList mantidos;
  // The old employees and what named them, deleted: a line per table with rows deleted
  // ("SERVIDORES: 3 linhas", "RUBRI_CONSIGNADOS: 1 linha"); empty when nothing was written.
  QStringList apagados;
};

// In one transaction on `atual`: commissioned posts, cost centres, positions, periods, work
// places, employees, their month records and every other row that names an employee (entries,
// dependants, absences, groups, consignment lines not booked) are emptied, told in `apagados`;
// a period a row of another register names (a payslip batch) stays, told (`mantidos`); every
// event that is not built in is deleted,
// but for those a list still names (regras::ExcluiEventosSemUso), which stay and are told; a
// post, cost centre, position or work place the old system does not bring goes as its register
// deletes it (a post with its values), but stays, told (`mantidos`), while other rows still
// name it (a user's cost centres, a group of centres).
// Every row is checked by its columns' declaration before anything is written. With `antigo` the
// old system's positions, work places and employees (in the order of their registration numbers,
// renumbered 00000001, 00000002, ...) come in, with one month record each in the open period
// 01/2018 at cost centre "0001", which is created with the body's name. Without `antigo` nothing
// else is written. A failure leaves everything as it was and goes to the caller (bd::ErroBanco); so
// does an `antigo` that gives no employee
// (`servidores` 0), without raising.
ResultadoNovoOrgao NovoOrgao(bd::Conexao* antigo, bd::Conexao& atual,
                             const Progresso& progresso = {},
                             const std::function<void(const QString&)>& rotulo = {});

}  // namespace imp
