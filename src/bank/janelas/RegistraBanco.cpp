#include "bank/janelas/RegistraBanco.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/udmPrincipal.h"
#include "bank/janelas/CadastrosHolerite.h"
#include "bank/janelas/uFrm_Convenios.h"
#include "bank/janelas/uFrm_HoleriteONLINE.h"

void RegistraJanelasBanco() {
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Convenios"), [](QWidget* dono) {
    return new TFrm_Convenios(ConexaoPrincipal(), dono);
  });
  holerite::RegistraCadastrosHolerite();
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_HoleriteONLINE"), [](QWidget* dono) {
    return new TFrm_HoleriteONLINE(ConexaoPrincipal(), dono);
  });
}
