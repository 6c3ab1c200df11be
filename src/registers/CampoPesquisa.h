#pragma once

#include "registers/DescricaoCadastro.h"

namespace cad {

// A code of another register on a register window: the code's edit, the lookup button
// beside it and the read-only name beside that. The code is picked in the lookup or typed;
// either way it is padded to the lookup's key width and its name is read by a bound query.
// The name column must be in the register's rows (its query joins the name in) and is never
// written.
struct CampoPesquisa {
  QString procura;  // the lookup's class, "TFrm_ProcuraSecretarias"
  CampoTela codigo;
  CampoTela nome;
  QString botao;  // "SpeedButton4"
  QString legendaBotao;
  QString mensagemNavegando = QStringLiteral("Atenção, primeiro clique em alterar!");
};

// Declares the field on a register: the two controls (at the code's level and page), the
// button, the padding and the name look-up.
void AdicionaCampoPesquisa(DescricaoCadastro& d, CampoPesquisa campo);

}  // namespace cad
