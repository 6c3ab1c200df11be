#pragma once

#include "reports/uFrm_Relatorio.h"

// "CTD - Certidão de Tempo de Serviço": an employee's functional data, one line per calendar
// year from the admission to the end of the session's payroll month (the SEFIP competence of
// a thirteenth or complementary period) with the gross days, the absences and the net days,
// their totals, and the certificate of the net time in figures and words, dated and signed
// for the employing body. The body prints once.
//
// Parameters of cdsServidores: UM (the employee), MES and ANO (the session period, for the
// position and work place of its month record).
class TFrm_CertidaoTempoServico : public TFrm_Relatorio {
 public:
  explicit TFrm_CertidaoTempoServico(bd::Conexao& conexao);

  rel::ConjuntoConsulta cdsServidores;
  // One line per year of the certificate, computed when the report starts.
  rel::ConjuntoLinhas cdsAnos;
  rel::SubDetalhe* QRSubDetail1 = nullptr;
  rel::Banda* Totais = nullptr;
  rel::Controle* Certificado = nullptr;

  void QR_RelatorioBeforePrint() override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

 private:
  QString campo(const char* coluna) const;
  void calculaAnos();
  QString sentenca() const;

  bd::Conexao& conexao_;
  // The session period as the certificate was opened: it ends the last year.
  Periodo periodo_;
  rel::ConjuntoLinhas certidao_;
  bd::Linhas anos_;
  QDate fim_;
  std::int64_t totalBruto_ = 0, totalFaltas_ = 0, totalLiquido_ = 0;
};
