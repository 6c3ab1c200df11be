#pragma once

#include "reports/uFiltrosRelatorio.h"
#include "reports/uFrm_Relatorio.h"

// "BA - Boletim de Alterações": employee by employee, the block of the employee's
// identification, every entry of the period with its level, instalment and amount, the
// employee's totals and message (the birthday message in the employee's birth month, compared
// with the session's payroll month); at the end the grand totals and the number of employees.
// No page header; "Pág.  n" at the foot of every page.
class TFrm_BoletimAlteracoes : public TFrm_Relatorio {
 public:
  enum class Escopo { Filtros, CentroCusto, Locacao };

  TFrm_BoletimAlteracoes(bd::Conexao& conexao, Escopo escopo);

  // The employees (cdsDados, also named cdsFuncionarios) and their entries.
  rel::ConjuntoConsulta& cdsFuncionarios;
  rel::ConjuntoConsulta cdsFolha_Rubricas;

  rel::SubDetalhe* QRSubDetail1 = nullptr;
  rel::Banda* GroupHeaderBand1 = nullptr;  // column titles
  rel::Banda* GroupFooterBand1 = nullptr;  // message and employee totals
  rel::Banda* PageFooterBand1 = nullptr;
  // Starts a page when the cost centre or work place changes (range members only).
  rel::Grupo* QRGroup1 = nullptr;
  rel::Controle* Folha = nullptr;
  rel::Controle* Servidores = nullptr;

  void QR_RelatorioBeforePrint() override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;
  void DetailBand1AfterPrint(rel::Banda& banda, bool impressa) override;

 protected:
  // Opener steps: the period and `outros` as parameters, the order, the period label.
  void AbreBoletim(const Periodo& periodo, const bd::Parametros& outros);

 private:
  void montaBloco(double w);
  void montaLinhas(double w);
  void montaResumo(double w);
  void linhaAntes(rel::Banda& banda);

  Escopo escopo_;
  // The session period as the form was made: the birthday message follows its month, not
  // the month printed.
  Periodo sessao_;
  int quantidade_ = 0;
  Dinheiro creditos_, debitos_, creditosGeral_, debitosGeral_;
};

// Every employee, narrowed by the report selector's nine filters (A4 landscape). Without
// filters it lists also an employee without a month record in the period.
class TFrm_BoletimFiltros : public TFrm_BoletimAlteracoes {
 public:
  explicit TFrm_BoletimFiltros(bd::Conexao& conexao);
  void Abre(const Periodo& periodo, const FiltrosRelatorio& filtros = {});
};

// Active employees of a range of cost centres (24, with the cost centre in the block) or of
// work places (29), A4 portrait, a new page at each change.
class TFrm_BoletimFaixa : public TFrm_BoletimAlteracoes {
 public:
  using TFrm_BoletimAlteracoes::TFrm_BoletimAlteracoes;
  void Abre(const Periodo& periodo, const QString& um, const QString& dois);
};

class TFrm_BoletimCentros : public TFrm_BoletimFaixa {
 public:
  explicit TFrm_BoletimCentros(bd::Conexao& conexao);
};

class TFrm_BoletimLocacoes : public TFrm_BoletimFaixa {
 public:
  explicit TFrm_BoletimLocacoes(bd::Conexao& conexao);
};
