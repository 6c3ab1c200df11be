#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "app/dados/Linha.h"

// What the bank files check in the values they carry before anything is written: an
// identifier cut to fit its field would credit somebody else, a blank name is refused by the
// bank. Each refusal names every employee at fault (registration and name) and quotes the
// value as stored, for the clerk to correct it in the employee's or the agreement's register.
namespace remessa {

// An identifier's digits without the blanks around it and the zeros in front ("00123" ->
// "123"); empty for null, blank or zeros only.
QString SemZerosAFrente(const QString& valor);

// A check digit as the bank files write it: trimmed, "0" when there is none.
QString DigitoOuZero(const QString& digito);

// What is wrong with an identifier (an agency, an account, a registration number) that a file
// keeps in `largura` digits: characters other than digits, or more digits than fit once the
// zeros in front are taken off (zeros may be cut, any other digit may not). `oQue` names it
// as the refusal does ("conta"). Empty when it fits, and for an empty value (the callers say
// what an empty one means).
QString ProblemaDigitos(const QString& oQue, const QString& valor, int largura);

// "nome não informado" for a null or blank name; empty otherwise.
QString ProblemaNome(const QString& nome);

// The widths a file keeps an employee's agency, account and registration number in (0: the
// file does not cut it).
struct Larguras {
  int agencia = 0, conta = 0, matricula = 0;
};

// What of a row of the employee selection (NOME, BANCO_AGENCIA, BANCO_CONTA, COD_FUNCIONARIO)
// a file cannot carry as stored: a blank name, an identifier that does not fit its width.
QStringList ProblemasFavorecido(const bd::Linha& linha, const Larguras& larguras);

// The refusal naming each employee of `linhas` that `problemas` finds something wrong with,
// one line each: "<code> - <name>: <problem>; <problem>" (a blank name: "<code>: ..."). `id`
// and `nome` name the columns.
// Empty when nobody has a problem.
QString RecusaServidores(const bd::Linhas& linhas, const QString& id, const QString& nome,
                         const std::function<QStringList(const bd::Linha&)>& problemas);

// A refused field of one employee's record as the refusal names it: "Servidor <code> -
// <name>: <reason>".
QString NoServidor(const QString& id, const QString& nome, const QString& erro);

// The refusal of an agreement value a file cannot carry, naming where it is corrected:
// "Atenção, arquivo não gerado: <problem> do convênio <code>; corrija-o em "Convênios"."
QString RecusaDoConvenio(const QString& problema, const QString& codigoConvenio);

// The agreement's CNPJ refused as the other files refuse a CNPJ; empty when it is valid.
QString RecusaCnpjConvenio(const QString& cnpj, const QString& codigoConvenio);

// Several refusals in one message, so that the clerk sees all at once; empty when all are.
QString JuntaRecusas(const QStringList& recusas);

}  // namespace remessa
