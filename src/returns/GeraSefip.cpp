#include "returns/GeraSefip.h"

#include <algorithm>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/CpfArquivo.h"
#include "app/arquivos/ErroArquivo.h"
#include "app/arquivos/IdentificadoresArquivo.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/dados/uArredondamento.h"
#include "app/esquema/EventosSistema.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "returns/ConfereRetorno.h"
#include "returns/LogRetornos.h"
#include "returns/PreparaGravacao.h"

namespace sefip {

namespace {

const QString kDataTexto = QStringLiteral("dd/MM/yyyy");

// "registration - name: why", as every list of employees of the run names them.
QString quem(const bd::Linha& l, const QString& porque) {
  return retornos::NomeiaCom({l["IDSERVIDOR"].texto(), l["SERVIDOR"].texto()}, porque);
}

// The month records of the period within the dialog's filters, whoever they are: which of
// them the file takes is decided by SituacaoNaSefip, so that the paid ones it leaves out can
// be named. Every value is bound; only fixed clauses are added.
QString sqlSelecao(const Pedido& p) {
  QString sql = QStringLiteral(
      "SELECT A.IDSERVIDOR, A.MES, A.ANO, A.N_VLRMATERNIDADE, A.FGTS, A.D_OPCAOFGTS, "
      "A.SITUACAO, B.SEFIP, B.SERVIDOR, B.PISPASEP, B.D_ADMISSAO, B.D_DEMISSAO, "
      "B.CATEGORIA_SEFIP, B.CARTEIRA_PROFISSIONAL, B.CARTEIRA_SERIE, B.D_NASCIMENTO, "
      "B.OCORRENCIA, C.CBO "
      "FROM MENSAL A JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR "
      "LEFT JOIN CARGOS C ON C.IDCARGO = A.IDCARGO "
      "LEFT JOIN CENTROS D ON D.IDCENTRO = A.IDCENTRO "
      "WHERE A.MES = :MM AND A.ANO = :AAAA");
  const Filtros& f = p.filtros;
  if (f.vinculo != u"0" && !f.vinculo.isEmpty())
    sql += QStringLiteral(" AND B.IDVINCULO = :VINCULO");
  if (!f.locacaoInicial.trimmed().isEmpty())
    sql += QStringLiteral(" AND A.IDLOCACAO BETWEEN :LOCA1 AND :LOCA2");
  if (!f.unidade.trimmed().isEmpty())
    sql += QStringLiteral(" AND D.CODIGO_UA = :DOIS AND D.CNPJ_UA = :UM");
  if (!f.grupoCentros.trimmed().isEmpty())
    sql += QStringLiteral(
        " AND EXISTS (SELECT 1 FROM GCENTROS E WHERE E.IDGRUPO = :GCENT "
        "AND E.IDCENTRO = A.IDCENTRO)");
  return sql + QStringLiteral(" ORDER BY A.IDSERVIDOR");
}

bd::Parametros parametros(const Pedido& p) {
  const Filtros& f = p.filtros;
  bd::Parametros r{{QStringLiteral("MM"), p.mes}, {QStringLiteral("AAAA"), p.ano}};
  if (f.vinculo != u"0" && !f.vinculo.isEmpty()) r(QStringLiteral("VINCULO"), f.vinculo);
  if (!f.locacaoInicial.trimmed().isEmpty()) {
    const QString fim = f.locacaoFinal.trimmed().isEmpty() ? f.locacaoInicial : f.locacaoFinal;
    r(QStringLiteral("LOCA1"), Codigo4(f.locacaoInicial));
    r(QStringLiteral("LOCA2"), Codigo4(fim));
  }
  if (!f.unidade.trimmed().isEmpty()) {
    r(QStringLiteral("DOIS"), f.unidade);
    r(QStringLiteral("UM"), f.cnpjUnidade);
  }
  if (!f.grupoCentros.trimmed().isEmpty()) r(QStringLiteral("GCENT"), Codigo4(f.grupoCentros));
  return r;
}

// Paid in the period: credits of the lines the file counts (not the deductions turned into
// credits).
bool Remunerado(const QVector<Lancamento>& linhas) {
  Dinheiro creditos;
  for (const Lancamento& l : linhas)
    if (l.tipo == u"C" && !l.deducao) creditos += l.valor;
  return creditos > Dinheiro{};
}

// The lines of every employee of the period: those of events not kept out of the SEFIP and,
// monthly, the deduction events' lines turned into negative credits.
QString sqlLancamentos(bool decimo) {
  QString sql = QStringLiteral(
      "SELECT F.IDSERVIDOR, F.IDEVENTO, F.TIPO, F.N_VALOR, 0 AS DEDUCAO FROM FINANCEIRO F "
      "LEFT JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO WHERE F.MES = :MM AND F.ANO = :AAAA "
      "AND F.N_VALOR > 0 AND COALESCE(E.TIRASEFIP, 'N') <> 'S'");
  if (!decimo)
    sql += QStringLiteral(
        " UNION ALL SELECT F.IDSERVIDOR, F.IDEVENTO, 'C', -F.N_VALOR, 1 FROM FINANCEIRO F "
        "JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO WHERE F.MES = :MM AND F.ANO = :AAAA "
        "AND F.N_VALOR > 0 AND E.DEDUZSEFIP = 'S'");
  return sql + QStringLiteral(" ORDER BY 1, 2, 5");
}

// Every maternity leave and absence of the history, started or ended by the reference date.
const char* const kMovimentos =
    "SELECT IDSERVIDOR, 1 AS ORDEM, MOVIMENTO, 'Q1' AS CODIGO, D_AFASTAMENTO AS DATA, "
    "0 AS AFASTAMENTO FROM MATERNIDADE WHERE D_AFASTAMENTO <= :DT1 "
    "UNION ALL SELECT IDSERVIDOR, 2, MOVIMENTO, 'Z1', D_RETORNO, 0 FROM MATERNIDADE "
    "WHERE D_RETORNO <= :DT1 "
    "UNION ALL SELECT IDSERVIDOR, 3, MOVIMENTO, MOVIMENTO_SEFIP, D_AFASTAMENTO, 1 FROM SUSTADO "
    "WHERE D_AFASTAMENTO <= :DT1 "
    "UNION ALL SELECT IDSERVIDOR, 4, MOVIMENTO, MOVIMENTO_SEFIP, D_RETORNO, 1 FROM SUSTADO "
    "WHERE D_RETORNO <= :DT1 "
    "ORDER BY 1, 2, 3";

// The wordings of the checks: the monthly writers' and the thirteenth-salary writer's.
struct Texto {
  const char16_t* mensal;
  const char16_t* decimo;
  QString em(Forma forma) const {
    return QString::fromUtf16(forma == Forma::Decimo ? decimo : mensal);
  }
};

const QString kCep =
    QStringLiteral("Atenção, Procedimento cancelado, nescessário informar CEP do Responsável!");

std::optional<QString> faltando(const QString& valor, const Texto& texto, Forma forma) {
  if (valor.trimmed().isEmpty()) return texto.em(forma);
  return std::nullopt;
}

Orgao leOrgao(bd::Transacao& t, Forma forma, const QDate& referencia,
              std::optional<QString>& ratRecusado) {
  const auto linha = t.primeira(QStringLiteral("SELECT FIRST 1 * FROM ORGAO"));
  Orgao o;
  if (linha) {
    const bd::Linha& l = *linha;
    const auto c = [&](const char* nome) { return l[nome].texto(); };
    o.cnpj = c("IDORGAO");
    o.nomeEmpresa = forma == Forma::Decimo ? c("ORGAO") : c("EMPRESA");
    o.endereco = c("ENDERECO");
    o.bairro = c("BAIRRO");
    o.cidade = c("CIDADE");
    o.uf = c("UF");
    o.cep = c("CEP_EMPRESA");
    o.telefone = c("TELEFONE_EMPRESA");
    o.fpas = c("CODIGO_FPAS");
    o.cnae = c("CODIGO_CNAE");
    o.tipoInscricaoResponsavel = c("TIPO_INSC_RESPONSAVEL_SEFIP");
    o.inscricaoResponsavel = c("INSCRICAO_RESPONSAVEL");
    o.nomeResponsavel = c("NOME_RESPONSAVEL");
    o.contatoResponsavel = c("NOME_CONTATO_RESP");
    o.enderecoResponsavel = c("ENDERECO_RESPONSAVEL");
    o.bairroResponsavel = c("BAIRRO_RESPONSAVEL");
    o.cepResponsavel = c("CEP_RESPONSAVEL");
    o.cidadeResponsavel = c("CIDADE_RESPONSAVEL");
    o.ufResponsavel = c("UF_RESPONSAVEL");
    o.telefoneResponsavel = c("TELEFONE_RESPONSAVEL");
    o.emailResponsavel = c("EMAIL_RESPONSAVEL");
  }
  const auto inss =
      t.primeira(QStringLiteral("SELECT FIRST 1 N_INSS_RAT FROM INSS WHERE D_DATA <= :DATA "
                                "ORDER BY D_DATA DESC"),
                 {{QStringLiteral("DATA"), referencia}});
  const bd::Decimal rat = inss ? (*inss)[0].decimal() : bd::Decimal{};
  if (!RatCabe(rat))
    ratRecusado = QStringLiteral(
                      "Atenção, Procedimento cancelado, alíquota RAT da tabela de INSS inválida "
                      "para a SEFIP: %1")
                      .arg(inss ? (*inss)[0].texto() : QString());
  else
    o.rat = RatDigitos(rat);
  return o;
}

// Where the responsible is kept, told with each of its refusals.
const QString kOndeResponsavel =
    QStringLiteral("\n\n(\"Órgão\" > \"Órgão Público\", aba \"Responsável SEFIP\")");

// The responsible's inscription as its type says: a CNPJ or a CPF with their check digits, a
// CEI of 12 digits. The file would carry a wrong one as typed.
std::optional<QString> confereInscricao(const Orgao& o) {
  const QString inscricao = o.inscricaoResponsavel.trimmed();
  const QString tipo = o.tipoInscricaoResponsavel.trimmed();
  QString problema;
  switch (tipo.isEmpty() ? u' ' : tipo.front().unicode()) {
    case u'1':
      problema = arquivos::ProblemaCnpj(inscricao);
      break;
    case u'2':
      if (SomenteNumeros(inscricao).size() != 12)
        problema = QStringLiteral("CEI \"%1\" inválido").arg(inscricao);
      break;
    case u'3':
      problema = arquivos::ProblemaCpf(inscricao);
      break;
    default:
      return QStringLiteral(
          "Atenção, arquivo não gerado: tipo de inscrição do responsável pela SEFIP não "
          "informado (1 - CNPJ, 2 - CEI ou 3 - CPF)");
  }
  if (problema.isEmpty()) return std::nullopt;
  return QStringLiteral("Atenção, arquivo não gerado: Inscrição do Responsável: ") + problema;
}

// The checks of the responsible (record 00).
std::optional<QString> confereResponsavel(const Orgao& o, Forma forma) {
  if (SomenteNumeros(o.inscricaoResponsavel).isEmpty())
    return QStringLiteral("Atenção, necessário informar Inscrição do Responsável");
  if (auto m = confereInscricao(o)) return m;
  const std::pair<const QString*, Texto> responsavel[] = {
      {&o.nomeResponsavel,
       {u"Atenção, necessário informar dados do Responsável",
        u"Atenção, necessário informar Nome do Responsável"}},
      {&o.contatoResponsavel,
       {u"Atenção, necessário informar dados do Contato Responsável",
        u"Atenção, necessário informar Nome Contato do Responsável"}},
      {&o.enderecoResponsavel,
       {u"Atenção, necessário informar dados do Endereço do Responsável",
        u"Atenção, necessário informar Endereço do Responsável"}},
      {&o.bairroResponsavel,
       {u"Atenção, necessário informar dados do Bairro do Responsável",
        u"Atenção, necessário informar Bairro do Responsável"}},
  };
  for (const auto& [valor, texto] : responsavel)
    if (auto m = faltando(*valor, texto, forma)) return m;
  if (DigitosCep(o.cepResponsavel).size() != 8) return kCep;
  if (auto m = faltando(o.cidadeResponsavel,
                        {u"Atenção, necessário informar dados da Cidade do Responsável",
                         u"Atenção, necessário informar Cidade do Responsável"},
                        forma))
    return m;
  return faltando(o.emailResponsavel,
                  {u"Atenção, necessário informar dados do Email do Responsável",
                   u"Atenção, necessário informar Email do Responsável"},
                  forma);
}

// The checks of the responsible and of the company (record 10), in file order.
std::optional<QString> confereOrgao(const Orgao& o, const Pedido& p, Forma forma,
                                    const std::optional<QString>& ratRecusado) {
  if (auto m = confereResponsavel(o, forma)) return *m + kOndeResponsavel;
  if (p.cabecalho.previdencia == u'2') {
    const bool decimo = forma == Forma::Decimo;
    const int ano = p.ano.toInt();
    const QDate seguinte = PrimeiroDiaSeguinte(p.mes, p.ano);
    const QDate limite = decimo ? QDate(ano, 12, 20) : QDate(seguinte.year(), seguinte.month(), 10);
    if (!(p.cabecalho.dataPrevidencia > limite))
      return QStringLiteral(
                 "Atenção, Procedimento cancelado, Data para recolhimento da Previdência Social "
                 "deve ser posterior a ") +
             limite.toString(QStringLiteral("dd/MM/yyyy"));
  }
  const QString cnpj =
      arquivos::RecusaCnpj(o.cnpj, QStringLiteral("do órgão"), QStringLiteral("Órgão Público"));
  if (!cnpj.isEmpty()) return cnpj;
  const std::pair<const QString*, Texto> empresa[] = {
      {&o.nomeEmpresa,
       {u"Atenção, necessário informar nome da Empresa",
        u"Atenção, necessário informar nome Empresa"}},
      {&o.endereco,
       {u"Atenção, necessário informar Endereco da Empresa",
        u"Atenção, necessário informar Endereço Empresa"}},
      {&o.bairro,
       {u"Atenção, necessário informar Bairro da Empresa",
        u"Atenção, necessário informar Bairro Empresa"}},
  };
  for (const auto& [valor, texto] : empresa)
    if (auto m = faltando(*valor, texto, forma)) return m;
  if (DigitosCep(o.cep).size() != 8)
    return QStringLiteral("Atenção, Procedimento cancelado, nescessário informar CEP da Empresa!");
  if (auto m = faltando(o.cidade,
                        {u"Atenção, necessário informar Cidade da Empresa",
                         u"Atenção, necessário informar Cidade Empresa"},
                        forma))
    return m;
  if (o.fpas.trimmed().size() < 3)
    return QStringLiteral("Atenção, Procedimento cancelado, necessário informar FPAS da Empresa!");
  if (ratRecusado) return ratRecusado;
  return std::nullopt;
}

Trabalhador trabalhador(const Selecionado& s, Forma forma, int percentual) {
  const bd::Linha& l = s.dados;
  Trabalhador t;
  t.idServidor = l["IDSERVIDOR"].texto();
  t.nome = l["SERVIDOR"].texto();
  t.pis = l["PISPASEP"].texto();
  t.categoria = l["CATEGORIA_SEFIP"].texto();
  t.carteira = l["CARTEIRA_PROFISSIONAL"].texto();
  t.serie = l["CARTEIRA_SERIE"].texto();
  t.ocorrencia = l["OCORRENCIA"].texto();
  t.cbo = l["CBO"].texto();
  t.admissao = l["D_ADMISSAO"].data();
  t.opcaoFgts = l["D_OPCAOFGTS"].data();
  t.nascimento = l["D_NASCIMENTO"].data();
  t.base = BaseRemuneracao(s.linhas, percentual);
  if (forma != Forma::Decimo)
    for (const Lancamento& x : s.linhas)
      if (!x.deducao && x.evento == evento::kDecimoTerceiro) t.decimo += x.valor;
  return t;
}

// The employee's own refusals, once the name is there.
std::optional<QString> confereTrabalhador(const Trabalhador& t) {
  if (t.nome.trimmed().isEmpty())
    return QStringLiteral("Atenção, necessário informar Nome do Servidor : ") + t.idServidor;
  if (ComOpcaoFgts(t.categoria) && !t.opcaoFgts.isValid())
    return QStringLiteral(
               "Atenção, Procedimento cancelado, necessário informar Data de Opção do FGTS do "
               "Servidor : ") +
           t.idServidor;
  if (t.base < Dinheiro{} || t.decimo < Dinheiro{})
    return QStringLiteral(
               "Atenção, Procedimento cancelado, remuneração SEFIP negativa do Servidor : ") +
           t.idServidor;
  return std::nullopt;
}

// An absence written as movement must have its SEFIP code.
std::optional<QString> confereMovimento(const Trabalhador& t, const Movimento& m) {
  if (!m.codigo.trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral(
             "Atenção, Procedimento cancelado, afastamento %1 de %2 sem código de movimentação "
             "SEFIP do Servidor : %3 - %4")
      .arg(m.afastamento.trimmed(), m.data.toString(QStringLiteral("dd/MM/yyyy")), t.idServidor,
           t.nome.trimmed());
}

// A refusal that leaves the file unwritten.
class Recusa : public arquivos::ErroArquivo {
 public:
  explicit Recusa(const QString& texto) : arquivos::ErroArquivo(texto) {}
};

}  // namespace

QDate DataReferencia(const QString& mes, const QString& ano) {
  const int m = mes.toInt();
  const QDate primeiro(ano.toInt(), m >= 13 ? 12 : m, 1);
  return primeiro.isValid() ? primeiro.addMonths(1).addDays(-1) : QDate();
}

QDate PrimeiroDiaSeguinte(const QString& mes, const QString& ano) {
  const int m = mes.toInt();
  const int a = ano.toInt();
  return m >= 12 ? QDate(a + 1, 1, 1) : QDate(a, m + 1, 1);
}

QString Codigo4(const QString& codigo) {
  return codigo.trimmed().rightJustified(4, u'0');
}

Situacao SituacaoNaSefip(const bd::Linha& l, const QDate& referencia) {
  const auto deixado = [](const QString& porque) { return Situacao{true, {porque}}; };
  if (l["SEFIP"].texto().trimmed() != u"S")
    return deixado(QStringLiteral("não declarado à SEFIP no cadastro (campo SEFIP)"));
  const QString situacao = l["SITUACAO"].texto().trimmed();
  if (situacao == u"SUSTADO" || situacao == u"DEMITIDO")
    return deixado(QStringLiteral("situação %1 na folha").arg(situacao));
  Situacao r;
  const QDate admissao = l["D_ADMISSAO"].data();
  const QDate demissao = l["D_DEMISSAO"].data();
  if (!admissao.isValid())
    r.motivos << QStringLiteral("data de admissão não informada");
  else if (demissao.isValid() && demissao < admissao)
    r.motivos << QStringLiteral("data de demissão %1 anterior à admissão %2")
                     .arg(demissao.toString(kDataTexto), admissao.toString(kDataTexto));
  else if (admissao > referencia)
    return deixado(
        QStringLiteral("admitido em %1, depois da competência").arg(admissao.toString(kDataTexto)));
  if (!l["D_NASCIMENTO"].data().isValid())
    r.motivos << QStringLiteral("data de nascimento não informada");
  const QString pis = arquivos::ProblemaPis(l["PISPASEP"].texto());
  if (!pis.isEmpty()) r.motivos << pis;
  return r;
}

Selecao CarregaSelecao(bd::Conexao& con, const Pedido& p, bool decimo) {
  bd::Transacao t(con);
  const bd::Linhas linhas = t.consultar(sqlSelecao(p), parametros(p));
  Selecao r;
  if (linhas.isEmpty()) return r;
  // Every line of the period, by employee: the file's and the remuneration of those left out.
  QHash<QString, QVector<Lancamento>> lancamentos;
  const bd::Parametros periodo{{QStringLiteral("MM"), p.mes}, {QStringLiteral("AAAA"), p.ano}};
  for (const bd::Linha& l : t.consultar(sqlLancamentos(decimo), periodo))
    lancamentos[l[0].texto()].append(
        {l[1].texto(), l[2].texto(), l[3].dinheiro(), l[4].inteiro() == 1});
  const QDate referencia = DataReferencia(p.mes, p.ano);
  QHash<QString, int> porId;
  for (const bd::Linha& l : linhas) {
    const QString id = l["IDSERVIDOR"].texto();
    const Situacao s = SituacaoNaSefip(l, referencia);
    if (s.deixado) {
      if (Remunerado(lancamentos.value(id))) r.deixados << quem(l, s.motivos.join(u"; "));
    } else if (!s.motivos.isEmpty()) {
      r.impossiveis << quem(l, s.motivos.join(u"; "));
    } else {
      r.trabalhadores.append({l, lancamentos.value(id), {}});
    }
  }
  // The file's order: the PIS as its digits (however it was typed), then admission.
  std::stable_sort(r.trabalhadores.begin(), r.trabalhadores.end(),
                   [](const Selecionado& a, const Selecionado& b) {
                     const QString pa = arquivos::DigitosPis(a.dados["PISPASEP"].texto());
                     const QString pb = arquivos::DigitosPis(b.dados["PISPASEP"].texto());
                     if (pa != pb) return pa < pb;
                     return a.dados["D_ADMISSAO"].data() < b.dados["D_ADMISSAO"].data();
                   });
  for (int i = 0; i < r.trabalhadores.size(); ++i)
    porId.insert(r.trabalhadores[i].dados["IDSERVIDOR"].texto(), i);
  if (!decimo && !r.trabalhadores.isEmpty()) {
    for (const bd::Linha& l :
         t.consultar(QString::fromLatin1(kMovimentos), {{QStringLiteral("DT1"), referencia}})) {
      const auto i = porId.constFind(l[0].texto());
      if (i == porId.cend()) continue;
      r.trabalhadores[*i].movimentos.append(
          {l[3].texto(), l[4].data(), l[5].inteiro() == 1 ? l[2].texto() : QString()});
    }
  }
  return r;
}

Forma FormaMensal(const QVector<Selecionado>& selecao) {
  for (const Selecionado& s : selecao)
    if (s.dados["FGTS"].texto() == u"S") return Forma::Misto;
  return Forma::Mensal;
}

Dinheiro BaseRemuneracao(const QVector<Lancamento>& linhas, int percentual) {
  Dinheiro creditos, familia;
  for (const Lancamento& l : linhas) {
    if (l.tipo == u"C") creditos += l.valor;
    if (l.evento == evento::kFamiliaInss) familia += l.valor;
  }
  return bd::Proporcao(creditos, percentual, 100) - familia;
}

std::optional<RecusaData> ConfereDatas(const Pedido& p) {
  const QDate minimo = PrimeiroDiaSeguinte(p.mes, p.ano);
  const auto confere = [&](QChar escolha, const QDate& data, const QString& nome,
                           bool previdencia) -> std::optional<RecusaData> {
    if (escolha == u'1') return std::nullopt;
    if (!data.isValid())
      return RecusaData{QStringLiteral("Atenção, informe data para recolhimento ") + nome,
                        previdencia};
    if (data < minimo)
      return RecusaData{QStringLiteral("Atenção, data para recolhimento ") + nome +
                            QStringLiteral(" inválida. A data informada deve ser maior que a "
                                           "competência."),
                        previdencia};
    return std::nullopt;
  };
  if (auto r = confere(p.cabecalho.fgts, p.cabecalho.dataFgts, QStringLiteral("do FGTS"), false))
    return r;
  return confere(p.cabecalho.previdencia, p.cabecalho.dataPrevidencia,
                 QStringLiteral("da PREVIDÊNCIA SOCIAL"), true);
}

namespace {

// Every record of the file in order, once every check passed. Throws Recusa (or a record's
// ErroArquivo) naming what is wrong.
QStringList Registros(const Orgao& orgao, const Pedido& p, Forma forma, const Selecao& selecao,
                      const std::optional<QString>& ratRecusado) {
  if (auto m = confereOrgao(orgao, p, forma, ratRecusado)) throw Recusa(*m);
  if (!selecao.impossiveis.isEmpty())
    throw Recusa(QStringLiteral("Atenção, arquivo SEFIP não gerado: servidores com dados que a "
                                "SEFIP não aceita (corrija-os no cadastro do servidor):\n") +
                 selecao.impossiveis.join(u'\n'));
  Dinheiro familia, maternidade;
  for (const Selecionado& s : selecao.trabalhadores) {
    maternidade += s.dados["N_VLRMATERNIDADE"].dinheiro();
    for (const Lancamento& l : s.linhas)
      if (l.evento == evento::kFamiliaInss) familia += l.valor;
  }
  QStringList r{Registro00(orgao, p.cabecalho, p.mes, p.ano, forma),
                Registro10(orgao, forma, familia, maternidade), Registro12(orgao)};
  for (const Selecionado& s : selecao.trabalhadores) {
    const Trabalhador t = trabalhador(s, forma, p.percentual);
    if (auto m = confereTrabalhador(t)) throw Recusa(*m);
    r << Registro30(orgao, t, forma);
    if (forma == Forma::Decimo) continue;
    for (const Movimento& m : s.movimentos) {
      if (auto recusa = confereMovimento(t, m)) throw Recusa(*recusa);
      r << Registro32(orgao, t, m.codigo, m.data);
    }
  }
  r << Registro90();
  return r;
}

}  // namespace

QString AvisoDeixados(const QStringList& deixados, const QString& mes, const QString& ano) {
  if (deixados.isEmpty()) return {};
  return QStringLiteral(
             "\n\nAtenção, servidores com remuneração na folha %1/%2 que não entraram "
             "no arquivo:\n")
             .arg(mes, ano) +
         deixados.join(u'\n');
}

Resultado Gera(bd::Conexao& con, const Pedido& p, Forma forma, const Selecao& selecao,
               const QString& caminho, const std::function<bool()>& podeGravar) {
  Resultado r;
  r.trabalhadores = int(selecao.trabalhadores.size());
  r.deixados = selecao.deixados;
  QStringList registros;
  const retornos::Preparo preparo = retornos::PreparaGravacao(
      caminho,
      [&]() -> std::optional<QString> {
        std::optional<QString> ratRecusado;
        Orgao orgao;
        {
          bd::Transacao t(con);
          orgao = leOrgao(t, forma, DataReferencia(p.mes, p.ano), ratRecusado);
        }
        try {
          registros = Registros(orgao, p, forma, selecao, ratRecusado);
        } catch (const arquivos::ErroArquivo& e) {  // a refusal, or a record that does not fit
          return e.texto();
        }
        return std::nullopt;
      },
      podeGravar);
  if (retornos::Interrompe(preparo, r)) return r;
  const arquivos::ResultadoArquivo a =
      arquivos::gravaArquivo(caminho, [&](arquivos::ArquivoRegistros& f) {
        for (const QString& l : registros)
          f.escrever(l, kTamanhoRegistro);
      });
  r.gravado = a.gravado;
  r.linhas = a.linhas;
  if (a.gravado)
    r.mensagem = forma == Forma::Decimo
                     ? QStringLiteral("Arquivo SEFIP.RE Décimo, gerado com sucesso!")
                     : QStringLiteral("Arquivo SEFIP.RE gerado com sucesso!");
  else
    r.mensagem = a.erro;
  return r;
}

Resultado GeraPeriodo(bd::Conexao& con, const Pedido& p, const QString& caminho) {
  const bool decimo = p.mes == u"13";
  const Selecao selecao = CarregaSelecao(con, p, decimo);
  return Gera(con, p, decimo ? Forma::Decimo : FormaMensal(selecao.trabalhadores), selecao,
              caminho);
}

}  // namespace sefip
