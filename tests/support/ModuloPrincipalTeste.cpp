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

std::unique_ptr<bd::Conexao> ModuloPrincipalTeste::outraEstacao() const {
  auto c = std::make_unique<bd::Conexao>();
  c->abrir(banco_.parametros());
  return c;
}

void ModuloPrincipalTeste::outraEstacao(const std::function<void(bd::Conexao&)>& acao) const {
  acao(*outraEstacao());
}
