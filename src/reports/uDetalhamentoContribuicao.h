#pragma once

#include <QString>
#include <memory>

#include "reports/uContribuicoesRelatorio.h"
#include "reports/uFiltrosRelatorio.h"
#include "reports/uFrm_Relatorio.h"

// How a social-security contribution of one period was formed: the contribution event's
// lines totalled per event (credit, debit, count), and under each, "DETALHAMENTO DA BASE DE
// CÁLCULO": the base events the catalogue records for it with their count, the base as
// calculated and the part of it under the ceiling, then the closing figures (employer's
// share, RAT × FAP, what the employees had withheld and, on the INSS detail of all
// employees, the net due). A period without the contribution's lines prints nothing.
//
// Four forms share it, each described by its Variante: the INSS detail of all employees
// (77, events 998 and 995, each event's block with its own bases and closing figures, the
// allowances deducted once) and of one employee's chosen event (78), the RPPS detail of a
// chosen event of all employees (79) and of one employee (80).
class TFrm_DetalhamentoContribuicao : public TFrm_Relatorio {
 public:
  // The closing figures of a block.
  enum class Fechamento {
    InssGeral,     // employer, RAT × FAP, withheld, the allowances deducted and the net due
    InssServidor,  // employer, the employee's rate, RAT × FAP, withheld and the employer's value
    Rpps,          // the employer's rate and value
    RppsServidor,  // the employer's rate and value, the employee's rate and what was withheld
  };

  // What sets each form apart.
  struct Variante {
    bool inss;         // general regime; otherwise the body's own
    bool porServidor;  // one employee's lines; otherwise the selector's filters
    bool comReal;      // the base under the ceiling ("Base de Cálculo para Retenção")
    // Both contribution events of the general regime at once (the monthly and the
    // thirteenth), each block with its own base events, and the family allowance and
    // maternity pay read to be deducted once; otherwise the one chosen event.
    bool eventosDoRegime;
    // Each block closes right under it (a group footer; the summary prints empty); otherwise
    // the report closes once, in the summary, with the head count beside the row count.
    bool fechamentoPorBloco;
    Fechamento fechamento;
    // Captions as each form spaces them: the base events' base column, the head count and
    // the count of base events.
    const char16_t* legendaBase;
    const char16_t* legendaServidores;
    const char16_t* legendaRegistros;
  };

  // What the opener gives the form.
  struct Pedido {
    Periodo periodo;
    FiltrosRelatorio filtros;  // of all employees
    QString selecionado;       // the selector's description of its filters (of all employees)
    QString evento;            // the chosen event (without eventosDoRegime)
    QString servidor;          // the chosen employee (porServidor)
  };

  TFrm_DetalhamentoContribuicao(bd::Conexao& conexao, const Variante& variante);

  const Variante& variante() const { return variante_; }

  // Base events of the current contribution row.
  rel::ConjuntoConsulta cdsDetalhamento;
  // Head count of the employees with a line of the contribution in the period.
  rel::ConjuntoConsulta cdsServidores;
  // With eventosDoRegime: the family-allowance total and the month records' maternity pay.
  rel::ConjuntoConsulta cdsSalarioFamilia;
  rel::ConjuntoConsulta cdsSalarioMaternidade;

  rel::SubDetalhe* QRSubDetail1 = nullptr;
  rel::Banda* GroupHeaderBand1 = nullptr;
  rel::Banda* GroupFooterBand1 = nullptr;  // fechamentoPorBloco only
  rel::Banda* PageFooterBand1 = nullptr;

  // Rates of the table in force at the last day of the chosen month.
  AliquotasTabela aliquotas;

  // Opener steps: the datasets' parameters, the table in force, the header labels (Estado,
  // EMPRESA, Titulo, Exercicio and, with the selector, Selecionado); then the datasets are
  // opened and the form only needs previewing.
  void Abre(const Pedido& pedido);

  void QR_RelatorioBeforePrint() override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;
  void QRSubDetail1BeforePrint(rel::Banda& banda, bool& imprimir);

  // A closing figure or caption by its name (Registros, Servidores, DD0, LPatronal, ...).
  rel::Controle& Figura(const QString& nome) const;

 private:
  void montaColunas();
  void montaDetalhamento();
  void montaFechamento();
  void fechamentoInssGeral();
  void fechamentoInssServidor();
  void fechamentoRpps();
  void fechamentoRppsServidor();
  rel::Banda& bandaFechamento() const;
  QString tituloServidor(const Pedido& p) const;

  bd::Conexao& conexao_;
  Variante variante_;
  rel::Controle* tr_ = nullptr;
  rel::Controle* t1_ = nullptr;
  rel::Controle* t2_ = nullptr;
  rel::Controle* t3_ = nullptr;
  rel::Controle* d1_ = nullptr;
  rel::Controle* d2_ = nullptr;

  // Report state, reset when the report starts; the block's totals also at each master row.
  Dinheiro credito_, debito_, totalCredito_, totalDebito_, retido_;
  std::int64_t quantidade_ = 0;
  int linhasBloco_ = 0;
  std::int64_t totalQuantidade_ = 0;
  Dinheiro totalNormal_;
  ValorExato totalReal_;
  // The master row's employee rate (porServidor).
  regras::Taxa aliquotaServidor_;
  // InssGeral: the contribution event whose block deducts the family allowance and maternity.
  QString blocoDeducoes_;
};

class TFrm_DetalhamentoInss : public TFrm_DetalhamentoContribuicao {
 public:
  explicit TFrm_DetalhamentoInss(bd::Conexao& c);
};
class TFrm_DetalhamentoInssServidor : public TFrm_DetalhamentoContribuicao {
 public:
  explicit TFrm_DetalhamentoInssServidor(bd::Conexao& c);
};
class TFrm_DetalhamentoRpps : public TFrm_DetalhamentoContribuicao {
 public:
  explicit TFrm_DetalhamentoRpps(bd::Conexao& c);
};
class TFrm_DetalhamentoRppsServidor : public TFrm_DetalhamentoContribuicao {
 public:
  explicit TFrm_DetalhamentoRppsServidor(bd::Conexao& c);
};

// The detail report of that form number (77, 78, 79 or 80) for the dispatch of the report
// selector and the period dialog; null for another number.
std::unique_ptr<TFrm_DetalhamentoContribuicao> NovoDetalhamentoContribuicao(int numero,
                                                                            bd::Conexao& conexao);
