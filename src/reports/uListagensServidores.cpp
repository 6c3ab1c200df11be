/*
 * Builds and opens the employee listings. Most are plain data: a description holds the number, the
 * options, the SQL, the columns and the totals, and TFrm_ListagemServidores turns it into bands
 * and fields. Listing 55 needs a master and a detail query and has a form of its own.
 * CriaListagemServidores picks the form by number, and the form is then opened with values for the
 * named parameters of its SQL. Parameter names in the SQL and in the opening functions must
 * therefore agree.
 */
#include "reports/uListagensServidores.h"

#include "app/arquivos/RegistroLista.h"
#include "app/dados/Conexao.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "reports/uAbreRelatorio.h"
#include "reports/uRelatoriosPeriodo.h"

namespace {

using namespace listagem;
using rel::Alinhamento;
using rel::Arial;

// Builds a string from a zero-terminated UTF-16 literal, used here for the captions with accents.
QString t(const char16_t* s) {
  return QString::fromUtf16(s);
}

// The employee with the month record of the period the opener sets (MES, ANO).
const QString kServidorNoPeriodo = QStringLiteral(
    "FROM SERVIDORES A LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = :MES "
    "AND B.ANO = :ANO ");
// These constants are initialised in the order they are written, and kColunasVinculo is put
// together from kNome and kServidorNoPeriodo, so it must stay after both. The aliases are a
// contract too: A is the employee and B the month record in the queries that use these pieces.
const QString kNome = QStringLiteral("A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR");
// Starts with a space so that it can follow a WHERE clause directly. The employee code settles the
// order of people with the same name.
const QString kOrdemNome = QStringLiteral(" ORDER BY A.SERVIDOR, A.IDSERVIDOR");

// The columns of the situation and dismissal listings.
const QString kColunasVinculo =
    kNome + QStringLiteral(", A.D_ADMISSAO, A.D_DEMISSAO, A.CPF, A.IDVINCULO, C.VINCULO ") +
    kServidorNoPeriodo + QStringLiteral("LEFT JOIN VINCULO C ON C.IDVINCULO = A.IDVINCULO ");

// The columns of the selector's listings: personal dates, pay and position of the period.
QString selecaoDe(const QString& extra) {
  // The extra columns follow C.CARGO directly, so the text must start with a comma, as in ",
  // A.D_DEMISSAO"; an empty one is fine, because the space before FROM is added here. The result
  // ends in a space, ready for WHERE. Month and year are tested inside the join, so an employee
  // without a month record stays in the result with null pay and position until a WHERE on B drops
  // the row.
  return QStringLiteral("SELECT ") + kNome +
         QStringLiteral(
             ", A.D_ADMISSAO, A.CPF, A.D_NASCIMENTO, B.N_BRUTO, B.N_DESCONTOS, "
             "B.N_LIQUIDO, B.IDCARGO, B.SITUACAO, C.CARGO") +
         extra + u' ' + kServidorNoPeriodo +
         QStringLiteral("LEFT JOIN CARGOS C ON C.IDCARGO = B.IDCARGO ");
}

// The aliases passed must be those of selecaoDe. The text is inserted after WHERE or AND, so it
// has to be a complete condition. It becomes part of descriptions that are built once, so a
// selection made for one print cannot change it.
QString filtros() {
  return BlocoFiltroPadrao(ColunasFiltro::Padrao(QStringLiteral("A"), QStringLiteral("B")));
}

// The first three columns are common and end at 166; the rest depends on whether the dismissal
// date is printed.
std::vector<ColunaListagem> colunasVinculo(bool comDemissao) {
  std::vector<ColunaListagem> c{
      Codigo(t(u"Matrícula"), QStringLiteral("IDSERVIDOR"), 0, 20),
      Texto(QStringLiteral("Servidor"), QStringLiteral("SERVIDOR"), 22, 92),
      Texto(t(u"Vínculo"), QStringLiteral("VINCULO"), 116, 50)};
  // With the dismissal date the CPF comes first, from 168 to 198, followed by the dates at 200 and
  // 224. Without it the admission date takes 168 and the CPF moves to 192.
  if (comDemissao) {
    c.push_back(Codigo(QStringLiteral("C P F"), QStringLiteral("CPF"), 168, 30));
    c.push_back(Data(t(u"Dt.Admissão"), QStringLiteral("D_ADMISSAO"), 200));
    c.push_back(Data(t(u"Dt.Demissão"), QStringLiteral("D_DEMISSAO"), 224));
  } else {
    c.push_back(Data(t(u"Dt.Admissão"), QStringLiteral("D_ADMISSAO"), 168));
    c.push_back(Codigo(QStringLiteral("C P F"), QStringLiteral("CPF"), 192, 30));
  }
  return c;
}

// Matrícula, name, personal dates, position, situation and pay (100 and 300).
std::vector<ColunaListagem> colunasPagamento() {
  // The columns fill the line from 0 to 277 with gaps of 1, so widening one means moving those
  // after it. CARGO has an empty caption because it continues the "Cargo" code beside it. The pay
  // totals take their place from the last three columns.
  return {Codigo(t(u"Matrícula"), QStringLiteral("IDSERVIDOR"), 0, 16),
          Texto(QStringLiteral("Servidor"), QStringLiteral("SERVIDOR"), 17, 62),
          Data(QStringLiteral("Nascimento"), QStringLiteral("D_NASCIMENTO"), 80, 18),
          Data(t(u"Dt.Admissão"), QStringLiteral("D_ADMISSAO"), 99, 18),
          Codigo(QStringLiteral("C P F"), QStringLiteral("CPF"), 118, 24),
          Codigo(QStringLiteral("Cargo"), QStringLiteral("IDCARGO"), 143, 10),
          Texto({}, QStringLiteral("CARGO"), 154, 40),
          Texto(t(u"Situação"), QStringLiteral("SITUACAO"), 195, 18),
          Valor(QStringLiteral("Bruto"), QStringLiteral("N_BRUTO"), 214, 20),
          Valor(QStringLiteral("Descontos"), QStringLiteral("N_DESCONTOS"), 235, 20),
          Valor(t(u"Líquido"), QStringLiteral("N_LIQUIDO"), 256, 21)};
}

// Dismissals and admissions within two dates (110 and 112).
DescricaoListagemServidores entreDatas(int numero, const char* formulario, const char* coluna) {
  // A column name cannot be bound as a query parameter, so it is written into the SQL text. It
  // comes from the literals in descricoes().
  const QString c = QString::fromLatin1(coluna);
  // The arg call applies to the WHERE literal alone and replaces both marks: D_DEMISSAO gives
  // "WHERE A.D_DEMISSAO >= :DT1 AND A.D_DEMISSAO <= :DT2". Both end dates are included, and a row
  // with a null date fails the test, so people not dismissed stay out of 110.
  return {numero,
          QString::fromLatin1(formulario),
          OpcoesFormulario::Selecao(),
          selecaoDe(QStringLiteral(", A.D_DEMISSAO")) +
              QStringLiteral("WHERE A.%1 >= :DT1 AND A.%1 <= :DT2").arg(c) + kOrdemNome,
          {Codigo(t(u"Matrícula"), QStringLiteral("IDSERVIDOR"), 0, 18),
           Texto(QStringLiteral("Servidor"), QStringLiteral("SERVIDOR"), 20, 80),
           Data(t(u"Dt.Admissão"), QStringLiteral("D_ADMISSAO"), 102, 20),
           Data(t(u"Dt.Demissão"), QStringLiteral("D_DEMISSAO"), 124, 20),
           Codigo(QStringLiteral("C P F"), QStringLiteral("CPF"), 146, 26),
           Codigo(QStringLiteral("Cargo"), QStringLiteral("IDCARGO"), 174, 12),
           Texto({}, QStringLiteral("CARGO"), 187, 60),
           Texto(t(u"Situação"), QStringLiteral("SITUACAO"), 249, 28)}};
}

// The entries are filled by position: number, form name, options, SQL, columns, then optionally
// the totals and the masked CPF flag. Listing 55 has no entry, since its form does not come from a
// description.
std::vector<DescricaoListagemServidores> descricoes() {
  // Each name must equal the field of a printed column, because the form looks up the column to
  // place the total.
  const QStringList totais{QStringLiteral("N_BRUTO"), QStringLiteral("N_DESCONTOS"),
                           QStringLiteral("N_LIQUIDO")};
  std::vector<DescricaoListagemServidores> r;
  // The test on B.SITUACAO also drops employees without a record in the month, as their situation
  // is null.
  r.push_back({35, QStringLiteral("TFrm_Relatorio35"), OpcoesFormulario::ListagemMenu(),
               QStringLiteral("SELECT ") + kColunasVinculo +
                   QStringLiteral("WHERE B.SITUACAO = :SITUACAO") + kOrdemNome,
               colunasVinculo(true)});
  // There is no WHERE here, so employees without a month record or a plan are listed too, with
  // those columns null. Sorting by plan first keeps the people of one plan together.
  r.push_back(
      {36,
       QStringLiteral("TFrm_Relatorio36"),
       OpcoesFormulario::ListagemMenu(),
       QStringLiteral("SELECT ") + kNome +
           QStringLiteral(", A.D_ADMISSAO, A.CPF, A.D_NASCIMENTO, B.IDPCCS, B.SITUACAO, C.PCCS ") +
           kServidorNoPeriodo +
           QStringLiteral("LEFT JOIN PCCS C ON C.IDPCCS = B.IDPCCS "
                          "ORDER BY B.IDPCCS, A.SERVIDOR, A.IDSERVIDOR"),
       {Codigo(t(u"Matrícula"), QStringLiteral("IDSERVIDOR"), 0, 20),
        Texto(QStringLiteral("Servidor"), QStringLiteral("SERVIDOR"), 22, 80),
        Codigo(QStringLiteral("Código"), QStringLiteral("IDPCCS"), 104, 14),
        Texto(QStringLiteral("PCCS"), QStringLiteral("PCCS"), 120, 60),
        Texto(t(u"Situação"), QStringLiteral("SITUACAO"), 182, 22),
        Data(QStringLiteral("Nascimento"), QStringLiteral("D_NASCIMENTO"), 206),
        Data(t(u"Dt.Admissão"), QStringLiteral("D_ADMISSAO"), 230),
        Codigo(QStringLiteral("C P F"), QStringLiteral("CPF"), 254, 23)}});
  // Narrows the selection of listing 35 to one bond type, so it needs :VINCULO as well as
  // :SITUACAO.
  r.push_back({56, QStringLiteral("TFrm_Relatorio56"), OpcoesFormulario::ListagemMenu(),
               QStringLiteral("SELECT ") + kColunasVinculo +
                   QStringLiteral("WHERE B.SITUACAO = :SITUACAO AND A.IDVINCULO = :VINCULO") +
                   kOrdemNome,
               colunasVinculo(false)});
  // The department comes from the workplace of the month record, so an employee without either
  // fails the range test and is left out. Both ends are included: the same code in :SECREI and
  // :SECREF selects a single department.
  r.push_back({67,
               QStringLiteral("TFrm_Relatorio67"),
               OpcoesFormulario::ListagemMenu(),
               QStringLiteral("SELECT ") + kNome +
                   QStringLiteral(", A.D_ADMISSAO, A.CPF, A.D_NASCIMENTO, B.IDFUNCAO, D.FUNCAO, "
                                  "B.IDCARGO, E.CARGO ") +
                   kServidorNoPeriodo +
                   QStringLiteral("LEFT JOIN LOCACOES C ON C.IDLOCACAO = B.IDLOCACAO "
                                  "LEFT JOIN FUNCOES D ON D.IDFUNCAO = B.IDFUNCAO "
                                  "LEFT JOIN CARGOS E ON E.IDCARGO = B.IDCARGO "
                                  "WHERE C.IDSECRETARIA >= CAST(:SECREI AS VARCHAR(100)) "
                                  "AND C.IDSECRETARIA <= CAST(:SECREF AS VARCHAR(100)) "
                                  "AND B.SITUACAO = 'ATIVO'") +
                   kOrdemNome,
               {Codigo(t(u"Matrícula"), QStringLiteral("IDSERVIDOR"), 0, 20),
                Texto(QStringLiteral("Servidor"), QStringLiteral("SERVIDOR"), 22, 80),
                Codigo(QStringLiteral("Código"), QStringLiteral("IDCARGO"), 104, 14),
                Texto(QStringLiteral("Cargo"), QStringLiteral("CARGO"), 120, 70),
                Data(QStringLiteral("Nascimento"), QStringLiteral("D_NASCIMENTO"), 192),
                Data(t(u"Dt.Admissão"), QStringLiteral("D_ADMISSAO"), 216),
                Codigo(QStringLiteral("C P F"), QStringLiteral("CPF"), 240, 30)}});
  r.push_back({100, QStringLiteral("TFrm_Relatorio100"), OpcoesFormulario::Selecao(),
               selecaoDe({}) + QStringLiteral("WHERE ") + filtros() + kOrdemNome,
               colunasPagamento(), totais});
  // The columns leave a gap from 112 to 146, where the form prints the masked CPF from 114 to 144.
  // The empty totals list is there so that the flag after it lands in its own position.
  r.push_back({109,
               QStringLiteral("TFrm_Relatorio109"),
               OpcoesFormulario::Selecao(),
               selecaoDe({}) + QStringLiteral("WHERE ") + filtros() + kOrdemNome,
               {Codigo(t(u"Matrícula"), QStringLiteral("IDSERVIDOR"), 0, 20),
                Texto(QStringLiteral("Servidor"), QStringLiteral("SERVIDOR"), 22, 90),
                Codigo(QStringLiteral("Cargo"), QStringLiteral("IDCARGO"), 146, 12),
                Texto({}, QStringLiteral("CARGO"), 159, 70),
                Valor(QStringLiteral("Vlr. recebido"), QStringLiteral("N_LIQUIDO"), 231, 30)},
               {},
               true});
  r.push_back(entreDatas(110, "TFrm_Relatorio110", "D_DEMISSAO"));
  r.push_back(entreDatas(112, "TFrm_Relatorio112", "D_ADMISSAO"));
  // The range is tested on gross pay with both ends included, and it combines with the standard
  // filter. A null gross fails it, so employees without a month record do not appear.
  r.push_back({300, QStringLiteral("TFrm_Relatorio300"), OpcoesFormulario::Selecao(),
               selecaoDe({}) +
                   QStringLiteral("WHERE B.N_BRUTO >= :VLR_01 AND B.N_BRUTO <= :VLR_02 AND ") +
                   filtros() + kOrdemNome,
               colunasPagamento(), totais});
  // Takes the dismissed employees of any date; the period just decides which month record is
  // joined. The oldest dismissal comes first.
  r.push_back({400, QStringLiteral("TFrm_Relatorio400"), OpcoesFormulario::ListagemMenu(),
               QStringLiteral("SELECT ") + kColunasVinculo +
                   QStringLiteral("WHERE A.D_DEMISSAO IS NOT NULL "
                                  "ORDER BY A.D_DEMISSAO, A.SERVIDOR, A.IDSERVIDOR"),
               colunasVinculo(true)});
  return r;
}

// Where the masked CPF of listing 109 prints, between the name and the position.
constexpr double kEsquerdaCpf = 114, kLarguraCpf = 30;

// --- Listing 55: people on more than one bond ---

// The CPFs on more than one bond (an employee without CPF shares none), each with the
// period of the month records its bonds show.
const QString kCpfsRepetidos = QStringLiteral(
    "SELECT CPF FROM SERVIDORES WHERE CPF IS NOT NULL GROUP BY CPF HAVING COUNT(*) > 1");

// Prints one master row per repeated CPF and, under it, one line per bond with that CPF. Both
// queries use kCpfsRepetidos, so they agree on which CPFs count as repeated.
class TFrm_ServidoresDuploVinculo : public TFrm_Relatorio {
 public:
  explicit TFrm_ServidoresDuploVinculo(bd::Conexao& conexao)
      : TFrm_Relatorio(conexao, OpcoesFormulario::ListagemMenu()),
        cdsEles(conexao, QStringLiteral("SELECT A.IDSERVIDOR, A.SERVIDOR, A.CPF, A.D_ADMISSAO, "
                                        "A.HOLERITE, B.SITUACAO ") +
                             kServidorNoPeriodo + QStringLiteral("WHERE A.CPF IN (") +
                             kCpfsRepetidos + QStringLiteral(") ORDER BY A.IDSERVIDOR")) {
    // The period is selected as the columns MES and ANO so that the master row carries values
    // under the names of the parameters in cdsEles. The casts give the bare parameters a type in
    // the select list.
    cdsDados.defineSql(QStringLiteral("SELECT R.CPF, CAST(:MES AS VARCHAR(2)) AS MES, "
                                      "CAST(:ANO AS VARCHAR(4)) AS ANO FROM (") +
                       kCpfsRepetidos + QStringLiteral(") R ORDER BY R.CPF"));
    AdicionaColuna(QStringLiteral("CPF"), QStringLiteral("CPF"), 0, 30);
    // The captions of the bond lines.
    const auto cabecalho = [this](const QString& nome, const QString& titulo, double esquerda,
                                  double largura, Alinhamento a) {
      // Only a caption is wanted here: AdicionaColuna would also tie it to a field of the master
      // row, while these fields belong to the bond lines.
      ColumnHeaderBand1->rotulo(nome, titulo, QRectF(esquerda, 1.5, largura, 4), Arial(7, true), a);
    };
    cabecalho(QStringLiteral("Cab_SERVIDOR"), QStringLiteral("Servidor"), 32, 110,
              Alinhamento::Esquerda);
    cabecalho(QStringLiteral("Cab_HOLERITE"), QStringLiteral("Holerite ON-Line"), 144, 25,
              Alinhamento::Centro);
    cabecalho(QStringLiteral("Cab_D_ADMISSAO"), t(u"Dt.Admissão"), 171, 22, Alinhamento::Centro);
    cabecalho(QStringLiteral("Cab_SITUACAO"), t(u"Situação"), 195, 25, Alinhamento::Esquerda);
    cabecalho(QStringLiteral("Cab_CPF2"), QStringLiteral("C P F"), 222, 30, Alinhamento::Centro);

    // The bonds of each CPF, in the period of the master row.
    cdsEles.ligaPorChave({QStringLiteral("CPF")});
    NomeiaConjunto(QStringLiteral("cdsEles"), cdsEles);
    QRSubDetail1 = &QR_Relatorio.adicionaSubDetalhe(QStringLiteral("QRSubDetail1"), 4.5, cdsEles);
    const auto campo = [this](const char* nome, double esquerda, double largura, Alinhamento a) {
      // One name serves both as the name of the printed item and as the field it reads, so it must
      // match a column of cdsEles.
      QRSubDetail1->campo(QString::fromLatin1(nome), QString::fromLatin1(nome),
                          QRectF(esquerda, 0.5, largura, 3.5), Arial(7), a);
    };
    // Positions follow the captions above: "Servidor" spans 32 to 142 and covers both the code, 32
    // to 50, and the name, 52 to 142.
    campo("IDSERVIDOR", 32, 18, Alinhamento::Centro);
    campo("SERVIDOR", 52, 90, Alinhamento::Esquerda);
    campo("HOLERITE", 144, 25, Alinhamento::Centro);
    campo("D_ADMISSAO", 171, 22, Alinhamento::Centro);
    campo("SITUACAO", 195, 25, Alinhamento::Esquerda);
    campo("CPF", 222, 30, Alinhamento::Centro);
  }

