#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/dados/uDinheiro.h"
#include "imports/planilhas/CelulasPlanilha.h"

namespace bd {
class Conexao;
}
namespace planilha {
class PlanilhaCsv;
}

// The initial load of one month of payroll entries from the legacy monthly sheet: a heading
// row, then one employee per row (column E) with fifteen event groups of five columns from
// N (code, description, reference, credit, debit). Each event code the catalogue lacks is
// added; each group becomes an entry of the session period. The sheet is read and checked
// whole first, then written in one transaction.
namespace importacoes {

inline constexpr int kGruposMensal = 15;

struct PeriodoMensal {
  QString mes, ano;  // "02", "2024"
};

// One group of a row that carries an event.
struct GrupoMensal {
  int linha = 0;
  QString servidor;    // eight characters
  QString evento;      // three characters
  QString descricao;   // at most 100 characters
  QString referencia;  // at most 10 characters
  QString tipo;        // "C" when the credit exceeds the debit, else "D"
  Dinheiro valor;      // the credit for "C", the debit for "D"
};

// An amount cell: its digits, commas and points are kept (a currency symbol and blanks
// dropped); a "-" makes it negative. With a separator it is read as a decimal ("100,5" is
// 100,50); digits alone end in two cents ("123456" is 1234,56, "5" is 0,50). None for a cell
// without digits.
std::optional<Dinheiro> ValorMensal(const QString& celula);

// The entries' date: the last day of the payroll month; none for "13" to "30".
QDate DataDoLancamentoMensal(const PeriodoMensal& periodo);

// Why a line of the sheet is not booked.
enum class MotivoMensal {
  ServidorNaoCadastrado,  // no payroll pays an employee the register lacks
  ValorNegativo,          // a negative credit or debit would be booked as its opposite
};
QString TextoMotivoMensal(MotivoMensal motivo);

// A line left out whole, with its reason; nothing of it is booked.
struct LinhaRecusadaMensal {
  int linha = 0;
  QString servidor;
  MotivoMensal motivo = MotivoMensal::ServidorNaoCadastrado;
  QString detalhe;  // the cell that rejects it, where one does: "coluna Q: -10,00"
};
// Its line in the list: "Linha 5 - Servidor : 00000123 Motivo : servidor não cadastrado".
QString TextoRecusadaMensal(const LinhaRecusadaMensal& r);

struct LeituraMensal {
  QList<GrupoMensal> grupos;
  QList<LinhaRecusadaMensal> recusadas;  // lines with a negative amount
};

// Reads and checks the sheet from row 2 to its last used row; blank lines are skipped. An
// empty code, or 0, marks an empty group, which is skipped. Throws ErroImportacao naming the
// first bad cell, or the first line without any event (another separator, another layout,
// text that is no sheet of this kind). A line with a negative amount is rejected whole.
LeituraMensal LeMensal(const planilha::PlanilhaCsv& planilha);

struct ResultadoMensal {
  int eventos = 0;                       // events added to the catalogue
  int lancamentos = 0;                   // entries stored
  int existentes = 0;                    // groups whose entry the period had already
  QList<LinhaRecusadaMensal> recusadas;  // in the sheet's order
  QStringList textos() const;
};

// What "Zerar valores mensais" asks before it deletes.
inline const QString kConfirmaZerarMensal = QStringLiteral(
    "Confirma a importação? Os lançamentos de todas as folhas, de todos os períodos e de todos os "
    "servidores, e todos os eventos serão excluídos; os eventos do sistema são criados de novo.");

// Why the entries of every period may not be deleted: the refusal that names the first closed
// period holding entries; none when they may. Throws bd::ErroBanco.
std::optional<QString> RecusaZerar(bd::Conexao& conexao);

// In one transaction: the lines of employees the register lacks are rejected too; when no
// line is left to book nothing is changed (`lancamentos` 0), "zerar" or not. Otherwise, when
// `zerar`, every entry of every period and every event are deleted first and the built-in
// events made again (refused with ErroImportacao, nothing changed, while a closed period holds
// entries); then each new event code is added (the first group that brings it gives its
// description and kind) and each group stored as an entry of the period, unless the period
// has that employee's event already (first one wins); when that leaves nothing stored,
// nothing is changed either. The write holds the period as a run does (every period when
// `zerar`): refused with regras::FolhaEmUso, naming the period, while a run holds one, and a
// run that starts meanwhile is refused. Throws bd::ErroBanco, having changed nothing.
ResultadoMensal GravaMensal(bd::Conexao& conexao, const LeituraMensal& lida,
                            const PeriodoMensal& periodo, bool zerar,
                            const Progresso& progresso = {});

}  // namespace importacoes
