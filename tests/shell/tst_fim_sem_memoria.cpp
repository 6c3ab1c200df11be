#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/dados/Conexao.h"
#include "app/dados/EsperaResposta.h"
#include "app/dados/FimSemMemoria.h"
#include "app/dados/Transacao.h"
#include "app/dados/Vigia.h"
#include "app/janelas/AplicacaoFolha.h"
#include "app/janelas/PerguntaDeEspera.h"
#include "app/nucleo/AvisoDaUltimaExecucao.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/LogNucleo.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/planilha/PlanilhaCsv.h"
#include "exports/janelas/uFrm_GeraCSV.h"
#include "imports/planilhas/ImportacaoMensal.h"
#include "support/BancoTeste.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/ProcessoTeste.h"
#include "support/SessaoTeste.h"

Q_DECLARE_METATYPE(memoria::MotivoDoFim)

namespace {

constexpr char kFechamento[] = "--fechamento-sem-memoria";
constexpr char kExportacao[] = "--exportacao-sem-memoria";
constexpr char kPergunta[] = "--pergunta-sem-memoria";
constexpr char kSoOFim[] = "--so-o-fim-sem-memoria";
constexpr char kDeixaAviso[] = "--deixa-aviso";
constexpr char kReserva[] = "--reserva-do-aviso";
constexpr char kDiscoCheio[] = "--disco-cheio-sem-memoria";
constexpr char kErroDoMotor[] = "--erro-do-motor-sem-memoria";
constexpr char kLinhaDoFim[] = "FIM SEM MEMORIA DO FILHO\n";
// How long a child may take: far past what it needs; a child still running then waited in
// silence.
constexpr int kPrazoDoFilhoMs = 120000;

const QString kUltimaExecucao =
    QStringLiteral("Atenção, a última execução terminou porque a memória do computador acabou");

// The memory the child takes, chained through itself, and kept.
void* volatile tomada = nullptr;

long tamanhoDoProcessoKb() {
  std::ifstream status("/proc/self/status");
  std::string linha;
  while (std::getline(status, linha))
    if (linha.rfind("VmSize:", 0) == 0) return std::stol(linha.substr(7));
  return 0;
}

void diz(const char* linha) {
  std::fputs(linha, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// A text said whole, or not at all when there is no memory left to say it.
void diz(const char* rotulo, const QString& texto) {
  try {
    const QByteArray b = QString(texto).replace(u'\n', u' ').toUtf8();
    std::fprintf(stdout, "%s|%s\n", rotulo, b.constData());
    std::fflush(stdout);
  } catch (const std::bad_alloc&) {
    diz(rotulo);
  }
}

// The process's address space held to what it takes now, and what is left of it taken, as on
// a computer whose memory is all gone; `devolve` bytes of small blocks given back, room for
// small allocations and no more (no new mapping: a thread's stack, a program's start).
void tomaAMemoria(std::size_t devolve = 0) {
  const long kb = tamanhoDoProcessoKb();
  const rlimit limite{rlim_t(kb) * 1024, rlim_t(kb) * 1024};
  std::fprintf(stdout, "LIMITE|%ld|%d\n", kb, setrlimit(RLIMIT_AS, &limite));
  std::fflush(stdout);
  for (std::size_t bloco : {std::size_t(1) << 20, std::size_t(4096), std::size_t(64)})
    while (void* p = std::malloc(bloco)) {
      *static_cast<void**>(p) = tomada;
      tomada = p;
    }
  for (std::size_t devolvidos = 0; devolvidos < devolve && tomada; devolvidos += 64) {
    void* p = tomada;
    tomada = *static_cast<void**>(p);
    std::free(p);
  }
}

// The program's start, as main makes it: its end by memory, and its note in `pasta`.
void comoOPrograma(const char* pasta) {
  memoria::PreparaFimSemMemoria(kLinhaDoFim);
  memoria::DefineLocalDoAviso(QString::fromLocal8Bit(pasta));
}

// The monthly sheet of `n` employees, each with three entries.
planilha::PlanilhaCsv planilhaMensal(int n) {
  QString texto = QStringLiteral("A;B;C;D;E\r\n");
  for (int i = 1; i <= n; ++i)
    texto += QStringLiteral(
                 ";;;;%1;;;;;;;;;010;SALARIO;30;1000,00;0;020;GRATIFICACAO;;150,00;0;"
                 "300;DESCONTO;;0;25,00\r\n")
                 .arg(i, 8, 10, QLatin1Char('0'));
  return planilha::PlanilhaCsv::deBytes(texto.toUtf8());
}

// An exception of a library's own, as the database client's, which the system cannot name.
struct ExcecaoDaBiblioteca {};
[[gnu::noinline]] void lancaNaBiblioteca(bool lanca) {
  if (lanca) throw ExcecaoDaBiblioteca{};
}
// A frame of the library's own that lets nothing out, as the client's release has.
void fechaNaBiblioteca(bool lanca) noexcept {
  lancaNaBiblioteca(lanca);
}

// The child of fechamentoSemMemoria: the monthly sheet imported and told, then memory taken
// and the connection closed as the program closes it when it ends. "biblioteca": the client
// throws out of the close, through a frame that lets nothing out.
int fechamentoSemMemoria(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  comoOPrograma(argv[2]);
  const bool biblioteca = std::strcmp(argv[4], "biblioteca") == 0;
  PreparaSessaoTeste();
  bd::Conexao con;
  bd::ParametrosConexao p;
  p.banco = QString::fromLocal8Bit(argv[3]);
  con.abrir(p);
  try {
    const importacoes::ResultadoMensal r = importacoes::GravaMensal(
        con, planilhaMensal(300), Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")),
        false);
    diz("IMPORTADO", r.contagem());
  } catch (const std::exception& e) {
    diz("ERRO", TextoDaCausa(e));
  }
  // What main does when its event loop has ended.
  const unsigned aoFechar = memoria::VezesQueAcabou();
  tomaAMemoria();
  fechaNaBiblioteca(biblioteca);
  con.fechar();
  if (memoria::VezesQueAcabou() == aoFechar) memoria::DesarmaAviso();
  diz("FECHADO");
  // What the case is about is over: the test's own objects are not taken down without memory.
  std::_Exit(0);
}

// The child of proximoInicioConta: the client's exception where nothing can catch it, with
// memory gone.
int soOFim(char** argv) {
  comoOPrograma(argv[2]);
  tomaAMemoria();
  fechaNaBiblioteca(true);
  return 0;
}

// The child of exportacaoSemMemoria: the employee register's CSV export started from its
// window, its memory taken at its first step; each message the clerk is shown, said.
int exportacaoSemMemoria(int argc, char** argv) {
  comoOPrograma(argv[2]);
  AplicacaoFolha app(argc, argv);
  ModuloPrincipalTeste modulo;
  InsereServidoresDeMarco(modulo.conexao(), 2000);
  QDir(modulo.pasta()).mkpath(QStringLiteral("Exportar_CSV"));
  InstalaManipuladorMensagens([](const PedidoMensagem& m) {
    diz("MENSAGEM", m.texto);
    return false;
  });
  TFrm_GeraCSV_Geral janela;
  janela.resize(1366, 768);
  janela.show();
  if (!QTest::qWaitForWindowExposed(&janela)) return 2;
  // The memory goes as the export moves the gauge the first time, before it is painted so: a
  // little is left for small allocations, none for a new thread's stack.
  auto* medidor = janela.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
  QObject::connect(medidor, &QProgressBar::valueChanged, [](int valor) {
    static bool tomada = false;
    if (valor < 1 || tomada) return;
    tomada = true;
    tomaAMemoria(std::size_t(8) << 20);
  });
  Clica(&janela, "Botao_CSV");
  diz("FIM");
  std::_Exit(0);
}

// The child of perguntaSemMemoria: a call into the database past its bound, and the program
// that shows the question cannot be started (no memory for a new process; the reserve already
// spent). "sem volta": the call never comes back; otherwise the engine is busy past the bound
// and ends the call when stopped.
int perguntaSemMemoria(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  comoOPrograma(argv[2]);
  memoria::LiberaReserva();
  const bool semVolta = std::strcmp(argv[4], "sem-volta") == 0;
  InstalaPerguntaDeEspera(QString::fromLocal8Bit(argv[5]));
  bd::DefineEsperaResposta(1);
  if (semVolta) {
    auto v = std::make_shared<bd::interno::Vigiada>();
    v->banco = QStringLiteral("10.0.0.5:/dados/SOLVANE.FDB");
    v->pedido = int(bd::Pedido::Gravacao);
    // The watch runs before the memory goes, as it does from the program's first connection.
    bd::interno::Vigia(v);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    tomaAMemoria(std::size_t(1) << 20);
    v->chamadas = 1;
    std::this_thread::sleep_for(std::chrono::minutes(3));
    diz("ESPEROU");
    return 0;
  }
  bd::Conexao con;
  bd::ParametrosConexao p;
  p.banco = QString::fromLocal8Bit(argv[3]);
  con.abrir(p);
  const QString ocupa = QStringLiteral(
      "EXECUTE BLOCK AS DECLARE T TIMESTAMP; BEGIN T = CAST('NOW' AS TIMESTAMP); WHILE "
      "(DATEDIFF(MILLISECOND FROM T TO CAST('NOW' AS TIMESTAMP)) < 20000) DO T = T; END");
  // The memory goes while the engine is busy with the statement.
  std::thread toma([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    tomaAMemoria(std::size_t(1) << 20);
  });
  try {
    bd::Transacao t(con);
    t.executar(ocupa);
    t.confirmar();
    diz("CONFIRMADO");
  } catch (const std::exception& e) {
    diz("ERRO", TextoDaCausa(e));
  }
  toma.join();
  con.fechar();
  diz("FECHADO");
  std::_Exit(0);
}

// A small disk of the file system `sistema` (a memory disk, or an ext4 image on a loop
// device) mounted on `ponto` while it lives, where the test may mount one (the superuser).
class DiscoMontado {
 public:
  DiscoMontado(const QString& sistema, const QString& ponto, const QString& pastaDaImagem)
      : ponto_(QFile::encodeName(ponto)) {
    if (::geteuid() != 0) return;
    if (sistema == u"tmpfs") {
      montado_ = ::mount("tmpfs", ponto_.constData(), "tmpfs", 0, "size=1m,mode=0777") == 0;
      return;
    }
    const QString imagem = QDir(pastaDaImagem).filePath(QStringLiteral("disco.img"));
    QFile f(imagem);
    if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(4) << 20)) return;
    f.close();
    if (QProcess::execute(QStringLiteral("mkfs.") + sistema,
                          {QStringLiteral("-q"), QStringLiteral("-F"), imagem}) != 0)
      return;
    montado_ =
        QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-o"), QStringLiteral("loop"), imagem, ponto}) == 0;
  }
  ~DiscoMontado() {
    if (montado_) ::umount2(ponto_.constData(), MNT_DETACH);
  }
  DiscoMontado(const DiscoMontado&) = delete;
  DiscoMontado& operator=(const DiscoMontado&) = delete;
  bool montado() const { return montado_; }

 private:
  QByteArray ponto_;
  bool montado_ = false;
};

// The child of avisoDaUltimaExecucao: the note left, then the process gone as a process ended
// by it goes (its reserve let go by the system).
int deixaAviso(char** argv) {
  comoOPrograma(argv[2]);
  memoria::DeixaAviso(memoria::MotivoDoFim(std::atoi(argv[3])));
  diz("DEIXADO");
  std::_Exit(0);
}

// The child of reservaDoAviso: its note reserved at start; "aviso": memory ran out, the note
// told; "fim": the run ends normally; otherwise it waits to be killed.
int reservaDoAviso(char** argv) {
  comoOPrograma(argv[2]);
  const QByteArray modo(argv[3]);
  if (modo.contains("aviso")) memoria::MemoriaAcabou();
  diz(QFile::encodeName(memoria::ArquivoDoAviso()).prepend("NOTA|").constData());
  if (modo.contains("fim")) {
    memoria::DesarmaAviso();
    std::_Exit(0);
  }
  std::this_thread::sleep_for(std::chrono::minutes(2));
  std::_Exit(3);
}

// The child of discoCheioSemMemoria: the program's start in a folder whose disk then fills up,
// then memory gone, and the end by memory where nothing can catch it.
int discoCheioSemMemoria(char** argv) {
  comoOPrograma(argv[2]);
  // The disk filled by another program: its last byte taken.
  const QByteArray enche = QFile::encodeName(
      QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("outro-programa.bin")));
  const int fd = ::open(enche.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 2;
  static char bloco[65536];
  std::memset(bloco, 'z', sizeof bloco);
  for (std::size_t n = sizeof bloco; n > 0; n /= 2)
    while (::write(fd, bloco, n) == ssize_t(n)) {
    }
  const int erro = errno;
  ::fsync(fd);
  ::close(fd);
  std::fprintf(stdout, "CHEIO|%d\n", erro);
  std::fflush(stdout);
  tomaAMemoria();
  fechaNaBiblioteca(true);
  return 0;
}

// The child of erroDoMotorSemMemoria: a connection open, memory gone but for small blocks, then
// works that read and write through the database: every box the clerk is shown, said.
int erroDoMotorSemMemoria(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  comoOPrograma(argv[2]);
  PreparaSessaoTeste();
  bd::Conexao con;
  bd::ParametrosConexao p;
  p.banco = QString::fromLocal8Bit(argv[3]);
  con.abrir(p);
  InstalaManipuladorMensagens([](const PedidoMensagem& m) {
    diz("MENSAGEM", m.texto);
    return false;
  });
  tomaAMemoria(std::size_t(16) << 20);
  // The register opened for a save: its rows read in order, then written back.
  ExecutaMostrandoFalha(lcNucleo, QStringLiteral("Abertura do cadastro"), [&] {
    diz("LIDOS", QString::number(
                     con.consultar(QStringLiteral("SELECT S.*, M.* FROM SERVIDORES S JOIN MENSAL M "
                                                  "ON M.I_IDSERVIDOR = S.IDSERVIDOR ORDER BY "
                                                  "S.NOME DESC, M.N_BRUTO"))
                         .size()));
  });
  FimDaGravacao fim;
  fim.trabalho = QStringLiteral("a gravação dos servidores");
  fim.naoGravado = QStringLiteral("Nada foi gravado.");
  ExecutaGravacao(lcNucleo, QStringLiteral("Gravação do cadastro"), fim, [&] {
    bd::Transacao t(con);
    t.executar(QStringLiteral("UPDATE SERVIDORES SET NOME = NOME || '' ORDER BY NOME"));
    t.confirmar();
    diz("GRAVADO");
  });
  diz("FIM");
  std::_Exit(0);
}

struct Fim {
  bool terminou = false;
  QProcess::ExitStatus status = QProcess::CrashExit;
  int codigo = -1;
  QString saida, erros;
};

Fim rodaFilho(const QStringList& argumentos) {
  ProgramaTeste filho;
  filho.start(QCoreApplication::applicationFilePath(), argumentos);
  Fim f;
  // Never in silence: it ends, or it is a failure.
  f.terminou = filho.waitForFinished(kPrazoDoFilhoMs);
  f.status = filho.exitStatus();
  f.codigo = filho.exitCode();
  f.saida = QString::fromUtf8(filho.readAllStandardOutput());
  f.erros = QString::fromUtf8(filho.readAllStandardError());
  return f;
}

QString descreve(const Fim& f) {
  return QStringLiteral("terminou %1, status %2, código %3\nsaída:\n%4\nerros:\n%5")
      .arg(f.terminou)
      .arg(int(f.status))
      .arg(f.codigo)
      .arg(f.saida, f.erros.right(4000));
}

}  // namespace

