#include "returns/GeraSefip.h"

#include <QFileInfo>
#include <algorithm>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/DatasVinculo.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/dados/uArredondamento.h"
#include "app/esquema/EventosSistema.h"
#include "app/esquema/MovimentosAfastamento.h"
#include "app/esquema/RegimePrevidencia.h"
#include "app/naturezas/Natureza.h"
#include "app/nucleo/DiasDoMes.h"
#include "returns/Competencias.h"
#include "returns/LogRetornos.h"
#include "returns/PreparaGravacao.h"

namespace sefip {

namespace {

const QString kDataTexto = QStringLiteral("dd/MM/yyyy");

arquivos::Dono donoDe(const bd::Linha& l) {
  return arquivos::Dono::Servidor(l["IDSERVIDOR"].texto(), l["SERVIDOR"].texto());
}

// The month records of the period within the dialog's filters, whoever they are: which of
// them the file takes is decided by MotivoFora, so that the paid ones it leaves out can
// be named. Every value is bound; only fixed clauses are added.
QString sqlSelecao(const Pedido& p) {
  QString sql = QStringLiteral(
      "SELECT A.IDSERVIDOR, A.MES, A.ANO, A.N_VLRMATERNIDADE, A.FGTS, A.D_OPCAOFGTS, "
      "A.SITUACAO, A.DESCONTA_INSS, A.DESCONTA_RPPS, B.SEFIP, B.SERVIDOR, B.PISPASEP, "
      "B.D_ADMISSAO, B.D_DEMISSAO, "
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
  bd::Parametros r =
      bd::Parametros().periodo(p.periodo, QStringLiteral("MM"), QStringLiteral("AAAA"));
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
// A negative entry is read too: the record refuses it naming its event, where leaving it out
// would change the base in silence.
QString sqlLancamentos(bool decimo) {
  QString sql = QStringLiteral(
      "SELECT F.IDSERVIDOR, F.IDEVENTO, F.TIPO, F.N_VALOR, 0 AS DEDUCAO, E.EVENTO "
      "FROM FINANCEIRO F LEFT JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO "
      "WHERE F.MES = :MM AND F.ANO = :AAAA AND F.N_VALOR <> 0 "
      "AND COALESCE(E.TIRASEFIP, 'N') <> 'S'");
  if (!decimo)
    sql += QStringLiteral(
        " UNION ALL SELECT F.IDSERVIDOR, F.IDEVENTO, 'C', -F.N_VALOR, 1, E.EVENTO "
        "FROM FINANCEIRO F JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO "
        "WHERE F.MES = :MM AND F.ANO = :AAAA AND F.N_VALOR <> 0 AND E.DEDUZSEFIP = 'S'");
  return sql + QStringLiteral(" ORDER BY 1, 2, 5");
}

// The body's row, every value as stored; `ratRecusado` tells why the INSS table's RAT rate
// does not fit the file.
Orgao leOrgao(bd::Transacao& t, Forma forma, const QDate& referencia, QString& ratRecusado) {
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
    o.codigoRecolhimento = c("CODIGO_RECOLHIMENTO");
    o.codigoGps = c("CODIGO_GPS");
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
  if (RatCabe(rat)) {
    o.rat = RatDigitos(rat);
  } else {
    o.rat = QString(2, u' ');
    ratRecusado = QStringLiteral(
                      "% RAT %1 da tabela em vigor em %2 não cabe no arquivo (a SEFIP leva de 0 "
                      "a 9,9)")
                      .arg(inss ? (*inss)[0].texto() : QString(), referencia.toString(kDataTexto));
  }
  return o;
}

// The selection's columns a worker's records take, looked up once for all its rows.
struct ColunasTrabalhador {
  ColunasTrabalhador() = default;
  explicit ColunasTrabalhador(const bd::Linha& l) {
    const auto i = [&l](const char* nome) {
      const int c = l.colunas() ? l.colunas()->indice(QString::fromLatin1(nome)) : -1;
      if (c < 0) (void)l[nome];  // the data layer's refusal of a column the row lacks
      return c;
    };
    id = i("IDSERVIDOR");
    nome = i("SERVIDOR");
    pis = i("PISPASEP");
    categoria = i("CATEGORIA_SEFIP");
    carteira = i("CARTEIRA_PROFISSIONAL");
    serie = i("CARTEIRA_SERIE");
    ocorrencia = i("OCORRENCIA");
    cbo = i("CBO");
    admissao = i("D_ADMISSAO");
    demissao = i("D_DEMISSAO");
    opcaoFgts = i("D_OPCAOFGTS");
    nascimento = i("D_NASCIMENTO");
    maternidade = i("N_VLRMATERNIDADE");
  }
  int id = -1, nome = -1, pis = -1, categoria = -1, carteira = -1, serie = -1, ocorrencia = -1,
      cbo = -1, admissao = -1, demissao = -1, opcaoFgts = -1, nascimento = -1, maternidade = -1;
};

Trabalhador trabalhador(const Selecionado& s, const ColunasTrabalhador& c, Forma forma,
                        int percentual) {
  const bd::Linha& l = s.dados;
  Trabalhador t;
  t.idServidor = l[c.id].texto();
  t.nome = l[c.nome].texto();
  t.pis = l[c.pis].texto();
  t.categoria = l[c.categoria].texto();
  t.carteira = l[c.carteira].texto();
  t.serie = l[c.serie].texto();
  t.ocorrencia = l[c.ocorrencia].texto();
  t.cbo = l[c.cbo].texto();
  t.admissao = l[c.admissao].data();
  t.demissao = l[c.demissao].data();
  t.opcaoFgts = l[c.opcaoFgts].data();
  t.nascimento = l[c.nascimento].data();
  t.base = BaseRemuneracao(s.linhas, percentual);
  // Each entry as the register keeps it: a deduction line was turned into a negative credit.
  t.parcelas.reserve(s.linhas.size());
  for (const Lancamento& x : s.linhas)
    t.parcelas.append(
        {x.deducao ? -x.valor : x.valor, arquivos::Referente::Evento(x.evento, x.nome)});
  if (forma != Forma::Decimo)
    for (const Lancamento& x : s.linhas)
      if (!x.deducao && x.evento == evento::kDecimoTerceiro) t.decimo += x.valor;
  return t;
}

}  // namespace

QDate DataReferencia(const Periodo& periodo) {
  return (periodo.acimaDe12() ? Periodo::De(Periodo::kUltimoMesDoAno, periodo.ano()) : periodo)
      .ultimoDia();
}

QDate PrimeiroDiaSeguinte(const Periodo& periodo) {
  return periodo.seguinte().primeiroDia();
}

namespace {

// A sickness whose employer's days end from this day on is declared with those days apart from
// the days the INSS pays, as the SEFIP asks from the competence of November 2020: by the
// sickness's own date, so every file declares one sickness alike.
const QDate kDiasDoEmpregadorEmSeparado(2020, 11, 1);

}  // namespace

QVector<Movimento> MovimentosDoRegistro(int ordem, const QString& codigo, const QDate& data,
                                        const QDate& retorno, const QString& numero,
                                        const QDate& referencia) {
  const bool volta = ordem == 2 || ordem == 4;
  const bool sustado = ordem >= 3;
  const afastamento::Movimento* m = sustado ? afastamento::DoCodigo(codigo) : nullptr;
  const auto movimento = [&](const QString& c, const QDate& d, bool retorno = false) {
    return Movimento{c, d, sustado ? numero : QString(), data, {}, retorno};
  };
  const QDate antes = data.isValid() ? data.addDays(-1) : data;
  if (volta) {
    if (antes > referencia) return {};
    return {movimento(m && !m->retornoSefip.isEmpty() ? m->retornoSefip : codigo, antes, true)};
  }
  if (!m || m->diasPagosPeloEmpregador == 0 || !data.isValid()) return {movimento(codigo, antes)};
  // The days the INSS pays, as the payroll counts them: none, and the employer paid it all.
  const datas::Intervalo doInss = datas::SemRemuneracao(data, retorno, codigo, true);
  const bool doEmpregador = doInss.ultimo.isValid() && doInss.ultimo < doInss.primeiro;
  const QDate fimDoEmpregador = doInss.primeiro.addDays(-1);
  if (m->sefipDiasDoEmpregador.isEmpty() || doEmpregador) {
    Movimento so = movimento(codigo, antes);
    // Named while its days touch the competence; a code the days contradict is the clerk's.
    const QDate inicioDaCompetencia(referencia.year(), referencia.month(), 1);
    if (retorno.isValid() && retorno <= inicioDaCompetencia) return {so};
    const QString dias =
        retorno.isValid()
            ? QStringLiteral("de %1 a %2 (%3 dias)")
                  .arg(data.toString(kDataTexto), retorno.addDays(-1).toString(kDataTexto))
                  .arg(data.daysTo(retorno))
            : QStringLiteral("desde %1, sem retorno").arg(data.toString(kDataTexto));
    const QString inicio = QStringLiteral("afastamento %1 %2 declarado \"%3\"")
                               .arg(numero.trimmed(), dias, codigo.trimmed());
    if (doEmpregador && !m->sefipDiasDoEmpregador.isEmpty()) {
      so.aviso = inicio + QStringLiteral(
                              ", que é de mais de %1 dias, mas o empregador pagou todos eles: "
                              "confira o código (\"%2\" para %1 dias ou menos) no cadastro e "
                              "no programa SEFIP")
                              .arg(m->diasPagosPeloEmpregador)
                              .arg(m->sefipDiasDoEmpregador);
    } else if (!doEmpregador) {
      // The code of a longer one, whose first days this code declares.
      QString longo;
      for (const afastamento::Movimento& x : afastamento::Movimentos())
        if (x.sefipDiasDoEmpregador == m->codigo) longo = x.codigo;
      so.aviso = inicio + QStringLiteral(
                              ", que é de até %1 dias, mas passa deles: o INSS paga desde %2, "
                              "o que o arquivo não declara; informe-o com o código \"%3\" no "
                              "cadastro e no programa SEFIP")
                              .arg(m->diasPagosPeloEmpregador)
                              .arg(doInss.primeiro.toString(kDataTexto), longo);
    }
    return {so};
  }
  QVector<Movimento> r;
  if (fimDoEmpregador >= kDiasDoEmpregadorEmSeparado)
    r << movimento(m->sefipDiasDoEmpregador, antes)
      << movimento(m->retornoSefip, fimDoEmpregador, true);
  r << movimento(codigo, fimDoEmpregador);
  r.removeIf([&referencia](const Movimento& x) { return x.data > referencia; });
  return r;
}

QVector<Movimento> MovimentosDaCompetencia(const retornos::Licenca& l, const QDate& referencia) {
  // Begun after the competence: its start, dated its last day worked, is the next one's.
  if (l.inicio.isValid() && l.inicio > referencia) return {};
  const afastamento::Maternidade& maternidade = afastamento::LicencaMaternidade();
  QVector<Movimento> todos = MovimentosDoRegistro(
      l.maternidade ? 1 : 3, l.maternidade ? maternidade.codigoSefip : l.codigo, l.inicio,
      l.retorno, l.numero, referencia);
  if (l.retorno.isValid())
    todos += MovimentosDoRegistro(l.maternidade ? 2 : 4,
                                  l.maternidade ? maternidade.retornoSefip : l.codigo, l.retorno,
                                  {}, l.numero, referencia);
  // A start and its return both dated before the competence: that part of the leave ended.
  const QDate inicioDaCompetencia(referencia.year(), referencia.month(), 1);
  QVector<Movimento> r;
  for (qsizetype i = 0; i < todos.size(); ++i) {
    if (!todos[i].retorno && i + 1 < todos.size() && todos[i + 1].retorno &&
        todos[i + 1].data < inicioDaCompetencia) {
      ++i;
      continue;
    }
    r << todos[i];
  }
  return r;
}

QString Codigo4(const QString& codigo) {
  return codigo.trimmed().rightJustified(4, u'0');
}

std::optional<QString> MotivoFora(const bd::Linha& l, const QDate& referencia, bool declarar) {
  if (l["SEFIP"].texto().trimmed() != u"S")
    return QStringLiteral("não declarado à SEFIP no cadastro (campo SEFIP)");
  const QString situacao = l["SITUACAO"].texto().trimmed();
  if (situacao == u"DEMITIDO") return QStringLiteral("situação %1 na folha").arg(situacao);
  if (situacao == u"SUSTADO" && !declarar)
    return QStringLiteral("situação %1 na folha, sem afastamento na competência").arg(situacao);
  const QDate admissao = l["D_ADMISSAO"].data();
  const QDate demissao = l["D_DEMISSAO"].data();
  // Dates that cannot be true tell nothing of the competence: the file names them.
  if (!arquivos::ProblemasDatas({QDate(), admissao, demissao}, false).isEmpty())
    return std::nullopt;
  // A bond with no day in the competence, by the rule the calculation counts days by: the
  // admission and the dismissal days are days of the bond.
  if (datas::DiasNoMes(datas::Vinculo(admissao, demissao), referencia, false) > 0)
    return std::nullopt;
  if (admissao > referencia)
    return QStringLiteral("admitido em %1, depois da competência")
        .arg(admissao.toString(kDataTexto));
  return QStringLiteral("demitido em %1, antes da competência").arg(demissao.toString(kDataTexto));
}

Selecao CarregaSelecao(bd::Conexao& con, const Pedido& p, bool decimo) {
  bd::Transacao t(con);
  const bd::Linhas linhas = t.consultar(sqlSelecao(p), parametros(p));
  Selecao r;
  if (linhas.isEmpty()) return r;
  // Every line of the period, by employee: the file's and the remuneration of those left out.
  QHash<QString, QVector<Lancamento>> lancamentos;
  const auto leLinhas = [&](const Periodo& periodo) {
    for (const bd::Linha& l : t.consultar(
             sqlLancamentos(decimo),
             bd::Parametros().periodo(periodo, QStringLiteral("MM"), QStringLiteral("AAAA"))))
      lancamentos[l[0].texto()].append(
          {l[1].texto(), l[2].texto(), l[3].dinheiro(), l[4].inteiro() == 1, l[5].texto()});
  };
  leLinhas(p.periodo);
  // The later payrolls of the competence count for it too: the thirteenth salary period "13"
  // paid is declared in December's file, as a complementary payroll's pay is in its month's.
  if (!decimo) {
    const retornos::Competencias competencias(t);
    if (const auto c = competencias.de(p.periodo))
      for (const Periodo& o : competencias.acimaDe12(*c))
        leLinhas(o);
    // A later payroll whose competence typed is no month may be this month's: the end message
    // names it.
    for (const QString& problema : competencias.problemas())
      r.deixados.fora(arquivos::Dono::Cadastro(QStringLiteral("Parâmetros")), problema);
  }
  const QDate referencia = DataReferencia(p.periodo);
  // The leaves' movements of the competence, by employee: the thirteenth's file declares none.
  // A leave is read while some day of it is in the competence or it goes on; which of its
  // movements the competence declares is the dates' to say.
  QHash<QString, QVector<Movimento>> movimentos;
  if (!decimo) {
    const QHash<QString, QVector<retornos::Licenca>> licencas =
        retornos::Licencas(t, p.periodo.primeiroDia(), referencia);
    for (auto i = licencas.cbegin(); i != licencas.cend(); ++i)
      for (const retornos::Licenca& l : i.value())
        movimentos[i.key()] += MovimentosDaCompetencia(l, referencia);
  }
  for (const bd::Linha& l : linhas) {
    const QString id = l["IDSERVIDOR"].texto();
    const QVector<Lancamento> pagas = lancamentos.value(id);
    const QVector<Movimento> seus = movimentos.value(id);
    // A month not paid is declared for what the file has of his: his leave, away all month,
    // or the thirteenth salary paid while he was.
    const bool declarar = decimo ? Remunerado(pagas) : !seus.isEmpty();
    if (const std::optional<QString> fora = MotivoFora(l, referencia, declarar)) {
      if (Remunerado(pagas)) r.deixados.fora(donoDe(l), *fora);
    } else {
      r.trabalhadores.append({l, pagas, seus});
    }
  }
  // The file's order: the PIS as its kind reads it (however it was typed), then admission.
  const auto pis = [](const Selecionado& s) {
    return arquivos::Le(arquivos::Natureza::Pis, s.dados["PISPASEP"].texto()).valor;
  };
  std::stable_sort(r.trabalhadores.begin(), r.trabalhadores.end(),
                   [&pis](const Selecionado& a, const Selecionado& b) {
                     const QString pa = pis(a), pb = pis(b);
                     if (pa != pb) return pa < pb;
                     return a.dados["D_ADMISSAO"].data() < b.dados["D_ADMISSAO"].data();
                   });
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
  const QDate minimo = PrimeiroDiaSeguinte(p.periodo);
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

// Every record of the file in order, into `f`; what the records find wrong in their values, and
// what is checked beyond them (the dialog's late date, the INSS table, the bond's dates, the
// FGTS option, an absence without its code), goes into the file's list under whose it is, with
// those the selection left out.
void escreve(arquivos::ArquivoRegistros& f, const Orgao& orgao, const Pedido& p, Forma forma,
             const Selecao& selecao, const QString& ratRecusado) {
  arquivos::ListaProblemas& lista = f.problemas();
  lista.junta(selecao.deixados);
  lista.anota(DonoResponsavel(),
              retornos::ProblemaDoTipo(orgao.tipoInscricaoResponsavel, TiposDeInscricao()));
  if (p.cabecalho.previdencia == u'2') {
    const int ano = p.periodo.ano();
    const QDate seguinte = PrimeiroDiaSeguinte(p.periodo);
    const QDate limite =
        forma == Forma::Decimo ? QDate(ano, 12, 20) : QDate(seguinte.year(), seguinte.month(), 10);
    if (!(p.cabecalho.dataPrevidencia > limite))
      lista.anota(arquivos::Dono::Cadastro(kTituloJanela),
                  QStringLiteral("Data para recolhimento da Previdência Social deve ser "
                                 "posterior a ") +
                      limite.toString(kDataTexto));
  }
  lista.anota(
      arquivos::Dono::Cadastro(QStringLiteral("INSS - Instituto Nacional do Seguro Social")),
      ratRecusado);
  Dinheiro familia, maternidade;
  // Every row of the selection has the selection's columns.
  const ColunasTrabalhador colunas = selecao.trabalhadores.isEmpty()
                                         ? ColunasTrabalhador()
                                         : ColunasTrabalhador(selecao.trabalhadores.first().dados);
  for (const Selecionado& s : selecao.trabalhadores) {
    maternidade += s.dados[colunas.maternidade].dinheiro();
    for (const Lancamento& l : s.linhas)
      if (l.evento == evento::kFamiliaInss) familia += l.valor;
  }
  f.escrever(Monta00(orgao, p.cabecalho, p.periodo, forma));
  f.escrever(Monta10(orgao, forma, familia, maternidade));
  lista.anota(DonoOrgao(), ProblemaDoFpas(orgao.fpas));
  // The codes the file declares whatever the register keeps: a different one is named.
  for (const QString& d : CodigosDoOrgaoNaoDeclarados(orgao))
    lista.anota(DonoOrgao(), d, arquivos::Gravidade::Aviso);
  f.escrever(Monta12(orgao));
  for (const Selecionado& s : selecao.trabalhadores) {
    const Trabalhador t = trabalhador(s, colunas, forma, p.percentual);
    const arquivos::Dono dono = DonoTrabalhador(t);
    for (const QString& problema :
         arquivos::ProblemasDatas({t.nascimento, t.admissao, t.demissao}, true))
      lista.anota(dono, problema);
    lista.anota(dono, ProblemaDaCategoria(t.categoria));
    if (ComOpcaoFgts(t.categoria) && !t.opcaoFgts.isValid())
      lista.anota(dono, QStringLiteral("data de opção do FGTS não informada (a categoria %1 a "
                                       "leva)")
                            .arg(CodigoDaCategoria(t.categoria)));
    lista.anota(dono, OcorrenciaSemValorDescontado(t.ocorrencia), arquivos::Gravidade::Aviso);
    f.escrever(Monta30(orgao, t, forma));
    if (forma == Forma::Decimo) continue;
    lista.anota(dono, RescisaoNaoDeclarada(t.demissao, p.periodo), arquivos::Gravidade::Aviso);
    for (const Movimento& m : s.movimentos) {
      // An absence written as a movement must have its SEFIP code.
      if (m.codigo.trimmed().isEmpty()) {
        lista.anota(dono, QStringLiteral("afastamento %1 de %2 sem código de movimentação SEFIP")
                              .arg(m.afastamento.trimmed(), m.noCadastro.toString(kDataTexto)));
        continue;
      }
      lista.anota(dono, m.aviso, arquivos::Gravidade::Aviso);
      f.escrever(Monta32(orgao, t, m.codigo, m.data));
    }
  }
  f.escrever(Monta90());
}

}  // namespace

QString RescisaoNaoDeclarada(const QDate& demissao, const Periodo& competencia) {
  if (!demissao.isValid() || demissao < competencia.primeiroDia() ||
      demissao > competencia.ultimoDia())
    return {};
  return QStringLiteral(
             "demitido em %1: o arquivo declara a remuneração do mês sem a movimentação da "
             "rescisão, cujo código é o motivo da demissão, que o cadastro não guarda; informe "
             "no programa SEFIP a movimentação (o código do motivo e a data %1) antes de "
             "transmitir")
      .arg(demissao.toString(kDataTexto));
}

QString AvisoDeixados(const QStringList& deixados, const Periodo& periodo) {
  if (deixados.isEmpty()) return {};
  return QStringLiteral(
             "\n\nAtenção, servidores com remuneração na folha %1 que não entraram "
             "no arquivo:\n")
             .arg(periodo.texto()) +
         deixados.join(u'\n');
}

QString AvisoRessalvas(const QStringList& ressalvas) {
  if (ressalvas.isEmpty()) return {};
  return QStringLiteral(
             "\n\nAtenção, o arquivo declara o que o cadastro contradiz ou não completa; "
             "confira antes de transmitir:\n") +
         ressalvas.join(u'\n');
}

QStringList RegimeProprioNoArquivo(const Selecao& selecao) {
  QStringList r;
  for (const Selecionado& s : selecao.trabalhadores)
    if (previdencia::SoRegimeProprio(s.dados["DESCONTA_INSS"].texto(),
                                     s.dados["DESCONTA_RPPS"].texto()))
      r << donoDe(s.dados).nomeia();
  r.sort();
  return r;
}

QString AvisoRegimeProprio(const QStringList& servidores) {
  if (servidores.isEmpty()) return {};
  return QStringLiteral("\n\nAtenção, estes servidores entraram no arquivo: cada um ") +
         previdencia::kMotivoRegimeProprio +
         QStringLiteral(
             "; se é do regime próprio, desmarque SEFIP no cadastro do servidor e "
             "gere o arquivo de novo:\n") +
         servidores.join(u'\n');
}

Resultado Gera(bd::Conexao& con, const Pedido& p, Forma forma, const Selecao& selecao,
               const QString& caminho, const std::function<bool()>& podeGravar) {
  Resultado r;
  r.trabalhadores = int(selecao.trabalhadores.size());
  r.regimeProprio = RegimeProprioNoArquivo(selecao);
  Orgao orgao;
  QString ratRecusado;
  const auto conteudo = [&](arquivos::ArquivoRegistros& f) {
    escreve(f, orgao, p, forma, selecao, ratRecusado);
  };
  arquivos::ArquivoEnsaiado ensaio;
  const retornos::Preparo preparo = retornos::PreparaGravacao(
      caminho,
      [&]() -> std::optional<QString> {
        {
          bd::Transacao t(con);
          orgao = leOrgao(t, forma, DataReferencia(p.periodo), ratRecusado);
        }
        // The check is the writer itself, writing nothing; what it built is what is written.
        ensaio = arquivos::EnsaiaGuardando(QFileInfo(caminho).fileName(), conteudo);
        return ensaio.recusado();
      },
      podeGravar);
  if (retornos::Interrompe(preparo, r)) return r;
  const arquivos::ResultadoArquivo a = arquivos::gravaArquivo(caminho, ensaio);
  r.gravado = a.gravado;
  r.linhas = a.linhas;
  r.deixados = a.problemas.linhas(arquivos::Gravidade::Fora);
  r.ressalvas = a.problemas.linhas(arquivos::Gravidade::Aviso);
  if (a.gravado)
    r.mensagem = forma == Forma::Decimo
                     ? QStringLiteral("Arquivo SEFIP.RE Décimo, gerado com sucesso!")
                     : QStringLiteral("Arquivo SEFIP.RE gerado com sucesso!");
  else
    r.mensagem = a.erro;
  return r;
}

Resultado GeraPeriodo(bd::Conexao& con, const Pedido& p, const QString& caminho) {
  const bool decimo = p.periodo.decimo();
  const Selecao selecao = CarregaSelecao(con, p, decimo);
  return Gera(con, p, decimo ? Forma::Decimo : FormaMensal(selecao.trabalhadores), selecao,
              caminho);
}

}  // namespace sefip
