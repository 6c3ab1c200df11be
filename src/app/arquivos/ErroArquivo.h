#pragma once

#include "app/dados/ErroFolha.h"

namespace arquivos {

// The errors of a file that is refused: the text names the field or the line and the reason.
class ErroArquivo : public ErroFolha {
 public:
  explicit ErroArquivo(const QString& texto) : ErroFolha(texto) {}
};

}  // namespace arquivos
