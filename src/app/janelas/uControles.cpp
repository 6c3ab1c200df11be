#include "app/janelas/uControles.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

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

QTableView* GradeSomenteLeitura(const QString& nome, QAbstractItemModel* modelo, QWidget* pai) {
  auto* g = new QTableView(pai);
  g->setObjectName(nome);
  if (modelo) g->setModel(modelo);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  return g;
}
