#include "support/SessaoTeste.h"

#include <QDir>
#include <QFile>

#include "app/dados/uWin1252.h"
#include "app/nucleo/uGlobal.h"

void IniciaGlobaisEm(const QString& pasta) {
  const QString antes = QDir::currentPath();
  QDir::setCurrent(pasta);
  ReiniciaGlobais();
  InitializeGlobals();
  QDir::setCurrent(antes);
}

void EscreveArquivoWin1252(const QString& caminho, const QString& texto) {
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write test file");
  QString t = texto;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
  f.write(win1252::codificarOuFalhar(t));
}

void PreparaSessaoTeste(const QString& pasta) {
  ReiniciaGlobais();
  InitializeGlobals();
  if (!pasta.isEmpty()) Global.PastaSistema = pasta;
  EntraNaSessaoTeste();
}

void EntraNaSessaoTeste() {
  Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("01"), QStringLiteral("2020"));
  Global.IdUsuario = QStringLiteral("0001");
  Global.NomeUsuario = QStringLiteral("USUARIO TESTE");
  Global.CPFUsuario = QStringLiteral("529.982.247-25");
  Global.NivelUsuario = QStringLiteral("AVANÇADO");
  Global.LoginEfetuado = true;
}
