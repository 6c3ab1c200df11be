#include "registers/GradeCampos.h"

#include <QGridLayout>
#include <QLabel>

#include "registers/ControlesCadastro.h"

namespace cad {

QGridLayout* MontaGrade(QWidget* corpo, const QVector<CampoTela>& campos, int porLinha,
                        const QStringList& linhaInteira, int primeiraLinha) {
  auto* grade = qobject_cast<QGridLayout*>(corpo->layout());
  if (!grade) grade = new QGridLayout(corpo);
  int linha = primeiraLinha, coluna = 0;
  for (const CampoTela& c : campos) {
    const int largura = linhaInteira.contains(c.controle) ? porLinha : 1;
    if (coluna + largura > porLinha) {
      linha += 2;
      coluna = 0;
    }
    QWidget* w = CriaControle(c, corpo);
    if (c.tipo != CampoTela::Tipo::Marcacao) {
      auto* r = new QLabel(c.rotulo, corpo);
      r->setBuddy(w);
      if (c.oculto) r->hide();
      grade->addWidget(r, linha, coluna, 1, largura);
    }
    grade->addWidget(w, linha + 1, coluna, 1, largura);
    coluna += largura;
  }
  return grade;
}

}  // namespace cad
