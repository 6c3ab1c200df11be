/*
 * Creates a Firebird file, lets the callback fill it through the creating connection, then closes
 * it. The constructor stores the path in Global.BancoTamaril only after that, so the setting names
 * a finished database.
 */
#include "support/BancoLegadoTeste.h"

#include <QDir>

#include "app/nucleo/uGlobal.h"

BancoLegadoTeste::BancoLegadoTeste(const std::function<void(bd::Conexao&)>& preparar) {
  CriaEm(arquivo(), preparar);
  Global.BancoTamaril = arquivo();
}

void BancoLegadoTeste::CriaEm(const QString& arquivo,
                              const std::function<void(bd::Conexao&)>& preparar) {
  bd::ParametrosConexao p;
  p.banco = arquivo;
  bd::OpcoesCriacao o;
  o.escritaForcada = false;
  bd::Conexao c;
  c.criarBanco(p, o);
  if (preparar) preparar(c);
  c.fechar();
}

QString BancoLegadoTeste::arquivo() const {
  return QDir(dir_.path()).filePath(QStringLiteral("TAMARIL.FDB"));
}
