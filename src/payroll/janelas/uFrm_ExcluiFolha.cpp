#include "payroll/janelas/uFrm_ExcluiFolha.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dados/ErroFolha.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uJanelaDeExecucao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "payroll/ExclusaoFolha.h"
#include "payroll/janelas/LogProcessamento.h"
#include "rules/PeriodoFolha.h"
#include "rules/ReservaFolha.h"

TFrm_ExcluiFolha::TFrm_ExcluiFolha(QWidget* dono) : JanelaDeExecucao(dono) {
  setObjectName(QStringLiteral("Frm_ExcluiFolha"));
  setWindowTitle(QStringLiteral("Exclui Folha"));
  auto* v = new QVBoxLayout(this);
  v->setSizeConstraint(QLayout::SetFixedSize);
  Senha = adicionaSenha(v, '#');
  Gauge1 = CriaMedidor(this);
  Gauge1->setMinimumWidth(400);
  v->addWidget(Gauge1);
  Botao_Imprimir = NovoBotao("Botao_Imprimir", QStringLiteral("Processar Arquivo"), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  Botao_Fechar->setToolTip(QStringLiteral("Fechar Tela"));
  adicionaBotoes(v, Botao_Imprimir, Botao_Fechar);
  connect(Botao_Imprimir, &QPushButton::clicked, this, &TFrm_ExcluiFolha::Botao_ImprimirClick);
}

void TFrm_ExcluiFolha::Botao_ImprimirClick() {
  if (emExecucao()) return;
  const Execucao execucao(*this, {Botao_Imprimir, Botao_Fechar});
  if (Senha->text() != Global.SenhaOperador) {
    Atencao(QStringLiteral("Atenção, senha inválida!"));
    return;
  }
  ZeraMedidor(Gauge1);
  // Asked only of a period that can be deleted; the deletion checks again as it starts.
  const Periodo periodo = Global.PeriodoFolha;
  if (regras::RecusaFolhaFechada(periodo)) return;
  if (!Confirma(QStringLiteral("Confirma a exclusão ?"))) return;
  exclusao::ResultadoExclusaoFolha r;
  try {
    r = exclusao::ExcluiFolha(ConexaoPrincipal(), periodo, ProgressoNo(Gauge1));
  } catch (const std::exception& e) {
    RegistraFalha(lcProcessamento, QStringLiteral("Exclusão da folha"), e);
    FimDaGravacao fim;
    fim.trabalho = QStringLiteral("a exclusão da folha %1/%2").arg(periodo.mm(), periodo.aaaa());
    fim.naoGravado = QStringLiteral("Nada foi excluído: a folha continua como estava.");
    fim.refazer = QStringLiteral("exclua a folha de novo");
    MostraFimDaGravacao(fim, e);
    return;
  }
  if (r.folhaFechada) {
    Atencao(regras::MensagemFolhaFechada());
    return;
  }
  Informacao(QStringLiteral("Procedimento concluido com sucesso.\n\n"
                            "Folha %3/%4 excluída.\nLançamentos excluídos: %1\nRegistros "
                            "mensais excluídos: %2")
                 .arg(r.lancamentos)
                 .arg(r.mensais)
                 .arg(periodo.mm(), periodo.aaaa()));
}
