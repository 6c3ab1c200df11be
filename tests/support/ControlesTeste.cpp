#include "support/ControlesTeste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

QPushButton* Botao(QWidget* janela, const char* nome) {
  return janela->findChild<QPushButton*>(QString::fromLatin1(nome));
}

QLineEdit* Edicao(QWidget* janela, const char* nome) {
  return janela->findChild<QLineEdit*>(QString::fromLatin1(nome));
}

QComboBox* Lista(QWidget* janela, const char* nome) {
  return janela->findChild<QComboBox*>(QString::fromLatin1(nome));
}

void Digita(QLineEdit* e, const QString& texto) {
  e->setFocus();
  e->selectAll();
  e->insert(texto);
  emit e->editingFinished();
}

bool EscolheItem(QWidget* janela, const char* nome, const QString& item) {
  QComboBox* c = Lista(janela, nome);
  const int i = c ? c->findText(item) : -1;
  if (i < 0) return false;
  c->setCurrentIndex(i);
  emit c->activated(i);
  return true;
}

QString ItemAtual(QWidget* janela, const char* nome) {
  return Lista(janela, nome)->currentText();
}
