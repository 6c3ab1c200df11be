#pragma once

#include <QString>
#include <functional>

#include "app/dados/ErroFolha.h"

namespace bd {
class Conexao;
}

// One employee's month is stored by two writers: the run over the period and the employee
// register's save. Each stores him in one transaction whose first statement locks his month
// record (his MENSAL row of the period), waiting (up to the connection's bounded wait) for
// whoever holds it; so neither lands between the other's reading and its store, and what the
// one commits the other reads (the run) or finds changed (the register).
namespace regras {

// The statement that reads `colunas` of the employee's month record (:S, :MES, :ANO) and
// locks it for the rest of the transaction.
QString SqlTravaMensal(const QString& colunas);

// The employee's name for a message (empty when it cannot be read); never throws.
QString NomeDoServidor(bd::Conexao& con, const QString& servidor);

// The employee as messages name him: "o servidor 00000003 - NOME" ("o servidor 00000003"
// without a name).
QString OServidor(const QString& servidor, const QString& nome);

// The run's failure when another workstation held the employee while the run stored him
// (`quem`, as QuemSegura words it: "por outro usuário no cadastro de servidores em outra
// estação de trabalho").
QString MensagemServidorEmGravacaoNoCalculo(const QString& servidor, const QString& nome,
                                            const QString& quem);

// The refusal of a bulk writer (a tool, an import) whose write met an employee's row that
// another workstation held past the bounded wait, or changed meanwhile: it names him and who
// held him. The writer's transaction, rolled back by its owner, wrote nothing.
class ServidorEmUso : public Recusa {
 public:
  using Recusa::Recusa;
};

// Runs `escrita`, one employee's statements of a bulk writer on `con`; a conflict with
// another workstation (or a key the writer found free, taken meanwhile) becomes
// ServidorEmUso, naming him (`nome`, or his name as stored).
void EscritaDoServidor(bd::Conexao& con, const QString& servidor,
                       const std::function<void()>& escrita, const QString& nome = {});

}  // namespace regras
