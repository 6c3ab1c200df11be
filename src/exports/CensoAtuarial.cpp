#include "exports/CensoAtuarial.h"

#include <QDate>
#include <QHash>

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/arquivos/DataNoFormato.h"
#include "app/arquivos/DatasVinculo.h"
#include "app/arquivos/SelecaoDeServidores.h"
#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/esquema/EventosSistema.h"
#include "exports/DocumentosExportacao.h"

namespace atuarial {

namespace {

using arquivos::campo;
using arquivos::CampoLista;
using arquivos::Natureza;
using arquivos::Saida;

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
  cDeixados,  // from here on, what tells a paid employee the file leaves out (SqlPessoas)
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
    " WHERE ";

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

// Who a file takes: of the chosen secretariat's employees (all of them for "TODA"), those of
// bond "1" whose month record's functional situation is the file's population (:SITUACAO).
// Named at the end, paid in the month and left out: one of bond "1" whose situation is none of
// the three populations (he is in no file), and one of another bond who contributed to the RPPS
// in the month (the regime covers him).
arquivos::SelecaoDeServidores SelecaoDoCenso(const Escolhas& e) {
  QStringList universo;
  if (e.secretaria != QLatin1String("TODA"))
    universo << QStringLiteral("{L}.IDSECRETARIA = :SECRE");
  return arquivos::SelecaoDeServidores(
      {arquivos::LocacaoDoMes()}, universo,
      {{QStringLiteral("{M}.SITUACAOFUNCIONAL = :SITUACAO"),
        {QStringLiteral("{M}.SITUACAOFUNCIONAL")},
        [](const QVector<bd::Valor>& v) {
          const QString s = v.value(0).nulo() ? QString() : v.value(0).texto().trimmed();
          return s.isEmpty() ? QStringLiteral("sem situação funcional")
                             : QStringLiteral("situação funcional ") + s;
        },
        true,
        QStringLiteral("COALESCE({M}.SITUACAOFUNCIONAL, '') NOT IN ('TRABALHANDO', 'APOSENTADO', "
                       "'PENSIONISTA')")},
       {QStringLiteral("{S}.IDVINCULO = '1'"),
        {QStringLiteral("{S}.IDVINCULO")},
        [](const QVector<bd::Valor>& v) {
          const QString vinculo = v.value(0).nulo() ? QString() : v.value(0).texto().trimmed();
          return (vinculo.isEmpty() ? QStringLiteral("sem vínculo")
                                    : QStringLiteral("vínculo ") + vinculo) +
                 QStringLiteral(" com contribuição ao RPPS no mês: o censo leva só o vínculo 1");
        },
        false,
        QStringLiteral("EXISTS (SELECT 1 FROM FINANCEIRO X WHERE X.IDSERVIDOR = {M}.IDSERVIDOR "
                       "AND X.MES = {M}.MES AND X.ANO = {M}.ANO AND X.IDEVENTO = :EVENTO_RPPS)")}},
      QStringLiteral("Servidores pagos no mês que não estão no arquivo:"));
}

const arquivos::Apelidos kApelidos{{QStringLiteral("S"), QStringLiteral("A")},
                                   {QStringLiteral("M"), QStringLiteral("B")},
                                   {QStringLiteral("L"), QStringLiteral("D")}};

QString Selecao(const Escolhas& e) {
  return QString::fromLatin1(kSelecao) + SelecaoDoCenso(e).onde(kApelidos);
}

bd::Parametros Parametros(Populacao p, const Escolhas& e, const Sessao& s) {
  bd::Parametros par = bd::Parametros(s.periodo)(QStringLiteral("SITUACAO"), Situacao(p))(
      QStringLiteral("EVENTO_RPPS"), evento::kRpps);
  if (e.secretaria != QLatin1String("TODA")) par(QStringLiteral("SECRE"), e.secretaria);
  return par;
}

QString DataBr(const bd::Valor& v) {
  return v.nulo() ? QString() : arquivos::DataNoFormato(v.data(), u"dd/MM/yyyy");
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

// The amounts: at most two decimals after a comma, "-" in front of a negative one; the RPPS
// base and contribution are empty for a person without the RPPS line.
const arquivos::Quantia kValor = arquivos::DecimalCompacta(arquivos::kDigitosDoCadastro);
CampoLista Valor(const char* nome) {
  return campo(QString::fromLatin1(nome)).de(kValor);
}
CampoLista ValorOuVazio(const char* nome) {
  return Valor(nome).opcional();
}

// The person's amounts, into the fields of his file.
void Quantias(arquivos::RegistroLista& r, Populacao p, const bd::Cursor& c) {
  static const arquivos::Referente bruto =
      arquivos::Referente::Total(QStringLiteral("bruto do mês"));
  static const arquivos::Referente base =
      arquivos::Referente::Total(QStringLiteral("base da contribuição ao RPPS"));
  static const arquivos::Referente contribuicao =
      arquivos::Referente::Total(QStringLiteral("contribuição ao RPPS"));
  const bool tem997 = !c.nulo(cTemLinha997);
  const auto ouNada = [&](int i) {
    return tem997 && !c.nulo(i) ? std::optional<Dinheiro>(c.dinheiro(i)) : std::nullopt;
  };
  const char* total = p == Populacao::Ativos        ? "REMUNERACAO_MENSAL_TOTAL"
                      : p == Populacao::Aposentados ? "APOSENTADORIA_MENSAL_TOTAL"
                                                    : "BENEFICIO_MENSAL_TOTAL";
  r.valor(QString::fromLatin1(total), c.nulo(cBruto) ? Dinheiro() : c.dinheiro(cBruto), bruto);
  if (p == Populacao::Ativos) r.valor(QStringLiteral("BASE_CONTRIBUICAO"), ouNada(cBase997), base);
  r.valor(QStringLiteral("CONTRIBUICAO_MENSAL"), ouNada(cValor997), contribuicao);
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

// The unit's name from the installation's unit list (the same code and CNPJ), else the body
// row of that CNPJ.
QString NomeDaUnidade(const arquivos::Unidades& lista, const QString& codigo, const QString& cnpj,
                      const QString& orgaoDoCnpj) {
  for (const arquivos::UnidadeAutonoma& u : lista)
    if (u.eh(codigo, cnpj)) return u.nome;
  return orgaoDoCnpj;
}

QStringList Valores(Populacao p, const Escolhas& e, const Sessao& s, const QStringList& doOrgao,
                    const bd::Cursor& c, const Dependentes& d) {
  const QString matricula = c.texto(cMatricula);
  // The amounts are given by Quantias.
  const QString base, bruto, contribuicao;
  const QString admissao = DataBr(c.valor(cAdmissao));
  const QString vazio;
  const QString um = QStringLiteral("1"), dois = QStringLiteral("2"), zero = QStringLiteral("0");

  QStringList v{s.periodo.aaaa(), s.periodo.mm(),   um,      e.composicao,
                doOrgao.value(0), doOrgao.value(1), e.poder, um};
  switch (p) {
    case Populacao::Ativos:
      v << e.populacao << c.texto(cCargoTipo) << c.texto(cElegibilidade) << matricula
        << c.texto(cCpf) << c.texto(cPis) << Sexo(c.texto(cSexo))
        << EstadoCivil(c.texto(cEstadoCivil)) << DataBr(c.valor(cNascimento)) << um
        << Vinculo(c.texto(cVinculo)) << admissao << admissao << c.texto(cCargo) << admissao
        << c.texto(cCargo) << base << bruto << contribuicao << dois << vazio << dois << vazio
        << zero << zero << vazio << zero << vazio << zero << vazio
        << QString::number(c.inteiro(cDependentes)) << BlocoDeDependentes(d, matricula);
      break;
    case Populacao::Aposentados:
      v << e.populacao << c.texto(cCargoTipo) << e.tipoBeneficio << matricula << c.texto(cCpf)
        << c.texto(cPis) << Sexo(c.texto(cSexo)) << EstadoCivil(c.texto(cEstadoCivil))
        << DataBr(c.valor(cNascimento)) << admissao << admissao << bruto << contribuicao << dois
        << um << zero << dois << vazio << zero << vazio << zero << vazio << zero << vazio
        << QString::number(c.inteiro(cDependentes)) << BlocoDeDependentes(d, matricula);
      break;
    case Populacao::Pensionistas:
      v << um << c.texto(cPensaoMatricula) << c.texto(cPensaoCpf) << c.texto(cPensaoPis)
        << DataBr(c.valor(cPensaoNascimento)) << DataBr(c.valor(cPensaoFalecimento))
        << c.texto(cCpf) << matricula << Sexo(c.texto(cSexo)) << DataBr(c.valor(cNascimento))
        << c.texto(cPensaoRelacao).left(1) << admissao << bruto << vazio << vazio << contribuicao
        << vazio << dois << um << um << vazio << dois << vazio;
      break;
  }
  return v;
}

// The organ of a line, as its record checks it: the body, or the unit of the person's cost
// centre (its CNPJ and name), each once, with where the clerk corrects it.
class Orgaos {
 public:
  Orgaos(const Sessao& s, Orgao orgao, ConjuntoArquivos& destino)
      : sessao_(s), orgao_(orgao), destino_(destino) {}

  // The organ's values as the line writes them.
  QStringList de(const bd::Cursor& c) {
    const bool porUnidade = orgao_ == Orgao::UnidadeDoCentro;
    const QString codigo = porUnidade ? c.texto(cCodigoUA) : QString();
    const QString cnpj = porUnidade ? c.texto(cCnpjUA) : sessao_.orgaoCnpj;
    const QString chave = codigo + u'|' + cnpj;
    if (const auto i = vistos_.constFind(chave); i != vistos_.cend()) return *i;
    const QString nome =
        porUnidade ? NomeDaUnidade(sessao_.listaOrgaos, codigo, cnpj, c.texto(cOrgaoDaUnidade))
                   : sessao_.orgaoNome;
    arquivos::RegistroLista r(
        LeiauteOrgao(), porUnidade ? exportacao::DonoDaUnidade(exportacao::kOndeCentros, codigo)
                                   : arquivos::Dono::Cadastro(exportacao::kOndeOrgao));
    r.valores({cnpj, nome});
    destino_.aceita(r);
    return *vistos_.insert(chave, r.textos());
  }

 private:
  const Sessao& sessao_;
  Orgao orgao_;
  ConjuntoArquivos& destino_;
  QHash<QString, QStringList> vistos_;
};

// The dates of the person's bond as every file that carries them checks them (a pensioner's
// pension starts at her admission date), and an admission after the census's month.
void ConfereDatas(const bd::Cursor& c, const arquivos::Dono& dono, const Sessao& s,
                  ConjuntoArquivos& destino) {
  const auto data = [&c](int i) { return c.nulo(i) ? QDate() : c.data(i); };
  for (const QString& p : arquivos::ProblemasDatas({data(cNascimento), data(cAdmissao), {}}, false))
    destino.problemas().anota(dono, p, arquivos::Gravidade::Aviso);
  destino.problemas().anota(dono, arquivos::AdmitidoDepois(data(cAdmissao), s.periodo.ultimoDia()),
                            arquivos::Gravidade::Aviso);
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

// The persons of the file, and those paid in the month that it leaves out, told apart from
// column cDeixados on.
QString SqlPessoas(const Escolhas& e) {
  const arquivos::SelecaoDeServidores selecao = SelecaoDoCenso(e);
  return QString::fromLatin1(kPessoas) + QStringLiteral(", ") +
         selecao.colunasDosDeixados(kApelidos) + QString::fromLatin1(kSelecao) +
         selecao.ondeComDeixados(kApelidos) + QStringLiteral(" ORDER BY A.SERVIDOR, A.IDSERVIDOR");
}

// The ten dependant groups' columns.
QVector<CampoLista> Dependencias() {
  QVector<CampoLista> campos;
  for (int n = 1; n <= kDependentesDescritos; ++n) {
    campos << campo(QStringLiteral("D%1_NASCIMENTO").arg(n))
                  .emData(QStringLiteral("yyyy-MM-dd"))
                  .opcional();
    for (const char* parte : {"CONDICAO", "TIPO_DEPENDENCIA"})
      campos << campo(QStringLiteral("D%1_%2").arg(n).arg(QString::fromLatin1(parte)));
  }
  return campos;
}

CampoLista Coluna(const char* nome) {
  return campo(QString::fromLatin1(nome));
}
// A number of the actuary's layout the file writes as a number (empty or zero, where the
// register keeps none).
CampoLista Numerica(const char* nome) {
  return Coluna(nome).comoNumero();
}
CampoLista Data(const char* nome) {
  return Coluna(nome).emData(QStringLiteral("dd/MM/yyyy")).opcional();
}
CampoLista Texto(const char* nome) {
  return Coluna(nome).de(Natureza::Texto).opcional();
}
// The CPF in the register's mask.
CampoLista Cpf(const char* nome) {
  return Coluna(nome).de(Natureza::Cpf).escrito(Saida::Pontuado);
}
// The PIS as stored; the layouts take a person without one.
CampoLista Pis(const char* nome) {
  return Coluna(nome).de(Natureza::Pis).escrito(Saida::Guardado).opcional();
}

// The previous regimes (none is declared) and the dependants' count, in the files of the
// active and the retired.
QVector<CampoLista> TempoAnterior() {
  return {Coluna("RPPS1"),
          Coluna("CNPJ_RPPS1"),
          Coluna("RPPS2"),
          Coluna("CNPJ_RPPS2"),
          Coluna("RPPS3"),
          Coluna("CNPJ_RPPS3"),
          Numerica("NUMERO_DEPENDENTES")};
}

// The columns every file starts with; the organ's CNPJ and name are checked in the organ's
// own record (LeiauteOrgao).
QVector<CampoLista> Cabeca() {
  return {Coluna("ANO_REFERENCIA"),
          Coluna("MES_REFERENCIA"),
          Coluna("COMPOSICAO_MASSA_CIVIL"),
          Coluna("COMPOSICAO_MASSA"),
          Coluna("CNPJ_ORGAO"),
          Coluna("ORGAO_ENTIDADE"),
          Coluna("PODER"),
          Coluna("TIPO_ADMINISTRACAO")};
}

arquivos::LeiauteLista Layout(Populacao p, const QVector<CampoLista>& campos) {
  return arquivos::LeiauteLista(NomeArquivo(p), arquivos::Formato::ProgramaAoFim, Cabeca() + campos,
                                arquivos::Gravidade::Aviso);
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

const arquivos::LeiauteLista& Leiaute(Populacao p) {
  // The actuary identifies the person by the CPF; the pension's founder is not the line's
  // person (several pensioners share him).
  const CampoLista cpf = Cpf("CPF").chaveDaPessoa();
  const CampoLista pis = Pis("PISPASEP").chamado(QStringLiteral("PIS"));
  static const arquivos::LeiauteLista ativos =
      Layout(Populacao::Ativos, QVector<CampoLista>{Coluna("POPULACAO_COBERTA"),
                                                    Coluna("CARGO_TIPO"),
                                                    Coluna("ELEGIBILIDADE_CRITERIO"),
                                                    Coluna("MATRICULA"),
                                                    cpf,
                                                    pis,
                                                    Coluna("SEXO"),
                                                    Coluna("ESTADOCIVIL"),
                                                    Data("D_NASCIMENTO"),
                                                    Coluna("SITUACAO_FUNCIONAL"),
                                                    Coluna("VINCULO"),
                                                    Data("DATA_INGRESSO"),
                                                    Data("DATA_INGRESSO_ATUAL"),
                                                    Texto("CARREIRA_ATUAL"),
                                                    Data("DATA_EXERCICIO_CARGO_ATUAL"),
                                                    Texto("CARGO"),
                                                    ValorOuVazio("BASE_CONTRIBUICAO"),
                                                    Valor("REMUNERACAO_MENSAL_TOTAL"),
                                                    ValorOuVazio("CONTRIBUICAO_MENSAL"),
                                                    Coluna("ABONO_PERMANENCIA"),
                                                    Coluna("INICIO_ABONO_PERMANENCIA"),
                                                    Coluna("PREVIDENCIA_COMPLEMENTAR"),
                                                    Coluna("TETO_REMUNERATORIO"),
                                                    Coluna("TEMPO_ANTERIOR")} +
                                    TempoAnterior() + Dependencias());
  static const arquivos::LeiauteLista aposentados = Layout(
      Populacao::Aposentados,
      QVector<CampoLista>{Coluna("POPULACAO_COBERTA"), Coluna("CARGO_TIPO"),
                          Coluna("TIPO_BENEFICIO"), Coluna("MATRICULA"), cpf, pis, Coluna("SEXO"),
                          Coluna("ESTADOCIVIL"), Data("D_NASCIMENTO"), Data("DATA_INGRESSO"),
                          Data("DATA_INICIO_APOSENTADORIA"), Valor("APOSENTADORIA_MENSAL_TOTAL"),
                          ValorOuVazio("CONTRIBUICAO_MENSAL"), Coluna("PARIDADE"),
                          Coluna("CONDICAO_APOSENTADO"), Numerica("VALOR_PRO_RATA_MENSAL"),
                          Coluna("PREVIDENCIA_COMPLEMENTAR"), Coluna("TETO_CONSTITUCIONAL")} +
          TempoAnterior() + Dependencias());
  static const arquivos::LeiauteLista pensionistas =
      Layout(Populacao::Pensionistas,
             {Coluna("INSTITUIDOR_PENSAO"),
              Coluna("MATRICULA_INSTITUIDOR"),
              Cpf("CPF_INSTITUIDOR").chamado(QStringLiteral("CPF do instituidor")),
              Pis("PISPASEP_INSTITUIDOR").chamado(QStringLiteral("PIS do instituidor")),
              Data("NASCIMENTO_INSTITUIDOR"),
              Data("FALECIMENTO_INSTITUIDOR"),
              cpf,
              Coluna("MATRICULA"),
              Coluna("SEXO"),
              Data("D_NASCIMENTO"),
              Coluna("RELACAO_PENSIONISTA_INSTITUIDOR"),
              Data("DATA_INICIO_PENSAO"),
              Valor("BENEFICIO_MENSAL_TOTAL"),
              Numerica("VALOR_TOTAL_PENSAO"),
              Numerica("PERCENTUAL_QUOTA"),
              ValorOuVazio("CONTRIBUICAO_MENSAL"),
              Numerica("VALOR_PRO_RATA"),
              Coluna("PARIDADE"),
              Coluna("CONDICAO_PENSIONISTA"),
              Coluna("DURACAO_BENEFICIO"),
              Numerica("TEMPO_BENEFICIO_ANOS"),
              Coluna("PREVIDENCIA_COMPLEMENTAR"),
              Coluna("TETO_CONSTITUCIONAL")});
  return PorPopulacao(p, ativos, aposentados, pensionistas);
}

const arquivos::LeiauteLista& LeiauteOrgao() {
  static const arquivos::LeiauteLista l(QStringLiteral("Órgão do censo"),
                                        arquivos::Formato::ProgramaAoFim,
                                        {Coluna("CNPJ_ORGAO")
                                             .de(Natureza::Cnpj)
                                             .escrito(Saida::Guardado)
                                             .chamado(QStringLiteral("CNPJ")),
                                         Coluna("ORGAO_ENTIDADE").de(Natureza::Nome).opcional()},
                                        arquivos::Gravidade::Aviso);
  return l;
}

QStringList Colunas(Populacao p) {
  QStringList nomes;
  for (const CampoLista& c : Leiaute(p).campos())
    nomes << c.nome;
  return nomes;
}

arquivos::Catalogo Leiautes() {
  arquivos::Catalogo c{{QStringLiteral("Censo atuarial"), nullptr, &LeiauteOrgao()}};
  for (const Populacao p : {Populacao::Ativos, Populacao::Aposentados, Populacao::Pensionistas})
    c.append({NomeArquivo(p), nullptr, &Leiaute(p)});
  return c;
}

QString Numero(Dinheiro valor) {
  return arquivos::Escrito(kValor, valor);
}

QStringList Secretarias(bd::Conexao& con) {
  QStringList itens{QStringLiteral("TODAS")};
  for (const bd::Linha& l : con.consultar(QStringLiteral(
           "SELECT IDSECRETARIA, UPPER(SECRETARIA) FROM SECRETARIAS ORDER BY IDSECRETARIA")))
    itens << l.valor(0).texto() + QLatin1Char('-') + l.valor(1).texto();
  return itens;
}

int Gera(bd::Conexao& con, const QString& pasta, Populacao p, const Escolhas& e, const Sessao& s,
         Orgao orgao, const Passo& passo, arquivos::ListaProblemas* problemas) {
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
  destino.linha(Leiaute(p).cabecalho());
  Orgaos orgaos(s, orgao, destino);
  const arquivos::SelecaoDeServidores selecao = SelecaoDoCenso(e);
  arquivos::DeixadosDaSelecao deixados(selecao);
  int pessoas = 0;
  while (c.proximo()) {
    const arquivos::Dono dono = arquivos::Dono::Servidor(c.texto(cMatricula), c.texto(cNome));
    if (deixados.deixa(c, cDeixados, [&] { return std::pair(dono, s.periodo); })) continue;
    arquivos::RegistroLista r(Leiaute(p), dono);
    r.valores(Valores(p, e, s, orgaos.de(c), c, dependentes));
    Quantias(r, p, c);
    ConfereDatas(c, dono, s, destino);
    destino.linha(r);
    ++pessoas;
    if (passo) passo();
  }
  destino.confirma();
  if (problemas) {
    *problemas = destino.problemas();
    deixados.nomeia(*problemas);
  }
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
