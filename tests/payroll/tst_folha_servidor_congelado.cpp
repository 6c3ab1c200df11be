#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTest>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "app/dados/Conexao.h"
#include "app/dados/EsperaResposta.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "payroll/Motor.h"
#include "payroll/janelas/uFrm_AtualizarFolha.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorEsperas.h"
#include "support/GravadorMensagens.h"
#include "support/ServidorFirebirdTeste.h"
#include "support/SessaoTeste.h"

using namespace calculo;

namespace {

// Lets a frozen server go on if the test has not done so by then: a watch that never speaks
// fails the test instead of holding it for ever.
class Salvaguarda {
 public:
  Salvaguarda(ServidorProprioTeste& servidor, std::chrono::seconds prazo)
      : t_([this, &servidor, prazo] {
          std::unique_lock<std::mutex> trava(m_);
          if (!cv_.wait_for(trava, prazo, [this] { return fim_; })) {
            disparou_ = true;
            servidor.descongela();
          }
        }) {}
  ~Salvaguarda() {
    {
      const std::lock_guard<std::mutex> trava(m_);
      fim_ = true;
    }
    cv_.notify_all();
    t_.join();
  }
  bool disparou() {
    const std::lock_guard<std::mutex> trava(m_);
    return disparou_;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool fim_ = false;
  bool disparou_ = false;
  std::thread t_;
};

}  // namespace

// The database server stops answering while "Atualizar Folha" calculates a body of 400 through
// it (its process frozen at the 150th employee, its connections open: a hung machine). The
// clerk is asked, once the call has waited espera_resposta seconds, whether to go on waiting;
// stopped, the run ends as on a lost connection: one message with the counts, nothing torn.
// The server let go, the run again stores exactly what a clean run stores. A server of the
// test's own: freezing the shared one would hold the other tests.
class TstFolhaServidorCongelado : public QObject {
  Q_OBJECT

  static constexpr int kServidores = 400;
  static constexpr int kParaEm = 150;
  static constexpr int kEspera = 2;

 private slots:
  void servidorCongeladoNoMeioDoCalculo() {
    EXIGE_SERVIDOR_FIREBIRD(compartilhado);
    Q_UNUSED(compartilhado);
    const Periodo marco = Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));
    BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    Insere(c, PeriodoTeste{QStringLiteral("03"), QStringLiteral("2020")});
    InsereServidoresDeMarco(c, kServidores);
    banco.fechar();  // the server takes the file over
    // The same body, calculated by a run that nothing stops: what every run must store.
    const QString limpo = banco.arquivo() + QStringLiteral(".limpo");
    QVERIFY(QFile::copy(banco.arquivo(), limpo));

    ServidorProprioTeste servidor;
    QVERIFY2(servidor.inicia(), qPrintable(servidor.erro()));
    QStringList esperado;
    {
      bd::Conexao referencia;
      referencia.abrir(servidor.servidor().parametros(limpo));
      QCOMPARE(Motor(referencia).calcula(marco, Ajustes{}).calculados, kServidores);
      esperado = FolhaGravada(referencia, QStringLiteral("03"), QStringLiteral("2020"));
    }
    QCOMPARE(esperado.size(), 3 * kServidores);

    PreparaSessaoTeste(banco.pasta());
    Global.PeriodoFolha = marco;
    Global.ModoFolha = QStringLiteral("UPDATE");
    Global.AtualizacaoAutomatica = false;
    const int esperaAntes = bd::EsperaResposta();
    std::optional<TdmPrincipal> dm(std::in_place);
    // A statement's bound starts after its wait for a row held: the shortest one.
    bd::ParametrosConexao parametros = servidor.servidor().parametros(banco.arquivo());
    parametros.esperaBloqueio = bd::ParametrosConexao::kEsperaBloqueioMinima;
    dm->TavorConnection.abrir(parametros);
    TdmPrincipal* anterior = dmPrincipal;
    dmPrincipal = &*dm;

