#include "payroll/janelas/uFrm_PrioridadeEventos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "payroll/PrioridadeEventos.h"
#include "payroll/janelas/ComponentesFolha.h"
#include "payroll/janelas/LogProcessamento.h"
#include "registers/ModeloLinhas.h"

TFrm_PrioridadeEventos::TFrm_PrioridadeEventos(QWidget* dono) : QDialog(dono) {
  setObjectName(QStringLiteral("Frm_PrioridadeEventos"));
  setWindowTitle(QStringLiteral("Frm_PrioridadeEventos"));
  auto* v = new QVBoxLayout(this);
  Senha = folhajanelas::CriaSenha(this, '@');
  auto* campos = new QFormLayout;
  campos->addRow(QStringLiteral("Senha"), Senha);
  v->addLayout(campos);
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
  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setModel(eventos_);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->setMinimumSize(560, 260);
  v->addWidget(DBGrid1, 1);

  Gauge1 = folhajanelas::CriaMedidor(this);
  v->addWidget(Gauge1);
  Botao_Atualiza =
      folhajanelas::CriaBotao(this, "Botao_Atualiza", QStringLiteral("&Atualizar      "));
  Botao_Fechar = folhajanelas::CriaBotao(this, "Botao_Fechar", QStringLiteral("&Fechar     "));
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(Botao_Atualiza);
  botoes->addStretch();
  botoes->addWidget(Botao_Fechar);
  v->addLayout(botoes);
  connect(Botao_Atualiza, &QPushButton::clicked, this,
          &TFrm_PrioridadeEventos::Botao_AtualizaClick);
  connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
}

void TFrm_PrioridadeEventos::closeEvent(QCloseEvent* e) {
  if (emExecucao_)
    e->ignore();
  else
    QDialog::closeEvent(e);
}

void TFrm_PrioridadeEventos::reject() {
  if (!emExecucao_) QDialog::reject();
}

void TFrm_PrioridadeEventos::Botao_AtualizaClick() {
  if (emExecucao_) return;
  if (Senha->text() != Global.SenhaManutencao) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado! Senha não confere."));
    return;
  }
  emExecucao_ = true;
  Botao_Atualiza->setEnabled(false);
  Botao_Fechar->setEnabled(false);
  const auto fim = qScopeGuard([this] {
    Botao_Atualiza->setEnabled(true);
    Botao_Fechar->setEnabled(true);
    emExecucao_ = false;
  });
  Gauge1->setRange(0, 1);
  Gauge1->setValue(0);
  prioridades::ResultadoPrioridades r;
  try {
    r = prioridades::AjustaPrioridades(
        ConexaoPrincipal(), CheckBox1->isChecked(),
        [this](int feitos, int total) { folhajanelas::MostraProgresso(Gauge1, feitos, total); });
  } catch (const std::exception& e) {
    RegistraFalha(lcProcessamento, QStringLiteral("Prioridade dos eventos"), e);
    Erro(QStringLiteral("Atenção, procedimento cancelado, nenhum evento foi alterado!\n\n") +
         TextoDoErro(e));
    return;
  }
  try {
    eventos_->definirLinhas(ConexaoPrincipal().consultar(
        QStringLiteral("SELECT IDEVENTO, EVENTO, TIPO, AUTOMATICO, PRIORIDADE FROM EVENTOS "
                       "ORDER BY IDEVENTO")));
  } catch (const std::exception& e) {
    RegistraFalha(lcProcessamento, QStringLiteral("Leitura dos eventos"), e);
    Erro(TextoDoErro(e));
  }
  QString texto = QStringLiteral("Procedimento concluido com sucesso!");
  if (!r.ignorados.isEmpty())
    texto += QStringLiteral("\n\nEventos de código não numérico, mantidos como estavam: ") +
             r.ignorados.join(QStringLiteral(", "));
  Atencao(texto);
}
