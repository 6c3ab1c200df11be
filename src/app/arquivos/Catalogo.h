#pragma once

#include <QString>
#include <QVector>

#include "app/arquivos/RegistroFixo.h"
#include "app/arquivos/RegistroLista.h"

// Every record layout of a library of file writers, as the layouts themselves are declared:
// the checks that hold for every field of a kind are run over this list, so a new writer or a
// new field is covered as soon as its layout is listed beside its siblings'.
namespace arquivos {

struct LeiauteDeArquivo {
  QString arquivo;  // the file it belongs to, as the clerk knows it ("SEFIP.RE")
  const Layout* fixo = nullptr;
  const LeiauteLista* lista = nullptr;
};

using Catalogo = QVector<LeiauteDeArquivo>;

}  // namespace arquivos
