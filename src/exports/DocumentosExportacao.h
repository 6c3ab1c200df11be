#pragma once

#include <QString>

#include "app/arquivos/Problemas.h"

// Where the clerk corrects the values of the body and of its units that the exports carry: the
// unit list and the body's CNPJ of the installation profile, and a cost centre's unit. Those
// values are checked once per file, as the register's (not an employee's) record.
namespace exportacao {

inline const QString kOndeUnidades = QStringLiteral("perfis.ini (ListaOrgaos)");
inline const QString kOndeOrgao = QStringLiteral("perfis.ini (OrgaoCNPJ)");
inline const QString kOndeCentros = QStringLiteral("Centros de Custos");

// The unit of code `codigo` as the owner of its values, in the register `onde`:
// "perfis.ini (ListaOrgaos), unidade autônoma 0001".
arquivos::Dono DonoDaUnidade(const QString& onde, const QString& codigo);

}  // namespace exportacao
