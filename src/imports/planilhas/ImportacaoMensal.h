#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/dados/Periodo.h"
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
// added; each group becomes an entry of the session period. Every group of the sheet is
// booked, kept (the period has the entry already) or rejected with its reason, and counted:
// nothing the sheet says is left out without a word, and nothing it does not say is booked.
// The sheet is checked whole first, then read again as it is written, in one transaction, so
// that what is held in memory is the sheet's bytes and not every entry it carries.
namespace importacoes {

inline constexpr int kGruposMensal = 15;

// Why entries of the sheet are not booked.
enum class MotivoMensal {
  ServidorNaoCadastrado,  // no payroll pays an employee the register lacks
  ValorNegativo,          // a negative credit or debit would be booked as its opposite
  EventoRepetido,         // the employee's event is on the sheet before: that one counts
  SemCodigo,              // a group with a description, a reference or an amount, but no code
  EventoSemNome,          // a code the catalogue lacks, whose group gives it no name to add it
};
QString TextoMotivoMensal(MotivoMensal motivo);

// Entries of a line left out, with the reason: the whole line (an employee the register
// lacks, a negative amount), one group repeating an event, or the cells past the layout.
struct LinhaRecusadaMensal {
  int linha = 0;
  QString servidor;
  MotivoMensal motivo = MotivoMensal::ServidorNaoCadastrado;
  QString detalhe;      // the cell that rejects it, where one does: "coluna Q: -10,00"
  int lancamentos = 1;  // the sheet's entries it leaves out
  int coluna = 0;       // where it begins in the line (0: the whole line), for the list's order
};
// Its line in the list: "Linha 5 - Servidor : 00000123 Motivo : servidor não cadastrado".
QString TextoRecusadaMensal(const LinhaRecusadaMensal& r);

// An entry the period holds already where the sheet gives another type, amount or reference.
// The import never changes an entry it finds: the period's is kept, and listed.
struct LancamentoMantido {
  int linha = 0;
  QString servidor, evento;
  QString tipoNaFolha, referenciaNaFolha;
  Dinheiro valorNaFolha;
  QString tipo, referencia;  // as the sheet gives them
  Dinheiro valor;
  int coluna = 0;  // of the group's code, for the list's order
};
// "Linha 3 - Servidor : 00000001 Evento : 010 mantido: na folha D 150,00, na planilha
// D 175,00"; the references are named when they differ.
QString TextoMantido(const LancamentoMantido& m);

// An entry booked on the side its group's amounts give (the credit or the debit column) where
// the catalogue has its event of the other kind: it changes the gross or the discounts
// otherwise than the event says, and the clerk is told.
struct LancamentoOposto {
  int linha = 0;
  QString servidor, evento;
  QString tipo;          // as booked, from the sheet's amounts
  QString tipoDoEvento;  // EVENTOS.TIPO
  Dinheiro valor;
  int coluna = 0;  // of the group's code, for the list's order
};
// "Linha 2 - Servidor : 00000001 Evento : 500 lançado como crédito (C 45,00), mas o evento é
// de débito (D) em "Eventos""
QString TextoOposto(const LancamentoOposto& o);

// The other side of a group that carries both a credit and a debit: the group books one entry,
// of the larger (the debit when they are equal), and this one is not booked, and listed.
struct LadoNaoLancado {
  int linha = 0;
  QString servidor, evento;
  QString tipo;      // of the entry booked
  Dinheiro lancado;  // its amount
  QString colunaDoOutro;
  Dinheiro outro;  // the amount not booked
  int coluna = 0;  // of the group's code, for the list's order
};
// "Linha 2 - Servidor : 00000001 Evento : 010 lançado como crédito (C 20,00); o débito da
// coluna R (10,00) não foi lançado: cada grupo lança um só valor"
QString TextoLadoNaoLancado(const LadoNaoLancado& l);

// The sheet as checked: the entries it will try to book and the ones it leaves out.
struct LeituraMensal {
  int lancamentos = 0;                   // groups to book, before the register is asked
  QList<LinhaRecusadaMensal> recusadas;  // in the sheet's order
  QList<LadoNaoLancado> naoLancados;
  QStringList cortes;  // references longer than their column, booked cut: "Linha 2, coluna P: ..."
};

// Checks the sheet by its layout (planilha::kLeiauteMensal: a line with anything past column
// CJ, where the fifteen groups end, or a last line that may have been cut, refuses the sheet),
// then from row 2 to its last used row; blank lines are skipped. An empty code, or 0, marks an
// empty group, which is skipped when nothing else of it is written; a group with a description,
// a reference or an amount but no code is rejected. Throws ErroImportacao naming the bad cells
// (an amount ambiguous in a sheet separated by commas, or beyond what its column keeps, a text
// with a character the database's code page lacks), or the first line without any event
// (another separator, another layout, text that is no sheet of this kind). A line with a
// negative amount is rejected whole; a group repeating an employee's event met before on the
// sheet is rejected (the first counts). A group with both a credit and a debit books the larger
// and lists the other; a reference longer than its column is booked cut, and listed.
LeituraMensal LeMensal(const planilha::PlanilhaCsv& planilha);

struct ResultadoMensal {
  int eventos = 0;       // events added to the catalogue
  int lancamentos = 0;   // entries booked
  int mantidos = 0;      // entries the period had already, kept as they were
  int substituidos = 0;  // with "Zerar", the entries of every period deleted for the sheet's
  QList<LinhaRecusadaMensal> recusadas;  // in the sheet's order
  QList<LancamentoMantido> diferentes;   // the kept entries the sheet gives otherwise
  QList<LancamentoOposto> opostos;       // booked entries on the side opposite their event's
  QList<LadoNaoLancado> naoLancados;     // the other side of a group with both amounts
  QStringList cortes;  // texts longer than their column, stored cut ("Linha 2, coluna P: ...")
  // Booked amounts the legacy reading took as cents though written otherwise ("Linha 2,
  // coluna Q: "R$12" lido como 0,12 ...").
  QStringList lidosComoCentavos;
  QStringList eventosNovos;  // the events added, each with where ("Evento 478 - BONUS (linha 2,
                             // coluna N)")
  // With "Zerar", the events kept because lists still name them ("Evento 300 (X): 1 linha
  // de EVENTOS_BASE.IDEVENTO_BASE.").
  QStringList eventosMantidos;
  // Entries of the sheet rejected.
  int recusados() const;
  // The list the clerk reads: the rejected lines, the kept entries that differ and the entries
  // booked on the side opposite their event's, in the sheet's order.
  QStringList textos() const;
  // Whether the clerk has something to read in that list.
  bool comRessalvas() const;
  // "1 lançamento(s) incluído(s), 2 mantido(s) como já estavam na folha, 0 substituído(s) e
  // 3 recusado(s)", then what the list holds.
  QString contagem() const;
};

// What "Zerar valores mensais" asks before it deletes.
inline const QString kConfirmaZerarMensal = QStringLiteral(
    "Confirma a importação? Os lançamentos de todas as folhas, de todos os períodos e de todos os "
    "servidores, e os eventos que nenhuma lista nomeia serão excluídos; os eventos do sistema "
    "são criados de novo.");

// Why the entries of every period may not be deleted: the refusal that names the first closed
// period holding entries; none when they may. Throws bd::ErroBanco.
std::optional<QString> RecusaZerar(bd::Conexao& conexao);

// Reads and checks the sheet as LeMensal does (throwing as it throws, before anything is
// written), then writes in one transaction: the lines of employees the register lacks are
// rejected too; when no line is left to book nothing is changed (`lancamentos` 0), "zerar" or
// not. Otherwise, when `zerar`, every entry of every period is deleted first and the catalogue
// made again (regras::RefazCatalogoEventos: an event a list names stays, and is told) (refused with
// ErroImportacao, nothing changed, while a closed period holds entries); then each new event code
// is added (the first group that brings it gives its description and kind) and each group stored as
// an entry of the period, unless the period has that employee's event already: that entry is kept
// as it is, counted, and listed when the sheet gives it otherwise. When that leaves nothing booked,
// nothing is changed either. The write holds the period as a run does (every period when `zerar`):
// refused with regras::FolhaEmUso, naming the period, while a run holds one, and a run that
// starts meanwhile is refused. A code the catalogue lacks whose group gives no description is
// rejected (no event without a name is added); a description longer than its column makes the
// event cut, and listed. Throws bd::ErroBanco, having changed nothing.
ResultadoMensal GravaMensal(bd::Conexao& conexao, const planilha::PlanilhaCsv& planilha,
                            const Periodo& periodo, bool zerar, const Progresso& progresso = {});

}  // namespace importacoes
