#include "support/ServidorFirebirdTeste.h"

std::optional<ServidorFirebirdTeste> ServidorFirebirdTeste::DoAmbiente() {
  ServidorFirebirdTeste s{qEnvironmentVariable("FOLHA_SERVIDOR_TESTE"),
                          qEnvironmentVariable("FOLHA_SERVIDOR_USUARIO"),
                          qEnvironmentVariable("FOLHA_SERVIDOR_SENHA")};
  if (s.servidor.isEmpty()) return std::nullopt;
  return s;
}

bool ServidorFirebirdTeste::Exigido() {
  return qEnvironmentVariableIsSet("FOLHA_EXIGE_SERVIDOR");
}

bd::ParametrosConexao ServidorFirebirdTeste::parametros(const QString& arquivo) const {
  bd::ParametrosConexao p;
  p.banco = servidor + u':' + arquivo;
  p.usuario = usuario;
  p.senha = senha;
  return p;
}
