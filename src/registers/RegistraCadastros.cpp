#include "registers/RegistraCadastros.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "registers/CadastroModeloNovo.h"
#include "registers/CadastroParametros.h"
#include "registers/CadastroSimples.h"
#include "registers/CadastroTabelasLegais.h"
#include "registers/ProcurasEventos.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_Cargos.h"
#include "registers/uFrm_Centros.h"
#include "registers/uFrm_Funcoes.h"
#include "registers/uFrm_GrupoCentros.h"
#include "registers/uFrm_GrupoS.h"
#include "registers/uFrm_Locacoes.h"
#include "registers/uFrm_Orgaos.h"
#include "registers/uFrm_PCCS.h"
#include "registers/uFrm_Usuarios.h"

void RegistraJanelasCadastros() {
  cad::RegistraJanelasProcura();
  RegistraJanelasEventos();
  for (const cad::TabelaCodigoNome& t : cad::TabelasCodigoNome())
    RegistroDeJanelas::registrar(t.classe, [t](QWidget* dono) {
      return new TFrm_Cadastro(cad::DescricaoCodigoNome(t), dono);
    });
  for (const cad::CadastroTabelaLegal& t : cad::CadastrosTabelasLegais())
    RegistroDeJanelas::registrar(t.classe, [t](QWidget* dono) {
      return new TFrm_Cadastro(cad::DescricaoTabelaLegal(t), dono);
    });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Parametros"), [](QWidget* dono) {
    return new TFrm_Cadastro(cad::DescricaoParametros(), dono);
  });
  for (const auto& descricao : {cad::DescricaoOrgaos, cad::DescricaoCentros, cad::DescricaoLocacoes,
                                cad::DescricaoCargos, cad::DescricaoFuncoes, cad::DescricaoPCCS})
    RegistroDeJanelas::registrar(descricao().classe, [descricao](QWidget* dono) {
      return new TFrm_Cadastro(descricao(), dono);
    });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Usuarios"), [](QWidget* dono) {
    return new TFrm_Cadastro(cad::DescricaoUsuarios(), dono);
  });
  cad::RegistraCadastrosSiope();
  cad::RegistraGrupoCentros();
  cad::RegistraCadastrosGrupoS();
}
