#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/dados/ErroFolha.h"
#include "app/nucleo/GravacaoArquivo.h"
#include "app/nucleo/uIniWindows.h"

namespace {

// The test run again as one writer of a file, by one of the writers the clerk's works use: a
// set of export files (ConjuntoArquivos, as the employee CSV writes its file) or a single file
// (the settings' writer, as a report, a bank file and the settings are written). It stops
// before its first write (its temporary file made), or, told "sonda", while the file that asks
// the disk whether it takes a long new name stands, and says "metade", goes on when told so on
// its input, and says "gravado" once its file is in place, or "erro: <texto>".
constexpr char kEscritor[] = "--escritor";
constexpr char kNaSonda[] = "sonda";
constexpr int kLinhas = 4000;

// The bytes writer `rotulo` puts in place: more than one block of the one way, so that the
// file is written in several calls.
QByteArray conteudoDe(char rotulo) {
  QByteArray b;
  for (int i = 1; i <= kLinhas; ++i)
    b += QByteArray(1, rotulo) + ';' + QByteArray::number(i).rightJustified(6, '0') +
         ";SERVIDOR DE TESTE;\r\n";
  return b;
}

// Writes `caminho` as writer `rotulo`, stopping at its first write until told to go on when
// `paraNaMetade`; what it says goes to its standard output.
int escreve(const QString& tipo, const QString& caminho, char rotulo, bool paraNaMetade,
            gravacao::Etapa onde = gravacao::Etapa::Escrita) {
  bool parou = !paraNaMetade;
  gravacao::InjetaNaGravacao([&, onde](gravacao::Etapa etapa, const QString&) {
    if (etapa == onde && !parou) {
      parou = true;
      std::fputs("metade\n", stdout);
      std::fflush(stdout);
      char linha[64];
      if (!std::fgets(linha, sizeof linha, stdin)) std::_Exit(3);
    }
    return 0;
  });
  try {
    const QByteArray bytes = conteudoDe(rotulo);
    if (tipo == QLatin1String("conjunto")) {
      ConjuntoArquivos conjunto(QFileInfo(caminho).absolutePath());
      conjunto.novo(QFileInfo(caminho).fileName());
      for (const QByteArray& l : bytes.split('\n'))
        if (!l.isEmpty()) conjunto.linha(QString::fromLatin1(l.chopped(1)));
      conjunto.confirma();
    } else {
      IniWindows::Grava(caminho, bytes);
    }
    std::fputs("gravado\n", stdout);
    std::fflush(stdout);
    return 0;
  } catch (const ErroFolha& e) {
    std::printf("erro: %s\n", e.texto().toUtf8().constData());
    std::fflush(stdout);
    return 1;
  }
}

int escritor(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bool naSonda = argc > 5 && std::strcmp(argv[5], kNaSonda) == 0;
  return escreve(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]), argv[4][0], true,
                 naSonda ? gravacao::Etapa::Sonda : gravacao::Etapa::Escrita);
}

// A writer started, and its lines read as it says them.
class Escritor {
 public:
  Escritor(const QString& tipo, const QString& caminho, char rotulo, bool naSonda = false) {
    QStringList argumentos{QString::fromLatin1(kEscritor), tipo, caminho,
                           QString(QLatin1Char(rotulo))};
    if (naSonda) argumentos << QString::fromLatin1(kNaSonda);
    processo_.start(QCoreApplication::applicationFilePath(), argumentos);
  }
  ~Escritor() {
    if (processo_.state() != QProcess::NotRunning) {
      processo_.kill();
      processo_.waitForFinished();
    }
  }
  // Its next line (empty when it ended or said nothing in a minute).
  QString linha() {
    while (!processo_.canReadLine())
      if (!processo_.waitForReadyRead(60000)) return {};
    return QString::fromUtf8(processo_.readLine()).trimmed();
  }
  void segue() {
    processo_.write("segue\n");
    processo_.waitForBytesWritten();
  }
  // Goes on to its end: what it said, and whether it ended well.
  QString termina() {
    segue();
    const QString dito = linha();
    processo_.waitForFinished(60000);
    return processo_.exitStatus() == QProcess::NormalExit && processo_.exitCode() == 0
               ? dito
               : dito + QStringLiteral(" (fim %1)").arg(processo_.exitCode());
  }
  void mata() {
    processo_.kill();
    processo_.waitForFinished();
  }

 private:
  QProcess processo_;
};

QByteArray conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