  // Holds the bonds, tied to the master by CPF. The report's sub-detail band is created over this
  // set, so the set has to exist before that call in the constructor.
  rel::ConjuntoConsulta cdsEles;
  rel::SubDetalhe* QRSubDetail1 = nullptr;
};

}  // namespace

QString MascaraCpf(const QString& cpf) {
  // The mask is applied to what SomenteNumeros returns, not to the text as stored.
  return arquivos::Mascarado(SomenteNumeros(cpf));
}

// Turns a description into bands: query first, then columns, then totals, then the optional CPF
// label.
TFrm_ListagemServidores::TFrm_ListagemServidores(bd::Conexao& conexao,
                                                 const DescricaoListagemServidores& d)
    : TFrm_Relatorio(conexao, d.opcoes) {
  cdsDados.defineSql(d.sql);
  for (const ColunaListagem& c : d.colunas) {
    const ItemListagem& i = c.item;
    // A column must name at least one field, because first() on an empty list is not allowed.
    const QString& campo = i.campos.first();
    // Without a caption just the field is placed in the detail band, at the position given; this
    // is how CARGO prints beside its code.
    if (c.titulo.isEmpty())
      DetailBand1->campo(campo, campo, QRectF(i.esquerda, 0.5, i.largura, 3.5), Arial(7),
                         i.alinhamento, i.mascara);
    else
      AdicionaColuna(c.titulo, campo, i.esquerda, i.largura, i.alinhamento, i.mascara);
  }
  // Each total takes the position and width of the column with the same field. In listing 100,
  // N_BRUTO becomes T1 at 214 with width 20, N_DESCONTOS T2 and N_LIQUIDO T3. A total whose field
  // has no column is not created.
  for (int n = 0; n < d.totais.size(); ++n)
    for (const ColunaListagem& c : d.colunas)
      if (c.item.campos.first() == d.totais[n])
        AdicionaTotal(QStringLiteral("T%1").arg(n + 1), d.totais[n], c.item.esquerda,
                      c.item.largura);
  if (d.cpfMascarado) {
    ColumnHeaderBand1->rotulo(QStringLiteral("Cab_L_CPF"), QStringLiteral("C P F"),
                              QRectF(kEsquerdaCpf, 1.5, kLarguraCpf, 4), Arial(7, true),
                              Alinhamento::Centro);
    // A label and not a field, since its text is worked out for each row just before printing. The
    // pointer is also the sign, in DetailBand1BeforePrint, that this listing has a masked CPF.
    L_CPF = &DetailBand1->rotulo(QStringLiteral("L_CPF"), {},
                                 QRectF(kEsquerdaCpf, 0.5, kLarguraCpf, 3.5), Arial(7),
                                 Alinhamento::Centro);
    Registros->habilitado = false;
  }
}

