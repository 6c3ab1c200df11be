#pragma once

#include "reports/uFrm_Relatorio.h"
#include "reports/uRelatoriosPeriodo.h"

// Summaries of one period's month records under the selector's nine filters, one row per
// group with its number of employees, gross, deductions and net, and the grand totals:
//   TFrm_ResumoPorLocacao  by work place;
//   TFrm_ResumoPorCentro  by cost centre;
//   TFrm_ResumoPorBanco  by the employee's bank (those without one form one empty group);
//   TFrm_ResumoPorAgencia  by the employee's bank and agency.
// An empty summary gives no page; a footer prints the page number on every page.
class TFrm_ResumoPorGrupo : public TFrm_Relatorio {
 public:
  enum class Agrupamento { Locacao, Centro, Banco, Agencia };

  TFrm_ResumoPorGrupo(bd::Conexao& conexao, Agrupamento agrupamento);

  rel::Banda* PageFooterBand1 = nullptr;
  rel::Controle* T1 = nullptr;
  rel::Controle* T2 = nullptr;
  rel::Controle* T3 = nullptr;
  rel::Controle* TT0 = nullptr;
  rel::Controle* TT1 = nullptr;
  rel::Controle* TT2 = nullptr;
  rel::Controle* TT3 = nullptr;

  // The opener's steps: the period's groups under the filters, the body record and the
  // header.
  void Abre(const ValoresPeriodo& valores);

  void QR_RelatorioBeforePrint() override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

 private:
  std::int64_t quantidade_ = 0;
  Dinheiro bruto_, desconto_, liquido_;
};

class TFrm_ResumoPorLocacao : public TFrm_ResumoPorGrupo {
 public:
  explicit TFrm_ResumoPorLocacao(bd::Conexao& c) : TFrm_ResumoPorGrupo(c, Agrupamento::Locacao) {}
};
class TFrm_ResumoPorCentro : public TFrm_ResumoPorGrupo {
 public:
  explicit TFrm_ResumoPorCentro(bd::Conexao& c) : TFrm_ResumoPorGrupo(c, Agrupamento::Centro) {}
};
class TFrm_ResumoPorBanco : public TFrm_ResumoPorGrupo {
 public:
  explicit TFrm_ResumoPorBanco(bd::Conexao& c) : TFrm_ResumoPorGrupo(c, Agrupamento::Banco) {}
};
class TFrm_ResumoPorAgencia : public TFrm_ResumoPorGrupo {
 public:
  explicit TFrm_ResumoPorAgencia(bd::Conexao& c) : TFrm_ResumoPorGrupo(c, Agrupamento::Agencia) {}
};
