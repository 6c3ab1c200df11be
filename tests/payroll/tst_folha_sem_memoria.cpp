#include <sys/resource.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "app/dados/Conexao.h"
#include "app/dados/EsperaResposta.h"
#include "app/nucleo/FimDaGravacao.h"
#include "payroll/GeracaoPeriodo.h"
#include "payroll/Motor.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/ProcessoTeste.h"

using namespace calculo;

namespace {

constexpr int kServidores = 400;
constexpr int kParaEm = 150;
constexpr char kFilho[] = "--trabalho-sem-memoria";

// The memory the child takes, chained through itself, and kept.
void* volatile tomada = nullptr;

const Periodo& marco() {
  static const Periodo p = Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));
  return p;
}
const Periodo& abril() {
  static const Periodo p = Periodo::LeCampos(QStringLiteral("04"), QStringLiteral("2020"));
  return p;
}

long tamanhoDoProcessoKb() {
  std::ifstream status("/proc/self/status");
  std::string linha;
  while (std::getline(status, linha))
    if (linha.rfind("VmSize:", 0) == 0) return std::stol(linha.substr(7));
  return 0;
}

void diz(const QString& linha) {
  std::fputs(linha.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The child: the work ("calculo" or "geracao") on the database `arquivo`, its process's address
// space held, from the 150th employee on, to what it takes then. Says on its output each
// question of the watch (answered "stop"), and how the work ended.
int trabalhoSemMemoria(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString arquivo = QString::fromLocal8Bit(argv[2]);
  const bool geracao = std::strcmp(argv[3], "geracao") == 0;
  bd::DefineEsperaResposta(3);
  bd::InstalaPerguntaEspera([](const bd::EsperaDoBanco& e) {
    diz(QStringLiteral("PERGUNTA|%1|%2").arg(e.semVolta ? 1 : 0).arg(e.texto));
    return bd::RespostaEspera::Parar;
  });
  bd::Conexao con;
  bd::ParametrosConexao p;
  p.banco = arquivo;
  con.abrir(p);
  bool limitado = false;
  const Progresso limita = [&](int feitos, int) {
    if (limitado || feitos < kParaEm) return;
    limitado = true;
    const long kb = tamanhoDoProcessoKb();
    const rlimit limite{rlim_t(kb) * 1024, rlim_t(kb) * 1024};
    const QString linha = QStringLiteral("LIMITE|%1|%2").arg(kb).arg(setrlimit(RLIMIT_AS, &limite));
    diz(linha);
    // What the process still has free goes too, as on a computer whose memory is all taken:
    // the work's next need of memory, its own or the engine's, finds none.
    for (std::size_t bloco : {std::size_t(1) << 20, std::size_t(4096), std::size_t(64)})
      while (void* p = std::malloc(bloco)) {
        *static_cast<void**>(p) = tomada;
        tomada = p;
      }
  };
  try {
    if (geracao) {
      const geracao::ResultadoGeracao r =
          geracao::GeraPeriodo(con, geracao::TipoGeracao::Mensal, abril(), marco(), limita);
      diz(QStringLiteral("FIM|geracao|%1").arg(r.mensais));
    } else {
      const ResumoExecucao r = Motor(con).calcula(marco(), Ajustes{}, limita);
      diz(QStringLiteral("FIM|calculo|%1|%2|%3|%4")
              .arg(r.calculados)
              .arg(r.conexaoPerdida ? 1 : 0)
              .arg(r.maquina ? bd::TextoDaFalha(*r.maquina) : QString())
              .arg(r.falhas.isEmpty() ? QString() : r.falhas.first().mensagem));
    }
  } catch (const std::exception& e) {
    diz(QStringLiteral("ERRO|%1").arg(TextoDaCausa(e)));
  }
  con.fechar();
  diz(QStringLiteral("FECHADO"));
  return 0;
}

}  // namespace

// Memory runs out in the middle of the run or of the generation (the process's address space
// held at the 150th employee, in a process of its own): the work ends saying so, or the watch
// tells the clerk that the engine does not answer; it never waits in silence. Nothing is torn:
// the work done again stores exactly what it stores on a clean database.
class TstFolhaSemMemoria : public QObject {
  Q_OBJECT

 private slots:
  void semMemoriaNoMeio_data() {
    QTest::addColumn<QString>("trabalho");
    QTest::newRow("cálculo") << QStringLiteral("calculo");
    QTest::newRow("geração") << QStringLiteral("geracao");
  }

  void semMemoriaNoMeio() {
    QFETCH(QString, trabalho);
    const bool geracao = trabalho == u"geracao";
    BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    Insere(c, PeriodoTeste{QStringLiteral("03"), QStringLiteral("2020")});
    Insere(c, PeriodoTeste{QStringLiteral("04"), QStringLiteral("2020"), QStringLiteral("ABERTA"),
                           QStringLiteral("03"), QStringLiteral("2020")});
    InsereServidoresDeMarco(c, kServidores, 999);
    if (geracao) QCOMPARE(Motor(c).calcula(marco(), Ajustes{}).calculados, kServidores);
    banco.fechar();
    // What the work stores when nothing stops it.
    const QString limpo = banco.arquivo() + QStringLiteral(".limpo");
    QVERIFY(QFile::copy(banco.arquivo(), limpo));
    const Periodo& periodo = geracao ? abril() : marco();
    const auto faz = [&](bd::Conexao& con) {
      if (geracao)
        QCOMPARE(geracao::GeraPeriodo(con, geracao::TipoGeracao::Mensal, abril(), marco()).mensais,
                 kServidores);
      QCOMPARE(Motor(con).calcula(periodo, Ajustes{}).calculados, kServidores);
    };
    QStringList esperado;
    {
      bd::Conexao referencia;
      bd::ParametrosConexao p = banco.parametros();
      p.banco = limpo;
      referencia.abrir(p);
      faz(referencia);
      esperado = FolhaGravada(referencia, periodo.mm(), periodo.aaaa());
      referencia.fechar();
    }
    QCOMPARE(esperado.size(), 3 * kServidores);

    ProgramaTeste filho;
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kFilho), banco.arquivo(), trabalho});
    // Never in silence: it ends, or it is a failure.
    QVERIFY2(filho.waitForFinished(300000), "the work waited in silence");
    const QString saida = QString::fromUtf8(filho.readAll());
    // The limit was set: the case is made.
    QVERIFY2(QRegularExpression(QStringLiteral("LIMITE\\|\\d+\\|0\n")).match(saida).hasMatch(),
             qPrintable(saida));
    // Memory did run out, and the clerk is told: by the work's own end, or by the watch.
    const QString semMemoria = QStringLiteral("a memória do computador acabou");
    const bool pelaVigia = saida.contains(QStringLiteral("PERGUNTA|0|Atenção, o banco de dados "));
    banco.reabrir();
    if (!pelaVigia && geracao) {
      // The generation is one transaction: it says why it failed, and wrote nothing.
      QVERIFY2(saida.contains(QStringLiteral("ERRO|") + semMemoria), qPrintable(saida));
      QCOMPARE(FolhaGravada(c, periodo.mm(), periodo.aaaa()), QStringList());
    } else if (!pelaVigia) {
      // The run ends with its summary, and what it says it stored is what is stored, whole.
      const QRegularExpressionMatch fim =
          QRegularExpression(QStringLiteral("FIM\\|calculo\\|(\\d+)\\|0\\|([^|\n]*)\\|"))
              .match(saida);
      QVERIFY2(fim.hasMatch(), qPrintable(saida));
      QCOMPARE(fim.captured(2), semMemoria);
      const int calculados = fim.captured(1).toInt();
      QVERIFY2(calculados >= 1 && calculados < kServidores, qPrintable(saida));
      QCOMPARE(c.valor(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '03' AND ANO = "
                                      "'2020' AND N_LIQUIDO = 850 AND N_BRUTO = 1000"))
                   .inteiro(),
               calculados);
      QCOMPARE(c.valor(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '03' AND ANO = "
                                      "'2020' AND N_LIQUIDO IS NOT NULL"))
                   .inteiro(),
               calculados);
    }

    // Nothing torn: the work again stores what a clean one stores.
    faz(c);
    QCOMPARE(FolhaGravada(c, periodo.mm(), periodo.aaaa()), esperado);
  }
};

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kFilho) == 0) return trabalhoSemMemoria(argc, argv);
  QCoreApplication app(argc, argv);
  TstFolhaSemMemoria t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_folha_sem_memoria.moc"
