#pragma once

#include <QString>

// Names of the fields the bank credit files share: each layout keys its fields by them and
// the messages about a missing or wrong value name the field with them, so one field reads
// the same in every bank's file.
namespace campos_remessa {

// The paying body.
inline const QString kConvenio = QStringLiteral("Número do convênio");
inline const QString kTipoCompromisso = QStringLiteral("Tipo de compromisso");
inline const QString kCodigoCompromisso = QStringLiteral("Código do compromisso");
inline const QString kEmpresa = QStringLiteral("Nome da empresa");
inline const QString kAgencia = QStringLiteral("Agência da empresa");
inline const QString kConta = QStringLiteral("Conta da empresa");
inline const QString kContaDv = QStringLiteral("Dígito da conta da empresa");
inline const QString kNsa = QStringLiteral("NSA");

// The file and the payment.
inline const QString kGeracao = QStringLiteral("Data de geração");
inline const QString kPagamento = QStringLiteral("Data do pagamento");
inline const QString kSequencia = QStringLiteral("Número do registro");
inline const QString kTotal = QStringLiteral("Soma dos valores");

// The employee credited.
inline const QString kNome = QStringLiteral("Nome do servidor");
inline const QString kMatricula = QStringLiteral("Matrícula do servidor");
inline const QString kAgenciaServidor = QStringLiteral("Agência do servidor");
inline const QString kContaServidor = QStringLiteral("Conta do servidor");
inline const QString kContaDvServidor = QStringLiteral("Dígito da conta do servidor");
inline const QString kLiquido = QStringLiteral("Valor líquido");

}  // namespace campos_remessa
