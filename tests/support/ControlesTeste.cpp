#include "support/ControlesTeste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

QPushButton* BotaoDe(const QWidget* janela, const QString& nome) {
  return janela->findChild<QPushButton*>(nome);
}

QLineEdit* EdicaoDe(const QWidget* janela, const QString& nome) {
  return janela->findChild<QLineEdit*>(nome);
}

QComboBox* ListaDe(const QWidget* janela, const QString& nome) {
  return janela->findChild<QComboBox*>(nome);
}

void Clica(const QWidget* janela, const QString& botao) {
  BotaoDe(janela, botao)->click();
}

void MostraNavegando(QWidget* janela) {
  Clica(janela, QStringLiteral("Botao_AtivaDesativa"));
  janela->show();
}

void Digita(QLineEdit* edicao, const QString& texto) {
  edicao->setFocus();
  edicao->clear();
  QTest::keyClicks(edicao, texto);
  emit edicao->editingFinished();
}

void Escolhe(QComboBox* lista, const QString& item) {
  const int i = lista->findText(item);
  lista->setCurrentIndex(i);
  emit lista->activated(i);
}
