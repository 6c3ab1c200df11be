#pragma once

#include "reports/uFrm_Relatorio.h"
#include "reports/uPedidoRelatorio.h"

// Listing 106: the letter with which the body authorises its bank to transfer the period's
// net pay from the body's account to its employees' accounts, on US Letter landscape: the
// body and "A  U  T  O  R  I  Z  A  Ç  Ã  O" on every page; on the first page the sentence
// with the debit account and the date, the filter in force and the period; one line per
// employee with positive net pay (agency, account and net value); the number of transfers,
// their total, the date and time of printing and a line for the signature.
//
// The report's rows are `cdsTotal` (parameters MES, ANO and the nine filters). No body
// record: the letter prints no logo and reads no ORGAO row.
class TFrm_AutorizacaoTransferencia : public TFrm_Relatorio {
 public:
  explicit TFrm_AutorizacaoTransferencia(bd::Conexao& conexao);

  rel::ConjuntoConsulta cdsTotal;
  rel::ConjuntoConsulta& DadosRelatorio() override { return cdsTotal; }

  rel::Banda* TitleBand1 = nullptr;  // the sentence, first page only
  rel::Controle* L_CONTA = nullptr;
  rel::Controle* L_Data = nullptr;
  rel::Controle* Filtro = nullptr;
  rel::Controle* L_Referente = nullptr;
  rel::Controle* Transferencias = nullptr;
  rel::Controle* TOTA = nullptr;

  // Transfers counted and net pay totalled, reset when the report starts.
  Dinheiro Total;

  void QR_RelatorioBeforePrint() override;
  void PageHeaderBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

 private:
  void montaCabecalho();
  void montaTitulo();
  void montaColunas();
  void montaResumo();
};

// The debit account of the letter: that of the agreement with the lowest code, as
// "account - digit"; " - " when no agreement is registered.
QString ContaDaAutorizacao(bd::Conexao& conexao);

// Fills the letter as the report selector does (codes 12 and 13) before the preview.
void AbreAutorizacaoTransferencia(TFrm_AutorizacaoTransferencia& formulario, bd::Conexao& conexao,
                                  const PedidoSelecao& pedido);