QStringList arquivosDa(const QString& pasta) {
  return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList temporarios(const QString& pasta) {
  return QDir(pasta).entryList({QStringLiteral("*.gravando")}, QDir::Files | QDir::Hidden);
}

// An account of this computer, made for the test (and removed after it).
struct Conta {
  QString nome;
  uid_t uid = 0;
  gid_t gid = 0;
};

bool roda(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

std::optional<Conta> contaDe(const QString& nome) {
  const QByteArray n = nome.toLocal8Bit();
  const struct passwd* p = ::getpwnam(n.constData());
  if (!p) return std::nullopt;
  return Conta{nome, p->pw_uid, p->pw_gid};
}

// `trabalho` run by a process of its own as `conta` (its groups, its group, its user, as the
// clerk's program runs): its exit code, and what it wrote to `dito`.
int comoConta(const Conta& conta, const std::function<int(QByteArray& dito)>& trabalho,
              QByteArray* dito) {
  int canal[2];
  if (::pipe(canal) != 0) return -1;
  const QByteArray nome = conta.nome.toLocal8Bit();
  const pid_t filho = ::fork();
  if (filho == 0) {
    ::close(canal[0]);
    if (::initgroups(nome.constData(), conta.gid) != 0 || ::setgid(conta.gid) != 0 ||
        ::setuid(conta.uid) != 0)
      ::_exit(90);
    QByteArray texto;
    const int r = trabalho(texto);
    if (::write(canal[1], texto.constData(), size_t(texto.size())) < 0) ::_exit(91);
    ::_exit(r);
  }
  ::close(canal[1]);
  QByteArray texto;
  char b[4096];
  for (ssize_t n; (n = ::read(canal[0], b, sizeof b)) > 0;)
    texto.append(b, n);
  ::close(canal[0]);
  int estado = 0;
  ::waitpid(filho, &estado, 0);
  if (dito) *dito = texto;
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// A writer of `caminho` run as `conta` in a process of its own (the writer of escreve), killed
// once its temporary file is made. Whether it got so far.
bool mortoComo(const Conta& conta, const QString& tipo, const QString& caminho) {
  int saida[2], entrada[2];
  if (::pipe(saida) != 0) return false;
  if (::pipe(entrada) != 0) return false;
  const QByteArray nome = conta.nome.toLocal8Bit();
  const pid_t filho = ::fork();
  if (filho == 0) {
    ::dup2(saida[1], STDOUT_FILENO);
    ::dup2(entrada[0], STDIN_FILENO);
    for (int fd : {saida[0], saida[1], entrada[0], entrada[1]})
      ::close(fd);
    if (::initgroups(nome.constData(), conta.gid) != 0 || ::setgid(conta.gid) != 0 ||
        ::setuid(conta.uid) != 0)
      ::_exit(90);
    ::_exit(escreve(tipo, caminho, 'M', true));
  }
  ::close(saida[1]);
  ::close(entrada[0]);
  QByteArray linha;
  char c;
  while (::read(saida[0], &c, 1) == 1 && c != '\n')
    linha += c;
  ::kill(filho, SIGKILL);
  ::waitpid(filho, nullptr, 0);
  ::close(saida[0]);
  ::close(entrada[1]);
  return linha == "metade";
}

// An access control list as the system keeps it in a file's attribute: its version, then each
// entry's kind, permissions and user or group number.
enum TipoNaAcl : quint16 {
  kDono = 0x01,
  kUsuario = 0x02,
  kGrupoDoArquivo = 0x04,
  kGrupo = 0x08,
  kMascara = 0x10,
  kOutros = 0x20,
};
struct EntradaDaAcl {
  TipoNaAcl tipo;
  quint16 permissao;
  quint32 id = quint32(-1);
};
QByteArray acl(std::initializer_list<EntradaDaAcl> entradas) {
  QByteArray b(4, '\0');
  qToLittleEndian<quint32>(2, b.data());
  for (const EntradaDaAcl& e : entradas) {
    char x[8];
    qToLittleEndian<quint16>(e.tipo, x);
    qToLittleEndian<quint16>(e.permissao, x + 2);
    qToLittleEndian<quint32>(e.id, x + 4);
    b.append(x, 8);
  }
  return b;
}

constexpr char kAclDeAcesso[] = "system.posix_acl_access";
constexpr char kAclPadrao[] = "system.posix_acl_default";

bool poeAtributo(const QString& caminho, const char* nome, const QByteArray& valor) {
  return ::lsetxattr(QFile::encodeName(caminho).constData(), nome, valor.constData(),
                     size_t(valor.size()), 0) == 0;
}

// Every extended attribute of a file, as the superuser sees them.
QMap<QByteArray, QByteArray> atributosDe(const QString& caminho) {
  const QByteArray c = QFile::encodeName(caminho);
  QMap<QByteArray, QByteArray> r;
  QByteArray nomes(65536, '\0');
  const ssize_t n = ::llistxattr(c.constData(), nomes.data(), size_t(nomes.size()));
  if (n <= 0) return r;
  nomes.truncate(n);
  for (const QByteArray& nome : nomes.split('\0')) {
    if (nome.isEmpty()) continue;
    QByteArray v(65536, '\0');
    const ssize_t m = ::lgetxattr(c.constData(), nome.constData(), v.data(), size_t(v.size()));
    if (m >= 0) r.insert(nome, v.left(m));
  }
  return r;
}

// The settings file read as `conta` (its value "rede" of "dados_cliente"), or why not.
std::pair<bool, QByteArray> lidoComo(const Conta& conta, const QString& arquivo) {
  QByteArray dito;
  const int leu = comoConta(
      conta,
      [&](QByteArray& texto) {
        IniWindows ini;
        QString motivo;
        if (ini.ler(arquivo, &motivo) != IniWindows::Leitura::Lido) {
          texto = motivo.toUtf8();
          return 2;
        }
        texto = ini.lerTexto(QStringLiteral("dados_cliente"), QStringLiteral("rede")).toUtf8();
        return 0;
      },
      &dito);
  return {leu == 0, dito};
}

// The settings saved as `conta` (the superuser in this process): "rede" becomes "0". Empty when
// saved, else what it was told.
QString salvoComo(const std::optional<Conta>& conta, const QString& arquivo) {
  const auto salva = [&](QByteArray& texto) {
    IniWindows ini;
    QString motivo;
    if (ini.ler(arquivo, &motivo) != IniWindows::Leitura::Lido) {
      texto = motivo.toUtf8();
      return 2;
    }
    ini.escrever(QStringLiteral("dados_cliente"), QStringLiteral("rede"), QStringLiteral("0"));
    try {
      ini.salvar(arquivo);
      return 0;
    } catch (const ErroFolha& e) {
      texto = e.texto().toUtf8();
      return 1;
    }
  };
  QByteArray dito;
  if (!conta) {
    const int r = salva(dito);
    return r == 0 ? QString() : QString::fromUtf8(dito);
  }
  const int r = comoConta(*conta, salva, &dito);
  return r == 0 ? QString()
                : QString::fromUtf8(
                      dito.isEmpty() ? QByteArray("(fim ") + QByteArray::number(r) + ')' : dito);
}

// What the tables of kept access put on the earlier file.
enum class Acesso {
  AclDeOutraConta,
  AclPadraoDaPasta,
  AclPadraoArquivoSemAcl,
  AtributoDoUsuario,
  AtributoDeSeguranca,
  AtributoConfiavel,
  DonoPerderiaGravacao,
  DonoMantidoPelaAcl,
};
}  // namespace

// Files written by more than one writer at once, or by a writer killed on the way, or by the
// accounts of a group that shares the installation's folder: every file put in place is whole,
// each writer is told what it did, nothing a killed writer left stays, and the file stays
// readable by those who read it before.
class TstGravacaoCompartilhada : public QObject {
  Q_OBJECT

  std::optional<Conta> membro, outroMembro, estranho;
  QString grupo = QStringLiteral("tstfolhagrp");
  gid_t gidDoGrupo = 0;

 private slots:
  void initTestCase() {
    if (::geteuid() != 0) return;
    // Accounts left by a run that was killed are taken as they are.
    roda(QStringLiteral("groupadd"), {QStringLiteral("-f"), grupo});
    for (const char* n : {"tstfolha1", "tstfolha2"})
      roda(QStringLiteral("useradd"),
           {QStringLiteral("-M"), QStringLiteral("-U"), QStringLiteral("-G"), grupo,
            QStringLiteral("-s"), QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(n)});
    roda(QStringLiteral("useradd"),
         {QStringLiteral("-M"), QStringLiteral("-U"), QStringLiteral("-s"),
          QStringLiteral("/usr/sbin/nologin"), QStringLiteral("tstfolha3")});
    membro = contaDe(QStringLiteral("tstfolha1"));
    outroMembro = contaDe(QStringLiteral("tstfolha2"));
    estranho = contaDe(QStringLiteral("tstfolha3"));
    if (const struct group* g = ::getgrnam(grupo.toLocal8Bit().constData())) gidDoGrupo = g->gr_gid;
  }
  void cleanupTestCase() {
    if (::geteuid() != 0) return;
    for (const char* n : {"tstfolha1", "tstfolha2", "tstfolha3"})
      roda(QStringLiteral("userdel"), {QString::fromLatin1(n)});
    roda(QStringLiteral("groupdel"), {grupo});
  }

  // Two workstations write one export file into a shared folder at once: the second starts
  // while the first holds its temporary file, and each ends in turn. Each is told its file was
  // written, and it was: after each, the file in place is that writer's, whole (the last
  // rename wins); nothing is left beside it.
  void doisEscritores_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("segundoTerminaAntes");
    for (const char* tipo : {"conjunto", "arquivo"}) {
      QTest::addRow("%s, o primeiro termina antes", tipo) << QString::fromLatin1(tipo) << false;
      QTest::addRow("%s, o segundo termina antes", tipo) << QString::fromLatin1(tipo) << true;
    }
  }
  void doisEscritores() {
    QFETCH(QString, tipo);
    QFETCH(bool, segundoTerminaAntes);
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Cadastro.csv"));
    QFile anterior(arquivo);
    QVERIFY(anterior.open(QIODevice::WriteOnly));
    anterior.write("anterior\r\n");
    anterior.close();

    Escritor a(tipo, arquivo, 'A');
    QCOMPARE(a.linha(), QStringLiteral("metade"));
    Escritor b(tipo, arquivo, 'B');
    QCOMPARE(b.linha(), QStringLiteral("metade"));
    // The second writer's start kept the first one's temporary file.
    QCOMPARE(temporarios(pasta.path()).size(), 2);
    QCOMPARE(conteudo(arquivo), QByteArray("anterior\r\n"));

    Escritor& primeiro = segundoTerminaAntes ? b : a;
    Escritor& segundo = segundoTerminaAntes ? a : b;
    QCOMPARE(primeiro.termina(), QStringLiteral("gravado"));
    QCOMPARE(conteudo(arquivo), conteudoDe(segundoTerminaAntes ? 'B' : 'A'));
    QCOMPARE(segundo.termina(), QStringLiteral("gravado"));
    QCOMPARE(conteudo(arquivo), conteudoDe(segundoTerminaAntes ? 'A' : 'B'));
    QCOMPARE(arquivosDa(pasta.path()), QStringList{QStringLiteral("Cadastro.csv")});
  }

  // A writer killed on its way leaves its temporary file; the next write of that file removes
  // it, and keeps the temporary file of a writer still at work, which then ends well. A set
  // removes what killed writers left of any file of its folder; a single file only its own. A
  // name as long as the disk takes (its temporary files' names cut to fit) is no other.
  void restosDeEscritorMorto_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("nome");
    const QString longo = QString(246, u'c') + QStringLiteral("ção.csv");
    for (const char* tipo : {"conjunto", "arquivo"}) {
      QTest::addRow("%s", tipo) << QString::fromLatin1(tipo) << QStringLiteral("Cadastro.csv");
      QTest::addRow("%s, nome de 255 bytes", tipo) << QString::fromLatin1(tipo) << longo;
    }
  }
  void restosDeEscritorMorto() {
    QFETCH(QString, tipo);
    QFETCH(QString, nome);
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(nome);
    {
      Escritor morto(tipo, arquivo, 'M');
      QCOMPARE(morto.linha(), QStringLiteral("metade"));
      morto.mata();
    }
    QCOMPARE(temporarios(pasta.path()).size(), 1);
    const QString deOutro =
        QDir(pasta.path()).filePath(QStringLiteral("Outro.csv.k3x9q2.gravando"));
    QFile outro(deOutro);
    QVERIFY(outro.open(QIODevice::WriteOnly));
    outro.close();
    Escritor vivo(tipo, arquivo, 'V');
    QCOMPARE(vivo.linha(), QStringLiteral("metade"));
    // The living writer's start removed the dead one's leftover.
    QCOMPARE(temporarios(pasta.path()).size(), tipo == QLatin1String("conjunto") ? 1 : 2);

    Escritor seguinte(tipo, arquivo, 'S');
    QCOMPARE(seguinte.linha(), QStringLiteral("metade"));
    QCOMPARE(seguinte.termina(), QStringLiteral("gravado"));
    QCOMPARE(conteudo(arquivo), conteudoDe('S'));
    QCOMPARE(vivo.termina(), QStringLiteral("gravado"));
    QCOMPARE(conteudo(arquivo), conteudoDe('V'));
    QStringList ficam{nome};
    if (tipo == QLatin1String("arquivo")) ficam << QStringLiteral("Outro.csv.k3x9q2.gravando");
    ficam.sort();
    QCOMPARE(arquivosDa(pasta.path()), ficam);
  }

  // A new name too long for its temporary files' names whole is asked of the disk by a file of
  // a name as long beside it, never at its place: a second writer of it that starts while the
  // first one's stands, and the next writer of one killed while its stood, each put a whole
  // file in place and are told so; nothing but the file is left, no folder at its place.
  void sondaDoNomeLongo_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("morto");
    for (const char* tipo : {"conjunto", "arquivo"}) {
      QTest::addRow("%s, dois escritores", tipo) << QString::fromLatin1(tipo) << false;
      QTest::addRow("%s, escritor morto", tipo) << QString::fromLatin1(tipo) << true;
    }
  }
  void sondaDoNomeLongo() {
    QFETCH(QString, tipo);
    QFETCH(bool, morto);
    QTemporaryDir pasta;
    if (::pathconf(QFile::encodeName(pasta.path()).constData(), _PC_NAME_MAX) != 255)
      QSKIP("the test folder's disk does not take names of 255 bytes");
    // 250 bytes: the temporary files take its first 239.
    const QString nome = QString(241, u'r') + QStringLiteral("ção.csv");
    QCOMPARE(QFile::encodeName(nome).size(), 250);
    const QString arquivo = QDir(pasta.path()).filePath(nome);
    const auto tudo = [&] {
      return QDir(pasta.path())
          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    };
    Escritor a(tipo, arquivo, 'A', true);
    QCOMPARE(a.linha(), QStringLiteral("metade"));
    // Its probe stands beside the file's place, a file as long as its name.
    const QStringList daSonda = tudo();
    QCOMPARE(daSonda.size(), 1);
    QVERIFY(daSonda.first() != nome);
    QCOMPARE(QFile::encodeName(daSonda.first()).size(), 250);
    QVERIFY(QFileInfo(QDir(pasta.path()).filePath(daSonda.first())).isFile());
    if (morto) {
      a.mata();
      QCOMPARE(tudo(), daSonda);
      Escritor b(tipo, arquivo, 'B', true);
      QCOMPARE(b.linha(), QStringLiteral("metade"));
      QCOMPARE(b.termina(), QStringLiteral("gravado"));
      QCOMPARE(conteudo(arquivo), conteudoDe('B'));
    } else {
      // The second meets the first one's probe, and goes on to its end.
      Escritor b(tipo, arquivo, 'B', true);
      QCOMPARE(b.linha(), QStringLiteral("gravado"));
      QCOMPARE(conteudo(arquivo), conteudoDe('B'));
      QCOMPARE(a.termina(), QStringLiteral("gravado"));
      QCOMPARE(conteudo(arquivo), conteudoDe('A'));
    }
    QCOMPARE(tudo(), QStringList{nome});
    QVERIFY(QFileInfo(arquivo).isFile());
  }

  // The installation's folder shared by a group: clientes.ini belongs to the superuser and the
  // group, read and written by the group (660). A member saves the settings through the
  // settings' writer; the file keeps its group and permissions, and another member still reads
  // it. One who is no member cannot give the file its group, and is refused before anything is
  // replaced, told the owner, the group and what to do.
  void pastaDoGrupo_data() {
    QTest::addColumn<bool>("setgid");
    QTest::addColumn<bool>("quemGravaEDoGrupo");
    QTest::newRow("pasta do grupo") << false << true;
    QTest::newRow("pasta do grupo com setgid") << true << true;
    QTest::newRow("quem grava não é do grupo") << false << false;
  }
  void pastaDoGrupo() {
    QFETCH(bool, setgid);
    QFETCH(bool, quemGravaEDoGrupo);
    if (::geteuid() != 0)
      QSKIP("only the superuser may make the test's accounts and group, and write as them");
    if (!membro || !outroMembro || !estranho || gidDoGrupo == 0)
      QSKIP("the test's accounts could not be made here (useradd, groupadd)");
    QTemporaryDir raiz;
    QVERIFY(::chmod(QFile::encodeName(raiz.path()).constData(), 0711) == 0);
    const QString pasta = QDir(raiz.path()).filePath(QStringLiteral("instalacao"));
    QVERIFY(QDir().mkpath(pasta));
    const QByteArray p = QFile::encodeName(pasta);
    QVERIFY(::chown(p.constData(), 0, gidDoGrupo) == 0);
    // One who is no member writes the folder as others do.
    QVERIFY(::chmod(p.constData(), (setgid ? S_ISGID : 0) | (quemGravaEDoGrupo ? 0770 : 0777)) ==
            0);
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("clientes.ini"));
    const QByteArray antes = "[dados_cliente]\r\ncodigo=7\r\nrede=1\r\n";
    {
      QFile f(arquivo);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(antes);
    }
    const QByteArray a = QFile::encodeName(arquivo);
    QVERIFY(::chown(a.constData(), 0, gidDoGrupo) == 0);
    QVERIFY(::chmod(a.constData(), quemGravaEDoGrupo ? 0660 : 0664) == 0);

    const Conta& quem = quemGravaEDoGrupo ? *membro : *estranho;
    QByteArray dito;
    const int gravou = comoConta(
        quem,
        [&](QByteArray& texto) {
          IniWindows ini;
          QString motivo;
          if (ini.ler(arquivo, &motivo) != IniWindows::Leitura::Lido) {
            texto = motivo.toUtf8();
            return 2;
          }
          ini.escrever(QStringLiteral("dados_cliente"), QStringLiteral("rede"),
                       QStringLiteral("0"));
          try {
            ini.salvar(arquivo);
            return 0;
          } catch (const ErroFolha& e) {
            texto = e.texto().toUtf8();
            return 1;
          }
        },
        &dito);
    struct stat st;
    QVERIFY(::stat(a.constData(), &st) == 0);
    QCOMPARE(temporarios(pasta), QStringList());
    if (!quemGravaEDoGrupo) {
      QCOMPARE(gravou, 1);
      QCOMPARE(QString::fromUtf8(dito),
               QStringLiteral("Não foi possível gravar o arquivo %1: ele pertence ao usuário "
                              "root e ao grupo %2, e o usuário %3 do computador não pode dar "
                              "esse grupo ao arquivo novo (só um membro do grupo pode), e os "
                              "usuários do grupo %2 perderiam o acesso que têm a ele. Peça ao "
                              "administrador do computador que ponha o usuário %3 no grupo %2, "
                              "ou grave-o com um usuário desse grupo. O arquivo ficou como "
                              "estava.")
                   .arg(QDir::toNativeSeparators(arquivo), grupo, quem.nome));
      QCOMPARE(conteudo(arquivo), antes);
      QCOMPARE(st.st_uid, uid_t(0));
      QCOMPARE(st.st_gid, gidDoGrupo);
      return;
    }
    QVERIFY2(gravou == 0, dito.constData());
    QCOMPARE(st.st_gid, gidDoGrupo);
    QCOMPARE(st.st_mode & 07777, mode_t(0660));
    // The owner only the superuser may give: the member who saved it.
    QCOMPARE(st.st_uid, quem.uid);
    const int leu = comoConta(
        *outroMembro,
        [&](QByteArray& texto) {
          IniWindows ini;
          QString motivo;
          if (ini.ler(arquivo, &motivo) != IniWindows::Leitura::Lido) {
            texto = motivo.toUtf8();
            return 2;
          }
          texto = ini.lerTexto(QStringLiteral("dados_cliente"), QStringLiteral("rede")).toUtf8();
          return 0;
        },
        &dito);
    QVERIFY2(leu == 0, dito.constData());
    QCOMPARE(dito, QByteArray("0"));
  }

  // The superuser saving a file of another account and group keeps both.
  void superusuarioMantemDonoEGrupo() {
    if (::geteuid() != 0) QSKIP("only the superuser may give a file another owner");
    if (!membro) QSKIP("the test's accounts could not be made here (useradd, groupadd)");
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("clientes.ini"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[dados_cliente]\r\n");
    f.close();
    const QByteArray a = QFile::encodeName(arquivo);
    QVERIFY(::chown(a.constData(), membro->uid, gidDoGrupo) == 0);
    QVERIFY(::chmod(a.constData(), 0640) == 0);
    IniWindows::Grava(arquivo, "[dados_cliente]\r\ncodigo=8\r\n");
    struct stat st;
    QVERIFY(::stat(a.constData(), &st) == 0);
    QCOMPARE(st.st_uid, membro->uid);
    QCOMPARE(st.st_gid, gidDoGrupo);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
  }
  // The access an earlier file gives beyond its owner, group and mode, saved by its owner (an
  // account of its own), by a member of its group and by the superuser: an ACL that gives
  // another account reading and writing, the one a folder's default ACL gives its new files
  // (and none where the earlier file has none, though the folder's default gives one), an
  // attribute of the user, of the system's security or trusted to the superuser. Kept, each
  // attribute as it was and the mode with it, and the account the ACL names reads the saved
  // settings; or, where the account saving cannot give one, refused before anything is replaced,
  // naming what would be lost and what to do. With an ACL, who keeps what is judged by it: the
  // owner a member of the group replaces keeps writing only where the ACL gives it to him.
  void acessoMantido_data() {
    QTest::addColumn<QString>("quem");
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("le");
    QTest::addColumn<QString>("naoLe");
    QTest::addColumn<QString>("recusa");
    const QString dono = QStringLiteral("tstfolha1"), membroDoGrupo = QStringLiteral("tstfolha2"),
                  outra = QStringLiteral("tstfolha3"), raiz = QStringLiteral("root");
    for (const QString& quem : {dono, raiz}) {
      const QByteArray q = quem.toLatin1();
      QTest::addRow("%s: ACL que dá acesso a outra conta", q.constData())
          << quem << int(Acesso::AclDeOutraConta) << outra << QString() << QString();
      QTest::addRow("%s: ACL padrão da pasta", q.constData())
          << quem << int(Acesso::AclPadraoDaPasta) << outra << QString() << QString();
      QTest::addRow("%s: ACL padrão da pasta, arquivo sem ACL", q.constData())
          << quem << int(Acesso::AclPadraoArquivoSemAcl) << QString() << outra << QString();
      QTest::addRow("%s: atributo estendido do usuário", q.constData())
          << quem << int(Acesso::AtributoDoUsuario) << QString() << QString() << QString();
    }
    QTest::newRow("tstfolha1: atributo estendido de segurança")
        << dono << int(Acesso::AtributoDeSeguranca) << QString() << QString()
        << QStringLiteral(
               "Não foi possível gravar o arquivo {arquivo}: ele tem o atributo estendido "
               "security.tstfolha, que o usuário tstfolha1 do computador não pode passar ao "
               "arquivo novo (só o administrador do computador pode); isso se perderia se o "
               "arquivo fosse trocado. Grave-o com o administrador do computador, ou peça a ele "
               "que tire isso do arquivo, se não for mais preciso. O arquivo ficou como estava.");
    QTest::newRow("root: atributo estendido de segurança")
        << raiz << int(Acesso::AtributoDeSeguranca) << QString() << QString() << QString();
    QTest::newRow("root: atributo estendido confiável")
        << raiz << int(Acesso::AtributoConfiavel) << QString() << QString() << QString();
    QTest::newRow("tstfolha2: o dono perderia a gravação que a ACL não dá ao grupo")
        << membroDoGrupo << int(Acesso::DonoPerderiaGravacao) << QString() << QString()
        << QStringLiteral(
               "Não foi possível gravar o arquivo {arquivo}: ele pertence ao usuário tstfolha1 e "
               "ao grupo tstfolhagrp, e o usuário tstfolha2 do computador não pode deixá-lo com "
               "esse dono (só o administrador do computador pode), e o usuário tstfolha1 "
               "perderia o acesso que tem a ele. Grave-o com o usuário tstfolha1, ou peça ao "
               "administrador do computador que ponha os dois usuários num grupo e dê ao arquivo "
               "esse grupo, com a permissão do dono também para o grupo. O arquivo ficou como "
               "estava.");
    QTest::newRow("tstfolha2: o dono mantido pela ACL")
        << membroDoGrupo << int(Acesso::DonoMantidoPelaAcl) << dono << QString() << QString();
  }
  void acessoMantido() {
    QFETCH(QString, quem);
    QFETCH(int, caso);
    QFETCH(QString, le);
    QFETCH(QString, naoLe);
    QFETCH(QString, recusa);
    if (::geteuid() != 0)
      QSKIP("only the superuser may make the test's accounts, and write and read as them");
    if (!membro || !outroMembro || !estranho || gidDoGrupo == 0)
      QSKIP("the test's accounts could not be made here (useradd, groupadd)");
    QTemporaryDir raiz;
    QVERIFY(::chmod(QFile::encodeName(raiz.path()).constData(), 0711) == 0);
    const QString pasta = QDir(raiz.path()).filePath(QStringLiteral("instalacao"));
    QVERIFY(QDir().mkpath(pasta));
    const QByteArray p = QFile::encodeName(pasta);
    QVERIFY(::chown(p.constData(), membro->uid, gidDoGrupo) == 0);
    QVERIFY(::chmod(p.constData(), 0771) == 0);
    // What the folder's disk keeps.
    {
      const QString sonda = QDir(pasta).filePath(QStringLiteral("sonda"));
      QFile f(sonda);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.close();
      const QString disco = QString::fromUtf8(QStorageInfo(pasta).fileSystemType());
      if (!poeAtributo(sonda, "user.tstfolha", "1"))
        QSKIP(qPrintable(QStringLiteral("the test folder's disk (%1) keeps no attribute of the "
                                        "user: %2")
                             .arg(disco, qt_error_string(errno))));
      if (!poeAtributo(sonda, kAclDeAcesso,
                       acl({{kDono, 6}, {kGrupoDoArquivo, 4}, {kMascara, 4}, {kOutros, 0}})))
        QSKIP(qPrintable(QStringLiteral("the test folder's disk (%1) keeps no ACL: %2")
                             .arg(disco, qt_error_string(errno))));
      if (Acesso(caso) == Acesso::AtributoDeSeguranca &&
          !poeAtributo(sonda, "security.tstfolha", "1"))
        QSKIP(qPrintable(QStringLiteral("the superuser may not give a security attribute here "
                                        "(%1): %2")
                             .arg(disco, qt_error_string(errno))));
      if (Acesso(caso) == Acesso::AtributoConfiavel && !poeAtributo(sonda, "trusted.tstfolha", "1"))
        QSKIP(qPrintable(QStringLiteral("the superuser may not give a trusted attribute here "
                                        "(%1): %2")
                             .arg(disco, qt_error_string(errno))));
      QVERIFY(QFile::remove(sonda));
    }
    const QByteArray aclPadrao = acl({{kDono, 7},
                                      {kUsuario, 6, estranho->uid},
                                      {kGrupoDoArquivo, 7},
                                      {kMascara, 7},
                                      {kOutros, 1}});
    if (Acesso(caso) == Acesso::AclPadraoDaPasta || Acesso(caso) == Acesso::AclPadraoArquivoSemAcl)
      QVERIFY(poeAtributo(pasta, kAclPadrao, aclPadrao));

    const QString arquivo = QDir(pasta).filePath(QStringLiteral("clientes.ini"));
    const QByteArray antes = "[dados_cliente]\r\ncodigo=7\r\nrede=1\r\n";
    {
      QFile f(arquivo);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(antes);
    }
    const QByteArray a = QFile::encodeName(arquivo);
    QVERIFY(::chown(a.constData(), membro->uid, gidDoGrupo) == 0);
    switch (Acesso(caso)) {
      case Acesso::AclDeOutraConta:
        QVERIFY(::chmod(a.constData(), 0640) == 0);
        QVERIFY(poeAtributo(arquivo, kAclDeAcesso,
                            acl({{kDono, 6},
                                 {kUsuario, 6, estranho->uid},
                                 {kGrupoDoArquivo, 4},
                                 {kMascara, 6},
                                 {kOutros, 0}})));
        break;
      case Acesso::AclPadraoDaPasta:
        // The one the folder gave it when it was made.
        QVERIFY(atributosDe(arquivo).contains(kAclDeAcesso));
        break;
      case Acesso::AclPadraoArquivoSemAcl:
        QVERIFY(::lremovexattr(a.constData(), kAclDeAcesso) == 0);
        QVERIFY(::chmod(a.constData(), 0640) == 0);
        break;
      case Acesso::AtributoDoUsuario:
        QVERIFY(::chmod(a.constData(), 0640) == 0);
        QVERIFY(poeAtributo(arquivo, "user.tstfolha.origem", "instalação 7"));
        break;
      case Acesso::AtributoDeSeguranca:
        QVERIFY(::chmod(a.constData(), 0640) == 0);
        QVERIFY(poeAtributo(arquivo, "security.tstfolha", "rótulo"));
        break;
      case Acesso::AtributoConfiavel:
        QVERIFY(::chmod(a.constData(), 0640) == 0);
        QVERIFY(poeAtributo(arquivo, "trusted.tstfolha", "confiável"));
        break;
      case Acesso::DonoPerderiaGravacao:
      case Acesso::DonoMantidoPelaAcl: {
        // The group reads (its entry), its mask lets the named accounts write: the mode's
        // group bits say "rw" for what the group's own entry gives as "r".
        const bool nomeiaODono = Acesso(caso) == Acesso::DonoMantidoPelaAcl;
        QVERIFY(::chmod(a.constData(), 0640) == 0);
        QVERIFY(poeAtributo(arquivo, kAclDeAcesso,
                            nomeiaODono ? acl({{kDono, 6},
                                               {kUsuario, 6, membro->uid},
                                               {kUsuario, 6, estranho->uid},
                                               {kGrupoDoArquivo, 4},
                                               {kMascara, 6},
                                               {kOutros, 0}})
                                        : acl({{kDono, 6},
                                               {kUsuario, 6, estranho->uid},
                                               {kGrupoDoArquivo, 4},
                                               {kMascara, 6},
                                               {kOutros, 0}})));
        break;
      }
    }
    struct stat eraStat;
    QVERIFY(::stat(a.constData(), &eraStat) == 0);
    const QMap<QByteArray, QByteArray> eram = atributosDe(arquivo);
    if (!naoLe.isEmpty()) QVERIFY(!lidoComo(*contaDe(naoLe), arquivo).first);

    const std::optional<Conta> conta = quem == QLatin1String("root") ? std::nullopt : contaDe(quem);
    const QString dito = salvoComo(conta, arquivo);
    QCOMPARE(temporarios(pasta), QStringList());
    struct stat st;
    QVERIFY(::stat(a.constData(), &st) == 0);
    QCOMPARE(atributosDe(arquivo), eram);
    QCOMPARE(st.st_mode & 07777, eraStat.st_mode & 07777);
    QCOMPARE(st.st_gid, eraStat.st_gid);
    if (!recusa.isEmpty()) {
      QCOMPARE(dito, QString(recusa).replace(QStringLiteral("{arquivo}"),
                                             QDir::toNativeSeparators(arquivo)));
      QCOMPARE(conteudo(arquivo), antes);
      QCOMPARE(st.st_ino, eraStat.st_ino);
      return;
    }
    QVERIFY2(dito.isEmpty(), qPrintable(dito));
    QVERIFY(st.st_ino != eraStat.st_ino);
    QCOMPARE(st.st_uid, quem == QLatin1String("tstfolha2") ? outroMembro->uid : membro->uid);
    QVERIFY(conteudo(arquivo).contains("rede=0"));
    if (!le.isEmpty()) {
      const auto [leu, valor] = lidoComo(*contaDe(le), arquivo);
      QVERIFY2(leu, valor.constData());
      QCOMPARE(valor, QByteArray("0"));
    }
    if (!naoLe.isEmpty()) QVERIFY(!lidoComo(*contaDe(naoLe), arquivo).first);
  }

  // A folder the clerk's account may write but not list (-wx): what a writer of it killed on
  // its way left is removed by the next whole export of that file (a set, or a single file),
  // which the account writes there as it would anywhere.
  void restosNumaPastaSemListagem_data() {
    QTest::addColumn<QString>("tipo");
    QTest::newRow("conjunto") << QStringLiteral("conjunto");
    QTest::newRow("arquivo") << QStringLiteral("arquivo");
  }
  void restosNumaPastaSemListagem() {
    QFETCH(QString, tipo);
    if (::geteuid() != 0)
      QSKIP("only the superuser may make the test's accounts, and write as them");
    if (!membro) QSKIP("the test's accounts could not be made here (useradd, groupadd)");
    QTemporaryDir raiz;
    QVERIFY(::chmod(QFile::encodeName(raiz.path()).constData(), 0711) == 0);
    const QString pasta = QDir(raiz.path()).filePath(QStringLiteral("Exportar"));
    QVERIFY(QDir().mkpath(pasta));
    const QByteArray p = QFile::encodeName(pasta);
    QVERIFY(::chown(p.constData(), membro->uid, membro->gid) == 0);
    QVERIFY(::chmod(p.constData(), 0700) == 0);
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Cadastro.csv"));
    QVERIFY(mortoComo(*membro, tipo, arquivo));
    QCOMPARE(temporarios(pasta).size(), 1);
    QVERIFY(::chmod(p.constData(), 0300) == 0);
    QByteArray dito;
    const int gravou = comoConta(
        *membro,
        [&](QByteArray& texto) {
          if (DIR* d = ::opendir(QFile::encodeName(pasta).constData())) {
            ::closedir(d);
            texto = "a pasta pôde ser listada";
            return 2;
          }
          if (!std::freopen("/dev/null", "w", stdout)) return 3;
          const int r = escreve(tipo, arquivo, 'S', false);
          texto = QByteArray::number(r);
          return r;
        },
        &dito);
    QVERIFY2(gravou == 0, dito.constData());
    QCOMPARE(arquivosDa(pasta), QStringList{QStringLiteral("Cadastro.csv")});
    QCOMPARE(conteudo(arquivo), conteudoDe('S'));
  }
};

int main(int argc, char** argv) {
  if ((argc == 5 || argc == 6) && std::strcmp(argv[1], kEscritor) == 0) return escritor(argc, argv);
  QCoreApplication app(argc, argv);
  TstGravacaoCompartilhada t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_gravacao_compartilhada.moc"
