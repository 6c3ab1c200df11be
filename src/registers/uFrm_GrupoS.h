#pragma once

#include "registers/DescricaoCadastro.h"

class TFrm_Cadastro;

namespace cad {

// The employee groups (TFrm_GrupoS): a register of the newer template whose code has three
// digits, deleted at once with its members, and whose "&Servidores" button opens the list
// of the group's members.
DescricaoCadastro DescricaoGrupoS();

// The members of the group named by IdGrupoMembros (TFrm_GrupoSServidores): one tab with
// the member row and a grid of every member; each save, cancel and delete reads the list
// again.
DescricaoCadastro DescricaoGrupoSServidores();

// "&Servidores" of the group register: the member list of the group shown, then the group
// read again.
void AbreMembrosDoGrupo(TFrm_Cadastro& grupos);

void RegistraCadastrosGrupoS();

}  // namespace cad
