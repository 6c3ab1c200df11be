#include "exports/Sicap.h"

#include <QList>
#include <QStringList>
#include <array>
#include <optional>

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "exports/DocumentosExportacao.h"

namespace sicap {

namespace {

// One column of a query: the SQL expression and the column's name in upper case, which the
// tag table turns into the element (CPF2 -> Cpf); `letra` is the value rule of the 2020
// layout ('C' text, 'M' digits, 'N' money).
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

enum class Forma { Sicap2020, Sicap2018, Unidade };

QString Lista2020(std::initializer_list<Expressao> colunas) {
  QStringList partes;
  for (const Expressao& c : colunas)
    partes << QStringLiteral("%1 AS %2_%3")
                  .arg(QString::fromUtf8(c.sql), QString::fromLatin1(c.nome),
                       QChar::fromLatin1(c.letra));
  return partes.join(QStringLiteral(", "));
}

// The same columns named by their elements, for the 2018 layout.
QString ListaPorElemento(std::initializer_list<Expressao> colunas) {
  QStringList partes;
  for (const Expressao& c : colunas)
    partes << QStringLiteral("%1 AS \"%2\"")
                  .arg(QString::fromUtf8(c.sql), NomeTagSicap(QString::fromLatin1(c.nome)));
  return partes.join(QStringLiteral(", "));
}

QString ListaElementos(std::initializer_list<Elemento> colunas) {
  QStringList partes;
  for (const Elemento& c : colunas)
    partes
        << QStringLiteral("%1 AS \"%2\"").arg(QString::fromUtf8(c.sql), QString::fromLatin1(c.tag));
  return partes.join(QStringLiteral(", "));
}

// --- The register files, the same rows in both layouts ---

struct ArquivoCadastro {
  const char* registro;
  const char* tabela;
  std::initializer_list<Expressao> colunas;
};

const std::array<ArquivoCadastro, 4>& ArquivosCadastro() {
  static const std::array<ArquivoCadastro, 4> arquivos{{
      {"FuncoesServidores", "CARGOS", {{"IDCARGO", "CODFUNCAO", 'C'}, {"CARGO", "DESCRICAO", 'C'}}},
      {"CargosServidores", "CARGOS", {{"IDCARGO", "CODCARGO", 'C'}, {"CARGO", "DESCRICAO", 'C'}}},
      {"RubricasFolhaServidores",
       "EVENTOS",
       {{"IDEVENTO", "CODRUBRICASAL", 'C'},
        {"EVENTO", "DESCRICAO", 'C'},
        {"CASE TIPO WHEN 'C' THEN CAST('1' AS VARCHAR(1)) WHEN 'D' THEN CAST('2' AS VARCHAR(1)) "
         "ELSE CAST('' AS VARCHAR(1)) END",
         "CODTIPORUBRICA", 'C'}}},
      {"LotacoesServidores",
       "LOCACOES",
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
// The voter card in twelve characters, zeros in front; "0" when missing. The register keeps
// it padded with zeros to twenty: the number is its last twelve characters.
constexpr const char* kTitulo = "LPAD(RIGHT(TRIM(COALESCE(A.TITULO, '0')), 12), 12, '0')";
constexpr const char* kPis = "COALESCE(A.PISPASEP, '0')";
// Weekly hours as a whole number, halves away from zero (37,50 -> 38).
constexpr const char* kCargaHoraria = "CAST(D.N_CARGA_HORARIA AS INTEGER)";

// Employees active in the unit in month :MES of year :ANO.
constexpr const char* kServidoresDaUnidade =
    " FROM SERVIDORES A"
    " LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO"
    " LEFT JOIN CARGOS C ON C.IDCARGO = B.IDCARGO"
    " LEFT JOIN CENTROS D ON D.IDCENTRO = B.IDCENTRO"
    " WHERE B.SITUACAO = 'ATIVO' AND A.SICAP = 'S'"
    " AND D.CODIGO_UA = :CODIGO_UA AND D.CNPJ_UA = :CNPJ_UA";

// Employees active in cost centre :IDCENTRO in month :MES of year :ANO.
constexpr const char* kServidoresDoCentro =
    " FROM SERVIDORES A"
    " LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO"
    " LEFT JOIN CARGOS C ON C.IDCARGO = B.IDCARGO"
    " WHERE B.SITUACAO = 'ATIVO' AND A.SICAP = 'S' AND B.IDCENTRO = :IDCENTRO";

// The documents of the employees a set names, by name.
constexpr const char* kDocumentos = "SELECT A.IDSERVIDOR, A.SERVIDOR, A.CPF, A.PISPASEP";

// The entries of month :MES of year :ANO of the employees active in the unit that month.
constexpr const char* kLancamentosDaUnidade =
    " FROM FINANCEIRO A"
    " LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR"
    " LEFT JOIN MENSAL C ON C.IDSERVIDOR = A.IDSERVIDOR AND C.MES = A.MES AND C.ANO = A.ANO"
    " LEFT JOIN CARGOS D ON D.IDCARGO = C.IDCARGO"
    " LEFT JOIN CENTROS E ON E.IDCENTRO = C.IDCENTRO"
    " WHERE A.MES = :MES AND A.ANO = :ANO AND C.SITUACAO = 'ATIVO' AND B.SICAP = 'S'"
    " AND E.CODIGO_UA = :CODIGO_UA AND E.CNPJ_UA = :CNPJ_UA";

// The same selection for each month of the pair (:MES1, :MES2), joined by `uniao`.
QString DoisMeses(const QString& selecao, const char* uniao) {
  QString primeiro = selecao, segundo = selecao;
  primeiro.replace(QStringLiteral(":MES"), QStringLiteral(":MES1"));
  segundo.replace(QStringLiteral(":MES"), QStringLiteral(":MES2"));
  return primeiro + QLatin1Char(' ') + QString::fromLatin1(uniao) + QLatin1Char(' ') + segundo;
}

// --- Running the queries ---

// Runs a set's queries in order: each file written to `destino`, or, without one, its rows
// only read, value by value, as the files read them (the benchmark's floor).
struct Execucao {
  bd::Transacao& t;
  ConjuntoArquivos* destino;
  const Cabeca& cabeca;
  bd::Parametros parametros;
  const Passo& passo;
  exportacao::Pendencias* pendencias = nullptr;
  qint64 linhas = 0;      // rows read when nothing is written
  qint64 servidores = 0;  // records of the employees' file

  // Answers the file's records (the rows read when nothing is written).
  qint64 escreve(const QString& registro, const QString& sql, Forma forma) {
    bd::Comando cmd(t.conexao(), sql);
    const QStringList usados = cmd.nomesParametros();
    for (const auto& [nome, valor] : parametros.itens())
      if (usados.contains(nome, Qt::CaseInsensitive)) cmd.definir(nome, valor);
    QList<Coluna> colunas;
    for (const bd::InfoColuna& info : cmd.descreverColunas(t)) {
      if (forma == Forma::Sicap2020)
        colunas.append(Coluna2020(info.nome));
      else
        colunas.append(Coluna2018(info.nome, info.tipo,
                                  forma == Forma::Unidade ? Layout::Unidade : Layout::Sicap2018));
    }
    bd::Cursor cursor = cmd.abrir(t);
    qint64 registros = 0;
    if (destino) {
      registros = EscreveArquivo(*destino, registro, cabeca, colunas, cursor);
    } else {
      while (cursor.proximo()) {
        for (int i = 0; i < colunas.size(); ++i)
          (void)cursor.valor(i);
        ++registros;
      }
      linhas += registros;
    }
    avanca();
    return registros;
  }

  void vazio(const QString& registro) {
    if (destino) EscreveArquivoVazio(*destino, registro);
    avanca();
  }

  void avanca() {
    if (passo) passo();
  }

  // The employees whose CPF and PIS the set's files carry (`sql`: IDSERVIDOR, SERVIDOR, CPF,
  // PISPASEP), each noted when the court's validator would refuse him.
  void confere(const QString& sql) {
    if (!pendencias) return;
    bd::Comando cmd(t.conexao(), sql + QStringLiteral(" ORDER BY 2, 1"));
    const QStringList usados = cmd.nomesParametros();
    for (const auto& [nome, valor] : parametros.itens())
      if (usados.contains(nome, Qt::CaseInsensitive)) cmd.definir(nome, valor);
    bd::Cursor cursor = cmd.abrir(t);
    while (cursor.proximo()) {
      const QString matricula = cursor.texto(0), nome = cursor.texto(1);
      pendencias->cpf(matricula, nome, cursor.texto(2));
      pendencias->pis(matricula, nome, cursor.texto(3));
    }
  }
};

void EscreveCadastros(Execucao& e, Forma forma) {
  for (const ArquivoCadastro& a : ArquivosCadastro()) {
    const QString lista =
        forma == Forma::Sicap2020 ? Lista2020(a.colunas) : ListaPorElemento(a.colunas);
    e.escreve(QString::fromLatin1(a.registro),
              QStringLiteral("SELECT %1 FROM %2").arg(lista, QString::fromLatin1(a.tabela)), forma);
  }
}

bd::Parametros ParametrosDaUnidade(const Cabeca& cabeca, const Meses& meses, const QString& ano) {
  return {{QStringLiteral("CODIGO_UA"), cabeca.codigoUA},
          {QStringLiteral("CNPJ_UA"), cabeca.cnpj},
          {QStringLiteral("MES1"), meses.primeiro},
          {QStringLiteral("MES2"), meses.segundo},
          {QStringLiteral("ANO"), ano}};
}

// --- 2020 ---

QString Servidores2020() {
  const QString lista = Lista2020({
      {"A.CPF", "CPF2", 'M'},
      {"A.IDSERVIDOR", "MATRICULA", 'C'},
      {"A.SERVIDOR", "NOME", 'C'},
      {"A.D_NASCIMENTO", "DATANASCIMENTO", 'C'},
      {kNomeMae, "NOMEMAE", 'C'},
      {"A.PAI", "NOMEPAI", 'C'},
      {"A.CONJUGE", "NOMECONJUGE", 'C'},
      {kPis, "PISPASEP", 'M'},
      {kTitulo, "TITULOELEITORAL", 'C'},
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
  // UNION: an employee with the same data in both months is written once.
  return DoisMeses(QStringLiteral("SELECT ") + lista + QString::fromLatin1(kServidoresDaUnidade),
                   "UNION");
}

QString Lancamentos2020(std::initializer_list<Expressao> colunas) {
  return DoisMeses(
      QStringLiteral("SELECT ") + Lista2020(colunas) + QString::fromLatin1(kLancamentosDaUnidade),
      "UNION ALL");
}

// --- 2018 ---

QString Servidores2018() {
  return QStringLiteral("SELECT ") +
         ListaElementos({
             {"A.CPF", "Cpf"},
             {"A.SERVIDOR", "Nome"},
             {"A.D_NASCIMENTO", "DataNascimento"},
             {kNomeMae, "NomeMae"},
             {"A.PAI", "NomePai"},
             {kPis, "PisPasep"},
             {kTitulo, "TituloEleitoral"},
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
         }) +
         QString::fromLatin1(kServidoresDaUnidade)
             .replace(QStringLiteral(":MES"), QStringLiteral(":MES2"));
}

// Only credits and other positive entries enter the 2018 remuneration file.
QString ListaDetalhamento2018(const char* mesReferencia) {
  return ListaElementos({
      {"B.CPF", "CPF"},
      {"A.IDSERVIDOR", "Matricula"},
      {kCargaHoraria, "CargaHoraria"},
      {"A.IDEVENTO", "CodRubricaSal"},
      {"A.N_VALOR", "Valor"},
      {mesReferencia, "CodMesReferencia"},
  });
}

QString Detalhamento2018() {
  return DoisMeses(QStringLiteral("SELECT ") + ListaDetalhamento2018("A.MES") +
                       QString::fromLatin1(kLancamentosDaUnidade) +
                       QStringLiteral(" AND A.N_VALOR > 0"),
                   "UNION ALL");
}

// Bimester "7": the positive entries of the year's thirteenth-salary and complementary
// periods ("13" to "30"; the monthly pay went with bimesters 1 to 6) of the employees active
// in the unit in December, each dated by the SEFIP competence of its period.
QString Detalhamento7() {
  return QStringLiteral("SELECT ") + ListaDetalhamento2018("F.MES_SEFIP") +
         QStringLiteral(
             " FROM FINANCEIRO A"
             " LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR"
             " LEFT JOIN MENSAL C ON C.IDSERVIDOR = A.IDSERVIDOR AND C.MES = :MES2 AND C.ANO = :ANO"
             " LEFT JOIN CARGOS D ON D.IDCARGO = C.IDCARGO"
             " LEFT JOIN CENTROS E ON E.IDCENTRO = C.IDCENTRO"
             " LEFT JOIN PARAMETROS F ON F.MES = A.MES AND F.ANO = A.ANO"
             " WHERE A.ANO = :ANO AND A.MES BETWEEN '13' AND '%1' AND A.N_VALOR > 0"
             " AND C.SITUACAO = 'ATIVO' AND B.SICAP = 'S'"
             " AND E.CODIGO_UA = :CODIGO_UA AND E.CNPJ_UA = :CNPJ_UA")
             .arg(kPeriodosFolha);
}

// --- Cost centre ---

QString ServidoresUnidade() {
  return QStringLiteral("SELECT ") +
         ListaElementos({
             {"A.CPF", "Cpf"},
             {"A.SERVIDOR", "Nome"},
             {"A.D_NASCIMENTO", "DataNascimento"},
             {"A.MAE", "NomeMae"},
             {"A.PAI", "NomePai"},
             {"C.CBO", "CBO"},
             {"A.IDESCOLARIDADE", "CodEscolaridade"},
             {kPis, "PISPASEP"},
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
         }) +
         QString::fromLatin1(kServidoresDoCentro)
             .replace(QStringLiteral(":MES"), QStringLiteral(":MES2"));
}

QString DetalhamentoUnidade() {
  return DoisMeses(QStringLiteral("SELECT ") +
                       ListaElementos({{"B.CPF", "Cpf"},
                                       {"A.MES", "CodMesReferencia"},
                                       {"A.IDEVENTO", "CodRubricaSal"},
                                       {"A.N_VALOR", "Valor"}}) +
                       QStringLiteral(" FROM FINANCEIRO A"
                                      " LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR"
                                      " LEFT JOIN MENSAL C ON C.IDSERVIDOR = A.IDSERVIDOR"
                                      " AND C.MES = A.MES AND C.ANO = A.ANO"
                                      " WHERE A.MES = :MES AND A.ANO = :ANO AND A.N_VALOR > 0"
                                      " AND C.SITUACAO = 'ATIVO' AND B.SICAP = 'S'"
                                      " AND C.IDCENTRO = :IDCENTRO"),
                   "UNION ALL");
}

Meses Pares(const QString& bimestre, int ultimo) {
  bool ok = false;
  const int b = bimestre.toInt(&ok);
  if (!ok || bimestre.size() != 1 || b < 1 || b > ultimo) return {};
  const int segundo = std::min(b, 6) * 2;
  return {QStringLiteral("%1").arg(segundo - 1, 2, 10, QLatin1Char('0')),
          QStringLiteral("%1").arg(segundo, 2, 10, QLatin1Char('0'))};
}

}  // namespace

QString BimestreDoMes(const QString& mes) {
  bool ok = false;
  const int m = mes.toInt(&ok);
  if (!ok || m < 1 || m > 12) return {};
  return QString::number((m + 1) / 2);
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

namespace {

void Conjunto2020(Execucao& e) {
  EscreveCadastros(e, Forma::Sicap2020);
  const QString servidores = Servidores2020();
  e.servidores = e.escreve(QStringLiteral("Servidores"), servidores, Forma::Sicap2020);
  e.escreve(QStringLiteral("AlteracoesServidores"), servidores, Forma::Sicap2020);
  // The court's layout has no functional occurrences to report: always an empty file.
  e.vazio(QStringLiteral("OcorrenciasFuncionais"));
  e.escreve(QStringLiteral("DetalhamentoRemuneracaoServidores"),
            Lancamentos2020({{"B.CPF", "CPF", 'M'},
                             {"A.IDSERVIDOR", "MATRICULA", 'C'},
                             {kCargaHoraria, "CARGAHORARIA", 'C'},
                             {"A.MES", "CODMESREFERENCIA", 'C'},
                             {"A.IDEVENTO", "CODRUBRICASAL", 'C'},
                             {"A.N_VALOR", "VALOR", 'N'}}),
            Forma::Sicap2020);
  e.escreve(QStringLiteral("FolhaPessoal"),
            Lancamentos2020({{"A.MES", "CODMESREFERENCIA", 'C'},
                             {"A.IDEVENTO", "CODRUBRICASAL", 'C'},
                             {"A.N_VALOR", "VALOR", 'N'}}),
            Forma::Sicap2020);
  e.confere(DoisMeses(QString::fromLatin1(kDocumentos) + QString::fromLatin1(kServidoresDaUnidade),
                      "UNION"));
}

void Conjunto2018(Execucao& e) {
  EscreveCadastros(e, Forma::Sicap2018);
  e.servidores = e.escreve(QStringLiteral("Servidores"), Servidores2018(), Forma::Sicap2018);
  e.escreve(QStringLiteral("DetalhamentoRemuneracaoServidores"),
            e.cabeca.bimestre == QLatin1String("7") ? Detalhamento7() : Detalhamento2018(),
            Forma::Sicap2018);
  e.escreve(QStringLiteral("OcorrenciasFuncionais"),
            QStringLiteral("SELECT ") +
                ListaElementos({{"CPF", "Cpf"},
                                {"CAST(IDSERVIDOR AS VARCHAR(15))", "Matricula"},
                                {"'00'", "CodOcorrencia"},
                                {"''", "DataInicioOcorrencia"},
                                {"''", "InformacaoComplementar"}}) +
                QStringLiteral(" FROM SERVIDORES WHERE 1 = 0"),
            Forma::Sicap2018);
  // Bimester "7" names December's employees only; the others those of both months.
  const QString documentos =
      QString::fromLatin1(kDocumentos) + QString::fromLatin1(kServidoresDaUnidade);
  e.confere(e.cabeca.bimestre == QLatin1String("7")
                ? QString(documentos).replace(QStringLiteral(":MES"), QStringLiteral(":MES2"))
                : DoisMeses(documentos, "UNION"));
}

void ConjuntoUnidade(Execucao& e) {
  EscreveCadastros(e, Forma::Sicap2018);
  e.servidores = e.escreve(QStringLiteral("Servidores"), ServidoresUnidade(), Forma::Unidade);
  e.escreve(QStringLiteral("DetalhamentoRemuneracaoServidores"), DetalhamentoUnidade(),
            Forma::Unidade);
  e.confere(DoisMeses(QString::fromLatin1(kDocumentos) + QString::fromLatin1(kServidoresDoCentro),
                      "UNION"));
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
               const bd::Parametros& parametros, const Passo& passo, void (*conjunto)(Execucao&),
               exportacao::Pendencias* pendencias = nullptr,
               const QString& ondeCnpj = exportacao::kOndeUnidades) {
  // One state of the database for every file of the set and for the check of its
  // documents, whatever another workstation commits meanwhile.
  bd::Transacao t(con, bd::Transacao::Visao::Instantanea);
  std::optional<ConjuntoArquivos> destino;
  if (!pasta.isEmpty()) destino.emplace(pasta);
  Execucao e{t, destino ? &*destino : nullptr, cabeca, parametros, passo, pendencias};
  if (pendencias) pendencias->cnpj(cabeca.cnpj, exportacao::DaUnidade(cabeca.codigoUA), ondeCnpj);
  conjunto(e);
  if (destino) destino->confirma();
  return {e.linhas, e.servidores};
}

}  // namespace

qint64 GeraSicap2020(bd::Conexao& con, const QString& pasta, const Cabeca& cabeca,
                     const Passo& passo, exportacao::Pendencias* pendencias) {
  return Executa(con, pasta, cabeca,
                 ParametrosDaUnidade(cabeca, MesesBimestre2020(cabeca.bimestre), cabeca.exercicio),
                 passo, Conjunto2020, pendencias)
      .servidores;
}

qint64 GeraSicap2018(bd::Conexao& con, const QString& pasta, const Cabeca& cabeca,
                     const QString& anoSessao, const Passo& passo,
                     exportacao::Pendencias* pendencias) {
  return Executa(con, pasta, cabeca,
                 ParametrosDaUnidade(cabeca, MesesBimestre2018(cabeca.bimestre), anoSessao), passo,
                 Conjunto2018, pendencias)
      .servidores;
}

qint64 GeraSicapUnidade(bd::Conexao& con, const QString& pasta, const Cabeca& cabeca,
                        const QString& anoSessao, const QString& centro, const Passo& passo,
                        exportacao::Pendencias* pendencias) {
  return Executa(con, pasta, cabeca, ParametrosDoCentro(cabeca, anoSessao, centro), passo,
                 ConjuntoUnidade, pendencias, exportacao::kOndeCentros)
      .servidores;
}

qint64 LeSicap2020(bd::Conexao& con, const Cabeca& cabeca) {
  return Executa(con, QString(), cabeca,
                 ParametrosDaUnidade(cabeca, MesesBimestre2020(cabeca.bimestre), cabeca.exercicio),
                 {}, Conjunto2020)
      .linhas;
}

qint64 LeSicap2018(bd::Conexao& con, const Cabeca& cabeca, const QString& anoSessao) {
  return Executa(con, QString(), cabeca,
                 ParametrosDaUnidade(cabeca, MesesBimestre2018(cabeca.bimestre), anoSessao), {},
                 Conjunto2018)
      .linhas;
}

qint64 LeSicapUnidade(bd::Conexao& con, const Cabeca& cabeca, const QString& anoSessao,
                      const QString& centro) {
  return Executa(con, QString(), cabeca, ParametrosDoCentro(cabeca, anoSessao, centro), {},
                 ConjuntoUnidade)
      .linhas;
}

}  // namespace sicap
