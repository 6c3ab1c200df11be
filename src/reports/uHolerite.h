#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "reports/uFrm_Relatorio.h"
#include "rules/RegrasEventos.h"

// The payslip ("holerite") every payslip form prints, one per employee row of its employee
// query: the body's and the employee's identification, the period's entries, credits before
// debits, fourteen lines to a slip, then the totals, the net in words with the receipt
// declaration, the period's message and the consignable margin. Entries beyond the
// fourteenth continue on a following slip with the same header, and the totals, the words
// and the margin print once, after the last line, over all the entries. Eleven blank lines
// follow the entries, as far as the slip's fourteen lines allow (one entry: twelve lines).
// The lines alternate CorFaixa1 and CorFaixa2 so that the last line of a slip takes the
// second colour. A slip, following slips included, prints whole on one page: when the rest
// of the page cannot hold it, it starts the next.
//
// The forms differ only in their employee query (SqlFuncionarios with their own condition)
// and in how the slips are placed.
//
// Parameters: cdsFuncionarios MES, ANO and those of the form's condition; cdsParametros MES,
// ANO.
class TFrm_Holerite : public TFrm_Relatorio {
 public:
  struct Opcoes {
    // Every slip starts a page (otherwise slips follow one another down the page).
    bool holeritePorPagina = false;
    // An empty employee selection prints one blank slip (otherwise nothing).
    bool holeriteEmBrancoSeVazio = true;
  };

  TFrm_Holerite(bd::Conexao& conexao, const QString& sqlFuncionarios, const Opcoes& opcoes);
  ~TFrm_Holerite() override;

  static constexpr int kLinhasPorHolerite = 14;
  static constexpr int kLinhasEmBranco = 11;

  // The employee query of every payslip form: SERVIDORES (alias S) with its month record of
  // :MES/:ANO (alias INFORMACOES) and the names of its bank, work place, post, function and
  // cost centre, restricted by `condicao`, sorted by work place and name.
  static QString SqlFuncionarios(const QString& condicao);

  rel::ConjuntoConsulta cdsFuncionarios;
  rel::ConjuntoConsulta cdsParametros;
  // The entries of one employee and period (IDSERVIDOR, MES, ANO), or of the whole period
  // (MES, ANO) when the selection holds several employees.
  rel::ConjuntoConsulta cdsFolha_Rubricas;
  rel::ConjuntoConsulta cdsFolha_RubricasPeriodo;

  rel::SubDetalhe* QRSubDetail1 = nullptr;
  rel::Banda* Cabecalho = nullptr;  // titles of the entry list
  rel::Banda* Rodape = nullptr;     // totals, words, declaration, message, margin

  void QR_RelatorioBeforePrint() override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

  // The dialogs' opener steps: the employee query with MES, ANO and `outros`, the period's
  // messages with MES and ANO. "Folha : " month "/" year follows the employee rows (and
  // `mes`/`ano` on the blank slip of an empty selection).
  void AbreHolerites(const Periodo& periodo, const bd::Parametros& outros = {});

 private:
  // What an employee's slips end with, computed from all of the period's entries.
  struct Fechamento {
    Dinheiro creditos, debitos;
    regras::MargemConsignavel margem;
  };
  // The period's entries, by employee: the range of his among the rows.
  struct Lancamentos {
    bd::Linhas linhas;
    std::unordered_map<QString, std::pair<qsizetype, qsizetype>, bd::HashTexto> porServidor;
  };
  class ColunasLancamento;
  void montaHolerites();
  Lancamentos lancamentosPorServidor();
  // The slip's position among the slips' rows, or -1 for a row that is none of them.
  int posicaoDoHolerite(const bd::Linha& holerite) const;
  QString mensagem(const bd::Linha& holerite) const;
  // The type of a line of the slip: "C", "D", or "J" for a blank one; empty for no line.
  QString tipoDaLinha(const bd::Linha& linha) const;
  void rodapeAntes(rel::Banda& banda, bool& imprimir);
  void linhaAntes(rel::Banda& banda, bool& imprimir);

  Opcoes opcoesHolerite_;
  Periodo periodo_;
  rel::ConjuntoLinhas holerites_;
  rel::ConjuntoLinhas linhas_;
  // By slip, in the order of the slips' rows: its lines, and what its employee's slips end
  // with.
  std::vector<bd::Linhas> linhasDoHolerite_;
  std::vector<Fechamento> fechamentos_;
  // Whether the slip is its employee's last (the one that ends with the totals).
  std::vector<bool> ultimos_;
  std::unique_ptr<ColunasLancamento> colunasLancamento_;
  // The footer's controls its handler fills, by slip.
  struct ControlesRodape {
    rel::Controle *totalProventos = nullptr, *totalDescontos = nullptr, *totalLiquido = nullptr,
                  *liquido = nullptr, *extenso = nullptr, *mensagem = nullptr, *margem = nullptr;
  } rodape_;
  // The body's texts every slip of the run prints.
  struct TextosOrgao {
    QString endereco, cnpj, localData;
  } orgao_;
  // The type of the line being printed, read once for the line's controls.
  QString tipoDaLinhaAtual_;
};
