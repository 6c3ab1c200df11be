#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QtGlobal>

// Reaching a window's controls by their object names, as the clerk uses them.
namespace controles {

// The child of `janela` named `nome`; the test stops when there is none.
template <typename W = QWidget>
W* achar(QWidget* janela, const char* nome) {
  W* w = janela->findChild<W*>(QString::fromLatin1(nome));
  if (!w) qFatal("no widget %s", nome);
  return w;
}

inline QLineEdit* edicao(QWidget* janela, const char* nome) {
  return achar<QLineEdit>(janela, nome);
}

inline void clica(QWidget* janela, const char* nome) {
  achar<QPushButton>(janela, nome)->click();
}

// Types `texto` over what the edit holds and leaves it, as a data-aware edit sees typing.
inline void digita(QLineEdit* edicao, const QString& texto) {
  edicao->setFocus();
  edicao->selectAll();
  edicao->insert(texto);
  emit edicao->textEdited(edicao->text());
  emit edicao->editingFinished();
}

}  // namespace controles
