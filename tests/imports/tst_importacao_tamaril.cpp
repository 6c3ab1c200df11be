#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/nucleo/uGlobal.h"
#include "employees/ImportacaoNoRegistro.h"
#include "employees/uFrm_Servidores.h"
#include "imports/ComumImportacoes.h"
#include "imports/ImportaTamaril.h"
#include "imports/janelas/RegistraImportacoes.h"
#include "support/BancoLegadoTeste.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

namespace {

QStringList coluna(bd::Conexao& c, const QString& sql) {
  QStringList r;
  for (const bd::Linha& l : c.consultar(sql)) {
    QStringList campos;
    for (const bd::Valor& v : l.valores())
      campos << v.texto().trimmed();
    r << campos.join(u'|');
  }
  return r;
}

const QByteArray kBitmap = QByteArray("BM\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00", 12);

// The client's previous database: its employees, their December 2016 accumulations, the
// positions and banks they name, and their dependants. Without `comDependentes` it lacks
// the dependants' table.
void tamaril(bd::Conexao& a, bool comDependentes) {
  for (const char* ddl : {
           "CREATE TABLE CADFUNC (CODFUN INTEGER, NUMMAT VARCHAR(7), NOMFUN VARCHAR(40), DTANAS "
           "DATE, CPFFUN VARCHAR(11), PISFUN VARCHAR(11), SEXFUN VARCHAR(1), ESTCIV VARCHAR(2), "
           "DTAADM DATE, MAE VARCHAR(40), PAI VARCHAR(40), NIVELESC VARCHAR(2), SITFUN "
           "VARCHAR(2), HORMES SMALLINT, TITULO VARCHAR(20), SECAO VARCHAR(10), ZONA "
           "VARCHAR(10), DTAOPC DATE, CARIDE VARCHAR(14), ORGIDE VARCHAR(10), MUNFUN "
           "VARCHAR(20), CEPFUN VARCHAR(9), ENDFUN VARCHAR(60), BAIFUN VARCHAR(20), ESTFUN "
           "VARCHAR(2), LOCAL_NASC VARCHAR(40), FOTO BLOB SUB_TYPE 0)",
           "CREATE TABLE ACUMULOS (CODFUN INTEGER, MES SMALLINT, ANO INTEGER, LOCAL VARCHAR(3), "
           "CODCARGO VARCHAR(4), TABFUN VARCHAR(4), AGENCIA VARCHAR(6), CONBPG VARCHAR(13), "
           "BCOPAG INTEGER)",
           "CREATE TABLE TABFUN (CODFUN VARCHAR(4), DESFUN VARCHAR(40), CBORAIS VARCHAR(6))",
           "CREATE TABLE TBBANCO (CODIGO INTEGER, CODCOMP VARCHAR(3))",
           "INSERT INTO TBBANCO VALUES (1, '237')",
           "INSERT INTO TABFUN VALUES ('0010', 'PROFESSOR', '231205')",
           "INSERT INTO ACUMULOS VALUES (123, 12, 2016, '001', '0010', 'T', '1234', '123456-7', "
           "1)",
           "INSERT INTO ACUMULOS VALUES (123, 11, 2016, '001', '0010', 'T', '9999', '9', 1)",
           "INSERT INTO ACUMULOS VALUES (58, 12, 2016, '001', '0010', 'T', '1111', '1-1', 1)",
           "INSERT INTO ACUMULOS VALUES (58, 12, 2016, '002', '0010', 'T', '2222', '2-2', 1)",
       })
    a.executar(QString::fromLatin1(ddl));
  const QString ins = QStringLiteral(
      "INSERT INTO CADFUNC (CODFUN, NOMFUN, DTANAS, CPFFUN, PISFUN, SEXFUN, DTAADM, MAE, PAI, "
      "NIVELESC, SITFUN, TITULO, SECAO, ZONA, DTAOPC, FOTO) VALUES (:C, :N, :D, :CPF, :PIS, 'F', "
      ":ADM, :MAE, 'JOSE', :NIV, :SIT, '123', '12345', '7', DATE '1899-12-30', :FOTO)");
  a.executar(ins, {{"C", 123},
                   {"N", "ANA"},
                   {"D", QDate(1899, 12, 30)},
                   {"CPF", "12345678901"},
                   {"PIS", ""},
                   {"ADM", QDate(2001, 2, 3)},
                   {"MAE", bd::Valor()},
                   {"NIV", "01"},
                   {"SIT", "20"},
                   {"FOTO", bd::Valor::bytes(kBitmap)}});
  a.executar(ins, {{"C", 57},
                   {"N", "BRUNO"},
                   {"D", QDate(1970, 1, 2)},
                   {"CPF", "98765432100"},
                   {"PIS", "12345678901"},
                   {"ADM", QDate(1899, 12, 30)},
                   {"MAE", "MARIA"},
                   {"NIV", "07"},
                   {"SIT", "01"},
                   {"FOTO", bd::Valor()}});
  a.executar(ins, {{"C", 58},
                   {"N", "CARLOS"},
                   {"D", QDate()},
                   {"CPF", ""},
                   {"PIS", ""},
                   {"ADM", QDate()},
                   {"MAE", "ROSA"},
                   {"NIV", "05"},
                   {"SIT", "38"},
                   {"FOTO", bd::Valor()}});
  if (!comDependentes) return;
  a.executar(QStringLiteral(
      "CREATE TABLE DEPENDEN (ORDEM INTEGER, CODFUN INTEGER, NOMDEP VARCHAR(40), DTANAS DATE, "
      "LOCAL VARCHAR(40), CARTORIO VARCHAR(20), REGISTRO VARCHAR(20), LIVRO VARCHAR(10), FOLHA "
      "VARCHAR(10))"));
  const QString dep = QStringLiteral(
      "INSERT INTO DEPENDEN VALUES (:O, :C, :N, :D, 'MACEIO', '1 OFICIO', '55', 'A2', '10')");
  a.executar(dep, {{"O", 1}, {"C", 123}, {"N", "FILHA UM"}, {"D", QDate(2010, 3, 15)}});
  a.executar(dep, {{"O", 2}, {"C", 123}, {"N", "FILHO DOIS"}, {"D", QDate(1899, 12, 30)}});
  a.executar(dep, {{"O", 3}, {"C", 57}, {"N", "FILHO TRES"}, {"D", QDate(2012, 2, 29)}});
  // Another run of employee 123: numbered 001 again, it collides and is left out.
  a.executar(dep, {{"O", 4}, {"C", 123}, {"N", "FILHO QUATRO"}, {"D", QDate(2015, 1, 1)}});
}

// The columns of an old employee the import reads.
const QStringList kColunasLidas = {"CODFUN",  "NOMFUN", "CPFFUN",    "PISFUN", "AGENCIA",  "CONBPG",
                                   "CODCOMP", "DTANAS", "MAE",       "PAI",    "NIVELESC", "DTAADM",
                                   "SITFUN",  "TITULO", "SECAO",     "ZONA",   "FOTO",     "DTAOPC",
                                   "CARIDE",  "ORGIDE", "SEXFUN",    "MUNFUN", "CEPFUN",   "ENDFUN",
                                   "BAIFUN",  "ESTFUN", "LOCAL_NASC"};

}  // namespace

