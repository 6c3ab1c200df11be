#include "registers/RegistraCadastros.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "registers/CadastroSimples.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_Usuarios.h"

void RegistraJanelasCadastros() {
  cad::RegistraJanelasProcura();
  for (const cad::TabelaCodigoNome& t : cad::TabelasCodigoNome())
    RegistroDeJanelas::registrar(t.classe, [t](QWidget* dono) {
      return new TFrm_Cadastro(cad::DescricaoCodigoNome(t), dono);
    });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Usuarios"), [](QWidget* dono) {
    return new TFrm_Cadastro(cad::DescricaoUsuarios(), dono);
  });
}
