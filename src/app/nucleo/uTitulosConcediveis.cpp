#include "app/nucleo/uTitulosConcediveis.h"

#include <QStringList>

#include "app/nucleo/uMenuPrincipal.h"

const QVector<TTituloConcedivel>& TitulosConcediveis() {
  // Read from the main menu's table: registers, reports and procedures, sub-menu headers
  // and separators left out.
  static const QVector<TTituloConcedivel> titulos = [] {
    QVector<TTituloConcedivel> r;
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (i.nivel >= 2 && i.classe >= 1 && i.classe <= 3)
        r.append({TituloDoItem(LegendaDoItem(i)), i.classe});
    return r;
  }();
  return titulos;
}

QStringList TitulosConcediveisEmOrdemDeGravacao() {
  QStringList r;
  for (int classe = 1; classe <= 3; ++classe)
    for (const TTituloConcedivel& t : TitulosConcediveis())
      if (t.Classe == classe && !r.contains(t.Titulo)) r.append(t.Titulo);
  return r;
}
