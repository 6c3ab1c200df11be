#include "app/dados/FimSemMemoria.h"
#include "app/janelas/AplicacaoFolha.h"
#include "app/janelas/CaixasMensagem.h"
#include "app/janelas/PerguntaDeEspera.h"
#include "app/janelas/uCabeNaTela.h"
#include "app/janelas/uControles.h"
#include "app/nucleo/AvisoDaUltimaExecucao.h"
#include "app/nucleo/uConfiguracoesNumericas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uIdioma.h"
#include "app/nucleo/udmPrincipal.h"
#include "shell/uEncerramento.h"
#include "shell/uFrm_Principal.h"
#include "shell/uRegistraJanelas.h"
#include "shell/uSinaisEncerramento.h"

namespace {

// What the program writes on its error output when it ends because memory ran out.
constexpr char kFimSemMemoria[] =
    "tavor-folha: a memória do computador acabou, e o sistema foi fechado. O que o banco de "
    "dados já tinha confirmado ficou gravado; o resto não foi gravado. Feche outros programas e "
    "entre de novo no sistema: ele dirá o que conferir.\n";

}  // namespace

int main(int argc, char** argv) {
  // Started again by itself to ask about a call into the database that does not come back.
  if (PedeAPerguntaDeEspera(argc, argv)) return MostraPerguntaDeEspera(argc, argv);
  memoria::PreparaFimSemMemoria(kFimSemMemoria);
  BloqueiaSinaisDeEncerramento();
  InitializeGlobals();
  memoria::DefineLocalDoAviso(Global.PastaSistema);
  AplicacaoFolha app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(kTituloAplicacao));
  DefineIdiomaPortugues();
  InstalaEncerramentoPorSinal();
  InstalaCaixasDeMensagem();
  // A call into the database that passes espera_resposta is asked about in a box of its own.
  InstalaPerguntaDeEspera(QCoreApplication::applicationFilePath());
  // Every dialog keeps to the room between the main window's menu and its status bars.
  InstalaCabeNaTela();
  InstalaListasAbaixoDoCampo();
  // The last run ended without being able to say why: said first.
  AvisaFimDaUltimaExecucao(Global.PastaSistema);
  // Settings held or refused at start: said before the login, which goes on with them.
  AvisaConfiguracao(Global.AvisosConfiguracao);

  // Memory that runs out after the clerk could be told anything (while the windows and the
  // connections close) is left for the next start to tell.
  unsigned aoFechar = 0;
  const auto fim = [&aoFechar](int resultado) {
    aoFechar = memoria::VezesQueAcabou();
    return resultado;
  };
  const int resultado = [&] {
    TdmPrincipal dm;
    dmPrincipal = &dm;
    RegistraJanelas();

    TFrm_Principal janela;
    // A remote database that cannot be reached, or a database already held by the program
    // running on this installation, ends the program after its message.
    if (TdmPrincipal::EncerraOPrograma(janela.resultadoConexao())) return fim(1);
    // The system asked the program to end while a start-up message was showing: that
    // message's loop took the request, so the main loop must not start.
    if (ProgramaEncerrando()) return fim(0);
    janela.showMaximized();
    return fim(app.exec());
  }();
  if (memoria::VezesQueAcabou() == aoFechar) memoria::DesarmaAviso();
  return resultado;
}
