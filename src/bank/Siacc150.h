#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/RegistroFixo.h"
#include "app/dados/Linha.h"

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
  // The employees of the filter that no bank file pays (remessa::CarregaForaDoArquivo):
  // named in the end message with why.
  bd::Linhas fora;
};

const arquivos::Layout& Header();
const arquivos::Layout& Detalhe();
const arquivos::Layout& Trailer();

// Why the file cannot be written from `r`; empty when it can: the writer run as a rehearsal,
// before the clerk is asked for a path. Every value of the agreement (its CNPJ too, which the
// file does not write) and of each employee that its kind refuses or that does not fit its
// field (a digit other than a zero in front would have to go), all of them named with whose
// they are.
QString Recusa(const Remessa& r);

// Writes the records. Throws arquivos::ErroArquivo, once every record was looked at, with the
// refusal naming every one at fault.
void Escreve(arquivos::ArquivoRegistros& arquivo, const Remessa& r);

// Writes the whole file at `caminho` (an earlier file is replaced only when it succeeds).
arquivos::ResultadoArquivo Grava(const QString& caminho, const Remessa& r);

}  // namespace siacc150
