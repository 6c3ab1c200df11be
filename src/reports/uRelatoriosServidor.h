#pragma once

#include "reports/uFrm_Relatorio.h"

// The frame's options of the portrait forms among them (the payslip, the certificate).
OpcoesFormulario OpcoesRetrato();

// Registers with the window registry, as listings, the reports the employee register prints
// for the employee on screen: the payslip (TFrm_HoleriteServidor), the service-time certificate
// (TFrm_CertidaoTempoServico), the financial records A and B (TFrm_FichaFinanceiraPeriodos,
// TFrm_FichaFinanceiraEventos) and the month summary (TFrm_ResumoGeralServidor, also opened by a
// hidden menu item).
void RegistraRelatoriosServidor();
