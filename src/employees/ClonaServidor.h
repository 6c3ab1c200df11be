#pragma once

#include <QString>
#include <QStringList>

#include "app/dados/Linha.h"
#include "app/dados/Periodo.h"

namespace bd {
class Conexao;
}
namespace cad {
class Conjunto;
}

// Starting a new bond from an existing one, outside any window: the old bond's personal
// row, its month record of a period and its dependants are read once, and copied into the
// employee record being inserted (every change pending until the register saves it).
namespace srv {

// What is copied of the old bond.
struct ServidorAntigo {
  bd::Linhas servidor;     // its SERVIDORES row (none when the number does not exist)
  bd::Linhas mensal;       // its MENSAL row of the period (none when it has none)
  bd::Linhas dependentes;  // every DEPENDENTES row
};

ServidorAntigo LeServidorAntigo(bd::Conexao& con, const QString& idServidor,
                                const Periodo& periodo);

// Columns of the personal row copied into the new bond. The new row keeps its own number,
// period and stamps; the old bond's dismissal date stays behind, or the new bond would be
// dismissed at its first calculation.
const QStringList& ColunasClonadasServidor();
// Columns of the month record copied (its key columns stay the new bond's).
const QStringList& ColunasClonadasMensal();
// Columns of a dependant copied (its number is kept; the bond's key is the new one's).
const QStringList& ColunasClonadasDependente();

// Each copy writes into the record being inserted or edited (`registro`, the SERVIDORES
// level with its details); a column the record refuses is skipped and the copy goes on.
void ClonaPessoal(const ServidorAntigo& antigo, cad::Conjunto& registro);
// The month record is filled once, in one edit, and left for the register's save to post
// with the bond. An old bond without a month record in the period leaves the new one's
// defaults alone.
void ClonaMensal(const ServidorAntigo& antigo, cad::Conjunto& registro);
// A dependant refused by the record (a number it already holds) is dropped.
void ClonaDependentes(const ServidorAntigo& antigo, cad::Conjunto& registro);

// The five assignments of the month record (position, cost centre, commissioned post, work
// place, career plan) in the bond's month record of another period, each padded with "0"
// to four characters ("0000" where that period has no month record or no code).
struct Lotacao {
  QString coluna;
  QString codigo;
};
QVector<Lotacao> LotacaoDaFolha(bd::Conexao& con, const QString& idServidor,
                                const Periodo& periodo);
// Writes them into the month record being edited (their names are looked up as typed codes
// are).
void CopiaLotacao(const QVector<Lotacao>& lotacao, cad::Conjunto& mensal);

}  // namespace srv
