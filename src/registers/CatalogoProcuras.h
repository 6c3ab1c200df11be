#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "app/dados/Parametros.h"
#include "app/nucleo/uGlobal.h"
#include "registers/PesquisaComposta.h"

namespace cad {

// One lookup dialog: the rows it lists, how its search pads a typed key, and the session
// variables its choice goes to. Every lookup of the system is a row of this kind shown by
// the one lookup dialog class.
struct DescricaoProcura {
  QString classe;  // "TFrm_ProcuraLocacoes"
  QString titulo;  // the window caption
  // The rows: key first, names upper-cased under their own names, ordered on the key.
  QString sql;
  // Parameters of `sql`, read each time the dialog is shown.
  std::function<bd::Parametros()> parametros;
  QVector<ColunaPesquisa> colunas;
  // The key column and the width a typed key is put "0" in front of to while the grid is
  // sorted on it (0: searched as typed).
  QString colunaChave;
  int larguraChave = 0;
  // Off for a key stored as a number: registers do not pad it.
  bool chaveTexto = true;
  // Where the name of a code is read, for a register's field that shows it beside the code
  // (empty table: no name).
  QString tabela;
  QString colunaNome;
  // The session variables of the choice: the code gets the key, the name (if any) the
  // second column, or the key too with `nomeIgualCodigo`.
  QString TGlobais::*codigo = nullptr;
  QString TGlobais::*nome = nullptr;
  bool nomeIgualCodigo = false;
  // Further columns of the choice for other session variables: (column position, variable).
  QVector<QPair<int, QString TGlobais::*>> outrasVariaveis;
  // Off: a title click shows the edit but typing searches nothing.
  bool pesquisa = true;
  // A choice kept in a session record rather than in single variables: cleared before the
  // dialog is shown, given the chosen row's first columns (as texts, in grid order).
  std::function<void()> limparEscolha;
  std::function<void(const QStringList& valores)> aoEscolher;

  // "SELECT <nome> FROM <tabela> WHERE <chave> = :CODIGO"; empty without a table.
  QString sqlNome() const;
  // Sets the session variables of the choice (code, name and the others) from a row's
  // columns in the lookup's order; a column the row lacks gives an empty text.
  void guardaEscolha(const QStringList& valores) const;
};

// The lookups of the registers; other subsystems add theirs with RegistraProcura.
const QVector<DescricaoProcura>& ProcurasCadastros();
// Adds (or replaces, by class) a lookup; every later DescricaoDaProcura sees it.
void RegistraProcura(const DescricaoProcura& d);
// The lookup of a class; null when there is none.
const DescricaoProcura* DescricaoDaProcura(const QString& classe);

}  // namespace cad