// Memory that runs out in a process of the system: it ends telling it, or the next start
// tells it; it never waits without end, nor aborts. Each case runs in a process of its own
// whose address space is held, and what is left of it taken, as on a computer whose memory is
// all gone.
class TstFimSemMemoria : public QObject {
  Q_OBJECT

  QTemporaryDir pasta_;

  // The note the child left, if any, its text checked; removed. A reserve it left tells nothing,
  // and is gone once read.
  bool confereAviso(const Fim& f, const QString& pasta = {}) {
    const QString onde = pasta.isEmpty() ? pasta_.path() : pasta;
    const QVector<memoria::AvisoDaUltimaExecucao> avisos = memoria::LeAvisosDaUltimaExecucao(onde);
    [&] { QVERIFY2(avisos.size() <= 1, qPrintable(descreve(f))); }();
    [&] { QVERIFY2(notas(onde).size() == avisos.size(), qPrintable(descreve(f))); }();
    for (const memoria::AvisoDaUltimaExecucao& aviso : avisos) {
      const QString texto = memoria::TextoDoAviso(aviso);
      [&] { QVERIFY2(texto.startsWith(kUltimaExecucao), qPrintable(texto + descreve(f))); }();
      memoria::RemoveAvisoDaUltimaExecucao(aviso);
    }
    return !avisos.isEmpty();
  }

