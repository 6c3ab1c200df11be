#pragma once

#include <array>

#include "reports/uFrm_Relatorio.h"
#include "reports/uPedidoRelatorio.h"

// The audit comparisons of the chosen payroll period with a comparison period, under the
// report selector's filters, over the database's audit procedures: listing 107 event by
// event (SP_AUDITORIA01: entries, credit and debit of each event in each period and the
// differences), listing 108 employee by employee (SP_AUDITORIA02: credit, debit and net of
// each employee whose figures changed). Selector forms that print nothing when there is
// nothing to compare, with the page number also in a page footer.
class TFrm_RelatorioAuditoria : public TFrm_Relatorio {
 public:
  // `grupos`: the column groups that take a period label on the column header's upper
  // line (4 in listing 107, 3 in 108).
  TFrm_RelatorioAuditoria(bd::Conexao& conexao, int grupos);

  rel::Banda* PageFooterBand1 = nullptr;
  // The period labels of the column header: ATUAL1.. (chosen period), COMPARA1..
  // (comparison period).
  std::vector<rel::Controle*> ATUAL, COMPARA;

  // The datasets the opener opens besides cdsDados and cdsOrgao.
  virtual void AbreContagens(const PedidoSelecao&, const Periodo&) {}

 protected:
  // A group of three amount columns (comparison, chosen, difference) from `esquerda`, with
  // captions on the lower line and, for groups with a period label, the labels above.
  void adicionaGrupo(int grupo, double esquerda, const QString& titulo, bool comPeriodo);
  // The row labels C1.., and the total labels T1.. under them.
  std::vector<rel::Controle*> C;
  std::vector<rel::Controle*> T;
  static constexpr double kLarguraValor = 17;
  static constexpr double kPasso = 17.5;
  rel::Controle& captionInferior(const QString& nome, const QString& texto, double esquerda,
                                 double largura, rel::Alinhamento a);
};

class TFrm_AuditoriaEventos : public TFrm_RelatorioAuditoria {
 public:
  explicit TFrm_AuditoriaEventos(bd::Conexao& conexao);

  rel::ConjuntoConsulta cdsServidores;         // employees of the chosen period
  rel::ConjuntoConsulta cdsServidoresCompara;  // and of the comparison period
  rel::Controle* ServidoresCompara = nullptr;
  rel::Controle* ServidoresAtual = nullptr;
  rel::Controle* Diferenca = nullptr;

  void AbreContagens(const PedidoSelecao& pedido, const Periodo& compara) override;
  void QR_RelatorioBeforePrint() override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

 private:
  // Credit, debit and net, each comparison, chosen, difference.
  std::array<Dinheiro, 9> totais_{};
};

class TFrm_AuditoriaServidores : public TFrm_RelatorioAuditoria {
 public:
  explicit TFrm_AuditoriaServidores(bd::Conexao& conexao);

  void QR_RelatorioBeforePrint() override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

 private:
  std::array<Dinheiro, 9> totais_{};
};

// Fills an audit form as the report selector does (codes 14 and 15) before the preview:
// the chosen period and filters of `pedido`, the comparison period `compara`.
void AbreAuditoria(TFrm_RelatorioAuditoria& formulario, const PedidoSelecao& pedido,
                   const Periodo& compara);
