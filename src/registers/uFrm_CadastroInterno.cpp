#include "registers/uFrm_CadastroInterno.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace cad::interno {

QPushButton* Botao(const QString& nome, const QString& texto, QWidget* pai) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  return b;
}

QTableView* Grade(const QString& nome, QWidget* pai) {
  auto* g = new QTableView(pai);
  g->setObjectName(nome);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

void AdicionaAoFormulario(QGridLayout* grid, QWidget* pai, const CampoTela& c, QWidget* w) {
  int linha = grid->rowCount();
  if (c.tipo != CampoTela::Tipo::Marcacao && !c.rotulo.isEmpty()) {
    auto* r = new QLabel(c.rotulo, pai);
    r->setBuddy(w);
    if (c.oculto) r->hide();
    grid->addWidget(r, linha++, 0);
  }
  grid->addWidget(w, linha, 0);
}

}  // namespace cad::interno
