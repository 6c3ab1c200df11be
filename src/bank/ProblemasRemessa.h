#pragma once

#include <QString>
#include <functional>

#include "app/arquivos/ArquivoRegistros.h"

// What every bank file does with the list its records gathered.
namespace remessa {

// Refuses the file (ErroArquivo) when its list refuses it, naming every record at fault. A
// bank file is checked by its own writer before the clerk chooses where to write it, when it
// has no name yet: the refusal names no file, so that the check and the writing say the same.
void RecusaSeHouver(const arquivos::ArquivoRegistros& arquivo);

// The writer `escreve` run as a rehearsal: its refusal, or empty when the file can be written.
QString Ensaia(const std::function<void(arquivos::ArquivoRegistros&)>& escreve);

}  // namespace remessa
