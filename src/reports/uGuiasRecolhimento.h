#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

#include "reports/uContribuicoesRelatorio.h"
#include "reports/uFrm_Relatorio.h"

// "GUIA DE RECOLHIMENTO": one page stating, for one payroll period, what the body pays to a
// social-security regime: the contributions withheld and the employer's share (and, for the
// general regime, the work-accident share RAT × FAP), less the family allowance, maternity
// pay and sickness allowance advanced on the regime's behalf, with the base, the head counts
// and the rates of the table in force at the last day of the period's SEFIP month. Seven
// forms share it, each below with what sets it apart.
//
// The guide takes only the frame's life cycle: no page header, column header, record
// counter or summary, and no logo. Its one band, DetailBand1, prints once.
class TFrm_GuiaRecolhimento : public TFrm_Relatorio {
 public:
  enum class Escopo {
    Orgao,     // the active month records of the whole body
    Centros,   // ... of a range of cost centres (UM, DOIS)
    Locacoes,  // ... of a range of work places (UM, DOIS)
    Selecao,   // positive lines of SEFIP employees under the selector's nine filters
  };
  struct Variante {
    // The events of the general regime (998/995, 898, 788); otherwise the body's own
    // (997/994, 897, 787).
    bool eventosInss;
    // Boxes 1-20 with the RAT; otherwise the own regime's boxes 1-18.
    bool layoutInss;
    Escopo escopo;
    // Heads counted by the employee's bond ("4" retired, "5" pensioner); otherwise by the
    // month record's functional state.
    bool classificaPorVinculo;
    // Maternity pay from the month records; otherwise from the event 887 lines.
    bool maternidadeDoMensal;
    // The RAT × FAP share is due (never on the own regime).
    bool aplicaRat;
    // The regime's name is the fund's (NomeFundoPrevidencia), set by the opener.
    bool nomeDoFundo = false;
  };

  TFrm_GuiaRecolhimento(bd::Conexao& conexao, const Variante& variante);

  const Variante& variante() const { return variante_; }

  // The employee's payroll lines of the period in the guide's scope, by employee and event.
  rel::ConjuntoConsulta cdsFinanceiro;

  rel::Controle* QRLabel1 = nullptr;  // the regime's name
  // Box values by number (camp[1] .. camp[18] or camp[20]); camp[0] unused.
  QList<rel::Controle*> camp;

  // The rates in force, read by the opener (public so that a dispatch may show them).
  AliquotasTabela aliquotas;

  // Opener steps: the SEFIP competence of the chosen period (MES, ANO), the table in force
  // at its last day, the period's lines with `parametros` (UM and DOIS of a range, or the
  // selector's nine filters), and the labels: EMPRESA the body's name, box 2 `descricao`
  // ("G E R A L", a range's first name, or the selector's description of its filters), the
  // competence box. The form then only needs previewing.
  void Abre(const Periodo& periodo, const QString& descricao,
            const QList<QPair<QString, QString>>& parametros = {});

  void QR_RelatorioBeforePrint() override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

  // Box 2's text when a period dialog opens the guide for the whole body.
  static QString DescricaoGeral() { return QStringLiteral("G E R A L"); }
  // UM and DOIS of a range of codes.
  static QList<QPair<QString, QString>> Faixa(const QString& um, const QString& dois);

 private:
  void monta();
  rel::Controle* caixa(int numero, const QString& legenda, double x, double y, double largura,
                       rel::Alinhamento alinhamento);

  bd::Conexao& conexao_;
  Variante variante_;
  QString competencia_;
};

// RPPS, whole body, from the period dialog (code 3).
class TFrm_GuiaRppsGeral : public TFrm_GuiaRecolhimento {
 public:
  explicit TFrm_GuiaRppsGeral(bd::Conexao& c);
};
// RPPS, a range of cost centres (cost-centre and bond dialogs, code 3).
class TFrm_GuiaRppsCentros : public TFrm_GuiaRecolhimento {
 public:
  explicit TFrm_GuiaRppsCentros(bd::Conexao& c);
};
// RPPS, a range of work places (work-place dialog, code 3).
class TFrm_GuiaRppsLocacoes : public TFrm_GuiaRecolhimento {
 public:
  explicit TFrm_GuiaRppsLocacoes(bd::Conexao& c);
};
// INSS under the selector's filters (selector code 6, "Guia de Recolhimento - INSS"; period
// dialog, code 4).
class TFrm_GuiaInssFiltros : public TFrm_GuiaRecolhimento {
 public:
  explicit TFrm_GuiaInssFiltros(bd::Conexao& c);
};
// INSS, a range of cost centres (cost-centre and bond dialogs, code 4).
class TFrm_GuiaInssCentros : public TFrm_GuiaRecolhimento {
 public:
  explicit TFrm_GuiaInssCentros(bd::Conexao& c);
};
// INSS, a range of work places (work-place dialog, code 4).
class TFrm_GuiaInssLocacoes : public TFrm_GuiaRecolhimento {
 public:
  explicit TFrm_GuiaInssLocacoes(bd::Conexao& c);
};
// RPPS on the INSS boxes under the selector's filters (selector code 20, "Guia de
// Recolhimento - RPPS"): the regime's name is the fund's (NomeFundoPrevidencia) and the RAT
// is zero.
class TFrm_GuiaRppsFiltros : public TFrm_GuiaRecolhimento {
 public:
  explicit TFrm_GuiaRppsFiltros(bd::Conexao& c);
};

// The guide of that form number (49, 50, 51, 52, 53, 54 or 81) for the dispatch of the
// dialogs; null for another number.
std::unique_ptr<TFrm_GuiaRecolhimento> NovaGuiaRecolhimento(int numero, bd::Conexao& conexao);
