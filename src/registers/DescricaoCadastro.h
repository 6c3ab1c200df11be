#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "app/nucleo/uFormatacao.h"
#include "registers/CodigoCalculado.h"
#include "registers/ConjuntoCadastro.h"
#include "registers/PesquisaComposta.h"

class QWidget;
class TFrm_Cadastro;

namespace cad {

// A data-aware control of a register window, bound to a column of one level of the rows
// (the master unless `caminho` says otherwise). The toggles switch a control by its level
// and the first letter of its name: on the master level (and its one-to-one details) K is
// a key, typed only while inserting, C an ordinary field; a detail tab uses its own letters
// (A/B, D/E). Check boxes follow their level whatever their name; other names are left
// alone. A trailing J marks a required field.
// How many capitals a name field shows whole (CampoTela::caracteresVisiveis): a work place's
// or secretariat's name ("SECRETARIA DE ADMINISTRACAO") is read to its end.
inline constexpr int kCaracteresDeNome = 30;

// The input mask a window's edit takes for `tabela`.`coluna`, as the column's declaration gives
// it; empty for a column without one.
QString MascaraDaColuna(const QString& tabela, const QString& coluna);

struct CampoTela {
  enum class Tipo {
    Edicao,           // line edit
    Lista,            // drop-down list of fixed items, storing the item's text
    ListaCodificada,  // drop-down list storing a code and showing its caption (`opcoes`)
    Marcacao,         // check box storing `marcado` / `desmarcado`
    Valor,            // money, shown with `formato`
    Inteiro,          // whole number, shown with `formato` when there is one ("000")
    Decimal,          // exact decimal of the column's scale, shown with `formato`
    Data,             // typed dd/mm/aaaa
    Memo,
    Senha,   // line edit showing "@"
    Imagem,  // a picture kept in a BLOB, shown scaled; chosen from a file
  };
  CampoTela() = default;
  CampoTela(QString controle_, QString coluna_, QString rotulo_, Tipo tipo_ = Tipo::Edicao)
      : controle(std::move(controle_)),
        coluna(std::move(coluna_)),
        rotulo(std::move(rotulo_)),
        tipo(tipo_) {}

