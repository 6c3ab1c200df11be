/*
 * Runs the schooling adjustment on a test database and checks both the rows it writes and the text
 * it shows. The code table is checked on its own; the other tests insert employees, run the
 * adjustment through the dialog's button or by calling `Ajusta`, and read the rows or the returned
 * counts back. Failures come from three places: a trigger in the database, an error injected at
 * the port, and a connection deleted on a real server. The tests share the module and the message
 * recorder, which are built anew for each one.
 */
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <optional>

#include "app/dados/ErroBanco.h"
#include "app/dados/InjecaoNaPorta.h"
#include "app/dados/Transacao.h"
#include "returns/AjusteEscolaridade.h"
#include "returns/janelas/uFrm_Escolaridade.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/ServidorFirebirdTeste.h"

// The RAIS schooling adjustment: its table, every employee written, and the dialog's
// confirmation.
class TstEscolaridade : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  std::optional<GravadorMensagens> mensagens;
  bd::Conexao& con() { return modulo->conexao(); }

  // The RAIS code starts at '01', which no row of `tabela_data` yields, so a '01' read back later
  // means the adjustment did not write that employee.
  void servidor(const QString& id, const QString& escolaridade) {
    Insere(con(), ServidorTeste{.id = id});
    con().executar(QStringLiteral("UPDATE SERVIDORES SET IDESCOLARIDADE = :E, "
                                  "ESCOLARIDADERAIS = '01' WHERE IDSERVIDOR = :ID"),
                   {{QStringLiteral("E"), escolaridade}, {QStringLiteral("ID"), id}});
  }

  // Each call opens its own transaction, so it reads what is committed by then and not an earlier
  // snapshot.
  QString rais(const QString& id) {
    bd::Transacao t(con());
    return t
        .valor(QStringLiteral("SELECT ESCOLARIDADERAIS FROM SERVIDORES WHERE IDSERVIDOR = :ID"),
               {{QStringLiteral("ID"), id}})
        .texto();
  }

 private slots:
  void init() {
    modulo.emplace();
    mensagens.emplace();
  }
  void cleanup() {
    // Taken down in the reverse of the order in `init`: the recorder goes while the module still
    // exists.
    mensagens.reset();
    modulo.reset();
  }

  // The codes do not follow the order of the schooling ("1" gives "05", "2" gives "04"), so each
  // pair is spelled out. "7", "9" and an empty schooling share "05" with "1".
  void tabela_data() {
    QTest::addColumn<QString>("sicap");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("1") << "1"
                       << "05";
    QTest::newRow("2") << "2"
                       << "04";
    QTest::newRow("3") << "3"
                       << "07";
    QTest::newRow("4") << "4"
                       << "06";
    QTest::newRow("5") << "5"
                       << "09";
    QTest::newRow("6") << "6"
                       << "08";
    QTest::newRow("7") << "7"
                       << "05";
    QTest::newRow("9") << "9"
                       << "05";
    QTest::newRow("vazio") << ""
                           << "05";
  }
  void tabela() {
    QFETCH(QString, sicap);
    QFETCH(QString, codigo);
    QCOMPARE(escolaridade::CodigoRais(sicap), codigo);
  }

  // The same dialog is used twice. Refused, it must leave the rows as they were; accepted, it must
  // write 5 as "09" and 2 as "04".
  void confirmadoAjustaTodos() {
    servidor(QStringLiteral("00000001"), QStringLiteral("5"));
    servidor(QStringLiteral("00000002"), QStringLiteral("2"));
    TFrm_Escolaridade j;
    mensagens->responder({false});
    Clica(&j, "Button1");
    QCOMPARE(mensagens->textos(),
             QStringList{"Confirma ajuste do grau de instrução de todos os servidores?"});
    QVERIFY(!mensagens->pedidos().first().padraoSim);
    QCOMPARE(rais(QStringLiteral("00000001")), QStringLiteral("01"));
    // Drops the refused question from the record, so the checks below see the second click alone.
    mensagens->limpar();
    mensagens->responder({true});
    Clica(&j, "Button1");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Procedimento concluído com sucesso!\n\nGrau de instrução da RAIS "
                            "ajustado pela escolaridade no cadastro de 2 servidores."));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    QCOMPARE(rais(QStringLiteral("00000001")), QStringLiteral("09"));
    QCOMPARE(rais(QStringLiteral("00000002")), QStringLiteral("04"));
    QVERIFY(Botao(&j, "Button1")->isEnabled());
  }

  // An employee the database refuses (a trigger's exception) is not adjusted, and the end
  // says so with the counts instead of a success.
  void linhaRecusadaNaoESucesso() {
    servidor(QStringLiteral("00000001"), QStringLiteral("5"));
    servidor(QStringLiteral("00000002"), QStringLiteral("2"));
    // The trigger must come after both `servidor` calls: they end in an UPDATE of SERVIDORES,
    // which it would refuse for 00000002. The exception comes first because the trigger names it.
    con().executar(QStringLiteral("CREATE EXCEPTION E_TESTE 'recusado'"));
    con().executar(
        QStringLiteral("CREATE TRIGGER T_RECUSA FOR SERVIDORES BEFORE UPDATE AS BEGIN "
                       "IF (NEW.IDSERVIDOR = '00000002') THEN EXCEPTION E_TESTE; END"));
    TFrm_Escolaridade j;
    mensagens->responder({true});
    Clica(&j, "Button1");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Atenção, o grau de instrução de 1 servidor foi ajustado; o de 1 "
                            "servidor não pôde ser gravado (o motivo está no registro do "
                            "sistema, folha.retornos): 00000002."));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    // One refused row does not undo the other: 00000001 keeps its new code while 00000002 stays at
    // '01'.
    QCOMPARE(rais(QStringLiteral("00000001")), QStringLiteral("09"));
    QCOMPARE(rais(QStringLiteral("00000002")), QStringLiteral("01"));
  }

  // The disk fills as it adjusts the third of five employees: the work stops there, names the
  // full disk once and says what to do.
  void discoCheioParaOAjuste() {
    for (int i = 1; i <= 5; ++i)
      servidor(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("5"));
    int gravacoes = 0;
    const auto anterior =
        bd::InjetaNaPorta([&](const QString& sql) -> std::optional<bd::StatusDoMotor> {
          // The order of the two conditions matters: the counter moves only for the adjustment's
          // own UPDATE, whatever else passes the port. Writes 1 and 2 go through; from the third
          // on, each gets the error, so a final count of 3 shows that no fourth was tried.
          if (!sql.startsWith(QStringLiteral("UPDATE SERVIDORES SET ESCOLARIDADERAIS")) ||
              ++gravacoes < 3)
            return std::nullopt;
          return bd::StatusDoMotor{{bd::ErroBanco::kFalhaDeES, bd::ErroBanco::kFalhaAoGravar},
                                   {QStringLiteral("write"), QStringLiteral("/d/SOLVANE.FDB")},
                                   ENOSPC};
        });
    const escolaridade::Resultado r = escolaridade::Ajusta(con());
    // Put back before the checks, since a failed QCOMPARE returns at once and would leave
    // installed a function that refers to this test's local counter.
    bd::InjetaNaPorta(anterior);
    QCOMPARE(gravacoes, 3);
    QCOMPARE(r.ajustados, 2);
    // The 3 not adjusted are the one that failed and the two never reached: 5 - 2.
    QCOMPARE(escolaridade::TextoDoAjuste(r),
             QStringLiteral("Atenção, o ajuste parou: não há espaço livre no disco que guarda o "
                            "arquivo /d/SOLVANE.FDB. O grau de instrução de 2 servidores foi "
                            "ajustado; o de 3 servidores não.\n\nLibere espaço nesse disco. "
                            "Depois, ajuste outra vez."));
  }

  // The connection cut on the server as it adjusts the fourth of ten employees: the work
  // stops there, without trying the others, and counts what it adjusted.
  void conexaoPerdidaParaOAjuste() {
    EXIGE_SERVIDOR_FIREBIRD(s);
    for (int i = 1; i <= 10; ++i)
      servidor(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("5"));
    const QString arquivo = modulo->banco().arquivo();
    modulo->conexao().fechar();  // the server takes the file over
    bd::Conexao a, b;
    a.abrir(s.parametros(arquivo));
    b.abrir(s.parametros(arquivo));
    // `a` reads its own attachment number, so that `b` can delete exactly that attachment.
    const qint64 idA =
        a.valor(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).inteiro();
    // The cut is made from the progress callback once three are done, so the fourth write is the
    // one that finds the connection gone.
    const escolaridade::Resultado r = escolaridade::Ajusta(a, [&](int feitos, int) {
      if (feitos == 3)
        b.executar(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :A"),
                   {{QStringLiteral("A"), idA}});
    });
    QVERIFY(r.conexaoPerdida);
    QCOMPARE(r.ajustados, 3);
    QCOMPARE(r.falhas, 1);
    // 3 adjusted, 1 failed and 6 not tried make the 10; the text adds the last two into "7
    // servidores".
    QCOMPARE(r.naoTentados, 6);
    QCOMPARE(escolaridade::TextoDoAjuste(r),
             QStringLiteral("Atenção, a conexão com o banco de dados foi perdida durante o "
                            "ajuste, e ele parou: o grau de instrução de 3 servidores foi "
                            "ajustado; o de 7 servidores não. Feche o sistema, entre de novo e "
                            "ajuste outra vez."));
    // Counted through `b`, as `a` no longer has a connection. Finding 3 shows that each write was
    // committed before the cut; uncommitted work would have been rolled back with the attachment.
    QCOMPARE(b.valor(QStringLiteral("SELECT COUNT(*) FROM SERVIDORES WHERE ESCOLARIDADERAIS = "
                                    "'09'"))
                 .inteiro(),
             3);
    a.fechar();
    b.fechar();
  }
};

// The dialog is a widget, so the test needs the QApplication this macro creates. The .moc is
// included because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TstEscolaridade)
#include "tst_escolaridade.moc"
