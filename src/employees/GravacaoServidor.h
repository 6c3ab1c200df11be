#pragma once

#include <QString>

namespace bd {
class Transacao;
}
namespace cad {
class Conjunto;
}

namespace srv {

// The first statements of the employee record's apply: the employee's month record of the
// period is locked, as the run over the period locks it before it stores him, so that the
// save waits (up to the connection's bounded wait) for a run storing him instead of landing
// between its reading and its store; then the period must still be open, read in the
// transaction that writes (closing a period locks its month records, so it waits for a save
// under way and a later save finds it closed). Whether the rows the record writes are still
// the ones it was read with, the apply checks next (cad::DescricaoConjunto::conferirTodas).
// Refuses with cad::RecusaAplicacao, naming the employee or the period; nothing is written
// then. A month record not stored yet has nothing to lock. Throws bd::ErroBanco.
void TravaMensalDoRegistro(bd::Transacao& t, const cad::Conjunto& registro);

// The employee as the register's messages name him: "o servidor 00000003 - NOME", with the
// name as stored (the one the other workstation knows him by).
QString ServidorNaMensagem(const cad::Conjunto& registro);

}  // namespace srv
