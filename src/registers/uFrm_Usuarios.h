#pragma once

#include "registers/DescricaoCadastro.h"

namespace cad {

// The users register ("Usuários"): code, name, CPF, level and password of the operators of
// the system, the main-menu items granted to each (three check lists, "Cadastros",
// "Relatórios" and "Outros", filled from the menu table by right class) and the cost
// centres whose employees each may maintain. Browsing, the lists show the grants of the user
// shown, read only. The CPF is a key, typed when a user is inserted; a user stored without
// one gets it typed once, on Alterar.
//
// Passwords are never read back nor shown: the two password edits start empty, an empty
// pair on Alterar keeps the stored hash, and a new password typed twice is stored as an
// Argon2id hash (CONFIRMA keeps nothing). The user row, its grants and its centres are
// written in one transaction. Every successful save sets AcessosAlterados; the register's
// opener then ends the program, so that the new rights take effect at the next login.
DescricaoCadastro DescricaoUsuarios();

}  // namespace cad
