#include "bank/janelas/RegistraBanco.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/udmPrincipal.h"
#include "bank/janelas/CadastrosHolerite.h"
#include "bank/janelas/uFrm_Convenios.h"
#include "bank/janelas/uFrm_GerarCNAB240.h"
#include "bank/janelas/uFrm_GerarCNAB240_NSGD.h"
#include "bank/janelas/uFrm_GerarCNABSIAC240.h"
#include "bank/janelas/uFrm_GerarSIACC150_NSGD.h"
#include "bank/janelas/uFrm_HoleriteONLINE.h"

void RegistraJanelasBanco() {
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Convenios"), [](QWidget* dono) {
    return new TFrm_Convenios(ConexaoPrincipal(), dono);
  });
  // The CNAB 240 salary-credit dialogs.
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_GerarCNAB240_NSGD"), [](QWidget* dono) {
    return new TFrm_GerarCNAB240_NSGD(ConexaoPrincipal(), dono);
  });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_GerarSIACC150_NSGD"), [](QWidget* dono) {
    return new TFrm_GerarSIACC150_NSGD(ConexaoPrincipal(), dono);
  });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_GerarCNABSIAC240"), [](QWidget* dono) {
    return new TFrm_GerarCNABSIAC240(ConexaoPrincipal(), dono);
  });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_GerarCNAB240"), [](QWidget* dono) {
    return new TFrm_GerarCNAB240(ConexaoPrincipal(), dono);
  });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_BancoDoBrasil"), [](QWidget* dono) {
    return new TFrm_BancoDoBrasil(ConexaoPrincipal(), dono);
  });
  holerite::RegistraCadastrosHolerite();
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_HoleriteONLINE"), [](QWidget* dono) {
    return new TFrm_HoleriteONLINE(ConexaoPrincipal(), dono);
  });
}
