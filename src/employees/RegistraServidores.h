#pragma once

// Registers the windows of the employee register with the window registry.
void RegistraJanelasServidores();
