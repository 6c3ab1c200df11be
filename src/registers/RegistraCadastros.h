#pragma once

// Registers the windows of the organisation registers with the window registry.
void RegistraJanelasCadastros();
