#include "app/janelas/uJanelaDeExecucao.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/janelas/LogJanelas.h"
#include "app/janelas/uCampoSenha.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uSenhas.h"

QLineEdit* CriaSenha(QWidget* pai, char mascara) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QStringLiteral("Senha"));
  MostraSenhaCom(e, mascara);
  return e;
}

bool SenhaDeManutencaoConfere(const QLineEdit* senha) {
  bool confere = false;
  // A check that found no memory is told as such, never as a wrong password.
  if (!ExecutaMostrandoFalha(lcJanelas, QStringLiteral("Conferência da senha de manutenção"), [&] {
        confere = SenhaManutencaoConfere(senha->text(), Global.SenhaManutencao);
      }))
    return false;
  if (confere) return true;
  Atencao(QStringLiteral("Atenção, procedimento cancelado! Senha não confere."));
  return false;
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
