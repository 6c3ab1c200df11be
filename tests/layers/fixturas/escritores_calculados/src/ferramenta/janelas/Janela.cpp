#include <QLineEdit>

#include "ferramenta/Ferramenta.h"

void Janela::Clica() {
  const QString valor = edicao_->text();
  Grava(ConexaoPrincipal(), valor);
}
