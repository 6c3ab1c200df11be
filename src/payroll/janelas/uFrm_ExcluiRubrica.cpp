#include "payroll/janelas/uFrm_ExcluiRubrica.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/dados/ErroFolha.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uJanelaDeExecucao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uSenhas.h"
#include "app/nucleo/udmPrincipal.h"
#include "payroll/ExclusaoFolha.h"
#include "payroll/janelas/LogProcessamento.h"
#include "payroll/janelas/RegistraFolha.h"
#include "registers/ProtocoloProcura.h"
#include "rules/ReservaFolha.h"

TFrm_ExcluiRubrica::TFrm_ExcluiRubrica(QWidget* dono) : JanelaDeExecucao(dono) {
  setObjectName(QStringLiteral("Frm_ExcluiRubrica"));
  setWindowTitle(QStringLiteral("Exclui Evento"));
  auto* v = new QVBoxLayout(this);
  v->setSizeConstraint(QLayout::SetFixedSize);

  auto* evento = new QGroupBox(QStringLiteral("Evento para exclusão"), this);
  auto* linhaEvento = new QHBoxLayout(evento);
  Campo3 = new QLineEdit(QStringLiteral("0"), evento);
  Campo3->setObjectName(QStringLiteral("Campo3"));
  TornaSomenteLeitura(Campo3);
  Campo3->setFixedWidth(60);
  SpeedButton1 = new QToolButton(evento);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("..."));
  SpeedButton1->setToolTip(QStringLiteral("Busca Rubricas"));
  Campo4 = new QLineEdit(evento);
  Campo4->setObjectName(QStringLiteral("Campo4"));
  TornaSomenteLeitura(Campo4);
  Campo4->setMinimumWidth(320);
  linhaEvento->addWidget(Campo3);
  linhaEvento->addWidget(SpeedButton1);
  linhaEvento->addWidget(Campo4, 1);
  v->addWidget(evento);

  RB_Todos = new QRadioButton(QStringLiteral("Todos Servidores"), this);
  RB_Todos->setObjectName(QStringLiteral("RB_Todos"));
  RB_Todos->setChecked(true);
  RB_Automatico = new QRadioButton(QStringLiteral("Servidores com Salário Automático"), this);
  RB_Automatico->setObjectName(QStringLiteral("RB_Automatico"));
  RB_Manual = new QRadioButton(QStringLiteral("Salário Informado"), this);
  RB_Manual->setObjectName(QStringLiteral("RB_Manual"));
  for (QRadioButton* r : {RB_Todos, RB_Automatico, RB_Manual})
    v->addWidget(r);

  Senha = adicionaSenha(v, '#');
  Gauge1 = CriaMedidor(this);
  v->addWidget(Gauge1);
  Botao_Imprimir = NovoBotao("Botao_Imprimir", QStringLiteral("Processar Arquivo"), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  adicionaBotoes(v, Botao_Imprimir, Botao_Fechar);

  connect(SpeedButton1, &QToolButton::clicked, this, &TFrm_ExcluiRubrica::SpeedButton1Click);
  connect(Botao_Imprimir, &QPushButton::clicked, this, &TFrm_ExcluiRubrica::Botao_ImprimirClick);
}

void TFrm_ExcluiRubrica::SpeedButton1Click() {
  const cad::EscolhaProcura e = cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraEventos"), this);
  if (!e.feita()) return;
  Campo3->setText(e.codigo);
  Campo4->setText(e.nome);
}

void TFrm_ExcluiRubrica::Botao_ImprimirClick() {
  if (emExecucao()) return;
  if (Campo3->text().trimmed().toInt() == 0) {
    Atencao(QStringLiteral("Atenção, informe evento para exclusão"));
    Campo3->setFocus();
    return;
  }
  const Execucao execucao(*this, {Botao_Imprimir, Botao_Fechar});
  // A check that found no memory is told as such, never as a wrong password.
  bool confere = false;
  if (!ExecutaMostrandoFalha(
          lcProcessamento, QStringLiteral("Conferência da senha de manutenção"),
          [&] { confere = SenhaManutencaoConfere(Senha->text(), Global.SenhaManutencao); }))
    return;
  if (!confere) {
    Atencao(QStringLiteral("Atenção, senha inválida!"));
    return;
  }
  const Periodo periodo = Global.PeriodoFolha;
  if (regras::RecusaFolhaFechada(periodo)) return;
  if (!Confirma(QStringLiteral("Confirma a exclusão ?"))) return;
  const exclusao::ServidoresDaExclusao quem =
      RB_Automatico->isChecked() ? exclusao::ServidoresDaExclusao::SalarioAutomatico
      : RB_Manual->isChecked()   ? exclusao::ServidoresDaExclusao::SalarioInformado
                                 : exclusao::ServidoresDaExclusao::Todos;
  ZeraMedidor(Gauge1);
  int excluidos = 0;
  try {
    excluidos = exclusao::ExcluiEvento(ConexaoPrincipal(), periodo, Campo3->text(), quem,
                                       ProgressoNo(Gauge1));
  } catch (const std::exception& e) {
    RegistraFalha(lcProcessamento, QStringLiteral("Exclusão do evento ") + Campo3->text(), e);
    FimDaGravacao fim;
    fim.trabalho = QStringLiteral("a exclusão do evento %1 da folha %2/%3")
                       .arg(Campo3->text(), periodo.mm(), periodo.aaaa());
    fim.naoGravado = QStringLiteral("Nada foi excluído: a folha continua como estava.");
    fim.refazer = QStringLiteral("exclua o evento de novo");
    MostraFimDaGravacao(fim, e);
    return;
  }
  if (Confirma(QStringLiteral("Deseja atualizar folha?"))) AbreAtualizacaoAutomatica(this);
  Informacao(QStringLiteral("Procedimento concluido com sucesso.\n\n"
                            "Lançamentos excluídos: %1 (evento %2, folha %3/%4)")
                 .arg(excluidos)
                 .arg(Campo3->text(), periodo.mm(), periodo.aaaa()));
}
