#pragma once

#include <QString>
#include <functional>

class QProgressBar;
class TFrm_Cadastro;

namespace srv {

// The import of the register's "Importação" tab (button "I M P O R T A R", code typed in
// "Senha"). The imports subsystem, above this one, registers it at start-up, so that the
// register never includes it; without one the button does nothing.
using ImportacaoNoRegistro =
    std::function<void(TFrm_Cadastro& registro, const QString& senha, QProgressBar* gauge)>;

// Replaces the import (an empty function removes it).
void RegistraImportacaoNoRegistro(ImportacaoNoRegistro importacao);
// Runs the registered import; false when none is registered.
bool ImportaNoRegistro(TFrm_Cadastro& registro, const QString& senha, QProgressBar* gauge);

}  // namespace srv
