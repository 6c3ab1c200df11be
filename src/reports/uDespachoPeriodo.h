#pragma once

#include <vector>

#include "reports/uDespachoSelecao.h"

// The period dialogs: what each one shows beyond the period, and its code table (the rows
// are run by the selector's dispatch, with the dialog's period, range or dates in the run).

// A range of codes a dialog narrows its report to, with the names looked up beside them.
struct DescricaoFaixaCodigos {
  const char16_t* rotuloInicial;
  const char16_t* rotuloFinal;
  int tamanho;             // the codes are padded with "0" to this length
  const char16_t* nomeUm;  // the name edits
  const char16_t* nomeDois;
  // The lookup dialog; its register gives the name of a typed code.
  const char16_t* procura;
  // Shown when a name is empty at "Visualizar".
  const char16_t* mensagemSemNome;
};

struct DescricaoDialogoPeriodo {
  enum class Forma {
    Periodo,  // the period list, the code and the year
    Ano,      // the year alone
  };
  const char16_t* classe;  // window registry name, "TFrm_MesAno"
  const char16_t* objeto;  // "Frm_MesAno"
  const char16_t* titulo;  // the caption
  Forma forma;
  // The period code must be "01" to "30" (not in the date-range dialog).
  bool confereMes;
  // The list is first in the tab order (secretariat and date dialogs); otherwise last.
  bool listaPrimeiro;
  const DescricaoFaixaCodigos* faixa;  // null without a range
  bool datas;                          // the two dates of the date-range dialog
  const std::vector<LinhaDespacho>& (*tabela)();
};

// The seven dialogs, in menu order.
const std::vector<DescricaoDialogoPeriodo>& DialogosPeriodo();
// The row of a code in a dialog's table; null for a code it does not know.
const LinhaDespacho* LinhaDoDialogo(const DescricaoDialogoPeriodo& dialogo, int codigo);
