#pragma once

// Registers the spreadsheet imports the main menu opens: the SIOPE code sheets
// (TFrm_Excel2, TFrm_Excel3, TFrm_Excel4), the monthly payroll sheet
// (TFrm_SICAP_Importar_Mensal) and the employee sheet (TFrm_SICAP_Importar_Servidores).
void RegistraJanelasImportacoesPlanilhas();
