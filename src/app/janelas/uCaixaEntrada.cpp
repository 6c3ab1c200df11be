#include "app/janelas/uCaixaEntrada.h"

#include <QInputDialog>

#include "app/janelas/DonoDaCaixa.h"

namespace {

ManipuladorEntrada& manipulador() {
  static ManipuladorEntrada m;
  return m;
}

}  // namespace

ManipuladorEntrada InstalaManipuladorEntrada(ManipuladorEntrada m) {
  ManipuladorEntrada anterior = std::move(manipulador());
  manipulador() = std::move(m);
  return anterior;
}

std::optional<QString> CaixaEntrada(const QString& titulo, const QString& pergunta,
                                    const QString& padrao, QWidget* dono) {
  if (manipulador()) return manipulador()({titulo, pergunta, padrao});
  bool ok = false;
  // Over the window the clerk works in, as every box.
  if (!dono || !PodeSerDono(dono->window())) dono = DonoDaCaixa();
  const QString texto =
      QInputDialog::getText(dono, titulo, pergunta, QLineEdit::Normal, padrao, &ok);
  if (!ok) return std::nullopt;
  return texto;
}
