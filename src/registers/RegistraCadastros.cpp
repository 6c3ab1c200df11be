#include "registers/RegistraCadastros.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "registers/CadastroModeloNovo.h"
#include "registers/CadastroSimples.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_GrupoCentros.h"
#include "registers/uFrm_GrupoS.h"

void RegistraJanelasCadastros() {
  cad::RegistraJanelasProcura();
  for (const cad::TabelaCodigoNome& t : cad::TabelasCodigoNome())
    RegistroDeJanelas::registrar(t.classe, [t](QWidget* dono) {
      return new TFrm_Cadastro(cad::DescricaoCodigoNome(t), dono);
    });
  cad::RegistraCadastrosSiope();
  cad::RegistraGrupoCentros();
  cad::RegistraCadastrosGrupoS();
}
