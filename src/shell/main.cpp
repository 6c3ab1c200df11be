#include <QApplication>

#include "app/janelas/CaixasMensagem.h"
#include "app/janelas/PerguntaDeEspera.h"
#include "app/janelas/uCabeNaTela.h"
#include "app/nucleo/uConfiguracoesNumericas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uIdioma.h"
#include "app/nucleo/udmPrincipal.h"
#include "shell/uEncerramento.h"
#include "shell/uFrm_Principal.h"
#include "shell/uRegistraJanelas.h"
#include "shell/uSinaisEncerramento.h"

int main(int argc, char** argv) {
  // Started again by itself to ask about a call into the database that does not come back.
  if (PedeAPerguntaDeEspera(argc, argv)) return MostraPerguntaDeEspera(argc, argv);
  BloqueiaSinaisDeEncerramento();
  InitializeGlobals();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(kTituloAplicacao));
  DefineIdiomaPortugues();
  InstalaEncerramentoPorSinal();
  InstalaCaixasDeMensagem();
  // A call into the database that passes espera_resposta is asked about in a box of its own.
  InstalaPerguntaDeEspera(QCoreApplication::applicationFilePath());
  // Every dialog keeps to the room between the main window's menu and its status bars.
  InstalaCabeNaTela();
  // Settings held or refused at start: said before the login, which goes on with them.
  AvisaConfiguracao(Global.AvisosConfiguracao);

  TdmPrincipal dm;
  dmPrincipal = &dm;
  RegistraJanelas();

  TFrm_Principal janela;
  // A remote database that cannot be reached, or a database already held by the program
  // running on this installation, ends the program after its message.
  if (TdmPrincipal::EncerraOPrograma(janela.resultadoConexao())) return 1;
  // The system asked the program to end while a start-up message was showing: that
  // message's loop took the request, so the main loop must not start.
  if (ProgramaEncerrando()) return 0;
  janela.showMaximized();
  return app.exec();
}
