#include "bank/janelas/RegistraBanco.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/udmPrincipal.h"
#include "bank/janelas/CadastrosHolerite.h"
#include "bank/janelas/uFrm_Convenios.h"

void RegistraJanelasBanco() {
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Convenios"), [](QWidget* dono) {
    return new TFrm_Convenios(ConexaoPrincipal(), dono);
  });
  holerite::RegistraCadastrosHolerite();
}
