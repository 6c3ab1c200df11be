#include "ferramenta/Ferramenta.h"

// A tool's typed value, listed as computed.
void Grava(bd::Conexao& con, const QString& valor) {
  con.executar(QStringLiteral("UPDATE CARGOS SET CARGO = :V"), {{QStringLiteral("V"), valor}});
}
