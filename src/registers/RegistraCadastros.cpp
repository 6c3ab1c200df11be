#include "registers/RegistraCadastros.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "registers/CadastroSimples.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_Centros.h"
#include "registers/uFrm_Locacoes.h"
#include "registers/uFrm_Orgaos.h"

void RegistraJanelasCadastros() {
  cad::RegistraJanelasProcura();
  for (const cad::TabelaCodigoNome& t : cad::TabelasCodigoNome())
    RegistroDeJanelas::registrar(t.classe, [t](QWidget* dono) {
      return new TFrm_Cadastro(cad::DescricaoCodigoNome(t), dono);
    });
  for (const auto& descricao :
       {cad::DescricaoOrgaos, cad::DescricaoCentros, cad::DescricaoLocacoes})
    RegistroDeJanelas::registrar(descricao().classe, [descricao](QWidget* dono) {
      return new TFrm_Cadastro(descricao(), dono);
    });
}
