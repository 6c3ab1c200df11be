#include "app/janelas/uCaixaEntrada.h"

#include <QApplication>
#include <QInputDialog>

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
  const QString texto = QInputDialog::getText(dono ? dono : QApplication::activeWindow(), titulo,
                                              pergunta, QLineEdit::Normal, padrao, &ok);
  if (!ok) return std::nullopt;
  return texto;
}
