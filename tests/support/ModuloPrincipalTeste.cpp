#include "support/ModuloPrincipalTeste.h"

#include "support/SessaoTeste.h"

ModuloPrincipalTeste::ModuloPrincipalTeste() : anterior_(dmPrincipal) {
  banco_.fechar();
  PreparaSessaoTeste(banco_.pasta());
  dm_.TavorConnection.abrir(banco_.parametros());
  dmPrincipal = &dm_;
}

ModuloPrincipalTeste::~ModuloPrincipalTeste() {
  dm_.TavorConnection.fechar();
  dmPrincipal = anterior_;
}

void ModuloPrincipalTeste::outraEstacao(const std::function<void(bd::Conexao&)>& acao) const {
  bd::Conexao outra;
  outra.abrir(banco_.parametros());
  acao(outra);
}
