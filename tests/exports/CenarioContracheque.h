#pragma once

#include <QString>
#include <QStringList>

namespace bd {
class Conexao;
}

// A unit (0001, centre 0012) with three employees in March 2020:
//   00000001 "JOANA D'ARC", position "AUXILIAR DE SERVIÇOS GERAIS", no admission date; lines
//            100 (credit 2.000,00, consignable), 500 (a loan, debit 300,00) and 998 (debit
//            180,00, deducted from the margin), and 101 of 0,00 (not a payslip line).
//   00000002 "BRUNO", no line of the month.
//   00000003 "CARLA", not published (HOLERITE "N").
//   00000004 "DAVI", centre 0013 of another unit, one line.
namespace cenario_contracheque {

inline const QString kLinhaUnidade =
    QStringLiteral("0001 - 01 - 12.345.678/0001-90 - FUNDO MUNICIPAL DE SAÚDE");

void Insere(bd::Conexao& con);

// Runs `script` with the sqlite3 shell on a fresh `retornos` table of `colunas` and answers
// the output of `consulta` (columns separated by "|"), or fails the test.
QStringList RodaNoSqlite(const QString& script, const QStringList& colunas,
                         const QString& consulta);

}  // namespace cenario_contracheque
