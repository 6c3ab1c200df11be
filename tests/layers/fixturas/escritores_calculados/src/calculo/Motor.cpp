#include "calculo/Calculo.h"

void Roda(bd::Conexao& con, const Periodo& periodo, bool refaz) {
  bd::Comando c(con, Insercao());
}
