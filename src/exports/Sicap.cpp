#include "exports/Sicap.h"

#include <QList>
#include <QStringList>
#include <array>
#include <map>
#include <optional>

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/arquivos/DatasVinculo.h"
#include "app/arquivos/ErroArquivo.h"
#include "app/arquivos/SelecaoDeServidores.h"
#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "exports/DocumentosExportacao.h"

namespace sicap {

namespace {

using arquivos::CampoLista;

enum class Forma { Sicap2020, Sicap2018, Unidade };

Layout LayoutDa(Forma forma) {
  return forma == Forma::Sicap2020 ? Layout::Sicap2020
         : forma == Forma::Unidade ? Layout::Unidade
                                   : Layout::Sicap2018;
}

// One column of a 2020 query: the SQL expression and the column's name in upper case, which
// the tag table turns into the element (CPF2 -> Cpf); `letra` is the value rule of the 2020
// layout ('C' text, 'M' digits, 'N' money). The 2018 register files name the same columns by
// their elements.
struct Expressao {
  const char* sql;
  const char* nome;
  char letra;
};

// A 2018 column is named by its element, as the court's layout spells it.
struct Elemento {
  const char* sql;
  const char* tag;
};

// A column as a file declares it: its SQL expression, its name in the query, and the field
// of its element (the kind that reads it).
struct Coluna {
  QString sql, alias;
  CampoLista campo;
};

QList<Coluna> De2020(std::initializer_list<Expressao> colunas) {
  QList<Coluna> r;
  for (const Expressao& c : colunas) {
    const QString alias =
        QString::fromLatin1(c.nome) + QLatin1Char('_') + QChar::fromLatin1(c.letra);
    const Coluna2020 coluna = DaAlias2020(alias);
    r.append({QString::fromUtf8(c.sql), alias,
              CampoDaTag(coluna.tag, coluna.digitos, coluna.regra == Regra::Dinheiro)});
  }
  return r;
}

QList<Coluna> DeElementos(const QList<std::pair<QString, QString>>& colunas, Forma forma) {
  QList<Coluna> r;
  for (const auto& [sql, tag] : colunas)
    r.append({sql, QLatin1Char('"') + tag + QLatin1Char('"'),
              CampoDaTag(tag, SoDigitos2018(tag, LayoutDa(forma)), Dinheiro2018(tag))});
  return r;
}

QList<Coluna> DeElementos(std::initializer_list<Elemento> colunas, Forma forma) {
  QList<std::pair<QString, QString>> l;
  for (const Elemento& c : colunas)
    l.append({QString::fromUtf8(c.sql), QString::fromLatin1(c.tag)});
  return DeElementos(l, forma);
}

// The 2020 columns named by their elements, for the 2018 layouts.
QList<Coluna> PorElemento(std::initializer_list<Expressao> colunas, Forma forma) {
  QList<std::pair<QString, QString>> l;
  for (const Expressao& c : colunas)
    l.append({QString::fromUtf8(c.sql), NomeTagSicap(QString::fromLatin1(c.nome))});
  return DeElementos(l, forma);
}

QString Lista(const QList<Coluna>& colunas) {
  QStringList partes;
  for (const Coluna& c : colunas)
    partes << c.sql + QStringLiteral(" AS ") + c.alias;
  return partes.join(QStringLiteral(", "));
}

// The registration and the name of the employee a row is of, closing the select list: the
// file does not write them, its records are named by them.
QString ComDono(const QList<Coluna>& colunas, const char* matricula, const char* nome) {
  return Lista(colunas) + QStringLiteral(", %1 AS DONO_MATRICULA, %2 AS DONO_NOME")
                              .arg(QString::fromLatin1(matricula), QString::fromLatin1(nome));
}

// One file of a set: the record name, its columns, and its query (none: always empty); the
// rows are the employees' unless `cadastro` names the register they come from.
struct Arquivo {
  QString registro;
  QList<Coluna> colunas;
  QString sql;
  QString cadastro;
};

// --- The register files, the same rows in both layouts ---

struct ArquivoCadastro {
  const char* registro;
  const char* tabela;
  const char* cadastro;
  std::initializer_list<Expressao> colunas;
};

const std::array<ArquivoCadastro, 4>& ArquivosCadastro() {
  static const std::array<ArquivoCadastro, 4> arquivos{{
      {"FuncoesServidores",
       "CARGOS",
       "Cargos",
       {{"IDCARGO", "CODFUNCAO", 'C'}, {"CARGO", "DESCRICAO", 'C'}}},
      {"CargosServidores",
       "CARGOS",
       "Cargos",
       {{"IDCARGO", "CODCARGO", 'C'}, {"CARGO", "DESCRICAO", 'C'}}},
      {"RubricasFolhaServidores",
       "EVENTOS",
       "Eventos",
       {{"IDEVENTO", "CODRUBRICASAL", 'C'},
        {"EVENTO", "DESCRICAO", 'C'},
        {"CASE TIPO WHEN 'C' THEN CAST('1' AS VARCHAR(1)) WHEN 'D' THEN CAST('2' AS VARCHAR(1)) "
         "ELSE CAST('' AS VARCHAR(1)) END",
         "CODTIPORUBRICA", 'C'}}},
      {"LotacoesServidores",
       "LOCACOES",
       "Locações",
       {{"IDLOCACAO", "CODLOTACAO", 'C'}, {"LOCACAO", "DESCRICAO", 'C'}}},
  }};
  return arquivos;
}

// --- Shared pieces of the employee selections ---

// The mother's name: "MAE DESCONHECIDA" when missing, at least five characters ("M" in
// front of a shorter one).
constexpr const char* kNomeMae =
    "CASE WHEN CHAR_LENGTH(COALESCE(A.MAE, 'MAE DESCONHECIDA')) < 5 THEN LPAD(A.MAE, 5, 'M') "
    "ELSE COALESCE(A.MAE, 'MAE DESCONHECIDA') END";
// Weekly hours as a whole number, halves away from zero (37,50 -> 38).
constexpr const char* kCargaHoraria = "CAST(D.N_CARGA_HORARIA AS INTEGER)";

// Who the set of a unit takes: the employees active in the month, marked for the SICAP, whose
// month record's cost centre is of the unit. A paid employee left out is named at the end
// (one without a unit is in no unit's set).
const arquivos::SelecaoDeServidores& SelecaoDaUnidade() {
  static const arquivos::SelecaoDeServidores s(
      {arquivos::CentroDoMes()}, {},
      {arquivos::Ativo(),
       arquivos::Marcado(QStringLiteral("SICAP"), QStringLiteral("para o SICAP")),
       arquivos::DaUnidade()},
      QStringLiteral("Servidores pagos no bimestre que não estão nos arquivos:"));
  return s;
}

// Who the set of a cost centre takes, among the employees of centre :IDCENTRO.
const arquivos::SelecaoDeServidores& SelecaoDoCentro() {
  static const arquivos::SelecaoDeServidores s(
      {}, {QStringLiteral("{M}.IDCENTRO = :IDCENTRO")},
      {arquivos::Ativo(),
       arquivos::Marcado(QStringLiteral("SICAP"), QStringLiteral("para o SICAP"))},
      QStringLiteral(
          "Servidores do centro de custo pagos no bimestre que não estão nos arquivos:"));
  return s;
}

// Employees active in the unit in month :MES of year :ANO.
QString ServidoresDaUnidade() {
  return QStringLiteral(
             " FROM SERVIDORES A"
             " LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO"
             " LEFT JOIN CARGOS C ON C.IDCARGO = B.IDCARGO"
             " LEFT JOIN CENTROS D ON D.IDCENTRO = B.IDCENTRO WHERE ") +
         SelecaoDaUnidade().onde({{QStringLiteral("S"), QStringLiteral("A")},
                                  {QStringLiteral("M"), QStringLiteral("B")},
                                  {QStringLiteral("C"), QStringLiteral("D")}});
}

// Employees active in cost centre :IDCENTRO in month :MES of year :ANO.
QString ServidoresDoCentro() {
  return QStringLiteral(
             " FROM SERVIDORES A"
             " LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO"
             " LEFT JOIN CARGOS C ON C.IDCARGO = B.IDCARGO WHERE ") +
         SelecaoDoCentro().onde({{QStringLiteral("S"), QStringLiteral("A")},
                                 {QStringLiteral("M"), QStringLiteral("B")}});
}

// The aliases of the entries' statements: the entry A, its employee B, his month record C and
// its cost centre E.
const arquivos::Apelidos& ApelidosDosLancamentos() {
  static const arquivos::Apelidos a{{QStringLiteral("S"), QStringLiteral("B")},
                                    {QStringLiteral("M"), QStringLiteral("C")},
                                    {QStringLiteral("C"), QStringLiteral("E")}};
  return a;
}

// The entries of month :MES of year :ANO of the employees active in the unit that month.
QString LancamentosDaUnidade() {
  return QStringLiteral(
             " FROM FINANCEIRO A"
             " LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR"
             " LEFT JOIN MENSAL C ON C.IDSERVIDOR = A.IDSERVIDOR AND C.MES = A.MES AND C.ANO = "
             "A.ANO"
             " LEFT JOIN CARGOS D ON D.IDCARGO = C.IDCARGO"
             " LEFT JOIN CENTROS E ON E.IDCENTRO = C.IDCENTRO"
             " WHERE A.MES = :MES AND A.ANO = :ANO AND ") +
         SelecaoDaUnidade().onde(ApelidosDosLancamentos());
}

// The same selection for each month of the pair (:MES1, :MES2), joined by `uniao`.
QString DoisMeses(const QString& selecao, const char* uniao) {
  QString primeiro = selecao, segundo = selecao;
  primeiro.replace(QStringLiteral(":MES"), QStringLiteral(":MES1"));
  segundo.replace(QStringLiteral(":MES"), QStringLiteral(":MES2"));
  return primeiro + QLatin1Char(' ') + QString::fromLatin1(uniao) + QLatin1Char(' ') + segundo;
}

// The register files of a set (2018 and cost centre: the 2018 layout).
QList<Arquivo> Cadastros(Forma forma) {
  QList<Arquivo> r;
  for (const ArquivoCadastro& a : ArquivosCadastro()) {
    const QList<Coluna> colunas =
        forma == Forma::Sicap2020 ? De2020(a.colunas) : PorElemento(a.colunas, forma);
    r.append(
        {QString::fromLatin1(a.registro), colunas,
         QStringLiteral("SELECT %1 FROM %2").arg(Lista(colunas), QString::fromLatin1(a.tabela)),
         QString::fromUtf8(a.cadastro)});
  }
  return r;
}

// --- 2020 ---

QList<Coluna> ColunasServidores2020() {
  return De2020({
      {"A.CPF", "CPF2", 'M'},
      {"A.IDSERVIDOR", "MATRICULA", 'C'},
      {"A.SERVIDOR", "NOME", 'C'},
      {"A.D_NASCIMENTO", "DATANASCIMENTO", 'C'},
      {kNomeMae, "NOMEMAE", 'C'},
      {"A.PAI", "NOMEPAI", 'C'},
      {"A.CONJUGE", "NOMECONJUGE", 'C'},
      {"A.PISPASEP", "PISPASEP", 'M'},
      {"A.TITULO", "TITULOELEITORAL", 'C'},
      {"A.D_ADMISSAO", "DATAADMISSAO", 'C'},
      {"A.IDVINCULO", "CODVINCULOEMPREGATICIO", 'C'},
      {"B.PREVIDENCIA", "CODREGIMEPREVIDENCIARIO", 'C'},
      {"A.IDESCOLARIDADE", "CODESCOLARIDADE", 'C'},
      {"A.DESCRICAOESCOLARIDADE", "DESCRICAOESCOLARIDADE", 'C'},
      {"'0'", "SOBCESSAO", 'C'},
      {"'00000000000000'", "CNPJENTIDADE", 'C'},
      {"''", "NOMEENTIDADE", 'C'},
      {"''", "DATACESSAO", 'C'},
      {"''", "DATARETORNOCESSAO", 'C'},
      {"0", "MARGEMCONSIGNADA", 'C'},
      {"C.CBO", "CBO", 'M'},
      {"B.IDCARGO", "CODCARGO", 'C'},
      {"B.IDLOCACAO", "CODLOTACAO", 'C'},
      {"B.IDCARGO", "CODFUNCAO", 'C'},
  });
}

QString Servidores2020(const QList<Coluna>& colunas) {
  // UNION: an employee with the same data in both months is written once.
  return DoisMeses(QStringLiteral("SELECT ") + ComDono(colunas, "A.IDSERVIDOR", "A.SERVIDOR") +
                       ServidoresDaUnidade(),
                   "UNION");
}

Arquivo Lancamentos2020(const char* registro, std::initializer_list<Expressao> expressoes) {
  const QList<Coluna> colunas = De2020(expressoes);
  return {QString::fromLatin1(registro),
          colunas,
          DoisMeses(QStringLiteral("SELECT ") + ComDono(colunas, "A.IDSERVIDOR", "B.SERVIDOR") +
                        LancamentosDaUnidade(),
                    "UNION ALL"),
          {}};
}

QList<Arquivo> Plano2020() {
  QList<Arquivo> r = Cadastros(Forma::Sicap2020);
  const QList<Coluna> servidores = ColunasServidores2020();
  r.append({QStringLiteral("Servidores"), servidores, Servidores2020(servidores), {}});
  r.append({QStringLiteral("AlteracoesServidores"), servidores, Servidores2020(servidores), {}});
  // The court's layout has no functional occurrences to report: always an empty file.
  r.append({QStringLiteral("OcorrenciasFuncionais"), {}, {}, {}});
  r.append(
      Lancamentos2020("DetalhamentoRemuneracaoServidores", {{"B.CPF", "CPF", 'M'},
                                                            {"A.IDSERVIDOR", "MATRICULA", 'C'},
                                                            {kCargaHoraria, "CARGAHORARIA", 'C'},
                                                            {"A.MES", "CODMESREFERENCIA", 'C'},
                                                            {"A.IDEVENTO", "CODRUBRICASAL", 'C'},
                                                            {"A.N_VALOR", "VALOR", 'N'}}));
  r.append(Lancamentos2020("FolhaPessoal", {{"A.MES", "CODMESREFERENCIA", 'C'},
                                            {"A.IDEVENTO", "CODRUBRICASAL", 'C'},
                                            {"A.N_VALOR", "VALOR", 'N'}}));
  return r;
}

// --- 2018 ---

Arquivo Servidores2018() {
  const QList<Coluna> colunas = DeElementos(
      {
          {"A.CPF", "Cpf"},
          {"A.SERVIDOR", "Nome"},
          {"A.D_NASCIMENTO", "DataNascimento"},
          {kNomeMae, "NomeMae"},
          {"A.PAI", "NomePai"},
          {"A.PISPASEP", "PisPasep"},
          {"A.TITULO", "TituloEleitoral"},
          {"A.D_ADMISSAO", "DataAdmissao"},
          {"A.IDVINCULO", "CodVinculoEmpregaticio"},
          {"B.PREVIDENCIA", "CodRegimePrevidenciario"},
          {"A.IDESCOLARIDADE", "CodEscolaridade"},
          {"'0'", "SobCessao"},
          {"'00000000000000'", "CNPJEntidade"},
          {"''", "NomeEntidade"},
          {"''", "DataCessao"},
          {"''", "DataRetornoCessao"},
          {"B.N_BRUTO", "SalarioBruto"},
          {"B.N_LIQUIDO", "SalarioLiquido"},
          {"CAST(0 AS NUMERIC(15,2))", "MargemConsignada"},
          {"C.CBO", "CBO"},
          {"B.IDCARGO", "CodCargo"},
          {"B.IDLOCACAO", "CodLotacao"},
          {"B.IDCARGO", "CodFuncao"},
          {"A.IDSERVIDOR", "Matricula"},
      },
      Forma::Sicap2018);
  return {QStringLiteral("Servidores"),
          colunas,
          QStringLiteral("SELECT ") + ComDono(colunas, "A.IDSERVIDOR", "A.SERVIDOR") +
              ServidoresDaUnidade().replace(QStringLiteral(":MES"), QStringLiteral(":MES2")),
          {}};
}

// Only credits and other positive entries enter the 2018 remuneration file.
QList<Coluna> ColunasDetalhamento2018(const char* mesReferencia) {
  return DeElementos(
      {
          {"B.CPF", "CPF"},
          {"A.IDSERVIDOR", "Matricula"},
          {kCargaHoraria, "CargaHoraria"},
          {"A.IDEVENTO", "CodRubricaSal"},
          {"A.N_VALOR", "Valor"},
          {mesReferencia, "CodMesReferencia"},
      },
      Forma::Sicap2018);
}

QString Detalhamento2018() {
  return DoisMeses(QStringLiteral("SELECT ") +
                       ComDono(ColunasDetalhamento2018("A.MES"), "A.IDSERVIDOR", "B.SERVIDOR") +
                       LancamentosDaUnidade() + QStringLiteral(" AND A.N_VALOR > 0"),
                   "UNION ALL");
}

// Bimester "7": the positive entries of the year's thirteenth-salary and complementary
// periods ("13" to "30"; the monthly pay went with bimesters 1 to 6) of the employees active
// in the unit in December, each dated by the SEFIP competence of its period.
QString Detalhamento7() {
  return QStringLiteral("SELECT ") +
         ComDono(ColunasDetalhamento2018("F.MES_SEFIP"), "A.IDSERVIDOR", "B.SERVIDOR") +
         QStringLiteral(
             " FROM FINANCEIRO A"
             " LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR"
             " LEFT JOIN MENSAL C ON C.IDSERVIDOR = A.IDSERVIDOR AND C.MES = :MES2 AND C.ANO = :ANO"
             " LEFT JOIN CARGOS D ON D.IDCARGO = C.IDCARGO"
             " LEFT JOIN CENTROS E ON E.IDCENTRO = C.IDCENTRO"
             " LEFT JOIN PARAMETROS F ON F.MES = A.MES AND F.ANO = A.ANO"
             " WHERE A.ANO = :ANO AND A.MES BETWEEN '13' AND '%1' AND A.N_VALOR > 0 AND ")
             .arg(kPeriodosFolha) +
         SelecaoDaUnidade().onde(ApelidosDosLancamentos());
}

QList<Arquivo> Plano2018(const QString& bimestre) {
  QList<Arquivo> r = Cadastros(Forma::Sicap2018);
  r.append(Servidores2018());
  r.append({QStringLiteral("DetalhamentoRemuneracaoServidores"),
            ColunasDetalhamento2018("A.MES"),
            bimestre == QLatin1String("7") ? Detalhamento7() : Detalhamento2018(),
            {}});
  const QList<Coluna> ocorrencias = DeElementos({{"CPF", "Cpf"},
                                                 {"CAST(IDSERVIDOR AS VARCHAR(15))", "Matricula"},
                                                 {"'00'", "CodOcorrencia"},
                                                 {"''", "DataInicioOcorrencia"},
                                                 {"''", "InformacaoComplementar"}},
                                                Forma::Sicap2018);
  r.append({QStringLiteral("OcorrenciasFuncionais"),
            ocorrencias,
            QStringLiteral("SELECT ") + ComDono(ocorrencias, "IDSERVIDOR", "SERVIDOR") +
                QStringLiteral(" FROM SERVIDORES WHERE 1 = 0"),
            {}});
  return r;
}

// --- Cost centre ---

Arquivo ServidoresUnidade() {
  const QList<Coluna> colunas = DeElementos(
      {
          {"A.CPF", "Cpf"},
          {"A.SERVIDOR", "Nome"},
          {"A.D_NASCIMENTO", "DataNascimento"},
          {"A.MAE", "NomeMae"},
          {"A.PAI", "NomePai"},
          {"C.CBO", "CBO"},
          {"A.IDESCOLARIDADE", "CodEscolaridade"},
          {"A.PISPASEP", "PISPASEP"},
          {"B.N_BRUTO", "SalarioBruto"},
          {"B.N_LIQUIDO", "SalarioLiquido"},
          {"CAST(0 AS NUMERIC(15,2))", "MargemConsignada"},
          {"A.D_ADMISSAO", "DataAdmissao"},
          {"A.IDVINCULO", "CodVinculoEmpregaticio"},
          {"CAST(COALESCE(C.N_CARGA_HORARIA, 0) AS INTEGER)", "CargaHoraria"},
          {"B.PREVIDENCIA", "CodRegimePrevidenciario"},
          {"B.IDLOCACAO", "CodLotacao"},
          {"'2'", "Cedido"},
          {"'00000000000000'", "CnpjCessionario"},
          {"''", "NomeCessionario"},
          {"''", "DataCessao"},
          {"''", "DataRetornoCessao"},
          {"'00'", "CodTipoLicenca"},
          {"''", "DataInicioLicenca"},
          {"B.IDCARGO", "CodCargo"},
          {"B.IDCARGO", "CodFuncao"},
      },
      Forma::Unidade);
  return {QStringLiteral("Servidores"),
          colunas,
          QStringLiteral("SELECT ") + ComDono(colunas, "A.IDSERVIDOR", "A.SERVIDOR") +
              ServidoresDoCentro().replace(QStringLiteral(":MES"), QStringLiteral(":MES2")),
          {}};
}

Arquivo DetalhamentoUnidade() {
  const QList<Coluna> colunas = DeElementos({{"B.CPF", "Cpf"},
                                             {"A.MES", "CodMesReferencia"},
                                             {"A.IDEVENTO", "CodRubricaSal"},
                                             {"A.N_VALOR", "Valor"}},
                                            Forma::Unidade);
  return {QStringLiteral("DetalhamentoRemuneracaoServidores"),
          colunas,
          DoisMeses(QStringLiteral("SELECT ") + ComDono(colunas, "A.IDSERVIDOR", "B.SERVIDOR") +
                        QStringLiteral(" FROM FINANCEIRO A"
                                       " LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR"
                                       " LEFT JOIN MENSAL C ON C.IDSERVIDOR = A.IDSERVIDOR"
                                       " AND C.MES = A.MES AND C.ANO = A.ANO"
                                       " WHERE A.MES = :MES AND A.ANO = :ANO AND A.N_VALOR > 0"
                                       " AND ") +
                        SelecaoDoCentro().onde({{QStringLiteral("S"), QStringLiteral("B")},
                                                {QStringLiteral("M"), QStringLiteral("C")}}),
                    "UNION ALL"),
          {}};
}

QList<Arquivo> PlanoUnidade() {
  QList<Arquivo> r = Cadastros(Forma::Unidade);
  r.append(ServidoresUnidade());
  r.append(DetalhamentoUnidade());
  return r;
}

QList<Arquivo> Plano(Forma forma, const QString& bimestre) {
  switch (forma) {
    case Forma::Sicap2020:
      return Plano2020();
    case Forma::Sicap2018:
      return Plano2018(bimestre);
    case Forma::Unidade:
      break;
  }
  return PlanoUnidade();
}

QString NomeDaForma(Forma forma) {
  return forma == Forma::Sicap2020   ? QStringLiteral("SICAP 2020")
         : forma == Forma::Sicap2018 ? QStringLiteral("SICAP 2018")
                                     : QStringLiteral("SICAP centro de custo");
}

// The layout of each file of each set, declared once from the files' columns: the catalogue
// lists them and the writer writes by them.
const std::map<QString, arquivos::LeiauteLista>& LeiautesDosArquivos() {
  static const std::map<QString, arquivos::LeiauteLista> leiautes = [] {
    std::map<QString, arquivos::LeiauteLista> m;
    for (const Forma forma : {Forma::Sicap2020, Forma::Sicap2018, Forma::Unidade})
      for (const Arquivo& a : Plano(forma, QStringLiteral("1"))) {
        if (a.sql.isEmpty()) continue;
        QList<CampoLista> campos;
        for (const Coluna& c : a.colunas)
          campos.append(c.campo);
        m.emplace(NomeDaForma(forma) + QLatin1Char('/') + a.registro,
                  LeiauteDe(a.registro, campos));
      }
    return m;
  }();
  return leiautes;
}

const arquivos::LeiauteLista& LeiauteDoArquivo(Forma forma, const QString& registro) {
  const auto& m = LeiautesDosArquivos();
  const auto i = m.find(NomeDaForma(forma) + QLatin1Char('/') + registro);
  if (i == m.end())
    throw arquivos::ErroArquivo(QStringLiteral("SICAP: arquivo %1 sem layout").arg(registro));
  return i->second;
}

bd::Parametros ParametrosDaUnidade(const Cabeca& cabeca, const Meses& meses, const QString& ano) {
  return {{QStringLiteral("CODIGO_UA"), cabeca.codigoUA},
          {QStringLiteral("CNPJ_UA"), cabeca.cnpj},
          {QStringLiteral("MES1"), meses.primeiro},
          {QStringLiteral("MES2"), meses.segundo},
          {QStringLiteral("ANO"), ano}};
}

// --- Running the queries ---

// The value bound as `nome`.
QString Valor(const bd::Parametros& p, QLatin1String nome) {
  for (const auto& [n, valor] : p.itens())
    if (n == nome) return valor.texto();
  return {};
}

// The periods the set's queries read: the two months of the year bound (one that is no
// period, "00", none).
QVector<Periodo> PeriodosDoBimestre(const bd::Parametros& p) {
  const QString ano = Valor(p, QLatin1String("ANO"));
  return {Periodo::LeCampos(Valor(p, QLatin1String("MES1")), ano),
          Periodo::LeCampos(Valor(p, QLatin1String("MES2")), ano)};
}

// The last day of the period the set's queries read: of the second month of the year bound.
QDate FimDoPeriodo(const bd::Parametros& p) {
  return arquivos::FimDoMes(PeriodosDoBimestre(p).last());
}

// Runs a set's queries in order: each file written to `destino`, or, without one, its rows
// only read, value by value, as the files read them (the benchmark's floor).
struct Execucao {
  bd::Transacao& t;
  ConjuntoArquivos* destino;
  Forma forma;
  std::optional<arquivos::RegistroLista> cabeca;
  bd::Parametros parametros;
  const Passo& passo;
  qint64 linhas = 0;      // rows read when nothing is written
  qint64 servidores = 0;  // records of the employees' file

