#pragma once

#include <QHash>

#include "reports/uFrm_Relatorio.h"
#include "rules/RegrasEventos.h"

// "Holerite" of one employee for a typed period (the employee's month record must be
// "ATIVO"): the body's and the employee's identification, the period's entries, credits
// before debits, fourteen lines to a slip, then the totals, the net in words with the
// receipt declaration, the period's message and the consignable margin. Entries beyond the
// fourteenth continue on a following slip with the same header, and the totals, the words
// and the margin print once, after the last line; blank lines complete the last slip.
//
// Parameters: cdsFuncionarios MES, ANO, COD_FUNCIONARIO; cdsParametros MES, ANO.
class TFrm_Relatorio25 : public TFrm_Relatorio {
 public:
  explicit TFrm_Relatorio25(bd::Conexao& conexao);

  static constexpr int kLinhasPorHolerite = 14;

  rel::ConjuntoConsulta cdsFuncionarios;
  rel::ConjuntoConsulta cdsParametros;
  // The entries of one employee and period (IDSERVIDOR, MES, ANO), read as each slip is made.
  rel::ConjuntoConsulta cdsFolha_Rubricas;

  rel::SubDetalhe* QRSubDetail1 = nullptr;
  rel::Banda* Cabecalho = nullptr;  // titles of the entry list
  rel::Banda* Rodape = nullptr;     // totals, words, declaration, message, margin

  void QR_RelatorioBeforePrint() override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

 private:
  // What an employee's slips end with, computed from all of the period's entries.
  struct Fechamento {
    Dinheiro creditos, debitos;
    regras::MargemConsignavel margem;
  };
  void montaHolerites();
  QString mensagem(const bd::Linha& holerite) const;
  void rodapeAntes(rel::Banda& banda, bool& imprimir);
  void linhaAntes(rel::Banda& banda, bool& imprimir);

  rel::ConjuntoLinhas holerites_;
  rel::ConjuntoLinhas linhas_;
  QHash<QString, bd::Linhas> linhasDoHolerite_;  // by employee and slip number
  QHash<QString, Fechamento> fechamentos_;       // by employee
};