// The employee register's hidden import from the legacy client database (TAMARIL.FDB), on
// real databases and the real register.
class TstImportacaoTamaril : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  std::optional<BancoLegadoTeste> legado;
  bd::Conexao& con() { return modulo->conexao(); }
  int conta(const QString& tabela) {
    return int(con().valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).inteiro());
  }

  // Opens the register, types the code in the hidden tab and presses its button.
  void importa(const QString& codigo, GravadorMensagens& msg) {
    TFrm_Servidores f;
    Controle<QPushButton>(&f, "Botao_AtivaDesativa")->click();
    f.show();
    auto* abas = f.findChild<QTabWidget*>();
    QVERIFY(abas);
    QVERIFY(!abas->isTabVisible(abas->indexOf(f.findChild<QWidget*>("TabImportacao"))));
    Controle<QLineEdit>(&f, "SSenha")->setText(codigo);
    Controle<QPushButton>(&f, "BitBtn8")->click();
    Q_UNUSED(msg);
  }

 private slots:
  void initTestCase() { RegistraJanelasImportacoes(); }
  void cleanupTestCase() { srv::RegistraImportacaoNoRegistro({}); }

  void init() {
    modulo.emplace();
    Global.SenhaImportacao = QStringLiteral("357");
    Insere(con(), PeriodoTeste{});
    Insere(con(), ServidorTeste{.id = "00000999"});
    Insere(con(), MensalTeste{.servidor = "00000999"});
    InsereCadastrosDasImportacoes(con());
  }
  void cleanup() {
    legado.reset();
    modulo.reset();
  }

  void mapas_data() {
    QTest::addColumn<QString>("antigo");
    QTest::addColumn<QString>("escolaridade");
    QTest::addColumn<QString>("vinculo");
    QTest::newRow("01") << "01"
                        << "7"
                        << "1";
    QTest::newRow("02") << "02"
                        << "2"
                        << "2";
    QTest::newRow("03") << "03"
                        << "1"
                        << "";
    QTest::newRow("04") << "04"
                        << "4"
                        << "";
    QTest::newRow("05") << "05"
                        << "3"
                        << "";
    QTest::newRow("06") << "06"
                        << "6"
                        << "";
    QTest::newRow("07") << "07"
                        << "5"
                        << "";
    QTest::newRow("10") << "10"
                        << "7"
                        << "3";
    QTest::newRow("15") << "15"
                        << "7"
                        << "5";
    QTest::newRow("20") << "20"
                        << "7"
                        << "";
    QTest::newRow("38") << "38"
                        << "7"
                        << "4";
    QTest::newRow("vazio") << ""
                           << "7"
                           << "";
  }
  void mapas() {
    QFETCH(QString, antigo);
    QFETCH(QString, escolaridade);
    QFETCH(QString, vinculo);
    QCOMPARE(imp::EscolaridadeDoTamaril(antigo), escolaridade);
    QCOMPARE(imp::VinculoDoTamaril(antigo), vinculo);
  }

  // The old database brings the registration 999 back as another person, while the register's
  // 999 has a month record: the import is refused, as a warning naming both people and the
  // month, with nothing deleted or written.
  void outraPessoaNaMatriculaNadaMuda() {
    legado.emplace([](bd::Conexao& a) {
      tamaril(a, true);
      a.executar(
          QStringLiteral("INSERT INTO CADFUNC (CODFUN, NOMFUN, CPFFUN, NIVELESC, SITFUN) "
                         "VALUES (999, 'ROBERTO LIMA', '52998224725', '05', '01')"));
    });
    GravadorMensagens msg;
    msg.responder({true});
    importa(QStringLiteral("357"), msg);
    QVERIFY2(
        msg.ultimo().startsWith(QStringLiteral("Atenção, importação cancelada! Nada foi gravado.")),
        qPrintable(msg.ultimo()));
    QVERIFY2(msg.ultimo().contains(QStringLiteral(
                 "O servidor 00000999 é SERVIDOR DE TESTE (sem CPF) e volta como ROBERTO LIMA "
                 "(CPF 529.982.247-25): tem o mês 01/2020.")),
             qPrintable(msg.ultimo()));
    QCOMPARE(msg.ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDSERVIDOR, SERVIDOR FROM SERVIDORES")),
             QStringList{"00000999|SERVIDOR DE TESTE"});
    QCOMPARE(conta(QStringLiteral("MENSAL WHERE IDSERVIDOR = '00000999'")), 1);
  }

  void importacao() {
    legado.emplace([](bd::Conexao& a) { tamaril(a, true); });
    // A consignment line not booked of 999, whom the old database does not bring again, and
    // one of 123, whom it does (the employee number kept as a number).
    for (const char* servidor : {"999", "123"})
      con().executar(
          QStringLiteral("INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, "
                         "N_VALOR) VALUES (:S, 1, 2020, 301, 150)"),
          {{QStringLiteral("S"), QString::fromLatin1(servidor)}});
    GravadorMensagens msg;
    msg.responder({true});
    importa(QStringLiteral("357"), msg);
    QCOMPARE(msg.pedidos().first().texto,
             QStringLiteral("Atenção, os dados de SERVIDORES, DEPENDENTES serão apagados, e também "
                            "as linhas de MENSAL, FINANCEIRO, MATERNIDADE, GRUPOSSERVIDORES, "
                            "SUSTADO, RUBRI_CONSIGNADOS dos servidores que o banco antigo não "
                            "trouxer de novo. Confirma?"));
    QCOMPARE(
        coluna(con(), QStringLiteral(
                          "SELECT IDSERVIDOR, SERVIDOR, CPF, PISPASEP, IDBANCO, BANCO_AGENCIA, "
                          "BANCO_CONTA, BANCO_CONTA_DIGITO, D_NASCIMENTO, D_ADMISSAO, "
                          "D_PISPASEP, MAE, PAI, IDESCOLARIDADE, IDVINCULO, TITULO, TITULOSECAO, "
                          "TITULOZONA, SEXO, DIGITADO FROM SERVIDORES ORDER BY 1")),
        (QStringList{
            "00000057|BRUNO|987.654.321-00|12345678901|00000|00000|000000000000|0|02/01/1970||"
            "|MARIA|JOSE|5|1|00000000000000000123|1234|0007|F|IMPORTADO PELO SISTEMA",
            "00000058|CARLOS|000.000.000-00|000.00000.00.0|00237|01111|000000000001|1|||"
            "|ROSA|JOSE|3|4|00000000000000000123|1234|0007|F|IMPORTADO PELO SISTEMA",
            "00000123|ANA|12345678901|000.00000.00.0|00237|01234|000000123456|7||03/02/2001|"
            "|Mãe não declarada|JOSE|7||00000000000000000123|1234|0007|F|IMPORTADO PELO "
            "SISTEMA"}));
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT B_FOTO FROM SERVIDORES WHERE IDSERVIDOR = "
                                       "'00000123'"))
                 .bytes(),
             kBitmap);
    QVERIFY(con()
                .valor(QStringLiteral("SELECT B_FOTO FROM SERVIDORES WHERE IDSERVIDOR = "
                                      "'00000057'"))
                .nulo());
    QCOMPARE(
        coluna(con(), QStringLiteral("SELECT IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, "
                                     "PERMANENTE, D_NASCIMENTO, D_INSS, D_RPPS, D_IRRF, DOCUMENTO "
                                     "FROM DEPENDENTES ORDER BY 1, 2")),
        (QStringList{"00000057|001|FILHO TRES|FILHO|N|29/02/2012|28/02/2026|28/02/2026|28/02/2033|"
                     "MACEIO Cartório :  1 OFICIO Registro :  55 Livro :",
                     "00000123|001|FILHA UM|FILHO|N|15/03/2010|15/03/2024|15/03/2024|15/03/2031|"
                     "MACEIO Cartório :  1 OFICIO Registro :  55 Livro :",
                     "00000123|002|FILHO DOIS|FILHO|N|||||"
                     "MACEIO Cartório :  1 OFICIO Registro :  55 Livro :"}));
    // The month record of an employee the old database does not bring again goes with him, and
    // is named: no employee stored later under his code inherits it. The second accumulation
    // of 58 and the colliding dependant are listed as left out.
    QCOMPARE(conta(QStringLiteral("MENSAL WHERE IDSERVIDOR = '00000999'")), 0);
    QCOMPARE(conta(QStringLiteral("SERVIDORES WHERE IDSERVIDOR = '00000999'")), 0);
    // So does his loan, by the number it keeps him by; 123's stays his.
    QCOMPARE(coluna(con(), QStringLiteral("SELECT I_IDSERVIDOR FROM RUBRI_CONSIGNADOS")),
             QStringList{"123"});
    const auto mensagem = [&](const QString& comeco) {
      for (const auto& p : msg.pedidos())
        if (p.texto.startsWith(comeco)) return p.texto;
      return QString();
    };
    const QString deixados = mensagem(QStringLiteral("Estes registros foram recusados"));
    QVERIFY2(deixados.contains(QStringLiteral("SERVIDORES: 00000058")), qPrintable(deixados));
    QVERIFY(deixados.contains(QStringLiteral("DEPENDENTES: 00000123-001")));
    QVERIFY2(mensagem(QStringLiteral("Atenção, as linhas destas tabelas"))
                 .contains(QStringLiteral("MENSAL: 1 linha")),
             qPrintable(msg.textos().join(u'\n')));
    QVERIFY2(mensagem(QStringLiteral("Atenção, as linhas destas tabelas"))
                 .contains(QStringLiteral("RUBRI_CONSIGNADOS: 1 linha")),
             qPrintable(msg.textos().join(u'\n')));
    // The voter section of five digits is cut to the four its column keeps, as the import's rule
    // says, and named.
    const QString ressalvas = mensagem(imp::kTituloRessalvas);
    QVERIFY2(ressalvas.contains(QStringLiteral("00000123 - ANA, coluna SECAO: tem 5 caracteres, e "
                                               "a coluna TITULOSECAO guarda 4: gravado \"1234\".")),
             qPrintable(ressalvas));
    // Ana's CPF and Bruno's PIS fail their check digits: kept as the old database had them,
    // never placed in a mask as another number, and named for the clerk to correct.
    const QString documentos = mensagem(imp::kTituloDocumentosQueNaoConferem);
    QVERIFY2(documentos.contains(
                 QStringLiteral("\n00000123 - ANA: CPF \"12345678901\" no banco antigo, gravado "
                                "\"12345678901\"; corrija-o no cadastro.")),
             qPrintable(documentos));
    QVERIFY2(documentos.contains(
                 QStringLiteral("\n00000057 - BRUNO: PIS \"12345678901\" no banco antigo, gravado "
                                "\"12345678901\"; corrija-o no cadastro.")),
             qPrintable(documentos));
  }

  // The bank account is read from its digits, the check digit last, whatever separates them;
  // whatever the new row does not carry as the old database had it (a check digit that does
  // not check, a digit cut, punctuation) is named, quoting both.
  void documentosDoServidorAntigo_data() {
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("agencia");
    QTest::addColumn<QString>("contaAntiga");
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("digito");
    QTest::addColumn<QStringList>("avisos");
    const QString cpf = QStringLiteral("12345678909");
    const auto aviso = [](const char* rotulo, const char* antigo, const char* gravado) {
      return QStringLiteral(
                 "00000007 - JOAO: %1 \"%2\" no banco antigo, gravado %3; "
                 "corrija-o no cadastro.")
          .arg(QString::fromUtf8(rotulo), QString::fromUtf8(antigo), QString::fromUtf8(gravado));
    };
    QTest::newRow("conta só dígitos") << cpf << "1234"
                                      << "1234567"
                                      << "000000123456"
                                      << "7" << QStringList();
    QTest::newRow("conta com hífen") << cpf << "001234"
                                     << "123456-7"
                                     << "000000123456"
                                     << "7" << QStringList();
    QTest::newRow("conta com pontos e X") << cpf << "1234"
                                          << "12.345-X"
                                          << "000000012345"
                                          << "X" << QStringList();
    QTest::newRow("conta sem banco") << cpf << ""
                                     << ""
                                     << "000000000000"
                                     << "0" << QStringList();
    // Twelve digits and the check digit: what the register keeps.
    QTest::newRow("conta de doze dígitos") << cpf << "1234"
                                           << "1234567890123"
                                           << "123456789012"
                                           << "3" << QStringList();
    QTest::newRow("conta longa demais")
        << cpf << "1234"
        << "12345678901234"
        << "23456789012"
        << "3" << QStringList{aviso("conta", "12345678901234", "\"23456789012\" e dígito \"3\"")};
    QTest::newRow("conta com letra")
        << cpf << "1234"
        << "12A45-6"
        << "0000012A45-"
        << "6" << QStringList{aviso("conta", "12A45-6", "\"0000012A45-\" e dígito \"6\"")};
    QTest::newRow("agência com dígito")
        << cpf << "1234-5"
        << "1234567"
        << "000000123456"
        << "7" << QStringList{aviso("agência", "1234-5", "\"34-5\"")};
    QTest::newRow("agência de cinco dígitos") << cpf << "12345"
                                              << "1234567"
                                              << "000000123456"
                                              << "7" << QStringList();
    QTest::newRow("agência longa") << cpf << "123456"
                                   << "1234567"
                                   << "000000123456"
                                   << "7" << QStringList{aviso("agência", "123456", "\"3456\"")};
    // A numeric column that lost the CPF's zero in front gives it back.
    QTest::newRow("CPF sem o zero da frente") << "1234567890"
                                              << "1234"
                                              << "1234567"
                                              << "000000123456"
                                              << "7" << QStringList();
    QTest::newRow("CPF errado") << "12345678900"
                                << "1234"
                                << "1234567"
                                << "000000123456"
                                << "7"
                                << QStringList{aviso("CPF", "12345678900", "\"12345678900\"")};
  }
  void documentosDoServidorAntigo() {
    QFETCH(QString, cpf);
    QFETCH(QString, agencia);
    QFETCH(QString, contaAntiga);
    // The columns the import reads, the others null.
    const QStringList colunas = kColunasLidas;
    QVector<bd::Valor> valores(colunas.size());
    valores[0] = 7;
    valores[1] = "JOAO";
    valores[2] = cpf;
    valores[3] = "";
    valores[4] = agencia;
    valores[5] = contaAntiga;
    const bd::Linha antigo(std::make_shared<const bd::Colunas>(colunas), valores);
    const bd::Parametros novo = imp::ServidorDoTamaril(antigo);
    QHash<QString, QString> gravado;
    for (const auto& [coluna, valor] : novo.itens())
      gravado.insert(coluna, valor.texto());
    QTEST(gravado.value(QStringLiteral("BANCO_CONTA")), "conta");
    QTEST(gravado.value(QStringLiteral("BANCO_CONTA_DIGITO")), "digito");
    QTEST(imp::AvisosDoTamaril(antigo, novo), "avisos");
  }

  // The CEP is read by its kind as every identifier of the old database is: one that lost its
  // zero in front gets it back, and, no check digit confirming it, is named; one the kind
  // refuses is kept as it was and named.
  void cepDoServidorAntigo_data() {
    QTest::addColumn<QString>("antigo");
    QTest::addColumn<QString>("cep");
    QTest::addColumn<QStringList>("avisos");
    const auto aviso = [](const char* antigo, const char* gravado) {
      return QStringLiteral(
                 "00000007 - JOAO: CEP \"%1\" no banco antigo, gravado \"%2\"; corrija-o "
                 "no cadastro.")
          .arg(QLatin1String(antigo), QLatin1String(gravado));
    };
    QTest::newRow("oito dígitos") << "01234-567"
                                  << "01.234-567" << QStringList();
    QTest::newRow("sem pontuação") << "77001000"
                                   << "77.001-000" << QStringList();
    QTest::newRow("sete dígitos") << "1234567"
                                  << "01.234-567" << QStringList{aviso("1234567", "01.234-567")};
    QTest::newRow("nove dígitos") << "123456789"
                                  << "123456789" << QStringList{aviso("123456789", "123456789")};
    QTest::newRow("vazio") << ""
                           << "" << QStringList();
  }
  void cepDoServidorAntigo() {
    QFETCH(QString, antigo);
    const QStringList colunas = kColunasLidas;
    QVector<bd::Valor> valores(colunas.size());
    valores[0] = 7;
    valores[1] = "JOAO";
    valores[colunas.indexOf(QStringLiteral("CEPFUN"))] = antigo;
    const bd::Linha l(std::make_shared<const bd::Colunas>(colunas), valores);
    const bd::Parametros novo = imp::ServidorDoTamaril(l);
    QString cep;
    for (const auto& [coluna, valor] : novo.itens())
      if (coluna == u"CEP") cep = valor.texto();
    QTEST(cep, "cep");
    QTEST(imp::AvisosDoTamaril(l, novo), "avisos");
  }

  void importacaoQueNaoAcontece_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<bool>("comDependentes");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("código errado") << "000" << true << true << "Atenção, senha errada!";
    QTest::newRow("não confirmada") << "357" << false << true << "";
    QTest::newRow("falha no meio")
        << "357" << true << false
        << "Atenção, a importação de servidores do banco Tamaril não terminou";
  }
  void importacaoQueNaoAcontece() {
    QFETCH(QString, codigo);
    QFETCH(bool, confirma);
    QFETCH(bool, comDependentes);
    QFETCH(QString, mensagem);
    legado.emplace([comDependentes](bd::Conexao& a) { tamaril(a, comDependentes); });
    GravadorMensagens msg;
    msg.responder({confirma});
    importa(codigo, msg);
    if (!mensagem.isEmpty()) QVERIFY2(msg.ultimo().startsWith(mensagem), qPrintable(msg.ultimo()));
    if (mensagem.contains(QStringLiteral("não terminou")))
      QVERIFY2(msg.ultimo().contains(QStringLiteral("Nenhum dado foi alterado")),
               qPrintable(msg.ultimo()));
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES")),
             QStringList{"00000999"});
    QCOMPARE(conta(QStringLiteral("DEPENDENTES")), 0);
  }

  // A database with the legacy system's table names but without a table the import reads: the
  // clerk reads that it is no database of that system and which table it lacks, never the
  // engine's "Table unknown"; nothing changes.
  void bancoSemTabelaQueAImportacaoLe() {
    legado.emplace([](bd::Conexao& a) {
      a.executar(QStringLiteral("CREATE TABLE CADFUNC (CODFUN INTEGER)"));
      a.executar(QStringLiteral("CREATE TABLE DEPENDEN (CODFUN INTEGER)"));
    });
    GravadorMensagens msg;
    msg.responder({true});
    importa(QStringLiteral("357"), msg);
    QVERIFY2(msg.ultimo().endsWith(imp::TextoNaoEBancoDoSistema(
                 Global.BancoTamaril, imp::kSistemaTamaril, QStringLiteral("a tabela ACUMULOS"))),
             qPrintable(msg.ultimo()));
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES")),
             QStringList{"00000999"});
  }
};

QTEST_MAIN(TstImportacaoTamaril)
#include "tst_importacao_tamaril.moc"
