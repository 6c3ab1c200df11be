#pragma once

#include "app/dados/Linha.h"
#include "returns/ConfereRetorno.h"
#include "returns/GeraRais.h"

// What the RAIS checks before it writes: the identifiers and dates it carries of the body,
// of the dialog and of each bond. Each fault goes to the refusal, naming where it is
// corrected.
namespace rais {

// The body's CNPJ, municipality and CNAE codes, the responsible's inscription (a CNPJ or a
// CPF by its type), CPF and birth date; the dialog's date of generation and contribution
// CNPJs (zeros for none).
void ConfereOrgao(const bd::Linha& orgao, const Pedido& p, retornos::Pendencias& r);

// Each bond's CPF, PIS and birth date (the list's columns), and one person per CPF and per
// PIS.
void ConfereVinculos(const bd::Linhas& vinculos, retornos::Pendencias& r);

}  // namespace rais
