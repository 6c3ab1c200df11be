#pragma once

#include <QVector>

#include "registers/DescricaoCadastro.h"

namespace cad {

// A code table kept by the bare template: a code and a name, the stamps, nothing else.
struct TabelaCodigoNome {
  QString classe;         // "TFrm_Bancos"
  QString titulo;         // "Bancos"
  QString tabela;         // "BANCOS"
  QString chave;          // "IDBANCO"
  QString nome;           // "BANCO"
  bool preencher = true;  // the code is left-padded with "0" to its column's width
  QString rotuloNome;     // label of C1
  // Titles of the two grid columns (code, name).
  QString tituloCodigo = QStringLiteral("Código");
  QString tituloNome;
};

// Every code-and-name register, one row each: the template needs nothing else of them.
const QVector<TabelaCodigoNome>& TabelasCodigoNome();

DescricaoCadastro DescricaoCodigoNome(const TabelaCodigoNome& t);
// The description of the code-and-name register of that window class; throws
// std::invalid_argument for a class that is not one.
DescricaoCadastro DescricaoCodigoNome(const QString& classe);

}  // namespace cad
