#include "exports/Leiautes.h"

namespace exportacao {

arquivos::Catalogo Leiautes() {
  return {};
}

}  // namespace exportacao
