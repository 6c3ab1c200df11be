#pragma once

#include <QString>

namespace bd {
class Conexao;
}

// One employee's month is stored by two writers: the run over the period and the employee
// register's save. Each stores him in one transaction whose first statement locks his month
// record (his MENSAL row of the period), waiting for whoever holds it; so neither lands
// between the other's reading and its store, and what the one commits the other reads (the
// run) or finds changed (the register).
namespace regras {

// The statement that reads `colunas` of the employee's month record (:S, :MES, :ANO) and
// locks it for the rest of the transaction.
QString SqlTravaMensal(const QString& colunas);

// The employee's name for a message (empty when it cannot be read); never throws.
QString NomeDoServidor(bd::Conexao& con, const QString& servidor);

// The run's failure when another workstation was saving the employee while the run stored
// him.
QString MensagemServidorEmGravacaoNoCalculo(const QString& servidor, const QString& nome);

// The register's refusals, nothing saved: another workstation is storing the employee (a
// run of the period, `emCalculo`, or another save) right now; or it stored him after he was
// opened here, so that what is on screen is no longer what is stored.
QString MensagemServidorEmGravacao(const QString& servidor, const QString& nome, bool emCalculo,
                                   const QString& mes, const QString& ano);
QString MensagemServidorAlterado(const QString& servidor, const QString& nome, bool emCalculo,
                                 const QString& mes, const QString& ano);

}  // namespace regras
