#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The input box: a caption, a prompt and an edit preset with a text, answered with OK or
// Cancel. Tests install a handler that answers in the box's place, so that no test blocks on
// a real box.
struct PedidoEntrada {
  QString titulo;
  QString pergunta;
  QString padrao;
};

// The text confirmed, or nullopt when the box was cancelled.
using ManipuladorEntrada = std::function<std::optional<QString>(const PedidoEntrada&)>;

// Replaces the box (an empty handler restores it). Returns the previous handler.
ManipuladorEntrada InstalaManipuladorEntrada(ManipuladorEntrada m);

std::optional<QString> CaixaEntrada(const QString& titulo, const QString& pergunta,
                                    const QString& padrao, QWidget* dono = nullptr);
