#pragma once

// The accountability and publication exports' dialogs, in the window registry the main menu
// opens them through.
void RegistraJanelasExportacoes();
