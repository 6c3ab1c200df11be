#include "imports/NovoOrgao.h"

#include <QDate>
#include <QHash>

#include "app/arquivos/Problemas.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Gravador.h"
#include "app/entrada/Substituicao.h"
#include "app/naturezas/Colunas.h"
#include "app/naturezas/NaturezasCadastro.h"
#include "app/nucleo/ExclusaoRecusada.h"
#include "app/nucleo/uGlobal.h"
#include "rules/ImportacaoEventos.h"
#include "rules/RegrasEventos.h"
#include "rules/ReservaFolha.h"

namespace imp {

namespace {

const QString kContexto = QStringLiteral("Empresa nova");

// Every event not built in that nothing names: the others stay, told, so that no list is left
// naming an event that is gone.
QStringList esvaziaEventos(bd::Transacao& t) {
  QSet<QString> doSistema;
  for (int i = 1; i <= Global.EventosSistemaCodigos.tamanho(); ++i)
    doSistema.insert(Global.EventosSistemaCodigos[i]);
  return regras::ExcluiEventosSemUso(t, doSistema).textos;
}

QString nomeDoOrgao(bd::Transacao& t) {
  const bd::Valor v = t.valor(QStringLiteral("SELECT FIRST 1 ORGAO FROM ORGAO"));
  return v.nulo() || v.texto().trimmed().isEmpty() ? Global.OrgaoNome : v.texto();
}

// A row checked, with what names it in the list of rows the database refused.
struct Escrita {
  entrada::LinhaConferida linha;
  QString chave;
};

void insere(bd::Transacao& t, entrada::Gravador& g, const Escrita& e, QStringList& deixados) {
  if (!e.linha.recusada && !g.insereSeNovo(t, e.linha))
    deixados << e.linha.tabela + QStringLiteral(": ") + e.chave;
}

Escrita confere(entrada::Gravador& g, const QString& tabela, const bd::Parametros& p,
                const QString& chave, const QString& quem,
                const QHash<QString, QString>& origens = {}) {
  return {g.confere(tabela, entrada::CamposDe(p.itens(), origens), quem), chave};
}

// The new body's first payroll period, as a value.
Periodo periodoDoNovoOrgao() {
  return Periodo::LeCampos(kMesNovoOrgao, kAnoNovoOrgao);
}

// The body's first period has no source period: its month records come from the old system,
// and no period before it is in this database for it to name (the generation has nothing to
// copy from either way).
bd::Parametros periodo() {
  const Periodo folha = periodoDoNovoOrgao();
  return bd::Parametros(folha)(QStringLiteral("DESCRICAO"), QStringLiteral("FOLHA JANEIRO/2018"))
      .periodo(folha, QStringLiteral("MES_SEFIP"), QStringLiteral("ANO_SEFIP"))(
          QStringLiteral("SITUACAO"), QStringLiteral("ABERTA"))(
          QStringLiteral("D_SITUACAO"), QDate(2018, 1, 1))(QStringLiteral("MENSAGEM"),
                                                           QStringLiteral("BOM TRABALHO!"))(
          QStringLiteral("MENSAGEM_ANIVERSARIO"),
          QStringLiteral("FELIZ ANIVERSÁRIO E MUITAS FELICIDADES!"));
}

// Codes as the old system holds them, without zero-fill, each row checked.
QVector<Escrita> codigoENome(entrada::Gravador& g, bd::Conexao& antigo, const QString& sqlOrigem,
                             const QString& tabela, const QString& colCodigo,
                             const QString& colNome, const QString& tabelaAntiga) {
  bd::Linhas origem;
  LeDoBancoAntigo(kSistemaAntigo, [&] { origem = antigo.consultar(sqlOrigem); });
  QVector<Escrita> r;
  for (const bd::Linha& l : origem) {
    const QString codigo = l[0].texto().trimmed();
    r << Escrita{g.confere(tabela,
                           {{colCodigo, codigo, l.colunas()->nomes().value(0)},
                            {colNome, l[1], l.colunas()->nomes().value(1)}},
                           tabelaAntiga + u' ' + codigo),
                 l[0].texto()};
  }
  return r;
}

// A code of which the register keeps the first character: given whole, for the rule of the
// column to take its first character and name what it left.
bd::Valor codigoInteiro(const bd::Valor& v) {
  return v.nulo() ? v : bd::Valor(v.texto().trimmed());
}

// An old identifier for the employee register's column, read by the column's kind as an older
// column is (a number that lost its zeros in front), in the form the register keeps it; null
// stays null. One its kind refuses is stored as the old system had it and named in `avisos`;
// one written as nothing (zeros, "000.000.000-00") is none, named too.
bd::Valor identificador(const bd::Linha& o, const ColunaAntigaIdentificador& c, const QString& quem,
                        QStringList& avisos) {
  const bd::Valor v = o[c.antiga];
  if (v.nulo()) return v;
  const QString antigo = v.texto().trimmed();
  const arquivos::ParaGuardar p =
      arquivos::ParaOCadastro(QStringLiteral("SERVIDORES"), c.coluna, antigo,
                              arquivos::Origem{arquivos::Forma::ColunaAntiga});
  if (p.problema.isEmpty() && p.vazio && !antigo.isEmpty()) {
    const QString rotulo =
        arquivos::Rotulo(*arquivos::NaturezaDaColuna(QStringLiteral("SERVIDORES"), c.coluna, {}));
    avisos << QStringLiteral("%1: %2 \"%3\" no banco antigo, que nada diz; ficou sem %2.")
                  .arg(quem, rotulo, antigo);
  }
  if (p.problema.isEmpty()) return p.valor;
  avisos << AvisoDocumento(
      quem,
      arquivos::Rotulo(*arquivos::NaturezaDaColuna(QStringLiteral("SERVIDORES"), c.coluna, {})),
      antigo, u'"' + antigo + u'"');
  return antigo;
}

}  // namespace

const QVector<ColunaAntigaIdentificador>& ColunasIdentificadorasNovoOrgao() {
  static const QVector<ColunaAntigaIdentificador> c{
      {QStringLiteral("CPF"), QStringLiteral("CPF"), {}, {}},
      {QStringLiteral("PISPASEP"), QStringLiteral("PISPASEP"), {}, {}},
      {QStringLiteral("TITULO"), QStringLiteral("TITULO"), {}, {}},
      {QStringLiteral("AGENCIA"), QStringLiteral("BANCO_AGENCIA"), {}, {}},
      {QStringLiteral("CONTACORRENTE"), QStringLiteral("BANCO_CONTA"), {}, {}},
  };
  return c;
}

bd::Parametros ServidorDoNovoOrgao(const bd::Linha& o, const QString& chave, QStringList& avisos) {
  const QString quem = arquivos::Dono::Servidor(chave, o["NOME"].texto().trimmed()).nomeia();
  bd::Parametros p{{QStringLiteral("IDSERVIDOR"), chave}, {QStringLiteral("SERVIDOR"), o["NOME"]}};
  for (const ColunaAntigaIdentificador& c : ColunasIdentificadorasNovoOrgao()) {
    // A missing PIS/PASEP is the register's zeros.
    const bool semPis = c.coluna == u"PISPASEP" && o[c.antiga].nulo();
    p(c.coluna, semPis ? bd::Valor(arquivos::VazioGuardado(QStringLiteral("SERVIDORES"), c.coluna))
                       : identificador(o, c, quem, avisos));
  }
  const std::pair<const char*, bd::Valor> demais[] = {
      {"D_NASCIMENTO", o["DATANASCIMENTO"].data()},
      {"D_ADMISSAO", o["DATAADMISSAO"].data()},
      {"PAI", o["NOMEPAI"]},
      {"MAE", o["NOMEMAE"]},
      {"TITULOSECAO", o["SECAO"]},
      {"TITULOZONA", o["ZONA"]},
      {"BANCO_AGENCIA_DIGITO", QStringLiteral("0")},
      {"BANCO_CONTA_DIGITO", QStringLiteral("0")},
      {"IDVINCULO", codigoInteiro(o["CODVINCULOEMPREGATICIO"])},
      // The code the register's list stores ("12 - Demais agentes públicos; ").
      {"CATEGORIA_SEFIP", QStringLiteral("12")},
      {"SEXO", QStringLiteral("M")},
      {"ESTADOCIVIL", QStringLiteral("S")},
      {"REGIME", QStringLiteral("01")},
      {"HOLERITE", QStringLiteral("S")},
      {"IDESCOLARIDADE", codigoInteiro(o["CODESCOLARIDADE"])}};
  for (const auto& [coluna, valor] : demais)
    p(QString::fromLatin1(coluna), valor);
  // Every return and file takes the bond.
  for (const QString& retorno :
       colunas::ComPapel(QStringLiteral("SERVIDORES"), colunas::Papel::Retorno))
    p(retorno, QStringLiteral("S"));
  return p;
}

const QStringList& TabelasNovoOrgao() {
  static const QStringList t = [] {
    QStringList r = {QStringLiteral("FUNCOES"),    QStringLiteral("CENTROS"),
                     QStringLiteral("EVENTOS"),    QStringLiteral("CARGOS"),
                     QStringLiteral("PARAMETROS"), QStringLiteral("LOCACOES"),
                     QStringLiteral("SERVIDORES"), QStringLiteral("MENSAL")};
    for (const QString& t : TabelasQueNomeiamServidores())
      if (!r.contains(t)) r << t;
    return r;
  }();
  return t;
}

namespace {

// The old system's columns each employee's column comes from, for the messages.
const QHash<QString, QString>& origens() {
  static const QHash<QString, QString> o{
      {QStringLiteral("SERVIDOR"), QStringLiteral("NOME")},
      {QStringLiteral("CPF"), QStringLiteral("CPF")},
      {QStringLiteral("PISPASEP"), QStringLiteral("PISPASEP")},
      {QStringLiteral("TITULO"), QStringLiteral("TITULO")},
      {QStringLiteral("BANCO_AGENCIA"), QStringLiteral("AGENCIA")},
      {QStringLiteral("BANCO_CONTA"), QStringLiteral("CONTACORRENTE")},
      {QStringLiteral("D_NASCIMENTO"), QStringLiteral("DATANASCIMENTO")},
      {QStringLiteral("D_ADMISSAO"), QStringLiteral("DATAADMISSAO")},
      {QStringLiteral("PAI"), QStringLiteral("NOMEPAI")},
      {QStringLiteral("MAE"), QStringLiteral("NOMEMAE")},
      {QStringLiteral("TITULOSECAO"), QStringLiteral("SECAO")},
      {QStringLiteral("TITULOZONA"), QStringLiteral("ZONA")},
      {QStringLiteral("IDVINCULO"), QStringLiteral("CODVINCULOEMPREGATICIO")},
      {QStringLiteral("IDESCOLARIDADE"), QStringLiteral("CODESCOLARIDADE")},
      {QStringLiteral("IDCARGO"), QStringLiteral("CODCARGO")},
      {QStringLiteral("IDLOCACAO"), QStringLiteral("CODLOTACAO")},
      {QStringLiteral("SITUACAO"), QStringLiteral("SITUACAO")},
  };
  return o;
}

}  // namespace

ResultadoNovoOrgao NovoOrgao(bd::Conexao* antigo, bd::Conexao& atual, const Progresso& progresso,
                             const std::function<void(const QString&)>& rotulo) {
  ResultadoNovoOrgao r;
  entrada::Problemas problemas;
  entrada::Gravador g(atual, colunas::Caminho::SistemaAntigo, entrada::Politica::DeixaDeFora,
                      problemas);
  for (const QString& t : TabelasNovoOrgao())
    if (t != u"EVENTOS") g.esvazia(t);

  // Everything the old system gives is read and checked before anything is deleted or written:
  // a month record names its employee, position, place and centre as this import makes them.
  QVector<Escrita> centros, cargos, parametros, locacoes, servidores, mensais;
  bd::Linhas antigos;
  if (antigo) {
    {
      bd::Transacao t(atual);
      centros << confere(g, QStringLiteral("CENTROS"),
                         {{QStringLiteral("IDCENTRO"), kCentroNovoOrgao},
                          {QStringLiteral("CENTRO"), nomeDoOrgao(t)}},
                         kCentroNovoOrgao,
                         QStringLiteral("centro de custo %1").arg(kCentroNovoOrgao));
      t.confirmar();
    }
    cargos = codigoENome(g, *antigo, QStringLiteral("SELECT CODCARGO, DESCRICAO FROM CARGOS"),
                         QStringLiteral("CARGOS"), QStringLiteral("IDCARGO"),
                         QStringLiteral("CARGO"), QStringLiteral("cargo"));
    parametros << confere(g, QStringLiteral("PARAMETROS"), periodo(),
                          kMesNovoOrgao + u'/' + kAnoNovoOrgao,
                          QStringLiteral("folha %1/%2").arg(kMesNovoOrgao, kAnoNovoOrgao));
    locacoes = codigoENome(g, *antigo, QStringLiteral("SELECT CODLOTACAO, DESCRICAO FROM LOTACOES"),
                           QStringLiteral("LOCACOES"), QStringLiteral("IDLOCACAO"),
                           QStringLiteral("LOCACAO"), QStringLiteral("lotação"));
    LeDoBancoAntigo(kSistemaAntigo, [&] {
      antigos = antigo->consultar(QStringLiteral(
          "SELECT MATRICULA, NOME, CPF, DATANASCIMENTO, DATAADMISSAO, NOMEPAI, NOMEMAE, PISPASEP, "
          "TITULO, SECAO, ZONA, AGENCIA, CONTACORRENTE, CODVINCULOEMPREGATICIO, CODESCOLARIDADE, "
          "CODCARGO, CODLOTACAO, SITUACAO FROM SERVIDORES ORDER BY MATRICULA"));
    });
    for (int i = 0; i < antigos.size(); ++i) {
      // The n-th old employee takes the n-th running number, and so does his month record.
      const QString chave = ZerosDaColuna(QStringLiteral("SERVIDORES"),
                                          QStringLiteral("IDSERVIDOR"), QString::number(i + 1));
      const bd::Linha& o = antigos[i];
      const QString quem = arquivos::Dono::Servidor(chave, o["NOME"].texto().trimmed()).nomeia();
      servidores << confere(g, QStringLiteral("SERVIDORES"),
                            ServidorDoNovoOrgao(o, chave, r.avisos), o["MATRICULA"].texto(), quem,
                            origens());
      mensais << confere(g, QStringLiteral("MENSAL"),
                         {{QStringLiteral("IDSERVIDOR"), chave},
                          {QStringLiteral("MES"), kMesNovoOrgao},
                          {QStringLiteral("ANO"), kAnoNovoOrgao},
                          {QStringLiteral("IDCARGO"), o["CODCARGO"].texto().trimmed()},
                          {QStringLiteral("IDLOCACAO"), o["CODLOTACAO"].texto().trimmed()},
                          {QStringLiteral("IDCENTRO"), kCentroNovoOrgao},
                          {QStringLiteral("SITUACAO"), o["SITUACAO"]}},
                         chave, quem + QStringLiteral(", registro mensal"), origens());
    }
  }

  bd::Transacao t(atual);
  // It deletes every period with its month records: held in this transaction, which deletes
  // the rows the holds lock.
  regras::ReservaTodasAsFolhas(t, atual, Trabalho::EmpresaNova);
  const int total = 8;
  int feito = 0;
  const auto passo = [&](const char* texto) {
    if (feito > 0 && progresso) progresso(feito, total);
    ++feito;
    if (rotulo) rotulo(QString::fromUtf8(texto));
  };
  const auto grava = [&](const QVector<Escrita>& escritas) {
    for (const Escrita& e : escritas)
      insere(t, g, e, r.deixados);
  };

  // The employees' rows go first, whole, and are told: the new employees are numbered from 1
  // and take codes the old ones had, so a row of an old one left behind (an entry, a loan)
  // would be another person's.
  QStringList apagados;
  for (const QString& tabela : TabelasQueNomeiamServidores())
    if (const int n = t.executar(QStringLiteral("DELETE FROM ") + tabela); n > 0)
      apagados << TextoDeLinhas(tabela, n);
  if (const int n = t.executar(QStringLiteral("DELETE FROM SERVIDORES")); n > 0)
    apagados.prepend(TextoDeLinhas(QStringLiteral("SERVIDORES"), n));
  // The payroll periods, as the declaration says: one a row of another register still names
  // (a payslip batch) stays, told, with the period it names as its source.
  r.mantidos = TextosDasMantidas(entrada::EsvaziaTabela(t, QStringLiteral("PARAMETROS")));
  // The registers the old system fills again are replaced; a row of another code goes as its
  // register deletes it (a post with its values), and stays while other rows still name it (a
  // user's cost centres).
  const auto linhas = [](const QVector<Escrita>& escritas) {
    QVector<entrada::LinhaConferida> r;
    for (const Escrita& e : escritas)
      r << e.linha;
    return r;
  };
  r.mantidos += TextosDasMantidas(
      entrada::EsvaziaParaSubstituir(
          t, g,
          {{QStringLiteral("FUNCOES"), QStringLiteral("IDFUNCAO"), {}},
           {QStringLiteral("CENTROS"), QStringLiteral("IDCENTRO"), linhas(centros)},
           {QStringLiteral("CARGOS"), QStringLiteral("IDCARGO"), linhas(cargos)},
           {QStringLiteral("LOCACOES"), QStringLiteral("IDLOCACAO"), linhas(locacoes)}})
          .mantidas);

  passo("F U N Ç Õ E S");

  passo("C E N T R O S  D E  C U S T O");
  // The month records below name this centre: it exists from the start.
  grava(centros);

  // The events go below, once the entries naming them are gone with the employees.
  passo("E V E N T O S");

  passo("C A R G O S");
  grava(cargos);

  passo("P A R Â M E T R O S");
  grava(parametros);

  passo("L O C A Ç Õ E S");
  grava(locacoes);

  passo("S E R V I D O R E S");
  for (const Escrita& e : servidores) {
    if (e.linha.recusada) continue;  // named in the list of what was not stored
    if (g.insereSeNovo(t, e.linha))
      ++r.servidores;
    else
      r.deixados << QStringLiteral("SERVIDORES: ") + e.chave;
  }

  passo("M E N S A L");
  r.eventosMantidos = esvaziaEventos(t);
  grava(mensais);
  if (progresso) progresso(total, total);
  r.ressalvas = Ressalvas(problemas);
  // An old system that gave no employee (a wrong or empty file) must not empty the registers;
  // without one the clerk asked for the emptying itself.
  if (!antigo || r.servidores > 0) {
    t.confirmar();
    r.apagados = apagados;
  }
  return r;
}

}  // namespace imp
