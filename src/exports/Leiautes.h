#pragma once

#include "app/arquivos/Catalogo.h"

namespace exportacao {

// Every record layout of the accountability and publication exports, each with the file it
// belongs to.
arquivos::Catalogo Leiautes();

}  // namespace exportacao