  QString controle;
  QString coluna;
  QString rotulo;
  Tipo tipo = Tipo::Edicao;
  // Level of the rows: empty for the master, {0} its first detail, ... A field of a detail
  // tab is bound to the tab's level.
  QVector<int> caminho;
  // Object name of the page the default layout puts the control on; empty: the Cadastro
  // tab (or, for a detail tab's field, that tab).
  QString pagina;
  QStringList itens;
  // ListaCodificada: (code stored, caption shown), in list order.
  QVector<QPair<QString, QString>> opcoes;
  QString mascara;  // input mask of a line edit ("999.999.999-99" style, as Qt writes it)
  bool maiusculas = true;
  QString formato = kMascaraDinheiro;
  // Name in the required-field message ("Campo " + name + " com preenchimento
  // obrigatório!"); the column's name when empty.
  QString nomeExibicao;
  QString marcado = QStringLiteral("S"), desmarcado = QStringLiteral("N");
  int largura = 0;  // characters accepted; 0: the column's width
  // A name read whole (a register's own name, the name beside a looked-up code): the control
  // is at least as wide as this many capitals, whatever the short fields of its grid column
  // ask. 0: as its grid column gives.
  int caracteresVisiveis = 0;
  // Shows the value only: grey, read only, out of the tab order, never switched by a toggle
  // and never written (joined names, computed codes, totals).
  bool somenteLeitura = false;
  bool oculto = false;
  // Imagem: the button that chooses the file ("Botao_Inserir_Foto", " Escolha Foto     "),
  // the picture shown while the column is empty (a file of the program folder, as
  // "Limpa.JPG"), and the message of a click while the row is not being edited.
  QString botaoImagem, legendaBotaoImagem;
  QString imagemVazia;
  QString mensagemImagemNavegando = QStringLiteral("Primeiro clique em Alterar !");
  // The default layout puts the control (and its label above it) in the row of this
  // control, `colunaAoLado` columns to its right, instead of below the fields before it.
  QString aoLadoDe;
  int colunaAoLado = 1;
};

// A page of the window beyond the template's own tabs, holding master fields (those whose
// `pagina` names it) and detail panels. A page with `dentroDe` is a tab of that page's own
// tab set, below its fields.
struct PaginaCadastro {
  QString objeto;  // "TabSheet2"
  QString titulo;  // "Institucional"
  QString dentroDe;
  // Lays the page out instead of the default form (label over control per field); the
  // controls must have the names of the fields that name this page.
  std::function<void(TFrm_Cadastro&, QWidget* pagina)> montar;
  // Each time the page is shown, after the template's own work.
  std::function<void(TFrm_Cadastro&)> aoMostrar;
};

// The rows of a detail level on a panel with its own grid, buttons (Botao_Novo<sufixo>,
// Botao_Salvar<sufixo>, Botao_Alterar<sufixo>, Botao_Cancelar<sufixo>,
// Botao_Excluir<sufixo>) and hidden toggle (Botao_AtivaDesativa<sufixo>). The panel is a
// tab of its own, or sits on a page that also holds master fields.
struct AbaDetalhe {
  QString objeto;  // "TabSheet1"
  QString titulo;  // "Comissões"
  // Page the panel is put on (a PaginaCadastro or "TabCadastro"); empty: a tab of its own.
  QString pagina;
  // Path of detail indexes from the master: {0} the first detail, {0, 1} the second detail
  // of the first detail's current row.
  QVector<int> caminho;
  QString sufixo = QStringLiteral("2");
  QChar letraChave = u'A', letraCampo = u'B';
  QVector<CampoTela> campos;
  QString grade = QStringLiteral("DBGrid3");
  QVector<ColunaPesquisa> colunasGrade;
  // The buttons the panel has (all five by default).
  bool botaoNovo = true, botaoSalvar = true, botaoAlterar = true, botaoCancelar = true,
       botaoExcluir = true;
  bool confirmarExclusao = true;
  // Novo is refused with `mensagemSemPai` while the level at `caminhoChavePai` (the parent
  // level when empty) has no value in `colunaChavePai`.
  QString colunaChavePai;
  std::optional<QVector<int>> caminhoChavePai;
  QString mensagemSemPai;
  // Novo is refused with this message while the level above has no current row to hang the
  // new one on (a reference while the plan has no class); empty: `mensagemSemPai`.
  QString mensagemSemLinhaPai;
  QString focoNovo = QStringLiteral("A1"), focoAlterar = QStringLiteral("B1");
  // Lays the panel's fields out instead of the default form.
  std::function<void(TFrm_Cadastro&, QWidget* painel)> montar;
  // A line above the panel's fields (the "<objeto>_Legenda" label), worked out again on
  // every change of the rows: what the rows hang on, how their values meet. None when unset.
  std::function<QString(TFrm_Cadastro&)> legenda;
  // Checks before a detail row is posted; false stops (the check shows its message).
  std::function<bool(TFrm_Cadastro&, Conjunto&)> verificarAntesSalvar;
  // A list whose rows are picked, not typed: Novo asks `escolherNovo` for a code (a lookup;
  // empty: nothing is added), `verificarEscolha` may refuse it (showing its message), and a
  // new row with the code in `colunaEscolhida` is posted at once; a row the posting refuses
  // (a code already listed) is dropped after its message.
  std::function<QString(TFrm_Cadastro&)> escolherNovo;
  std::function<bool(TFrm_Cadastro&, const QString& codigo)> verificarEscolha;
  QString colunaEscolhida;
  // After Excluir, whatever the answer (a register that recomputes what the rows left held).
  std::function<void(TFrm_Cadastro&)> depoisExcluir;
};

// A detail tab of its own with its usual parts: object name, caption, level, fields, grid
// columns, and the parent's column without which Novo says `mensagemSemPai`; the other parts
// keep their defaults (buttons and toggle ending in 2, letters A and B, grid DBGrid3).
inline AbaDetalhe AbaDeDetalhe(QString objeto, QString titulo, QVector<int> caminho,
                               QVector<CampoTela> campos, QVector<ColunaPesquisa> grade,
                               QString colunaChavePai, QString mensagemSemPai) {
  AbaDetalhe a;
  a.objeto = std::move(objeto);
  a.titulo = std::move(titulo);
  a.caminho = std::move(caminho);
  a.campos = std::move(campos);
  a.colunasGrade = std::move(grade);
  a.colunaChavePai = std::move(colunaChavePai);
  a.mensagemSemPai = std::move(mensagemSemPai);
  return a;
}

// A button that picks a code for a column through a lookup dialog (its hint "Pesquisa").
// While the level is not being inserted or edited it only says `mensagemNavegando`;
// otherwise a chosen code goes into the column, whose padding and name look-up run, and an
// empty choice keeps the column (or empties it, unpadded, with `limparSemEscolha`).
struct BotaoPesquisa {
  QString objeto;  // "SpeedButton1"
  QString legenda;
  // Page the default layout puts it on (as CampoTela::pagina); a page laid out by its own
  // hook makes the button itself, with this name.
  QString pagina;
  QVector<int> caminho;  // level written
  QString coluna;
  // The lookup: the code chosen, or an empty text when the clerk chose nothing.
  std::function<QString(TFrm_Cadastro&)> escolher;
  QString mensagemNavegando = QStringLiteral("Atenção, primeiro clique em alterar!");
  bool limparSemEscolha = false;
  // As CampoTela::oculto: made and working, but nothing shows it (a link the row keeps that
  // this window does not offer).
  bool oculto = false;
  // As CampoTela::aoLadoDe: the default layout puts the button beside that control.
  QString aoLadoDe;
  int colunaAoLado = 1;
};

// A button of the register's own (an entry launcher, a register opened beside a code): put
// on a page as a lookup button is, and its click run with errors shown as every handler's.
struct BotaoAcao {
  QString objeto;
  QString legenda;
  QString pagina;
  QString dica;
  QString aoLadoDe;
  int colunaAoLado = 1;
  std::function<void(TFrm_Cadastro&)> aoClicar;
};

// The template a register is built on.
enum class Modelo {
  Antigo,  // "Cadastro", "Pesquisa Simples", "Pesquisa Composta"
  Novo,    // "Cadastro" and one "Pesquisa" tab, read once and refreshed by "Clique aqui!"
};

// Everything that makes one register: the template plus its own values and rules.
struct DescricaoCadastro {
  QString classe;  // object name of the window ("TFrm_Bancos")
  QString titulo;  // "Bancos"
  Modelo modelo = Modelo::Antigo;
  // Caption of the Cadastro tab, and whether the window has its template's search tabs (a
  // list of one key's rows has none).
  QString tituloCadastro = QStringLiteral("Cadastro");
  bool comPesquisa = true;
  DescricaoConjunto dados;
  // Keys loaded when the window is created ({{"UM", "00001"}}); a function, for registers
  // that start on a session value.
  std::function<bd::Parametros()> primeiraChave;
  // Parameters added to every load of the rows besides the key (the session period of the
  // employee register: MES, ANO), read each time.
  std::function<bd::Parametros()> parametrosFixos;
  // The key column edited by K1 and the code refused by Salvar ("00000"); empty for none.
  QString colunaChave;
  QString codigoInvalido;
  QString mensagemCodigoInvalido = QStringLiteral("Atenção, código inválido!");
  // The newer template's computed code: given to a new row when it is appended (the
  // proposal shown) and again when it is posted (the code stored). Empty: typed.
  CodigoCalculado codigoCalculado;
  // A key proposed for a new row that the clerk may still change (the employee's next
  // number): put in `colunaChave` by Novo. When saving fails while the row still holds the
  // proposal (another workstation took it meanwhile), the next one is proposed for the
  // retry; a key the clerk typed stays for them to correct.
  std::function<bd::Valor()> chaveProposta;
  // A key the database already holds, found when the row is written, is reported as "already
  // exists" instead of as "confusing" information.
  bool chaveRepetidaJaExiste = false;
  QString focoNovo = QStringLiteral("K1"), focoAlterar = QStringLiteral("C1");
  QVector<CampoTela> campos;
  QVector<PaginaCadastro> paginas;
  QVector<BotaoPesquisa> botoesPesquisa;
  QVector<BotaoAcao> botoes;
  // Captions of the stamps at the foot of the Cadastro tab.
  QString rotuloDigitado = QStringLiteral("Digitado por :");
  QString rotuloUltimo = QStringLiteral("Último alteração feita por :");

