#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "payroll/Motor.h"
#include "payroll/janelas/uFrm_AtualizarFolha.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ServidorFirebirdTeste.h"
#include "support/SessaoTeste.h"

using namespace calculo;

// The database server stops while "Atualizar Folha" calculates a body of 400 through it (the
// server's machine switched off, the network gone): the run stops at that employee instead of
// trying every other one, and says in one Portuguese message how many it stored and how many
// not. Started again, the server holds what the run committed, whole, and a new run
// calculates the rest. A server of the test's own: stopping the shared one would cut the
// other tests.
class TstFolhaServidorParado : public QObject {
  Q_OBJECT

  static constexpr int kServidores = 400;
  static constexpr int kParaEm = 150;

 private slots:
  void servidorParadoNoMeioDoCalculo() {
    EXIGE_SERVIDOR_FIREBIRD(compartilhado);
    Q_UNUSED(compartilhado);
    BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    Insere(c, PeriodoTeste{QStringLiteral("03"), QStringLiteral("2020")});
    InsereServidoresDeMarco(c, kServidores);
    banco.fechar();  // the server takes the file over

    ServidorProprioTeste servidor;
    QVERIFY2(servidor.inicia(), qPrintable(servidor.erro()));
    PreparaSessaoTeste(banco.pasta());
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));
    Global.ModoFolha = QStringLiteral("UPDATE");
    Global.AtualizacaoAutomatica = false;
    std::optional<TdmPrincipal> dm(std::in_place);
    dm->TavorConnection.abrir(servidor.servidor().parametros(banco.arquivo()));
    TdmPrincipal* anterior = dmPrincipal;
    dmPrincipal = &*dm;

    GravadorMensagens msgs;
    QElapsedTimer desdeAParada;
    int gravadosNaParada = -1;
    {
      TFrm_AtualizarFolha janela;
      janela.show();
      // The server stops as the gauge passes the 150th employee.
      connect(janela.Gauge1, &QProgressBar::valueChanged, &janela, [&](int feitos) {
        if (feitos < kParaEm || desdeAParada.isValid()) return;
        servidor.para();
        desdeAParada.start();
      });
      janela.Botao_AtualizaClick();
      QVERIFY(desdeAParada.isValid());
      QVERIFY2(desdeAParada.elapsed() < 10000, qPrintable(QString::number(desdeAParada.elapsed())));
      const ResumoExecucao& r = janela.ultimoCalculo();
      QVERIFY(r.conexaoPerdida);
      QCOMPARE(r.total, kServidores);
      QVERIFY2(r.calculados <= kParaEm, qPrintable(QString::number(r.calculados)));
      // Stopped at once: listed are only the employees of the batch lost with the server.
      QVERIFY2(r.falhas.size() <= 101, qPrintable(QString::number(r.falhas.size())));
      for (const FalhaServidor& f : r.falhas) {
        QCOMPARE(f.mensagem, MensagemCalculoNaoGravado(f.servidor, {}));
        QVERIFY(!f.mensagem.contains(QStringLiteral("connection")));
      }
      // One message: the counts first, in Portuguese, and no end time.
      QCOMPARE(msgs.quantidade(), 1);
      QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Atencao);
      const QString texto = msgs.ultimo();
      QVERIFY2(texto.startsWith(TextoConexaoPerdidaNoCalculo(
                   ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")), r)),
               qPrintable(texto));
      QVERIFY2(texto.contains(QStringLiteral(": %1 de 400 servidores calculados e gravados; %2 "
                                             "não gravados")
                                  .arg(r.calculados)
                                  .arg(kServidores - r.calculados)),
               qPrintable(texto));
      for (const char* ingles : {"connection", "Error", "network"})
        QVERIFY2(!texto.contains(QLatin1String(ingles)), qPrintable(texto));
      QCOMPARE(janela.L_Fim->text(), QStringLiteral("Final Processamento : "));
      gravadosNaParada = r.calculados;
    }
    dm.reset();
    dmPrincipal = anterior;

    // Started again: what the run committed is there and whole, the rest as it was.
    QVERIFY2(servidor.inicia(), qPrintable(servidor.erro()));
    bd::Conexao depois;
    depois.abrir(servidor.servidor().parametros(banco.arquivo()));
    const auto conta = [&](const char* condicao) {
      return int(depois
                     .valor(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '03' AND ANO "
                                           "= '2020' AND %1")
                                .arg(QLatin1String(condicao)))
                     .inteiro());
    };
    const int gravados = conta("N_LIQUIDO = 850 AND N_BRUTO = 1000 AND N_DESCONTOS = 150");
    QCOMPARE(gravados, gravadosNaParada);
    QCOMPARE(conta("N_LIQUIDO IS NOT NULL"), gravados);
    QCOMPARE(gravados + conta("N_LIQUIDO IS NULL"), kServidores);
    // A new run calculates every one of them.
    const ResumoExecucao deNovo = Motor(depois).calcula(
        ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")), Ajustes{});
    QCOMPARE(deNovo.calculados, kServidores);
    QVERIFY(deNovo.falhas.isEmpty());
    QCOMPARE(conta("N_LIQUIDO = 850 AND N_BRUTO = 1000 AND N_DESCONTOS = 150"), kServidores);
    depois.fechar();
  }
};

QTEST_MAIN(TstFolhaServidorParado)
#include "tst_folha_servidor_parado.moc"
