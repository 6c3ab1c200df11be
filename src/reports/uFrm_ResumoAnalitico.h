#pragma once

#include <QHash>
#include <array>

#include "reports/uFrm_Relatorio.h"
#include "reports/uRelatoriosPeriodo.h"

// "Resumo Analítico" of a payroll period: one line per employee with the gross pay split
// into base salary, bonus, five-year increment, family allowance (the summary category
// "01".."04" of each entry's event, credit or debit alike), maternity pay (the month
// record's) and everything else (gross less those), then gross, deductions and net; totals
// per group and for the whole report.
//
//   TFrm_ResumoAnaliticoGeral   the whole body under the selector's nine filters;
//   TFrm_ResumoAnaliticoCentros   active employees of a cost-centre range, one group per cost
//   centre; TFrm_ResumoAnaliticoLocacoes   active employees of a work-place range, one group per
//   work place; TFrm_ResumoAnaliticoSemConta  the employees without a complete bank account under
//   the nine
//                      filters, with the account in place of the position.
//
// A group closes with its band (count and totals) just before the next group's first row,
// which starts a new page; the last group's figures print in the summary's first line, over
// the grand line of the whole report.
class TFrm_ResumoAnalitico : public TFrm_Relatorio {
 public:
  enum class Membro { Geral, Centros, Locacoes, SemConta };
  // The printed order the opener sets: by name or by net pay, within the group.
  enum class Ordem { Nome, Liquido };

  TFrm_ResumoAnalitico(bd::Conexao& conexao, Membro membro);

  rel::ConjuntoConsulta cdsFolha_Previdencia;
  // The period's entries with their event's summary category.
  rel::ConjuntoConsulta cdsFolha_Rubricas;
  rel::Grupo* QRGroup1 = nullptr;
  rel::Controle* Registros_T = nullptr;
  rel::Controle* GRegistros = nullptr;

  rel::ConjuntoConsulta& DadosRelatorio() override { return cdsFolha_Previdencia; }

  // The opener's steps before the preview: the employees of the period and scope, their
  // entries, the printed order with the group it implies, the body record and the header.
  void Abre(const ValoresPeriodo& valores, Ordem ordem = Ordem::Nome);

  void QR_RelatorioBeforePrint() override;
  void PageHeaderBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;
  void DetailBand1AfterPrint(rel::Banda& banda, bool impressa) override;
  void QRGroup1AfterPrint(rel::Banda& banda, bool impressa);

  // The nine figures of a row and of the totals, in the order of the captions' columns
  // after the employee: base, bonus, five-year, family, maternity, other, gross,
  // deductions, net.
  static constexpr int kFiguras = 9;
  using Figuras = std::array<Dinheiro, kFiguras>;

 private:
  void leRubricas();
  Figuras figurasDaLinha(const bd::Linha& linha) const;

  Membro membro_;
  // Per employee: base, bonus, five-year and family from the entries.
  QHash<QString, std::array<Dinheiro, 4>> categorias_;
  std::array<rel::Controle*, kFiguras> linha_{}, grupo_{}, grupoBanda_{}, geral_{};
  Figuras totaisGrupo_{}, totaisGerais_{};
  int registrosGrupo_ = 0;
};

class TFrm_ResumoAnaliticoGeral : public TFrm_ResumoAnalitico {
 public:
  explicit TFrm_ResumoAnaliticoGeral(bd::Conexao& c) : TFrm_ResumoAnalitico(c, Membro::Geral) {}
};
class TFrm_ResumoAnaliticoCentros : public TFrm_ResumoAnalitico {
 public:
  explicit TFrm_ResumoAnaliticoCentros(bd::Conexao& c) : TFrm_ResumoAnalitico(c, Membro::Centros) {}
};
class TFrm_ResumoAnaliticoLocacoes : public TFrm_ResumoAnalitico {
 public:
  explicit TFrm_ResumoAnaliticoLocacoes(bd::Conexao& c)
      : TFrm_ResumoAnalitico(c, Membro::Locacoes) {}
};
class TFrm_ResumoAnaliticoSemConta : public TFrm_ResumoAnalitico {
 public:
  explicit TFrm_ResumoAnaliticoSemConta(bd::Conexao& c)
      : TFrm_ResumoAnalitico(c, Membro::SemConta) {}
};
