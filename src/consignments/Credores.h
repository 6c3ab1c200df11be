#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "app/dados/Progresso.h"

namespace bd {
class Conexao;
}

// The six consignment lenders and their payroll events. A lender with base code b owns the
// ten events b + 1 .. b + 10; the n-th loan of an employee with a lender in a month is booked
// under the lender's n-th event.
namespace consignados {

inline constexpr int kEventosPorCredor = 10;

struct Credor {
  QString nome;
  QString codigoPlanilha;  // the bank code the sheets name the lender by
  int base = 0;
  QString prefixo;  // the names of its events begin with it
  int evento(int n) const { return base + n; }
};

// The lenders in their fixed order, with these base codes.
QList<Credor> Credores(const std::array<int, 6>& bases);
// With the base codes of the installation's settings.
QList<Credor> CredoresDaSessao();

// An event code as the catalogue keys it: three digits with leading zeros.
QString CodigoEvento(int codigo);
// The name of a lender's n-th event: the prefix, a blank and n in Roman numerals.
QString NomeEvento(const Credor& credor, int n);

// The condition that picks the consignment events, over the event catalogue aliased E.
inline const QString kEventoConsignado = QStringLiteral("E.CONSIGNADO = 'S'");

// One line per lender whose events leave 001..999, share a code with another lender's or
// fall on a built-in event; empty when the ranges are sound.
QStringList ProblemasDasFaixas(const QList<Credor>& credores, const QStringList& eventosSistema);

struct ResultadoCadastro {
  int criados = 0;
  int existentes = 0;
  int foraDaFaixa = 0;  // codes of more than three digits, which the catalogue cannot hold
};

// Creates the lenders' events that the catalogue lacks, in lender order, in one
// transaction; an event already there keeps its name and flags. Throws bd::ErroBanco.
ResultadoCadastro CadastraEventos(bd::Conexao& conexao, const QList<Credor>& credores,
                                  const Progresso& progresso);

}  // namespace consignados
