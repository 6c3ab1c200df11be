#pragma once

// Registers the consignment windows the main menu opens: the lenders' events
// (TFrm_CadastraConsignados), the two imports, their check reports and the manager's export
// files.
void RegistraJanelasConsignados();
