#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/RegistroFixo.h"
#include "app/dados/Linha.h"
#include "bank/Convenio.h"

// Caixa's SIACC 150 salary-credit file: 150-position records, a header "A", one detail "E"
// per employee and a trailer "Z".
namespace siacc150 {

struct Remessa {
  // A column of the agreement (CONVENIOS) by name.
  std::function<QString(const QString& coluna)> convenio;
  bd::Linhas selecao;  // the employee selection, written in its order
  QDate pagamento;
  QString nsa;
  QDate geracao;
};

// The refusal of an agreement without a full agreement number.
using remessa::MensagemConvenio;

const arquivos::Layout& Header();
const arquivos::Layout& Detalhe();
const arquivos::Layout& Trailer();

// Why the file cannot be written from `r`; empty when it can. Checked before anything is
// written and before the clerk is asked for a path: the agreement (a valid CNPJ, a full
// agreement number, an agency of four digits once the zeros in front are taken off) and every
// employee without a name or whose agency (4 digits), account (12) or registration number (7)
// would lose a digit other than a zero in front, all of them named.
QString Recusa(const Remessa& r);

// Writes the records. Throws arquivos::ErroArquivo (the refusal above; a field refused while
// writing names its employee).
void Escreve(arquivos::ArquivoRegistros& arquivo, const Remessa& r);

// Writes the whole file at `caminho` (an earlier file is replaced only when it succeeds).
arquivos::ResultadoArquivo Grava(const QString& caminho, const Remessa& r);

}  // namespace siacc150
