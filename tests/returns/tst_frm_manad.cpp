#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/janelas/uSubstituiArquivo.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "returns/ManadCsv.h"
#include "returns/janelas/RegistraRetornos.h"
#include "returns/janelas/uFrm_Manad.h"
#include "shell/uPadroesMenu.h"
#include "support/ArquivoTeste.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

// The MANAD CSV dialog: opened by its menu item, which makes its folder, and the file of the
// login's period written.
class TstFrmManad : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  std::optional<GravadorMensagens> mensagens;

 private slots:
  void init() {
    modulo.emplace();
    mensagens.emplace();
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));
    Global.OrgaoCNPJ = QStringLiteral("12.345.678/0001-95");
  }
  void cleanup() {
    mensagens.reset();
    modulo.reset();
  }

  void geraPeloMenu() {
    InsereCadastrosDoServidor(modulo->conexao());
    Insere(modulo->conexao(),
           ServidorTeste{.id = QStringLiteral("000001"), .nome = QStringLiteral("ANA")});
    Insere(modulo->conexao(),
           MensalTeste{.servidor = QStringLiteral("000001"), .mes = QStringLiteral("03")});
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasRetornos();
    bool visto = false;
    NaJanelaModal(QStringLiteral("TFrm_Manad"), [&](QDialog& d) {
      visto = true;
      QCOMPARE(d.windowTitle(), QStringLiteral("Exporta dados(CSV) - MANAD"));
      Clica(&d, "Botao_CSV");
      QVERIFY(Botao(&d, "Botao_CSV")->isEnabled());
    });
    const QString legenda = QStringLiteral("Manad");
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (QString::fromUtf16(i.legenda) == legenda) ExecutaItemMenu(i, legenda, nullptr);
    QVERIFY(visto);
    QFile f(manadcsv::Caminho(Global.PastaSistema, Global.PeriodoFolha));
    QCOMPARE(
        mensagens->ultimo(),
        ComLocalDoArquivo(QStringLiteral("Procedimento concluído com sucesso!"), f.fileName()));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    QVERIFY(f.fileName().endsWith(QStringLiteral("Exportar_MANAD/MANAD_202003.csv")));
    QCOMPARE(LinhasArquivo(f.fileName()).size(), 2);  // header, one employee
    RegistroDeJanelas::esquecerTudo();
  }

  // An employee the register tells more of than the list declares (a thirteenth salary paid
  // in the period) is named after the place of the file, under a warning.
  void fimNomeiaONaoDeclarado() {
    InsereCadastrosDoServidor(modulo->conexao());
    Insere(modulo->conexao(),
           ServidorTeste{.id = QStringLiteral("000001"), .nome = QStringLiteral("ANA")});
    Insere(modulo->conexao(),
           MensalTeste{.servidor = QStringLiteral("000001"), .mes = QStringLiteral("03")});
    Insere(modulo->conexao(), LancamentoTeste{.servidor = QStringLiteral("000001"),
                                              .mes = QStringLiteral("03"),
                                              .evento = QStringLiteral("200"),
                                              .valor = R("800.00")});
    TFrm_Manad janela;
    janela.show();
    Clica(&janela, "Botao_CSV");
    QCOMPARE(mensagens->ultimo(),
             ComLocalDoArquivo(QStringLiteral("Procedimento concluído com sucesso!"),
                               manadcsv::Caminho(Global.PastaSistema, Global.PeriodoFolha)) +
                 QStringLiteral("\n\nAtenção, a lista declara DECIMO 0 e AFASTAMENTO e "
                                "CODAFASTAMENTO vazios em toda linha; o cadastro diz mais destes "
                                "servidores:\n000001 - ANA: 13º salário de 800,00 pago na folha, "
                                "dentro da REMUNERACAO"));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
  }

  // The gauge advances with each employee's line, to full once the list is written.
  void medidorPorServidor() {
    InsereCadastrosDoServidor(modulo->conexao());
    const int servidores = 4;
    for (int i = 1; i <= servidores; ++i) {
      const QString id = QStringLiteral("00000%1").arg(i);
      Insere(modulo->conexao(), ServidorTeste{.id = id, .nome = QStringLiteral("ANA %1").arg(i)});
      Insere(modulo->conexao(), MensalTeste{.servidor = id, .mes = QStringLiteral("03")});
    }
    QVERIFY(QDir().mkpath(Global.PastaSistema + QStringLiteral("/Exportar_MANAD")));
    TFrm_Manad j;
    j.show();
    auto* medidor = j.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    QVERIFY(medidor);
    QList<int> valores;
    connect(medidor, &QProgressBar::valueChanged, this, [&](int v) {
      if (medidor->maximum() == servidores) valores << v;
    });
    Clica(&j, "Botao_CSV");
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    QCOMPARE(valores, (QList<int>{1, 2, 3, 4}));
    QCOMPARE(medidor->value(), medidor->maximum());
  }

  // A period nobody was paid in: the file still lists the register, every remuneration 0, and
  // the clerk is warned instead of told it went well.
  void periodoSemFolha() {
    Insere(modulo->conexao(),
           ServidorTeste{.id = QStringLiteral("000001"), .nome = QStringLiteral("ANA")});
    Insere(modulo->conexao(),
           MensalTeste{.servidor = QStringLiteral("000001"), .mes = QStringLiteral("02")});
    QVERIFY(QDir().mkpath(Global.PastaSistema + QStringLiteral("/Exportar_MANAD")));
    TFrm_Manad j;
    j.show();
    Clica(&j, "Botao_CSV");
    const QString caminho = manadcsv::Caminho(Global.PastaSistema, Global.PeriodoFolha);
    QCOMPARE(mensagens->textos(),
             QStringList{ComLocalDoArquivo(
                 QStringLiteral("Atenção, nenhuma pessoa da folha 03/2020 entrou no arquivo com "
                                "as escolhas feitas: ele só lista o cadastro, com remuneração 0."),
                 caminho)});
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(LinhasArquivo(caminho).size(), 2);
  }

  // The period's list keeps its name: replacing it is asked, naming it and its date, once its
  // data passed; "Não" leaves it byte for byte. A wrong PIS refuses it before any question.
  void substituirPergunta_data() {
    QTest::addColumn<QString>("pis");
    QTest::addColumn<bool>("sim");
    QTest::newRow("não") << "120.56413.36-3" << false;
    QTest::newRow("sim") << "120.56413.36-3" << true;
    QTest::newRow("PIS errado") << "120.56413.36-4" << true;
  }
  void substituirPergunta() {
    QFETCH(QString, pis);
    QFETCH(bool, sim);
    Insere(modulo->conexao(),
           ServidorTeste{.id = QStringLiteral("000001"), .nome = QStringLiteral("ANA")});
    modulo->conexao().executar(QStringLiteral("UPDATE SERVIDORES SET PISPASEP = :P"),
                               {{QStringLiteral("P"), pis}});
    const QString caminho = manadcsv::Caminho(Global.PastaSistema, Global.PeriodoFolha);
    QVERIFY(QDir().mkpath(QFileInfo(caminho).absolutePath()));
    const QByteArray anterior = "ANTERIOR;\r\n";
    {
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(anterior);
    }
    mensagens->responder({sim});
    TFrm_Manad j;
    j.show();
    Clica(&j, "Botao_CSV");
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    if (pis.endsWith(u'4')) {
      QCOMPARE(mensagens->textos(),
               QStringList{QStringLiteral(
                   "Atenção, arquivo MANAD_202003.csv não gerado. Corrija e gere de novo:\n"
                   "No cadastro do servidor:\n000001 - ANA: PIS \"120.56413.36-4\" inválido")});
      QCOMPARE(f.readAll(), anterior);
      return;
    }
    QCOMPARE(mensagens->pedidos().first().tipo, TipoMensagem::Confirmacao);
    QCOMPARE(mensagens->pedidos().first().texto, PerguntaSubstituirArquivo(caminho));
    QCOMPARE(mensagens->quantidade(), sim ? 2 : 1);
    if (sim)
      QVERIFY(f.readAll().startsWith("COMPETENCIA;"));
    else
      QCOMPARE(f.readAll(), anterior);
    QVERIFY(Botao(&j, "Botao_CSV")->isEnabled());
  }
};

QTEST_MAIN(TstFrmManad)
#include "tst_frm_manad.moc"
