/*
 * Builds the register listings whose main rows carry blocks of detail rows. CriaListagemComBlocos
 * looks up the form name of the description in a table and calls the matching factory, which
 * creates a form on top of TFrm_ListagemCadastro. The base receives the connection and the
 * description, and the derived constructor then adds the blocks, each made of a query, the fields
 * that tie it to the row above and the columns to print. A query must therefore select its own
 * link fields, even where no column prints them.
 */
#include "reports/uListagensComBlocos.h"

#include "app/janelas/uCores.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobal.h"

namespace {

using namespace listagem;

// Indent of the blocks under the main row's name.
constexpr double kEsquerdaBloco = 22;

// Dated values of a register row (commission values of a post, values of a fixed base):
// "Código", the value's name, "Data", "Valor", oldest first.
BlocoListagem ValoresDatados(const QString& sql, const QString& chave, const QString& tituloNome,
                             const QString& campoCodigo, const QString& campoNome) {
  // Positions are counted from the block indent: with x = 22 the name runs from 44 to 144, the
  // date starts at 148 and the value at 174. A wider name column would run into the date.
  const double x = kEsquerdaBloco;
  return {
      sql,
      {chave},
      {Codigo(QStringLiteral("Código"), campoCodigo, x), Texto(tituloNome, campoNome, x + 22, 100),
       Data(QStringLiteral("Data"), QStringLiteral("D_DATA"), x + 126),
       Valor(QStringLiteral("Valor"), QStringLiteral("N_VALOR"), x + 152)}};
}

// A code and a name of another register that an event names.
BlocoListagem CodigoENome(const QString& sql, const QString& titulo, const QString& campoCodigo,
                          const QString& campoNome) {
  // The link is fixed to IDEVENTO, so a query passed here has to select that field beside the code
  // and the name. The name column runs from 44 to 164.
  return {sql,
          {QStringLiteral("IDEVENTO")},
          {Codigo(QStringLiteral("Código"), campoCodigo, kEsquerdaBloco),
           Texto(titulo, campoNome, kEsquerdaBloco + 22, 120)}};
}

// A register row with its dated values, one block: the commissioned posts with their
// commission values (TFrm_Relatorio1), the fixed bases with theirs (TFrm_Relatorio11).
class TFrm_ListagemValoresDatados : public TFrm_ListagemCadastro {
 public:
  TFrm_ListagemValoresDatados(bd::Conexao& c, const DescricaoListagem& d,
                              const BlocoListagem& valores)
      : TFrm_ListagemCadastro(c, d) {
    AdicionaBloco(valores);
  }
};

// Prints a two-level listing: classes under the main row and references under their class. The
// class rows have a BeforePrint handler that paints them in two alternating colours, with
// FaixaSubCor holding the turn between calls.
class TFrm_ListagemPccs : public TFrm_ListagemCadastro {
 public:
  TFrm_ListagemPccs(bd::Conexao& c, const DescricaoListagem& d) : TFrm_ListagemCadastro(c, d) {
    const double x = kEsquerdaBloco;
    // The returned band is kept because it is used twice below: as the parent of the references
    // block and as the place for the colour handler. Its query has to select both IDPCCS and
    // IDCLASSE, since the references are tied to a class by the pair; IDCLASSE alone would mix
    // references of two plans that use the same class code.
    rel::SubDetalhe& classes = AdicionaBloco(
        {QStringLiteral("SELECT IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, I_ANO_FINAL FROM CLASSES "
                        "ORDER BY IDPCCS, IDCLASSE"),
         {QStringLiteral("IDPCCS")},
         {Codigo(QStringLiteral("Código"), QStringLiteral("IDCLASSE"), x),
          Texto(QStringLiteral("Classe"), QStringLiteral("CLASSE"), x + 22, 80),
          Codigo(QStringLiteral("Ano Inicial"), QStringLiteral("I_ANO_INICIAL"), x + 106, 20),
          Codigo(QStringLiteral("Ano Final"), QStringLiteral("I_ANO_FINAL"), x + 130, 20)}});
    // The references of each class, under it.
    AdicionaBloco({QStringLiteral("SELECT IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, N_VALOR "
                                  "FROM REFERENCIAS ORDER BY D_DATA, IDREFERENCIA"),
                   {QStringLiteral("IDPCCS"), QStringLiteral("IDCLASSE")},
                   {Codigo(QStringLiteral("Código"), QStringLiteral("IDREFERENCIA"), x + 22),
                    Data(QStringLiteral("Data"), QStringLiteral("D_DATA"), x + 44),
                    Valor(QStringLiteral("Valor"), QStringLiteral("N_VALOR"), x + 70)}},
                  &classes);
    // The handler captures this, so the form must stay at one address while the band can call it.
    // The factory below creates it on the heap through make_unique.
    classes.antesImprimir = [this](rel::Banda& b, bool& i) { QRSubDetail1BeforePrint(b, i); };
  }

