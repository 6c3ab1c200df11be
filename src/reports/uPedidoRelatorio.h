#pragma once

#include <QString>

#include "app/dados/Parametros.h"
#include "app/dados/Periodo.h"
#include "reports/uFiltrosRelatorio.h"

class TFrm_Relatorio;

// What the report selector hands a form it opens: the chosen period, the nine filters and
// the description of the filters in force (the `Selecionado` label).
struct PedidoSelecao {
  Periodo periodo;
  FiltrosRelatorio filtros;
  QString selecionado;
};

// Fills a form as the report selector does before the preview: the body record opened,
// the report's dataset opened with MES, ANO and the nine filters as text (and `extras`,
// typed, for the parameters a form adds), and the header of a dialog's form.
void AbreFormularioSelecao(TFrm_Relatorio& formulario, const PedidoSelecao& pedido,
                           const bd::Parametros& extras = {});

// Sets on the form's report dataset, closed, MES, ANO, the filters and `extras`; a name the
// query does not have is skipped.
void DefineParametrosSelecao(TFrm_Relatorio& formulario, const PedidoSelecao& pedido,
                             const bd::Parametros& extras = {});
