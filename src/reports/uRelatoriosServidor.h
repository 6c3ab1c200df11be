#pragma once

#include "reports/uFrm_Relatorio.h"

// The frame's options of the portrait forms among them (the payslip, the certificate).
OpcoesFormulario OpcoesRetrato();

// Registers with the window registry, as listings, the reports the employee register prints
// for the employee on screen: the payslip (TFrm_Relatorio25), the service-time certificate
// (TFrm_Relatorio34), the financial records A and B (TFrm_Relatorio62, TFrm_Relatorio65) and
// the month summary (TFrm_Relatorio68, also opened by a hidden menu item).
void RegistraRelatoriosServidor();
