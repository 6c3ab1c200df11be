#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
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
// before its first write (its temporary file made) and says "metade", goes on when told so on
// its input, and says "gravado" once its file is in place, or "erro: <texto>".
constexpr char kEscritor[] = "--escritor";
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

int escritor(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString tipo = QString::fromUtf8(argv[2]);
  const QString caminho = QString::fromUtf8(argv[3]);
  const char rotulo = argv[4][0];
  bool parou = false;
  gravacao::InjetaNaGravacao([&](gravacao::Etapa etapa, const QString&) {
    if (etapa == gravacao::Etapa::Escrita && !parou) {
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
    return 0;
  } catch (const ErroFolha& e) {
    std::printf("erro: %s\n", e.texto().toUtf8().constData());
    return 1;
  }
}

// A writer started, and its lines read as it says them.
class Escritor {
 public:
  Escritor(const QString& tipo, const QString& caminho, char rotulo) {
    processo_.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kEscritor), tipo, caminho, QString(QLatin1Char(rotulo))});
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
  // removes what killed writers left of any file of its folder; a single file only its own.
  void restosDeEscritorMorto_data() {
    QTest::addColumn<QString>("tipo");
    QTest::newRow("conjunto") << QStringLiteral("conjunto");
    QTest::newRow("arquivo") << QStringLiteral("arquivo");
  }
  void restosDeEscritorMorto() {
    QFETCH(QString, tipo);
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Cadastro.csv"));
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
    QStringList ficam{QStringLiteral("Cadastro.csv")};
    if (tipo == QLatin1String("arquivo")) ficam << QStringLiteral("Outro.csv.k3x9q2.gravando");
    QCOMPARE(arquivosDa(pasta.path()), ficam);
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
};

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], kEscritor) == 0) return escritor(argc, argv);
  QCoreApplication app(argc, argv);
  TstGravacaoCompartilhada t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_gravacao_compartilhada.moc"
