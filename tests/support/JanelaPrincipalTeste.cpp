#include "support/JanelaPrincipalTeste.h"

#include <QDir>

#include "app/janelas/uRegistroDeJanelas.h"
#include "shell/uRegistraJanelas.h"

JanelaPrincipalTeste::JanelaPrincipalTeste(const QString& pasta) : anterior_(dmPrincipal) {
  RegistroDeJanelas::esquecerTudo();
  RegistraJanelas();
  dm_ = std::make_unique<TdmPrincipal>();
  dmPrincipal = dm_.get();
  // The window connects to the database of the folder it starts in.
  const QString antes = QDir::currentPath();
  QDir::setCurrent(pasta);
  janela_ = std::make_unique<TFrm_Principal>();
  QDir::setCurrent(antes);
  janela_->defineLogin([](TFrm_Principal*) { return true; });
}

JanelaPrincipalTeste::~JanelaPrincipalTeste() {
  janela_.reset();
  dmPrincipal = anterior_;
}
