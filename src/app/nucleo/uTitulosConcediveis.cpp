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

namespace {

std::optional<QSet<QString>>& janelasConcedidas() {
  static std::optional<QSet<QString>> j;
  return j;
}

QStringList alvos(const ItemMenu& i) {
  QStringList r;
  for (const char* a : {i.alvo, i.alvo2})
    if (a) r << QString::fromLatin1(a);
  return r;
}

}  // namespace

QSet<QString> JanelasDosItensConcedidos(const QVector<bool>& concedidos) {
  QSet<QString> r;
  const auto itens = ItensMenuPrincipal();
  for (qsizetype i = 0; i < concedidos.size() && std::size_t(i) < itens.size(); ++i)
    if (concedidos[i])
      for (const QString& a : alvos(itens[std::size_t(i)]))
        r.insert(a);
  return r;
}

void DefineJanelasConcedidas(std::optional<QSet<QString>> janelas) {
  janelasConcedidas() = std::move(janelas);
}

bool JanelaConcedida(const QString& classe) {
  const std::optional<QSet<QString>>& concedidas = janelasConcedidas();
  if (!concedidas) return true;
  static const QSet<QString> doMenu = [] {
    QSet<QString> r;
    for (const ItemMenu& i : ItensMenuPrincipal())
      for (const QString& a : alvos(i))
        r.insert(a);
    return r;
  }();
  return !doMenu.contains(classe) || concedidas->contains(classe);
}

QString MensagemNaoAutorizado() {
  return QStringLiteral("Atenção, você não é autorizado.");
}
