#pragma once

// Registers the report forms that are opened by name (main-menu listings and previews, the
// employee register's reports, the RAIS data check) with the window registry, each under its
// registered name, which keeps the form's number; and the report dialogs.
void RegistraJanelasRelatorios();
