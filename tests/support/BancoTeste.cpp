#include "BancoTeste.h"

#include <QDir>

#include "udmPrincipal.h"

BancoTeste::BancoTeste() : pasta_(dir_.path()) {
  bd::OpcoesCriacao o;
  o.escritaForcada = false;  // a test database need not survive a power cut
  conexao_.criarBanco(parametros(), o);
}

BancoTeste::~BancoTeste() {
  conexao_.fechar();
}

QString BancoTeste::arquivo() const {
  return QDir(pasta_).filePath(QString::fromLatin1(kArquivoBanco));
}

bd::ParametrosConexao BancoTeste::parametros() const {
  bd::ParametrosConexao p;
  p.banco = arquivo();
  p.usuario = QStringLiteral("SYSDBA");
  p.conjuntoCaracteres = QStringLiteral("WIN1252");
  return p;
}

void BancoTeste::reabrir() {
  conexao_.abrir(parametros());
}
