#pragma once

// Registers the report forms that the main menu opens as listings or previews with the
// window registry (RegistraListagemRelatorio for each listing form).
void RegistraJanelasRelatorios();
