#pragma once

// Registers the dialogs of the imports from older databases with the window registry (at
// start-up).
void RegistraJanelasImportacoes();
