#pragma once

#include <QFileInfo>
#include <QString>

#include "app/nucleo/GravacaoArquivo.h"

// While it lives, the one way of putting a file in place meets `erro` at `etapa` of the file
// named `nome` (any file when empty), as a disk or a folder would answer: a failure in the middle
// of a set of files, where nothing real can be put in its way.
class FalhaNaGravacao {
 public:
  FalhaNaGravacao(gravacao::Etapa etapa, int erro, const QString& nome = {})
      : anterior_(gravacao::InjetaNaGravacao([=](gravacao::Etapa e, const QString& arquivo) {
          return e == etapa && (nome.isEmpty() || QFileInfo(arquivo).fileName() == nome) ? erro : 0;
        })) {}
  ~FalhaNaGravacao() { gravacao::InjetaNaGravacao(anterior_); }
  FalhaNaGravacao(const FalhaNaGravacao&) = delete;
  FalhaNaGravacao& operator=(const FalhaNaGravacao&) = delete;

 private:
  gravacao::InjecaoNaGravacao anterior_;
};
