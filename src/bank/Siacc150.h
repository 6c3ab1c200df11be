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

// The refusals of an agreement without a full CNPJ or agreement number.
QString MensagemCnpj();
using remessa::MensagemConvenio;

const arquivos::Layout& Header();
const arquivos::Layout& Detalhe();
const arquivos::Layout& Trailer();

// Writes the records. Throws arquivos::ErroArquivo (the agreement, a refused field).
void Escreve(arquivos::ArquivoRegistros& arquivo, const Remessa& r);

// Writes the whole file at `caminho` (an earlier file is replaced only when it succeeds).
arquivos::ResultadoArquivo Grava(const QString& caminho, const Remessa& r);

}  // namespace siacc150
