#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "registers/ConjuntoCadastro.h"
#include "registers/PesquisaComposta.h"

class QWidget;
class TFrm_Cadastro;

namespace cad {

// A data-aware control of a register window. Its object name carries its role, read by
// the toggles: K key, C field, A/B key and field of the first detail level, D/E of the
// second; a trailing J marks a required field. Other names are left alone by the toggles.
struct CampoTela {
  enum class Tipo {
    Edicao,    // line edit
    Lista,     // drop-down list of fixed items, storing the item's text
    Marcacao,  // check box storing `marcado` / `desmarcado`
    Valor,     // money, shown with `formato`
    Inteiro,
    Data,  // typed dd/mm/aaaa
    Memo,
    Senha,  // line edit showing "@"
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
  QStringList itens;
  QString mascara;  // input mask of a line edit ("###.###.###-##" style, as Qt writes it)
  bool maiusculas = true;
  QString formato = QStringLiteral("###,###,##0.00");
  // Name in the required-field message ("Campo " + name + " com preenchimento
  // obrigatório!"); the column's name when empty.
  QString nomeExibicao;
  QString marcado = QStringLiteral("S"), desmarcado = QStringLiteral("N");
  int largura = 0;  // characters accepted; 0: the column's width
};

// A tab holding the rows of a detail level, with its own buttons (Botao_Novo<sufixo>,
// Botao_Salvar<sufixo>, Botao_Alterar<sufixo>, Botao_Cancelar<sufixo>,
// Botao_Excluir<sufixo>) and its own hidden toggle (Botao_AtivaDesativa<sufixo>).
struct AbaDetalhe {
  QString objeto;  // "TabSheet1"
  QString titulo;  // "Comissões"
  // Path of detail indexes from the master: {0} the first detail, {0, 1} the second detail
  // of the first detail's current row.
  QVector<int> caminho;
  QString sufixo = QStringLiteral("2");
  QChar letraChave = u'A', letraCampo = u'B';
  QVector<CampoTela> campos;
  QString grade = QStringLiteral("DBGrid3");
  QVector<ColunaPesquisa> colunasGrade;
  // Novo is refused while the parent row has no value in this column.
  QString colunaChavePai;
  QString mensagemSemPai;
  QString focoNovo = QStringLiteral("A1"), focoAlterar = QStringLiteral("B1");
  // Checks before a detail row is posted; false stops (the check shows its message).
  std::function<bool(TFrm_Cadastro&, Conjunto&)> verificarAntesSalvar;
};

// Everything that makes one register of the older template: the bare template plus its
// own values and rules.
struct DescricaoCadastro {
  QString classe;  // object name of the window ("TFrm_Bancos")
  QString titulo;  // "Bancos"
  DescricaoConjunto dados;
  // Keys loaded when the window is created ({{"UM", "00001"}}); a function, for registers
  // that start on a session value.
  std::function<bd::Parametros()> primeiraChave;
  // The key column edited by K1 and the code refused by Salvar ("00000"); empty for none.
  QString colunaChave;
  QString codigoInvalido;
  QString mensagemCodigoInvalido = QStringLiteral("Atenção, código inválido!");
  QString focoNovo = QStringLiteral("K1"), focoAlterar = QStringLiteral("C1");
  QVector<CampoTela> campos;

  // Simple search: its query, the grid's columns, and the width to which a typed code is
  // padded with "0" when the grid is sorted on that column.
  QString sqlPesquisa;
  QVector<ColunaPesquisa> colunasPesquisa;
  QHash<QString, int> preencherNaPesquisa;
  // Composed search: its base query (no WHERE) and the grid's columns.
  QString sqlPesquisaComposta;
  QVector<ColunaPesquisa> colunasPesquisaComposta;
  bool tituloClicavelComposta = true;
  // Parameters that reload the main rows from a chosen search row: key parameter name per
  // element of RegistroSelecionado ({"UM"} by default; {"UM", "DOIS"} for two-part keys).
  QStringList parametrosEscolha = {QStringLiteral("UM")};

  QVector<AbaDetalhe> abas;

  // Lays out the Cadastro tab's own controls instead of the default form (label and
  // control per field); the controls must have the names of `campos`.
  std::function<void(TFrm_Cadastro&, QWidget* pagina)> montarCadastro;
  // Salvar checks the controls whose name ends in J (the first empty one is reported and
  // focused). With `mensagemObrigatorioFixa` every control gives "Campo com preenchimento
  // obrigatório!"; otherwise an edit names its field and a combo box gives the fixed text.
  bool verificarObrigatorios = false;
  bool mensagemObrigatorioFixa = false;
  // Checks of Salvar after the code and required-field checks; false stops (the check
  // shows its message).
  std::function<bool(TFrm_Cadastro&)> verificarAntesSalvar;
  // Preconditions of Novo, Alterar and Excluir; false stops (the hook shows its message).
  std::function<bool(TFrm_Cadastro&)> antesNovo, antesAlterar, antesExcluir;
  // Runs after every toggle, for what a register switches besides the template's controls.
  std::function<void(TFrm_Cadastro&)> depoisAtivaDesativa;
  // After a successful save.
  std::function<void(TFrm_Cadastro&)> depoisSalvar;
};

}  // namespace cad
