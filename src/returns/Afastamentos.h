#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

namespace bd {
class Transacao;
}

// The leaves the register keeps ("Licença Maternidade", and "Auxílio Doença / Sustar" with
// their SEFIP movement codes), as the returns that do not declare them name them at their end.
namespace retornos {

// The leaves of which some day falls in [inicio, fim], by employee row (IDSERVIDOR as stored),
// each in the order it began: "licença-maternidade desde 05/03/2019, retorno em 02/07/2019",
// "auxílio-doença (P1) desde …", "licença sem vencimento desde …, sem retorno". `movimentos`:
// the SEFIP movement codes of the suspensions taken; empty, every one. Throws bd::ErroBanco.
QHash<QString, QStringList> Afastamentos(bd::Transacao& t, const QDate& inicio, const QDate& fim,
                                         const QStringList& movimentos = {});

}  // namespace retornos
