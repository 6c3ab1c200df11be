/*
 * Turns each notice or question of the program into one request that a single function answers,
 * either through an installed handler or with a modal Qt box over the active window. Only a
 * confirmation yields a meaningful answer; the other kinds return false and their callers drop it.
 */
#include "Mensagens.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "uGlobal.h"

namespace {

// Built on first use, so a handler can be installed even during static initialization.
ManipuladorMensagens& manipulador() {
  static ManipuladorMensagens m;
  return m;
}

QString titulo() {
  return Global.TituloSistema.isEmpty() ? QString::fromUtf8(kTituloAplicacao)
                                        : Global.TituloSistema;
}

bool mostrar(const PedidoMensagem& p) {
  if (manipulador()) return manipulador()(p);
  QWidget* pai = QApplication::activeWindow();
  switch (p.tipo) {
    case TipoMensagem::Confirmacao: {
      QMessageBox caixa(QMessageBox::Question, p.titulo, p.texto,
                        QMessageBox::Yes | QMessageBox::No, pai);
      caixa.setDefaultButton(p.padraoSim ? QMessageBox::Yes : QMessageBox::No);
      caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
      caixa.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
      // Relabelling leaves the button codes alone; closing the box without Yes counts as no.
      return caixa.exec() == QMessageBox::Yes;
    }
    case TipoMensagem::Erro:
      QMessageBox::critical(pai, p.titulo, p.texto);
      return false;
    case TipoMensagem::Atencao:
      QMessageBox::warning(pai, p.titulo, p.texto);
      return false;
    case TipoMensagem::Informacao:
      QMessageBox::information(pai, p.titulo, p.texto);
      return false;
  }
  return false;
}

}  // namespace

// Returns the handler it replaces so the caller can put it back; an empty one restores the Qt
// boxes.
ManipuladorMensagens InstalaManipuladorMensagens(ManipuladorMensagens m) {
  ManipuladorMensagens anterior = std::move(manipulador());
  manipulador() = std::move(m);
  return anterior;
}

void Atencao(const QString& texto) {
  mostrar({TipoMensagem::Atencao, texto, titulo(), false});
}

bool Confirma(const QString& texto, bool padraoSim) {
  return mostrar({TipoMensagem::Confirmacao, texto, titulo(), padraoSim});
}

void Erro(const QString& texto) {
  mostrar({TipoMensagem::Erro, texto, titulo(), false});
}

void Informacao(const QString& texto) {
  mostrar({TipoMensagem::Informacao, texto, titulo(), false});
}
