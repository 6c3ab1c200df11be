#pragma once

#include <QString>

class QProgressBar;
class TFrm_Cadastro;

// The handler of the employee register's "Importação" tab: with the installation's import
// access code and the clerk's word, every employee is replaced by the legacy client
// database's (TAMARIL.FDB) and its dependants are added, in one transaction; the register
// then shows employee 00000001.
void ImportaServidoresDoTamaril(TFrm_Cadastro& registro, const QString& senha, QProgressBar* gauge);
