/*
 * Turns the problems gathered in an ArquivoRegistros into a refusal, so a writer calls
 * RecusaSeHouver after its last record.
 */
#include "bank/ProblemasRemessa.h"

#include "app/arquivos/ErroArquivo.h"

namespace remessa {

void RecusaSeHouver(const arquivos::ArquivoRegistros& arquivo) {
  if (arquivo.problemas().temRecusa())
    throw arquivos::ErroArquivo(arquivo.problemas().recusa(QString()));
}

QString Ensaia(const std::function<void(arquivos::ArquivoRegistros&)>& escreve) {
  return arquivos::EnsaiaArquivo(QString(), escreve);
}

}  // namespace remessa
