#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

#include "app/dados/Parametros.h"
#include "app/dados/uDinheiro.h"
#include "app/nucleo/uFormatacao.h"
#include "reports/engine/ConjuntoDados.h"
#include "reports/engine/Documento.h"
#include "reports/engine/Relatorio.h"

namespace bd {
class Conexao;
}

// What a report form takes from the frame beyond the common layout, by the way it is
// opened. The frame's handlers are bound whatever the options say and read them each time
// the report runs, so an option may be changed after the form is made; only
// rotuloSelecionado and orientacao shape the layout when the form is made.
struct OpcoesFormulario {
  // At report start the column header takes the colour named by CorCabecalhoColunas
  // (menu listings); otherwise it keeps its design colour, silver.
  bool corCabecalhoDaSessao = true;
  // A fifth header label, `Selecionado`, with the filters in force; the other four start
  // higher.
  bool rotuloSelecionado = false;
  // The column header prints only on a page where a detail row printed after the
  // previous column header, and a page that would hold nothing but the summary gets
  // none.
  bool cabecalhoSomenteComDetalhe = false;
  // The summary ends its page.
  bool resumoEncerraPagina = false;
  rel::Orientacao orientacao = rel::Orientacao::Paisagem;
  // The paper the frame lays its bands out on.
  rel::Papel papel = rel::Papel::A4;

  // Previewed straight from a main-menu item.
  static OpcoesFormulario ListagemMenu() { return {}; }
  // Opened by the report selector (or the date-range dialog).
  static OpcoesFormulario Selecao() { return {false, true, true, true}; }
  // Opened by a period dialog; its own handlers, if any, are the report's.
  static OpcoesFormulario Periodo() { return {false, false, false, false}; }
};

// The frame every report form shares: a report on A4 (landscape unless the form says
// otherwise) with 10 mm margins and print-if-empty on; the body record `cdsOrgao` (first
// row of ORGAO with its logo); the report's rows `cdsDados`; the page header with the
// logo and the labels `Estado`, `EMPRESA`, `Titulo`, `Exercicio` (and `Selecionado`) and
// "Pág.  n"; the column header between two lines; the detail with alternating colours
// from the session; the summary with the record counter and the money totals.
//
// A form is never shown: its opener fills it, lays it out and previews the pages. The
// form's own file adds its columns, totals, queries and any handler of its own.
class TFrm_Relatorio {
 public:
  explicit TFrm_Relatorio(bd::Conexao& conexao,
                          const OpcoesFormulario& opcoes = OpcoesFormulario::ListagemMenu());
  virtual ~TFrm_Relatorio();
  TFrm_Relatorio(const TFrm_Relatorio&) = delete;
  TFrm_Relatorio& operator=(const TFrm_Relatorio&) = delete;

  const OpcoesFormulario& opcoes() const { return opcoes_; }
  OpcoesFormulario& opcoes() { return opcoes_; }

  rel::Relatorio QR_Relatorio;
  rel::ConjuntoConsulta cdsOrgao;
  rel::ConjuntoConsulta cdsDados;

  rel::Banda* PageHeaderBand1 = nullptr;
  rel::Banda* ColumnHeaderBand1 = nullptr;
  rel::Banda* DetailBand1 = nullptr;
  rel::Banda* SummaryBand1 = nullptr;

  rel::Controle* Imagem = nullptr;
  rel::Controle* Estado = nullptr;
  rel::Controle* EMPRESA = nullptr;
  rel::Controle* Titulo = nullptr;
  rel::Controle* Exercicio = nullptr;
  rel::Controle* Selecionado = nullptr;  // only with rotuloSelecionado
  // "Pág.  n" at the right of the page header ("Pág.  n/total" with comTotal on).
  rel::Controle* NumeroPagina = nullptr;
  rel::Controle* Registros = nullptr;

  // Report state, reset when the report starts.
  bool FaixaCor = true;  // the next detail row takes CorFaixa1
  int QuantidadeRegistros = 0;
  std::vector<Dinheiro> Totais;  // one per total label, in order

  // The dataset the report prints: cdsDados unless a form names another (and hands it to
  // QR_Relatorio.defineDados).
  virtual rel::ConjuntoConsulta& DadosRelatorio() { return cdsDados; }

  // A dataset by the name its opener uses: cdsOrgao and cdsDados, and those the form
  // names (cdsUsuarios, cdsdados, cdsServidores, ...); names compare exactly, as the
  // forms spell them. Null for a name the form does not know.
  rel::ConjuntoConsulta* Conjunto(const QString& nome);
  // Gives a dataset of the form a name its opener uses (it may be cdsDados itself).
  void NomeiaConjunto(const QString& nome, rel::ConjuntoConsulta& conjunto);

  // --- Building a form ---
  double LarguraUtil() const { return QR_Relatorio.pagina.larguraUtil(); }
  // A column: its caption (bold) in the column header and its data field in the detail
  // band, with the same left edge, width and alignment. Returns the data field.
  rel::Controle& AdicionaColuna(const QString& titulo, const QString& campo, double esquerda,
                                double largura,
                                rel::Alinhamento alinhamento = rel::Alinhamento::Esquerda,
                                const QString& mascara = {});
  // A money total of the summary (`T1`, `T2`, ...), right-aligned at the given place,
  // adding `campo` of every counted row.
  rel::Controle& AdicionaTotal(const QString& nome, const QString& campo, double esquerda,
                               double largura);

  // --- Handlers bound by the frame, all of them whatever the options (a form may extend
  // them; the frame's own steps follow the options in force when the report runs) ---
  virtual void QR_RelatorioBeforePrint();
  virtual void PageHeaderBand1BeforePrint(rel::Banda& banda, bool& imprimir);
  virtual void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir);
  virtual void ColumnHeaderBand1AfterPrint(rel::Banda& banda, bool impressa);
  virtual void DetailBand1AfterPrint(rel::Banda& banda, bool impressa);
  virtual void SummaryBand1BeforePrint(rel::Banda& banda, bool& imprimir);
  virtual void SummaryBand1AfterPrint(rel::Banda& banda, bool impressa);

  // --- Opener steps ---
  // Closes and opens the body record.
  void AbreOrgao();
  // Closes the report's dataset, sets each of its parameters that `valores` names, as
  // text, and opens it.
  void AbreDados(const QList<QPair<QString, QString>>& valores = {});
  // The same with typed values (a period bound as its key, the filters as text).
  void AbreDadosCom(const bd::Parametros& valores);
  // Closes the body record and the report's dataset.
  void FechaDados();
  // Lays the report out (the state above restarts every time).
  rel::Documento Prepara();

 private:
  struct Total {
    rel::Controle* rotulo;
    QString campo;
  };
  void montaCabecalho();
  void montaCabecalhoColunas();
  void montaDetalheEResumo();
  void carregaLogo();

  OpcoesFormulario opcoes_;
  std::vector<Total> totais_;
  std::vector<std::pair<QString, rel::ConjuntoConsulta*>> nomeados_;
  QByteArray logoBytes_;
  QImage logo_;
  bool logoLido_ = false;
  // The column header was switched off by the frame's own handlers (not by the form).
  bool cabecalhoDesligado_ = false;
};

// Masks of the frame's summary.
inline const char kMascaraRegistros[] = "Total de Registros : ###,###,000";
