#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

#include "app/dados/Linha.h"
#include "returns/RegistrosSefip.h"

namespace bd {
class Conexao;
}

// The SEFIP writers: the employees a dialog selected, their amounts, the body's checks and
// the file SEFIP.RE, written whole or not at all. Nothing in the database changes.
namespace sefip {

inline const QString kNomeArquivo = QStringLiteral("SEFIP.RE");

// The dialog's filters, as the selection binds them.
struct Filtros {
  QString vinculo = QStringLiteral("0");  // "0" every bond, else "1" to "6"
  QString locacaoInicial, locacaoFinal;   // empty: no range; an empty end takes the start
  QString unidade, cnpjUnidade;           // empty: every autonomous unit
  QString grupoCentros;                   // empty: no group
};

struct Pedido {
  QString mes, ano;  // the period chosen at login
  Cabecalho cabecalho;
  Filtros filtros;
  int percentual = 100;  // the projection percentage of the remuneration base
};

// The last day of the competence: of the period's month, of December for period 13.
QDate DataReferencia(const QString& mes, const QString& ano);
// The first day of the month after the competence (periods 12 and 13: January next year).
QDate PrimeiroDiaSeguinte(const QString& mes, const QString& ano);
// A code of the dialog's edits, filled on the left with "0" to 4 characters.
QString Codigo4(const QString& codigo);

// One employee of the selection with its lines and movements.
struct Lancamento {
  QString evento, tipo;
  Dinheiro valor;
  bool deducao = false;  // a deduction line turned into a negative credit
};
struct Movimento {
  QString codigo;
  QDate data;
  QString afastamento;  // the absence's number (SUSTADO.MOVIMENTO); empty for a maternity leave
};
struct Selecionado {
  bd::Linha dados;  // the selection's row
  QVector<Lancamento> linhas;
  QVector<Movimento> movimentos;  // maternity first, then absences
};

// The selection with bound values, in file order (PIS, admission). Throws bd::ErroBanco.
QVector<Selecionado> CarregaSelecao(bd::Conexao& con, const Pedido& p, bool decimo);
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
  QString mensagem;  // the end message, or the refusal
  int trabalhadores = 0;
  qint64 linhas = 0;
};

// Writes `caminho` (SEFIP.RE of the program folder in the dialogs) in the given form over
// the given selection.
Resultado Gera(bd::Conexao& con, const Pedido& p, Forma forma, const QVector<Selecionado>& selecao,
               const QString& caminho);
// Selection and writer together, as the dialogs' default choice of the form.
Resultado GeraPeriodo(bd::Conexao& con, const Pedido& p, const QString& caminho);

}  // namespace sefip
