#include "payroll/janelas/uFrm_PrioridadeEventos.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uJanelaDeExecucao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "payroll/PrioridadeEventos.h"
#include "payroll/janelas/LogProcessamento.h"
#include "registers/ModeloLinhas.h"

TFrm_PrioridadeEventos::TFrm_PrioridadeEventos(QWidget* dono) : JanelaDeExecucao(dono) {
  setObjectName(QStringLiteral("Frm_PrioridadeEventos"));
  setWindowTitle(QStringLiteral("Frm_PrioridadeEventos"));
  auto* v = new QVBoxLayout(this);
  Senha = adicionaSenha(v, '@');
  CheckBox1 = new QCheckBox(QStringLiteral("Támbem Refazer Cadastro de Eventos Originais"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  v->addWidget(CheckBox1);

  eventos_ = new cad::ModeloLinhas(
      {{QStringLiteral("IDEVENTO"), QStringLiteral("Código")},
       {QStringLiteral("EVENTO"), QStringLiteral("Evento")},
       {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
       {QStringLiteral("AUTOMATICO"), QStringLiteral("Automático")},
       {QStringLiteral("PRIORIDADE"), QStringLiteral("Prioridade"), {}, Qt::AlignRight}},
      this);
  DBGrid1 = GradeSomenteLeitura(QStringLiteral("DBGrid1"), eventos_, this);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->setMinimumSize(560, 260);
  v->addWidget(DBGrid1, 1);

  Gauge1 = CriaMedidor(this);
  v->addWidget(Gauge1);
  Botao_Atualiza = NovoBotao("Botao_Atualiza", QStringLiteral("&Atualizar      "), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar     "), this);
  adicionaBotoes(v, Botao_Atualiza, Botao_Fechar);
  connect(Botao_Atualiza, &QPushButton::clicked, this,
          &TFrm_PrioridadeEventos::Botao_AtualizaClick);
}

void TFrm_PrioridadeEventos::Botao_AtualizaClick() {
  if (emExecucao()) return;
  if (!SenhaDeManutencaoConfere(Senha)) return;
  // The rebuild deletes every event the body registered: never without the clerk's word.
  if (CheckBox1->isChecked() &&
      !Confirma(QStringLiteral("Confirma a exclusão dos eventos que nenhum lançamento ou lista "
                               "nomeia e a inclusão dos eventos originais ?")))
    return;
  const Execucao execucao(*this, {Botao_Atualiza, Botao_Fechar});
  ZeraMedidor(Gauge1);
  prioridades::ResultadoPrioridades r;
  try {
    r = prioridades::AjustaPrioridades(ConexaoPrincipal(), CheckBox1->isChecked(),
                                       ProgressoNo(Gauge1));
  } catch (const std::exception& e) {
    RegistraFalha(lcProcessamento, QStringLiteral("Prioridade dos eventos"), e);
    MostraFalha(e,
                QStringLiteral("Atenção, procedimento cancelado, nenhum evento foi alterado!\n\n"));
    return;
  }
  ExecutaMostrandoFalha(lcProcessamento, QStringLiteral("Leitura dos eventos"), [&] {
    eventos_->definirLinhas(ConexaoPrincipal().consultar(
        QStringLiteral("SELECT IDEVENTO, EVENTO, TIPO, AUTOMATICO, PRIORIDADE FROM EVENTOS "
                       "ORDER BY IDEVENTO")));
  });
  QString texto = QStringLiteral(
                      "Procedimento concluido com sucesso!\n\nNo cadastro de eventos: "
                      "%1 com a prioridade alterada, de %2.")
                      .arg(r.alterados)
                      .arg(r.eventos);
  if (CheckBox1->isChecked())
    texto += QStringLiteral(" Antes, %1 excluídos e %2 do sistema criados de novo.")
                 .arg(r.excluidos)
                 .arg(r.recriados.size());
  if (!r.mantidos.isEmpty())
    texto += QStringLiteral(
                 "\n\nEventos mantidos como estavam, porque lançamentos ou listas ainda os "
                 "nomeiam:\n") +
             r.mantidos.join(u'\n');
  if (!r.ignorados.isEmpty()) {
    texto += QStringLiteral("\n\nEventos de código não numérico, mantidos como estavam: ") +
             r.ignorados.join(QStringLiteral(", "));
    Atencao(texto);
  } else {
    Informacao(texto);
  }
}