  // The class rows alternate their own colours.
  bool FaixaSubCor = true;

  // Resets the turn before printing, so the first class row gets CorSubFaixa1. Without it, a run
  // that ended after an odd number of class rows would make the next one start with CorSubFaixa2.
  void QR_RelatorioBeforePrint() override {
    TFrm_ListagemCadastro::QR_RelatorioBeforePrint();
    FaixaSubCor = true;
  }

  // The turn is not reset between main rows: a plan with three classes prints colours 1, 2, 1 and
  // the next plan starts with 2. The unnamed flag is left as it came, so this handler does not
  // suppress a row.
  void QRSubDetail1BeforePrint(rel::Banda& banda, bool&) {
    // White is the fallback handed to CorOuPadrao along with the colour whose turn it is.
    banda.cor =
        CorOuPadrao(FaixaSubCor ? Global.CorSubFaixa1 : Global.CorSubFaixa2, QColor(Qt::white));
    FaixaSubCor = !FaixaSubCor;
  }
};

// Adds four sibling blocks, all tied to the main row by IDEVENTO and added without a parent band,
// unlike the references of the career plans.
class TFrm_ListagemEventos : public TFrm_ListagemCadastro {
 public:
  TFrm_ListagemEventos(bd::Conexao& c, const DescricaoListagem& d) : TFrm_ListagemCadastro(c, d) {
    // EVENTOS is joined on IDEVENTO_BASE, so the name printed is that of the base event and not of
    // the main row. The left join keeps a base whose event is not found, with its code and no
    // name.
    AdicionaBloco(CodigoENome(
        QStringLiteral("SELECT B.IDEVENTO, B.IDEVENTO_BASE, E.EVENTO FROM EVENTOS_BASE B "
                       "LEFT JOIN EVENTOS E ON E.IDEVENTO = B.IDEVENTO_BASE "
                       "ORDER BY B.IDEVENTO, B.IDEVENTO_BASE"),
        QStringLiteral("Base de Cálculo ( + )"), QStringLiteral("IDEVENTO_BASE"),
        QStringLiteral("EVENTO")));
    // The sort starts with the fixed base, but within one event the rows still come in base code
    // order.
    AdicionaBloco(CodigoENome(
        QStringLiteral("SELECT F.IDEVENTO, F.IDBASE_FIXA, X.BASE_FIXA FROM EVENTOS_BASEFIXA F "
                       "LEFT JOIN BASE_FIXA X ON X.IDBASE_FIXA = F.IDBASE_FIXA "
                       "ORDER BY F.IDBASE_FIXA, F.IDEVENTO"),
        QStringLiteral("Base de Cálculo Fixa ( + )"), QStringLiteral("IDBASE_FIXA"),
        QStringLiteral("BASE_FIXA")));
    AdicionaBloco(CodigoENome(
        QStringLiteral("SELECT D.IDEVENTO, D.IDEVENTO_DESCONTO, E.EVENTO FROM EVENTOS_DESCONTO D "
                       "LEFT JOIN EVENTOS E ON E.IDEVENTO = D.IDEVENTO_DESCONTO "
                       "ORDER BY D.IDEVENTO, D.IDEVENTO_DESCONTO"),
        QStringLiteral("Desconto ( - )"), QStringLiteral("IDEVENTO_DESCONTO"),
        QStringLiteral("EVENTO")));
    const double x = kEsquerdaBloco;
    // The column is built apart so that its alignment can be changed before it enters the block.
    // It starts at 78, after the percentage that runs from 44 to 74.
    ColunaListagem data = Data(QStringLiteral("Data"), QStringLiteral("D_DATA"), x + 56);
    data.item.alinhamento = rel::Alinhamento::Direita;
    AdicionaBloco(
        {QStringLiteral("SELECT IDEVENTO, IDPERCENTUAL, N_PERCENTUAL, D_DATA "
                        "FROM EVENTOS_PERCENTUAL ORDER BY IDPERCENTUAL, IDEVENTO"),
         {QStringLiteral("IDEVENTO")},
         {Codigo(QStringLiteral("Código"), QStringLiteral("IDPERCENTUAL"), x),
          {QStringLiteral("Percentual"), Campo(QStringLiteral("N_PERCENTUAL"), x + 22, 30,
                                               rel::Alinhamento::Direita, kMascaraQuatroCasas)},
          data}});
  }
};

// Its rows are cdsUsuarios to the menu.
class TFrm_ListagemGruposCentros : public TFrm_ListagemCadastro {
 public:
  TFrm_ListagemGruposCentros(bd::Conexao& c, const DescricaoListagem& d)
      : TFrm_ListagemCadastro(c, d) {
    NomeiaConjunto(QStringLiteral("cdsUsuarios"), cdsDados);
    // The group's centres, bare: no captions, nothing under an empty group.
    BlocoListagem centros{QStringLiteral("SELECT G.IDGRUPO, G.IDCENTRO, C.CENTRO FROM GCENTROS G "
                                         "LEFT JOIN CENTROS C ON C.IDCENTRO = G.IDCENTRO "
                                         "ORDER BY G.IDCENTRO, G.IDGRUPO"),
                          {QStringLiteral("IDGRUPO")},
                          {Codigo({}, QStringLiteral("IDCENTRO"), kEsquerdaBloco),
                           Texto({}, QStringLiteral("CENTRO"), kEsquerdaBloco + 22, 150)},
                          false};
    AdicionaBloco(centros);
  }
};

// Gives the form classes one function signature, so that their addresses fit the table below. It
// suits classes built from a connection and a description alone; TFrm_ListagemValoresDatados also
// needs its block and so has factories of its own.
template <typename F>
std::unique_ptr<TFrm_Relatorio> cria(bd::Conexao& c, const DescricaoListagem& d) {
  return std::make_unique<F>(c, d);
}

// IDFUNCAO is selected just to tie the values to their post; the printed code is IDCOMISSAO.
std::unique_ptr<TFrm_Relatorio> criaRelatorio1(bd::Conexao& c, const DescricaoListagem& d) {
  return std::make_unique<TFrm_ListagemValoresDatados>(
      c, d,
      ValoresDatados(
          QStringLiteral("SELECT IDFUNCAO, IDCOMISSAO, COMISSAO, D_DATA, N_VALOR FROM COMISSOES "
                         "ORDER BY D_DATA, IDCOMISSAO"),
          QStringLiteral("IDFUNCAO"), QStringLiteral("Comissão"), QStringLiteral("IDCOMISSAO"),
          QStringLiteral("COMISSAO")));
}

// Same layout as the posts, with IDBASE_FIXA as the link and IDFIXA as the printed code.
std::unique_ptr<TFrm_Relatorio> criaRelatorio11(bd::Conexao& c, const DescricaoListagem& d) {
  return std::make_unique<TFrm_ListagemValoresDatados>(
      c, d,
      ValoresDatados(QStringLiteral("SELECT IDBASE_FIXA, IDFIXA, FIXA, D_DATA, N_VALOR FROM FIXAS "
                                    "ORDER BY D_DATA, IDFIXA"),
                     QStringLiteral("IDBASE_FIXA"), QStringLiteral("Base Fixa"),
                     QStringLiteral("IDFIXA"), QStringLiteral("FIXA")));
}

}  // namespace

// A null result tells the caller that the description belongs to no form built here, so it must be
// tested before use.
std::unique_ptr<TFrm_Relatorio> CriaListagemComBlocos(bd::Conexao& conexao,
                                                      const DescricaoListagem& descricao) {
  using Fabrica = std::unique_ptr<TFrm_Relatorio> (*)(bd::Conexao&, const DescricaoListagem&);
  // A new form with blocks needs an entry here; without one its description gets null.
  static const std::pair<const char*, Fabrica> formularios[] = {
      {"TFrm_Relatorio1", &criaRelatorio1},
      {"TFrm_Relatorio5", &cria<TFrm_ListagemPccs>},
      {"TFrm_Relatorio9", &cria<TFrm_ListagemEventos>},
      {"TFrm_Relatorio11", &criaRelatorio11},
      {"TFrm_Relatorio58", &cria<TFrm_ListagemGruposCentros>},
  };
  // Names are compared whole, so TFrm_Relatorio11 does not stop at the entry for TFrm_Relatorio1,
  // and the order of the entries does not matter.
  for (const auto& [nome, fabrica] : formularios)
    if (descricao.formulario == QLatin1String(nome)) return fabrica(conexao, descricao);
  return nullptr;
}