// Runs before a detail row prints. The base goes first, and its decision in imprimir is left as it
// is; listings without the CPF label stop right after it.
void TFrm_ListagemServidores::DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) {
  TFrm_Relatorio::DetailBand1BeforePrint(banda, imprimir);
  if (!L_CPF) return;
  // The blank row of an empty selection has no columns: its CPF prints blank too.
  const bd::Valor* cpf = DadosRelatorio().atual().procura(QStringLiteral("CPF"));
  // The text is assigned in both cases, because the label is the same object for all rows and
  // would otherwise keep the CPF of the row before.
  L_CPF->texto = cpf ? MascaraCpf(cpf->texto()) : QString();
}

// The list is built on the first call and kept until the program ends, so references to its
// entries stay valid.
const std::vector<DescricaoListagemServidores>& ListagensServidores() {
  static const std::vector<DescricaoListagemServidores> d = descricoes();
  return d;
}

// Number 55 is handled before the search because the list has no such entry. A number found in
// neither place gives null, which the caller must test.
std::unique_ptr<TFrm_Relatorio> CriaListagemServidores(bd::Conexao& conexao, int numero) {
  if (numero == 55) return std::make_unique<TFrm_ServidoresDuploVinculo>(conexao);
  for (const DescricaoListagemServidores& d : ListagensServidores())
    if (d.numero == numero) return std::make_unique<TFrm_ListagemServidores>(conexao, d);
  return nullptr;
}

