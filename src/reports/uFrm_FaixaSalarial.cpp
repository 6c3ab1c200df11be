#include "reports/uFrm_FaixaSalarial.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dados/uDinheiro.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uFiltrosTecla.h"
#include "app/nucleo/uGlobal.h"

namespace {

QLineEdit* edicaoValor(QWidget* dono, const char* nome) {
  auto* e = new QLineEdit(dono);
  e->setObjectName(QString::fromLatin1(nome));
  e->setStyleSheet(QStringLiteral("background-color: #a6caf0;"));
  e->setAlignment(Qt::AlignRight);
  e->setPlaceholderText(QStringLiteral("R$ 0,00"));
  InstalaTeclaValor(e);
  return e;
}

Dinheiro valorDe(const QLineEdit* e) {
  return Dinheiro::deTexto(e->text()).value_or(Dinheiro());
}

}  // namespace

TFrm_FaixaSalarial::TFrm_FaixaSalarial(QWidget* dono) : QDialog(dono) {
  setObjectName(QStringLiteral("Frm_FaixaSalarial"));
  setWindowTitle(QStringLiteral("Faixa Salarial"));
  // Left through its button only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* raiz = new QVBoxLayout(this);
  auto* rotulo = new QLabel(QStringLiteral("Faixa de Valor"), this);
  QFont negrito = rotulo->font();
  negrito.setBold(true);
  rotulo->setFont(negrito);
  raiz->addWidget(rotulo);
  auto* valores = new QHBoxLayout;
  E_VInicial = edicaoValor(this, "E_VInicial");
  E_VFinal = edicaoValor(this, "E_VFinal");
  valores->addWidget(E_VInicial);
  valores->addWidget(E_VFinal);
  raiz->addLayout(valores);
  Botao_Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
  Botao_Fechar->setObjectName(QStringLiteral("Botao_Fechar"));
  Botao_Fechar->setAutoDefault(false);
  connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::accept);
  raiz->addWidget(Botao_Fechar, 0, Qt::AlignRight);
}

void TFrm_FaixaSalarial::FormClose() {
  Global.FaixaSalarialInicial = valorDe(E_VInicial);
  Global.FaixaSalarialFinal = valorDe(E_VFinal);
}

void TFrm_FaixaSalarial::done(int resultado) {
  FormClose();
  QDialog::done(resultado);
}

void TFrm_FaixaSalarial::keyPressEvent(QKeyEvent* evento) {
  if (!EnterPassaAoSeguinte(this, evento)) QDialog::keyPressEvent(evento);
}
