#include "returns/GeraDirf.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <array>
#include <string_view>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/DatasVinculo.h"
#include "app/arquivos/RegistroLista.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/esquema/EventosSistema.h"
#include "app/nucleo/uFormatacao.h"
#include "payroll/Calculo.h"
#include "payroll/ColunasFicha.h"
#include "payroll/ContextoBanco.h"
#include "returns/AnoBase.h"
#include "returns/Competencias.h"
#include "returns/ConfereRetorno.h"
#include "returns/LogRetornos.h"

namespace dirf {

namespace {

using arquivos::campo;
using arquivos::CampoLista;
using arquivos::Dono;
using arquivos::LeiauteLista;
using arquivos::Natureza;
using arquivos::RegistroLista;

constexpr int kCampos = 13;  // January to December, then the thirteenth salary
const QString kLeiaute = QStringLiteral("AT65HD8");
const QString kReceita = QStringLiteral("0561");
const QString kN = QStringLiteral("N");
const QString kS = QStringLiteral("S");

using Valores = std::array<Dinheiro, kCampos>;
// Per employee row, per record code, the thirteen accumulators.
using Acumulados = QHash<QString, QHash<QString, Valores>>;
// Per record code, the entries its fields could not carry on their own (a negative one), each
// with its field (0 to 12): the record names them with their events.
using Recusadas = QHash<QString, QVector<std::pair<int, arquivos::Parcela>>>;
// A dependants deduction the payroll's income tax applied (calculo::DeducaoDependentesDoLancamento
// of a 999 or 996 of an active month), with the payroll that applied it ("10/2019").
struct Deducao {
  Dinheiro valor;  // 0: the tables kept have no amount per dependant at the entry's date
  int dependentes = 0;
  QString folha;
  int ordem = 0;    // the payroll's year and period (AAAAPP), which the file's rows do not keep
  QDate data;       // the entry's date, whose table the deduction was read from
  QString vinculo;  // the employee row (bond) whose payroll it is
};
// Per field, the deductions applied in it: a month's, the thirteenth salary's.
using DeducoesIrrf = std::array<QVector<Deducao>, kCampos>;

// The alimony a bond's events linked to an alimony code retained, by the alimony relation of the
// events ("Pensão Alimentícia - 01" to "- 03" of the event register, 0 to 2, the column where the
// event is "01 - Retenção da Pensão"; kSemRelacao for an event marked in none, or in several),
// then by code.
constexpr int kSemRelacao = -1;
using PensoesDoVinculo = QMap<int, QHash<QString, Valores>>;

// Who an alimony relation of a bond pays (an employee row whose "Pagador Pensão" is the bond,
// paid in the year by an event "02 - Pagamento da Pensão" in the relation's column).
struct Recebedor {
  QString id, cpf, nome;
};
// By the paying bond (trimmed), by relation.
using Recebedores = QHash<QString, QHash<int, QVector<Recebedor>>>;

bool codigoDaPensao(const QString& codigo) {
  return std::any_of(std::begin(kCodigosDaPensao), std::end(kCodigosDaPensao),
                     [&](const char* c) { return codigo == QLatin1String(c); });
}

// The columns of an event's alimony relations ("PENSAO_TIPO", "_02", "_03").
const char* const kColunasPensao[] = {"PENSAO_TIPO", "PENSAO_TIPO_02", "PENSAO_TIPO_03"};

// The relation in whose column the event of the row has `papel` ("01" retention, "02"
// payment): kSemRelacao when none has it, or more than one.
int relacaoDaPensao(const bd::Linha& l, const QString& papel) {
  int r = kSemRelacao;
  for (int k = 0; k < int(std::size(kColunasPensao)); ++k)
    if (l[kColunasPensao[k]].texto().trimmed() == papel) {
      if (r != kSemRelacao) return kSemRelacao;
      r = k;
    }
  return r;
}

// The amounts: cents without separator or zeros in front, at most 13 digits (11 before the
// cents), no sign; a month without income is empty.
const arquivos::Quantia kValor = arquivos::Centavos(13);
const char* const kMeses[kCampos] = {"janeiro",  "fevereiro", "março",      "abril",    "maio",
                                     "junho",    "julho",     "agosto",     "setembro", "outubro",
                                     "novembro", "dezembro",  "13º salário"};

// The records of the file, each value of the registers read and checked by its field's kind;
// the record writes a "|" or a line break inside a text as a blank. A person's name is cut to
// its first 60 characters, without the blanks at its end.
struct Registros {
  LeiauteLista dirf, respo, decpj, idrec, bpfdec, infpa, valores, fim;
};

CampoLista registro() {
  return campo(QStringLiteral("registro"));
}

CampoLista nome60(const QString& rotulo) {
  return campo(rotulo).de(Natureza::Nome).ate(60).aparado();
}

LeiauteLista leiaute(const QString& nome, const QVector<CampoLista>& campos) {
  return LeiauteLista(nome, arquivos::Formato::BarrasAoFim, campos);
}

const Registros& leiautes() {
  static const Registros l = [] {
    // The responsible's DDD and number are kept in two columns and make one telephone, each
    // field taking its part of the digits.
    const QVector<CampoLista> respo{
        registro(),
        campo(QStringLiteral("CPF")).de(Natureza::Cpf),
        nome60(QStringLiteral("Nome")),
        campo(QStringLiteral("DDD")).de(Natureza::Telefone).parte(0, 2),
        campo(QStringLiteral("Telefone")).de(Natureza::Telefone).parte(2),
        campo(QStringLiteral("Ramal")).de(Natureza::Texto).opcional(),
        campo(QStringLiteral("Fax")).de(Natureza::Telefone).parte(2).opcional(),
        campo(QStringLiteral("E-Mail")).de(Natureza::Texto).opcional().aparado()};
    QVector<CampoLista> decpj{registro(), campo(QStringLiteral("CNPJ")).de(Natureza::Cnpj),
                              campo(QStringLiteral("Órgão")).de(Natureza::Nome).aparado(),
                              campo(QStringLiteral("natureza do declarante")),
                              campo(QStringLiteral("CPF Gestor")).de(Natureza::Cpf)};
    for (int i = 1; i <= 8; ++i)
      decpj << campo(QStringLiteral("indicador %1").arg(i));
    decpj << campo(QStringLiteral("data do evento"));
    QVector<CampoLista> valores{registro()};
    for (const char* mes : kMeses)
      valores << campo(QString::fromUtf8(mes)).de(kValor);
    return Registros{
        leiaute(QStringLiteral("DIRF"),
                {registro(), campo(QStringLiteral("ano-referência")),
                 campo(QStringLiteral("ano-calendário")), campo(QStringLiteral("retificadora")),
                 campo(QStringLiteral("recibo")), campo(QStringLiteral("leiaute"))}),
        leiaute(QStringLiteral("RESPO"), respo),
        leiaute(QStringLiteral("DECPJ"), decpj),
        leiaute(QStringLiteral("IDREC"), {registro(), campo(QStringLiteral("código da receita"))}),
        // The file has one beneficiary per CPF: two people under one are refused.
        leiaute(QStringLiteral("BPFDEC"),
                {registro(), campo(QStringLiteral("CPF")).de(Natureza::Cpf).chaveDaPessoa(),
                 nome60(QStringLiteral("nome")), campo(QStringLiteral("data do laudo")),
                 campo(QStringLiteral("alimentando")),
                 campo(QStringLiteral("previdência complementar"))}),
        // An alimony beneficiary's CPF and birth date may be missing, his name may not. His
        // CPF is a person's: under another name than his (an employee's, another
        // beneficiary's) it is refused.
        leiaute(
            QStringLiteral("INFPA"),
            {registro(), campo(QStringLiteral("CPF")).de(Natureza::Cpf).opcional().chaveDaPessoa(),
             campo(QStringLiteral("data de nascimento"))
                 .emData(QStringLiteral("yyyyMMdd"))
                 .opcional(),
             nome60(QStringLiteral("nome")), campo(QStringLiteral("relação de dependência"))}),
        leiaute(QStringLiteral("valores"), valores),
        leiaute(QStringLiteral("FIMDIRF"), {registro()}),
    };
  }();
  return l;
}

// Where the clerk corrects the body's values.
const Dono& donoOrgao() {
  static const Dono d = Dono::Cadastro(QStringLiteral("Órgão Público"));
  return d;
}
const Dono& donoResponsavel() {
  static const Dono d = Dono::Cadastro(QStringLiteral("Órgão Público, aba Responsável DIRF"));
  return d;
}

Dono dono(const bd::Linha& servidor) {
  return Dono::Servidor(servidor["IDSERVIDOR"].texto(), servidor["SERVIDOR"].texto());
}

bool eventoDecimo(const QString& evento) {
  static const QSet<QString> decimo = {evento::kDecimoTerceiro, evento::kRppsDecimo,
                                       evento::kInssDecimo, evento::kIrrfDecimo};
  return decimo.contains(evento.trimmed());
}

const QSet<QString>& codigosDirf() {
  static const QSet<QString> codigos = [] {
    QSet<QString> s;
    for (const char* c : kCodigos)
      s.insert(QString::fromLatin1(c));
    return s;
  }();
  return codigos;
}

bool codigoDeRendimento(const QString& codigo) {
  return std::any_of(std::begin(kCodigosDeRendimento), std::end(kCodigosDeRendimento),
                     [&](const char* c) { return codigo == QLatin1String(c); });
}

// Whether some event feeds a record code: without one the file would hold no amount.
bool temEventoVinculado(bd::Transacao& t) {
  for (const bd::Linha& l : t.consultar(QStringLiteral(
           "SELECT DISTINCT TRIM(VINCULACAO_DIRF) FROM EVENTOS WHERE VINCULACAO_DIRF IS NOT NULL")))
    if (codigosDirf().contains(l[0].texto())) return true;
  return false;
}

// The payrolls of the year whose lines the file leaves out because the month's situation was
// not "ATIVO", by employee row: "12/2019 (DEMITIDO)", each once.
using ForaDaSituacao = QHash<QString, QStringList>;

bool eventoIrrf(const QString& evento) {
  return evento::kIrrfComDecimo.contains(evento.trimmed());
}

// The year's lines of active months by employee row and record code; split into the months
// and the thirteenth salary below. An entry its field could not carry on its own goes to
// `recusadas`, for the record to name with its event. A complementary payroll's lines count in
// the month of its competence ("Mês SEFIP"), of whatever year the payroll is. The payrolls
// whose record-coded amounts stay out because the month was not active go to
// `foraDaSituacao`; the dependants deductions the income tax of an active month applied, read
// by the payroll's own rule with the tables as its run read them (`folha`), to `deducoes`,
// field by field as the amounts.
Acumulados leValores(bd::Transacao& t, int anoBase, const calculo::Catalogo& folha,
                     QHash<QString, Recusadas>& recusadas, retornos::SemCompetencia& semCompetencia,
                     ForaDaSituacao& foraDaSituacao, QHash<QString, DeducoesIrrf>& deducoes,
                     QHash<QString, PensoesDoVinculo>& pensoes) {
  const QSet<QString>& codigos = codigosDirf();
  const retornos::Competencias competencias(t);
  Acumulados r;
  const QString sql = QStringLiteral("SELECT F.IDSERVIDOR, F.MES, F.ANO, ") +
                      calculo::Nomes(calculo::ColunasLancamento(), QStringLiteral("F."))
                          .join(QStringLiteral(", ")) +
                      QStringLiteral(
                          ", E.VINCULACAO_DIRF, E.EVENTO, E.PENSAO_TIPO, E.PENSAO_TIPO_02, "
                          "E.PENSAO_TIPO_03, M.SITUACAO FROM FINANCEIRO F "
                          "JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES "
                          "AND M.ANO = F.ANO JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO "
                          "WHERE F.ANO = :ANO");
  const auto soma = [&](const bd::Linhas& linhas) {
    for (const bd::Linha& l : linhas) {
      const QString codigo = l["VINCULACAO_DIRF"].texto().trimmed();
      const bool comCodigo = codigos.contains(codigo);
      std::optional<Dinheiro> deduzido;
      int dependentes = 0;
      QDate data;
      if (eventoIrrf(l["IDEVENTO"].texto())) {
        calculo::Lancamento x;
        calculo::LeColunas(x, calculo::ColunasLancamento(),
                           [&l](const QString& c) { return l[c]; });
        x.evento = x.evento.trimmed();
        deduzido = calculo::DeducaoDependentesDoLancamento(x, folha);
        dependentes = x.depIr;
        data = x.data;
      }
      if (!comCodigo && !deduzido) continue;
      if (const QString situacao = l["SITUACAO"].texto().trimmed(); situacao != u"ATIVO") {
        if (!comCodigo) continue;
        // Only the lines of active months count; an amount of another month is named.
        if (l["N_VALOR"].nulo() || l["N_VALOR"].dinheiro().zero()) continue;
        const QString folha =
            QStringLiteral("%1/%2 (%3)")
                .arg(l["MES"].texto().trimmed(), l["ANO"].texto().trimmed(),
                     situacao.isEmpty() ? QStringLiteral("sem situação") : situacao);
        QStringList& folhas = foraDaSituacao[l["IDSERVIDOR"].texto()];
        if (!folhas.contains(folha)) folhas << folha;
        continue;
      }
      QString porque;
      const Periodo periodo =
          Periodo::LeCampos(l["MES"].texto(), l["ANO"].texto(), leitura::Meses::DaFolha, &porque);
      if (!periodo.valido()) {
        semCompetencia.anotaLinha(
            QStringLiteral("a linha do evento %1 do servidor %2: %3")
                .arg(l["IDEVENTO"].texto().trimmed(), l["IDSERVIDOR"].texto().trimmed(), porque));
        continue;
      }
      const int mes = periodo.mes();
      // The thirteenth salary's events count in its column from any period, the other events
      // of period 13 too; a complementary period's in its competence's month.
      const bool decimo = eventoDecimo(l["IDEVENTO"].texto());
      int campo = -1;
      if (mes <= Periodo::kDecimo) {
        campo = decimo || mes == Periodo::kDecimo ? 12 : mes - 1;
      } else if (const auto c = competencias.de(periodo)) {
        if (c->ano() == anoBase) campo = decimo ? 12 : c->mes() - 1;
      } else {
        semCompetencia.anota(periodo, competencias.problema(periodo));
      }
      if (campo < 0) continue;
      const QString id = l["IDSERVIDOR"].texto();
      if (deduzido)
        deducoes[id][std::size_t(campo)].append({*deduzido, dependentes, periodo.texto(),
                                                 periodo.ano() * 100 + periodo.mes(), data,
                                                 id.trimmed()});
      if (!comCodigo) continue;
      const Dinheiro valor = l["N_VALOR"].dinheiro();
      // An absence linked to the taxable income is income not paid.
      const bool deduz = l["TIPO"].texto() == u"D" && codigoDeRendimento(codigo);
      r[id][codigo][campo] += deduz ? -valor : valor;
      // Each alimony also by the relation its event retains for: whose it is.
      if (codigoDaPensao(codigo))
        pensoes[id][relacaoDaPensao(l, QStringLiteral("01"))][codigo][campo] += valor;
      if (!arquivos::ProblemaDoValor(kValor, valor, {}, {}).isEmpty())
        recusadas[id][codigo].append(
            {campo,
             {valor, arquivos::Referente::Evento(l["IDEVENTO"].texto(), l["EVENTO"].texto())}});
    }
  };
  soma(t.consultar(sql, {{QStringLiteral("ANO"), QString::number(anoBase)}}));
  for (const Periodo& p : competencias.complementaresDeOutroAno(anoBase))
    soma(t.consultar(sql + QStringLiteral(" AND F.MES = :MES"), p));
  return r;
}

// Whether a record's year sums above zero: it is written (registrosValores).
bool somaPositiva(const Valores& v) {
  Dinheiro soma;
  for (const Dinheiro& d : v)
    soma += d;
  return soma > Dinheiro{};
}

// Whether a record code of the employee row would be written: the year paid him.
bool temRendimento(const QHash<QString, Valores>& porCodigo) {
  return std::any_of(porCodigo.cbegin(), porCodigo.cend(), somaPositiva);
}

// Whether the record of `codigo` is written.
bool temCodigo(const QHash<QString, Valores>& porCodigo, const QString& codigo) {
  const auto v = porCodigo.constFind(codigo);
  return v != porCodigo.constEnd() && somaPositiva(*v);
}

void soma(QHash<QString, Valores>& a, const QHash<QString, Valores>& b) {
  for (auto i = b.constBegin(); i != b.constEnd(); ++i)
    for (int c = 0; c < kCampos; ++c)
      a[i.key()][c] += i.value()[c];
}

bd::Linha leOrgao(bd::Transacao& t) {
  // A missing body reads as empty fields, which the checks refuse.
  return t
      .consultar(
          QStringLiteral("SELECT IDORGAO, ORGAO, CPF_GESTOR, DIRF_RESPONSAVEL_NOME, "
                         "DIRF_RESPONSAVEL_CPF, DIRF_RESPONSAVEL_DDD, DIRF_RESPONSAVEL_TELEFONE, "
                         "DIRF_RESPONSAVEL_RAMAL, DIRF_RESPONSAVEL_FAX, DIRF_RESPONSAVEL_EMAIL "
                         "FROM RDB$DATABASE LEFT JOIN ORGAO ON 1 = 1"))
      .first();
}

// The records that open the file: the header, the responsible, the body and the receipt code.
void cabecalhos(arquivos::ArquivoRegistros& f, const bd::Linha& orgao, const Pedido& p) {
  const Registros& l = leiautes();
  const auto c = [&](const char* nome) { return orgao[nome].texto(); };
  f.escrever(RegistroLista(l.dirf, {})
                 .valores({QStringLiteral("DIRF"), QString::number(p.anoBase + 1),
                           QString::number(p.anoBase), p.retificadora, p.recibo, kLeiaute}));
  const QString ddd = c("DIRF_RESPONSAVEL_DDD");
  const QString fax = c("DIRF_RESPONSAVEL_FAX");
  f.escrever(RegistroLista(l.respo, donoResponsavel())
                 .valores({QStringLiteral("RESPO"), c("DIRF_RESPONSAVEL_CPF"),
                           c("DIRF_RESPONSAVEL_NOME"), ddd + u' ' + c("DIRF_RESPONSAVEL_TELEFONE"),
                           ddd + u' ' + c("DIRF_RESPONSAVEL_TELEFONE"), c("DIRF_RESPONSAVEL_RAMAL"),
                           fax.trimmed().isEmpty() ? QString() : ddd + u' ' + fax,
                           c("DIRF_RESPONSAVEL_EMAIL")}));
  f.escrever(RegistroLista(l.decpj, donoOrgao())
                 .valores({QStringLiteral("DECPJ"), c("IDORGAO"), c("ORGAO"), QStringLiteral("2"),
                           c("CPF_GESTOR"), kN, kN, kN, kN, kN, kN, kN, kN, QString()}));
  f.escrever(RegistroLista(l.idrec, {}).valores({QStringLiteral("IDREC"), kReceita}));
}

// The alimony beneficiaries of every employee row, in their order.
using Dependentes = QHash<QString, QVector<bd::Linha>>;
Dependentes leDependentes(bd::Transacao& t) {
  Dependentes r;
  for (const bd::Linha& l : t.consultar(QStringLiteral(
           "SELECT IDSERVIDOR, IDDEPENDENTE, CPF_DEP, D_NASCIMENTO, DEPENDENTE, TIPO "
           "FROM DEPENDENTES WHERE PENSIONISTA = 'S' ORDER BY IDSERVIDOR, IDDEPENDENTE")))
    r[l["IDSERVIDOR"].texto()].append(l);
  return r;
}

// Who each bond's alimony relations pay: the employee rows whose "Pagador Pensão" names the bond
// and that an event "02" of the relation paid in the year.
Recebedores leRecebedores(bd::Transacao& t, int anoBase) {
  Recebedores r;
  for (const bd::Linha& l : t.consultar(
           QStringLiteral("SELECT DISTINCT S.ORIGEM_PENSAO, S.IDSERVIDOR, S.CPF, S.SERVIDOR, "
                          "E.PENSAO_TIPO, E.PENSAO_TIPO_02, E.PENSAO_TIPO_03 FROM SERVIDORES S "
                          "JOIN FINANCEIRO F ON F.IDSERVIDOR = S.IDSERVIDOR "
                          "JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO "
                          "WHERE S.ORIGEM_PENSAO IS NOT NULL AND F.ANO = :ANO"),
           {{QStringLiteral("ANO"), QString::number(anoBase)}})) {
    const QString pagador = l["ORIGEM_PENSAO"].texto().trimmed();
    const int relacao = relacaoDaPensao(l, QStringLiteral("02"));
    if (pagador.isEmpty() || relacao == kSemRelacao) continue;
    QVector<Recebedor>& quem = r[pagador][relacao];
    const QString id = l["IDSERVIDOR"].texto().trimmed();
    if (std::none_of(quem.cbegin(), quem.cend(), [&](const Recebedor& x) { return x.id == id; }))
      quem.append({id, l["CPF"].texto(), l["SERVIDOR"].texto()});
  }
  return r;
}

// An alimony beneficiary is named with the employee whose register holds him.
Dono donoDependente(const bd::Linha& servidor, const bd::Linha& d) {
  const QString nome = d["DEPENDENTE"].texto().trimmed();
  QString quem = QStringLiteral("dependente ") + d["IDDEPENDENTE"].texto().trimmed();
  if (!nome.isEmpty()) quem += QStringLiteral(" - ") + nome;
  const QString servidorNome = servidor["SERVIDOR"].texto().trimmed();
  return Dono::Servidor(servidor["IDSERVIDOR"].texto(),
                        servidorNome.isEmpty() ? quem : servidorNome + QStringLiteral(", ") + quem);
}

QDate dataDe(const bd::Linha& l, const char* coluna) {
  return l[coluna].nulo() ? QDate() : l[coluna].data();
}

// The relations of "Dependentes" that give the INFPA's relation (Dependencia), as the clerk
// picks them.
const QString kRelacoes = QStringLiteral("CONJUGE, FILHO, PAI, MAE, NETO, SOBRINHO, OUTROS");

void infpa(arquivos::ArquivoRegistros& f, const bd::Linha& servidor, const bd::Linha& d) {
  const Dono quem = donoDependente(servidor, d);
  const QString tipo = arquivos::SemControles(d["TIPO"].texto()).trimmed();
  const QString relacao = Dependencia(tipo);
  // The field is written empty for a relation the file has no code for: named.
  if (relacao.isEmpty())
    f.problemas().anota(
        quem,
        (tipo.isEmpty()
             ? QStringLiteral("relação não informada")
             : QStringLiteral("relação \"%1\" não é uma da lista (%2)").arg(tipo, kRelacoes)) +
            QStringLiteral(": relação de dependência vazia no registro INFPA"),
        arquivos::Gravidade::Aviso);
  f.escrever(RegistroLista(leiautes().infpa, quem)
                 .pessoa(d["DEPENDENTE"].texto())
                 .valor(QStringLiteral("registro"), QStringLiteral("INFPA"))
                 .valor(QStringLiteral("CPF"), d["CPF_DEP"].texto())
                 .data(QStringLiteral("data de nascimento"), dataDe(d, "D_NASCIMENTO"))
                 .valor(QStringLiteral("nome"), d["DEPENDENTE"].texto())
                 .valor(QStringLiteral("relação de dependência"), relacao));
}

// A beneficiary's value records in code order: a code is written when its year has income;
// one whose amounts or entries its fields cannot carry is refused, naming code, month and
// event, and never left out in silence.
constexpr int kQuantosCodigos = int(std::size(kCodigos));

// The position of a record code in file order.
constexpr int indiceDoCodigo(std::string_view codigo) {
  for (int c = 0; c < kQuantosCodigos; ++c)
    if (codigo == kCodigos[c]) return c;
  return kQuantosCodigos;
}
constexpr int kAposInfpa = indiceDoCodigo(kCodigoAposInfpa);
static_assert(kAposInfpa < kQuantosCodigos);
// The alimony's codes follow each INFPA; the codes after them follow the last.
constexpr int kAposPensao = kAposInfpa + int(std::size(kCodigosDaPensao));
constexpr bool pensaoEmSeguida() {
  for (int i = 0; i < int(std::size(kCodigosDaPensao)); ++i)
    if (indiceDoCodigo(kCodigosDaPensao[i]) != kAposInfpa + i) return false;
  return true;
}
static_assert(pensaoEmSeguida() && kAposPensao <= kQuantosCodigos);

// The records of the codes `de` to `ate` (excluded), in file order.
void registrosValores(arquivos::ArquivoRegistros& f, const Dono& dono,
                      const QHash<QString, Valores>& porCodigo, const Recusadas& recusadas, int de,
                      int ate) {
  // What each field's amount is of ("RTRT de março"), worded once.
  static const auto origens = [] {
    std::array<std::array<arquivos::Referente, kCampos>, kQuantosCodigos> o;
    for (int c = 0; c < kQuantosCodigos; ++c)
      for (int i = 0; i < kCampos; ++i)
        o[c][i] = arquivos::Referente::Total(
            QStringLiteral("%1 de %2")
                .arg(QString::fromLatin1(kCodigos[c]), QString::fromUtf8(kMeses[i])));
    return o;
  }();
  for (int c = de; c < ate; ++c) {
    const QString codigo = QString::fromLatin1(kCodigos[c]);
    const auto v = porCodigo.constFind(codigo);
    if (v == porCodigo.constEnd()) continue;
    RegistroLista r(leiautes().valores, dono);
    r.valor(0, codigo);
    for (int i = 0; i < kCampos; ++i)
      r.valor(i + 1, (*v)[i], origens[c][i]);
    for (const auto& [i, parcela] : recusadas.value(codigo))
      r.parcela(leiautes().valores.campos()[i + 1].nome, parcela.valor,
                arquivos::Referente::Total(
                    QStringLiteral("%1 (%2)").arg(parcela.origem.texto(), codigo)));
    if (somaPositiva(*v) || r.problemas().temRecusa()) f.escrever(r);
  }
}

// The dates of an employee row as every return checks them; the DIRF carries no birth date.
QStringList problemasDatas(const bd::Linha& l) {
  return arquivos::ProblemasDatas({{}, dataDe(l, "D_ADMISSAO"), dataDe(l, "D_DEMISSAO")}, false);
}

// The year an employee row belongs to: marked for the DIRF, admitted by the end of the year
// and not dismissed before its eve.
struct Ano {
  QDate fim, vespera;
  explicit Ano(int anoBase) : fim(anoBase, 12, 31), vespera(anoBase - 1, 12, 31) {}

