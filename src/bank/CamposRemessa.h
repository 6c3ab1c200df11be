#pragma once

#include <QString>

#include "app/arquivos/Quantia.h"
#include "bank/Convenio.h"

// Names of the fields the bank credit files share: each layout keys its fields by them and
// the messages about a missing or wrong value name the field with them, so one field reads
// the same in every bank's file. The agreement's are named as its register names them, where
// the clerk corrects them; the employee's as the kind of the value.
namespace campos_remessa {

inline QString doConvenio(const char* coluna) {
  return remessa::ColunaDoConvenio(QString::fromLatin1(coluna)).nome;
}

// The paying body, from its agreement.
inline const QString kConvenio = doConvenio("EMPRESA_NUMEROCONVENIO");
inline const QString kEmpresa = doConvenio("EMPRESA");
inline const QString kAgencia = doConvenio("AGENCIA");
inline const QString kAgenciaDv = doConvenio("AGENCIA_DIGITO");
inline const QString kConta = doConvenio("CONTACORRENTE");
inline const QString kContaDv = doConvenio("CONTACORRENTE_DIGITO");
inline const QString kCnpj = doConvenio("EMPRESA_CNPJ");
inline const QString kLogradouro = doConvenio("EMPRESA_ENDERECO");
inline const QString kNumero = doConvenio("EMPRESA_NUMERO");
inline const QString kBairro = doConvenio("EMPRESA_BAIRRO");
inline const QString kCidade = doConvenio("EMPRESA_CIDADE");
inline const QString kCep = doConvenio("EMPRESA_CEP1");
// Codes the register picks from its lists.
inline const QString kBanco = QStringLiteral("Banco");
inline const QString kTipoCompromisso = QStringLiteral("Tipo de Compromisso");
inline const QString kCodigoCompromisso = QStringLiteral("Código do Compromisso");
inline const QString kNsa = QStringLiteral("NSA");

// The file and the payment.
inline const QString kGeracao = QStringLiteral("Data de geração");
inline const QString kPagamento = QStringLiteral("Data do pagamento");
inline const QString kSequencia = QStringLiteral("Número do registro");
inline const QString kTotal = QStringLiteral("Soma dos valores");

// The employee credited, named as the kind of the value.
inline const QString kNome = QStringLiteral("nome");
inline const QString kMatricula = QStringLiteral("matrícula");
inline const QString kAgenciaServidor = QStringLiteral("agência");
inline const QString kAgenciaDvServidor = QStringLiteral("dígito da agência");
inline const QString kContaServidor = QStringLiteral("conta");
inline const QString kContaDvServidor = QStringLiteral("dígito da conta");
inline const QString kCpf = QStringLiteral("CPF");
inline const QString kLiquido = QStringLiteral("Valor líquido");

// What the amounts are of, as a refusal names them: each employee's net pay of the month and
// the file's sum of them.
inline const arquivos::Referente kDoLiquido =
    arquivos::Referente::Total(QStringLiteral("líquido da folha"));
inline const arquivos::Referente kDaSoma =
    arquivos::Referente::Total(QStringLiteral("soma dos líquidos"));

}  // namespace campos_remessa
