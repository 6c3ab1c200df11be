#pragma once

namespace bd {
class Transacao;
}
namespace cad {
class Conjunto;
}

namespace srv {

// The first statements of the employee record's apply: the employee's month record of the
// period is locked, as the run over the period locks it before it stores him, so that the
// save waits for a run storing him instead of landing between its reading and its store;
// then the stored month record must still be the one the record was read with (or last
// saved as): a run or another workstation that stored him since would otherwise be
// overwritten column by column by a month calculated from the old rows. Refuses with
// cad::RecusaAplicacao, naming the employee; nothing is written then. A month record not
// stored yet has nothing to lock. Throws bd::ErroBanco.
void TravaMensalDoRegistro(bd::Transacao& t, const cad::Conjunto& registro);

}  // namespace srv
