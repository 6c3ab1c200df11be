#pragma once

// Registers the windows of the bulk payroll tools with the window registry.
void RegistraJanelasFerramentas();
