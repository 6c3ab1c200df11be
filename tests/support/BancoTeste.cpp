#include "support/BancoTeste.h"

#include <QDir>
#include <QFile>

#include "app/dados/ErroBanco.h"
#include "app/esquema/CriaBanco.h"
#include "app/nucleo/udmPrincipal.h"

namespace {

bd::ParametrosConexao parametrosDe(const QString& arquivo) {
  bd::ParametrosConexao p;
  p.banco = arquivo;
  p.usuario = QStringLiteral("SYSDBA");
  p.conjuntoCaracteres = QStringLiteral("WIN1252");
  return p;
}

// The model database of this process, built on first use and detached before any copy is
// taken (the embedded engine must not hold it open while it is copied).
const QString& modelo() {
  static QTemporaryDir dir;
  static const QString arquivo = [] {
    const QString a = QDir(dir.path()).filePath(QStringLiteral("MODELO.FDB"));
    bd::OpcoesCriacao o;
    o.escritaForcada = false;  // a test database need not survive a power cut
    bd::Conexao c;
    try {
      esquema::CriaBancoNovo(c, parametrosDe(a), o);
    } catch (const bd::ErroBanco& e) {
      qFatal("could not build the test database: %s", qPrintable(e.texto()));
    }
    c.fechar();
    return a;
  }();
  return arquivo;
}

}  // namespace

BancoTeste::BancoTeste() : pasta_(dir_.path()) {
  if (!QFile::copy(modelo(), arquivo())) qFatal("could not copy the test database");
  QFile::setPermissions(arquivo(), QFile::ReadOwner | QFile::WriteOwner);
  conexao_.abrir(parametros());
}

BancoTeste::~BancoTeste() {
  conexao_.fechar();
}

QString BancoTeste::arquivo() const {
  return QDir(pasta_).filePath(QString::fromLatin1(kArquivoBanco));
}

bd::ParametrosConexao BancoTeste::parametros() const {
  return parametrosDe(arquivo());
}

void BancoTeste::reabrir() {
  conexao_.abrir(parametros());
}
