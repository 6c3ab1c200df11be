#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QVector>
#include <functional>

#include "app/nucleo/udmPrincipal.h"
#include "shell/uCalculadora.h"
#include "shell/uDireitosMenu.h"

class QAction;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;
class DestaqueFoco;
class FundoEsticado;

// The main window: the body and the period over the background picture, the main menu
// built from the menu table, the tool bar, and two status bars refreshed every second. Its
// creation opens the database connection; its first activation runs the login and then the
// menu rights. Closing it (after a confirmation) ends the program. (The export formats
// belong to the report preview, so that every report offers the same ones.)
class TFrm_Principal : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFrm_Principal(QWidget* parent = nullptr);
  ~TFrm_Principal() override;

  // How the connection went at creation; on FalhaWeb the program is to end.
  TdmPrincipal::Resultado resultadoConexao() const { return conexao_; }

  // The login: shown by the first activation; true when a user logged in. Tests replace it.
  using ExecutorLogin = std::function<bool(TFrm_Principal* principal)>;
  void defineLogin(ExecutorLogin executor) { login_ = std::move(executor); }
  // The clock of the status bars. Tests fix it.
  void defineRelogio(std::function<QDateTime()> relogio) { relogio_ = std::move(relogio); }
  Calculadora& calculadora() { return calculadora_; }

  // Activation: the login once, then the menu rights (in every installation mode).
  void FormActivate();
  // Refreshes the two status bars.
  void Timer_PrincipalTimer();
  // Applies the menu rights of the logged-in user, once per run.
  void Botao_LiberacaoClick();
  // After a successful login: caption and labels with the period.
  void AtualizaAposLogin();
  // Enables each item whose forms are registered (forms registered after creation).
  void AtualizaDisponibilidade();

  // The menu entry of the table's item `indice`.
  QAction* acaoDoItem(int indice) const { return acoes_.value(indice); }
  // The one check every menu item and tool-bar button goes through before it opens
  // anything: whether the logged-in user's grants, as the rights applied them, allow the
  // item. Before the rights are applied nothing is allowed (no one has logged in yet).
  bool itemConcedido(int indice) const;
  // Runs an item as its click does, showing what it raises in the error box; an item the
  // user was not granted does nothing, whatever its look.
  void disparaItem(int indice);

  QString textoStatusEmpresa() const;
  QString textoStatusPrincipal() const;
  bool temImagemDeArquivo() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void criaMenu();
  void criaBarraFerramentas();
  void criaCentro();
  QVector<EstadoItemMenu> estadosDoMenu() const;
  void aplicaEstados(const QVector<EstadoItemMenu>& estados);
  void guardaConcessoes(const QVector<EstadoItemMenu>& estados);
  // itemConcedido, noting a refusal in the log.
  bool confereConcessao(int indice) const;
  void abreCalculadora();
  // The tool bar's way with the dialog of item `indice`: created once, kept between clicks.
  void mostraMantido(int indice);

  TdmPrincipal::Resultado conexao_ = TdmPrincipal::Resultado::Falha;
  ExecutorLogin login_;
  std::function<QDateTime()> relogio_;
  Calculadora calculadora_;
  QVector<QAction*> acoes_;
  // What the user's grants allow, per item of the table; empty until the rights are applied.
  QVector<bool> concedidos_;
  FundoEsticado* fundo_ = nullptr;
  QLabel* labelEmpresa_ = nullptr;
  QLabel* labelEmpresa2_ = nullptr;
  QLabel* labelAno2_ = nullptr;
  QStatusBar* statusEmpresa_ = nullptr;
  QStatusBar* statusPrincipal_ = nullptr;
  QLabel* painelEmpresa_ = nullptr;
  QLabel* painelPrincipal_ = nullptr;
  QTimer* timer_ = nullptr;
  QPushButton* botaoLiberacao_ = nullptr;
  QToolBar* barra_ = nullptr;
  DestaqueFoco* destaque_ = nullptr;
  bool emAtivacao_ = false;
};

extern TFrm_Principal* Frm_Principal;

inline constexpr char16_t kPerguntaSair[] = u"Deseja sair do sistema?";
