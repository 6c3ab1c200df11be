/*
 * Turns a listing's description into a printable form. The constructor sets the query, puts each
 * column's caption in the header band and its value in the detail band, then stacks the further
 * lines below. Blocks, added afterwards, bring a query linked to the master's rows and bands of
 * their own, and are switched off before printing when the main query is empty. The helpers of
 * listagem fill the items, and adicionaItem turns an item into a caption or a field.
 */
#include "reports/uListagensCadastro.h"

#include <algorithm>

#include "app/janelas/uCores.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/uListagensComBlocos.h"

namespace {

using rel::Alinhamento;
using rel::Arial;

// Lines of a detail band or a block: the first at the columns' height, the others under it.
constexpr double kTopoLinha = 0.5;
// More than the text's height of 3.5, which leaves 0.5 between one line and the next.
constexpr double kPassoLinha = 4;
constexpr double kAlturaTexto = 3.5;
// The 0.5 above the text, its 3.5 and 0.5 below.
constexpr double kAlturaLinha = 4.5;
// A block's header: captions over a line; its footer: a line.
constexpr double kAlturaCabecalhoBloco = 5;
constexpr double kAlturaRodapeBloco = 2;

QRectF areaItem(const ItemListagem& item, double topo) {
  return QRectF(item.esquerda, topo, item.largura, kAlturaTexto);
}

// The rightmost edge of a block's columns, where its lines end.
double direitaDe(const std::vector<ColunaListagem>& colunas) {
  // Takes the maximum, so the columns may come in any order; an empty list gives 0.
  double d = 0;
  for (const ColunaListagem& c : colunas)
    d = std::max(d, c.item.esquerda + c.item.largura);
  return d;
}

}  // namespace

namespace listagem {

ItemListagem Rotulo(const QString& texto, double esquerda, double largura, Alinhamento alinhamento,
                    bool negrito) {
  ItemListagem i;
  i.tipo = ItemListagem::Tipo::Rotulo;
  i.texto = texto;
  i.esquerda = esquerda;
  i.largura = largura;
  i.alinhamento = alinhamento;
  i.negrito = negrito;
  return i;
}

ItemListagem Campo(const QString& campo, double esquerda, double largura, Alinhamento alinhamento,
                   const QString& mascara) {
  ItemListagem i;
  i.campos = QStringList{campo};
  i.esquerda = esquerda;
  i.largura = largura;
  i.alinhamento = alinhamento;
  i.mascara = mascara;
  return i;
}

ItemListagem CampoValor(const QString& campo, double esquerda, double largura) {
  return Campo(campo, esquerda, largura, Alinhamento::Direita,
               kMascaraDinheiro);
}

ItemListagem Composto(const QStringList& campos, const QString& separador, double esquerda,
                      double largura, const QString& nome) {
  // Reads the first column, so campos must hold at least one.
  ItemListagem i = Campo(campos.first(), esquerda, largura, Alinhamento::Centro);
  i.campos = campos;
  i.separador = separador;
  i.nome = nome;
  return i;
}

ColunaListagem Codigo(const QString& titulo, const QString& campo, double esquerda,
                      double largura) {
  return {titulo, Campo(campo, esquerda, largura, Alinhamento::Centro)};
}

ColunaListagem Texto(const QString& titulo, const QString& campo, double esquerda, double largura) {
  return {titulo, Campo(campo, esquerda, largura)};
}

ColunaListagem Data(const QString& titulo, const QString& campo, double esquerda, double largura) {
  return {titulo, Campo(campo, esquerda, largura, Alinhamento::Centro)};
}

ColunaListagem Valor(const QString& titulo, const QString& campo, double esquerda, double largura) {
  return {titulo, CampoValor(campo, esquerda, largura)};
}

}  // namespace listagem

TFrm_ListagemCadastro::TFrm_ListagemCadastro(bd::Conexao& conexao,
                                             const DescricaoListagem& descricao)
    : TFrm_Relatorio(conexao, OpcoesFormulario::ListagemMenu()), conexao_(conexao) {
  cdsDados.defineSql(descricao.sql);
  if (!descricao.nomeDados.isEmpty()) NomeiaConjunto(descricao.nomeDados, cdsDados);
  for (const ColunaListagem& c : descricao.colunas) {
    const ItemListagem& i = c.item;
    // The "Cab_" prefix keeps the caption's name apart from its field's: IDBANCO prints under
    // Cab_IDBANCO, the composite L_Agencia under Cab_L_Agencia.
    ColumnHeaderBand1->rotulo(
        QStringLiteral("Cab_") + (i.nome.isEmpty() ? i.campos.first() : i.nome), c.titulo,
        QRectF(i.esquerda, 1.5, i.largura, 4), Arial(7, true), i.alinhamento);
    adicionaItem(*DetailBand1, i, kTopoLinha);
  }
  // topo grows before a line is placed: the columns keep 0.5, the first further line goes to 4.5
  // and the second to 8.5.
  double topo = kTopoLinha;
  for (const std::vector<ItemListagem>& linha : descricao.linhas) {
    topo += kPassoLinha;
    for (const ItemListagem& i : linha)
      adicionaItem(*DetailBand1, i, topo);
  }
  // The last line's top plus 4: 4.5 with no further lines, 16.5 with three (the last at 12.5).
  DetailBand1->altura = topo + kAlturaLinha - kTopoLinha;
  // The band grows by 1 and the line lies 0.5 above its new bottom: a height of 4.5 becomes 5.5,
  // with the line at 5.
  if (descricao.linhaSobDetalhe) {
    DetailBand1->altura += 1;
    DetailBand1->linhaHorizontal(QStringLiteral("LinhaDetalhe"), DetailBand1->altura - 0.5, 0,
                                 LarguraUtil());
  }
}

