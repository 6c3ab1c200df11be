#pragma once

#include <QString>

#include "exports/ContrachequeOnline.h"
#include "reports/uFrm_Relatorio.h"

class QWidget;

// The employees an online-payslip script selects, one row each: the general dialog's listing
// (200) and the cost-centre dialog's (201), twins over the same selection as the script.
class TFrm_ListagemContrachequesOnline : public TFrm_Relatorio {
 public:
  explicit TFrm_ListagemContrachequesOnline(
      bd::Conexao& conexao, contracheque::Modelo modelo = contracheque::Modelo::Geral);
};

class TFrm_ListagemContrachequesOnlineCentros : public TFrm_ListagemContrachequesOnline {
 public:
  explicit TFrm_ListagemContrachequesOnlineCentros(bd::Conexao& conexao);
};

// Lays out the listing of `pedido` (200 for the general selection, 201 for the cost-centre
// one) with the period text `periodo` ("03/2020") and the session's report title.
rel::Documento ListagemContrachequesOnline(bd::Conexao& conexao, const contracheque::Pedido& pedido,
                                           const QString& periodo);
// The same, previewed; a failure is logged and shown.
void AbreListagemContrachequesOnline(const contracheque::Pedido& pedido, const QString& periodo);
