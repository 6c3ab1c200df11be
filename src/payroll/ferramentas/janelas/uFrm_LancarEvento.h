#pragma once

#include "app/dados/Periodo.h"
#include "app/janelas/uJanelaDeExecucao.h"
#include "payroll/ferramentas/LancamentoEvento.h"
#include "payroll/ferramentas/janelas/JanelasFerramentas.h"
#include "registers/FiltrosServidor.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// One payroll event launched for many employees, by a value for all or by a percentage of
// base events of a month; guarded by the operator code, refused on a closed period (the
// target's or the session's), and ending with the offer of the automatic payroll update. Two
// windows: by a range of work places on the session period, and by the employee filters on a
// period whose month may be retyped. The event codes are picked in the lookup or typed.
class TFrm_LancamentoEmMassa : public JanelaDeExecucao {
  Q_OBJECT

 public:
  // The launch ("Gerar Rubrica Complementar" / "Lançar Evento").
  void Lanca();

 protected:
  TFrm_LancamentoEmMassa(bool porLocacao, QWidget* pai);

 private:
  bool valida();
  ferramentas::PedidoLancamento pedido() const;
  // The period the entries go to: the session's by location, else the month typed of the
  // session's year (null, with `problema`, when the month typed is none).
  Periodo periodo(QString* problema = nullptr) const;

  bool porLocacao_;
  Periodo sessao_;  // the session's, as the window was opened
  QLineEdit *evento_, *nomeEvento_, *tipo_, *automatica_;
  QList<QLineEdit*> bases_, nomesBases_;
  QLineEdit *percentual_, *valor_, *senha_;
  QComboBox *mesBase_, *anoBase_;
  QProgressBar* progresso_;
  QPushButton *lancar_, *fechar_;
  // By location.
  cad::CampoFiltro locacaoInicial_, locacaoFinal_;
  // By filters.
  QLineEdit *mes_ = nullptr, *ano_ = nullptr, *prazo_ = nullptr, *prazoTotal_ = nullptr;
  QList<cad::CampoFiltro> filtros_;
};

class TFrm_GeraRubricaComplementar : public TFrm_LancamentoEmMassa {
  Q_OBJECT
 public:
  explicit TFrm_GeraRubricaComplementar(QWidget* pai = nullptr);
};

class TFrm_LancarEvento : public TFrm_LancamentoEmMassa {
  Q_OBJECT
 public:
  explicit TFrm_LancarEvento(QWidget* pai = nullptr);
};
