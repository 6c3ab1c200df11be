#pragma once

#include <QDialog>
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

// The register window of the older template, built from a register's description: the
// Cadastro tab with the row's controls and the stamps, the simple and the composed
// search, detail tabs with their own buttons, and the toggle that gives every control,
// button, tab and the caption the look of the row's state.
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

  // The template's handlers; the buttons run them too.
  void AtivaDesativa();
  void Novo();
  void Alterar();
  void Salvar();
  void Cancelar();
  void Excluir();
  // The required-field check (controls named ...J); false after reporting the first empty.
  bool VerificaObrigatorios();

  void AtivaDesativaDetalhe(int aba);
  void NovoDetalhe(int aba);
  void SalvarDetalhe(int aba);
  void AlterarDetalhe(int aba);
  void CancelarDetalhe(int aba);
  void ExcluirDetalhe(int aba);

  // Simple search.
  void MostraPesquisaSimples();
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

  cad::ModeloLinhas* modeloPesquisa() const { return modeloPesquisa_; }
  cad::ModeloLinhas* modeloPesquisaComposta() const { return modeloComposta_; }
  const cad::PesquisaComposta& pesquisaComposta() const { return composta_; }

  // Gives the focus to a control when it can take it.
  void foca(const QString& nome);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void montar();
  QWidget* montarPaginaCadastro();
  QWidget* montarPaginaSimples();
  QWidget* montarPaginaComposta();
  QWidget* montarAbaDetalhe(int aba);
  void escolhe(const QStringList& colunas);
  void dadosMudaram();
  bool podeFechar() const;
  // Runs a handler, showing a database error instead of letting it escape the event loop.
  template <typename F>
  void protegido(F&& f);

  cad::DescricaoCadastro d_;
  std::unique_ptr<cad::Conjunto> dados_;
  cad::LigacaoCampos* ligacoes_ = nullptr;
  QTabWidget* paginas_ = nullptr;
  QWidget* tabCadastro_ = nullptr;
  QWidget* tabSimples_ = nullptr;
  QWidget* tabComposta_ = nullptr;
  QLabel* titulo_ = nullptr;

  cad::ModeloLinhas* modeloPesquisa_ = nullptr;
  QTableView* grade1_ = nullptr;
  QLabel* lProcura_ = nullptr;
  QLineEdit* procura_ = nullptr;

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

  QVector<cad::ModeloConjunto*> modelosDetalhe_;
  QVector<QTableView*> gradesDetalhe_;
};
