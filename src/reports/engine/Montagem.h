#pragma once

#include <vector>

#include "reports/engine/Documento.h"
#include "reports/engine/Relatorio.h"

namespace rel {

// Several reports strung into one document, one after the other in the order they were
// added, each with its own pages and page numbers. The document takes its title and page
// settings (orientation, paper, zoom of the preview) from the first report.
class Montagem {
 public:
  void adiciona(Relatorio& relatorio) { relatorios_.push_back(&relatorio); }
  void limpa() { relatorios_.clear(); }
  int quantidade() const { return int(relatorios_.size()); }
  const std::vector<Relatorio*>& relatorios() const { return relatorios_; }

  // Lays out every report; an empty list gives a document without pages.
  Documento prepara() const;

  // Appends already laid-out documents; settings from the first.
  static Documento junta(std::vector<Documento> documentos);

 private:
  std::vector<Relatorio*> relatorios_;
};

}  // namespace rel
