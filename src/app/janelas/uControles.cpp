#include "app/janelas/uControles.h"

#include <QLineEdit>
#include <QPushButton>

QPushButton* NovoBotao(const char* nome, const QString& legenda, QWidget* pai) {
  auto* b = new QPushButton(legenda, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  return b;
}

QLineEdit* EdicaoSomenteLeitura(const char* nome, QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  return e;
}
