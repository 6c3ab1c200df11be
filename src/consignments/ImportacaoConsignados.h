#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/dados/Periodo.h"
#include "app/dados/Progresso.h"
#include "app/dados/uDinheiro.h"
#include "app/planilha/IdentificadoresPlanilha.h"
#include "app/planilha/PlanilhaCsv.h"
#include "consignments/Credores.h"

namespace bd {
class Conexao;
}

// The month's consignment instalments loaded from the consignment manager's sheets. The whole
// sheet is read and checked first; then, in one transaction, the period's consignment entries
// and the month's rejected lines are replaced. Every write holds the period as a run does
// (regras::ReservaFolha) until it ends: refused with regras::FolhaEmUso while a run holds it,
// and a run that starts meanwhile is refused. A line that cannot be booked is rejected:
// listed and kept in RUBRI_CONSIGNADOS, never booked under another event.
namespace consignados {

// The simple sheet books every line under this event.
inline const QString kEventoSimples = QStringLiteral("088");

// A sheet the import refuses (no data line, a period that differs, a line that cannot be
// read, the simple import's event missing): the message for the clerk; nothing was changed.
using ErroImportacao = planilha::ErroImportacao;

// Why a line is rejected; the list line ends with its text.
enum class Motivo {
  ServidorNaoCadastrado,
  ValorNegativo,  // a negative debit would be a credit
  SemCredor,      // the bank code names no lender
  AlemDoLimite,   // more loans of one lender than it has events
  OutroPeriodo,
  EventoNaoConsignado,
  LancamentoExistente,  // the employee has the event in the period already
  LinhaRepetida,        // the same as an earlier line of the employee, cell for cell
  // The line's CPF is another person's than the employee's the register holds under its code:
  // his loan is not deducted from her pay.
  CpfDeOutraPessoa,
};
QString TextoMotivo(Motivo motivo);

struct LinhaRejeitada {
  QString servidor;  // eight characters
  int mes = 0, ano = 0;
  std::optional<int> evento;  // none when the line named no known lender
  Dinheiro valor;
  std::optional<int> prazo, prazoTotal;
  QString cpf;  // "000.000.000-00"
  Motivo motivo = Motivo::LancamentoExistente;
  QString detalhe = {};  // after the reason, in parentheses: "igual à linha 3"
};

// The list line of the n-th rejected line (from 1).
QString TextoRejeitada(int numero, const LinhaRejeitada& r);

struct ResultadoImportacao {
  int importados = 0;
  QList<LinhaRejeitada> rejeitadas;
  // The lines whose CPF its kind refuses, kept as the sheet has it: "Linha 5, coluna H: CPF
  // "123" inválido.".
  QStringList avisos;
  // The lines whose instalment is beyond their number, kept as the sheet has it: "Linha 4,
  // colunas E e F: prestação 30 de 24, além do número de prestações; gravada como a planilha
  // traz.".
  QStringList prestacoes;
  QStringList textos() const;
};

// The two sheets: the monthly one of every lender (columns A to H) and the simple one of the
// single event (registration in B, CPF in C).
enum class Modelo { Mensal, Simples };
// A sheet's identifier columns (registration, CPF), each read by the kind of its register
// column: a registration of nine significant digits stops the import naming the line and the
// column; a CPF its kind refuses is kept as written and named at the end (it books nothing);
// the lender's bank code (D) keeps three digits, a fourth significant one refused.
QVector<planilha::ColunaIdentificador> ColunasIdentificadoras(Modelo modelo);

// Removes the period's consignment entries and the month's rejected lines, in one
// transaction.
void ZeraConsignados(bd::Conexao& conexao, const Periodo& periodo);

// Both imports refuse a sheet without a data line before anything is deleted, and reject
// (never book) a line of an employee the register lacks or of a negative instalment.

// The monthly sheet: a heading row, then matrícula, month, year, lender's bank code,
// instalment, total, value and CPF from column A. Month and year are read as every month and
// year are ("103" is no month, and stops the import naming its line and column); an instalment
// beyond what its column keeps stops it too. A line the same, cell for cell, as an earlier line
// of the employee is rejected, never booked as a second loan. Throws ErroImportacao (nothing
// changed) or bd::ErroBanco (rolled back). When every line is refused nothing is changed either
// (the period keeps its entries and its list of refused lines): `importados` is 0.
ResultadoImportacao ImportaMensal(bd::Conexao& conexao, const planilha::PlanilhaCsv& planilha,
                                  const Periodo& periodo, const QList<Credor>& credores,
                                  const Progresso& progresso = {});

// The simple sheet: no heading; matrícula in B, CPF in C, the amount in E, all under event
// 088, which must be a consignment event. Throws as ImportaMensal.
ResultadoImportacao ImportaSimples(bd::Conexao& conexao, const planilha::PlanilhaCsv& planilha,
                                   const Periodo& periodo, const Progresso& progresso = {});

}  // namespace consignados
