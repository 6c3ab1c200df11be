#pragma once

#include <QList>
#include <QString>

#include "app/dados/Periodo.h"
#include "consignments/Credores.h"
#include "reports/uFrm_Relatorio.h"

class QWidget;

// The check listings of a consignment import, for the session period: 700 sums the period's
// consignment entries per event, 701 lists them with their employees (a row whose month
// record is not active on a red band), 702 lists the sheet lines the import rejected. Each
// page shows "Pág.  n/total"; the summary ends the page.
class TFrm_RelatorioConsignados : public TFrm_Relatorio {
 public:
  // Header labels: the body's name, the system's title, the listing's title and the period.
  void PreencheCabecalho(const QString& titulo, const Periodo& periodo);

 protected:
  explicit TFrm_RelatorioConsignados(bd::Conexao& conexao);
  // The summary's count of rows as the listings write it: six digits.
  QString TextoRegistros(const QString& rotulo) const;
};

class TFrm_ConsignadosPorEvento : public TFrm_RelatorioConsignados {
 public:
  explicit TFrm_ConsignadosPorEvento(bd::Conexao& conexao);
  // The employees with a positive entry in the period: over the lenders' ten events each, or,
  // with no lenders, under the simple import's event.
  void ContaServidores(const Periodo& periodo, const QList<consignados::Credor>& credores);

  void QR_RelatorioBeforePrint() override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

  rel::Controle *Credito = nullptr, *Debito = nullptr;
  rel::Controle *TotalCredito = nullptr, *TotalDebito = nullptr, *Servidores = nullptr;

 private:
  bd::Conexao& conexao_;
  int servidores_ = 0;
  int linhas_ = 0;
  Dinheiro credito_, debito_;
};

class TFrm_ConsignadosLancamentos : public TFrm_RelatorioConsignados {
 public:
  explicit TFrm_ConsignadosLancamentos(bd::Conexao& conexao);
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;
};

class TFrm_ConsignadosRejeitados : public TFrm_RelatorioConsignados {
 public:
  explicit TFrm_ConsignadosRejeitados(bd::Conexao& conexao);
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;
};

// Titles of the three listings.
QString TituloRelatorioConsignados(int numero);

// Opens listing 700, 701 or 702 of the session period in a modal preview; a failure shows in
// the error box. After a simple import listing 700 counts the employees of its event.
void AbreRelatorioConsignados(int numero, bool simples, QWidget* dono);
