#pragma once

#include <QDialog>
#include <QHash>
#include <memory>

#include "registers/ConjuntoCadastro.h"
#include "registers/ControlesCadastro.h"
#include "registers/DescricaoCadastro.h"
#include "registers/ModeloConjunto.h"
#include "registers/ModeloLinhas.h"
#include "registers/PesquisaComposta.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
namespace cad {
class PainelDetalhe;
class PainelPesquisa;
}  // namespace cad

// The register window, built from a register's description: the Cadastro tab with the
// row's controls and the stamps, the searches of its template (simple and composed, or the
// newer template's one "Pesquisa"), the register's own pages, detail panels with their own
// buttons, and the toggles that give every control, button, tab and the caption the look of
// the rows' state. The template knows which level of the rows each control is bound to, and
// each toggle switches only the controls of its own level.
class TFrm_Cadastro : public QDialog {
  Q_OBJECT

 public:
  explicit TFrm_Cadastro(cad::DescricaoCadastro descricao, QWidget* pai = nullptr);
  ~TFrm_Cadastro() override;

  const cad::DescricaoCadastro& descricao() const { return d_; }
  cad::Conjunto& dados() { return *dados_; }
  // The rows of a detail level, reached from the master's current row.
  cad::Conjunto* nivel(const QVector<int>& caminho) const;
  QWidget* controle(const QString& nome) const;
  QTabWidget* paginas() const { return paginas_; }
  // A page of the window by its object name ("TabCadastro", "TabSheet2", ...).
  QWidget* pagina(const QString& objeto) const;
  // Brings a page to the front, and the pages holding it.
  void mostraPagina(QWidget* pagina);
  // Takes what the clerk typed into the controls of a level into its current row (a hook
  // that reads the row before Salvar does).
  void puxa(const cad::Conjunto* nivel);

  // Loads the rows of a key (with the register's fixed parameters, such as the session
  // period) and shows them.
  void AbreRegistro(const bd::Parametros& chave);

  // The template's handlers; the buttons run them too.
  void AtivaDesativa();
  void Novo();
  void Alterar();
  void Salvar();
  void Cancelar();
  void Excluir();
  // The required-field check (controls named ...J, in the order of the fields); false after
  // reporting the first empty one.
  bool VerificaObrigatorios();

  // The detail panels' handlers, by the panel's tab.
  cad::PainelDetalhe& painelDetalhe(int aba) const { return *paineisDetalhe_[aba]; }
  void AtivaDesativaDetalhe(int aba);
  void NovoDetalhe(int aba);
  void SalvarDetalhe(int aba);
  void AlterarDetalhe(int aba);
  void CancelarDetalhe(int aba);
  void ExcluirDetalhe(int aba);

  // Picture fields: the button's click (the file dialog) and the loading of a chosen file,
  // refused when the file is not a picture; false when nothing was stored.
  void EscolheImagem(const QString& controle);
  bool CarregaImagem(const QString& controle, const QString& arquivo);
  // A lookup button's click.
  void Pesquisa(int botao);

  // Simple search (the newer template's "Pesquisa").
  void MostraPesquisaSimples();
  void AtualizaPesquisa();  // "Clique aqui!"
  void ClicaTituloSimples(int coluna);
  void Procura(const QString& texto);
  void EscolheLinhaSimples(int linha);

  // Composed search.
  void MostraPesquisaComposta();
  void EscolheCampo(int indice);
  void ValorCompostoMudou();
  void IncluiConsulta();
  void ExcluiConsulta();
  void ExcluiTodasConsultas();
  void ExecutaPesquisa();
  void EscolheLinhaComposta(int linha);

  cad::ModeloLinhas* modeloPesquisa() const;
  cad::ModeloLinhas* modeloPesquisaComposta() const { return modeloComposta_; }
  const cad::PesquisaComposta& pesquisaComposta() const { return composta_; }

  // Gives the focus to a control when it can take it.
  void foca(const QString& nome);

  // While a row is being inserted or edited: tells the clerk that its changes are not saved
  // yet and where Salvar is (the first tab), as he closes the window (`abrindo` empty) or
  // opens the register `abrindo` from it; false, and nothing told, otherwise.
  bool AvisaNaoSalvo(const QString& abrindo = {});

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // The panels reach the bound controls and the window's helpers.
  friend class cad::PainelDetalhe;

  void montar();
  // Gives the rows the newer template's computed code.
  void calculaCodigo();
  // Puts the register's proposed key into the new row.
  void propoeChave();
  // Salvar: the checks of the detail rows still being typed; false after the first refusal,
  // its list shown.
  bool confereDetalhesEmDigitacao();
  // After a failed apply: a code computed for the new row, or the key proposed, proposed
  // afresh for the retry.
  void recalculaChave();
  QWidget* montarPaginaCadastro();
  QWidget* montarPaginaSimples();
  QWidget* montarPaginaComposta();
  void montarPaginas();
  void ligarCampos();
  void ligarImagensEPesquisas();
  QWidget* paginaDoCampo(const QString& pagina) const;
  void paginaMostrada(QWidget* pagina);
  // The Cadastro tab shown: the register's hook, then the toggle.
  void CadastroMostrado();
  // Whether the master's toggle switches the controls of the level (the master and its
  // one-to-one details).
  bool nivelDoMestre(const QVector<int>& caminho) const;
  const cad::DescricaoConjunto* descricaoDoNivel(const QVector<int>& caminho) const;
  void puxaEmEdicao();
  // Whether a control of the level holds a typed value its column cannot take; if so, the
  // row's refusal is shown and the control focused.
  bool valorRecusado(const cad::Conjunto& nivel);
  // Brings the page holding the control to the front and focuses it.
  void mostraControle(QWidget* controle);
  bd::Parametros comFixos(bd::Parametros chave) const;
  void escolhe(const QStringList& colunas);
  void dadosMudaram();
  bool podeFechar() const;
  // Runs a handler, showing a database error instead of letting it escape the event loop.
  void protegido(const std::function<void()>& f);

  cad::DescricaoCadastro d_;
  std::unique_ptr<cad::Conjunto> dados_;
  // The key last proposed to the new row.
  bd::Valor chaveProposta_;
  cad::LigacaoCampos* ligacoes_ = nullptr;
  QTabWidget* paginas_ = nullptr;
  QWidget* tabCadastro_ = nullptr;
  QWidget* tabSimples_ = nullptr;
  QWidget* tabComposta_ = nullptr;
  QLabel* titulo_ = nullptr;
  // Pages by object name; the tab set inside a page that holds other pages.
  QHash<QString, QWidget*> paginasPorNome_;
  QHash<QWidget*, QTabWidget*> abasInternas_;
  // The panel of each detail tab.
  QVector<cad::PainelDetalhe*> paineisDetalhe_;
  bool montada_ = false;

  cad::PainelPesquisa* pesquisa_ = nullptr;
  bool pesquisaLida_ = false;

  cad::PesquisaComposta composta_;
  cad::ModeloLinhas* modeloComposta_ = nullptr;
  QTableView* grade2_ = nullptr;
  QComboBox* logica_ = nullptr;
  QComboBox* campo_ = nullptr;
  QComboBox* operacao_ = nullptr;
  QLineEdit* procuraC_ = nullptr;
  QLabel* procuraCValor_ = nullptr;
  QLabel* procuraCValorC_ = nullptr;
  QListWidget* consulta_ = nullptr;
  QString colunaEscolhida_;
};