  // The notes in `pasta`, reserved or told.
  static QStringList notas(const QString& pasta) {
    return QDir(pasta).entryList({QStringLiteral("ultima-execucao.*")}, QDir::Files);
  }

  // Neither a hang nor an abort: a normal end, or the end by memory, told in the program's box
  // or by its line and its note.
  void confereFim(const Fim& f, bool& pelaNota) {
    QVERIFY2(f.terminou, qPrintable(descreve(f)));
    QVERIFY2(f.status == QProcess::NormalExit, qPrintable(descreve(f)));
    pelaNota = confereAviso(f);
    if (f.codigo == memoria::kSaidaSemMemoria) {
      // Said on one line.
      const bool naCaixa = f.saida.contains(QStringLiteral("MENSAGEM|") +
                                            TextoSemMemoriaNoPrograma().replace(u'\n', u' '));
      QVERIFY2(naCaixa != pelaNota, qPrintable(descreve(f)));
      if (pelaNota)
        QVERIFY2(f.erros.contains(QString::fromLatin1(kLinhaDoFim)), qPrintable(descreve(f)));
      return;
    }
    QVERIFY2(f.codigo == 0, qPrintable(descreve(f)));
  }

 private slots:
  void init() { QVERIFY(pasta_.isValid()); }

  // The note of each end the process could not tell, left by a process that then ended: read
  // back, told once at the next start, and gone. Another computer's or account's note in the
  // same folder is not this one's.
  void avisoDaUltimaExecucao_data() {
    QTest::addColumn<memoria::MotivoDoFim>("motivo");
    QTest::addColumn<QString>("inicio");
    QTest::newRow("sem memória") << memoria::MotivoDoFim::SemMemoria << kUltimaExecucao;
    QTest::newRow("chamada presa")
        << memoria::MotivoDoFim::ChamadaPresa
        << QStringLiteral(
               "Atenção, a última execução terminou porque o banco de dados não respondeu nem "
               "depois que o sistema parou de esperar, e o aviso não pôde ser mostrado");
  }
  void avisoDaUltimaExecucao() {
    QFETCH(memoria::MotivoDoFim, motivo);
    QFETCH(QString, inicio);
    const QString outro = QDir(pasta_.path()).filePath(QStringLiteral("ultima-execucao.b.c.txt"));
    QFile f(outro);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("sem-memoria\r\n1\r\n1\r\n");
    f.close();
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    const Fim filho =
        rodaFilho({QString::fromLatin1(kDeixaAviso), pasta_.path(), QString::number(int(motivo))});
    QVERIFY2(filho.saida.contains(QStringLiteral("DEIXADO")), qPrintable(descreve(filho)));
    const QVector<memoria::AvisoDaUltimaExecucao> avisos =
        memoria::LeAvisosDaUltimaExecucao(pasta_.path());
    QCOMPARE(avisos.size(), 1);
    const memoria::AvisoDaUltimaExecucao& aviso = avisos.first();
    QCOMPARE(aviso.motivo, motivo);
    QVERIFY(aviso.quando >= antes && aviso.quando <= QDateTime::currentDateTime());
    const QString texto = memoria::TextoDoAviso(aviso);
    QVERIFY2(texto.startsWith(inicio + QStringLiteral(" (em ") +
                              aviso.quando.toString(QStringLiteral("dd/MM/yyyy"))),
             qPrintable(texto));
    QVERIFY2(texto.contains(memoria::OQueFicou()), qPrintable(texto));

    GravadorMensagens mensagens;
    QVERIFY(AvisaFimDaUltimaExecucao(pasta_.path()));
    QCOMPARE(mensagens.textos(), QStringList{texto});
    QCOMPARE(mensagens.ultimoTipo(), TipoMensagem::Atencao);
    QVERIFY(!QFile::exists(aviso.arquivo));
    QVERIFY(!AvisaFimDaUltimaExecucao(pasta_.path()));
    QCOMPARE(mensagens.quantidade(), 1);
    QVERIFY(QFile::exists(outro));
    QFile::remove(outro);
  }

