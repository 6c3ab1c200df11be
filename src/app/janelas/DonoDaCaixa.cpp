#include "app/janelas/DonoDaCaixa.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

bool PodeSerDono(const QWidget* janela) {
  if (!janela || !janela->isWindow() || !janela->isVisible() || janela->isMinimized()) return false;
  switch (janela->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
      return false;
    default:
      return true;
  }
}

QWidget* DonoDaCaixa(const QWidget* exceto) {
  const auto pode = [exceto](const QWidget* w) { return w != exceto && PodeSerDono(w); };
  if (QWidget* modal = QApplication::activeModalWidget(); pode(modal)) return modal;
  if (QWidget* ativa = QApplication::activeWindow(); pode(ativa)) return ativa;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(w) && pode(w)) return w;
  return nullptr;
}
