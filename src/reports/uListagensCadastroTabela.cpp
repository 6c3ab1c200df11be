/*
 * Describes the register listings as data: for each, the form's name, its query, its columns, its
 * further lines and what the menu opens on it. Small builders produce the repeated shapes, a code
 * with a name and the legal tables with their brackets, and the other listings are written out in
 * place. An item finds its value by column name, so each name in an item has to be one its query
 * returns, aliases included. The list is built once, at the first request, and shared from then
 * on.
 */
#include "app/nucleo/uFormatacao.h"
#include "reports/uListagensCadastro.h"

namespace {

using namespace listagem;
using rel::Alinhamento;

// Takes a UTF-16 literal, so accented captions do not depend on the encoding of narrow strings. No
// length is passed: the text must end in a null character.
QString t(const char16_t* s) {
  return QString::fromUtf16(s);
}

// The payslip service's listings print no body: their rows alone, under the names their
// forms give them.
constexpr ConjuntoDaListagem kSoOsTipos[] = {{"cdsDados"}};
// Spelt with a small d, unlike cdsDados above. Names compare case-sensitively, so this one has to
// equal the nomeDados of TFrm_Relatorio72, or the form does not find the set and the listing fails
// to open.
constexpr ConjuntoDaListagem kSoOsLotes[] = {{"cdsdados"}};

// Where a listing's name column starts, right of the code.
constexpr double kNome = 22;

// A code and an upper-case name, the shape of most registers.
DescricaoListagem CodigoENome(const char* formulario, const char16_t* tituloNome,
                              const QString& tabela, const QString& chave, const QString& nome) {
  // The alias gives the upper-cased expression its column's own name back, which is the name the
  // Texto item looks up. For BANCOS the query becomes SELECT IDBANCO, UPPER(BANCO) AS BANCO FROM
  // BANCOS ORDER BY IDBANCO. The names go into the SQL unquoted, so they must be plain identifiers
  // written in the code, not text from a user.
  return {QString::fromLatin1(formulario),
          QStringLiteral("SELECT %1, UPPER(%2) AS %2 FROM %3 ORDER BY %1").arg(chave, nome, tabela),
          {Codigo(QStringLiteral("Código"), chave, 0), Texto(t(tituloNome), nome, kNome, 150)}};
}

// The columns of a bracket of the legal tables: "Valor Inicial", "Valor Final" and then
// one column per further value.
constexpr double kColunasFaixa[] = {kNome, 62, 102, 136};
// With this width the positions 22, 62 and 102 leave gaps of 10, room for the 8-wide "A" and "--"
// between the amounts. The third column ends at 132 and the fourth starts at 136, so no separator
// fits there.
constexpr double kLarguraFaixa = 30;

// Works on its own copy of the item, so the one the caller holds keeps its background.
ItemListagem Azul(ItemListagem item) {
  item.fundoAzul = true;
  return item;
}

// A bracket's amount: one of the fixed-width columns, right-aligned by CampoValor, so amounts of
// successive brackets line up at the right edge.
ItemListagem ValorAzul(const QString& campo, double esquerda) {
  return Azul(CampoValor(campo, esquerda, kLarguraFaixa));
}

// Title i goes to position i of kColunasFaixa, so there may be at most four; a fifth would read
// past the array. The captions are right-aligned to end where the amounts under them end.
std::vector<ItemListagem> LinhaDeTitulos(const QStringList& titulos) {
  std::vector<ItemListagem> linha;
  for (int i = 0; i < titulos.size(); ++i)
    linha.push_back(Rotulo(titulos[i], kColunasFaixa[i], kLarguraFaixa, Alinhamento::Direita));
  return linha;
}

// The table block of the legal tables: a caption line, then bracket `n` printing
// N_INICIALn "A" N_FINALn "--" and each column of `valores` with the bracket's number.
std::vector<std::vector<ItemListagem>> Faixas(int faixas, const QStringList& titulos,
                                              const QStringList& valores) {
  // The captions take index 0, so bracket n is at linhas[n]. Previdencia and Irrf count on this
  // when they add items beside a bracket; a line inserted before the brackets would shift those
  // items.
  std::vector<std::vector<ItemListagem>> linhas{LinhaDeTitulos(titulos)};
  // Counts from 1 because the number is also the suffix of the column names: bracket 3 reads
  // N_INICIAL3 and N_FINAL3.
  for (int n = 1; n <= faixas; ++n) {
    const QString sufixo = QString::number(n);
    // Left to right: the initial value from 22 to 52, "A" from 53 to 61, the final value from 62
    // to 92, "--" from 93 to 101. The two marks are plain captions, not bold like the titles, and
    // print whatever the amounts hold.
    std::vector<ItemListagem> linha{
        ValorAzul(QStringLiteral("N_INICIAL") + sufixo, kColunasFaixa[0]),
        Rotulo(QStringLiteral("A"), kColunasFaixa[0] + kLarguraFaixa + 1, 8, Alinhamento::Centro,
               false),
        ValorAzul(QStringLiteral("N_FINAL") + sufixo, kColunasFaixa[1]),
        Rotulo(QStringLiteral("--"), kColunasFaixa[1] + kLarguraFaixa + 1, 8, Alinhamento::Centro,
               false)};
    // The values start at the third position, 102, with the second at 136, so valores may hold two
    // at most. With N_ALIQUOTA and N_ADEDUZIR, bracket 2 prints N_ALIQUOTA2 at 102 and N_ADEDUZIR2
    // at 136.
    for (int v = 0; v < valores.size(); ++v)
      linha.push_back(ValorAzul(valores[v] + sufixo, kColunasFaixa[2 + v]));
    linhas.push_back(std::move(linha));
  }
  return linhas;
}

// A legal table: its code and date, then its table block.
DescricaoListagem TabelaLegal(const char* formulario, const QString& sql, const QString& chave,
                              const QString& tituloData,
                              std::vector<std::vector<ItemListagem>> linhas) {
  // The query has to return `chave`, D_DATA and each column named in `linhas`. The members after
  // `linhas` are left out and keep their defaults: no closing line, no second name for the rows,
  // and the opening kAberturaCadastro.
  return {QString::fromLatin1(formulario),
          sql,
          {Codigo(QStringLiteral("Código"), chave, 0),
           Data(tituloData, QStringLiteral("D_DATA"), kNome, 40)},
          std::move(linhas)};
}

// The family-allowance tables: four brackets and the minimum wage in force.
DescricaoListagem SalarioFamilia(const char* formulario, const QString& tabela,
                                 const QString& chave, const QString& tituloData) {
  // Four brackets with one value each, so the fourth position stays free. The result has five
  // lines, captions included, and the minimum wage makes the sixth.
  std::vector<std::vector<ItemListagem>> linhas = Faixas(
      4, {t(u"Valor Inicial"), t(u"Valor Final"), t(u"Salário Família")}, {QStringLiteral("N_SF")});
  // The caption runs from 22 to 62 and the amount starts at 62, right beside it and under the
  // final values.
  linhas.push_back({Rotulo(t(u"Salário Mínimo Vigente :"), kNome, 40),
                    ValorAzul(QStringLiteral("N_SALARIO_VIGENTE"), kColunasFaixa[1])});
  // Both family-allowance tables go through this one query, so they must share these column names;
  // just the table and its key differ.
  return TabelaLegal(formulario,
                     QStringLiteral("SELECT %1, N_INICIAL1, N_INICIAL2, N_INICIAL3, N_INICIAL4, "
                                    "N_FINAL1, N_FINAL2, N_FINAL3, N_FINAL4, N_SF1, N_SF2, N_SF3, "
                                    "N_SF4, N_SALARIO_VIGENTE, D_DATA FROM %2 ORDER BY %1")
                         .arg(chave, tabela),
                     chave, tituloData, std::move(linhas));
}

// The INSS and RPPS tables: four brackets with their rates, then the employer's rates.
DescricaoListagem Previdencia(const char* formulario, const QString& tabela, const QString& chave,
                              const QString& tituloData, const QStringList& colunasPatronais,
                              const QStringList& titulosPatronais, const QString& teto = {}) {
  // Builds captions and brackets at indexes 0 to 4; the employer's titles and rates follow at 5
  // and 6.
  std::vector<std::vector<ItemListagem>> linhas = Faixas(
      4, {t(u"Valor Inicial"), t(u"Valor Final"), t(u"Aliquota")}, {QStringLiteral("N_ALIQUOTA")});
  linhas.push_back(LinhaDeTitulos(titulosPatronais));
  std::vector<ItemListagem> patronais;
  // Titles and columns are paired by position alone, so both lists must have the same order and
  // length, four at most.
  for (int i = 0; i < colunasPatronais.size(); ++i)
    patronais.push_back(ValorAzul(colunasPatronais[i], kColunasFaixa[i]));
  linhas.push_back(std::move(patronais));
  // This list feeds the SELECT. The ceiling joins it just for a table that has one, so the other
  // table's query does not ask for a column named by an empty string. colunasPatronais needs at
  // least one name, or the query would have an empty item between two commas.
  QStringList selecionadas = colunasPatronais;
  if (!teto.isEmpty()) {
    // The ceiling beside the fourth bracket.
    selecionadas.append(teto);
    // linhas[4] is bracket 4, as index 0 holds the captions. The brackets here have a single
    // value, ending at 132, which leaves the fourth position free: the caption takes 136 to 148
    // and the amount 150 to 180.
    linhas[4].push_back(Rotulo(t(u"Teto :"), kColunasFaixa[3], 12));
    linhas[4].push_back(ValorAzul(teto, kColunasFaixa[3] + 14));
  }
  // For RPPS, %2 becomes N_RPPS_PATRONAL alone; for INSS it becomes the three employer's rates and
  // N_INSS_TETO, separated by commas.
  return TabelaLegal(formulario,
                     QStringLiteral("SELECT %1, N_INICIAL1, N_INICIAL2, N_INICIAL3, N_INICIAL4, "
                                    "N_FINAL1, N_FINAL2, N_FINAL3, N_FINAL4, N_ALIQUOTA1, "
                                    "N_ALIQUOTA2, N_ALIQUOTA3, N_ALIQUOTA4, %2, D_DATA "
                                    "FROM %3 ORDER BY %1")
                         .arg(chave, selecionadas.join(QStringLiteral(", ")), tabela),
                     chave, tituloData, std::move(linhas));
}

DescricaoListagem Inss() {
  // The order of the employer's columns matters: the mask set below goes to index 2 of the last
  // line, which is N_INSS_FAP. The last line is the employer's rates because the ceiling was added
  // to a bracket's line and not to a new one.
  DescricaoListagem d = Previdencia(
      "TFrm_Relatorio14", QStringLiteral("INSS"), QStringLiteral("IDINSS"), t(u"Tabela INSS"),
      {QStringLiteral("N_INSS_PATRONAL"), QStringLiteral("N_INSS_RAT"),
       QStringLiteral("N_INSS_FAP")},
      {t(u"% Patronal"), t(u"%RAT"), t(u"%FAP")}, QStringLiteral("N_INSS_TETO"));
  // The FAP factor with four decimals.
  d.linhas.back()[2].mascara = kMascaraQuatroCasas;
  return d;
}

DescricaoListagem Irrf() {
  // Five brackets with two values each fill the four positions, the last ending at 166. What
  // belongs to the table as a whole therefore prints further right, from kDependente on.
  std::vector<std::vector<ItemListagem>> linhas =
      Faixas(5, {t(u"Valor Inicial"), t(u"Valor Final"), t(u"Aliquota"), t(u"Parcela a Deduzir")},
             {QStringLiteral("N_ALIQUOTA"), QStringLiteral("N_ADEDUZIR")});
  constexpr double kDependente = 180;
  linhas[4].push_back(Rotulo(t(u"Dedução por Dependente"), kDependente, 40));
  linhas[5].push_back(ValorAzul(QStringLiteral("N_DEDUCAODEPENDENTE"), kDependente));
  // Spells out the 20 bracket columns, four names by five numbers: N_INICIAL1 to N_INICIAL5 first,
  // N_ADEDUZIR1 to N_ADEDUZIR5 last. The count of 5 must match the one given to Faixas, since each
  // bracket's items look their columns up by these names.
  QStringList colunas;
  for (const char* c : {"N_INICIAL", "N_FINAL", "N_ALIQUOTA", "N_ADEDUZIR"})
    for (int n = 1; n <= 5; ++n)
      colunas.append(QLatin1String(c) + QString::number(n));
  return TabelaLegal("TFrm_Relatorio16",
                     QStringLiteral("SELECT IDIRRF, %1, N_DEDUCAODEPENDENTE, D_DATA FROM IRRF "
                                    "ORDER BY IDIRRF")
                         .arg(colunas.join(QStringLiteral(", "))),
                     QStringLiteral("IDIRRF"), t(u"Tabela IRRF"), std::move(linhas));
}

// Each entry fills DescricaoListagem by position: form name, query, columns, further lines,
// closing line, second name of the rows, opening. Members left off the end keep their defaults, so
// a listing that says nothing else opens cdsOrgao and cdsDados with the year in the header. To set
// a late member, the ones before it must be written too, as {} or false. Callers get the listings
// in the order of these calls.
std::vector<DescricaoListagem> Descricoes() {
  std::vector<DescricaoListagem> r;
  r.push_back(CodigoENome("TFrm_Relatorio1", u"Cargo em Comissão", QStringLiteral("FUNCOES"),
                          QStringLiteral("IDFUNCAO"), QStringLiteral("FUNCAO")));
  // Sorted by the upper-cased name, so capitals and small letters do not separate equal names, and
  // then by the key, which gives people of the same name a fixed order.
  r.push_back({QStringLiteral("TFrm_Relatorio2"),
               QStringLiteral("SELECT IDSERVIDOR, UPPER(SERVIDOR) AS SERVIDOR, D_ADMISSAO, CPF, "
                              "D_NASCIMENTO FROM SERVIDORES ORDER BY UPPER(SERVIDOR), IDSERVIDOR"),
               {Codigo(t(u"Matrícula"), QStringLiteral("IDSERVIDOR"), 0, 20),
                Texto(QStringLiteral("Servidor"), QStringLiteral("SERVIDOR"), 24, 130),
                Data(QStringLiteral("Nascimento"), QStringLiteral("D_NASCIMENTO"), 158),
                Data(t(u"Dt.Admissão"), QStringLiteral("D_ADMISSAO"), 184),
                Codigo(QStringLiteral("C P F"), QStringLiteral("CPF"), 210, 30)}});
  // The key after the name in the ORDER BY keeps the order of equal names the same from one print
  // to the next. NIVEL prints as stored, while the user's name is in capitals.
  r.push_back({QStringLiteral("TFrm_Relatorio3"),
               QStringLiteral("SELECT IDUSUARIO, UPPER(USUARIO) AS USUARIO, NIVEL FROM USUARIOS "
                              "ORDER BY UPPER(USUARIO), IDUSUARIO"),
               {Codigo(QStringLiteral("Código"), QStringLiteral("IDUSUARIO"), 0),
                Texto(t(u"Usuário"), QStringLiteral("USUARIO"), kNome, 150),
                Texto(t(u"Nível"), QStringLiteral("NIVEL"), 176, 60)}});
  // Weekly hours as stored, without the decimals they do not have.
  r.push_back(
      {QStringLiteral("TFrm_Relatorio4"),
       QStringLiteral("SELECT C.IDCARGO, UPPER(C.CARGO) AS CARGO, C.CBO, C.N_CARGA_HORARIA, "
                      "C.IDPCCS, P.PCCS FROM CARGOS C "
                      "LEFT JOIN PCCS P ON P.IDPCCS = C.IDPCCS ORDER BY UPPER(C.CARGO), C.IDCARGO"),
       {Codigo(QStringLiteral("Código"), QStringLiteral("IDCARGO"), 0),
        Texto(QStringLiteral("Cargo"), QStringLiteral("CARGO"), kNome, 130),
        Codigo(QStringLiteral("C B O"), QStringLiteral("CBO"), 156, 20),
        {QStringLiteral("Carga Horaria Semanal"),
         Campo(QStringLiteral("N_CARGA_HORARIA"), 180, 35, Alinhamento::Centro,
               QStringLiteral("0.##"))}},
       {{Rotulo(QStringLiteral("PCCS :"), kNome, 12),
         Campo(QStringLiteral("IDPCCS"), 36, 12, Alinhamento::Centro),
         Campo(QStringLiteral("PCCS"), 50, 150)}}});
  // The name column ends at 172 and the level starts at 176. Both texts are upper-cased under
  // their own names, so the items find them, and the order is that of the code and not of the
  // name.
  r.push_back({QStringLiteral("TFrm_Relatorio5"),
               QStringLiteral("SELECT IDPCCS, UPPER(PCCS) AS PCCS, UPPER(NIVEL) AS NIVEL FROM PCCS "
                              "ORDER BY IDPCCS"),
               {Codigo(QStringLiteral("Código"), QStringLiteral("IDPCCS"), 0),
                Texto(t(u"PCCS - Plano de Cargos, Carreiras e Salários"), QStringLiteral("PCCS"),
                      kNome, 150),
                Texto(t(u"Nível"), QStringLiteral("NIVEL"), 176, 60)}});
  // The key itself is shown under the CNPJ caption and needs 40, so the name starts at 44 and not
  // at kNome; that is why CodigoENome does not serve here.
  r.push_back({QStringLiteral("TFrm_Relatorio6"),
               QStringLiteral("SELECT IDORGAO, UPPER(ORGAO) AS ORGAO FROM ORGAO ORDER BY IDORGAO"),
               {Codigo(QStringLiteral("C N P J"), QStringLiteral("IDORGAO"), 0, 40),
                Texto(t(u"Órgão"), QStringLiteral("ORGAO"), 44, 180)}});
  r.push_back(CodigoENome("TFrm_Relatorio7", u"Banco", QStringLiteral("BANCOS"),
                          QStringLiteral("IDBANCO"), QStringLiteral("BANCO")));
  // Just the cost centre's name is upper-cased; the two identifiers of the unit print as stored,
  // centred to the right of the name, which ends at 152.
  r.push_back({QStringLiteral("TFrm_Relatorio8"),
               QStringLiteral("SELECT IDCENTRO, UPPER(CENTRO) AS CENTRO, CODIGO_UA, CNPJ_UA "
                              "FROM CENTROS ORDER BY IDCENTRO"),
               {Codigo(QStringLiteral("Código"), QStringLiteral("IDCENTRO"), 0),
                Texto(QStringLiteral("Centro de Custo"), QStringLiteral("CENTRO"), kNome, 130),
                Codigo(QStringLiteral("Código UA"), QStringLiteral("CODIGO_UA"), 156, 20),
                Codigo(t(u"C N P J  Unidade Autônoma"), QStringLiteral("CNPJ_UA"), 180, 45)}});
  // TIPO, CONSIGNADO and PRIORIDADE print as stored, with no translation into words, so they are
  // laid out as centred codes in narrow columns.
  r.push_back({QStringLiteral("TFrm_Relatorio9"),
               QStringLiteral("SELECT IDEVENTO, UPPER(EVENTO) AS EVENTO, TIPO, CONSIGNADO, "
                              "PRIORIDADE FROM EVENTOS ORDER BY IDEVENTO"),
               {Codigo(QStringLiteral("Código"), QStringLiteral("IDEVENTO"), 0),
                Texto(QStringLiteral("Evento"), QStringLiteral("EVENTO"), kNome, 120),
                Codigo(QStringLiteral("Tipo"), QStringLiteral("TIPO"), 146, 12),
                Codigo(QStringLiteral("Consignado?"), QStringLiteral("CONSIGNADO"), 162, 20),
                Codigo(QStringLiteral("Prioridade"), QStringLiteral("PRIORIDADE"), 186, 20)}});
  // The work place's three cost centres, one a line.
  std::vector<std::vector<ItemListagem>> centros;
  // The suffix builds both column names of a line: "" gives IDCENTRO and CENTRO, "CONTRATO" gives
  // IDCENTROCONTRATO and CENTROCONTRATO. The aliases in the query below must keep to this pattern.
  for (const auto& [titulo, sufixo] :
       {std::pair{u"Centro Efetivo :", ""}, std::pair{u"Centro Contrato :", "CONTRATO"},
        std::pair{u"Centro Comissão :", "COMISSAO"}})
    centros.push_back(
        {Rotulo(t(titulo), kNome, 25),
         Campo(QStringLiteral("IDCENTRO") + QLatin1String(sufixo), 49, 12, Alinhamento::Centro),
         Campo(QStringLiteral("CENTRO") + QLatin1String(sufixo), 63, 150)});
  // CENTROS is joined three times, once for each cost centre, and two of the names get aliases
  // because three columns called CENTRO could not be told apart. The left joins keep a work place
  // that lacks one or more centres. The order follows the stored name and then the key. The three
  // lines of centres bring the detail band to a height of 16.5.
  r.push_back(
      {QStringLiteral("TFrm_Relatorio10"),
       QStringLiteral("SELECT L.IDLOCACAO, UPPER(L.LOCACAO) AS LOCACAO, L.IDCENTRO, C1.CENTRO, "
                      "L.IDCENTROCONTRATO, C2.CENTRO AS CENTROCONTRATO, L.IDCENTROCOMISSAO, "
                      "C3.CENTRO AS CENTROCOMISSAO FROM LOCACOES L "
                      "LEFT JOIN CENTROS C1 ON C1.IDCENTRO = L.IDCENTRO "
                      "LEFT JOIN CENTROS C2 ON C2.IDCENTRO = L.IDCENTROCONTRATO "
                      "LEFT JOIN CENTROS C3 ON C3.IDCENTRO = L.IDCENTROCOMISSAO "
                      "ORDER BY L.LOCACAO, L.IDLOCACAO"),
       {Codigo(QStringLiteral("Código"), QStringLiteral("IDLOCACAO"), 0),
        Texto(t(u"Locação"), QStringLiteral("LOCACAO"), kNome, 150)},
       std::move(centros)});
  // Table and name column are both called BASE_FIXA; the query uses the one inside UPPER and the
  // other after FROM, so they do not clash.
  r.push_back(CodigoENome("TFrm_Relatorio11", u"Base de Cálculo Fixa", QStringLiteral("BASE_FIXA"),
                          QStringLiteral("IDBASE_FIXA"), QStringLiteral("BASE_FIXA")));
  // This listing and the next share one layout and differ in table, key and the caption over the
  // date.
  r.push_back(SalarioFamilia("TFrm_Relatorio12", QStringLiteral("SFAMILIA_RPPS"),
                             QStringLiteral("IDSFRPPS"), t(u"Salário Família RPPS")));
  r.push_back(SalarioFamilia("TFrm_Relatorio13", QStringLiteral("SFAMILIA_INSS"),
                             QStringLiteral("IDSFINSS"), t(u"Salário Família INSS")));
  r.push_back(Inss());
  // No ceiling is passed, so the fourth bracket's line gets no extra items, and the single
  // employer's rate prints at the first position, 22, under its title.
  r.push_back(Previdencia("TFrm_Relatorio15", QStringLiteral("RPPS"), QStringLiteral("IDRPPS"),
                          t(u"Tabela RPPS"), {QStringLiteral("N_RPPS_PATRONAL")},
                          {t(u"% Patronal")}));
  r.push_back(Irrf());
  // The periods of the oldest year first and, within a year, the highest month first.
  r.push_back(
      {QStringLiteral("TFrm_Relatorio17"),
       QStringLiteral("SELECT MES, ANO, DESCRICAO, MES_INFORMACAO, ANO_INFORMACAO, MES_SEFIP, "
                      "ANO_SEFIP, SITUACAO, D_SITUACAO, MENSAGEM, MENSAGEM_ANIVERSARIO "
                      "FROM PARAMETROS ORDER BY ANO ASC, MES DESC"),
       {Codigo(t(u"Mês"), QStringLiteral("MES"), 0, 12),
        Codigo(QStringLiteral("Ano"), QStringLiteral("ANO"), 16, 16)},
       {{Rotulo(t(u"Mês Informação"), 36, 22, Alinhamento::Centro),
         Rotulo(t(u"Ano Informação"), 60, 22, Alinhamento::Centro),
         Rotulo(t(u"Mês SEFIP"), 86, 18, Alinhamento::Centro),
         Rotulo(QStringLiteral("Ano SEFIP"), 106, 18, Alinhamento::Centro),
         Rotulo(t(u"Situação"), 128, 25), Rotulo(t(u"Dt.Situação"), 156, 22, Alinhamento::Centro)},
        {Composto({QStringLiteral("MES_INFORMACAO"), QStringLiteral("ANO_INFORMACAO")},
                  QStringLiteral("/"), 36, 46),
         Composto({QStringLiteral("MES_SEFIP"), QStringLiteral("ANO_SEFIP")}, QStringLiteral("/"),
                  86, 38),
         Campo(QStringLiteral("SITUACAO"), 128, 25),
         Campo(QStringLiteral("D_SITUACAO"), 156, 22, Alinhamento::Centro)},
        {Rotulo(QStringLiteral("Mensagem :"), 36, 32), Campo(QStringLiteral("MENSAGEM"), 70, 200)},
        {Rotulo(t(u"Mensagem Aniversário :"), 36, 32),
         Campo(QStringLiteral("MENSAGEM_ANIVERSARIO"), 70, 200)}}});
  // Here and in the next listing the table and its name column share one name, as in the
  // fixed-base listing.
  r.push_back(CodigoENome("TFrm_Relatorio18", u"Vínculo", QStringLiteral("VINCULO"),
                          QStringLiteral("IDVINCULO"), QStringLiteral("VINCULO")));
  r.push_back(CodigoENome("TFrm_Relatorio19", u"Escolaridade", QStringLiteral("ESCOLARIDADE"),
                          QStringLiteral("IDESCOLARIDADE"), QStringLiteral("ESCOLARIDADE")));
  // Agency and account with their check digits.
  r.push_back(
      {QStringLiteral("TFrm_Relatorio20"),
       QStringLiteral("SELECT COD_CONVENIO, CONVENIO, AGENCIA, AGENCIA_DIGITO, "
                      "CONTACORRENTE, CONTACORRENTE_DIGITO, EMPRESA, EMPRESA_CIDADE, "
                      "EMPRESA_BANCO, EMPRESA_BANCO_CODIGO, EMPRESA_ENDERECO, "
                      "EMPRESA_NUMERO, EMPRESA_BAIRRO, EMPRESA_CEP1, EMPRESA_CEP2, "
                      "EMPRESA_NUMEROCONVENIO, EMPRESA_CNPJ FROM CONVENIOS "
                      "ORDER BY COD_CONVENIO"),
       {Codigo(QStringLiteral("Código"), QStringLiteral("COD_CONVENIO"), 0),
        Texto(t(u"Convênio"), QStringLiteral("CONVENIO"), kNome, 100),
        {t(u"Agência"), Composto({QStringLiteral("AGENCIA"), QStringLiteral("AGENCIA_DIGITO")},
                                 QStringLiteral("-"), 126, 25, QStringLiteral("L_Agencia"))},
        {QStringLiteral("Conta Corrente"),
         Composto({QStringLiteral("CONTACORRENTE"), QStringLiteral("CONTACORRENTE_DIGITO")},
                  QStringLiteral("-"), 155, 35, QStringLiteral("L_Conta"))},
        Texto(QStringLiteral("Empresa"), QStringLiteral("EMPRESA"), 194, 80)}});
  // The two {} hold the places of the further lines and of nomeDados, so that true and
  // kAberturaGrupos reach the right members. The menu opens the rows as cdsUsuarios, which this
  // description does not name: the form's class has to give its rows that name through
  // NomeiaConjunto, or opening the listing throws. The group's name prints as stored.
  r.push_back(
      {QStringLiteral("TFrm_Relatorio58"),
       QStringLiteral("SELECT IDGRUPO, GRUPO FROM GRUPOCENTROS ORDER BY IDGRUPO"),
       {Codigo(QStringLiteral("Código"), QStringLiteral("IDGRUPO"), 0),
        Texto(QStringLiteral("Grupos de Centros de Custos"), QStringLiteral("GRUPO"), kNome, 150)},
       {},
       true,
       {},
       kAberturaGrupos});
  r.push_back(CodigoENome("TFrm_Relatorio60", u"Secretaria", QStringLiteral("SECRETARIAS"),
                          QStringLiteral("IDSECRETARIA"), QStringLiteral("SECRETARIA")));
  // The payslip service's receipt types and batches (names as typed).
  r.push_back({QStringLiteral("TFrm_Relatorio71"),
               QStringLiteral("SELECT IDTIPO, TIPO FROM TIPOCOMPROVANTE ORDER BY IDTIPO"),
               {Codigo(QStringLiteral("Código"), QStringLiteral("IDTIPO"), 0),
                Texto(QStringLiteral("Tipo"), QStringLiteral("TIPO"), kNome, 150)},
               {},
               false,
               {},
               {kSoOsTipos, Exercicio::Ano}});
  // nomeDados gives the rows the name kSoOsLotes opens; change both together. The left join keeps
  // a batch whose receipt type is not found. TIPO comes from the joined table while IDTIPO comes
  // from the batch, so such a row still shows its type's code.
  r.push_back(
      {QStringLiteral("TFrm_Relatorio72"),
       QStringLiteral("SELECT A.IDLOTE, A.DESCRICAO, A.IDTIPO, B.TIPO FROM LOTESHOLERITES A "
                      "LEFT JOIN TIPOCOMPROVANTE B ON A.IDTIPO = B.IDTIPO ORDER BY A.IDLOTE"),
       {Codigo(QStringLiteral("Código"), QStringLiteral("IDLOTE"), 0, 22),
        Texto(t(u"Descrição"), QStringLiteral("DESCRICAO"), 26, 110),
        Codigo(t(u"Cód. Tipo"), QStringLiteral("IDTIPO"), 140),
        Texto(QStringLiteral("Tipo de Comprovante"), QStringLiteral("TIPO"), 162, 110)},
       {},
       false,
       QStringLiteral("cdsdados"),
       {kSoOsLotes, Exercicio::Ano}});
  // The SIOPE code lists: the places as stored, the category types and categories in capitals.
  r.push_back({QStringLiteral("TFrm_Relatorio73"),
               QStringLiteral("SELECT CODIGO, DESCRICAO FROM SIOPE_LOCALEXERCICIO ORDER BY CODIGO"),
               {Codigo(QStringLiteral("Código"), QStringLiteral("CODIGO"), 0),
                Texto(t(u"Descrição"), QStringLiteral("DESCRICAO"), kNome, 230)}});
  // The types come before the categories, and both go through CodigoENome, so they sort by code
  // and print their names in capitals.
  r.push_back(CodigoENome("TFrm_Relatorio76", u"Tipo", QStringLiteral("CATEGORIATIPO"),
                          QStringLiteral("I_TIPO"), QStringLiteral("TIPO")));
  r.push_back(CodigoENome("TFrm_Relatorio75", u"Categoria", QStringLiteral("CATEGORIACODIGO"),
                          QStringLiteral("I_CODIGO"), QStringLiteral("CATEGORIA")));
  return r;
}

}  // namespace

const std::vector<DescricaoListagem>& ListagensCadastro() {
  // Initialised once, at the first call, which C++ also guarantees when several threads arrive
  // together. The vector is const and lives until the program ends, so callers may keep references
  // to its descriptions.
  static const std::vector<DescricaoListagem> descricoes = Descricoes();
  return descricoes;
}
