#pragma once

#include "reports/uFrm_Relatorio.h"
#include "reports/uRelatoriosPeriodo.h"

// "Resumo Geral" of a payroll: one line per event used with its type, the number of entries
// and the total credited or debited, then the totals of credits, debits and net, the number
// of event lines and the number of employees (counted from the month records, so an employee
// without entries counts too). An empty period gives no page. The column titles print only
// on a page where an event line printed after them; the summary ends its page.
//
// Four members share the layout, told apart by their scope:
//   TFrm_ResumoGeralFiltros  one period, all employees, under the selector's nine filters;
//   TFrm_ResumoGeralCentros  one period, active employees of a cost-centre range (UM, DOIS);
//   TFrm_ResumoGeralLocacoes  one period, active employees of a work-place range (UM, DOIS);
//   TFrm_ResumoGeralAno  every period of the year from an initial month on (MES compared as
//                     text, so the thirteenth and complementary periods come in), active
//                     employees, each counted once.
class TFrm_ResumoGeral : public TFrm_Relatorio {
 public:
  enum class Escopo { Filtros, Centros, Locacoes, Ano };

  TFrm_ResumoGeral(bd::Conexao& conexao, Escopo escopo);

  // The number of employees of the scope (one row, QUANTIDADE).
  rel::ConjuntoConsulta cdsServidores;

  rel::Controle* TIPO = nullptr;
  rel::Controle* TR = nullptr;  // quantity
  rel::Controle* T1 = nullptr;  // credit
  rel::Controle* T2 = nullptr;  // debit
  rel::Controle* TT1 = nullptr;
  rel::Controle* TT2 = nullptr;
  rel::Controle* TT3 = nullptr;
  rel::Controle* Servidores = nullptr;

  // The opener's steps before the preview: both queries with the period and the scope's
  // values, the body record and the header ("Folha : " month "/" year, or the year alone
  // for the year's summary).
  void Abre(const ValoresPeriodo& valores);

  void QR_RelatorioBeforePrint() override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

 private:
  Escopo escopo_;
  Dinheiro creditos_, debitos_;
};

class TFrm_ResumoGeralFiltros : public TFrm_ResumoGeral {
 public:
  explicit TFrm_ResumoGeralFiltros(bd::Conexao& c) : TFrm_ResumoGeral(c, Escopo::Filtros) {}
};
class TFrm_ResumoGeralCentros : public TFrm_ResumoGeral {
 public:
  explicit TFrm_ResumoGeralCentros(bd::Conexao& c) : TFrm_ResumoGeral(c, Escopo::Centros) {}
};
class TFrm_ResumoGeralLocacoes : public TFrm_ResumoGeral {
 public:
  explicit TFrm_ResumoGeralLocacoes(bd::Conexao& c) : TFrm_ResumoGeral(c, Escopo::Locacoes) {}
};
class TFrm_ResumoGeralAno : public TFrm_ResumoGeral {
 public:
  explicit TFrm_ResumoGeralAno(bd::Conexao& c) : TFrm_ResumoGeral(c, Escopo::Ano) {}
};
