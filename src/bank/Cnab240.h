#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/RegistroFixo.h"
#include "app/dados/Linha.h"
#include "app/dados/Periodo.h"

// The CNAB 240 salary-credit file: one batch that credits each selected employee's net pay
// and debits the agreement's account. Three banks' flavours share the records and differ in
// a few fields, each kept in the layouts below as data.
namespace cnab240 {

enum class Perfil {
  CaixaNSGD,      // Caixa "Padrão NSGD": segments A and B
  BancoDoBrasil,  // Banco do Brasil: segment A only
  CaixaSIACC240,  // Caixa SIACC 240: segments A and B, a fixed address in segment B
};

// The installation's address written in every SIACC 240 segment B (clientes.ini, [bancos]),
// as the installation keeps it.
struct EnderecoFixo {
  QString logradouro, numero, bairro, cidade, cep;
};

// The address as the installation's clientes.ini (in `pasta`) gives it, section [bancos]:
// siacc240_logradouro, siacc240_numero, siacc240_bairro, siacc240_cidade, siacc240_cep.
// The texts may be empty (blanks in the file); the number and the CEP must be there, read by
// their kinds.
EnderecoFixo EnderecoSIACC(const QString& pasta);

// Everything one file is written from.
struct Remessa {
  Perfil perfil = Perfil::CaixaNSGD;
  // A column of the agreement (CONVENIOS) by name.
  std::function<QString(const QString& coluna)> convenio;
  bd::Linhas selecao;     // the employee selection, written in its order
  QDate pagamento;        // payment date
  QString nsa;            // file sequence number as typed (Caixa profiles)
  QDateTime geracao;      // generation date and time
  Periodo periodo;        // the payroll period (Banco do Brasil's information field)
  QString uf;             // the body's state; "AL" when empty
  EnderecoFixo endereco;  // SIACC 240 only
  // The employees of the filter that no bank file pays (remessa::CarregaForaDoArquivo):
  // named in the end message with why.
  bd::Linhas fora;
};

// The agreement column reader of a row read from CONVENIOS.
std::function<QString(const QString&)> ColunasDe(const bd::Linha& convenio);

// The records of each profile, for the tests and the generators. SIACC 240's segment A
// takes the employee's operation before the account (SegmentoA); an operation "000" or none
// takes three zeros and an account of nine digits (SegmentoASemOperacao). Banco do Brasil's
// file has no segment B.
const arquivos::Layout& HeaderArquivo(Perfil p);
const arquivos::Layout& HeaderLote(Perfil p);
const arquivos::Layout& SegmentoA(Perfil p);
const arquivos::Layout& SegmentoASemOperacao();
const arquivos::Layout& SegmentoB(Perfil p);
const arquivos::Layout& TrailerLote(Perfil p);
const arquivos::Layout& TrailerArquivo(Perfil p);

// The name proposed for a Caixa file: "FOL_" + the generation date as ddmmaaaa + "_" + NSA +
// ".REM".
QString NomeArquivoCaixa(const QString& nsa, const QDate& geracao);

// The message of an NSA that is not a whole number above zero.
QString MensagemNSA();

// Why the file cannot be written from `r`, for the clerk; empty when it can: the writer run
// as a rehearsal, before the clerk is asked for a path. The NSA (Caixa profiles), then every
// value of the agreement, of the SIACC 240 address and of each employee that its kind refuses
// or that does not fit its field (a digit other than a zero in front would have to go), all of
// them named with whose they are.
QString Recusa(const Remessa& r);

// Writes the file's records. Throws arquivos::ErroArquivo: an NSA that is no positive number
// before any record; once every record was looked at, the refusal naming every one at fault.
void Escreve(arquivos::ArquivoRegistros& arquivo, const Remessa& r);

// Writes the whole file at `caminho` (an earlier file is replaced only when it succeeds).
arquivos::ResultadoArquivo Grava(const QString& caminho, const Remessa& r);

}  // namespace cnab240
