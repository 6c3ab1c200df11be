#include <QApplication>

#include "uFrm_Principal.h"
#include "uGlobal.h"
#include "uRegistraJanelas.h"
#include "uSinaisEncerramento.h"
#include "udmPrincipal.h"

int main(int argc, char** argv) {
  BloqueiaSinaisDeEncerramento();
  InitializeGlobals();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(kTituloAplicacao));
  InstalaEncerramentoPorSinal();

  TdmPrincipal dm;
  dmPrincipal = &dm;
  RegistraJanelas();

  TFrm_Principal janela;
  // A remote database that cannot be reached ends the program after its message.
  if (janela.resultadoConexao() == TdmPrincipal::Resultado::FalhaWeb) return 1;
  janela.showMaximized();
  return app.exec();
}
