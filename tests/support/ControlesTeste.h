#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <functional>

#include "app/janelas/uRegistroDeJanelas.h"

// Working a window's controls by their object names, as the clerk does.

// The control; the test stops when the window has none of that name and kind.
template <typename W = QWidget>
W* Controle(QWidget* janela, const char* nome) {
  W* w = janela->findChild<W*>(QString::fromLatin1(nome));
  if (!w) qFatal("no control %s", nome);
  return w;
}
inline QLineEdit* Edicao(QWidget* janela, const char* nome) {
  return Controle<QLineEdit>(janela, nome);
}
inline void Clica(QWidget* janela, const char* nome) {
  Controle<QPushButton>(janela, nome)->click();
}
// Replaces what an edit holds and leaves it, as typing and Tab do.
inline void Digita(QLineEdit* e, const QString& texto) {
  e->setFocus();
  e->selectAll();
  e->insert(texto);
  emit e->textEdited(e->text());
  emit e->editingFinished();
}
// Picks an item of a list, as a click on it does.
inline void Escolhe(QComboBox* c, int i) {
  c->setCurrentIndex(i);
  emit c->activated(i);
}

// Acts on a window that the code under test is about to show modally (a lookup), once it
// shows; the window is closed afterwards if the action left it open.
inline void NaJanelaModal(const QString& classe, std::function<void(QDialog&)> acao) {
  QTimer::singleShot(0, [classe, acao] {
    QDialog* f = RegistroDeJanelas::instancia(classe);
    if (!f || !f->isVisible()) qFatal("window %s not shown", qPrintable(classe));
    acao(*f);
    if (f->isVisible()) f->reject();
  });
}
