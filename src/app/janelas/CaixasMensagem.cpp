#include "app/janelas/CaixasMensagem.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "app/nucleo/Mensagens.h"

namespace {

bool mostraCaixa(const PedidoMensagem& p) {
  QWidget* pai = QApplication::activeWindow();
  switch (p.tipo) {
    case TipoMensagem::Confirmacao: {
      QMessageBox caixa(QMessageBox::Question, p.titulo, p.texto,
                        QMessageBox::Yes | QMessageBox::No, pai);
      caixa.setDefaultButton(p.padraoSim ? QMessageBox::Yes : QMessageBox::No);
      caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
      caixa.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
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

void InstalaCaixasDeMensagem() {
  InstalaApresentadorMensagens(mostraCaixa);
}
