#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "app/arquivos/Problemas.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "exports/CensoAtuarial.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace atuarial;

Q_DECLARE_METATYPE(atuarial::Populacao)

namespace {

const QString kCnpj = QStringLiteral("12.345.678/0001-90");
const QString kCnpjAutarquia = QStringLiteral("55.555.555/0001-55");

// A file's lines split into fields; the "; " that ends every line leaves no field behind.
struct Arquivo {
  QStringList cabeca;
  QList<QStringList> linhas;
  bool fimDeLinhaCorreto = true;  // every line ends in ";"

  QString valor(int linha, const QString& coluna) const {
    const qsizetype i = cabeca.indexOf(coluna);
    return i < 0 ? QStringLiteral("<sem coluna>") : linhas.at(linha).value(i);
  }
};

Arquivo Le(const QString& caminho) {
  Arquivo a;
  for (const QString& l : LinhasArquivo(caminho)) {
    if (!l.endsWith(QLatin1Char(';'))) a.fimDeLinhaCorreto = false;
    QStringList campos = l.split(QLatin1Char(';'));
    campos.removeLast();
    if (a.cabeca.isEmpty())
      a.cabeca = campos;
    else
      a.linhas.append(campos);
  }
  return a;
}

void Servidor(bd::Conexao& con, const char* id, const char* nome, const char* vinculo,
              const char* situacao, const char* centro, const char* locacao) {
  ::Insere(con, ServidorTeste{.id = QString::fromLatin1(id),
                              .nome = QString::fromLatin1(nome),
                              .vinculo = QString::fromLatin1(vinculo)});
  con.executar(QStringLiteral("UPDATE SERVIDORES SET CPF = '123.456.789-09', SEXO = 'F', "
                              "ESTADOCIVIL = 'C', D_NASCIMENTO = '1980-01-02' "
                              "WHERE IDSERVIDOR = :ID"),
               {{QStringLiteral("ID"), id}});
  if (situacao)
    ::Insere(con, MensalTeste{.servidor = QString::fromLatin1(id),
                              .mes = QStringLiteral("05"),
                              .cargo = QStringLiteral("0001"),
                              .centro = QString::fromLatin1(centro),
                              .locacao = QString::fromLatin1(locacao),
                              .bruto = R("1800,00"),
                              .situacaoFuncional = QString::fromLatin1(situacao)});
}

void Dependente(bd::Conexao& con, const char* servidor, int n, const QDate& nascimento,
                const char* tipo, const char* permanente) {
  con.executar(QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, "
                              "TIPO, D_NASCIMENTO, PERMANENTE) VALUES (:S, :ID, 'X', :T, :D, :P)"),
               {{QStringLiteral("S"), servidor},
                {QStringLiteral("ID"), QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'))},
                {QStringLiteral("T"), tipo},
                {QStringLiteral("D"), nascimento},
                {QStringLiteral("P"), permanente}});
}

}  // namespace

