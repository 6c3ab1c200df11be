#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "uGlobal.h"
#include "udmPrincipal.h"

int main(int argc, char** argv) {
  InitializeGlobals();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(kTituloAplicacao));
  QApplication::setApplicationDisplayName(QString::fromUtf8(kTituloAplicacao));

  TdmPrincipal dm;
  dmPrincipal = &dm;

  QMainWindow janela;
  janela.setWindowTitle(Global.TituloSistema);
  if (dm.ConectaPorModo() == TdmPrincipal::Resultado::FalhaWeb) return 1;
  janela.statusBar()->showMessage(dm.TavorConnection.aberta()
                                      ? QStringLiteral("Conectado: %1").arg(Global.OrgaoNome)
                                      : QStringLiteral("Sem conexão com o banco de dados"));
  janela.resize(1024, 700);
  janela.show();
  return app.exec();
}
