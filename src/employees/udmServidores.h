#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "app/dados/uDinheiro.h"
#include "registers/ConjuntoCadastro.h"
#include "rules/PeriodoFolha.h"

namespace bd {
class Conexao;
}

// The employee record and its rules, outside any window: one SERVIDORES row opened for a
// bond and a payroll period, with its month record, the period's entries, its dependants and
// its absence and maternity periods nested under it, every change pending in memory until
// one apply writes the whole record in one transaction. The register window edits it; the
// payroll calculation reads and fills it.
namespace srv {

// The detail levels under the SERVIDORES row, by their index in the record.
inline constexpr int kMensal = 0;
inline constexpr int kFinanceiro = 1;
inline constexpr int kDependentes = 2;
inline constexpr int kSustado = 3;
inline constexpr int kMaternidade = 4;

// The record: opened with UM (the IDSERVIDOR), MES and ANO. Its rules: codes padded with
// "0" and their names read when they change, the CPF and PIS/PASEP checks, the defaults of
// new rows, the pension regime following the last changed contribution switch, the date and
// zeros of a new entry, and a dependant's end dates derived from the birth date.
cad::DescricaoConjunto DescricaoRegistroServidor();

// The simple search: every bond with its name upper-cased, admission, CPF and PIS/PASEP.
QString SqlPesquisaServidores();
// The composed search's base (no WHERE).
QString SqlPesquisaCompostaServidores();

// The state of a payroll period as the register opens it.
enum class SituacaoPeriodo {
  Aberta,     // open, with month records (or a database without any payroll yet)
  Fechada,    // closed, or no PARAMETROS row
  NaoGerada,  // open, but its month records were not generated while other periods have some
};
SituacaoPeriodo SituacaoDoPeriodo(bd::Conexao& con, const Periodo& periodo);

// The number of a new bond: the largest stored number plus one, eight digits ("00000001"
// on an empty table).
QString ProximaMatricula(bd::Conexao& con);

// Whether the user may maintain employees of the cost centre (USUARIOS_CENTROS); an empty
// cost centre is never granted.
bool CentroNasCredenciais(bd::Conexao& con, const QString& usuario, const QString& centro);

// In how many payroll periods other than the one given the bond has month records or
// entries: the returns of past years (DIRF, RAIS, SEFIP) need those rows, so such a bond is
// never deleted.
int PeriodosComHistorico(bd::Conexao& con, const QString& servidor, const Periodo& periodo);

// The date of a new entry line of a period, and the message when a period above "12" has no
// SEFIP competence to date it: the payroll rule every part of the system reads.
using regras::DataDoLancamento;
using regras::MensagemSemCompetenciaSefip;

// An event's switches, as the entry buttons read them.
struct SwitchesEvento {
  bool automatico = false;
  bool prazado = false;
  QString automaticoTexto;  // AUTOMATICO as stored, copied into the entry's AUTOMATICA
};
SwitchesEvento LeSwitchesEvento(bd::Conexao& con, const QString& evento);

// Overtime: the base is the sum of the entries whose event is an overtime base (the mark
// read with the record, so lines added since do not count); the simple hour value is the
// base over 240 and the overtime hour value that times 1.5 (50 %) or 2 (100 %).
Dinheiro BaseHoraExtra(const cad::Conjunto& financeiro);
struct ValoresHoraExtra {
  Dinheiro simples;
  Dinheiro extra;
};
ValoresHoraExtra CalculaHoraExtra(Dinheiro base, int percentual);

// A quantity as an entry's reference: the shortest plain number with a decimal comma ("10",
// "2,5"); empty when it is not above 0.
QString TextoReferencia(double quantidade);

// The date plus whole years; 29 February lands on 28 February in a common year.
QDate SomaAnos(const QDate& data, int anos);

// What a new dependant gets as the register makes it: its kind and flags, and the end dates
// of its family allowance (14 years) and income-tax dependency (21 years) from the birth date
// (none without one).
QHash<QString, bd::Valor> ValoresIniciaisDependente();
QHash<QString, bd::Valor> FinsDeBeneficioDependente(const QDate& nascimento);

}  // namespace srv
