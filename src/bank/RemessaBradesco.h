#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/RegistroFixo.h"
#include "app/dados/Linha.h"
#include "bank/Convenio.h"

// Bradesco's salary-credit file ("CREDITO C/C"): 200-character records, one header, one
// detail per employee and one trailer, numbered from 1.
namespace bradesco {

// The ledger codes ("razão") of the accounts, five digits each: the body's account, the
// employees' accounts and the employees whose account has another code (by employee id).
struct Razoes {
  QString empresa;
  QString servidores;
  QHash<QString, QString> porServidor;
  QString deServidor(const QString& idServidor) const;
};

// The codes as the installation's clientes.ini (in `pasta`) gives them, section [bancos]:
// bradesco_razao_empresa, bradesco_razao_servidores and bradesco_razao_<employee id>.
Razoes RazoesBradesco(const QString& pasta);

// Everything one file is written from.
struct Remessa {
  QString agencia;        // the agreement's agency
  QString conta;          // the agreement's account, seven characters
  QString contaDigito;    // its check digit
  QString codigoEmpresa;  // five characters
  QString empresa;        // the company's name
  QDate pagamento;
  QDate geracao;
  bd::Linhas selecao;  // the employee selection, written in its order
  Razoes razoes;
  // Why the agreement's columns do not give the fields above (an account or agreement number
  // that would lose a digit other than a zero in front); empty when they do.
  QString recusaConvenio;
};

// The agreement's fields as the file takes them from a CONVENIOS row: the account's
// characters 6 to 12 and the agreement number's characters 2 to 6, each number zero-filled
// to its stored width first; the characters left out must be zeros (recusaConvenio).
Remessa DoConvenio(const std::function<QString(const QString& coluna)>& convenio);

// The refusal of an agreement whose company code is not five characters.
using remessa::MensagemConvenio;

// The name proposed for the file: "FP" + payment day + month + NSA + ".REM".
QString NomeArquivo(const QString& dia, const QString& mes, const QString& nsa);
// The file of one work place or cost centre, in `pasta`: "FP" + day + month + the six-digit
// `numero`, with "__code - name" when `comNome` (characters a file name cannot hold become
// "_"), + ".REM".
QString NomeArquivoGrupo(const QString& pasta, const QString& dia, const QString& mes, int numero,
                         bool comNome, const QString& codigo, const QString& nome);

const arquivos::Layout& Header();
const arquivos::Layout& Detalhe();
const arquivos::Layout& Trailer();

// Why the file cannot be written from `r`; empty when it can. Checked before anything is
// written and before the clerk is asked for a path: the agreement's company code, account and
// agreement number, and every employee without a name or whose agency (5 digits), account (7)
// or registration number (6) would lose a digit other than a zero in front, all of them named.
QString Recusa(const Remessa& r);

// Writes the records. Throws arquivos::ErroArquivo (the refusal above, a ledger code missing
// from the installation, a field refused while writing naming its employee).
void Escreve(arquivos::ArquivoRegistros& arquivo, const Remessa& r);

// Writes the whole file at `caminho` (an earlier file is replaced only when it succeeds).
arquivos::ResultadoArquivo Grava(const QString& caminho, const Remessa& r);

}  // namespace bradesco