// The census of May 2020:
//   00000001 ANA, active, one child born 31/05/2012, RPPS line base 2500,50 contribution 275,00.
//   00000002 BETO, active, twelve dependants, no RPPS line, no gross pay, work place of
//            secretariat 0004, cost centre of a unit the installation does not list.
//   00000003 CAIO, active, bond "2".  00000004 DORA, retired.  00000005 EVA, pensioner.
//   00000006 FABIO, active in April only.
class TstCensoAtuarial : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  std::optional<QTemporaryDir> saida;
  bd::Conexao& con() { return banco->conexao(); }

  Sessao sessao() const {
    return {
        Periodo::De(5, 2020), QStringLiteral("99.999.999/0001-99"), QStringLiteral("PREFEITURA"),
        arquivos::LeUnidades({QStringLiteral("0001 - 01 - 12.345.678/0001-90 - FUNDO; DE SAUDE")})};
  }
  Arquivo gera(Populacao p, Orgao orgao, const Escolhas& e) {
    Gera(con(), saida->path(), p, e, sessao(), orgao);
    return Le(saida->filePath(NomeArquivo(p)));
  }
  Arquivo gera(Populacao p, Orgao orgao = Orgao::Corpo) { return gera(p, orgao, Escolhas(p)); }

 private slots:
  void init() {
    banco.emplace();
    saida.emplace();
    for (const char* s : {
             "INSERT INTO CARGOS (IDCARGO, CARGO, CARGO_ESPECIFICACAO, CARGO_ELEGIBILIDADE) "
             "VALUES ('0001', 'PROFESSOR', '2', '3')",
             "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0004', 'Saude')",
             "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0003', 'Educacao')",
             "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA) VALUES ('0001', 'A', '0003')",
             "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA) VALUES ('0002', 'B', '0004')",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) "
             "VALUES ('0012', 'SAUDE', '0001', '12.345.678/0001-90')",
             "INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) "
             "VALUES ('0013', 'AUTARQUIA', '0009', '55.555.555/0001-55')",
         })
      con().executar(QString::fromLatin1(s));
    ::Insere(con(), OrgaoTeste{.cnpj = kCnpjAutarquia, .nome = QStringLiteral("AUTARQUIA X")});
    Servidor(con(), "00000001", "ANA", "1", "TRABALHANDO", "0012", "0001");
    Servidor(con(), "00000002", "BETO", "1", "TRABALHANDO", "0013", "0002");
    Servidor(con(), "00000003", "CAIO", "2", "TRABALHANDO", "0012", "0001");
    Servidor(con(), "00000004", "DORA", "1", "APOSENTADO", "0012", "0001");
    Servidor(con(), "00000005", "EVA", "1", "PENSIONISTA", "0012", "0001");
    Servidor(con(), "00000006", "FABIO", "1", nullptr, nullptr, nullptr);
    ::Insere(con(), MensalTeste{.servidor = QStringLiteral("00000006"),
                                .mes = QStringLiteral("04"),
                                .situacaoFuncional = QStringLiteral("TRABALHANDO")});
    con().executar(
        QStringLiteral("UPDATE MENSAL SET N_BRUTO = NULL WHERE IDSERVIDOR = "
                       "'00000002'"));
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET PENSAO_MATRICULA = '00000099', PENSAO_CPF = '111.111.111-11', "
        "PENSAO_FALECIMENTO = '2019-12-31', PENSAO_RELACAO = '1 - Cônjuge, a companheira, o "
        "companheiro' WHERE IDSERVIDOR = '00000005'"));
    ::Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000001"),
                                    .mes = QStringLiteral("05"),
                                    .evento = QStringLiteral("997"),
                                    .tipo = QStringLiteral("D"),
                                    .valor = R("275,00"),
                                    .base = R("2500,50")});
    Dependente(con(), "00000001", 1, QDate(2012, 5, 31), "FILHO", "N");
    // BETO: twelve dependants, the two youngest born after every other; two born the same day.
    for (int n = 1; n <= 12; ++n)
      Dependente(con(), "00000002", 13 - n, QDate(1990 + (n + 1) / 2 * 2, 1, 1),
                 n == 1 ? "CONJUGE" : "FILHO", n == 2 ? "S" : "N");
  }
  void cleanup() {
    saida.reset();
    banco.reset();
  }

  void numero_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("uma casa") << "2500,50"
                              << "2500,5";
    QTest::newRow("inteiro") << "1800,00"
                             << "1800";
    QTest::newRow("zero") << "0,00"
                          << "0";
    QTest::newRow("centavos") << "0,05"
                              << "0,05";
    QTest::newRow("negativo") << "-3,25"
                              << "-3,25";
  }
  void numero() {
    QFETCH(QString, valor);
    QFETCH(QString, texto);
    QCOMPARE(Numero(R(qPrintable(valor))), texto);
  }

  void colunasEmTodasAsLinhas_data() {
    QTest::addColumn<Populacao>("populacao");
    QTest::addColumn<int>("colunas");
    QTest::addColumn<QStringList>("matriculas");
    QTest::newRow("ativos") << Populacao::Ativos << 69
                            << QStringList{QStringLiteral("00000001"), QStringLiteral("00000002")};
    QTest::newRow("aposentados") << Populacao::Aposentados << 63
                                 << QStringList{QStringLiteral("00000004")};
    QTest::newRow("pensionistas") << Populacao::Pensionistas << 31
                                  << QStringList{QStringLiteral("00000005")};
  }
  void colunasEmTodasAsLinhas() {
    QFETCH(Populacao, populacao);
    QFETCH(int, colunas);
    QFETCH(QStringList, matriculas);
    for (Orgao orgao : {Orgao::Corpo, Orgao::UnidadeDoCentro}) {
      const Arquivo a = gera(populacao, orgao);
      QVERIFY(a.fimDeLinhaCorreto);
      QCOMPARE(a.cabeca, Colunas(populacao));
      QCOMPARE(a.cabeca.size(), colunas);
      QStringList lidas;
      for (int i = 0; i < a.linhas.size(); ++i) {
        QCOMPARE(a.linhas.at(i).size(), colunas);
        lidas << a.valor(i, QStringLiteral("MATRICULA"));
      }
      QCOMPARE(lidas, matriculas);
    }
  }

  void ativoComUmFilho() {
    const Arquivo a = gera(Populacao::Ativos);
    const QList<QPair<const char*, const char*>> esperado = {
        {"ANO_REFERENCIA", "2020"},
        {"MES_REFERENCIA", "05"},
        {"CNPJ_ORGAO", "99.999.999/0001-99"},
        {"ORGAO_ENTIDADE", "PREFEITURA"},
        {"CARGO_TIPO", "2"},
        {"ELEGIBILIDADE_CRITERIO", "3"},
        {"SEXO", "1"},
        {"ESTADOCIVIL", "2"},
        {"D_NASCIMENTO", "02/01/1980"},
        {"DATA_INGRESSO", "04/01/2010"},
        {"VINCULO", "1"},
        {"BASE_CONTRIBUICAO", "2500,5"},
        {"REMUNERACAO_MENSAL_TOTAL", "1800"},
        {"CONTRIBUICAO_MENSAL", "275"},
        {"NUMERO_DEPENDENTES", "1"},
        {"D1_NASCIMENTO", "2012-05-31"},
        {"D1_CONDICAO", "1"},
        {"D1_TIPO_DEPENDENCIA", "2"},
        {"D2_NASCIMENTO", ""},
        {"D10_TIPO_DEPENDENCIA", ""},
    };
    for (const auto& [coluna, valor] : esperado)
      QCOMPARE(a.valor(0, QString::fromLatin1(coluna)), QString::fromLatin1(valor));
  }

  void dozeDependentesPorNascimento() {
    const Arquivo a = gera(Populacao::Ativos);
    QCOMPARE(a.valor(1, QStringLiteral("NUMERO_DEPENDENTES")), QStringLiteral("12"));
    QStringList nascimentos, tipos, condicoes;
    for (int n = 1; n <= 10; ++n) {
      nascimentos << a.valor(1, QStringLiteral("D%1_NASCIMENTO").arg(n));
      tipos << a.valor(1, QStringLiteral("D%1_TIPO_DEPENDENCIA").arg(n));
      condicoes << a.valor(1, QStringLiteral("D%1_CONDICAO").arg(n));
    }
    QCOMPARE(nascimentos,
             (QStringList{"1992-01-01", "1992-01-01", "1994-01-01", "1994-01-01", "1996-01-01",
                          "1996-01-01", "1998-01-01", "1998-01-01", "2000-01-01", "2000-01-01"}));
    // Born the same day: by code (the spouse is 012, the permanent child 011).
    QCOMPARE(tipos.mid(0, 2), (QStringList{"2", "1"}));
    QCOMPARE(condicoes.mid(0, 2), (QStringList{"2", "1"}));
    QCOMPARE(a.valor(1, QStringLiteral("BASE_CONTRIBUICAO")), QString());
    QCOMPARE(a.valor(1, QStringLiteral("CONTRIBUICAO_MENSAL")), QString());
    QCOMPARE(a.valor(1, QStringLiteral("REMUNERACAO_MENSAL_TOTAL")), QStringLiteral("0"));
  }

  void secretariaEscolhida() {
    Escolhas e(Populacao::Ativos);
    e.secretaria = QStringLiteral("0004");
    const Arquivo a = gera(Populacao::Ativos, Orgao::Corpo, e);
    QCOMPARE(a.linhas.size(), 1);
    QCOMPARE(a.valor(0, QStringLiteral("MATRICULA")), QStringLiteral("00000002"));
    QCOMPARE(Conta(con(), Populacao::Ativos, e, sessao()), 1);
    QCOMPARE(Conta(con(), Populacao::Ativos, Escolhas(Populacao::Ativos), sessao()), 2);
    QCOMPARE(Secretarias(con()), (QStringList{"TODAS", "0003-EDUCACAO", "0004-SAUDE"}));
  }

  // Each file starts on the first item of its own lists: the retirees' file never says
  // "1 - Servidores Ativos".
  void escolhasIniciaisDeCadaArquivo_data() {
    QTest::addColumn<Populacao>("populacao");
    QTest::addColumn<QString>("coberta");
    QTest::addColumn<QString>("beneficio");
    QTest::newRow("ativos") << Populacao::Ativos << "1"
                            << "";
    QTest::newRow("aposentados") << Populacao::Aposentados << "4"
                                 << "1";
    QTest::newRow("pensionistas") << Populacao::Pensionistas << ""
                                  << "";
  }
  void escolhasIniciaisDeCadaArquivo() {
    QFETCH(Populacao, populacao);
    QFETCH(QString, coberta);
    QFETCH(QString, beneficio);
    const Escolhas e(populacao);
    QCOMPARE(e.populacao, coberta);
    QCOMPARE(e.tipoBeneficio, beneficio);
    QCOMPARE(e.composicao, QStringLiteral("1"));
    QCOMPARE(e.poder, QStringLiteral("1"));
    QCOMPARE(e.secretaria, QStringLiteral("TODA"));
    if (populacao != Populacao::Pensionistas)
      QCOMPARE(gera(populacao).valor(0, QStringLiteral("POPULACAO_COBERTA")), coberta);
  }

  // A code the file's list does not offer is refused before anything is written.
  void codigoForaDaListaDoArquivo() {
    try {
      Gera(con(), saida->path(), Populacao::Aposentados, Escolhas(Populacao::Ativos), sessao(),
           Orgao::Corpo);
      QFAIL("gerou");
    } catch (const ErroFolha& e) {
      QCOMPARE(e.texto(), QStringLiteral("Atenção, procedimento cancelado! O código \"1\" não é "
                                         "da lista \"População Coberta\" do arquivo "
                                         "Aposentados.csv."));
    }
    QVERIFY(!QFile::exists(saida->filePath(NomeArquivo(Populacao::Aposentados))));
  }

  void escolhasDoDialogo() {
    Escolhas e(Populacao::Aposentados);
    e.composicao = QStringLiteral("3");
    e.poder = QStringLiteral("2");
    e.populacao = QStringLiteral("4");
    e.tipoBeneficio = QStringLiteral("7");
    const Arquivo a = gera(Populacao::Aposentados, Orgao::Corpo, e);
    QCOMPARE(a.valor(0, QStringLiteral("COMPOSICAO_MASSA")), QStringLiteral("3"));
    QCOMPARE(a.valor(0, QStringLiteral("PODER")), QStringLiteral("2"));
    QCOMPARE(a.valor(0, QStringLiteral("POPULACAO_COBERTA")), QStringLiteral("4"));
    QCOMPARE(a.valor(0, QStringLiteral("TIPO_BENEFICIO")), QStringLiteral("7"));
  }

  void orgaoDoCentro() {
    const Arquivo a = gera(Populacao::Ativos, Orgao::UnidadeDoCentro);
    // The unit's name from the installation's list; a ";" inside it written as a blank.
    QCOMPARE(a.valor(0, QStringLiteral("CNPJ_ORGAO")), kCnpj);
    QCOMPARE(a.valor(0, QStringLiteral("ORGAO_ENTIDADE")), QStringLiteral("FUNDO  DE SAUDE"));
    // A unit the list lacks: the body row of its CNPJ.
    QCOMPARE(a.valor(1, QStringLiteral("CNPJ_ORGAO")), kCnpjAutarquia);
    QCOMPARE(a.valor(1, QStringLiteral("ORGAO_ENTIDADE")), QStringLiteral("AUTARQUIA X"));
  }

  void pensionista() {
    const Arquivo a = gera(Populacao::Pensionistas);
    QCOMPARE(a.valor(0, QStringLiteral("MATRICULA_INSTITUIDOR")), QStringLiteral("00000099"));
    QCOMPARE(a.valor(0, QStringLiteral("FALECIMENTO_INSTITUIDOR")), QStringLiteral("31/12/2019"));
    QCOMPARE(a.valor(0, QStringLiteral("NASCIMENTO_INSTITUIDOR")), QString());
    QCOMPARE(a.valor(0, QStringLiteral("RELACAO_PENSIONISTA_INSTITUIDOR")), QStringLiteral("1"));
    QCOMPARE(a.valor(0, QStringLiteral("BENEFICIO_MENSAL_TOTAL")), QStringLiteral("1800"));
  }

  // The CPF in the register's mask however it is stored; a short one as stored.
  void cpfGuardadoDeQualquerModo_data() {
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("escrito");
    QTest::newRow("pontuado") << "738.098.933-23"
                              << "738.098.933-23";
    QTest::newRow("só dígitos") << "73809893323"
                                << "738.098.933-23";
    QTest::newRow("só o traço") << "738098933-23"
                                << "738.098.933-23";
    QTest::newRow("curto") << " 123 "
                           << "123";
  }
  void cpfGuardadoDeQualquerModo() {
    QFETCH(QString, guardado);
    QFETCH(QString, escrito);
    con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = :C, PENSAO_CPF = :C"),
                   {{QStringLiteral("C"), guardado}});
    QCOMPARE(gera(Populacao::Ativos).valor(0, QStringLiteral("CPF")), escrito);
    QCOMPARE(gera(Populacao::Aposentados).valor(0, QStringLiteral("CPF")), escrito);
    const Arquivo pensao = gera(Populacao::Pensionistas);
    QCOMPARE(pensao.valor(0, QStringLiteral("CPF")), escrito);
    QCOMPARE(pensao.valor(0, QStringLiteral("CPF_INSTITUIDOR")), escrito);
  }

  // A person whose CPF (or the pension founder's) is missing or fails its check digits, or
  // whose PIS fails its own, is still written; the run names him. The organ's CNPJ is named
  // when it fails its check digits.
  void documentosInvalidos_data() {
    QTest::addColumn<Populacao>("populacao");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("pendencia");
    QTest::newRow("ativo CPF curto")
        << Populacao::Ativos << "CPF" << QVariant("123") << "00000001 - ANA: CPF \"123\" inválido";
    QTest::newRow("ativo CPF nulo")
        << Populacao::Ativos << "CPF" << QVariant() << "00000001 - ANA: CPF não informado";
    QTest::newRow("ativo CPF brancos")
        << Populacao::Ativos << "CPF" << QVariant("  ") << "00000001 - ANA: CPF não informado";
    QTest::newRow("aposentado CPF dígito errado")
        << Populacao::Aposentados << "CPF" << QVariant("123.456.789-00")
        << "00000004 - DORA: CPF \"123.456.789-00\" inválido";
    QTest::newRow("aposentado PIS errado")
        << Populacao::Aposentados << "PISPASEP" << QVariant("123.45678.90-1")
        << "00000004 - DORA: PIS \"123.45678.90-1\" inválido";
    QTest::newRow("instituidor sem CPF") << Populacao::Pensionistas << "PENSAO_CPF" << QVariant("")
                                         << "00000005 - EVA: CPF do instituidor não informado";
    QTest::newRow("pensionista CPF curto") << Populacao::Pensionistas << "CPF" << QVariant("123")
                                           << "00000005 - EVA: CPF \"123\" inválido";
  }
  void documentosInvalidos() {
    QFETCH(Populacao, populacao);
    QFETCH(QString, coluna);
    QFETCH(QVariant, valor);
    QFETCH(QString, pendencia);
    con().executar(QStringLiteral("UPDATE SERVIDORES SET PENSAO_CPF = '738.098.933-23'"));
    const bd::Valor v = valor.isValid() ? bd::Valor(valor.toString()) : bd::Valor();
    con().executar(QStringLiteral("UPDATE SERVIDORES SET %1 = :V").arg(coluna),
                   {{QStringLiteral("V"), v}});
    Sessao s = sessao();
    s.orgaoCnpj = QStringLiteral("11.222.333/0001-81");
    arquivos::ListaProblemas pendencias;
    const int pessoas = Gera(con(), saida->path(), populacao, Escolhas(populacao), s, Orgao::Corpo,
                             {}, &pendencias);
    QVERIFY(pessoas >= 1);
    QCOMPARE(Le(saida->filePath(NomeArquivo(populacao))).linhas.size(), pessoas);
    QVERIFY2(pendencias.linhas(arquivos::Gravidade::Aviso).contains(pendencia),
             qPrintable(pendencias.avisos()));

    s.orgaoCnpj = QStringLiteral("99.999.999/0001-99");
    arquivos::ListaProblemas comOrgao;
    Gera(con(), saida->path(), populacao, Escolhas(populacao), s, Orgao::Corpo, {}, &comOrgao);
    QCOMPARE(comOrgao.linhas(arquivos::Gravidade::Aviso).first(),
             QStringLiteral("Em \"perfis.ini (OrgaoCNPJ)\": CNPJ \"99.999.999/0001-99\" inválido"));
  }

  // The organ of a line in the census by unit: a unit CNPJ that fails its check digits is
  // named once, with its unit and where to correct it, however many persons it has.
  void cnpjDaUnidadeDoCentro() {
    con().executar(
        QStringLiteral("UPDATE CENTROS SET CNPJ_UA = '12.345.678/0001-91' "
                       "WHERE IDCENTRO = '0012'"));
    arquivos::ListaProblemas problemas;
    Gera(con(), saida->path(), Populacao::Ativos, Escolhas(Populacao::Ativos), sessao(),
         Orgao::UnidadeDoCentro, {}, &problemas);
    QCOMPARE(problemas.linhas(arquivos::Gravidade::Aviso)
                 .filter(QStringLiteral("unidade autônoma 0001")),
             QStringList{QStringLiteral("Em \"Centros de Custos, unidade autônoma 0001\": CNPJ "
                                        "\"12.345.678/0001-91\" inválido")});
  }

  // The actuary identifies a person by the CPF: two people under one are both named, in every
  // file, and written as the register has them; one person with two bonds (the same name,
  // however typed) is one. A pension's founder shared by pensioners is no one's key.
  void umCpfDuasPessoas_data() {
    QTest::addColumn<QString>("nomeDoBeto");
    QTest::addColumn<bool>("nomeado");
    QTest::newRow("duas pessoas") << QStringLiteral("BETO") << true;
    QTest::newRow("dois vínculos") << QStringLiteral("ána") << false;
  }
  void umCpfDuasPessoas() {
    QFETCH(QString, nomeDoBeto);
    QFETCH(bool, nomeado);
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N WHERE IDSERVIDOR = '00000002'"),
        {{QStringLiteral("N"), nomeDoBeto}});
    // Every person of the scenario has CPF 123.456.789-09; ANA and BETO are the actives.
    arquivos::ListaProblemas problemas;
    QCOMPARE(Gera(con(), saida->path(), Populacao::Ativos, Escolhas(Populacao::Ativos), sessao(),
                  Orgao::Corpo, {}, &problemas),
             2);
    const QStringList chaves =
        problemas.linhas(arquivos::Gravidade::Aviso).filter(QStringLiteral("nomes diferentes"));
    QCOMPARE(chaves, nomeado
                         ? QStringList{QStringLiteral(
                               "CPF \"123.456.789-09\" em nomes diferentes (duas pessoas não têm o "
                               "mesmo CPF): 00000001 - ANA; 00000002 - BETO")}
                         : QStringList());
    // Two pensioners of one founder.
    con().executar(
        QStringLiteral("UPDATE MENSAL SET SITUACAOFUNCIONAL = 'PENSIONISTA' "
                       "WHERE IDSERVIDOR = '00000004'"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = '738.098.933-23', PENSAO_CPF = "
                       "'111.444.777-35' WHERE IDSERVIDOR IN ('00000004', '00000005')"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = '529.982.247-25' "
                       "WHERE IDSERVIDOR = '00000005'"));
    arquivos::ListaProblemas pensao;
    QCOMPARE(Gera(con(), saida->path(), Populacao::Pensionistas, Escolhas(Populacao::Pensionistas),
                  sessao(), Orgao::Corpo, {}, &pensao),
             2);
    QVERIFY2(!pensao.avisos().contains(QStringLiteral("nomes diferentes")),
             qPrintable(pensao.avisos()));
  }

  void semNinguemSoOCabecalho() {
    con().executar(QStringLiteral("DELETE FROM MENSAL"));
    const Arquivo a = gera(Populacao::Ativos);
    QCOMPARE(a.cabeca.size(), 69);
    QVERIFY(a.linhas.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TstCensoAtuarial)
#include "tst_censo_atuarial.moc"
