#include "payroll/janelas/ComponentesFolha.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "app/janelas/uCampoSenha.h"
#include "app/janelas/uControles.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "payroll/janelas/LogProcessamento.h"
#include "rules/PeriodoFolha.h"
#include "rules/ReservaFolha.h"

namespace folhajanelas {

namespace {

// Repaints per run, at most.
constexpr int kPassos = 500;

}  // namespace

QProgressBar* CriaMedidor(QWidget* pai) {
  auto* m = new QProgressBar(pai);
  m->setObjectName(QStringLiteral("Gauge1"));
  PintaMedidor(m, kCorMedidor);
  m->setRange(0, 1);
  m->setValue(0);
  m->setAlignment(Qt::AlignCenter);
  return m;
}

void PintaMedidor(QProgressBar* medidor, const QColor& cor) {
  QPalette cores = medidor->palette();
  cores.setColor(QPalette::Highlight, cor);
  medidor->setPalette(cores);
  medidor->repaint();
}

bool RecusaFolhaFechada(const QString& mes, const QString& ano) {
  const QString contexto = QStringLiteral("Situação da folha %1/%2").arg(mes, ano);
  // A period whose state cannot be read is refused too.
  bool fechada = true;
  ExecutaMostrandoFalha(lcProcessamento, contexto, [&] {
    fechada = regras::FolhaFechada(ConexaoPrincipal(), mes, ano);
    if (fechada)
      Atencao(regras::MensagemFolhaFechada());
    else
      fechada = regras::RecusaFolhaEmUso(ConexaoPrincipal(), mes, ano);
  });
  return fechada;
}

QLineEdit* CriaSenha(QWidget* pai, char mascara) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QStringLiteral("Senha"));
  MostraSenhaCom(e, mascara);
  return e;
}

bool SenhaDeManutencaoConfere(const QLineEdit* senha) {
  if (senha->text() == Global.SenhaManutencao) return true;
  Atencao(QStringLiteral("Atenção, procedimento cancelado! Senha não confere."));
  return false;
}

QPushButton* CriaBotao(QWidget* pai, const char* nome, const QString& legenda) {
  return NovoBotao(nome, legenda, pai);
}

void MostraProgresso(QProgressBar* medidor, int feitos, int total) {
  const int maximo = std::max(total, 1);
  const bool novoMaximo = medidor->maximum() != maximo;
  if (novoMaximo) medidor->setRange(0, maximo);
  const int passo = std::max(1, maximo / kPassos);
  if (!novoMaximo && feitos != 0 && feitos != total && feitos - medidor->value() < passo) return;
  medidor->setValue(std::clamp(feitos, 0, maximo));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::function<void(int, int)> ProgressoNo(QProgressBar* medidor) {
  return [medidor](int feitos, int total) { MostraProgresso(medidor, feitos, total); };
}

void ZeraMedidor(QProgressBar* medidor) {
  medidor->setRange(0, 1);
  medidor->setValue(0);
}

JanelaDeExecucao::Execucao::Execucao(JanelaDeExecucao& janela,
                                     std::initializer_list<QPushButton*> botoes)
    : janela_(janela), botoes_(botoes) {
  janela_.emExecucao_ = true;
  for (QPushButton* b : botoes_)
    b->setEnabled(false);
}

JanelaDeExecucao::Execucao::~Execucao() {
  for (QPushButton* b : botoes_)
    b->setEnabled(true);
  janela_.emExecucao_ = false;
}

void JanelaDeExecucao::closeEvent(QCloseEvent* e) {
  if (emExecucao_)
    e->ignore();
  else
    QDialog::closeEvent(e);
}

void JanelaDeExecucao::reject() {
  if (!emExecucao_) QDialog::reject();
}

QLineEdit* JanelaDeExecucao::adicionaSenha(QBoxLayout* v, char mascara) {
  QLineEdit* senha = CriaSenha(this, mascara);
  auto* campos = new QFormLayout;
  campos->addRow(QStringLiteral("Senha"), senha);
  v->addLayout(campos);
  return senha;
}

void JanelaDeExecucao::adicionaBotoes(QBoxLayout* v, QPushButton* executa, QPushButton* fecha) {
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(executa);
  botoes->addStretch();
  botoes->addWidget(fecha);
  v->addLayout(botoes);
  connect(fecha, &QPushButton::clicked, this, &QDialog::close);
}

}  // namespace folhajanelas
