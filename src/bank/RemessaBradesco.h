#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/RegistroFixo.h"
#include "app/dados/Linha.h"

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

// Everything one file is written from. The agreement's values are as the agreement keeps
// them: the file takes the account's last seven digits and the agreement number's last five
// (the company code), where the digits left out may only be zeros.
struct Remessa {
  QString agencia;         // the agreement's agency
  QString conta;           // the agreement's account
  QString contaDigito;     // its check digit
  QString codigoEmpresa;   // the agreement's number, whose last five digits are the company code
  QString empresa;         // the company's name
  QString codigoConvenio;  // the agreement's code, naming it where a value is corrected
  QDate pagamento;
  QDate geracao;
  bd::Linhas selecao;  // the employee selection, written in its order
  Razoes razoes;
  // The employees of the filter that no bank file pays (remessa::CarregaForaDoArquivo):
  // named in the end message with why.
  bd::Linhas fora;
};

// The agreement's values as a CONVENIOS row keeps them.
Remessa DoConvenio(const std::function<QString(const QString& coluna)>& convenio);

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

// Why the file cannot be written from `r`; empty when it can: the writer run as a rehearsal,
// before the clerk is asked for a path. Every value of the agreement and of each employee that
// its kind refuses or that does not fit its field (a digit other than a zero in front would
// have to go), and a ledger code the installation does not give, all of them named with whose
// they are.
QString Recusa(const Remessa& r);

// Writes the records. Throws arquivos::ErroArquivo, once every record was looked at, with the
// refusal naming every one at fault.
void Escreve(arquivos::ArquivoRegistros& arquivo, const Remessa& r);

// Writes the whole file at `caminho` (an earlier file is replaced only when it succeeds).
arquivos::ResultadoArquivo Grava(const QString& caminho, const Remessa& r);

}  // namespace bradesco
