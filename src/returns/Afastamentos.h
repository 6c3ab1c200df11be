#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace bd {
class Transacao;
}

// The leaves the register keeps ("Licença Maternidade", and "Auxílio Doença / Sustar" with
// their SEFIP movement codes), as every return reads them: the SEFIP declares their movements,
// the RAIS their days, the MANAD list names them.
namespace retornos {

struct Licenca {
  bool maternidade = false;
  QString codigo;  // an absence's SEFIP movement code, trimmed; empty for a maternity leave
  QString numero;  // its number among the employee's (MOVIMENTO), as stored
  QDate inicio;    // the first day away
  QDate retorno;   // the day back at work; none while the leave goes on
};

// The leaves of which some day falls in [inicio, fim] or that go on, by employee row
// (IDSERVIDOR as stored), each employee's in the order they began. Throws bd::ErroBanco.
QHash<QString, QVector<Licenca>> Licencas(bd::Transacao& t, const QDate& inicio, const QDate& fim);

// What a leave is, as the end messages name it: "licença-maternidade", "auxílio-doença (P1)",
// "afastamento sem código de movimentação SEFIP", "afastamento (movimentação SEFIP Z9)".
QString QualLicenca(const Licenca& l);
// The leave with its dates as the register keeps them: "licença-maternidade desde 05/03/2019,
// retorno em 02/07/2019", "licença sem vencimento desde …, sem retorno".
QString DescreveLicenca(const Licenca& l);

// The leaves of which some day falls in [inicio, fim] (Licencas), each described
// (DescreveLicenca), by employee row. Throws bd::ErroBanco.
QHash<QString, QStringList> Afastamentos(bd::Transacao& t, const QDate& inicio, const QDate& fim);

}  // namespace retornos
