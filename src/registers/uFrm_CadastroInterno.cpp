#include "registers/uFrm_CadastroInterno.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <stdexcept>

#include "registers/ControlesCadastro.h"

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

QWidget* CorpoDeCampos(const QString& nome, QWidget* pai,
                       const std::function<void(QWidget*)>& montar) {
  auto* corpo = new QWidget(pai);
  corpo->setObjectName(nome);
  if (montar)
    montar(corpo);
  else
    new QGridLayout(corpo);
  return corpo;
}

QWidget* ControleNoCorpo(const CampoTela& c, QWidget* corpo) {
  if (QWidget* w = corpo->findChild<QWidget*>(c.controle)) {
    TornaControleDeDados(w, c);
    return w;
  }
  auto* grid = qobject_cast<QGridLayout*>(corpo->layout());
  // A page laid out by its own hook must make every control of its fields.
  if (!grid)
    throw std::logic_error("control not laid out by its page: " + c.controle.toStdString());
  QWidget* w = CriaControle(c, corpo);
  int linha = grid->rowCount();
  if (c.tipo != CampoTela::Tipo::Marcacao && !c.rotulo.isEmpty()) {
    auto* r = new QLabel(c.rotulo, corpo);
    r->setBuddy(w);
    if (c.oculto) r->hide();
    grid->addWidget(r, linha++, 0);
  }
  grid->addWidget(w, linha, 0);
  return w;
}

}  // namespace cad::interno
