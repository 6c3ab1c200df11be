#pragma once

#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

#include "app/dados/Linha.h"
#include "bank/Cnab240.h"
#include "bank/SelecaoRemessa.h"
#include "bank/janelas/uFrm_RelAutorizacao.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
namespace bd {
class Conexao;
}
namespace cad {
class ModeloLinhas;
}

// What sets one CNAB 240 dialog apart from the others.
struct OpcoesRemessa240 {
  QString titulo;
  QString legendaGerar;
  FamiliaAutorizacao familia = FamiliaAutorizacao::CNAB240_NSGD;
  bool grupo = false;           // the fourth filter, "4 - Grupo de Servidores"
  bool gerarPorFiltro = false;  // generate enabled by a filter pick (Banco do Brasil)
  bool compromisso = true;      // the agreement's commitment type and code are read
  bool remessa = false;         // the agreement's last file number is read
};

// The pattern of the salary-credit dialogs: payment date, NSA, the agreement and its
// read-only fields, the employee filters with their grid, the authorisation listing and
// the generate button, which each dialog implements.
class TFrm_Remessa240 : public QDialog {
  Q_OBJECT

 public:
  TFrm_Remessa240(bd::Conexao& conexao, OpcoesRemessa240 opcoes, QWidget* pai = nullptr);
  ~TFrm_Remessa240() override;

  // The save box: the path chosen, or an empty text when the clerk gives up. Tests replace
  // it.
  using EscolheArquivo =
      std::function<QString(QWidget* janela, const QString& sugestao, const QString& filtros)>;
  static EscolheArquivo instalaEscolhaArquivo(EscolheArquivo escolha);

  // The buttons' handlers.
  void EscolheConvenio();
  void Filtra(remessa::TipoFiltro tipo);
  void Autorizacao();
  virtual void Gerar() = 0;

  // Loads agreement `codigo` as a pick in the lookup does.
  void CarregaConvenio(const QString& codigo);
  bool selecaoAberta() const { return selecao_.has_value(); }
  const bd::Linhas& selecao() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

  // Payment date complete (2, 2 and 4 characters).
  bool dataCompleta() const;
  virtual void dataMudou();
  virtual void convenioEscolhido() {}
  // The date as a calendar date; shows the message of the wrong part and refuses.
  bool dataValida();
  // The NSA edit as the files take it: six digits, a whole number of at least 1.
  bool nsaValido();
  QString convenio(const QString& coluna) const;
  bool temConvenio() const { return convenio_.has_value(); }
  cnab240::Remessa dadosArquivo(cnab240::Perfil perfil) const;
  QString escolheArquivo(const QString& nome, const QString& filtros);
  using Gravador = std::function<arquivos::ResultadoArquivo(const QString& caminho)>;
  // Why the file cannot be written (empty when it can), asked before the save box.
  using Recusa = std::function<QString()>;
  // Writes the file; the success message with the employees left out, or the reason it was
  // not written.
  bool grava(const QString& caminho, const Gravador& gravador);
  void fechaSelecao();
  // Loads the selection of `filtro` into the grid and names it in the filter caption, and
  // the employees of the filter no bank file pays (no bank, no agreement, no account).
  void carregaSelecao(const remessa::FiltroSelecao& filtro, const QString& nome);
  // Those employees, since the selection was last loaded.
  const bd::Linhas& foraDoArquivo() const { return fora_; }
  // An end message followed by the names of the employees a list left out, and why.
  static QString comForaDoArquivo(const QString& mensagem, const arquivos::ListaProblemas& lista);
  // Shows `recusa` when there is one: the file is not offered.
  static bool aceita(const QString& recusa);
  // A bank file pays somebody: an empty selection is refused with "Atenção, informe
  // Servidores!" (and the filter's employees no file pays) before any file is offered.
  bool temServidores() const;
  // The generate action of the Caixa CNAB 240 dialogs.
  void geraCaixa(cnab240::Perfil perfil, const QString& filtros);
  // The same checks and name for another Caixa file, refused by `recusa` before the save box
  // and written by `gravador`.
  void geraCaixa(const QString& filtros, const Recusa& recusa, const Gravador& gravador);
  // The generate action of the Banco do Brasil dialogs.
  void geraBancoDoBrasil();
  void protegido(const std::function<void()>& f);

  bd::Conexao& conexao_;
  OpcoesRemessa240 opcoes_;
  const Periodo periodo_;  // the session's, when the dialog opened: the files' period
  QLabel* PagamentoReferente = nullptr;
  QLineEdit* Dia = nullptr;
  QLineEdit* Mes = nullptr;
  QLineEdit* Ano = nullptr;
  QLabel* Label23 = nullptr;
  QLineEdit* ED_NSA = nullptr;
  QPushButton* bConvenio = nullptr;
  QPushButton* bCentro = nullptr;
  QPushButton* bLocacao = nullptr;
  QPushButton* bMatricula = nullptr;
  QPushButton* bGrupoS = nullptr;
  QLabel* L_Filtro = nullptr;
  QTableView* DBGrid1 = nullptr;
  QPushButton* Botao_Autorizacao = nullptr;
  QPushButton* Botao_Gerar = nullptr;
  QPushButton* Botao_Fechar = nullptr;
  QVBoxLayout* botoes_ = nullptr;  // where a dialog adds its own buttons

 private:
  void montar();
  void saiDe(QLineEdit* edicao);
  QPushButton* botao(const QString& nome, const QString& legenda);

  cad::ModeloLinhas* modelo_ = nullptr;
  QHash<QString, QWidget*> camposConvenio_;
  std::optional<bd::Linha> convenio_;
  std::optional<bd::Linhas> selecao_;
  bd::Linhas fora_;
  bool avisando_ = false;
  // The date part whose last check on leaving refused its value and kept the focus.
  QLineEdit* retido_ = nullptr;
};
