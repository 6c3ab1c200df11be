#include "exports/CensoAtuarial.h"

#include <QDate>
#include <QHash>

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/arquivos/CpfArquivo.h"
#include "app/arquivos/LinhaCsv.h"
#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/esquema/EventosSistema.h"
#include "exports/DocumentosExportacao.h"

namespace atuarial {

namespace {

constexpr int kDependentesDescritos = 10;

// The columns of the person's query, by position.
enum Col {
  cMatricula,
  cCpf,
  cPis,
  cSexo,
  cEstadoCivil,
  cNascimento,
  cVinculo,
  cAdmissao,
  cCargo,
  cCargoTipo,
  cElegibilidade,
  cBruto,
  cTemLinha997,
  cBase997,
  cValor997,
  cDependentes,
  cPensaoMatricula,
  cPensaoCpf,
  cPensaoPis,
  cPensaoNascimento,
  cPensaoFalecimento,
  cPensaoRelacao,
  cCodigoUA,
  cCnpjUA,
  cOrgaoDaUnidade,
  cNome,
};

constexpr const char* kPessoas =
    "SELECT A.IDSERVIDOR, A.CPF, A.PISPASEP, A.SEXO, A.ESTADOCIVIL, A.D_NASCIMENTO,"
    " A.IDVINCULO, A.D_ADMISSAO, C.CARGO, C.CARGO_ESPECIFICACAO, C.CARGO_ELEGIBILIDADE,"
    " B.N_BRUTO, G.IDSERVIDOR, G.N_BASE, G.N_VALOR,"
    " (SELECT COUNT(*) FROM DEPENDENTES X WHERE X.IDSERVIDOR = A.IDSERVIDOR),"
    " A.PENSAO_MATRICULA, A.PENSAO_CPF, A.PENSAO_PISPASEP, A.PENSAO_NASCIMENTO,"
    " A.PENSAO_FALECIMENTO, A.PENSAO_RELACAO, E.CODIGO_UA, E.CNPJ_UA,"
    " (SELECT FIRST 1 F.ORGAO FROM ORGAO F WHERE F.IDORGAO = E.CNPJ_UA), A.SERVIDOR";

constexpr const char* kSelecao =
    " FROM SERVIDORES A"
    " JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO"
    " LEFT JOIN CARGOS C ON C.IDCARGO = B.IDCARGO"
    " LEFT JOIN LOCACOES D ON D.IDLOCACAO = B.IDLOCACAO"
    " LEFT JOIN CENTROS E ON E.IDCENTRO = B.IDCENTRO"
    " LEFT JOIN FINANCEIRO G ON G.IDSERVIDOR = A.IDSERVIDOR AND G.MES = B.MES"
    " AND G.ANO = B.ANO AND G.IDEVENTO = :EVENTO_RPPS"
    " WHERE B.SITUACAOFUNCIONAL = :SITUACAO AND A.IDVINCULO = '1'";

// The one of three things that belongs to the population.
template <typename T>
const T& PorPopulacao(Populacao p, const T& ativos, const T& aposentados, const T& pensionistas) {
  switch (p) {
    case Populacao::Ativos:
      return ativos;
    case Populacao::Aposentados:
      return aposentados;
    case Populacao::Pensionistas:
      break;
  }
  return pensionistas;
}

QString Situacao(Populacao p) {
  return PorPopulacao(p, QStringLiteral("TRABALHANDO"), QStringLiteral("APOSENTADO"),
                      QStringLiteral("PENSIONISTA"));
}

QString Selecao(const Escolhas& e) {
  QString s = QString::fromLatin1(kSelecao);
  if (e.secretaria != QLatin1String("TODA")) s += QStringLiteral(" AND D.IDSECRETARIA = :SECRE");
  return s;
}

bd::Parametros Parametros(Populacao p, const Escolhas& e, const Sessao& s) {
  bd::Parametros par{{QStringLiteral("MES"), s.mes},
                     {QStringLiteral("ANO"), s.ano},
                     {QStringLiteral("SITUACAO"), Situacao(p)},
                     {QStringLiteral("EVENTO_RPPS"), evento::kRpps}};
  if (e.secretaria != QLatin1String("TODA")) par(QStringLiteral("SECRE"), e.secretaria);
  return par;
}

QString DataBr(const bd::Valor& v) {
  return v.nulo() ? QString() : v.data().toString(QStringLiteral("dd/MM/yyyy"));
}

QString Sexo(const QString& s) {
  return s == QLatin1String("F") ? QStringLiteral("1") : "2";
}

QString EstadoCivil(const QString& e) {
  if (e == QLatin1String("S")) return QStringLiteral("1");
  if (e == QLatin1String("C")) return QStringLiteral("2");
  if (e == QLatin1String("V")) return QStringLiteral("3");
  if (e == QLatin1String("D")) return QStringLiteral("5");
  return QStringLiteral("9");
}

QString Vinculo(const QString& v) {
  if (v == QLatin1String("1")) return QStringLiteral("1");
  if (v.size() == 1 && v >= QLatin1String("2") && v <= QLatin1String("6"))
    return QStringLiteral("4");
  return QStringLiteral("9");
}

QString NumeroOuVazio(const bd::Valor& v) {
  return v.nulo() ? QString() : Numero(v.dinheiro());
}

// The ten dependant groups of each person: birth date (year-month-day), condition, kind.
using Dependentes = QHash<QString, QStringList>;

Dependentes LeDependentes(bd::Transacao& t, Populacao p, const Escolhas& e, const Sessao& s) {
  const QString sql = QStringLiteral("SELECT A.IDSERVIDOR, X.D_NASCIMENTO, X.PERMANENTE, X.TIPO") +
                      Selecao(e).replace(QStringLiteral(" WHERE "),
                                         QStringLiteral(" JOIN DEPENDENTES X ON X.IDSERVIDOR = "
                                                        "A.IDSERVIDOR WHERE ")) +
                      QStringLiteral(" ORDER BY A.IDSERVIDOR, X.D_NASCIMENTO, X.IDDEPENDENTE");
  bd::Comando cmd(t.conexao(), sql);
  cmd.definir(Parametros(p, e, s));
  bd::Cursor c = cmd.abrir(t);
  Dependentes d;
  while (c.proximo()) {
    QStringList& grupos = d[c.texto(0)];
    if (grupos.size() >= 3 * kDependentesDescritos) continue;
    const bd::Valor nascimento = c.valor(1);
    const QString tipo = c.texto(3);
    grupos << (nascimento.nulo() ? QString()
                                 : nascimento.data().toString(QStringLiteral("yyyy-MM-dd")))
           << (c.texto(2) == QLatin1String("S") ? QStringLiteral("2") : QStringLiteral("1"))
           << (tipo == QLatin1String("CONJUGE") ? QStringLiteral("1")
               : tipo == QLatin1String("FILHO") ? QStringLiteral("2")
                                                : QStringLiteral("6"));
  }
  return d;
}

QStringList BlocoDeDependentes(const Dependentes& d, const QString& matricula) {
  QStringList grupos = d.value(matricula);
  while (grupos.size() < 3 * kDependentesDescritos)
    grupos << QString();
  return grupos;
}

// The unit's name from the installation's unit list (code and CNPJ both equal), else the
// body row of that CNPJ.
QString NomeDaUnidade(const QStringList& lista, const QString& codigo, const QString& cnpj,
                      const QString& orgaoDoCnpj) {
  for (const QString& linha : lista)
    if (linha.mid(0, 4) == codigo && linha.mid(12, 18) == cnpj) return linha.mid(33, 150);
  return orgaoDoCnpj;
}

QStringList Valores(Populacao p, const Escolhas& e, const Sessao& s, Orgao orgao,
                    const bd::Cursor& c, const Dependentes& d) {
  const QString matricula = c.texto(cMatricula);
  const bool porUnidade = orgao == Orgao::UnidadeDoCentro;
  const QString cnpj = porUnidade ? c.texto(cCnpjUA) : s.orgaoCnpj;
  const QString nome = porUnidade ? NomeDaUnidade(s.listaOrgaos, c.texto(cCodigoUA),
                                                  c.texto(cCnpjUA), c.texto(cOrgaoDaUnidade))
                                  : s.orgaoNome;
  const QString bruto = c.nulo(cBruto) ? QStringLiteral("0") : Numero(c.dinheiro(cBruto));
  const bool tem997 = !c.nulo(cTemLinha997);
  const QString base = tem997 ? NumeroOuVazio(c.valor(cBase997)) : QString();
  const QString contribuicao = tem997 ? NumeroOuVazio(c.valor(cValor997)) : QString();
  const QString admissao = DataBr(c.valor(cAdmissao));
  const QString vazio;
  const QString um = QStringLiteral("1"), dois = QStringLiteral("2"), zero = QStringLiteral("0");

  QStringList v{s.ano, s.mes, um, e.composicao, cnpj, nome, e.poder, um};
  switch (p) {
    case Populacao::Ativos:
      v << e.populacao << c.texto(cCargoTipo) << c.texto(cElegibilidade) << matricula
        << arquivos::CpfPontuado(c.texto(cCpf)) << c.texto(cPis) << Sexo(c.texto(cSexo))
        << EstadoCivil(c.texto(cEstadoCivil)) << DataBr(c.valor(cNascimento)) << um
        << Vinculo(c.texto(cVinculo)) << admissao << admissao << c.texto(cCargo) << admissao
        << c.texto(cCargo) << base << bruto << contribuicao << dois << vazio << dois << vazio
        << zero << zero << vazio << zero << vazio << zero << vazio
        << QString::number(c.inteiro(cDependentes)) << BlocoDeDependentes(d, matricula);
      break;
    case Populacao::Aposentados:
      v << e.populacao << c.texto(cCargoTipo) << e.tipoBeneficio << matricula
        << arquivos::CpfPontuado(c.texto(cCpf)) << c.texto(cPis) << Sexo(c.texto(cSexo))
        << EstadoCivil(c.texto(cEstadoCivil)) << DataBr(c.valor(cNascimento)) << admissao
        << admissao << bruto << contribuicao << dois << um << zero << dois << vazio << zero << vazio
        << zero << vazio << zero << vazio << QString::number(c.inteiro(cDependentes))
        << BlocoDeDependentes(d, matricula);
      break;
    case Populacao::Pensionistas:
      v << um << c.texto(cPensaoMatricula) << arquivos::CpfPontuado(c.texto(cPensaoCpf))
        << c.texto(cPensaoPis) << DataBr(c.valor(cPensaoNascimento))
        << DataBr(c.valor(cPensaoFalecimento)) << arquivos::CpfPontuado(c.texto(cCpf)) << matricula
        << Sexo(c.texto(cSexo)) << DataBr(c.valor(cNascimento)) << c.texto(cPensaoRelacao).left(1)
        << admissao << bruto << vazio << vazio << contribuicao << vazio << dois << um << um << vazio
        << dois << vazio;
      break;
  }
  return v;
}

// What the receiver's validator would refuse in the person's line.
void Confere(Populacao p, const Sessao& s, Orgao orgao, const bd::Cursor& c,
             exportacao::Pendencias& pendencias) {
  const QString matricula = c.texto(cMatricula), nome = c.texto(cNome);
  pendencias.cpf(matricula, nome, c.texto(cCpf));
  if (p == Populacao::Pensionistas) {
    pendencias.cpf(matricula, nome, c.texto(cPensaoCpf), QStringLiteral("CPF do instituidor"));
    pendencias.pis(matricula, nome, c.texto(cPensaoPis), QStringLiteral("PIS do instituidor"));
  } else {
    pendencias.pis(matricula, nome, c.texto(cPis));
  }
  if (orgao == Orgao::UnidadeDoCentro)
    pendencias.cnpj(c.texto(cCnpjUA), exportacao::DaUnidade(c.texto(cCodigoUA)),
                    exportacao::kOndeCentros);
  else
    pendencias.cnpj(s.orgaoCnpj, QStringLiteral("do órgão"), exportacao::kOndeOrgao);
}

// A code the file's list does not offer ("1 - Servidores Ativos" in the retirees' file)
// would be a plausible wrong census: refused, naming the list and the file.
void ExigeDaLista(const QString& codigo, const QStringList& itens, const char* lista, Populacao p) {
  for (const QString& item : itens)
    if (CodigoDoItem(item) == codigo) return;
  throw ErroFolha(QStringLiteral("Atenção, procedimento cancelado! O código \"%1\" não é da "
                                 "lista \"%2\" do arquivo %3.")
                      .arg(codigo, QString::fromUtf8(lista), NomeArquivo(p)));
}

void ExigeEscolhasDoArquivo(Populacao p, const Escolhas& e) {
  ExigeDaLista(e.composicao, ItensComposicao(), "Composição da massa", p);
  ExigeDaLista(e.poder, ItensPoder(), "Poder", p);
  if (!ItensPopulacao(p).isEmpty())
    ExigeDaLista(e.populacao, ItensPopulacao(p), "População Coberta", p);
  if (!ItensTipoBeneficio(p).isEmpty())
    ExigeDaLista(e.tipoBeneficio, ItensTipoBeneficio(p), "Tipo do Benefício", p);
}

QString SqlPessoas(const Escolhas& e) {
  return QString::fromLatin1(kPessoas) + Selecao(e) +
         QStringLiteral(" ORDER BY A.SERVIDOR, A.IDSERVIDOR");
}

QStringList Dependencias() {
  QStringList nomes;
  for (int n = 1; n <= kDependentesDescritos; ++n)
    for (const char* parte : {"NASCIMENTO", "CONDICAO", "TIPO_DEPENDENCIA"})
      nomes << QStringLiteral("D%1_%2").arg(n).arg(QString::fromLatin1(parte));
  return nomes;
}

}  // namespace

const QStringList& ItensComposicao() {
  static const QStringList itens{
      QStringLiteral("1 - Fundo em Capitalização ou sem Segregação da Massa"),
      QStringLiteral("2 - Fundo em Repartição (Em caso de segregação da Massa)"),
      QStringLiteral("3 - Beneficiário sob responsabilidade direta do ente Federativo(Mantidos "
                     "pelo Tesouro)")};
  return itens;
}

const QStringList& ItensPoder() {
  static const QStringList itens{
      QStringLiteral("1 - Executivo"),          QStringLiteral("2 - Legislativo"),
      QStringLiteral("3 - Judiciário"),         QStringLiteral("4 - Ministério Público"),
      QStringLiteral("5 - Tribunal de Contas"), QStringLiteral("6 - Defensoria Pública")};
  return itens;
}

const QStringList& ItensPopulacao(Populacao p) {
  static const QStringList ativos{
      QStringLiteral("1 - Servidores Ativos"), QStringLiteral("2 - Servidores Ativos Iminentes"),
      QStringLiteral("3 - Outros - Ativos"), QStringLiteral("8 - Militares em atividade")};
  static const QStringList aposentados{QStringLiteral("4 - Civis aposentados"),
                                       QStringLiteral("9 -  Militares inativos")};
  static const QStringList nenhum;
  return PorPopulacao(p, ativos, aposentados, nenhum);
}

const QStringList& ItensTipoBeneficio(Populacao p) {
  static const QStringList aposentados{
      QStringLiteral("1 - Aposentadoria por Idade"),
      QStringLiteral("2 - Aposentadoria por Tempo de Contribuição"),
      QStringLiteral("3 - Aposentadoria Compulsória"),
      QStringLiteral("4 - Aposentadoria por Invalidez"),
      QStringLiteral("5 - Aposentadoria como Professor"),
      QStringLiteral("6 - Aposentadoria Especial - atividade de risco (Art. 40,  § 4º, inc. II, "
                     "CF)"),
      QStringLiteral("7 - Aposentadoria Especial -  atividade prejudiciais à saúde ou "
                     "integridade física (Art. 40,  § 4º, inc. III, CF)")};
  static const QStringList nenhum;
  return p == Populacao::Aposentados ? aposentados : nenhum;
}

QString CodigoDoItem(const QString& item) {
  return item.left(1);
}

Escolhas::Escolhas(Populacao p)
    : composicao(CodigoDoItem(ItensComposicao().value(0))),
      poder(CodigoDoItem(ItensPoder().value(0))),
      populacao(CodigoDoItem(ItensPopulacao(p).value(0))),
      tipoBeneficio(CodigoDoItem(ItensTipoBeneficio(p).value(0))),
      secretaria(QStringLiteral("TODA")) {}

QString NomeArquivo(Populacao p) {
  return PorPopulacao(p, QStringLiteral("Ativos.csv"), QStringLiteral("Aposentados.csv"),
                      QStringLiteral("Pensionistas.csv"));
}

const QStringList& Colunas(Populacao p) {
  static const QStringList cabeca = {"ANO_REFERENCIA",
                                     "MES_REFERENCIA",
                                     "COMPOSICAO_MASSA_CIVIL",
                                     "COMPOSICAO_MASSA",
                                     "CNPJ_ORGAO",
                                     "ORGAO_ENTIDADE",
                                     "PODER",
                                     "TIPO_ADMINISTRACAO"};
  static const QStringList ativos = cabeca +
                                    QStringList{"POPULACAO_COBERTA",
                                                "CARGO_TIPO",
                                                "ELEGIBILIDADE_CRITERIO",
                                                "MATRICULA",
                                                "CPF",
                                                "PISPASEP",
                                                "SEXO",
                                                "ESTADOCIVIL",
                                                "D_NASCIMENTO",
                                                "SITUACAO_FUNCIONAL",
                                                "VINCULO",
                                                "DATA_INGRESSO",
                                                "DATA_INGRESSO_ATUAL",
                                                "CARREIRA_ATUAL",
                                                "DATA_EXERCICIO_CARGO_ATUAL",
                                                "CARGO",
                                                "BASE_CONTRIBUICAO",
                                                "REMUNERACAO_MENSAL_TOTAL",
                                                "CONTRIBUICAO_MENSAL",
                                                "ABONO_PERMANENCIA",
                                                "INICIO_ABONO_PERMANENCIA",
                                                "PREVIDENCIA_COMPLEMENTAR",
                                                "TETO_REMUNERATORIO",
                                                "TEMPO_ANTERIOR",
                                                "RPPS1",
                                                "CNPJ_RPPS1",
                                                "RPPS2",
                                                "CNPJ_RPPS2",
                                                "RPPS3",
                                                "CNPJ_RPPS3",
                                                "NUMERO_DEPENDENTES"} +
                                    Dependencias();
  static const QStringList aposentados = cabeca +
                                         QStringList{"POPULACAO_COBERTA",
                                                     "CARGO_TIPO",
                                                     "TIPO_BENEFICIO",
                                                     "MATRICULA",
                                                     "CPF",
                                                     "PISPASEP",
                                                     "SEXO",
                                                     "ESTADOCIVIL",
                                                     "D_NASCIMENTO",
                                                     "DATA_INGRESSO",
                                                     "DATA_INICIO_APOSENTADORIA",
                                                     "APOSENTADORIA_MENSAL_TOTAL",
                                                     "CONTRIBUICAO_MENSAL",
                                                     "PARIDADE",
                                                     "CONDICAO_APOSENTADO",
                                                     "VALOR_PRO_RATA_MENSAL",
                                                     "PREVIDENCIA_COMPLEMENTAR",
                                                     "TETO_CONSTITUCIONAL",
                                                     "RPPS1",
                                                     "CNPJ_RPPS1",
                                                     "RPPS2",
                                                     "CNPJ_RPPS2",
                                                     "RPPS3",
                                                     "CNPJ_RPPS3",
                                                     "NUMERO_DEPENDENTES"} +
                                         Dependencias();
  static const QStringList pensionistas = cabeca + QStringList{"INSTITUIDOR_PENSAO",
                                                               "MATRICULA_INSTITUIDOR",
                                                               "CPF_INSTITUIDOR",
                                                               "PISPASEP_INSTITUIDOR",
                                                               "NASCIMENTO_INSTITUIDOR",
                                                               "FALECIMENTO_INSTITUIDOR",
                                                               "CPF",
                                                               "MATRICULA",
                                                               "SEXO",
                                                               "D_NASCIMENTO",
                                                               "RELACAO_PENSIONISTA_INSTITUIDOR",
                                                               "DATA_INICIO_PENSAO",
                                                               "BENEFICIO_MENSAL_TOTAL",
                                                               "VALOR_TOTAL_PENSAO",
                                                               "PERCENTUAL_QUOTA",
                                                               "CONTRIBUICAO_MENSAL",
                                                               "VALOR_PRO_RATA",
                                                               "PARIDADE",
                                                               "CONDICAO_PENSIONISTA",
                                                               "DURACAO_BENEFICIO",
                                                               "TEMPO_BENEFICIO_ANOS",
                                                               "PREVIDENCIA_COMPLEMENTAR",
                                                               "TETO_CONSTITUCIONAL"};
  return PorPopulacao(p, ativos, aposentados, pensionistas);
}

QString Numero(Dinheiro valor) {
  const std::int64_t c = valor.centavos();
  const std::uint64_t absoluto = c < 0 ? std::uint64_t(0) - std::uint64_t(c) : std::uint64_t(c);
  QString texto = QString::number(absoluto / 100);
  const std::uint64_t centavos = absoluto % 100;
  if (centavos != 0) {
    QString fracao = QStringLiteral("%1").arg(centavos, 2, 10, QLatin1Char('0'));
    if (fracao.endsWith(QLatin1Char('0'))) fracao.chop(1);
    texto += QLatin1Char(',') + fracao;
  }
  if (c < 0) texto.prepend(QLatin1Char('-'));
  return texto;
}

QStringList Secretarias(bd::Conexao& con) {
  QStringList itens{QStringLiteral("TODAS")};
  for (const bd::Linha& l : con.consultar(QStringLiteral(
           "SELECT IDSECRETARIA, UPPER(SECRETARIA) FROM SECRETARIAS ORDER BY IDSECRETARIA")))
    itens << l.valor(0).texto() + QLatin1Char('-') + l.valor(1).texto();
  return itens;
}

int Gera(bd::Conexao& con, const QString& pasta, Populacao p, const Escolhas& e, const Sessao& s,
         Orgao orgao, const Passo& passo, exportacao::Pendencias* pendencias) {
  ExigeEscolhasDoArquivo(p, e);
  // The dependants and the persons read as one state, whatever another workstation commits
  // between the two readings.
  bd::Transacao t(con, bd::Transacao::Visao::Instantanea);
  const Dependentes dependentes =
      p == Populacao::Pensionistas ? Dependentes() : LeDependentes(t, p, e, s);
  bd::Comando cmd(con, SqlPessoas(e));
  cmd.definir(Parametros(p, e, s));
  bd::Cursor c = cmd.abrir(t);

  ConjuntoArquivos destino(pasta);
  destino.novo(NomeArquivo(p));
  destino.linha(csv::Linha(Colunas(p)));
  int pessoas = 0;
  while (c.proximo()) {
    if (pendencias) Confere(p, s, orgao, c, *pendencias);
    destino.linha(csv::Linha(Valores(p, e, s, orgao, c, dependentes)));
    ++pessoas;
    if (passo) passo();
  }
  destino.confirma();
  return pessoas;
}

qint64 Le(bd::Conexao& con, Populacao p, const Escolhas& e, const Sessao& s) {
  bd::Transacao t(con);
  qint64 linhas = p == Populacao::Pensionistas ? 0 : LeDependentes(t, p, e, s).size();
  bd::Comando cmd(con, SqlPessoas(e));
  cmd.definir(Parametros(p, e, s));
  bd::Cursor c = cmd.abrir(t);
  while (c.proximo()) {
    for (int i = 0; i < c.quantidadeColunas(); ++i)
      (void)c.valor(i);
    ++linhas;
  }
  return linhas;
}

int Conta(bd::Conexao& con, Populacao p, const Escolhas& e, const Sessao& s) {
  return int(
      con.valor(QStringLiteral("SELECT COUNT(*)") + Selecao(e), Parametros(p, e, s)).inteiro());
}

}  // namespace atuarial
