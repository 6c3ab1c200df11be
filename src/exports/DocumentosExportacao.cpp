/*
 * Names a register and a unit code as one owner, the code trimmed first.
 */
#include "exports/DocumentosExportacao.h"

namespace exportacao {

arquivos::Dono DonoDaUnidade(const QString& onde, const QString& codigo) {
  return arquivos::Dono::Cadastro(
      QStringLiteral("%1, unidade autônoma %2").arg(onde, codigo.trimmed()));
}

}  // namespace exportacao