  // The note is reserved at start, one of each run. While the run lives, another start leaves
  // it alone, note told or not; a run killed (SIGKILL) leaves only its reserve, which the next
  // start removes without a word, or its note when memory had run out in it, which is told; a
  // run that ends normally leaves nothing, whether or not memory ran out while it could tell it.
  void reservaDoAviso_data() {
    QTest::addColumn<QString>("modo");
    QTest::addColumn<bool>("morta");
    QTest::addColumn<bool>("contada");
    QTest::newRow("morta sem aviso") << QStringLiteral("espera") << true << false;
    QTest::newRow("morta depois do aviso") << QStringLiteral("aviso-espera") << true << true;
    QTest::newRow("fim normal") << QStringLiteral("fim") << false << false;
    QTest::newRow("fim normal depois do aviso") << QStringLiteral("aviso-fim") << false << false;
  }
  void reservaDoAviso() {
    QFETCH(QString, modo);
    QFETCH(bool, morta);
    QFETCH(bool, contada);
    GravadorMensagens mensagens;
    // Two runs of the same account at once: each its own note.
    ProgramaTeste outra;
    outra.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kReserva), pasta_.path(), QStringLiteral("espera")});
    ProgramaTeste execucao;
    execucao.start(QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(kReserva), pasta_.path(), modo});
    QByteArray saida, saidaDaOutra;
    QVERIFY(QTest::qWaitFor(
        [&] {
          saida += execucao.readAllStandardOutput();
          saidaDaOutra += outra.readAllStandardOutput();
          return saida.contains("NOTA|") && saidaDaOutra.contains("NOTA|");
        },
        60000));
    const QString nota = QString::fromUtf8(saida.mid(saida.indexOf("NOTA|") + 5)).trimmed();
    const QString notaDaOutra =
        QString::fromUtf8(saidaDaOutra.mid(saidaDaOutra.indexOf("NOTA|") + 5)).trimmed();
    QVERIFY2(nota != notaDaOutra, qPrintable(nota));
    QVERIFY2(QFile::exists(notaDaOutra), qPrintable(notaDaOutra));
    if (morta) {
      // Living, its note is its own.
      QVERIFY2(QFile::exists(nota), qPrintable(nota));
      QVERIFY(memoria::LeAvisosDaUltimaExecucao(pasta_.path()).isEmpty());
      QVERIFY(!AvisaFimDaUltimaExecucao(pasta_.path()));
      QVERIFY(QFile::exists(nota));
      execucao.kill();
    }
    // Seen ended already while its output was read, or waited for.
    QVERIFY(execucao.state() == QProcess::NotRunning || execucao.waitForFinished(60000));
    if (!morta) {
      QCOMPARE(execucao.exitCode(), 0);
      QVERIFY2(!QFile::exists(nota), qPrintable(nota));
    }
    QCOMPARE(AvisaFimDaUltimaExecucao(pasta_.path()), contada);
    if (contada) {
      QCOMPARE(mensagens.quantidade(), 1);
      QVERIFY2(mensagens.ultimo().startsWith(kUltimaExecucao), qPrintable(mensagens.ultimo()));
    } else {
      QCOMPARE(mensagens.quantidade(), 0);
    }
    // Read once: gone, and the other run's still there.
    QVERIFY2(!QFile::exists(nota), qPrintable(nota));
    QCOMPARE(notas(pasta_.path()), QStringList{QFileInfo(notaDaOutra).fileName()});
    QVERIFY(!AvisaFimDaUltimaExecucao(pasta_.path()));
    outra.kill();
    QVERIFY(outra.state() == QProcess::NotRunning || outra.waitForFinished(60000));
    QVERIFY(!AvisaFimDaUltimaExecucao(pasta_.path()));
    QVERIFY(notas(pasta_.path()).isEmpty());
    QCOMPARE(mensagens.quantidade(), contada ? 1 : 0);
  }

  // A note still empty is one a start is making, before it locks it: a start reading the notes
  // then leaves it while the run its name gives lives, and takes a dead run's away.
  void notaAindaVazia() {
    ProgramaTeste execucao;
    execucao.start(QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(kReserva), pasta_.path(), QStringLiteral("espera")});
    QByteArray saida;
    QVERIFY(QTest::qWaitFor(
        [&] {
          saida += execucao.readAllStandardOutput();
          return saida.contains("NOTA|");
        },
        60000));
    const qint64 morto = execucao.processId();
    execucao.kill();
    QVERIFY(execucao.waitForFinished(60000));
    // "ultima-execucao.<computador>.<conta>", from the name the run reserved.
    const QString base =
        QFileInfo(QString::fromUtf8(saida.mid(saida.indexOf("NOTA|") + 5)).trimmed())
            .fileName()
            .section(u'.', 0, -3);
    const auto vazia = [&](qint64 processo) {
      const QString nome =
          QDir(pasta_.path()).filePath(base + QStringLiteral(".%1.txt").arg(processo));
      QFile f(nome);
      [&] { QVERIFY(f.open(QIODevice::WriteOnly)); }();
      return nome;
    };
    const QString viva = vazia(::getpid()), daMorta = vazia(morto);
    QVERIFY(memoria::LeAvisosDaUltimaExecucao(pasta_.path()).isEmpty());
    QVERIFY(QFile::exists(viva));
    QVERIFY(!QFile::exists(daMorta));
    QFile::remove(viva);
    QVERIFY(memoria::LeAvisosDaUltimaExecucao(pasta_.path()).isEmpty());
    QVERIFY2(notas(pasta_.path()).isEmpty(), qPrintable(notas(pasta_.path()).join(u' ')));
  }

  // The program folder's disk fills after the start (another program took its last byte), then
  // memory runs out where nothing can catch it: the note is left all the same, over the reserve
  // made at start, and the program started again in the folder, its disk still full, tells it.
  void discoCheioSemMemoria_data() {
    QTest::addColumn<QString>("sistema");
    QTest::newRow("tmpfs") << QStringLiteral("tmpfs");
    QTest::newRow("ext4") << QStringLiteral("ext4");
  }
  void discoCheioSemMemoria() {
    QFETCH(QString, sistema);
    QTemporaryDir base;
    const QString pasta = QDir(base.path()).filePath(QStringLiteral("instalacao"));
    QVERIFY(QDir().mkpath(pasta));
    DiscoMontado disco(sistema, pasta, base.path());
    if (!disco.montado())
      QSKIP(qPrintable(QStringLiteral("um disco %1 não pôde ser montado aqui").arg(sistema)));
    const Fim f = rodaFilho({QString::fromLatin1(kDiscoCheio), pasta});
    QVERIFY2(f.saida.contains(QStringLiteral("CHEIO|%1").arg(ENOSPC)), qPrintable(descreve(f)));
    QCOMPARE(f.codigo, memoria::kSaidaSemMemoria);
    QVERIFY2(f.erros.contains(QString::fromLatin1(kLinhaDoFim)), qPrintable(descreve(f)));
    // Still full: not a byte more.
    QFile mais(QDir(pasta).filePath(QStringLiteral("mais.bin")));
    QVERIFY(mais.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QVERIFY(mais.write(QByteArray(8192, 'x')) < 8192);
    mais.close();
    QFile::remove(mais.fileName());
    const QVector<memoria::AvisoDaUltimaExecucao> avisos = memoria::LeAvisosDaUltimaExecucao(pasta);
    QCOMPARE(avisos.size(), 1);
    QCOMPARE(avisos.first().motivo, memoria::MotivoDoFim::SemMemoria);

    ProgramaTeste programa;
    programa.iniciaSemTela(QStringLiteral(TAVOR_FOLHA), pasta);
    QVERIFY(programa.waitForStarted());
    QByteArray saida;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                   saida += programa.readAll();
                   return saida.contains(kUltimaExecucao.toUtf8()) ||
                          programa.state() == QProcess::NotRunning;
                 },
                 60000),
             saida.constData());
    QVERIFY2(saida.contains(kUltimaExecucao.toUtf8()), saida.constData());
    QVERIFY(QTest::qWaitFor([&] { return !QFile::exists(avisos.first().arquivo); }, 10000));
    QVERIFY(programa.encerrar());
  }

  // Memory gone but for small blocks, the register read and written through the database: every
  // box says the cause in Portuguese, never the engine's words ("unable to allocate memory from
  // operating system").
  void erroDoMotorSemMemoria() {
    BancoTeste banco;
    PreparaSessaoTeste(banco.pasta());
    Insere(banco.conexao(),
           PeriodoTeste{QStringLiteral("03"), QStringLiteral("2020"), QStringLiteral("ABERTA")});
    InsereServidoresDeMarco(banco.conexao(), 3000);
    banco.fechar();
    const Fim f = rodaFilho({QString::fromLatin1(kErroDoMotor), pasta_.path(), banco.arquivo()});
    bool pelaNota = false;
    confereFim(f, pelaNota);
    const QStringList caixas =
        f.saida.split(u'\n').filter(QRegularExpression(QStringLiteral("^MENSAGEM\\|")));
    // The case is made: the works met the memory's end, and told it (or the note did).
    QVERIFY2(!caixas.isEmpty() || pelaNota, qPrintable(descreve(f)));
    for (const QString& c : caixas) {
      QVERIFY2(c.contains(QStringLiteral("a memória do computador acabou"), Qt::CaseInsensitive),
               qPrintable(c + u'\n' + descreve(f)));
      for (const char* ingles : {"unable", "allocate", "memory", "operating system", "bad_alloc"})
        QVERIFY2(!c.contains(QLatin1String(ingles), Qt::CaseInsensitive),
                 qPrintable(c + u'\n' + descreve(f)));
    }
  }

  // The monthly sheet is imported and told; then memory runs out as the connection closes, as
  // the program closes it when it ends. The close lets nothing out: the process ends normally,
  // or, when the database's client throws where nothing can catch it, by memory, leaving its
  // note. Never an abort.
  void fechamentoSemMemoria_data() {
    QTest::addColumn<QString>("modo");
    QTest::newRow("fechamento") << QStringLiteral("fechamento");
    QTest::newRow("exceção da biblioteca") << QStringLiteral("biblioteca");
  }
  void fechamentoSemMemoria() {
    QFETCH(QString, modo);
    BancoTeste banco;
    PreparaSessaoTeste(banco.pasta());
    Insere(banco.conexao(),
           PeriodoTeste{QStringLiteral("03"), QStringLiteral("2020"), QStringLiteral("ABERTA")});
    InsereServidoresDeMarco(banco.conexao(), 300);
    banco.fechar();
    const Fim f =
        rodaFilho({QString::fromLatin1(kFechamento), pasta_.path(), banco.arquivo(), modo});
    QVERIFY2(f.saida.contains(QStringLiteral("IMPORTADO|900 lançamentos incluídos,")),
             qPrintable(descreve(f)));
    QVERIFY2(QRegularExpression(QStringLiteral("LIMITE\\|\\d+\\|0\n")).match(f.saida).hasMatch(),
             qPrintable(descreve(f)));
    bool pelaNota = false;
    confereFim(f, pelaNota);
    if (modo == u"biblioteca") {
      QCOMPARE(f.codigo, memoria::kSaidaSemMemoria);
    } else if (f.codigo == 0) {
      QVERIFY2(f.saida.contains(QStringLiteral("FECHADO")), qPrintable(descreve(f)));
    }
    // What was told stays: the sheet's entries are in the database.
    banco.reabrir();
    QCOMPARE(banco.conexao()
                 .valor(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE IDEVENTO IN ('010', "
                                       "'020', '300')"))
                 .inteiro(),
             900);
  }

  // An export started from its window (offscreen): memory runs out at its first step, while the
  // gauge is painted. The clerk is told by the window's own message, or, with no room for it,
  // the program ends and the next start tells it. Painting never waits without end.
  void exportacaoSemMemoria() {
    const Fim f = rodaFilho({QString::fromLatin1(kExportacao), pasta_.path()});
    QVERIFY2(QRegularExpression(QStringLiteral("LIMITE\\|\\d+\\|0\n")).match(f.saida).hasMatch(),
             qPrintable(descreve(f)));
    bool pelaNota = false;
    confereFim(f, pelaNota);
    if (f.codigo == 0) {
      QVERIFY2(f.saida.contains(QStringLiteral("FIM")), qPrintable(descreve(f)));
      // Told in the window: the memory, or (it found room) the file written.
      QVERIFY2(QRegularExpression(QStringLiteral("MENSAGEM\\|[^\n]*(a memória do computador "
                                                 "acabou|Procedimento concluído)"))
                       .match(f.saida)
                       .hasMatch() ||
                   pelaNota,
               qPrintable(descreve(f)));
    }
  }

  // The box of a call past its bound cannot be started: no memory for a new process, as
  // posix_spawn says (ENOMEM). The call is stopped: the work ends telling the lost connection
  // (or the memory), or, when the call does not come back even then, the process ends by memory
  // and leaves its note.
  void perguntaSemMemoria_data() {
    QTest::addColumn<QString>("modo");
    QTest::newRow("a chamada volta") << QStringLiteral("volta");
    QTest::newRow("a chamada não volta") << QStringLiteral("sem-volta");
  }
  void perguntaSemMemoria() {
    QFETCH(QString, modo);
    BancoTeste banco;
    banco.fechar();
    const Fim f = rodaFilho({QString::fromLatin1(kPergunta), pasta_.path(), banco.arquivo(), modo,
                             QStringLiteral(TAVOR_FOLHA)});
    QVERIFY2(QRegularExpression(QStringLiteral("LIMITE\\|\\d+\\|0\n")).match(f.saida).hasMatch(),
             qPrintable(descreve(f)));
    // The case is made: the box could not be started.
    QVERIFY2(f.erros.contains(QStringLiteral("A pergunta sobre a espera pelo banco de dados não "
                                             "pôde ser mostrada: ") +
                              QString::fromLocal8Bit(std::strerror(ENOMEM))),
             qPrintable(descreve(f)));
    bool pelaNota = false;
    confereFim(f, pelaNota);
    if (modo == u"sem-volta") {
      QCOMPARE(f.codigo, memoria::kSaidaSemMemoria);
      return;
    }
    if (f.codigo != 0) return;
    QVERIFY2(f.saida.contains(QStringLiteral("FECHADO")), qPrintable(descreve(f)));
    QVERIFY2(QRegularExpression(QStringLiteral("ERRO\\|(a conexão com o banco de dados foi "
                                               "perdida|a memória do computador acabou)"))
                     .match(f.saida)
                     .hasMatch() ||
                 pelaNota,
             qPrintable(descreve(f)));
  }

  // The program started again in the folder tells the note the ended process left, once, before
  // anything else, and removes it.
  void proximoInicioConta() {
    const Fim f = rodaFilho({QString::fromLatin1(kSoOFim), pasta_.path()});
    QCOMPARE(f.codigo, memoria::kSaidaSemMemoria);
    const QStringList deixadas = notas(pasta_.path());
    QVERIFY2(deixadas.size() == 1, qPrintable(descreve(f)));
    const QString nota = QDir(pasta_.path()).filePath(deixadas.first());

    ProgramaTeste programa;
    programa.iniciaSemTela(QStringLiteral(TAVOR_FOLHA), pasta_.path());
    QVERIFY(programa.waitForStarted());
    QByteArray saida;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                   saida += programa.readAll();
                   return saida.contains(kUltimaExecucao.toUtf8()) ||
                          programa.state() == QProcess::NotRunning;
                 },
                 60000),
             saida.constData());
    QVERIFY2(saida.contains(kUltimaExecucao.toUtf8()), saida.constData());
    QVERIFY(QTest::qWaitFor([&] { return !QFile::exists(nota); }, 10000));
    QVERIFY(programa.encerrar());
  }
};

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kDeixaAviso) == 0) return deixaAviso(argv);
  if (argc == 4 && std::strcmp(argv[1], kReserva) == 0) return reservaDoAviso(argv);
  if (argc == 3 && std::strcmp(argv[1], kDiscoCheio) == 0) return discoCheioSemMemoria(argv);
  if (argc == 4 && std::strcmp(argv[1], kErroDoMotor) == 0)
    return erroDoMotorSemMemoria(argc, argv);
  if (argc == 5 && std::strcmp(argv[1], kFechamento) == 0) return fechamentoSemMemoria(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], kExportacao) == 0) return exportacaoSemMemoria(argc, argv);
  if (argc == 6 && std::strcmp(argv[1], kPergunta) == 0) return perguntaSemMemoria(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], kSoOFim) == 0) return soOFim(argv);
  QApplication app(argc, argv);
  TstFimSemMemoria t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_fim_sem_memoria.moc"
