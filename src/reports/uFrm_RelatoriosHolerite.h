#pragma once

#include "reports/uFiltrosRelatorio.h"
#include "reports/uHolerite.h"

// The payslips of a payroll period ("Holerites"), one per employee with a positive net,
// sorted by work place and name, following one another down the pages (each whole on one
// page). An empty selection prints one blank slip.

// Every employee of the period, narrowed by the report selector's nine filters (no
// situation imposed: suspended and dismissed employees with a positive net print too).
class TFrm_HoleritesFiltros : public TFrm_Holerite {
 public:
  explicit TFrm_HoleritesFiltros(bd::Conexao& conexao);
  // The opener's steps: the period and the filters, the period's messages.
  void Abre(const Periodo& periodo, const FiltrosRelatorio& filtros = {});
};

// Active employees whose month record's cost centre (27) or work place (28) lies in the
// range UM..DOIS, compared as text, both ends included.
class TFrm_HoleriteFaixa : public TFrm_Holerite {
 public:
  TFrm_HoleriteFaixa(bd::Conexao& conexao, const QString& coluna);
  void Abre(const Periodo& periodo, const QString& um, const QString& dois);
};

class TFrm_HoleritesCentros : public TFrm_HoleriteFaixa {
 public:
  explicit TFrm_HoleritesCentros(bd::Conexao& conexao);
};

class TFrm_HoleritesLocacoes : public TFrm_HoleriteFaixa {
 public:
  explicit TFrm_HoleritesLocacoes(bd::Conexao& conexao);
};
