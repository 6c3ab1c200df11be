#pragma once

#include "app/arquivos/Catalogo.h"

namespace remessa {

// Every record layout of the bank files, each with the file it belongs to.
arquivos::Catalogo Leiautes();

}  // namespace remessa
