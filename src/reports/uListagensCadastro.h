#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "reports/uFrm_Relatorio.h"
#include "reports/uListagemRelatorio.h"

// The register listings of the main menu: the contents of one register (or one legal
// table) as stored, with no period and no filter. A listing is a description, a row of
// the table ListagensCadastro(), read by one report class, TFrm_ListagemCadastro: its
// query, its columns under their captions and the further lines of its detail band. The
// listings that print blocks of rows under each main row (sub-details) add them in
// classes of their own, built on the same class.

// What a detail band (or a block row) prints at one place: a caption, or the value of a
// column of the current row, or several columns joined by a separator.
struct ItemListagem {
  enum class Tipo { Rotulo, Campo };
  Tipo tipo = Tipo::Campo;
  QString texto;       // Rotulo: the caption
  QStringList campos;  // Campo: one column, or several joined by `separador`
  QString separador;
  double esquerda = 0, largura = 0;
  rel::Alinhamento alinhamento = rel::Alinhamento::Esquerda;
  QString mascara;
  bool negrito = false;
  bool fundoAzul = false;  // amounts of the legal tables, on sky blue
  QString nome;            // control name; the column's name when empty
};

// A caption over its column (in the column header, or a block's header) and what prints
// under it.
struct ColunaListagem {
  QString titulo;
  ItemListagem item;
};

struct DescricaoListagem {
  QString formulario;  // the menu's name of the form, "TFrm_Relatorio7"
  QString sql;         // no parameters; ordered (by the key where nothing else is said)
  std::vector<ColunaListagem> colunas;
  // Further lines of the detail band, under the columns, top to bottom.
  std::vector<std::vector<ItemListagem>> linhas = {};
  // A horizontal line closes each main row.
  bool linhaSobDetalhe = false;
  // Another name the menu reopens the rows under ("cdsdados"), besides cdsDados.
  QString nomeDados = {};
  // What the menu opens on it.
  AberturaListagem abertura = kAberturaCadastro;
};

// A block of rows under each main row: a query linked to its master's rows by key,
// printed by a sub-detail band with, where it has captions, a header band holding them
// over a line and a footer band holding a line, both printed also when the block is
// empty.
struct BlocoListagem {
  QString sql;
  QStringList chaves;  // columns shared with the master row
  std::vector<ColunaListagem> colunas;
  bool comCabecalho = true;
};

class TFrm_ListagemCadastro : public TFrm_Relatorio {
 public:
  TFrm_ListagemCadastro(bd::Conexao& conexao, const DescricaoListagem& descricao);
  ~TFrm_ListagemCadastro() override;

  // Also switches the blocks off under the blank row of an empty register.
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

 protected:
  // Adds a block under the main rows, or under the rows of block `mestre`. Blocks are
  // numbered in the order they are added: band QRSubDetailN, data cdsDetalheN, header and
  // footer GroupHeaderBandN and GroupFooterBandN.
  rel::SubDetalhe& AdicionaBloco(const BlocoListagem& bloco, rel::SubDetalhe* mestre = nullptr);

 private:
  rel::Controle& adicionaItem(rel::Banda& banda, const ItemListagem& item, double topo);

  bd::Conexao& conexao_;
  std::vector<std::unique_ptr<rel::ConjuntoConsulta>> blocos_;
};

// Building the descriptions.
namespace listagem {
// A caption, bold unless told otherwise.
ItemListagem Rotulo(const QString& texto, double esquerda, double largura,
                    rel::Alinhamento alinhamento = rel::Alinhamento::Esquerda, bool negrito = true);
ItemListagem Campo(const QString& campo, double esquerda, double largura,
                   rel::Alinhamento alinhamento = rel::Alinhamento::Esquerda,
                   const QString& mascara = {});
// An amount: right-aligned under kMascaraDinheiro.
ItemListagem CampoValor(const QString& campo, double esquerda, double largura);
// Columns joined by a separator, which prints also when they are empty.
ItemListagem Composto(const QStringList& campos, const QString& separador, double esquerda,
                      double largura, const QString& nome = {});
// Codes centred, names left-aligned, dates centred as dd/mm/yyyy, amounts right-aligned.
ColunaListagem Codigo(const QString& titulo, const QString& campo, double esquerda,
                      double largura = 18);
ColunaListagem Texto(const QString& titulo, const QString& campo, double esquerda, double largura);
ColunaListagem Data(const QString& titulo, const QString& campo, double esquerda,
                    double largura = 22);
ColunaListagem Valor(const QString& titulo, const QString& campo, double esquerda,
                     double largura = 30);
}  // namespace listagem

// Every register listing of the main menu, in menu-number order.
const std::vector<DescricaoListagem>& ListagensCadastro();

// The listing's form: TFrm_ListagemCadastro, or the class of its own of a listing with
// blocks.
std::unique_ptr<TFrm_Relatorio> CriaListagemCadastro(bd::Conexao& conexao,
                                                     const DescricaoListagem& descricao);
