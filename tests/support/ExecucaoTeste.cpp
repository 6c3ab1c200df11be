#include "support/ExecucaoTeste.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QEvent::Type kPassagem = QEvent::Type(QEvent::User + 71);

}  // namespace

ObservadorExecucao::ObservadorExecucao(QDialog* janela, QProgressBar* medidor,
                                       const QStringList& botoes)
    : janela_(janela), botoes_(botoes) {
  connect(medidor, &QProgressBar::valueChanged, this, &ObservadorExecucao::observa);
}

void ObservadorExecucao::observa() {
  ++movimentos_;
  for (const QString& nome : botoes_) {
    const auto* b = janela_->findChild<QPushButton*>(nome);
    botoesDesligados_ = botoesDesligados_ && b && !b->isEnabled();
  }
  const bool fechou = janela_->close();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(janela_, &esc);
  ficouAberta_ = ficouAberta_ && !fechou && janela_->isVisible();
}

ContadorPassagens::ContadorPassagens() {
  QCoreApplication::postEvent(this, new QEvent(kPassagem));
}

bool ContadorPassagens::event(QEvent* e) {
  if (e->type() != kPassagem) return QObject::event(e);
  ++passagens_;
  QCoreApplication::postEvent(this, new QEvent(kPassagem));
  return true;
}
