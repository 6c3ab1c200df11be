#include "reports/engine/Montagem.h"

namespace rel {

Documento Montagem::prepara() const {
  std::vector<Documento> docs;
  docs.reserve(relatorios_.size());
  for (Relatorio* r : relatorios_)
    docs.push_back(r->prepara());
  return junta(std::move(docs));
}

Documento Montagem::junta(std::vector<Documento> documentos) {
  Documento r;
  if (documentos.empty()) return r;
  r.titulo = documentos.front().titulo;
  r.configuracao = documentos.front().configuracao;
  for (Documento& d : documentos)
    for (Pagina& p : d.paginas)
      r.paginas.push_back(std::move(p));
  return r;
}

}  // namespace rel