  // Simple search: its query, the grid's columns, and the width to which a typed code is
  // padded with "0" when the grid is sorted on that column (the older template only).
  QString sqlPesquisa;
  QVector<ColunaPesquisa> colunasPesquisa;
  QHash<QString, int> preencherNaPesquisa;
  // The older template's simple search with the newer one's "Clique aqui!" beside "Atualizar".
  bool cliqueAtualizaPesquisa = false;
  // Composed search (older template): its base query (no WHERE) and the grid's columns.
  QString sqlPesquisaComposta;
  QVector<ColunaPesquisa> colunasPesquisaComposta;
  bool tituloClicavelComposta = true;
  // Parameters that reload the main rows from a chosen search row: key parameter name per
  // element of RegistroSelecionado ({"UM"} by default; {"UM", "DOIS"} for two-part keys).
  QStringList parametrosEscolha = {QStringLiteral("UM")};

  QVector<AbaDetalhe> abas;

  // Lays the Cadastro tab's own controls out instead of the default form (label and
  // control per field); the controls must have the names of `campos`.
  std::function<void(TFrm_Cadastro&, QWidget* pagina)> montarCadastro;

  // Salvar, in this order: `previoSalvar`; the all-zero code; the required fields (unless
  // `obrigatoriosPorUltimo`); `verificarAntesSalvar`; the required fields when last; the
  // checks of each detail row still being typed (its tab's `verificarAntesSalvar`). The
  // required check reports the first empty control ending in J, in the order of the fields,
  // with "Campo com preenchimento obrigatório!" when `mensagemObrigatorioFixa` (or for a
  // list), else "Campo " + name + " com preenchimento obrigatório!". A hook returning false
  // stops (it has shown its message).
  std::function<bool(TFrm_Cadastro&)> previoSalvar;
  bool verificarObrigatorios = false;
  bool mensagemObrigatorioFixa = false;
  bool obrigatoriosPorUltimo = false;
  std::function<bool(TFrm_Cadastro&)> verificarAntesSalvar;
  // Excluir, in this order: `previoExcluir`; "select a row" when there is none; the rows
  // that still name it, as the declaration's references say (entrada::QuemImpede), told with
  // their count; `antesExcluir`; the confirmation (unless `confirmarExclusao` is off); the
  // delete, which takes along the rows declared to go with it.
  std::function<bool(TFrm_Cadastro&)> previoExcluir;
  bool confirmarExclusao = true;
  // Preconditions of Novo, Alterar and Excluir; false stops (the hook shows its message).
  std::function<bool(TFrm_Cadastro&)> antesNovo, antesAlterar, antesExcluir;
  // After the template's work of each button.
  std::function<void(TFrm_Cadastro&)> depoisNovo, depoisAlterar, depoisCancelar, depoisExcluir;
  // Runs after every toggle, for what a register switches besides the template's controls.
  std::function<void(TFrm_Cadastro&)> depoisAtivaDesativa;
  // After a successful save.
  std::function<void(TFrm_Cadastro&)> depoisSalvar;
  // After any change of the rows, their position or their values (a register's own grid
  // over its rows).
  std::function<void(TFrm_Cadastro&)> aoMudarDados;
  // Each time the window is shown, after the template's own work.
  std::function<void(TFrm_Cadastro&)> aoMostrar;
  // Each time the Cadastro tab is shown (the window's showing included), before its toggle.
  std::function<void(TFrm_Cadastro&)> aoMostrarCadastro;
};

}  // namespace cad