  // Answers the file's records (the rows read when nothing is written).
  qint64 escreve(const Arquivo& a) {
    if (a.sql.isEmpty()) {
      if (destino) EscreveArquivoVazio(*destino, a.registro);
      avanca();
      return 0;
    }
    bd::Comando cmd(t.conexao(), a.sql);
    const QStringList usados = cmd.nomesParametros();
    for (const auto& [nome, valor] : parametros.itens())
      if (usados.contains(nome, Qt::CaseInsensitive)) cmd.definir(nome, valor);
    QList<Regra> regras;
    const QVector<bd::InfoColuna> info = cmd.descreverColunas(t);
    for (int i = 0; i < a.colunas.size(); ++i)
      regras.append(forma == Forma::Sicap2020 ? DaAlias2020(a.colunas[i].alias).regra
                                              : Regra2018(info.value(i).tipo));
    bd::Cursor cursor = cmd.abrir(t);
    qint64 registros = 0;
    if (destino) {
      registros = EscreveArquivo(*destino, *cabeca, LeiauteDoArquivo(forma, a.registro), regras,
                                 {a.cadastro, FimDoPeriodo(parametros)}, cursor);
    } else {
      while (cursor.proximo()) {
        for (int i = 0; i < a.colunas.size(); ++i)
          (void)ValorTexto(cursor.valor(i), regras[i]);
        ++registros;
      }
      linhas += registros;
    }
    avanca();
    return registros;
  }