TFrm_ListagemCadastro::~TFrm_ListagemCadastro() = default;

rel::Controle& TFrm_ListagemCadastro::adicionaItem(rel::Banda& banda, const ItemListagem& item,
                                                   double topo) {
  const rel::Fonte fonte = Arial(7, item.negrito);
  if (item.tipo == ItemListagem::Tipo::Rotulo)
    return banda.rotulo(item.nome.isEmpty() ? QStringLiteral("Rotulo") : item.nome, item.texto,
                        areaItem(item, topo), fonte, item.alinhamento);
  rel::Controle& c =
      banda.campo(item.nome.isEmpty() ? item.campos.first() : item.nome, item.campos.first(),
                  areaItem(item, topo), fonte, item.alinhamento, item.mascara);
  if (item.fundoAzul) c.fundo = kClSkyBlue;
  if (item.campos.size() > 1) {
    // Computed when the row prints: each column as it prints, joined.
    rel::ConjuntoDados* dados = banda.dados ? banda.dados : &DadosRelatorio();
    // The item is copied because this runs at print time, when the caller's description may be
    // gone; dados is a bare pointer and must outlive the control. A column the row lacks adds an
    // empty part, so the separator still prints: two missing ones joined by "/" give "/".
    c.calculo = [dados, item] {
      const bd::Linha& linha = dados->atual();
      QStringList partes;
      for (const QString& campo : item.campos)
        partes.append(linha.tem(campo) ? rel::FormataValor(linha.valor(campo), item.mascara)
                                       : QString());
      return partes.join(item.separador);
    };
  }
  return c;
}

rel::SubDetalhe& TFrm_ListagemCadastro::AdicionaBloco(const BlocoListagem& bloco,
                                                      rel::SubDetalhe* mestre) {
  // Counts the blocks already stored, so the numbering relies on the push_back at the end.
  const int n = int(blocos_.size()) + 1;
  auto dados = std::make_unique<rel::ConjuntoConsulta>(conexao_, bloco.sql);
  dados->ligaPorChave(bloco.chaves);
  rel::SubDetalhe& sub = QR_Relatorio.adicionaSubDetalhe(QStringLiteral("QRSubDetail%1").arg(n),
                                                         kAlturaLinha, *dados, mestre);
  NomeiaConjunto(QStringLiteral("cdsDetalhe%1").arg(n), *dados);
  for (const ColunaListagem& c : bloco.colunas)
    adicionaItem(sub, c.item, kTopoLinha);
  if (bloco.comCabecalho) {
    const double esquerda = bloco.colunas.front().item.esquerda;
    const double largura = direitaDe(bloco.colunas) - esquerda;
    rel::Banda& cab = QR_Relatorio.adicionaCabecalho(
        sub, QStringLiteral("GroupHeaderBand%1").arg(n), kAlturaCabecalhoBloco);
    for (const ColunaListagem& c : bloco.colunas)
      cab.rotulo(QStringLiteral("Cab_") + c.item.campos.first(), c.titulo,
                 areaItem(c.item, kTopoLinha), Arial(7, true), c.item.alinhamento);
    cab.linhaHorizontal(QStringLiteral("LinhaCabecalhoBloco"), kAlturaCabecalhoBloco - 0.5,
                        esquerda, largura);
    rel::Banda& rod = QR_Relatorio.adicionaRodape(sub, QStringLiteral("GroupFooterBand%1").arg(n),
                                                  kAlturaRodapeBloco);
    rod.linhaHorizontal(QStringLiteral("LinhaRodapeBloco"), kAlturaRodapeBloco / 2, esquerda,
                        largura);
    sub.imprimeSeVazio = true;
  }
  // The sub-detail was given *dados by reference; moving the unique_ptr keeps that address, and
  // blocos_ keeps the object alive with the form.
  blocos_.push_back(std::move(dados));
  return sub;
}

void TFrm_ListagemCadastro::DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) {
  // The blank row of an empty register stands for no main row: no block under it.
  const bool temLinhas = !DadosRelatorio().vazio();
  // Set both ways at each detail band, so the blocks come back once the register has rows; a block
  // disabled elsewhere is enabled again here too.
  for (rel::SubDetalhe* sub : QR_Relatorio.subDetalhes())
    sub->habilitada = temLinhas;
  TFrm_Relatorio::DetailBand1BeforePrint(banda, imprimir);
}

std::unique_ptr<TFrm_Relatorio> CriaListagemCadastro(bd::Conexao& conexao,
                                                     const DescricaoListagem& descricao) {
  // A null result means no class of its own was built for the listing, and the generic one takes
  // its place.
  if (auto f = CriaListagemComBlocos(conexao, descricao)) return f;
  return std::make_unique<TFrm_ListagemCadastro>(conexao, descricao);
}
