#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <future>
#include <limits>
#include <numeric>
#include <type_traits>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/dados/uWin1252.h"
#include "support/BancoTeste.h"

using bd::Valor;

// Money binds as Dinheiro; a floating-point value only when named (Valor(0.1)), so a computed
// double cannot reach a money column by accident. Checked where the code would be compiled.
static_assert(!std::is_convertible_v<double, Valor>);
static_assert(!std::is_convertible_v<long double, Valor>);
static_assert(!std::is_convertible_v<float, Valor>);
static_assert(!std::is_convertible_v<std::pair<QString, double>, std::pair<QString, Valor>>);
static_assert(std::is_constructible_v<Valor, double>);
static_assert(std::is_convertible_v<Dinheiro, Valor>);
static_assert(std::is_convertible_v<int, Valor>);

// The data layer against a real embedded database: the pitfalls a payroll cannot live
// with (money through floating point, padded codes, lost accents, half-written changes).
class TstDados : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco;
  bd::Conexao& con() { return banco->conexao(); }

 private slots:
  void init() {
    banco = std::make_unique<BancoTeste>();
    con().executar(QStringLiteral(
        "CREATE TABLE T_DADOS (ID INTEGER NOT NULL PRIMARY KEY, COD CHAR(2), NOME VARCHAR(60), "
        "VALOR NUMERIC(15,2), TAXA NUMERIC(15,4), DIA DATE, MOMENTO TIMESTAMP, TEXTO BLOB SUB_TYPE "
        "TEXT, BRUTO BLOB SUB_TYPE BINARY, REAL_ DOUBLE PRECISION, ATIVO BOOLEAN)"));
  }
  void cleanup() { banco.reset(); }

  void textoComAcentosVoltaIgual_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("acentos e travessão") << QStringLiteral("Ação nº 1 – Conceição");
    QTest::newRow("faixa 80-9F") << QStringLiteral("€ ‚ƒ„…†‡ˆ‰Š‹Œ Ž ‘’“”•—˜™š›œ žŸ");
    QTest::newRow("aspas simples") << QStringLiteral("D'Ávila");
    QTest::newRow("vazio") << QString(QLatin1String(""));
  }
  void textoComAcentosVoltaIgual() {
    QFETCH(QString, texto);
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (1, :NOME)"),
                   {{"NOME", texto}});
    const Valor v = con().valor(QStringLiteral("SELECT NOME FROM T_DADOS WHERE ID = 1"));
    QVERIFY(!v.nulo());
    QCOMPARE(v.texto(), texto);
    // The bytes stored are the Windows-1252 ones, as other programs reading the file expect.
    const Valor octetos = con().valor(
        QStringLiteral("SELECT CAST(NOME AS VARCHAR(60) CHARACTER SET OCTETS) FROM T_DADOS"));
    QCOMPARE(octetos.bytes().size(), texto.size());
  }

  void dinheiroExato_data() {
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("1234.56") << qint64(123456);
    QTest::newRow("-0.01") << qint64(-1);
    QTest::newRow("zero") << qint64(0);
    QTest::newRow("grande") << qint64(99999999999999LL);
    QTest::newRow("0.29") << qint64(29);  // 0.29 * 100 is 28.999... in double
  }
  // A column found by name in any case, once; a missing one is no value.
  void colunaProcuradaPorNome() {
    const auto linhas =
        con().consultar(QStringLiteral("SELECT 7 AS NUMERO, 'A' AS LETRA FROM RDB$DATABASE"));
    const bd::Linha& l = linhas.front();
    QVERIFY(l.procura(QStringLiteral("LETRA")));
    QCOMPARE(l.procura(QStringLiteral("LETRA"))->texto(), QStringLiteral("A"));
    QCOMPARE(l.procura(QStringLiteral("numero"))->inteiro(), 7);
    QVERIFY(!l.procura(QStringLiteral("OUTRA")));
    QCOMPARE(l[QStringLiteral("Letra")].texto(), QStringLiteral("A"));
  }

  // The names of a result: any case, accents included; the first of two equal names; names
  // that differ in one inner letter only; more names than the table's first size.
  void colunasPorNome_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("indice");
    QTest::newRow("como guardado") << QStringLiteral("IDSERVIDOR") << 0;
    QTest::newRow("minúsculas") << QStringLiteral("idservidor") << 0;
    QTest::newRow("acentos") << QStringLiteral("descrição") << 2;
    QTest::newRow("misturado") << QStringLiteral("Descrição") << 2;
    QTest::newRow("repetido: o primeiro") << QStringLiteral("ABCDE") << 3;
    QTest::newRow("só uma letra do meio difere") << QStringLiteral("ABCXE") << 4;
    QTest::newRow("guardado em minúsculas") << QStringLiteral("VALOR") << 5;
    QTest::newRow("última") << QStringLiteral("C14") << 20;
    QTest::newRow("ausente") << QStringLiteral("ABCYE") << -1;
    QTest::newRow("vazio") << QString() << -1;
  }
  void colunasPorNome() {
    QFETCH(QString, nome);
    QFETCH(int, indice);
    QStringList nomes{QStringLiteral("IDSERVIDOR"), QStringLiteral("NOME"),
                      QStringLiteral("DESCRIÇÃO"),  QStringLiteral("ABCDE"),
                      QStringLiteral("ABCXE"),      QStringLiteral("valor"),
                      QStringLiteral("abcde")};
    for (int i = 1; nomes.size() < 21; ++i)
      nomes << QStringLiteral("C%1").arg(i);
    const bd::Colunas colunas(nomes);
    QCOMPARE(colunas.indice(nome), indice);
  }

  // The plain form of an amount the logs and several files write: a point before two decimals,
  // a minus sign in front, even for the most negative amount.
  void dinheiroTextoSimples_data() {
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("texto");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("0.00");
    QTest::newRow("centavos") << qint64(5) << QStringLiteral("0.05");
    QTest::newRow("dezenas de centavos") << qint64(90) << QStringLiteral("0.90");
    QTest::newRow("um real") << qint64(100) << QStringLiteral("1.00");
    QTest::newRow("milhares") << qint64(123456) << QStringLiteral("1234.56");
    QTest::newRow("negativo") << qint64(-1) << QStringLiteral("-0.01");
    QTest::newRow("negativo grande") << qint64(-9999999999901) << QStringLiteral("-99999999999.01");
    QTest::newRow("maior") << std::numeric_limits<qint64>::max()
                           << QStringLiteral("92233720368547758.07");
    QTest::newRow("menor") << std::numeric_limits<qint64>::min()
                           << QStringLiteral("-92233720368547758.08");
  }
  void dinheiroTextoSimples() {
    QFETCH(qint64, centavos);
    QTEST(Dinheiro::deCentavos(centavos).textoSimples(), "texto");
  }

  void dinheiroExato() {
    QFETCH(qint64, centavos);
    const Dinheiro d = Dinheiro::deCentavos(centavos);
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, VALOR) VALUES (1, :V)"), {{"V", d}});
    QCOMPARE(con().valor(QStringLiteral("SELECT VALOR FROM T_DADOS")).dinheiro(), d);
    // And the engine itself holds exactly that amount.
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT COUNT(*) FROM T_DADOS WHERE VALOR * 100 = :C"),
                        {{"C", centavos}})
                 .inteiro(),
             qint64(1));
    bd::Transacao t(con());
    bd::Comando c(con(), QStringLiteral("SELECT VALOR FROM T_DADOS"));
    bd::Cursor cur = c.abrir(t);
    QVERIFY(cur.proximo());
    QCOMPARE(cur.dinheiro(0), d);
  }

  void numericDeQuatroCasas() {
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, TAXA) VALUES (1, :T)"),
                   {{"T", bd::Decimal{123456, -4}}});
    const Valor v = con().valor(QStringLiteral("SELECT TAXA FROM T_DADOS"));
    QCOMPARE(v.decimal(), (bd::Decimal{123456, -4}));
    QCOMPARE(v.texto(), QStringLiteral("12,3456"));
    QCOMPARE(v.dinheiro(), Dinheiro::deCentavos(1235));  // 12.3456 to the nearest cent
  }

  void charMantemLargura() {
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, COD) VALUES (1, :C)"), {{"C", "7"}});
    QCOMPARE(con().valor(QStringLiteral("SELECT COD FROM T_DADOS")).texto(), QStringLiteral("7 "));
    // Compared as text the padded code still finds the row.
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT ID FROM T_DADOS WHERE COD = :C"), {{"C", "7"}})
                 .inteiro(),
             qint64(1));
  }

  // Rows read unordered and put in order in memory come out as the engine's ORDER BY gives
  // them: byte order of the code page, trailing spaces not counted, a text before the
  // longer ones it begins (even before a tab).
  void ordemDosTextosComoADoBanco() {
    const QStringList textos = {
        QStringLiteral("10"),      QStringLiteral("1"),    QStringLiteral("1 "),
        QStringLiteral("1!"),      QStringLiteral("1\t"),  QStringLiteral(""),
        QStringLiteral("€"),       QStringLiteral("Á"),    QStringLiteral("a"),
        QStringLiteral("A"),       QStringLiteral("Ž"),    QStringLiteral("ÿ"),
        QStringLiteral("~"),       QStringLiteral("0001"), QStringLiteral("001 "),
        QStringLiteral("São João")};
    for (int i = 0; i < textos.size(); ++i)
      con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (:I, :N)"),
                     {{"I", i}, {"N", textos[i]}});
    QList<int> doBanco;
    for (const bd::Linha& l :
         con().consultar(QStringLiteral("SELECT ID FROM T_DADOS ORDER BY NOME, ID")))
      doBanco << int(l[0].inteiro());
    QList<int> emMemoria(textos.size());
    std::iota(emMemoria.begin(), emMemoria.end(), 0);
    std::stable_sort(emMemoria.begin(), emMemoria.end(), [&](int a, int b) {
      return win1252::comparaComoOBanco(textos[a], textos[b]) < 0;
    });
    QCOMPARE(emMemoria, doBanco);
  }

  void textoLongoDemaisERecusadoPeloBanco() {
    try {
      con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, COD) VALUES (1, :C)"),
                     {{"C", "ABC"}});
      QFAIL("a three-character code must not fit CHAR(2)");
    } catch (const bd::ErroBanco& e) {
      QVERIFY2(e.textoDoMotor().contains(QStringLiteral("truncation")),
               qPrintable(e.textoDoMotor()));
      QCOMPARE(e.texto(), QStringLiteral("O banco de dados recusou o comando: um texto é maior do "
                                         "que a coluna aceita (cabem 2 caracteres, o texto tem "
                                         "3)."));
    }
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM T_DADOS")).inteiro(), qint64(0));
  }

  void vazioENuloSaoDiferentes() {
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (1, :N)"),
                   {{"N", QString(QLatin1String(""))}});
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (2, :N)"),
                   {{"N", Valor()}});
    const auto linhas = con().consultar(QStringLiteral("SELECT NOME FROM T_DADOS ORDER BY ID"));
    QCOMPARE(linhas.size(), 2);
    QVERIFY(!linhas[0]["NOME"].nulo());
    QCOMPARE(linhas[0]["NOME"].texto(), QString());
    QVERIFY(linhas[1]["NOME"].nulo());
    QCOMPARE(
        con().valor(QStringLiteral("SELECT COUNT(*) FROM T_DADOS WHERE NOME IS NULL")).inteiro(),
        qint64(1));
  }

  void datasEHoras() {
    const QDate dia(2020, 2, 29);
    const QDateTime momento(QDate(1999, 12, 31), QTime(23, 59, 58, 123));
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, DIA, MOMENTO) VALUES (1, :D, :M)"),
                   {{"D", dia}, {"M", momento}});
    const auto l = con().primeira(QStringLiteral("SELECT DIA, MOMENTO FROM T_DADOS"));
    QVERIFY(l);
    QCOMPARE((*l)["DIA"].data(), dia);
    QCOMPARE((*l)["DIA"].texto(), QStringLiteral("29/02/2020"));
    QCOMPARE((*l)["MOMENTO"].dataHora(), momento);
    // The engine agrees on the day (no off-by-one in the day count).
    QCOMPARE(con().valor(QStringLiteral("SELECT EXTRACT(DAY FROM DIA) FROM T_DADOS")).inteiro(),
             qint64(29));
  }

  void blobs() {
    QString grande;
    for (int i = 0; i < 5000; ++i)
      grande += QStringLiteral("Linha %1 – ação;\r\n").arg(i);
    QByteArray bruto;
    for (int i = 0; i < 100000; ++i)
      bruto.append(char(i % 256));
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, TEXTO, BRUTO) VALUES (1, :T, :B)"),
                   {{"T", grande}, {"B", Valor::bytes(bruto)}});
    const auto l = con().primeira(QStringLiteral("SELECT TEXTO, BRUTO FROM T_DADOS"));
    QCOMPARE((*l)["TEXTO"].texto(), grande);
    QCOMPARE((*l)["BRUTO"].bytes(), bruto);
    QCOMPARE(con().valor(QStringLiteral("SELECT CHAR_LENGTH(TEXTO) FROM T_DADOS")).inteiro(),
             qint64(grande.size()));
  }

  void outrosTipos() {
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, REAL_, ATIVO) VALUES (1, :R, :A)"),
                   {{"R", Valor(0.1)}, {"A", true}});
    const auto l = con().primeira(QStringLiteral("SELECT REAL_, ATIVO FROM T_DADOS"));
    QCOMPARE(double((*l)["REAL_"].real()), 0.1);
    QCOMPARE((*l)["ATIVO"].logico(), true);
  }

  void caractereForaDoWin1252ERecusado() {
    try {
      con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (1, :NOME)"),
                     {{"NOME", QStringLiteral("José 😀")}});
      QFAIL("should have refused the emoji");
    } catch (const bd::ErroBanco& e) {
      QVERIFY2(e.texto().contains(QStringLiteral("Windows-1252")), qPrintable(e.texto()));
      QVERIFY2(e.texto().contains(QStringLiteral(":NOME")), qPrintable(e.texto()));
    }
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM T_DADOS")).inteiro(), qint64(0));
  }

  void realSoQuandoPedido() {
    QCOMPARE(Valor(0.1).tipo(), Valor::Tipo::Real);
    QCOMPARE(Valor(Dinheiro::deCentavos(10)).tipo(), Valor::Tipo::Decimal);
    QCOMPARE(Valor(Dinheiro::deCentavos(10)).decimal(), (bd::Decimal{10, -2}));
  }

  // A procedure body is sent as written, but a character the database cannot hold is still
  // the data layer's error, with the same text as anywhere else, and nothing reaches it.
  void corpoPsqlComCaractereForaDoWin1252() {
    const QString sql = QStringLiteral(
        "CREATE PROCEDURE P_SETA RETURNS (Y VARCHAR(10)) AS\n"
        "BEGIN\n  Y = '→';\n  SUSPEND;\nEND");
    try {
      bd::Comando c(con(), sql);
      QFAIL("the arrow must be refused");
    } catch (const bd::ErroBanco& e) {
      QVERIFY2(e.texto().contains(QStringLiteral("Windows-1252")), qPrintable(e.texto()));
      QVERIFY2(e.texto().contains(QStringLiteral("U+2192")), qPrintable(e.texto()));
      QVERIFY2(e.texto().contains(QStringLiteral("posição %1").arg(sql.indexOf(u'→') + 1)),
               qPrintable(e.texto()));
    }
    QVERIFY_THROWS_EXCEPTION(bd::ErroBanco, con().executar(sql));
    QCOMPARE(con()
                 .valor(QStringLiteral(
                     "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'P_SETA'"))
                 .inteiro(),
             qint64(0));
    // The same refusal for a statement without a body.
    QVERIFY_THROWS_EXCEPTION(bd::ErroBanco,
                             con().executar(QStringLiteral("SELECT '→' FROM RDB$DATABASE")));
  }

  // Each connection parameter that Windows-1252 cannot hold is refused by name before anything
  // reaches the engine; the password's characters are never shown.
  void parametroDeConexaoForaDoWin1252_data() {
    QTest::addColumn<QString>("parametro");
    QTest::addColumn<QString>("nome");
    QTest::newRow("usuário") << "usuario"
                             << "O usuário do banco de dados";
    QTest::newRow("senha") << "senha"
                           << "A senha do banco de dados";
    QTest::newRow("caminho") << "banco"
                             << "O caminho do banco de dados";
    QTest::newRow("papel") << "papel"
                           << "O papel (role) do banco de dados";
  }
  void parametroDeConexaoForaDoWin1252() {
    QFETCH(QString, parametro);
    QFETCH(QString, nome);
    banco->fechar();
    bd::ParametrosConexao p = banco->parametros();
    const QString estranho = QStringLiteral("Seg→redo😀");
    if (parametro == u"usuario") p.usuario = estranho;
    if (parametro == u"senha") p.senha = estranho;
    if (parametro == u"banco")
      p.banco = QDir(banco->pasta()).filePath(estranho + QStringLiteral(".FDB"));
    if (parametro == u"papel") p.papel = estranho;
    for (bool criar : {false, true}) {
      bd::Conexao c;
      try {
        if (criar)
          c.criarBanco(p);
        else
          c.abrir(p);
        QFAIL("the parameter must be refused");
      } catch (const bd::ErroBanco& e) {
        QVERIFY2(e.texto().startsWith(nome), qPrintable(e.texto()));
        QVERIFY2(e.texto().contains(QStringLiteral("Windows-1252")), qPrintable(e.texto()));
        QVERIFY2(e.texto().contains(QStringLiteral("não foi aberta")), qPrintable(e.texto()));
        if (parametro == u"senha") {
          QVERIFY2(!e.texto().contains(QStringLiteral("→")) &&
                       !e.texto().contains(QStringLiteral("Seg")) &&
                       !e.texto().contains(QStringLiteral("2192")),
                   qPrintable(e.texto()));
        } else {
          QVERIFY2(e.texto().contains(QStringLiteral("U+2192")), qPrintable(e.texto()));
        }
      }
      QVERIFY(!c.aberta());
    }
    // Nothing was created under the refused name.
    QCOMPARE(QDir(banco->pasta()).entryList(QDir::Files),
             QStringList{QStringLiteral("SOLVANE.FDB")});
  }

  // Accented texts that Windows-1252 holds reach the engine as they are: a folder as clerks
  // name them, a user with an accent, and the engine's error about such a path comes back
  // readable.
  void parametrosComAcentos() {
    QTemporaryDir dir;
    const QString pasta =
        QDir(dir.path()).filePath(QStringLiteral("Área de Trabalho/Folha São João"));
    QVERIFY(QDir().mkpath(pasta));
    bd::ParametrosConexao p = banco->parametros();
    p.banco = QDir(pasta).filePath(QStringLiteral("SOLVANE.FDB"));
    p.usuario = QStringLiteral("JOSÉ");
    bd::OpcoesCriacao o;
    o.escritaForcada = false;
    {
      bd::Conexao c;
      c.criarBanco(p, o);
      QCOMPARE(c.valor(QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE")).texto(),
               QStringLiteral("JOSÉ"));
    }
    QVERIFY(QFileInfo::exists(p.banco));
    bd::Conexao c;
    c.abrir(p);
    QVERIFY(c.aberta());
    c.fechar();
    p.banco = QDir(pasta).filePath(QStringLiteral("NÃO EXISTE.FDB"));
    try {
      c.abrir(p);
      QFAIL("must fail");
    } catch (const bd::ErroBanco& e) {
      QVERIFY2(e.texto().contains(p.banco), qPrintable(e.texto()));
    }
  }

  // Another workstation commits between two statements of a run: a read-committed run sees
  // the commit in its second statement, a snapshot run sees the state it began with in both.
  void visaoDaTransacao_data() {
    QTest::addColumn<bool>("instantanea");
    QTest::addColumn<qint64>("segundaLeitura");
    QTest::newRow("confirmada") << false << qint64(2);
    QTest::newRow("instantânea") << true << qint64(1);
  }
  void visaoDaTransacao() {
    QFETCH(bool, instantanea);
    QFETCH(qint64, segundaLeitura);
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (1, 'PRIMEIRO')"));
    bd::Conexao outra;
    outra.abrir(banco->parametros());
    bd::Transacao t(
        con(), instantanea ? bd::Transacao::Visao::Instantanea : bd::Transacao::Visao::Confirmada);
    const QString conta = QStringLiteral("SELECT COUNT(*) FROM T_DADOS");
    QCOMPARE(t.valor(conta).inteiro(), qint64(1));
    outra.executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (2, 'SEGUNDO')"));
    QCOMPARE(t.valor(conta).inteiro(), segundaLeitura);
    t.confirmar();
    QCOMPARE(con().valor(conta).inteiro(), qint64(2));
  }

  // A statement that meets a row another connection holds fails, at once when its
  // transaction does not wait, or when the connection's bounded wait runs out (never waiting
  // without end), as a conflict naming the holder's transaction as still running and the work
  // that holder declared (on itself, or on another transaction of its connection, as a
  // period's hold declares the work whose writes hold the rows); nothing declared: no work.
  void conflitoNomeiaQuemSegura_data() {
    QTest::addColumn<bool>("aguarda");
    QTest::addColumn<int>("declarada");  // 0 nowhere, 1 on the holding transaction, 2 beside it
    QTest::addColumn<QString>("trabalho");
    QTest::newRow("espera esgotada, declarado na transação") << true << 1 << "CALCULO";
    QTest::newRow("espera esgotada, declarado ao lado") << true << 2 << "PROPRIEDADES";
    QTest::newRow("espera esgotada, nada declarado") << true << 0 << "";
    QTest::newRow("sem espera, declarado na transação") << false << 1 << "CONSIGNADOS";
    QTest::newRow("sem espera, declarado ao lado") << false << 2 << "CADASTRO_SERVIDORES";
  }
  void conflitoNomeiaQuemSegura() {
    QFETCH(bool, aguarda);
    QFETCH(int, declarada);
    QFETCH(QString, trabalho);
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (1, 'PRIMEIRO')"));
    bd::ParametrosConexao curta = banco->parametros();
    curta.esperaBloqueio = 1;
    bd::Conexao dona, outra;
    dona.abrir(banco->parametros());
    outra.abrir(curta);
    bd::Transacao aoLado(dona, bd::Transacao::Espera::NaoAguarda);
    bd::Transacao segura(dona);
    if (declarada == 1) segura.declararTrabalho(trabalho);
    if (declarada == 2) aoLado.declararTrabalho(trabalho);
    segura.executar(QStringLiteral("UPDATE T_DADOS SET NOME = 'SEGURO' WHERE ID = 1"));
    std::optional<bd::ErroBanco> erro;
    {
      bd::Transacao t(outra,
                      aguarda ? bd::Transacao::Espera::Aguarda : bd::Transacao::Espera::NaoAguarda);
      try {
        t.executar(QStringLiteral("UPDATE T_DADOS SET NOME = 'OUTRO' WHERE ID = 1"));
      } catch (const bd::ErroBanco& e) {
        erro = e;
      }
    }
    QVERIFY(erro);
    QVERIFY2(erro->conflito(), qPrintable(erro->texto()));
    QVERIFY(erro->transacaoConcorrente());
    QVERIFY(erro->ocupante().ativo);
    QCOMPARE(erro->ocupante().trabalho, trabalho);
    QVERIFY(erro->detalhes().contains(QString::number(*erro->transacaoConcorrente())));
    // Let go, the row is free again.
    segura.desfazer();
    QCOMPARE(outra.executar(QStringLiteral("UPDATE T_DADOS SET NOME = 'OUTRO' WHERE ID = 1")), 1);
  }

  // A statement that waited on a row whose holder committed a change of it meanwhile fails as
  // a conflict with a holder that is no longer running: the row changed, nobody holds it.
  void conflitoComQuemJaConfirmou() {
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (1, 'PRIMEIRO')"));
    bd::Conexao dona, outra;
    dona.abrir(banco->parametros());
    outra.abrir(banco->parametros());
    bd::Transacao segura(dona);
    segura.declararTrabalho(QStringLiteral("CALCULO"));
    segura.executar(QStringLiteral("UPDATE T_DADOS SET NOME = 'SEGURO' WHERE ID = 1"));
    std::future<std::optional<bd::ErroBanco>> espera =
        std::async(std::launch::async, [&outra]() -> std::optional<bd::ErroBanco> {
          try {
            outra.executar(QStringLiteral("UPDATE T_DADOS SET NOME = 'OUTRO' WHERE ID = 1"));
          } catch (const bd::ErroBanco& e) {
            return e;
          }
          return std::nullopt;
        });
    // Once the other waits on the row, the change it waits for is committed.
    const QString esperando = QStringLiteral(
        "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
        "MON$STATE = 1 AND MON$SQL_TEXT CONTAINING 'UPDATE T_DADOS'");
    for (int i = 0; i < 500 && con().valor(esperando).inteiro() == 0; ++i)
      QThread::msleep(10);
    segura.confirmar();
    const std::optional<bd::ErroBanco> erro = espera.get();
    QVERIFY(erro);
    QVERIFY2(erro->conflito(), qPrintable(erro->texto()));
    QVERIFY(!erro->ocupante().ativo);
    QCOMPARE(con().valor(QStringLiteral("SELECT NOME FROM T_DADOS WHERE ID = 1")).texto(),
             QStringLiteral("SEGURO"));
  }

  void falhaNaTransacaoNaoDeixaNadaGravado() {
    try {
      bd::Transacao t(con());
      t.executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (1, 'PRIMEIRO')"));
      t.executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (2, 'SEGUNDO')"));
      t.executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (1, 'REPETIDO')"));
      t.confirmar();
      QFAIL("the duplicate key must fail");
    } catch (const bd::ErroBanco& e) {
      QVERIFY2(e.textoDoMotor().contains(QStringLiteral("PRIMARY")) ||
                   e.textoDoMotor().contains(QStringLiteral("unique")),
               qPrintable(e.textoDoMotor()));
      QVERIFY2(e.texto().startsWith(QStringLiteral(
                   "O banco de dados recusou o comando: já existe um registro com a mesma chave")),
               qPrintable(e.texto()));
    }
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM T_DADOS")).inteiro(), qint64(0));
  }

  void erroTrazAMensagemDoBanco() {
    try {
      con().consultar(QStringLiteral("SELECT * FROM TABELA_QUE_NAO_EXISTE"));
      QFAIL("must fail");
    } catch (const bd::ErroBanco& e) {
      // The engine's own words are kept for the log; the clerk reads the cause.
      QVERIFY2(e.textoDoMotor().contains(QStringLiteral("Table unknown")),
               qPrintable(e.textoDoMotor()));
      QVERIFY2(e.detalhes().contains(e.textoDoMotor()), qPrintable(e.detalhes()));
      QVERIFY2(!e.texto().contains(QStringLiteral("Table unknown")), qPrintable(e.texto()));
      QVERIFY2(e.texto().contains(QStringLiteral("falta no banco de dados a tabela "
                                                 "TABELA_QUE_NAO_EXISTE")),
               qPrintable(e.texto()));
      QVERIFY(!e.codigos().isEmpty());
    }
    // The engine writes a statement's error in the session's Windows-1252.
    try {
      con().consultar(QStringLiteral("SELECT * FROM \"TABELA_AÇÃO\""));
      QFAIL("must fail");
    } catch (const bd::ErroBanco& e) {
      QVERIFY2(e.textoDoMotor().contains(QStringLiteral("TABELA_AÇÃO")),
               qPrintable(e.textoDoMotor()));
      QVERIFY2(e.texto().contains(QStringLiteral("TABELA_AÇÃO")), qPrintable(e.texto()));
    }
  }

  void parametrosComNome() {
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME, COD) VALUES (1, 'X:Y', 'AB')"));
    // A name used twice binds both places; ":Y" inside the quotes and in the comments is
    // left alone; names ignore case.
    const auto l =
        con().consultar(QStringLiteral("SELECT ID /* :NAO */ FROM T_DADOS -- :TAMBEM_NAO\n"
                                       "WHERE NOME = 'X:Y' AND (:cod = COD OR :COD IS NULL)"),
                        {{"Cod", "AB"}});
    QCOMPARE(l.size(), 1);
    bd::Comando c(con(), QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE :A = :B OR :A = 1"));
    QCOMPARE(c.nomesParametros(), (QStringList{"A", "B"}));
    try {
      c.definir(QStringLiteral("C"), 1);
      QFAIL("unknown parameter accepted");
    } catch (const bd::ErroBanco& e) {
      QVERIFY(e.texto().contains(QStringLiteral("'C'")));
    }
  }

  void parametroNaoInterpretaOTexto() {
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (1, 'BRASIL')"));
    const QString ataque = QStringLiteral("X' OR '1'='1");
    QCOMPARE(
        con()
            .consultar(QStringLiteral("SELECT ID FROM T_DADOS WHERE NOME = :N"), {{"N", ataque}})
            .size(),
        0);
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (2, :N)"),
                   {{"N", ataque}});
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT ID FROM T_DADOS WHERE NOME = :N"), {{"N", ataque}})
                 .inteiro(),
             qint64(2));
  }

  void comandoReaproveitado() {
    // One prepared statement, many executions with texts of growing length and nulls.
    bd::Transacao t(con());
    bd::Comando ins(con(),
                    QStringLiteral("INSERT INTO T_DADOS (ID, NOME, VALOR) VALUES (:ID, :N, :V)"));
    for (int i = 1; i <= 50; ++i) {
      ins.definir(QStringLiteral("ID"), i);
      ins.definir(QStringLiteral("N"), i % 7 == 0 ? Valor() : Valor(QString(i, u'x')));
      ins.definir(QStringLiteral("V"), Dinheiro::deCentavos(i));
      QCOMPARE(int(ins.executar(t)), 1);
    }
    t.confirmar();
    const auto l =
        con().consultar(QStringLiteral("SELECT ID, NOME, VALOR FROM T_DADOS ORDER BY ID"));
    QCOMPARE(l.size(), 50);
    for (int i = 1; i <= 50; ++i) {
      QCOMPARE(l[i - 1]["NOME"].nulo(), i % 7 == 0);
      if (i % 7) QCOMPARE(l[i - 1]["NOME"].texto(), QString(i, u'x'));
      QCOMPARE(l[i - 1]["VALOR"].dinheiro(), Dinheiro::deCentavos(i));
    }
  }

  void retornoEContagem() {
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, VALOR) VALUES (1, 10)"));
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, VALOR) VALUES (2, 20)"));
    bd::Transacao t(con());
    bd::Comando up(con(), QStringLiteral("UPDATE T_DADOS SET VALOR = VALOR + :V"));
    up.definir(QStringLiteral("V"), Dinheiro::deCentavos(1));
    QCOMPARE(int(up.executar(t)), 2);
    bd::Comando ins(con(),
                    QStringLiteral("INSERT INTO T_DADOS (ID, VALOR) VALUES (3, 5) RETURNING ID"));
    ins.executar(t);
    QVERIFY(ins.retorno());
    QCOMPARE((*ins.retorno())["ID"].inteiro(), qint64(3));
    // The count read is that of the run it is read with, after runs whose count nobody read.
    bd::Comando apaga(con(), QStringLiteral("DELETE FROM T_DADOS WHERE ID <= :ATE"));
    apaga.definir(QStringLiteral("ATE"), 1).executar(t);
    QCOMPARE(int(apaga.definir(QStringLiteral("ATE"), 3).executar(t)), 2);
    QCOMPARE(int(apaga.executar(t)), 0);
    t.confirmar();
  }

  void corpoPsqlEnviadoComoEscrito() {
    con().executar(
        QStringLiteral("CREATE PROCEDURE P_DOBRO (X INTEGER) RETURNS (Y INTEGER) AS\n"
                       "BEGIN\n  Y = :X * 2;\n  SUSPEND;\nEND"));
    QCOMPARE(con().valor(QStringLiteral("SELECT Y FROM P_DOBRO(:X)"), {{"X", 21}}).inteiro(),
             qint64(42));
  }

  void cursorPercorreEFecha() {
    for (int i = 1; i <= 3; ++i)
      con().executar(QStringLiteral("INSERT INTO T_DADOS (ID, NOME) VALUES (:I, :N)"),
                     {{"I", i}, {"N", QStringLiteral("N%1").arg(i)}});
    bd::Transacao t(con());
    bd::Comando c(con(), QStringLiteral("SELECT ID, NOME FROM T_DADOS WHERE ID >= :D ORDER BY ID"));
    for (int rodada = 0; rodada < 2; ++rodada) {
      c.definir(QStringLiteral("D"), 2);
      bd::Cursor cur = c.abrir(t);
      QCOMPARE(cur.nomesColunas(), (QStringList{"ID", "NOME"}));
      QStringList nomes;
      while (cur.proximo())
        nomes << cur.texto(cur.coluna(QStringLiteral("nome")));
      QCOMPARE(nomes, (QStringList{"N2", "N3"}));
    }
    // Committing with a cursor still open closes it first.
    bd::Cursor aberto = c.abrir(t);
    QVERIFY(aberto.proximo());
    t.confirmar();
    QVERIFY(!aberto.proximo());
  }

  void descreveColunas() {
    bd::Transacao t(con());
    bd::Comando c(con(), QStringLiteral("SELECT A.COD, A.NOME AS N, A.VALOR, A.DIA, A.TEXTO, "
                                        "A.ID FROM T_DADOS A"));
    const auto cols = c.descreverColunas(t);
    QCOMPARE(cols.size(), 6);
    QCOMPARE(cols[0].tipo, bd::InfoColuna::Tipo::Texto);
    QCOMPARE(cols[0].tamanho, 2);
    QCOMPARE(cols[1].nome, QStringLiteral("N"));
    QCOMPARE(cols[1].campo, QStringLiteral("NOME"));
    QCOMPARE(cols[1].tabela, QStringLiteral("T_DADOS"));
    QCOMPARE(cols[1].tamanho, 60);
    QCOMPARE(cols[2].tipo, bd::InfoColuna::Tipo::Decimal);
    QCOMPARE(cols[2].escala, -2);
    QCOMPARE(cols[3].tipo, bd::InfoColuna::Tipo::Data);
    QVERIFY(cols[4].textoBlob);
    QCOMPARE(cols[5].tipo, bd::InfoColuna::Tipo::Inteiro);
    QVERIFY(!cols[5].anulavel);
  }

  void semConexaoFalhaComMensagem() {
    bd::Conexao nada;
    try {
      nada.consultar(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
      QFAIL("must fail");
    } catch (const bd::ErroBanco& e) {
      QCOMPARE(e.texto(), QStringLiteral("Não há conexão com o banco de dados."));
    }
  }

  void fecharComComandosVivos() {
    bd::Comando c(con(), QStringLiteral("SELECT ID FROM T_DADOS"));
    bd::Transacao t(con());
    bd::Cursor cur = c.abrir(t);
    con().fechar();  // releases the statement and rolls the transaction back
    QVERIFY(!t.ativa());
    QVERIFY(!cur.proximo());
    banco->reabrir();
    bd::Transacao t2(con());
    QCOMPARE(c.consultar(t2).size(), 0);  // prepared again on the new attachment
  }

  void bancoExistenteNaoESobrescrito() {
    con().executar(QStringLiteral("INSERT INTO T_DADOS (ID) VALUES (1)"));
    banco->fechar();
    bd::Conexao outra;
    QVERIFY_THROWS_EXCEPTION(bd::ErroBanco, outra.criarBanco(banco->parametros()));
    banco->reabrir();
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM T_DADOS")).inteiro(), qint64(1));
  }
};

// With an application, as the program runs: it sets the process's locale, which the engine
// uses for file names.
QTEST_GUILESS_MAIN(TstDados)
#include "tst_dados.moc"
