#include <QPushButton>
#include <QTest>
#include <optional>

#include "app/dados/Transacao.h"
#include "returns/AjusteEscolaridade.h"
#include "returns/janelas/uFrm_Escolaridade.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

// The RAIS schooling adjustment: its table, every employee written, and the dialog's
// confirmation.
class TstEscolaridade : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  std::optional<GravadorMensagens> mensagens;
  bd::Conexao& con() { return modulo->conexao(); }

  void servidor(const QString& id, const QString& escolaridade) {
    Insere(con(), ServidorTeste{.id = id});
    con().executar(QStringLiteral("UPDATE SERVIDORES SET IDESCOLARIDADE = :E, "
                                  "ESCOLARIDADERAIS = '01' WHERE IDSERVIDOR = :ID"),
                   {{QStringLiteral("E"), escolaridade}, {QStringLiteral("ID"), id}});
  }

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
    mensagens.reset();
    modulo.reset();
  }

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
    mensagens->limpar();
    mensagens->responder({true});
    Clica(&j, "Button1");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Procedimento concluído com sucesso!\n\nGrau de instrução da RAIS "
                            "ajustado pela escolaridade no cadastro de 2 servidor(es)."));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    QCOMPARE(rais(QStringLiteral("00000001")), QStringLiteral("09"));
    QCOMPARE(rais(QStringLiteral("00000002")), QStringLiteral("04"));
    QVERIFY(Botao(&j, "Button1")->isEnabled());
  }

  // An employee the database refuses is no success: he is named in a warning, the others
  // are adjusted.
  void recusadoDitoComAtencao() {
    servidor(QStringLiteral("00000001"), QStringLiteral("5"));
    servidor(QStringLiteral("00000002"), QStringLiteral("2"));
    con().executar(QStringLiteral("CREATE EXCEPTION E_TESTE 'gravação recusada pelo banco'"));
    con().executar(
        QStringLiteral("CREATE TRIGGER T_RECUSA FOR SERVIDORES BEFORE UPDATE AS BEGIN IF "
                       "(NEW.IDSERVIDOR = '00000002') THEN EXCEPTION E_TESTE; END"));
    TFrm_Escolaridade j;
    mensagens->responder({true});
    Clica(&j, "Button1");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Atenção, estes servidores não puderam ser ajustados (o motivo está "
                            "no registro do sistema); os demais foram: 00000002.\n\nGrau de "
                            "instrução da RAIS ajustado pela escolaridade no cadastro de 1 "
                            "servidor(es)."));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(rais(QStringLiteral("00000001")), QStringLiteral("09"));
    QCOMPARE(rais(QStringLiteral("00000002")), QStringLiteral("01"));
  }
};

QTEST_MAIN(TstEscolaridade)
#include "tst_escolaridade.moc"
