#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "app/arquivos/Problemas.h"
#include "app/dados/Linha.h"
#include "app/dados/Periodo.h"
#include "returns/Afastamentos.h"
#include "returns/RegistrosSefip.h"

namespace bd {
class Conexao;
}

// The SEFIP writers: the employees a dialog selected, their amounts, the body's checks and
// the file SEFIP.RE, written whole or not at all. Nothing in the database changes.
namespace sefip {

// The dialogs' caption, which the refusals name for a value typed there.
inline const QString kTituloJanela = QStringLiteral("Gerar Arquivo SEFIP");

// The dialog's filters, as the selection binds them.
struct Filtros {
  QString vinculo = QStringLiteral("0");  // "0" every bond, else "1" to "6"
  QString locacaoInicial, locacaoFinal;   // empty: no range; an empty end takes the start
  QString unidade, cnpjUnidade;           // empty: every autonomous unit
  QString grupoCentros;                   // empty: no group
};

struct Pedido {
  Periodo periodo;  // the period chosen at login
  Cabecalho cabecalho;
  Filtros filtros;
  int percentual = 100;  // the projection percentage of the remuneration base
};

// The last day of the competence: of the period's month, of December for period 13.
QDate DataReferencia(const Periodo& periodo);
// The first day of the month after the competence (periods 12 and 13: January next year).
QDate PrimeiroDiaSeguinte(const Periodo& periodo);
// A code of the dialog's edits, filled on the left with "0" to 4 characters.
QString Codigo4(const QString& codigo);

// One employee of the selection with its lines and movements.
struct Lancamento {
  QString evento, tipo;
  Dinheiro valor;
  bool deducao = false;  // a deduction line turned into a negative credit
  QString nome;          // the event's name
};
struct Movimento {
  QString codigo;
  QDate data;           // as the SEFIP takes it: the day before the register's date
  QString afastamento;  // the absence's number (SUSTADO.MOVIMENTO); empty for a maternity leave
  QDate noCadastro;     // the register's date: the first day away, or the day back at work
  // A sickness whose code the days it lasted contradict, while it touches the competence: the
  // file declares the code as typed, and the end names it.
  QString aviso;
  bool retorno = false;  // a return: it ends the start before it
};
// A leave's movements as the SEFIP takes them, from the register's dates (`ordem` as kMovimentos
// reads them: 1 a maternity leave's start, 2 its return, 3 an absence's start, 4 its return;
// `retorno` the absence's return, for its start): dated the day before the date (the start on
// the last day worked, the return on the last day away), the return of an absence under its
// movement's return code ("Z5"), of a maternity leave under "Z1". A sickness the INSS pays after
// the employer's days ("P1") starts on the last of them, those days declared before it under
// their own code where the last of them falls in November 2020 or later; a movement dated
// after the competence's last day (`referencia`) waits for a later file.
QVector<Movimento> MovimentosDoRegistro(int ordem, const QString& codigo, const QDate& data,
                                        const QDate& retorno, const QString& numero,
                                        const QDate& referencia);

// What the file of the competence ending on `referencia` declares of a leave: its movements
// (MovimentosDoRegistro) in the competence they happen, a start repeated in every competence
// after it while the leave goes on, the return in its own; nothing of a leave, or of a part of
// one (the employer's days of a sickness declared apart), that ended before the competence, nor
// of one begun after it (its first day away on the 1st of the next month: dated the last day of
// this one, it is the next one's).
QVector<Movimento> MovimentosDaCompetencia(const retornos::Licenca& licenca,
                                           const QDate& referencia);

struct Selecionado {
  bd::Linha dados;  // the selection's row
  QVector<Lancamento> linhas;
  QVector<Movimento> movimentos;  // of the leaves in the order they began
};

// The month records of the period within the dialog's filters, sorted out: those the file
// takes, in file order (the PIS as its kind reads it, admission), and those paid in the period
// that the file leaves out on purpose (not declared to the SEFIP, suspended with nothing to
// declare or dismissed in the month, admitted after the competence, dismissed before it), each
// with the reason, for the end message. What makes one the file takes impossible to declare is
// the writer's to name.
struct Selecao {
  QVector<Selecionado> trabalhadores;
  arquivos::ListaProblemas deixados;  // ListaProblemas::fora
};
// Throws bd::ErroBanco.
Selecao CarregaSelecao(bd::Conexao& con, const Pedido& p, bool decimo);
// Why an employee of the period is left out of the file on purpose; nothing when the file takes
// him. `referencia` is the last day of the competence. A month "SUSTADO" (no day of it paid) is
// declared when the file has something of his to declare (`declarar`): a leave's movements in
// a month's file, the thirteenth salary paid in the thirteenth's.
std::optional<QString> MotivoFora(const bd::Linha& l, const QDate& referencia, bool declarar);
// The monthly form: mixed when some employee has FGTS "S" (every one included).
Forma FormaMensal(const QVector<Selecionado>& selecao);
// The employee's remuneration base: the credits at the percentage, less family allowance.
Dinheiro BaseRemuneracao(const QVector<Lancamento>& linhas, int percentual);

// The dialog's checks of the typed dates: the refusal and which field to focus ("FGTS" or
// "PREVIDENCIA"), or nothing when the dates pass.
struct RecusaData {
  QString mensagem;
  bool previdencia = false;
};
std::optional<RecusaData> ConfereDatas(const Pedido& p);

struct Resultado {
  bool gravado = false;
  bool desistiu = false;  // every check passed, and `podeGravar` said no: nothing written
  QString mensagem;       // the end message, or the refusal naming every fault at once
  int trabalhadores = 0;
  qint64 linhas = 0;
  // Paid in the period and left out on purpose, "registration - name: why" (the file's list).
  QStringList deixados;
  // In the file though his month pays the own scheme and not the INSS, "registration - name".
  QStringList regimeProprio;
  // What the file declares that the register contradicts or does not complete, a line per
  // register or employee: the body's collection or GPS code other than the file's, a worker's
  // occurrence of more than one bond with no contribution withheld declared.
  QStringList ressalvas;
};

// The employees the file takes whose month pays the own scheme (RPPS) and not the INSS, yet
// are marked for the SEFIP: "registration - name", sorted.
QStringList RegimeProprioNoArquivo(const Selecao& selecao);
// What the end message adds naming each of them; empty when there is none.
QString AvisoRegimeProprio(const QStringList& servidores);

// A worker dismissed within the competence, as the monthly file declares him: his pay, without
// the dismissal movement (record 32), whose code is the cause of the dismissal, which the register
// does not keep. What the end message says of him, for the clerk to type the movement in the
// SEFIP program; empty when `demissao` is not within the competence.
QString RescisaoNaoDeclarada(const QDate& demissao, const Periodo& competencia);

// What the end message adds naming each of `ressalvas`; empty when there is none.
QString AvisoRessalvas(const QStringList& ressalvas);

// What the end message adds when paid employees were left out on purpose: a paragraph naming
// each with the reason; empty when there is none.
QString AvisoDeixados(const QStringList& deixados, const Periodo& periodo);

// Writes `caminho` (SEFIP.RE of the program folder in the dialogs) in the given form over
// the given selection. The writer first runs as a rehearsal that writes nothing: whatever it
// finds wrong refuses the run at once, naming every register and employee at fault; then,
// when given, `podeGravar` is asked (the dialog's question before an earlier file is replaced).
Resultado Gera(bd::Conexao& con, const Pedido& p, Forma forma, const Selecao& selecao,
               const QString& caminho, const std::function<bool()>& podeGravar = {});
// Selection and writer together, as the dialogs' default choice of the form.
Resultado GeraPeriodo(bd::Conexao& con, const Pedido& p, const QString& caminho);

}  // namespace sefip