  void avanca() {
    if (passo) passo();
  }
};

Meses Pares(const QString& bimestre, int ultimo) {
  bool ok = false;
  const int b = bimestre.toInt(&ok);
  if (!ok || bimestre.size() != 1 || b < 1 || b > ultimo) return {};
  const int segundo = std::min(b, 6) * 2;
  return {QStringLiteral("%1").arg(segundo - 1, 2, 10, QLatin1Char('0')),
          QStringLiteral("%1").arg(segundo, 2, 10, QLatin1Char('0'))};
}

bd::Parametros ParametrosDoCentro(const Cabeca& cabeca, const QString& anoSessao,
                                  const QString& centro) {
  bd::Parametros p = ParametrosDaUnidade(cabeca, MesesBimestreUnidade(cabeca.bimestre), anoSessao);
  p(QStringLiteral("IDCENTRO"), centro);
  return p;
}

struct Totais {
  qint64 linhas = 0, servidores = 0;
};

// Writes the set whole into `pasta`, or only reads its rows when `pasta` is empty.
Totais Executa(bd::Conexao& con, const QString& pasta, const Cabeca& cabeca,
               const bd::Parametros& parametros, const Passo& passo, Forma forma,
               arquivos::ListaProblemas* problemas = nullptr,
               const QString& ondeCnpj = exportacao::kOndeUnidades) {
  // One state of the database for every file of the set, whatever another workstation
  // commits meanwhile.
  bd::Transacao t(con, bd::Transacao::Visao::Instantanea);
  std::optional<ConjuntoArquivos> destino;
  if (!pasta.isEmpty()) destino.emplace(pasta);
  Execucao e{t, destino ? &*destino : nullptr, forma, std::nullopt, parametros, passo};
  if (destino) {
    // The head is the unit's: checked once for the set.
    e.cabeca.emplace(RegistroCabeca(cabeca, exportacao::DonoDaUnidade(ondeCnpj, cabeca.codigoUA)));
    destino->aceita(*e.cabeca);
  }
  for (const Arquivo& a : Plano(forma, cabeca.bimestre)) {
    const qint64 registros = e.escreve(a);
    if (a.registro == QLatin1String("Servidores")) e.servidores = registros;
  }
  if (destino) {
    destino->confirma();
    if (problemas) {
      *problemas = destino->problemas();
      (forma == Forma::Unidade ? SelecaoDoCentro() : SelecaoDaUnidade())
          .nomeiaDeixados(t, PeriodosDoBimestre(parametros), parametros, *problemas);
    }
  }
  return {e.linhas, e.servidores};
}

}  // namespace

QString BimestreDoMes(const Periodo& periodo) {
  if (!periodo.mensal()) return {};
  return QString::number((periodo.mes() + 1) / 2);
}

Meses MesesBimestre2020(const QString& bimestre) {
  if (bimestre == QLatin1String("0")) return {QStringLiteral("00"), QStringLiteral("01")};
  return Pares(bimestre, 7);
}

Meses MesesBimestre2018(const QString& bimestre) {
  return Pares(bimestre, 7);
}

Meses MesesBimestreUnidade(const QString& bimestre) {
  return Pares(bimestre, 6);
}

qint64 GeraSicap2020(bd::Conexao& con, const QString& pasta, const Cabeca& cabeca,
                     const Passo& passo, arquivos::ListaProblemas* problemas) {
  return Executa(con, pasta, cabeca,
                 ParametrosDaUnidade(cabeca, MesesBimestre2020(cabeca.bimestre), cabeca.exercicio),
                 passo, Forma::Sicap2020, problemas)
      .servidores;
}

qint64 GeraSicap2018(bd::Conexao& con, const QString& pasta, const Cabeca& cabeca,
                     const QString& anoSessao, const Passo& passo,
                     arquivos::ListaProblemas* problemas) {
  return Executa(con, pasta, cabeca,
                 ParametrosDaUnidade(cabeca, MesesBimestre2018(cabeca.bimestre), anoSessao), passo,
                 Forma::Sicap2018, problemas)
      .servidores;
}

qint64 GeraSicapUnidade(bd::Conexao& con, const QString& pasta, const Cabeca& cabeca,
                        const QString& anoSessao, const QString& centro, const Passo& passo,
                        arquivos::ListaProblemas* problemas) {
  return Executa(con, pasta, cabeca, ParametrosDoCentro(cabeca, anoSessao, centro), passo,
                 Forma::Unidade, problemas, exportacao::kOndeCentros)
      .servidores;
}

qint64 LeSicap2020(bd::Conexao& con, const Cabeca& cabeca) {
  return Executa(con, QString(), cabeca,
                 ParametrosDaUnidade(cabeca, MesesBimestre2020(cabeca.bimestre), cabeca.exercicio),
                 {}, Forma::Sicap2020)
      .linhas;
}

qint64 LeSicap2018(bd::Conexao& con, const Cabeca& cabeca, const QString& anoSessao) {
  return Executa(con, QString(), cabeca,
                 ParametrosDaUnidade(cabeca, MesesBimestre2018(cabeca.bimestre), anoSessao), {},
                 Forma::Sicap2018)
      .linhas;
}

qint64 LeSicapUnidade(bd::Conexao& con, const Cabeca& cabeca, const QString& anoSessao,
                      const QString& centro) {
  return Executa(con, QString(), cabeca, ParametrosDoCentro(cabeca, anoSessao, centro), {},
                 Forma::Unidade)
      .linhas;
}

arquivos::Catalogo Leiautes() {
  arquivos::Catalogo c{{QStringLiteral("SICAP"), nullptr, &LeiauteCabeca()}};
  for (const auto& [chave, leiaute] : LeiautesDosArquivos())
    c.append({chave + QStringLiteral(".xml"), nullptr, &leiaute});
  return c;
}

}  // namespace sicap