  static bool marcado(const bd::Linha& l) { return l["DIRF"].texto().trimmed() == u"S"; }
  bool selecionado(const bd::Linha& l) const {
    const QDate adm = dataDe(l, "D_ADMISSAO"), dem = dataDe(l, "D_DEMISSAO");
    return marcado(l) && adm.isValid() && adm <= fim && (!dem.isValid() || dem >= vespera);
  }
  // Why a row with sound dates is not in the file.
  QString motivoFora(const bd::Linha& l) const {
    if (!marcado(l)) return QStringLiteral("não marcado para a DIRF no cadastro");
    const QDate adm = dataDe(l, "D_ADMISSAO"), dem = dataDe(l, "D_DEMISSAO");
    if (adm > fim)
      return QStringLiteral("admitido em %1, depois de %2")
          .arg(retornos::DataBr(adm), retornos::DataBr(fim));
    return QStringLiteral("demitido em %1, antes do ano %2")
        .arg(retornos::DataBr(dem))
        .arg(fim.year());
  }
};

// The beneficiary record an employee row would have: its CPF read by the record is the key
// that makes one person of his bonds.
RegistroLista bpfdec(const bd::Linha& s) {
  RegistroLista r(leiautes().bpfdec, dono(s));
  r.valores({QStringLiteral("BPFDEC"), s["CPF"].texto(), s["SERVIDOR"].texto(), QString(), kN, kN});
  return r;
}
// A CPF as the beneficiary's field reads it; empty when missing or wrong.
QString cpfDoTexto(const QString& cpf) {
  const arquivos::Leitura l = arquivos::Le(Natureza::Cpf, cpf);
  return l.vazio || !l.problema.isEmpty() ? QString() : l.valor;
}
// The CPF of an employee row as the beneficiary's field reads it; empty when missing or wrong
// (his record says why). A name at fault does not undo the person: his other records are
// still checked, so that one refusal names everything.
QString cpfDe(const bd::Linha& s) {
  return cpfDoTexto(s["CPF"].texto());
}

// A beneficiary's alimony by alimony beneficiary (partilha()): the amounts of each INFPA record,
// in their order, and what the file declares as nobody's, with why.
struct Partilha {
  QVector<QHash<QString, Valores>> porAlimentando;
  QStringList semBeneficiario;
};

// One person of the file: his record (that of his first bond in the list), the employee rows
// of his CPF whose amounts it carries, and their amounts.
struct Beneficiario {
  QString cpf;
  RegistroLista registro;
  QVector<const bd::Linha*> vinculos;
  QHash<QString, Valores> valores;
  Recusadas recusadas;
  // The income tax's dependants deductions of all his rows, field by field.
  DeducoesIrrf deducoes{};
  // What the file declares of them where the payroll and an RTDP event differ, or where more
  // than one payroll deducted in one field: named at the end.
  QStringList deducoesConferidas;
  // His alimony by alimony beneficiary.
  Partilha pensao = {};
};

const QString kRtdp = QStringLiteral("RTDP");

QString quantia(Dinheiro v) {
  return FormataNumero(kMascaraDinheiro, v);
}
QString quantosDependentes(int n) {
  return n == 1 ? QStringLiteral("1 dependente") : QStringLiteral("%1 dependentes").arg(n);
}

// The dependants deduction the beneficiary's RTDP declares, field by field, once: where the
// payroll's income tax applied one, that deduction (the largest where more than one payroll
// applied one in the field: one person's dependants are deducted once a month, and once in the
// thirteenth salary), in place of what events linked to RTDP carry there; elsewhere what those
// events carry. Where they differ, or more than one payroll deducted, it is noted with both.
void declaraDeducoes(Beneficiario& b) {
  for (std::size_t i = 0; i < std::size_t(kCampos); ++i) {
    QVector<Deducao> ds = b.deducoes[i];
    std::sort(ds.begin(), ds.end(),
              [](const Deducao& a, const Deducao& c) { return a.ordem < c.ordem; });
    const QString campo = QStringLiteral("RTDP de ") + QString::fromUtf8(kMeses[i]);
    // A deduction whose amount the tables kept do not give is named, never declared as 0.
    const Dinheiro dosEventos = b.valores[kRtdp][int(i)];
    for (const Deducao& d : ds)
      if (d.valor.zero())
        b.deducoesConferidas
            << QStringLiteral(
                   "%1: o IRRF da folha %2 deduziu %3, mas nenhuma tabela do IRRF em vigor em %4 "
                   "tem a dedução por dependente; %5: cadastre a tabela daquela data em \"Tabela "
                   "- IRRF\" e gere o arquivo de novo")
                   .arg(campo, d.folha, quantosDependentes(d.dependentes),
                        d.data.isValid() ? d.data.toString(QStringLiteral("dd/MM/yyyy"))
                                         : QStringLiteral("(sem data)"),
                        dosEventos.zero()
                            ? QStringLiteral("o arquivo não declara essa dedução")
                            : QStringLiteral("o arquivo declara só o que os eventos vinculados "
                                             "ao RTDP levam, %1")
                                  .arg(quantia(dosEventos)));
    ds.removeIf([](const Deducao& d) { return d.valor.zero(); });
    if (ds.isEmpty()) continue;
    const Deducao maior = *std::max_element(
        ds.begin(), ds.end(), [](const Deducao& a, const Deducao& c) { return a.valor < c.valor; });
    if (ds.size() > 1) {
      // One person's dependants deducted by the payrolls of two bonds, or twice in one bond.
      const bool variosVinculos = std::any_of(ds.begin(), ds.end(), [&ds](const Deducao& d) {
        return d.vinculo != ds.front().vinculo;
      });
      QStringList folhas;
      for (const Deducao& d : ds)
        folhas << (variosVinculos ? QStringLiteral("vínculo %1, ").arg(d.vinculo) : QString()) +
                      QStringLiteral("folha %1: %2 (%3)")
                          .arg(d.folha, quantia(d.valor), quantosDependentes(d.dependentes));
      b.deducoesConferidas << QStringLiteral(
                                  "%1: o IRRF deduziu dependentes em mais de %2 (%3); o "
                                  "arquivo declara %4, a maior")
                                  .arg(campo,
                                       variosVinculos ? QStringLiteral("um vínculo")
                                                      : QStringLiteral("uma folha"),
                                       folhas.join(QStringLiteral(", ")), quantia(maior.valor));
    }
    Dinheiro& declarado = b.valores[kRtdp][int(i)];
    if (!declarado.zero() && declarado != maior.valor)
      b.deducoesConferidas
          << QStringLiteral(
                 "%1: o IRRF da folha %2 deduziu %3 (%4) e os eventos vinculados ao "
                 "RTDP levam %5; o arquivo declara a dedução da folha")
                 .arg(campo, maior.folha, quantia(maior.valor),
                      quantosDependentes(maior.dependentes), quantia(declarado));
    declarado = maior.valor;
  }
}

// The beneficiaries of the year in CPF order (one per CPF, named by his first selected row;
// his amounts are those of every row of that CPF the year paid), with what the rows not
// written on their own found (a refused CPF or name, impossible dates, a second bond's CPF to
// compare names) and the paid rows the selection leaves out.
struct Plano {
  QVector<Beneficiario> beneficiarios;
  arquivos::ListaProblemas problemas;
};
Plano planeja(const bd::Linhas& todos, const Ano& ano, const Acumulados& valores,
              const QHash<QString, Recusadas>& recusadas,
              const QHash<QString, DeducoesIrrf>& deducoes) {
  const auto pago = [&valores](const bd::Linha& s) {
    return temRendimento(valores.value(s["IDSERVIDOR"].texto()));
  };
  Plano p;
  QHash<QString, qsizetype> porCpf;
  for (const bd::Linha& s : todos) {
    const bool selecionado = ano.selecionado(s);
    if (Ano::marcado(s) && (selecionado || pago(s)))
      for (const QString& problema : problemasDatas(s))
        p.problemas.anota(dono(s), problema);
    if (!selecionado) continue;
    RegistroLista r = bpfdec(s);
    const QString cpf = cpfDe(s);
    if (cpf.isEmpty()) {
      p.problemas.junta(r.problemas());
    } else if (const auto b = porCpf.constFind(cpf); b != porCpf.constEnd()) {
      p.beneficiarios[*b].vinculos.append(&s);
      p.problemas.junta(r.problemas());
    } else {
      porCpf.insert(cpf, p.beneficiarios.size());
      p.beneficiarios.append({cpf, std::move(r), {&s}, {}, {}, {}, {}});
    }
  }
  std::stable_sort(p.beneficiarios.begin(), p.beneficiarios.end(),
                   [](const Beneficiario& a, const Beneficiario& b) { return a.cpf < b.cpf; });
  porCpf.clear();
  for (qsizetype i = 0; i < p.beneficiarios.size(); ++i)
    porCpf.insert(p.beneficiarios[i].cpf, i);
  // The rows the year paid outside the selection: with a beneficiary's CPF their amounts are
  // his (and their names are compared with his); the others are named in the end message.
  for (const bd::Linha& s : todos) {
    if (ano.selecionado(s) || !pago(s)) continue;
    const RegistroLista r = bpfdec(s);
    if (const auto b = porCpf.constFind(cpfDe(s)); b != porCpf.constEnd()) {
      p.beneficiarios[*b].vinculos.append(&s);
      p.problemas.junta(r.problemas());
    } else if (!Ano::marcado(s) || problemasDatas(s).isEmpty()) {
      p.problemas.fora(dono(s), ano.motivoFora(s));
    }
  }
  for (Beneficiario& b : p.beneficiarios)
    for (const bd::Linha* s : b.vinculos) {
      const QString id = (*s)["IDSERVIDOR"].texto();
      soma(b.valores, valores.value(id));
      const Recusadas r = recusadas.value(id);
      for (auto i = r.constBegin(); i != r.constEnd(); ++i)
        b.recusadas[i.key()] += i.value();
      const DeducoesIrrf d = deducoes.value(id);
      for (std::size_t i = 0; i < std::size_t(kCampos); ++i)
        b.deducoes[i] += d[i];
    }
  for (Beneficiario& b : p.beneficiarios)
    declaraDeducoes(b);
  return p;
}

bool declara(const Beneficiario& b, const QString& codigo) {
  return temCodigo(b.valores, codigo);
}

// Whether the employee an alimony relation pays is the alimony beneficiary a dependant row
// holds: the same CPF where both have a sound one, else the same name where both have one.
bool mesmaPessoa(const Recebedor& r, const bd::Linha& d) {
  const QString cpf = cpfDoTexto(r.cpf), cpfDep = cpfDoTexto(d["CPF_DEP"].texto());
  if (!cpf.isEmpty() && !cpfDep.isEmpty()) return cpf == cpfDep;
  const QString nome = arquivos::NomeComparavel(r.nome);
  return !nome.isEmpty() && nome == arquivos::NomeComparavel(d["DEPENDENTE"].texto());
}

QString quemE(const QString& codigo, const QString& nome) {
  const QString n = arquivos::SemControles(nome).trimmed();
  return n.isEmpty() ? codigo.trimmed() : codigo.trimmed() + QStringLiteral(" - ") + n;
}

// "RTPA de janeiro 500,00, de fevereiro 500,00": the amounts of the alimony codes, in order.
QString descreve(const QHash<QString, Valores>& valores) {
  QStringList r;
  for (const char* c : kCodigosDaPensao) {
    const QString codigo = QString::fromLatin1(c);
    const auto v = valores.constFind(codigo);
    if (v == valores.constEnd() || !somaPositiva(*v)) continue;
    QStringList meses;
    for (int i = 0; i < kCampos; ++i)
      if (!(*v)[i].zero())
        meses << QStringLiteral("de %1 %2").arg(QString::fromUtf8(kMeses[i]), quantia((*v)[i]));
    r << codigo + u' ' + meses.join(QStringLiteral(", "));
  }
  return r.join(QStringLiteral("; "));
}

// A beneficiary's alimony shared among his alimony beneficiaries (his INFPA records, in their
// order), each declared with his own amounts where the register tells whose they are: each
// alimony relation of his bonds to the one beneficiary it pays (the employee row the relation's
// payment event pays, "Pagador Pensão" the bond, the same person as the dependant by CPF, or by
// name without one); the whole of it when he has one beneficiary and pays no one else. What
// cannot be given to one is declared as nobody's, and named with why, for the clerk to split.
Partilha partilha(const Beneficiario& b, const QVector<bd::Linha>& alimentandos,
                  const QHash<QString, PensoesDoVinculo>& pensoes, const Recebedores& recebedores) {
  Partilha p;
  p.porAlimentando.resize(alimentandos.size());
  if (alimentandos.isEmpty()) return p;
  struct Relacao {
    QString vinculo;
    int relacao = kSemRelacao;
    QHash<QString, Valores> valores;
    QList<int> paga;     // the alimentandos it pays
    QStringList outros;  // who else it pays
  };
  QVector<Relacao> relacoes;
  for (const bd::Linha* s : b.vinculos) {
    const QString id = (*s)["IDSERVIDOR"].texto();
    const PensoesDoVinculo doVinculo = pensoes.value(id);
    for (auto i = doVinculo.cbegin(); i != doVinculo.cend(); ++i) {
      Relacao x{id.trimmed(), i.key(), i.value(), {}, {}};
      for (const Recebedor& r : recebedores.value(x.vinculo).value(x.relacao)) {
        bool dele = false;
        for (int a = 0; a < alimentandos.size(); ++a)
          if (mesmaPessoa(r, alimentandos[a])) {
            dele = true;
            if (!x.paga.contains(a)) x.paga << a;
          }
        if (!dele) x.outros << quemE(r.id, r.nome);
      }
      relacoes << x;
    }
  }
  const bool pagaOutros = std::any_of(relacoes.cbegin(), relacoes.cend(),
                                      [](const Relacao& x) { return !x.outros.isEmpty(); });
  QStringList nomes;
  for (const bd::Linha& d : alimentandos)
    nomes << quemE(d["IDDEPENDENTE"].texto(), d["DEPENDENTE"].texto());
  for (const Relacao& x : relacoes) {
    int para = -1;
    const QString qual = x.relacao == kSemRelacao
                             ? QString()
                             : QStringLiteral("a \"Pensão Alimentícia - %1\" do vínculo %2")
                                   .arg(x.relacao + 1, 2, 10, QLatin1Char('0'))
                                   .arg(x.vinculo);
    QString porque;
    if (x.paga.size() == 1 && x.outros.isEmpty()) {
      para = x.paga.first();
    } else if (x.paga.size() + x.outros.size() > 1) {
      QStringList quem;
      for (int a : x.paga)
        quem << nomes[a];
      quem += x.outros;
      porque = QStringLiteral("%1 é paga a mais de uma pessoa (%2)")
                   .arg(qual, quem.join(QStringLiteral(", ")));
    } else if (!x.outros.isEmpty()) {
      porque = QStringLiteral(
                   "%1 é paga a %2, que não está entre os beneficiários da pensão "
                   "(\"Pensionista ?\" S em \"Dependentes\")")
                   .arg(qual, x.outros.first());
    } else if (alimentandos.size() == 1 && !pagaOutros) {
      para = 0;
    } else {
      porque = QStringLiteral(
                   "nada no cadastro diz de qual dos beneficiários da pensão (%1) ela é: cada um "
                   "a recebe como servidor cujo \"Pagador Pensão\" é este, pelo evento \"02 - "
                   "Pagamento da Pensão\" na coluna \"Pensão Alimentícia\" em que o evento "
                   "que a retém é \"01 - Retenção da Pensão\"")
                   .arg(nomes.join(QStringLiteral(", ")));
    }
    if (para >= 0) {
      soma(p.porAlimentando[para], x.valores);
      continue;
    }
    if (const QString valores = descreve(x.valores); !valores.isEmpty())
      p.semBeneficiario << QStringLiteral(
                               "pensão alimentícia não declarada (%1): %2; reparta-a entre os "
                               "beneficiários da pensão, ou ligue-a no cadastro e gere o "
                               "arquivo de novo")
                               .arg(valores, porque);
  }
  return p;
}

// Every record of the file, in order, through the file object, which gathers what they found.
void escreve(arquivos::ArquivoRegistros& f, const Plano& plano, const bd::Linha& orgao,
             const Pedido& p, const Dependentes& dependentes, const Progresso& progresso) {
  cabecalhos(f, orgao, p);
  const int total = int(plano.beneficiarios.size());
  for (int i = 0; i < total; ++i) {
    const Beneficiario& b = plano.beneficiarios[i];
    const bd::Linha& primeiro = *b.vinculos.first();
    const QVector<bd::Linha> alimentandos = dependentes.value(primeiro["IDSERVIDOR"].texto());
    if (alimentandos.isEmpty()) {
      f.escrever(b.registro);
      // An alimony deduction declared without whom the alimony is paid to.
      if (declara(b, QStringLiteral("RTPA")))
        f.problemas().anota(b.registro.dono(),
                            QStringLiteral("dedução de pensão alimentícia (RTPA) declarada sem o "
                                           "beneficiário da pensão (registro INFPA): marque "
                                           "\"Pensionista ?\" S no dependente que a recebe, em "
                                           "\"Dependentes\""),
                            arquivos::Gravidade::Aviso);
    } else {
      // The alimony beneficiaries' records follow: the beneficiary's indicator says so.
      RegistroLista r = b.registro;
      r.valor(QStringLiteral("alimentando"), kS);
      f.escrever(r);
    }
    // Each alimony beneficiary comes before his alimony's records, as the layout has them.
    registrosValores(f, b.registro.dono(), b.valores, b.recusadas, 0, kAposInfpa);
    if (alimentandos.isEmpty()) {
      registrosValores(f, b.registro.dono(), b.valores, b.recusadas, kAposInfpa, kQuantosCodigos);
    } else {
      Partilha pensao = b.pensao;
      // An alimony entry its field cannot carry is named on the first beneficiary's records.
      Recusadas daPensao;
      for (const char* c : kCodigosDaPensao)
        if (const auto r = b.recusadas.constFind(QString::fromLatin1(c));
            r != b.recusadas.constEnd()) {
          daPensao.insert(r.key(), *r);
          pensao.porAlimentando.first()[r.key()];
        }
      for (qsizetype a = 0; a < alimentandos.size(); ++a) {
        infpa(f, primeiro, alimentandos[a]);
        registrosValores(f, b.registro.dono(), pensao.porAlimentando[a],
                         a == 0 ? daPensao : Recusadas(), kAposInfpa, kAposPensao);
      }
      registrosValores(f, b.registro.dono(), b.valores, b.recusadas, kAposPensao, kQuantosCodigos);
    }
    if (progresso) progresso(i + 1, total);
  }
  f.escrever(RegistroLista(leiautes().fim, {}).valores({QStringLiteral("FIMDIRF")}));
  // What the rows not written on their own found comes after the beneficiaries, so that a CPF
  // under two names is quoted and named first as the written beneficiary has it.
  f.problemas().junta(plano.problemas);
}

// The payrolls of the year left out because the employee was not active in them, one line
// per employee row in the file's order: their amounts were paid and are in no record.
QString avisoForaDaSituacao(const bd::Linhas& todos, const ForaDaSituacao& fora, int anoBase) {
  if (fora.isEmpty()) return {};
  arquivos::ListaProblemas lista;
  for (const bd::Linha& s : todos)
    if (const auto f = fora.constFind(s["IDSERVIDOR"].texto()); f != fora.constEnd()) {
      // In the order of the periods: the year ("MM/AAAA (...)"), then the month.
      QStringList folhas = *f;
      std::sort(folhas.begin(), folhas.end(), [](const QString& a, const QString& b) {
        return std::pair(a.mid(3, 4), a.left(2)) < std::pair(b.mid(3, 4), b.left(2));
      });
      lista.fora(dono(s), QStringLiteral("folha ") + folhas.join(QStringLiteral(", folha ")));
    }
  return lista.deixados(
      QStringLiteral("Atenção, valores de %1 que não entram no arquivo: a DIRF só leva as folhas "
                     "em que o servidor está \"ATIVO\" (situação do mês no cadastro do servidor):")
          .arg(anoBase));
}

// The beneficiaries whose declared dependants deduction the file took from the payroll where
// an RTDP event carried another amount, or where more than one payroll deducted in a field.
QString avisoDeducoes(const Plano& plano) {
  arquivos::ListaProblemas lista;
  for (const Beneficiario& b : plano.beneficiarios)
    if (!b.deducoesConferidas.isEmpty())
      lista.fora(b.registro.dono(), b.deducoesConferidas.join(QStringLiteral("; ")));
  return lista.deixados(QStringLiteral(
      "Atenção, dedução de dependentes (registro RTDP): o arquivo declara a que o IRRF da folha "
      "aplicou; confira onde a folha e os eventos diferem:"));
}

// What the file declares without a datum the layout asks with it and the register does not
// keep, by beneficiary: an alimony beneficiary of his other bonds (the file takes the first
// bond's), a private pension without its entity (the file writes no INFPC, and its indicator
// "N"), an exempt income for serious illness without the date of the medical report (BPFDEC's
// date is empty).
QString avisoSemDadoDoCadastro(const Plano& plano, const Dependentes& dependentes) {
  arquivos::ListaProblemas lista;
  for (const Beneficiario& b : plano.beneficiarios) {
    // The alimony beneficiaries are those of the person's first bond: another bond's are named.
    const QString primeiro = (*b.vinculos.first())["IDSERVIDOR"].texto().trimmed();
    for (const bd::Linha* s : b.vinculos.mid(1))
      for (const bd::Linha& d : dependentes.value((*s)["IDSERVIDOR"].texto()))
        lista.fora(b.registro.dono(),
                   QStringLiteral("beneficiário da pensão %1 - %2, do vínculo %3, sem registro "
                                  "INFPA (o arquivo leva os do primeiro vínculo, %4)")
                       .arg(d["IDDEPENDENTE"].texto().trimmed(),
                            arquivos::SemControles(d["DEPENDENTE"].texto()).trimmed(),
                            (*s)["IDSERVIDOR"].texto().trimmed(), primeiro));
    for (const QString& s : b.pensao.semBeneficiario)
      lista.fora(b.registro.dono(), s);
    QStringList codigos;
    for (const char* c : {"RTPP", "ESPP"})
      if (declara(b, QString::fromLatin1(c))) codigos << QString::fromLatin1(c);
    if (!codigos.isEmpty())
      lista.fora(b.registro.dono(),
                 QStringLiteral("previdência complementar (%1) sem a entidade que a recebe (CNPJ "
                                "e nome, registro INFPC)")
                     .arg(codigos.join(QStringLiteral(", "))));
    if (declara(b, QStringLiteral("RIMOG")))
      lista.fora(b.registro.dono(),
                 QStringLiteral("rendimento isento por moléstia grave (RIMOG) sem a data do laudo "
                                "(registro BPFDEC)"));
  }
  return lista.deixados(
      QStringLiteral("Atenção, dados que o arquivo não traz; informe-os no programa da DIRF:"));
}

}  // namespace

QString MensagemSemEventoVinculado() {
  return QStringLiteral(
      "Atenção, procedimento cancelado!\nNenhum evento está vinculado à DIRF: escolha o código "
      "de cada evento em \"Financeiro\" > \"Eventos\", campo \"Vínculação DIRF\".");
}

QString NomeArquivo(int anoBase) {
  return QStringLiteral("DIRF%1.TXT").arg(anoBase + 1);
}

QString TextoValor(Dinheiro valor) {
  return arquivos::Escrito(kValor, valor);
}

QString Dependencia(const QString& tipo) {
  const QString t = tipo.trimmed();
  if (t == u"CONJUGE") return QStringLiteral("03");
  if (t == u"FILHO") return QStringLiteral("04");
  if (t == u"PAI" || t == u"MAE") return QStringLiteral("08");
  if (t == u"NETO" || t == u"SOBRINHO" || t == u"OUTROS") return QStringLiteral("10");
  return {};
}

Resultado Gera(bd::Conexao& con, const Pedido& p, const QString& caminho,
               const Progresso& progresso, const retornos::ConfirmaSubstituir& confirma) {
  Resultado r;
  const auto recusa = [&r, &caminho](const QString& motivo) {
    qCWarning(lcRetornos).noquote() << "Arquivo" << caminho << "não gravado:" << motivo;
    r.mensagem = motivo;
    return r;
  };
  if (const QString m = retornos::RecusaAnoBase(QStringLiteral("DIRF"), p.anoBase, kAnoBasePadrao);
      !m.isEmpty())
    return recusa(m);
  const QString nomeArquivo = NomeArquivo(p.anoBase);
  const Ano ano(p.anoBase);
  // The catalogue and the tables as the payroll's run reads them, for what its income tax
  // deducted.
  const std::unique_ptr<calculo::ContextoBanco> folha =
      calculo::ContextoBanco::Carrega(con, calculo::Ajustes{});
  bd::Transacao t(con);
  // Every employee row: the year's selection is taken here, and the rows it leaves out are
  // told when the year paid them.
  const bd::Linhas todos =
      t.consultar(QStringLiteral("SELECT IDSERVIDOR, CPF, SERVIDOR, DIRF, D_ADMISSAO, D_DEMISSAO "
                                 "FROM SERVIDORES ORDER BY CPF, IDSERVIDOR"));
  qsizetype selecionados = 0;
  for (const bd::Linha& s : todos)
    selecionados += ano.selecionado(s) ? 1 : 0;
  if (selecionados == 0) {
    r.mensagem = QStringLiteral(
        "Atenção, procedimento cancelado!\nNenhum servidor selecionado para geração da DIRF");
    return r;
  }
  const bd::Linha orgao = leOrgao(t);
  QHash<QString, Recusadas> recusadas;
  retornos::SemCompetencia semCompetencia;
  ForaDaSituacao foraDaSituacao;
  QHash<QString, DeducoesIrrf> deducoes;
  QHash<QString, PensoesDoVinculo> pensoes;
  const Acumulados valores =
      leValores(t, p.anoBase, *folha, recusadas, semCompetencia, foraDaSituacao, deducoes, pensoes);
  const Dependentes dependentes = leDependentes(t);
  const Recebedores recebedores = leRecebedores(t, p.anoBase);
  Plano plano = planeja(todos, ano, valores, recusadas, deducoes);
  for (Beneficiario& b : plano.beneficiarios)
    b.pensao = partilha(b, dependentes.value((*b.vinculos.first())["IDSERVIDOR"].texto()), pensoes,
                        recebedores);
  // The file is rehearsed first: whatever it would refuse is named before anything is asked,
  // and what the rehearsal built is what is written.
  const arquivos::ArquivoEnsaiado ensaio = arquivos::EnsaiaGuardando(
      nomeArquivo,
      [&](arquivos::ArquivoRegistros& f) { escreve(f, plano, orgao, p, dependentes, progresso); });
  if (const auto m = ensaio.recusado()) return recusa(*m);
  if (!temEventoVinculado(t)) {
    r.mensagem = MensagemSemEventoVinculado();
    return r;
  }
  bool algumValor = false;
  for (const Beneficiario& b : plano.beneficiarios)
    algumValor = algumValor || temRendimento(b.valores);
  if (!algumValor) return recusa(retornos::SemFolhaNoAno(nomeArquivo, selecionados, p.anoBase));
  if (confirma && !confirma(caminho)) return r;

  const arquivos::ResultadoArquivo a = arquivos::gravaArquivo(caminho, ensaio);
  r.gravado = a.gravado;
  r.beneficiarios = a.gravado ? int(plano.beneficiarios.size()) : 0;
  if (!a.gravado) {
    r.mensagem = a.erro;
    return r;
  }
  r.mensagem = QStringLiteral("Arquivo %1 gerado com sucesso!").arg(nomeArquivo);
  if (const QString fora = a.problemas.deixados(
          QStringLiteral("Servidores com rendimento em %1 que não estão no arquivo:")
              .arg(p.anoBase));
      !fora.isEmpty())
    r.mensagem += QStringLiteral("\n\n") + fora;
  if (const QString inativos = avisoForaDaSituacao(todos, foraDaSituacao, p.anoBase);
      !inativos.isEmpty())
    r.mensagem += QStringLiteral("\n\n") + inativos;
  if (const QString deducoes = avisoDeducoes(plano); !deducoes.isEmpty())
    r.mensagem += QStringLiteral("\n\n") + deducoes;
  if (const QString semDado = avisoSemDadoDoCadastro(plano, dependentes); !semDado.isEmpty())
    r.mensagem += QStringLiteral("\n\n") + semDado;
  if (const QString avisos = a.problemas.avisos(); !avisos.isEmpty())
    r.mensagem += QStringLiteral("\n\n") + avisos;
  if (const QString sem = semCompetencia.aviso(QStringLiteral("DIRF")); !sem.isEmpty())
    r.mensagem += QStringLiteral("\n\n") + sem;
  return r;
}

arquivos::Catalogo Leiautes() {
  const Registros& l = leiautes();
  const QString arquivo = NomeArquivo(kAnoBasePadrao);
  arquivos::Catalogo c;
  for (const LeiauteLista* x :
       {&l.dirf, &l.respo, &l.decpj, &l.idrec, &l.bpfdec, &l.infpa, &l.valores, &l.fim})
    c.append({arquivo, nullptr, x});
  return c;
}

}  // namespace dirf
