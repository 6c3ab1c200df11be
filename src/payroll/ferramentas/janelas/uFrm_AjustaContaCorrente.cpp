#include "payroll/ferramentas/janelas/uFrm_AjustaContaCorrente.h"
#include "app/janelas/uFiltrosTecla.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "app/janelas/uControles.h"
#include "app/janelas/uJanelaDeExecucao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "payroll/ferramentas/AjustesCadastro.h"
#include "payroll/ferramentas/janelas/JanelasFerramentas.h"
#include "registers/FiltrosServidor.h"
#include "rules/ReservaFolha.h"

using namespace ferramentas;

TFrm_AjustaContaCorrente::TFrm_AjustaContaCorrente(QWidget* pai) : JanelaDeExecucao(pai) {
  setObjectName(QStringLiteral("Frm_AjustaContaCorrente"));
  setWindowTitle(QStringLiteral("Ajusta Conta Corrente"));
  auto* grade = new QGridLayout;
  progresso_ = CriaMedidor(this);
  ajusta_ = NovoBotao("Botao_Ajusta", QStringLiteral("A J U S T A"), this);
  fechar_ = NovoBotao("Botao_Fechar", QStringLiteral("Fechar     "), this);
  grade->addWidget(progresso_, 0, 0, 1, 2);
  grade->addWidget(ajusta_, 1, 0);
  grade->addWidget(fechar_, 1, 1);
  connect(ajusta_, &QPushButton::clicked, this, &TFrm_AjustaContaCorrente::Ajusta);
  connect(fechar_, &QPushButton::clicked, this, &QDialog::reject);
  setLayout(grade);
}

void TFrm_AjustaContaCorrente::Ajusta() {
  const Periodo periodo = Global.PeriodoFolha;
  if (emExecucao() || regras::RecusaFolhaFechada(periodo)) return;
  const Execucao execucao(*this, {ajusta_, fechar_});
  ZeraMedidor(progresso_);
  int ajustados = 0;
  FimDaGravacao fim;
  fim.trabalho = QStringLiteral("o ajuste das contas correntes");
  fim.naoGravado = QStringLiteral("Nenhuma conta corrente foi ajustada.");
  fim.refazer = QStringLiteral("ajuste as contas correntes de novo");
  if (ExecutaFerramenta(QStringLiteral("ajuste das contas correntes"), fim, [&] {
        // Held as the other tools hold it: no run of the session period starts under the change.
        const regras::ReservaFolha reserva(ConexaoPrincipal(), periodo,
                                           Trabalho::AjustaContaCorrente);
        ajustados = AjustaContasCorrentes(ConexaoPrincipal(), ProgressoNo(progresso_));
      }))
    MostraFimDaFerramenta(
        QStringLiteral("Contas correntes ajustadas no cadastro dos servidores: %1.")
            .arg(Quantos(ajustados, "servidor", "servidores")));
}

TFrm_IncluiPCCS::TFrm_IncluiPCCS(QWidget* pai) : JanelaDeExecucao(pai) {
  setObjectName(QStringLiteral("Frm_IncluiPCCS"));
  setWindowTitle(QStringLiteral("Ajusta PCCS conforme  cargo do Servidor"));
  auto* grade = new QGridLayout;
  mes_ = new QLineEdit(this);
  mes_->setObjectName(QStringLiteral("EMes"));
  mes_->setMaxLength(2);
  SelecionaTudoAoFocar(mes_);
  ano_ = EdicaoSomenteLeitura("EAno", this);
  ano_->setText(Global.PeriodoFolha.aaaa());
  progresso_ = CriaMedidor(this);
  atualizar_ = NovoBotao("Button1", QStringLiteral("Atualizar"), this);
  fechar_ = NovoBotao("Button2", QStringLiteral("Fechar"), this);
  grade->addWidget(new QLabel(QStringLiteral("Mês"), this), 0, 0);
  grade->addWidget(mes_, 0, 1);
  grade->addWidget(new QLabel(QStringLiteral("Ano"), this), 0, 2);
  grade->addWidget(ano_, 0, 3);
  grade->addWidget(progresso_, 1, 0, 1, 4);
  grade->addWidget(atualizar_, 2, 0);
  grade->addWidget(fechar_, 2, 3);
  // Only the months of a monthly payroll; "3" becomes "03".
  connect(mes_, &QLineEdit::editingFinished, this, [this] {
    if (const auto mes = MesDoAjuste(mes_->text())) {
      mes_->setText(*mes);
    } else {
      Atencao(QStringLiteral("Atenção, mês inválido!"));
      mes_->clear();
    }
  });
  connect(atualizar_, &QPushButton::clicked, this, &TFrm_IncluiPCCS::Atualiza);
  connect(fechar_, &QPushButton::clicked, this, &QDialog::reject);
  setLayout(grade);
}

void TFrm_IncluiPCCS::Atualiza() {
  if (emExecucao()) return;
  // A month left empty would adjust no record and call it done.
  QString problema;
  const Periodo periodo =
      Periodo::LeCampos(mes_->text(), ano_->text(), leitura::Meses::DoAno, &problema);
  if (!periodo.valido()) {
    Atencao(QStringLiteral("Atenção, %1!").arg(problema));
    return;
  }
  if (regras::RecusaFolhaFechada(periodo)) return;
  const Execucao execucao(*this, {atualizar_, fechar_});
  ZeraMedidor(progresso_);
  int ajustados = 0;
  FimDaGravacao fim;
  fim.trabalho = QStringLiteral("o ajuste do PCCS pelo cargo na folha %1").arg(periodo.texto());
  fim.naoGravado = QStringLiteral("Nenhum registro mensal foi ajustado.");
  fim.refazer = QStringLiteral("ajuste o PCCS de novo");
  if (ExecutaFerramenta(QStringLiteral("ajuste do PCCS pelo cargo"), fim, [&] {
        ajustados = AjustaPccsPeloCargo(ConexaoPrincipal(), periodo, ProgressoNo(progresso_));
      }))
    MostraFimDaFerramenta(QStringLiteral("Ajuste realizado com sucesso!\n\nPCCS ajustado pelo "
                                         "cargo na folha %1/%2: %3.")
                              .arg(periodo.mm(), periodo.aaaa(),
                                   Quantos(ajustados, "registro mensal", "registros mensais")));
}