// Suits listings that need no values beyond the request itself, such as 100 and 109.
void AbreListagemSelecao(TFrm_Relatorio& f, const PedidoSelecao& pedido) {
  AbreFormularioSelecao(f, pedido);
}

// Supplies the two bounds that listing 300 names in its SQL. If inicial is greater than final, no
// row can match.
void AbreListagemFaixaSalarial(TFrm_Relatorio& f, const PedidoSelecao& pedido, Dinheiro inicial,
                               Dinheiro final) {
  AbreFormularioSelecao(f, pedido,
                        {{QStringLiteral("VLR_01"), inicial}, {QStringLiteral("VLR_02"), final}});
}

// The dates choose the employees, while periodo still chooses the month record that gives position
// and situation. For 1 and 31 March 2024 the heading reads "Período : 01/03/2024 à 31/03/2024".
// The query gets the dates as QDate values, not as this text.
void AbreListagemEntreDatas(TFrm_Relatorio& f, const Periodo& periodo, const QDate& primeira,
                            const QDate& ultima) {
  const QString formato = QStringLiteral("dd/MM/yyyy");
  AbreFormularioSelecao(f,
                        {periodo,
                         {},
                         QStringLiteral("Período : ") + primeira.toString(formato) +
                             QStringLiteral(" à ") + ultima.toString(formato)},
                        {{QStringLiteral("DT1"), primeira}, {QStringLiteral("DT2"), ultima}});
}

// Opens a listing with a range of departments, such as 67, without going through
// AbreFormularioSelecao, so the heading texts are filled here. The title starts from
// Global.TituloRelatorio, which must be set before the call.
void AbreListagemSecretarias(TFrm_Relatorio& f, const ValoresPeriodo& v) {
  f.AbreOrgao();
  // v.um is the lower end and v.dois the upper; given the other way round, they select nothing.
  f.AbreDadosCom(
      bd::Parametros(v.periodo)(QStringLiteral("SECREI"), v.um)(QStringLiteral("SECREF"), v.dois));
  f.Estado->texto = Global.NomeEstado;
  f.EMPRESA->texto = Global.OrgaoNome;
  f.Exercicio->texto = QStringLiteral("Exercício : ") + v.periodo.aaaa();
  f.Titulo->texto = TituloComFaixa(Global.TituloRelatorio, v);
}