    GravadorMensagens msgs;
    // Asked from the freeze on (a slow moment of a loaded machine before it is no question of
    // the test's); the clerk stops.
    std::optional<GravadorEsperas> esperas;
    GravadorEsperas::Relogio::time_point congelado{};
    int gravadosNaParada = -1;
    {
      std::optional<Salvaguarda> salvaguarda;
      TFrm_AtualizarFolha janela;
      janela.show();
      // The server freezes as the gauge passes the 150th employee.
      connect(janela.Gauge1, &QProgressBar::valueChanged, &janela, [&](int feitos) {
        if (feitos < kParaEm || salvaguarda) return;
        esperas.emplace(bd::RespostaEspera::Parar);
        bd::DefineEsperaResposta(kEspera);
        QVERIFY(servidor.congela());
        congelado = GravadorEsperas::Relogio::now();
        salvaguarda.emplace(servidor, std::chrono::seconds(120));
      });
      janela.Botao_AtualizaClick();
      QVERIFY(salvaguarda);
      QVERIFY2(!salvaguarda->disparou(), "the run waited for the frozen server in silence");
      salvaguarda.reset();

      // Told once, in Portuguese, naming the server, when the call had waited its bound.
      const QList<GravadorEsperas::Pergunta> perguntas = esperas->perguntas();
      QCOMPARE(perguntas.size(), 1);
      const GravadorEsperas::Pergunta& p = perguntas.first();
      QVERIFY2(p.texto.startsWith(QStringLiteral(
                   "Atenção, o servidor do banco de dados 127.0.0.1 não responde há ")),
               qPrintable(p.texto));
      QVERIFY2(p.texto.contains(QStringLiteral("Continuar esperando? Se parar,")),
               qPrintable(p.texto));
      QVERIFY(p.segundos >= kEspera);
      const auto ate = std::chrono::duration_cast<std::chrono::milliseconds>(p.quando - congelado);
      // Its bound (espera_resposta, after the wait for a row held when it was a statement), with
      // room for a loaded machine; never the wait without end of before.
      QVERIFY2(ate.count() >= kEspera * 1000 &&
                   ate.count() < (kEspera + parametros.esperaBloqueio) * 1000 + 15000,
               qPrintable(QString::number(ate.count())));

      // Stopped, the run ended as on a lost connection: the counts, the window that finishes it.
      const ResumoExecucao& r = janela.ultimoCalculo();
      QVERIFY(r.conexaoPerdida);
      QCOMPARE(r.total, kServidores);
      QVERIFY2(r.calculados <= kParaEm, qPrintable(QString::number(r.calculados)));
      QCOMPARE(msgs.quantidade(), 1);
      QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Atencao);
      const QString texto = msgs.ultimo();
      QVERIFY2(texto.startsWith(TextoConexaoPerdidaNoCalculo(marco, r)), qPrintable(texto));
      QVERIFY2(texto.contains(QStringLiteral("atualize a folha para calcular os que faltam")),
               qPrintable(texto));
      gravadosNaParada = r.calculados;
    }
    dm.reset();
    dmPrincipal = anterior;
    esperas.reset();
    bd::DefineEsperaResposta(esperaAntes);
    servidor.descongela();

    // Let go, the server holds what the run committed, whole, and the rest as it was.
    bd::Conexao depois;
    depois.abrir(servidor.servidor().parametros(banco.arquivo()));
    const auto conta = [&](const char* condicao) {
      return int(depois
                     .valor(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '03' AND ANO "
                                           "= '2020' AND %1")
                                .arg(QLatin1String(condicao)))
                     .inteiro());
    };
    QCOMPARE(conta("N_LIQUIDO = 850 AND N_BRUTO = 1000 AND N_DESCONTOS = 150"), gravadosNaParada);
    QCOMPARE(conta("N_LIQUIDO IS NOT NULL"), gravadosNaParada);
    // The run again stores what a clean run stores.
    QCOMPARE(Motor(depois).calcula(marco, Ajustes{}).calculados, kServidores);
    QCOMPARE(FolhaGravada(depois, QStringLiteral("03"), QStringLiteral("2020")), esperado);
    depois.fechar();
  }
};

QTEST_MAIN(TstFolhaServidorCongelado)
#include "tst_folha_servidor_congelado.moc"
