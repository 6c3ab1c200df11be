#pragma once

#include "app/arquivos/Catalogo.h"

namespace retornos {

// Every record layout of the federal returns, each with the file it belongs to.
arquivos::Catalogo Leiautes();

}  // namespace retornos
