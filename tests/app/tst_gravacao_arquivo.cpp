#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <optional>

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/ConjuntoArquivos.h"
#include "app/dados/CaminhoNoSistema.h"
#include "app/dados/CausaDaMaquina.h"
#include "app/nucleo/GravacaoArquivo.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/uIniWindows.h"
#include "support/GravadorLog.h"
#include "support/GravadorMensagens.h"
#include "support/SemSuperusuario.h"

using gravacao::ArquivoInteiro;
using gravacao::ErroGravacao;
using gravacao::Etapa;

Q_DECLARE_METATYPE(gravacao::Etapa)

namespace {

QString nativo(const QString& caminho) {
  return QDir::toNativeSeparators(caminho);
}

QByteArray conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

void escreve(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  QVERIFY(f.open(QIODevice::WriteOnly));
  QCOMPARE(f.write(bytes), bytes.size());
}

// The file system of the disk that holds `caminho`, as the clerk is told it.
QString tipoDoDisco(const QString& caminho) {
  return QString::fromUtf8(QStorageInfo(caminho).fileSystemType());
}

// " <what to do>" after a file's cause the judge of the machine's faults names, as every file
// message ends with it.
QString fazer(int numero, const QString& arquivo) {
  const std::optional<bd::FalhaDaMaquina> f = bd::FalhaDoArquivo(numero, arquivo, true);
  return f ? u' ' + bd::OQueFazer(*f) : QString();
}

// A writer of `arquivo` killed on its way (a process of its own that ends without putting it
// in place): its temporary file stays, its lock gone with it. Whether it got so far.
bool morreEscrevendo(const QString& arquivo) {
  const pid_t filho = ::fork();
  if (filho == 0) {
    try {
      ArquivoInteiro f(arquivo);
      f.grava("morto");
      f.completa();
      ::_exit(0);
    } catch (...) {
      ::_exit(1);
    }
  }
  int estado = 0;
  return filho > 0 && ::waitpid(filho, &estado, 0) == filho && WIFEXITED(estado) &&
         WEXITSTATUS(estado) == 0;
}

// The links of the table of links.
enum class Atalho { Cadeia, OutroDisco, ArquivoInexistente, PastaInexistente, Ciclo };

// A folder on a disk other than the one of `aqui`: one in /dev/shm where that is another disk,
// else a small memory disk mounted beside it (where the test may mount one).
class OutroDisco {
 public:
  explicit OutroDisco(const QString& aqui) {
    struct stat daqui, dali;
    if (::stat(QFile::encodeName(aqui).constData(), &daqui) != 0) return;
    if (QFileInfo(QStringLiteral("/dev/shm")).isDir()) {
      compartilhada_.emplace(QStringLiteral("/dev/shm/tst_gravacao_XXXXXX"));
      if (compartilhada_->isValid() &&
          ::stat(QFile::encodeName(compartilhada_->path()).constData(), &dali) == 0 &&
          dali.st_dev != daqui.st_dev) {
        caminho_ = compartilhada_->path();
        return;
      }
      compartilhada_.reset();
    }
    ponto_ = QDir(aqui).filePath(QStringLiteral("outro-disco"));
    if (!QDir().mkpath(ponto_)) return;
    montado_ = ::mount("tmpfs", QFile::encodeName(ponto_).constData(), "tmpfs", 0, "size=1m") == 0;
    if (montado_) caminho_ = ponto_;
  }
  ~OutroDisco() {
    if (montado_) ::umount2(QFile::encodeName(ponto_).constData(), MNT_DETACH);
  }
  bool pronto() const { return !caminho_.isEmpty(); }
  const QString& caminho() const { return caminho_; }

 private:
  std::optional<QTemporaryDir> compartilhada_;
  QString ponto_, caminho_;
  bool montado_ = false;
};

// An injected failure of one step of the one way, for as long as it lives.
class Injecao {
 public:
  Injecao(Etapa etapa, int erro)
      : anterior_(gravacao::InjetaNaGravacao(
            [=](Etapa e, const QString&) { return e == etapa ? erro : 0; })) {}
  ~Injecao() { gravacao::InjetaNaGravacao(anterior_); }

 private:
  gravacao::InjecaoNaGravacao anterior_;
};

// The disks of Windows' kind a test mounts: exFAT and FAT, by the kernel (through a loop
// device) or through FUSE (exfat-fuse, fusefat). Each driver has its own answers: its own
// number for a name it refuses, its own way of counting a name.
enum class DiscoFat { ExfatDoNucleo, ExfatFuse, VfatDoNucleo, FatFuse };

const char* nomeDoDisco(DiscoFat tipo) {
  switch (tipo) {
    case DiscoFat::ExfatDoNucleo:
      return "exFAT do núcleo";
    case DiscoFat::ExfatFuse:
      return "exFAT pelo FUSE";
    case DiscoFat::VfatDoNucleo:
      return "FAT do núcleo";
    case DiscoFat::FatFuse:
      return "FAT pelo FUSE";
  }
  return "";
}

// A small disk of the kind `tipo`, mounted in `pasta` while it lives, where the machine has its
// mkfs and its driver and the test may mount (the superuser); `mascara` the permissions it
// takes from every file and folder (a disk whose folders no one may write). `falta` says what
// the machine lacks otherwise. exFAT and FAT count a name's length in UTF-16 units, as
// Windows' disks do.
class DiscoQueContaCaracteres {
 public:
  explicit DiscoQueContaCaracteres(const QString& pasta, DiscoFat tipo,
                                   const QString& mascara = QString())
      : ponto_(QDir(pasta).filePath(QStringLiteral("disco"))),
        imagem_(QDir(pasta).filePath(QStringLiteral("disco.img"))) {
    if (::geteuid() != 0) {
      falta_ = QStringLiteral("mounting a disk needs the superuser");
      return;
    }
    QFile proc(QStringLiteral("/proc/filesystems"));
    const QByteArray sistemas = proc.open(QIODevice::ReadOnly) ? proc.readAll() : QByteArray();
    const auto temNoNucleo = [&](const char* nome) {
      return sistemas.contains(QByteArray("\t") + nome + '\n');
    };
    // Started by name, as the superuser's PATH finds them.
    const auto programa = [](const char* nome) {
      return !QStandardPaths::findExecutable(QString::fromLatin1(nome)).isEmpty();
    };
    const bool exfat = tipo == DiscoFat::ExfatDoNucleo || tipo == DiscoFat::ExfatFuse;
    const QString mkfs = exfat                   ? QStringLiteral("mkfs.exfat")
                         : programa("mkfs.vfat") ? QStringLiteral("mkfs.vfat")
                                                 : QStringLiteral("mkfs.fat");
    const bool temDriver = tipo == DiscoFat::ExfatDoNucleo  ? temNoNucleo("exfat")
                           : tipo == DiscoFat::ExfatFuse    ? programa("mount.exfat-fuse")
                           : tipo == DiscoFat::VfatDoNucleo ? temNoNucleo("vfat")
                                                            : programa("fusefat");
    const QString driver = tipo == DiscoFat::ExfatDoNucleo  ? QStringLiteral("the kernel's exfat")
                           : tipo == DiscoFat::ExfatFuse    ? QStringLiteral("mount.exfat-fuse")
                           : tipo == DiscoFat::VfatDoNucleo ? QStringLiteral("the kernel's vfat")
                                                            : QStringLiteral("fusefat");
    if (!programa(qPrintable(mkfs)) || !temDriver) {
      falta_ = QStringLiteral("this machine lacks %1 or %2").arg(mkfs, driver);
      return;
    }
    if (tipo == DiscoFat::FatFuse && !mascara.isEmpty()) {
      falta_ = QStringLiteral("fusefat takes no permissions");
      return;
    }
    if (!QDir().mkpath(ponto_) || !imagem(mkfs)) return;
    QString opcoes = mascara.isEmpty() ? QString() : QStringLiteral("umask=") + mascara;
    const auto com = [&](const QString& outras) {
      return opcoes.isEmpty() ? outras : outras + u',' + opcoes;
    };
    switch (tipo) {
      case DiscoFat::ExfatDoNucleo:
        montado_ = monta({QStringLiteral("-t"), QStringLiteral("exfat"), QStringLiteral("-o"),
                          com(QStringLiteral("loop"))});
        break;
      case DiscoFat::VfatDoNucleo:
        montado_ = monta({QStringLiteral("-t"), QStringLiteral("vfat"), QStringLiteral("-o"),
                          com(QStringLiteral("loop,utf8"))});
        break;
      case DiscoFat::ExfatFuse:
        montado_ = montaPeloFuse(opcoes);
        break;
      case DiscoFat::FatFuse:
        // fusefat reads the image itself, and says what it found on its output.
        montado_ = executa(QStringLiteral("fusefat"),
                           {QStringLiteral("-o"), QStringLiteral("rw+"), imagem_, ponto_});
        break;
    }
    if (!montado_ && falta_.isEmpty())
      falta_ = QStringLiteral("the %1 image could not be mounted")
                   .arg(QString::fromUtf8(nomeDoDisco(tipo)));
  }
  ~DiscoQueContaCaracteres() {
    if (montado_) ::umount2(QFile::encodeName(ponto_).constData(), MNT_DETACH);
    if (!laco_.isEmpty())
      QProcess::execute(QStringLiteral("losetup"), {QStringLiteral("-d"), laco_});
  }
  DiscoQueContaCaracteres(const DiscoQueContaCaracteres&) = delete;
  DiscoQueContaCaracteres& operator=(const DiscoQueContaCaracteres&) = delete;
  bool montado() const { return montado_; }
  const QString& pasta() const { return ponto_; }
  const QString& falta() const { return falta_; }

 private:
  static bool executa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
  bool imagem(const QString& mkfs) {
    QFile f(imagem_);
    if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(16) << 20)) return false;
    f.close();
    if (executa(mkfs, {imagem_})) return true;
    falta_ = QStringLiteral("%1 failed").arg(mkfs);
    return false;
  }
  bool monta(const QStringList& opcoes) {
    return executa(QStringLiteral("mount"), opcoes + QStringList{imagem_, ponto_});
  }
  // exfat-fuse mounts a block device only: the image goes through a loop device.
  bool montaPeloFuse(const QString& opcoes) {
    QProcess losetup;
    losetup.start(QStringLiteral("losetup"),
                  {QStringLiteral("-f"), QStringLiteral("--show"), imagem_});
    if (!losetup.waitForFinished() || losetup.exitCode() != 0) {
      falta_ = QStringLiteral("no loop device for the exfat image");
      return false;
    }
    laco_ = QString::fromLocal8Bit(losetup.readAllStandardOutput()).trimmed();
    QStringList argumentos;
    if (!opcoes.isEmpty()) argumentos << QStringLiteral("-o") << opcoes;
    return executa(QStringLiteral("mount.exfat-fuse"), argumentos << laco_ << ponto_);
  }

  QString ponto_, imagem_, falta_, laco_;
  bool montado_ = false;
};

// A writer of `arquivo` killed while the file that asks its disk whether it takes the long new
// name stands (a process of its own that ends there): what it leaves stays. Whether it got so
// far.
bool morreSondando(const QString& arquivo) {
  const pid_t filho = ::fork();
  if (filho == 0) {
    gravacao::InjetaNaGravacao([](Etapa etapa, const QString&) -> int {
      if (etapa == Etapa::Sonda) ::_exit(0);
      return 0;
    });
    try {
      ArquivoInteiro f(arquivo);
    } catch (...) {
    }
    ::_exit(1);
  }
  int estado = 0;
  return filho > 0 && ::waitpid(filho, &estado, 0) == filho && WIFEXITED(estado) &&
         WEXITSTATUS(estado) == 0;
}

}  // namespace

Q_DECLARE_METATYPE(DiscoFat)

// A file that cannot be written is reported by its name and the cause in words, whatever
// call met the failure, never as "Unknown error".
class TstGravacaoArquivo : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

 private slots:
  // The path the file is to take and the cause the clerk reads.
  void causaNomeada_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("causa");
    QVERIFY(dir.isValid());
    QFile ocupante(dir.filePath(QStringLiteral("Exportar")));
    QVERIFY(ocupante.open(QIODevice::WriteOnly));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Relatório.txt")));
    QTest::newRow("arquivo no lugar da pasta")
        << dir.filePath(QStringLiteral("Exportar/script.sql"))
        << nativo(dir.filePath(QStringLiteral("Exportar"))) +
               QStringLiteral(" é um arquivo, não uma pasta");
    QTest::newRow("arquivo no lugar de uma pasta acima")
        << dir.filePath(QStringLiteral("Exportar/2020/script.sql"))
        << nativo(dir.filePath(QStringLiteral("Exportar"))) +
               QStringLiteral(" é um arquivo, não uma pasta");
    QTest::newRow("pasta inexistente")
        << dir.filePath(QStringLiteral("SICAP/FolhaPessoal.xml"))
        << QStringLiteral("a pasta %1 não existe").arg(nativo(dir.filePath("SICAP")));
    QTest::newRow("pasta com o nome do arquivo")
        << dir.filePath(QStringLiteral("Relatório.txt"))
        << QStringLiteral(
               "já existe uma pasta com esse nome. Use outro nome para o arquivo, ou tire essa "
               "pasta do lugar");
  }
  void causaNomeada() {
    QFETCH(QString, arquivo);
    QFETCH(QString, causa);
    try {
      ArquivoInteiro f(arquivo);
      QFAIL("o arquivo foi aberto");
    } catch (const ErroGravacao& e) {
      QCOMPARE(
          e.texto(),
          QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(nativo(arquivo), causa));
    }
  }

  // The system's error number of any call that writes a file (open, write, fsync, close,
  // rename, chmod and chown, mkdir, link, unlink, a lock), to the cause the clerk reads and what
  // to do: one judge of the machine's faults for the database and for every file, never the
  // number itself.
  void causaDoNumero_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("causa");
    QVERIFY(dir.isValid());
    const QString pasta = nativo(dir.path());
    const QString arquivo = nativo(dir.filePath(QStringLiteral("clientes.ini")));
    QTest::newRow("ENOSPC: disco cheio")
        << ENOSPC << QStringLiteral("não há espaço livre no disco");
    QTest::newRow("EDQUOT: cota esgotada")
        << EDQUOT
        << QStringLiteral("acabou a cota de disco do usuário do computador que usa o sistema");
    const QString semOperacao =
        QStringLiteral(
            "o sistema de arquivos (%1) do disco de %2 não faz uma operação de que o "
            "sistema precisa")
            .arg(tipoDoDisco(dir.path()), pasta);
    QTest::newRow("ENOSYS: operação inexistente no sistema de arquivos") << ENOSYS << semOperacao;
    QTest::newRow("EOPNOTSUPP: operação não suportada") << EOPNOTSUPP << semOperacao;
    QTest::newRow("EFBIG: arquivo maior que o disco admite")
        << EFBIG << QStringLiteral("o arquivo passa do tamanho que o disco admite");
    QTest::newRow("EOVERFLOW: arquivo maior que a chamada admite")
        << EOVERFLOW << QStringLiteral("o arquivo passa do tamanho que o disco admite");
    QTest::newRow("EACCES: sem permissão")
        << EACCES << QStringLiteral("sem permissão de gravação na pasta ") + pasta;
    QTest::newRow("EPERM: operação não permitida")
        << EPERM << QStringLiteral("sem permissão de gravação na pasta ") + pasta;
    QTest::newRow("EROFS: disco só de leitura")
        << EROFS << QStringLiteral("o disco de ") + pasta + QStringLiteral(" só permite leitura");
    QTest::newRow("ENOMEM: sem memória")
        << ENOMEM << QStringLiteral("a memória do computador acabou");
    QTest::newRow("EIO: disco que falha") << EIO << QStringLiteral("o disco falhou ao gravá-lo");
    QTest::newRow("EXDEV: discos diferentes")
        << EXDEV
        << QStringLiteral(
               "ele seria passado de um disco para outro, o que o sistema operacional não faz "
               "numa troca de nome");
    QTest::newRow("ENOENT: arquivo que sumiu")
        << ENOENT << QStringLiteral("o arquivo ou a pasta %1 não existe").arg(arquivo);
    QTest::newRow("ENOTDIR: um nome do caminho não é pasta")
        << ENOTDIR << QStringLiteral("o arquivo ou a pasta %1 não existe").arg(arquivo);
    // In a folder that is there, by a path the system takes: the name itself.
    QTest::newRow("ENAMETOOLONG: nome longo demais")
        << ENAMETOOLONG << QStringLiteral("o nome dele é mais longo do que o disco admite");
    QTest::newRow("ELOOP: atalhos em ciclo")
        << ELOOP
        << QStringLiteral(
               "o caminho dele passa por atalhos (links simbólicos) demais, ou por atalhos que "
               "apontam uns para os outros em ciclo");
    const QString emUso = QStringLiteral("ele está em uso por outro programa");
    QTest::newRow("ETXTBSY: programa em execução") << ETXTBSY << emUso;
    QTest::newRow("EBUSY: em uso pelo sistema") << EBUSY << emUso;
    QTest::newRow("EAGAIN: trava de outro") << EAGAIN << emUso;
    QTest::newRow("EISDIR: pasta no lugar")
        << EISDIR << QStringLiteral("já existe uma pasta com esse nome");
    QTest::newRow("ENOTEMPTY: pasta com arquivos no lugar")
        << ENOTEMPTY << QStringLiteral("já existe uma pasta com esse nome");
    QTest::newRow("EEXIST: arquivo no caminho")
        << EEXIST << QStringLiteral("já existe um arquivo com esse nome");
    const QString abertosDemais = QStringLiteral("há arquivos abertos demais no computador");
    QTest::newRow("EMFILE: arquivos abertos demais no programa") << EMFILE << abertosDemais;
    QTest::newRow("ENFILE: arquivos abertos demais no sistema") << ENFILE << abertosDemais;
    QTest::newRow("EINTR: interrompida")
        << EINTR << QStringLiteral("o sistema operacional interrompeu a gravação");
    const QString rede =
        QStringLiteral("a conexão com o servidor da pasta da rede %1 falhou").arg(pasta);
    QTest::newRow("ESTALE: pasta da rede trocada no servidor") << ESTALE << rede;
    QTest::newRow("ENOLCK: servidor sem travas") << ENOLCK << rede;
    QTest::newRow("ETIMEDOUT: servidor calado") << ETIMEDOUT << rede;
    QTest::newRow("EHOSTDOWN: servidor desligado") << EHOSTDOWN << rede;
    const QString desligado = QStringLiteral("o disco dele não está ligado");
    QTest::newRow("ENXIO: disco retirado") << ENXIO << desligado;
    QTest::newRow("ENOMEDIUM: drive sem disco") << ENOMEDIUM << desligado;
    const QString nome = QStringLiteral(
        "o disco não aceita esse nome (um caractere que o seu sistema de arquivos não admite)");
    QTest::newRow("EINVAL: nome que o disco recusa") << EINVAL << nome;
    QTest::newRow("EILSEQ: nome fora do alfabeto do disco") << EILSEQ << nome;
    QTest::newRow("EMLINK: pasta cheia")
        << EMLINK
        << QStringLiteral("a pasta %1 já tem o máximo de itens que o seu disco admite").arg(pasta);
  }
  void causaDoNumero() {
    QFETCH(int, numero);
    QFETCH(QString, causa);
    const QString arquivo = dir.filePath(QStringLiteral("clientes.ini"));
    const QString oQueFazer = fazer(numero, arquivo);
    QVERIFY2(!oQueFazer.isEmpty(), "a cause with nothing to do");
    QCOMPARE(
        gravacao::MensagemNaoGravou(arquivo, numero),
        QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(nativo(arquivo), causa) +
            oQueFazer);
    // A folder that cannot be made names the folder above it that refused, by the same judge;
    // a rename that could not be done, the two files.
    const QString nova = dir.filePath(QStringLiteral("Retornos/2026"));
    const QString pastaNaoCriada = gravacao::MensagemPastaNaoCriada(nova, numero);
    const QString origem = dir.filePath(QStringLiteral("SOLVANE.FDB.criando"));
    QFile criando(origem);
    QVERIFY(criando.open(QIODevice::WriteOnly));
    criando.close();
    const QString naoRenomeou =
        gravacao::MensagemNaoRenomeou(origem, dir.filePath(QStringLiteral("SOLVANE.FDB")), numero);
    QVERIFY(QFile::remove(origem));
    for (const QString& m : {pastaNaoCriada, naoRenomeou}) {
      QVERIFY2(!m.contains(QStringLiteral("respondeu com o erro")), qPrintable(m));
      QVERIFY2(!m.contains(QStringLiteral("causa desconhecida")), qPrintable(m));
    }
    QVERIFY2(pastaNaoCriada.startsWith(
                 QStringLiteral("Não foi possível criar a pasta %1: ").arg(nativo(nova))),
             qPrintable(pastaNaoCriada));
    // A name the disk refused is the first folder's on the way, named with its disk's.
    const QString naPasta =
        numero == EINVAL || numero == EILSEQ
            ? QStringLiteral("o disco de %1 não aceita o nome Retornos").arg(nativo(dir.path()))
            : causa;
    if (numero != ENOENT && numero != ENOTDIR)
      QCOMPARE(pastaNaoCriada,
               QStringLiteral("Não foi possível criar a pasta %1: %2.").arg(nativo(nova), naPasta) +
                   fazer(numero, dir.filePath(QStringLiteral("Retornos"))));
  }

  // A number no fault of the machine explains (the program's own mistake) is told as a number,
  // its text in the log.
  void numeroSemCausa() {
    const QString arquivo = dir.filePath(QStringLiteral("clientes.ini"));
    QCOMPARE(gravacao::MensagemNaoGravou(arquivo, EBADF),
             QStringLiteral("Não foi possível gravar o arquivo %1: o sistema operacional "
                            "respondeu com o erro %2.")
                 .arg(nativo(arquivo))
                 .arg(EBADF));
  }

  // A folder made where a file stands, itself or above it: a failure the superuser meets too.
  void pastaNaoCriada_data() {
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<QString>("causa");
    QVERIFY(dir.isValid());
    QFile ocupante(dir.filePath(QStringLiteral("Consignados")));
    QVERIFY(ocupante.open(QIODevice::WriteOnly));
    const QString arquivo = nativo(dir.filePath(QStringLiteral("Consignados")));
    QTest::newRow("um arquivo com o nome da pasta")
        << dir.filePath(QStringLiteral("Consignados"))
        << arquivo + QStringLiteral(" é um arquivo, não uma pasta");
    QTest::newRow("um arquivo no lugar de uma pasta acima")
        << dir.filePath(QStringLiteral("Consignados/2026/12"))
        << arquivo + QStringLiteral(" é um arquivo, não uma pasta");
  }
  void pastaNaoCriada() {
    QFETCH(QString, pasta);
    QFETCH(QString, causa);
    try {
      gravacao::CriaPasta(pasta);
      QFAIL("a pasta foi criada");
    } catch (const ErroGravacao& e) {
      QCOMPARE(e.texto(),
               QStringLiteral("Não foi possível criar a pasta %1: %2.").arg(nativo(pasta), causa));
      QVERIFY(!e.detalhes().isEmpty());
    }
  }

  void pastaCriada() {
    const QString pasta = dir.filePath(QStringLiteral("MANAD/2026/12"));
    gravacao::CriaPasta(pasta);
    QVERIFY(QFileInfo(pasta).isDir());
    gravacao::CriaPasta(pasta);  // one that exists is kept
  }

  // A settings file that cannot be written is told by its name and cause, and that it was not
  // changed.
  void configuracaoNaoGravada() {
    QFile ocupante(dir.filePath(QStringLiteral("Sistema")));
    QVERIFY(ocupante.open(QIODevice::WriteOnly));
    const QString arquivo = dir.filePath(QStringLiteral("Sistema/clientes.ini"));
    IniWindows ini;
    ini.escrever(QStringLiteral("dados_cliente"), QStringLiteral("codigo"), QStringLiteral("7"));
    try {
      ini.salvar(arquivo);
      QFAIL("o arquivo foi gravado");
    } catch (const ErroGravacao& e) {
      QCOMPARE(e.texto(),
               QStringLiteral("Não foi possível gravar o arquivo %1: %2 é um arquivo, "
                              "não uma pasta. O arquivo ficou como estava.")
                   .arg(nativo(arquivo), nativo(dir.filePath(QStringLiteral("Sistema")))));
    }
  }

  // A folder the account cannot write to (the superuser's power over permissions lowered).
  void pastaSemPermissao() {
    const QString pasta = dir.filePath(QStringLiteral("SomenteLeitura"));
    QVERIFY(QDir().mkpath(pasta));
    QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner));
    const QString arquivo = pasta + QStringLiteral("/arquivo.txt");
    {
      SemSuperusuario conta;
      try {
        ArquivoInteiro f(arquivo);
        QFAIL("o arquivo foi aberto");
      } catch (const ErroGravacao& e) {
        QCOMPARE(e.texto(),
                 QStringLiteral("Não foi possível gravar o arquivo %1: sem permissão de gravação "
                                "na pasta %2.")
                         .arg(nativo(arquivo), nativo(pasta)) +
                     fazer(EACCES, arquivo));
      }
    }
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // The new file takes the place of the old in one step, only once it is whole: until then the
  // old one is as it was and the new one lies beside it; it keeps the old one's permissions,
  // and a link stays a link to the file that gets the new bytes.
  void poeNoLugar() {
    const QString final = dir.filePath(QStringLiteral("final.txt"));
    escreve(final, "antigo");
    QVERIFY(QFile::setPermissions(final, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    {
      ArquivoInteiro f(final);
      f.grava("no");
      f.grava("vo");
      f.completa();
      QCOMPARE(conteudo(final), QByteArray("antigo"));
      QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("final.txt.*.gravando")}).size(), 1);
      f.poeNoLugar();
    }
    QCOMPARE(conteudo(final), QByteArray("novo"));
    QCOMPARE(QFileInfo(final).permissions() & QFile::ReadOther, QFile::Permissions());
    QVERIFY(QFileInfo(final).permissions() & QFile::ReadGroup);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("final.txt*")}),
             QStringList{QStringLiteral("final.txt")});

    const QString atalho = dir.filePath(QStringLiteral("atalho.txt"));
    QVERIFY(QFile::link(final, atalho));
    {
      ArquivoInteiro f(atalho);
      f.grava("pelo atalho");
      f.conclui();
    }
    QVERIFY(QFileInfo(atalho).isSymLink());
    QCOMPARE(conteudo(final), QByteArray("pelo atalho"));

    // Given up before its end: the old file as it was, nothing beside it.
    {
      ArquivoInteiro f(final);
      f.grava("abandonado");
    }
    QCOMPARE(conteudo(final), QByteArray("pelo atalho"));
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("final.txt*")}),
             QStringList{QStringLiteral("final.txt")});

    // A folder of the name is never written over.
    const QString emPasta = dir.filePath(QStringLiteral("Relatorio"));
    QVERIFY(QDir().mkpath(emPasta + QStringLiteral("/dentro")));
    QVERIFY_THROWS_EXCEPTION(ErroGravacao, ArquivoInteiro{emPasta});
    QVERIFY(QFileInfo(emPasta + QStringLiteral("/dentro")).isDir());
  }

  // A link is followed to its end, its file written beside that end: a chain of links, a link
  // to a file on another disk. A link to a file that is not there, into a folder that is not
  // there, or in a loop, is refused by its cause naming the link and where it leads, and nothing
  // is made; the links stay links.
  void atalho_data() {
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("dito");
    QTest::newRow("cadeia de dois atalhos") << int(Atalho::Cadeia) << QString();
    QTest::newRow("atalho para outro disco") << int(Atalho::OutroDisco) << QString();
    QTest::newRow("atalho para um arquivo inexistente")
        << int(Atalho::ArquivoInexistente)
        << QStringLiteral(
               "Não foi possível gravar o arquivo {atalho}: ele é um atalho para {alvo}, que não "
               "existe. Confira se o disco de {alvo} está ligado, ou aponte o atalho para um "
               "arquivo que exista.");
    QTest::newRow("atalho para uma pasta inexistente")
        << int(Atalho::PastaInexistente)
        << QStringLiteral(
               "Não foi possível gravar o arquivo {atalho}: ele é um atalho para {alvo}, e a "
               "pasta {pasta} não existe. Crie essa pasta (ou confira se o disco dela está "
               "ligado), ou aponte o atalho para outro lugar.");
    QTest::newRow("atalhos em ciclo")
        << int(Atalho::Ciclo)
        << QStringLiteral(
               "Não foi possível gravar o arquivo {atalho}: o caminho dele passa por atalhos "
               "(links simbólicos) demais, ou por atalhos que apontam uns para os outros em "
               "ciclo.{fazer}");
  }
  void atalho() {
    QFETCH(int, caso);
    QFETCH(QString, dito);
    QTemporaryDir pasta;
    const QDir d(pasta.path());
    const QString atalho = d.filePath(QStringLiteral("Relatorio.csv"));
    const auto liga = [](const QString& alvo, const QString& link) {
      return ::symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(link).constData()) ==
             0;
    };
    std::optional<OutroDisco> outro;
    QString alvo;
    QStringList atalhos{atalho};
    switch (Atalho(caso)) {
      case Atalho::Cadeia:
        QVERIFY(d.mkdir(QStringLiteral("dados")));
        alvo = d.filePath(QStringLiteral("dados/final.csv"));
        escreve(alvo, "antigo");
        // Each relative, read from its own folder.
        QVERIFY(liga(QStringLiteral("meio.csv"), atalho));
        QVERIFY(liga(QStringLiteral("dados/final.csv"), d.filePath(QStringLiteral("meio.csv"))));
        atalhos << d.filePath(QStringLiteral("meio.csv"));
        break;
      case Atalho::OutroDisco:
        outro.emplace(pasta.path());
        if (!outro->pronto()) QSKIP("no folder of another disk here (/dev/shm, or a tmpfs mount)");
        alvo = QDir(outro->caminho()).filePath(QStringLiteral("final.csv"));
        escreve(alvo, "antigo");
        QVERIFY(liga(alvo, atalho));
        break;
      case Atalho::ArquivoInexistente:
        alvo = d.filePath(QStringLiteral("falta.csv"));
        QVERIFY(liga(alvo, atalho));
        break;
      case Atalho::PastaInexistente:
        alvo = d.filePath(QStringLiteral("Falta/final.csv"));
        QVERIFY(liga(alvo, atalho));
        break;
      case Atalho::Ciclo:
        QVERIFY(liga(d.filePath(QStringLiteral("volta.csv")), atalho));
        QVERIFY(liga(atalho, d.filePath(QStringLiteral("volta.csv"))));
        atalhos << d.filePath(QStringLiteral("volta.csv"));
        break;
    }
    QString texto;
    try {
      ArquivoInteiro f(atalho);
      f.grava("novo");
      f.conclui();
    } catch (const ErroGravacao& e) {
      texto = e.texto();
    }
    for (const QString& a : atalhos)
      QVERIFY2(QFileInfo(a).isSymLink(), qPrintable(a));
    QStringList pastas{pasta.path(), d.filePath(QStringLiteral("dados"))};
    if (outro) pastas << outro->caminho();
    for (const QString& p : pastas)
      QCOMPARE(QDir(p).entryList({QStringLiteral("*.gravando")}, QDir::Files | QDir::Hidden),
               QStringList());
    if (dito.isEmpty()) {
      QVERIFY2(texto.isEmpty(), qPrintable(texto));
      QCOMPARE(conteudo(alvo), QByteArray("novo"));
      return;
    }
    dito.replace(QStringLiteral("{atalho}"), nativo(atalho))
        .replace(QStringLiteral("{alvo}"), nativo(alvo))
        .replace(QStringLiteral("{pasta}"), nativo(QFileInfo(alvo).absolutePath()))
        .replace(QStringLiteral("{fazer}"), fazer(ELOOP, atalho));
    QCOMPARE(texto, dito);
    if (!alvo.isEmpty()) QVERIFY(!QFileInfo::exists(alvo));
  }

  // A path as the system resolves it: a ".." after a link leads to the folder above the link's
  // target, and a link's relative target is read from the folder it lies in, as the system
  // reads it. The file replaced is the one the system opens by that path, and the file its
  // letters seem to name stays as it was; where the system reaches no folder, nothing is made
  // in the one the letters name.
  void caminhoComoOSistema_data() {
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("dito");
    QTest::newRow("atalho seguido de ..")
        << QStringLiteral("atalhoA/../dados/real.csv") << QString();
    QTest::newRow("atalho relativo numa pasta que é atalho")
        << QStringLiteral("atalhoB/relativo.csv") << QString();
    QTest::newRow("atalho para um caminho que passa por atalho e ..")
        << QStringLiteral("pelo-atalho.csv") << QString();
    QTest::newRow("atalho seguido de .. para uma pasta inexistente")
        << QStringLiteral("atalhoA/../falta/real.csv")
        << QStringLiteral(
               "Não foi possível gravar o arquivo {caminho}: a pasta "
               "{profundo}/falta não existe.");
  }
  void caminhoComoOSistema() {
    QFETCH(QString, caminho);
    QFETCH(QString, dito);
    QTemporaryDir base;
    const QDir d(base.path());
    // profundo/A and profundo/B are folders; atalhoA and atalhoB links to them. dados/ and
    // falta/ beside the links are what the letters of "atalhoA/../dados" name.
    for (const char* p : {"profundo/A", "profundo/B", "profundo/dados", "dados", "falta"})
      QVERIFY(d.mkpath(QString::fromLatin1(p)));
    const auto liga = [&](const char* alvo, const char* link) {
      return ::symlink(alvo,
                       QFile::encodeName(d.filePath(QString::fromLatin1(link))).constData()) == 0;
    };
    QVERIFY(liga("profundo/A", "atalhoA"));
    QVERIFY(liga("profundo/B", "atalhoB"));
    QVERIFY(liga("../dados/real.csv", "profundo/B/relativo.csv"));
    QVERIFY(liga("atalhoA/../dados/real.csv", "pelo-atalho.csv"));
    const QString real = d.filePath(QStringLiteral("profundo/dados/real.csv"));
    const QString engano = d.filePath(QStringLiteral("dados/real.csv"));
    escreve(real, "anterior");
    escreve(engano, "outro arquivo");
    const QString completo = d.filePath(caminho);
    QString texto;
    try {
      ArquivoInteiro f(completo);
      f.grava("novo");
      f.conclui();
    } catch (const ErroGravacao& e) {
      texto = e.texto();
    }
    QCOMPARE(conteudo(engano), QByteArray("outro arquivo"));
    for (const char* p : {".", "dados", "falta", "profundo/dados"})
      QCOMPARE(QDir(d.filePath(QString::fromLatin1(p)))
                   .entryList({QStringLiteral("*.gravando")}, QDir::Files | QDir::Hidden),
               QStringList());
    if (!dito.isEmpty()) {
      QCOMPARE(texto, dito.replace(QStringLiteral("{caminho}"), nativo(completo))
                          .replace(QStringLiteral("{profundo}"),
                                   nativo(d.filePath(QStringLiteral("profundo")))));
      QVERIFY(!QFileInfo::exists(d.filePath(QStringLiteral("falta/real.csv"))));
      QCOMPARE(conteudo(real), QByteArray("anterior"));
      return;
    }
    QVERIFY2(texto.isEmpty(), qPrintable(texto));
    QCOMPARE(conteudo(real), QByteArray("novo"));
    // Read back as the system opens the path, letters untouched.
    const int fd = ::open(QFile::encodeName(completo).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    char lido[16] = {};
    const ssize_t n = ::read(fd, lido, sizeof lido);
    ::close(fd);
    QCOMPARE(QByteArray(lido, int(n)), QByteArray("novo"));
  }

  // A path a work names a folder or a file by, as the system takes it: a ".." after a link is
  // the folder above the link's target; "." and doubled separators go; a path without ".."
  // keeps its links as written; a ".." after a folder that is not there is kept as written (the
  // system reaches nothing there). The folder a message names where files were written is that
  // folder.
  void caminhoNoSistema_data() {
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<bool>("relativo");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("pasta");
    QTest::newRow("atalho seguido de ..")
        << QStringLiteral("atalhoA/../dados/real.csv") << false
        << QStringLiteral("profundo/dados/real.csv") << QStringLiteral("profundo/dados");
    QTest::newRow("atalho seguido de .., relativo à pasta de trabalho")
        << QStringLiteral("atalhoA/../dados/real.csv") << true
        << QStringLiteral("profundo/dados/real.csv") << QStringLiteral("profundo/dados");
    QTest::newRow("dois .. depois de atalhos")
        << QStringLiteral("atalhoA/../A/../dados//./real.csv") << false
        << QStringLiteral("profundo/dados/real.csv") << QStringLiteral("profundo/dados");
    QTest::newRow("sem .., o atalho como escrito")
        << QStringLiteral("atalhoA/./novo.csv") << false << QStringLiteral("atalhoA/novo.csv")
        << QStringLiteral("atalhoA");
    QTest::newRow(".. depois de uma pasta inexistente")
        << QStringLiteral("falta/../dados/real.csv") << false
        << QStringLiteral("falta/../dados/real.csv") << QStringLiteral("falta/../dados");
  }
  void caminhoNoSistema() {
    QFETCH(QString, caminho);
    QFETCH(bool, relativo);
    QFETCH(QString, arquivo);
    QFETCH(QString, pasta);
    QTemporaryDir base;
    const QDir d(base.path());
    QVERIFY(d.mkpath(QStringLiteral("profundo/A")));
    QVERIFY(d.mkpath(QStringLiteral("profundo/dados")));
    QVERIFY(d.mkpath(QStringLiteral("dados")));
    QVERIFY(::symlink("profundo/A", QFile::encodeName(d.filePath(QStringLiteral("atalhoA")))) == 0);
    const QString antes = QDir::currentPath();
    if (relativo) QVERIFY(QDir::setCurrent(base.path()));
    const QString dado = relativo ? caminho : d.filePath(caminho);
    const QString noSistema = caminho::NoSistema(dado);
    const QString daPasta = caminho::PastaNoSistema(dado);
    const QString local = ComLocalDosArquivos(QStringLiteral("Gravado."), {dado});
    QVERIFY(QDir::setCurrent(antes));
    const QString raiz = QFile::decodeName(caminho::Resolvida(QFile::encodeName(base.path())));
    QCOMPARE(noSistema, raiz + u'/' + arquivo);
    QCOMPARE(daPasta, raiz + u'/' + pasta);
    QCOMPARE(local, QStringLiteral("Gravado.\n\nPasta: %1\nArquivo: %2")
                        .arg(nativo(raiz + u'/' + pasta), QFileInfo(arquivo).fileName()));
  }

  // A name the disk takes is written, however long: the temporary file beside it takes a name
  // that fits (its own is the name and 16 bytes more), and what a killed writer of the long name
  // left is found and removed by the next one. A name longer than the disk takes is refused by
  // the disk's own answer, before anything is made, as a name too long (a shorter name, not
  // another folder, is what to do).
  void nomeLongo_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("cabe");
    const auto deBytes = [](int bytes, const QString& parte) {
      QString n = QStringLiteral(".csv");
      while (QFile::encodeName(n).size() + QFile::encodeName(parte).size() <= bytes)
        n.prepend(parte);
      while (QFile::encodeName(n).size() < bytes)
        n.prepend(u'x');
      return n;
    };
    for (int bytes : {239, 240, 248, 255})
      QTest::addRow("%d bytes", bytes) << deBytes(bytes, QStringLiteral("a")) << true;
    // Two-byte letters where the temporary name is cut: a letter is never cut in two.
    QTest::newRow("254 bytes de letras acentuadas") << deBytes(254, QStringLiteral("ção")) << true;
    QTest::newRow("252 bytes com uma letra de quatro bytes")
        << deBytes(252, QStringLiteral("a\U0001D11E")) << true;
    QTest::newRow("256 bytes") << deBytes(256, QStringLiteral("a")) << false;
  }
  void nomeLongo() {
    QFETCH(QString, nome);
    QFETCH(bool, cabe);
    QTemporaryDir pasta;
    const long maximo = ::pathconf(QFile::encodeName(pasta.path()).constData(), _PC_NAME_MAX);
    if (maximo != 255)
      QSKIP(
          qPrintable(QStringLiteral("the test folder's disk (%1) takes names of %2 bytes, not 255")
                         .arg(tipoDoDisco(pasta.path()))
                         .arg(maximo)));
    const QString arquivo = QDir(pasta.path()).filePath(nome);
    if (!cabe) {
      try {
        ArquivoInteiro f(arquivo);
        QFAIL("um nome mais longo do que o disco admite foi aceito");
      } catch (const ErroGravacao& e) {
        QCOMPARE(e.texto(), QStringLiteral("Não foi possível gravar o arquivo %1: o nome dele é "
                                           "mais longo do que o disco admite. Use um nome mais "
                                           "curto.")
                                .arg(nativo(arquivo)));
      }
      QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
      return;
    }
    escreve(arquivo, "anterior");
    QVERIFY(morreEscrevendo(arquivo));
    const QStringList restos =
        QDir(pasta.path()).entryList({QStringLiteral("*.gravando")}, QDir::Files | QDir::Hidden);
    QCOMPARE(restos.size(), 1);
    QVERIFY(QFile::encodeName(restos.first()).size() <= 255);
    {
      ArquivoInteiro f(arquivo);
      f.grava("novo");
      f.conclui();
    }
    QCOMPARE(conteudo(arquivo), QByteArray("novo"));
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{nome});
  }

  // A new name too long for its temporary files' names whole is asked of the disk by a file of
  // a name as long beside it, never at its place. A writer killed while it stands, or a second
  // writer of the name that starts meanwhile, leaves the file whole and nothing beside it. A
  // folder an earlier version left at the file's place when killed while it asked (an empty one
  // of this account's with no permission but its own, in a folder that gives more) is removed;
  // any other folder there is told as such and kept.
  void sondaDoNomeLongo_data() {
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<bool>("grava");
    QTest::newRow("escritor morto com a sonda de pé") << "morto" << true;
    QTest::newRow("segundo escritor com a sonda do primeiro de pé") << "segundo" << true;
    QTest::newRow("pasta deixada por uma versão anterior") << "pasta antiga" << true;
    QTest::newRow("pasta vazia numa pasta que só o dono usa") << "pasta privada" << false;
    QTest::newRow("pasta de outra permissão") << "pasta do escriturário" << false;
    QTest::newRow("pasta com um arquivo dentro") << "pasta cheia" << false;
  }
  void sondaDoNomeLongo() {
    QFETCH(QString, situacao);
    QFETCH(bool, grava);
    QTemporaryDir pasta;
    if (::pathconf(QFile::encodeName(pasta.path()).constData(), _PC_NAME_MAX) != 255)
      QSKIP("the test folder's disk does not take names of 255 bytes");
    const QByteArray p = QFile::encodeName(pasta.path());
    QVERIFY(::chmod(p.constData(), situacao == u"pasta privada" ? 0700 : 0755) == 0);
    // 250 bytes: its temporary files take its first 239.
    const QString nome = QString(241, u'r') + QStringLiteral("ção.csv");
    const QString arquivo = QDir(pasta.path()).filePath(nome);
    const QByteArray a = QFile::encodeName(arquivo);
    const auto tudo = [&] {
      return QDir(pasta.path())
          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    };
    QByteArray esperado = "novo";
    if (situacao == u"morto") {
      QVERIFY(morreSondando(arquivo));
      QCOMPARE(tudo().size(), 1);
      QVERIFY(!QFileInfo::exists(arquivo));
    } else if (situacao != u"segundo") {
      QVERIFY(::mkdir(a.constData(), situacao == u"pasta do escriturário" ? 0755 : 0700) == 0);
      QVERIFY(::chmod(a.constData(), situacao == u"pasta do escriturário" ? 0755 : 0700) == 0);
      if (situacao == u"pasta cheia") escreve(arquivo + QStringLiteral("/dentro.txt"), "x");
    }
    bool segundoGravou = false;
    QString daSonda;
    // Whatever ends the test, the next one injects nothing.
    struct SemInjecao {
      ~SemInjecao() { gravacao::InjetaNaGravacao({}); }
    } semInjecao;
    if (situacao == u"segundo") {
      // The second writer starts and ends while the first one's probe stands.
      esperado = "primeiro";
      gravacao::InjetaNaGravacao([&](Etapa etapa, const QString&) -> int {
        if (etapa != Etapa::Sonda || segundoGravou) return 0;
        segundoGravou = true;
        daSonda = tudo().value(0);
        ArquivoInteiro f(arquivo);
        f.grava("segundo");
        f.conclui();
        return 0;
      });
    }
    try {
      ArquivoInteiro f(arquivo);
      if (situacao == u"segundo") {
        gravacao::InjetaNaGravacao({});
        QVERIFY(segundoGravou);
        QCOMPARE(conteudo(arquivo), QByteArray("segundo"));
        QVERIFY(daSonda != nome);
        QCOMPARE(QFile::encodeName(daSonda).size(), QFile::encodeName(nome).size());
      }
      f.grava(esperado);
      f.conclui();
      QVERIFY2(grava, "uma pasta no lugar do arquivo foi tirada");
    } catch (const ErroGravacao& e) {
      gravacao::InjetaNaGravacao({});
      QVERIFY2(!grava, qPrintable(e.texto()));
      QCOMPARE(e.texto(), QStringLiteral("Não foi possível gravar o arquivo %1: já existe uma "
                                         "pasta com esse nome. Use outro nome para o arquivo, ou "
                                         "tire essa pasta do lugar.")
                              .arg(nativo(arquivo)));
      QVERIFY(QFileInfo(arquivo).isDir());
      QCOMPARE(tudo(), QStringList{nome});
      return;
    }
    QCOMPARE(conteudo(arquivo), esperado);
    QCOMPARE(tudo(), QStringList{nome});
  }

  // A file with other names on its disk (hard links, as a backup made with "cp -al" leaves) is
  // written and put in place under its name, whatever writes it (the one way, a settings file, a
  // file of records, a set of files written together); its other names keep the earlier
  // content, as a backup wants, and the clerk is told so once (a set in one message naming each
  // file), through the messages every window shows, and the log keeps it. Nothing is refused.
  void outrosNomes_data() {
    QTest::addColumn<QString>("escritor");
    QTest::addColumn<int>("outros");
    QTest::addColumn<QString>("quantos");
    QTest::newRow("um outro nome") << "um arquivo" << 1 << QStringLiteral("mais 1 nome");
    QTest::newRow("dois outros nomes") << "um arquivo" << 2 << QStringLiteral("mais 2 nomes");
    QTest::newRow("configuração (clientes.ini)")
        << "configuração" << 1 << QStringLiteral("mais 1 nome");
    QTest::newRow("arquivo de registros (exportação)")
        << "registros" << 1 << QStringLiteral("mais 1 nome");
    QTest::newRow("conjunto de arquivos (exportação)")
        << "conjunto" << 1 << QStringLiteral("mais 1 nome");
  }
  void outrosNomes() {
    QFETCH(QString, escritor);
    QFETCH(int, outros);
    QFETCH(QString, quantos);
    QTemporaryDir pasta;
    const QDir d(pasta.path());
    // The files written, each with its other names beside it (a set writes two).
    const QStringList arquivos =
        escritor == u"configuração" ? QStringList{QStringLiteral("clientes.ini")}
        : escritor == u"conjunto"
            ? QStringList{QStringLiteral("SICAP1.xml"), QStringLiteral("SICAP2.xml")}
            : QStringList{QStringLiteral("remessa.txt")};
    QStringList outrosNomes;
    for (const QString& n : arquivos) {
      escreve(d.filePath(n), "[anterior]\r\n");
      for (int i = 1; i <= outros; ++i) {
        outrosNomes << QStringLiteral("copia%1-%2").arg(i).arg(n);
        QVERIFY(::link(QFile::encodeName(d.filePath(n)).constData(),
                       QFile::encodeName(d.filePath(outrosNomes.last())).constData()) == 0);
      }
    }
    const QByteArray novo = "[novo]\r\n";
    GravadorMensagens msgs;
    GravadorLog log;
    if (escritor == u"um arquivo") {
      ArquivoInteiro f(d.filePath(arquivos[0]));
      f.grava(novo);
      f.conclui();
    } else if (escritor == u"configuração") {
      IniWindows::Grava(d.filePath(arquivos[0]), novo);
    } else if (escritor == u"registros") {
      const arquivos::ResultadoArquivo r = arquivos::gravaArquivo(
          d.filePath(arquivos[0]),
          [](arquivos::ArquivoRegistros& a) { a.escreverLinha(QStringLiteral("[novo]")); });
      QVERIFY2(r.gravado, qPrintable(r.erro));
    } else {
      ConjuntoArquivos conjunto(pasta.path());
      for (const QString& n : arquivos) {
        conjunto.novo(n);
        conjunto.linha(QStringLiteral("[novo]"));
      }
      conjunto.confirma();
    }
    for (const QString& n : arquivos)
      QCOMPARE(conteudo(d.filePath(n)), novo);
    for (const QString& n : outrosNomes)
      QCOMPARE(conteudo(d.filePath(n)), QByteArray("[anterior]\r\n"));
    QCOMPARE(d.entryList(QDir::Files | QDir::Hidden).size(), arquivos.size() + outrosNomes.size());
    QCOMPARE(msgs.quantidade(), 1);
    QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Atencao);
    const QString m = msgs.ultimo();
    const QString links =
        QStringLiteral("links físicos, como os que uma cópia feita com \"cp -al\" deixa");
    if (arquivos.size() == 1) {
      QCOMPARE(m, QStringLiteral("Atenção, o arquivo %1 foi gravado, mas ele tem %2 no disco (%3), "
                                 "que %4 com o conteúdo anterior: só o nome %1 tem o conteúdo "
                                 "novo.")
                      .arg(nativo(d.filePath(arquivos[0])), quantos, links,
                           outros == 1 ? QStringLiteral("continua") : QStringLiteral("continuam")));
    } else {
      QVERIFY2(m.startsWith(QStringLiteral("Atenção, os arquivos abaixo foram gravados, mas cada "
                                           "um tem outros nomes no disco (%1), que continuam com "
                                           "o conteúdo anterior")
                                .arg(links)),
               qPrintable(m));
      for (const QString& n : arquivos)
        QVERIFY2(m.contains(QStringLiteral("%1 (%2)").arg(nativo(d.filePath(n)), quantos)),
                 qPrintable(m));
    }
    QVERIFY2(log.contem(QStringLiteral("folha.nucleo"), {QStringLiteral("links físicos")}),
             qPrintable(log.tudo()));
    // Written again, no other name is left: nothing more is told.
    msgs.limpar();
    for (const QString& n : outrosNomes)
      QVERIFY(QFile::remove(d.filePath(n)));
    IniWindows::Grava(d.filePath(arquivos[0]), novo);
    QCOMPARE(msgs.quantidade(), 0);
  }

  // On a disk that counts a name in characters (exFAT, FAT: 255 UTF-16 units), a name the disk
  // takes is written whatever its length in bytes: an accented name of 134 characters (264
  // bytes, more than the 255 the system's pathconf tells), its temporary files, and the
  // leftovers of killed writers of it (one killed while it asked the disk about the name too)
  // cleaned by the next one. A name of 256 characters is refused by the disk's own answer,
  // before anything is made, as a name too long. (fusefat takes no accented name at all: the
  // names it refuses are nomeRecusadoNumDisco's.)
  void nomeLongoNumDiscoQueContaCaracteres_data() {
    QTest::addColumn<DiscoFat>("tipo");
    for (const DiscoFat tipo :
         {DiscoFat::ExfatDoNucleo, DiscoFat::ExfatFuse, DiscoFat::VfatDoNucleo})
      QTest::newRow(nomeDoDisco(tipo)) << tipo;
  }
  void nomeLongoNumDiscoQueContaCaracteres() {
    QFETCH(DiscoFat, tipo);
    QTemporaryDir raiz;
    const DiscoQueContaCaracteres disco(raiz.path(), tipo);
    if (!disco.montado()) QSKIP(qPrintable(disco.falta()));
    // 134 characters, 264 bytes: every letter before the extension takes two bytes.
    QString acentuado;
    while (acentuado.size() < 130)
      acentuado += QStringLiteral("áéíóúçãõâêô");
    acentuado = acentuado.left(130) + QStringLiteral(".csv");
    QCOMPARE(acentuado.size(), 134);
    QCOMPARE(QFile::encodeName(acentuado).size(), 264);
    const QString arquivo = QDir(disco.pasta()).filePath(acentuado);
    QVERIFY(morreSondando(arquivo));
    QCOMPARE(QDir(disco.pasta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
    QVERIFY(!QFileInfo::exists(arquivo));
    QVERIFY(morreEscrevendo(arquivo));
    {
      ArquivoInteiro f(arquivo);
      f.grava("novo");
      f.conclui();
    }
    QCOMPARE(conteudo(arquivo), QByteArray("novo"));
    QCOMPARE(QDir(disco.pasta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{acentuado});
    const QString longo = QDir(disco.pasta()).filePath(QString(252, u'x') + QStringLiteral(".csv"));
    try {
      ArquivoInteiro f(longo);
      QFAIL("um nome mais longo do que o disco admite foi aceito");
    } catch (const ErroGravacao& e) {
      QCOMPARE(e.texto(), QStringLiteral("Não foi possível gravar o arquivo %1: o nome dele é "
                                         "mais longo do que o disco admite. Use um nome mais "
                                         "curto.")
                              .arg(nativo(longo)));
    }
    QCOMPARE(QDir(disco.pasta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{acentuado});
  }

  // A name the disk refuses for a character is told by it, whichever number the disk's driver
  // gives (exFAT through FUSE ENOENT, FAT through FUSE EPERM, the kernel's EINVAL), for a file
  // written and for a folder made, and nothing is left on the disk; the advice is a name
  // without it. On a disk whose folders no one may write, the same name is a permission.
  void nomeRecusadoNumDisco_data() {
    QTest::addColumn<DiscoFat>("tipo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("dito");
    QTest::addColumn<QString>("fazer");
    QTest::addColumn<bool>("fechado");
    const QString semEsse = QStringLiteral(
        "Use um nome sem esse caractere (os discos FAT e exFAT, como os pen drives, e as pastas "
        "do Windows não aceitam \\ / : * ? \" < > | nem caracteres de controle).");
    QString semEsses = semEsse;
    semEsses.replace(QStringLiteral("esse caractere"), QStringLiteral("esses caracteres"));
    const QList<std::tuple<QString, QString, QString>> nomes{
        {QStringLiteral("a?b.csv"), QStringLiteral("o caractere \"?\" no nome dele"), semEsse},
        {QStringLiteral("c:d.csv"), QStringLiteral("o caractere \":\" no nome dele"), semEsse},
        {QStringLiteral("x|y"), QStringLiteral("o caractere \"|\" no nome dele"), semEsse},
        {QStringLiteral("x*y"), QStringLiteral("o caractere \"*\" no nome dele"), semEsse},
        {QStringLiteral("a<b>.txt"), QStringLiteral("os caracteres \"<\" e \">\" no nome dele"),
         semEsses},
        {QStringLiteral("folha\u0001.csv"),
         QStringLiteral("o caractere U+0001 (de controle) no nome dele"), semEsse}};
    for (const DiscoFat tipo : {DiscoFat::ExfatDoNucleo, DiscoFat::ExfatFuse,
                                DiscoFat::VfatDoNucleo, DiscoFat::FatFuse}) {
      for (const auto& [nome, dito, fazer] : nomes)
        QTest::addRow("%s, %s", nomeDoDisco(tipo), qPrintable(nome.toHtmlEscaped()))
            << tipo << nome << dito << fazer << false;
      if (tipo != DiscoFat::FatFuse)
        QTest::addRow("%s, a?b.csv, pasta fechada", nomeDoDisco(tipo))
            << tipo << QStringLiteral("a?b.csv") << QString() << QString() << true;
    }
    // fusefat takes no accented letter either, and says EPERM for it as for "?".
    QTest::newRow("FAT pelo FUSE, acentos")
        << DiscoFat::FatFuse << QStringLiteral("ação.csv")
        << QStringLiteral("um dos caracteres acentuados ou especiais do nome dele (\"ç\" e \"ã\")")
        << QStringLiteral(
               "Use um nome sem acentos nem símbolos (só letras sem acento, "
               "algarismos, espaços, \"-\" e \"_\").")
        << false;
  }
  void nomeRecusadoNumDisco() {
    QFETCH(DiscoFat, tipo);
    QFETCH(QString, nome);
    QFETCH(QString, dito);
    QFETCH(QString, fazer);
    QFETCH(bool, fechado);
    QTemporaryDir raiz;
    const DiscoQueContaCaracteres disco(raiz.path(), tipo,
                                        fechado ? QStringLiteral("0222") : QString());
    if (!disco.montado()) QSKIP(qPrintable(disco.falta()));
    const QString arquivo = QDir(disco.pasta()).filePath(nome);
    const QString pasta = nativo(disco.pasta());
    const QString semPermissao =
        QStringLiteral(
            "sem permissão de gravação na pasta %1. Dê ao usuário do computador que "
            "usa o sistema permissão de gravação na pasta %1.")
            .arg(pasta);
    std::optional<SemSuperusuario> conta;
    if (fechado) conta.emplace();
    try {
      ArquivoInteiro f(arquivo);
      QFAIL("um nome que o disco recusa foi aceito");
    } catch (const ErroGravacao& e) {
      QCOMPARE(e.texto(),
               QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                   .arg(nativo(arquivo),
                        fechado ? semPermissao
                                : QStringLiteral("o disco não aceita %1. %2").arg(dito, fazer)));
    }
    // A folder of that name, made on the way to another.
    const QString sub = QDir(disco.pasta()).filePath(nome + QStringLiteral("/Exportar"));
    try {
      gravacao::CriaPasta(sub);
      QFAIL("uma pasta de nome que o disco recusa foi criada");
    } catch (const ErroGravacao& e) {
      QString naPasta = dito;
      naPasta.replace(QStringLiteral("nome dele"), QStringLiteral("nome ") + nome);
      QCOMPARE(e.texto(),
               QStringLiteral("Não foi possível criar a pasta %1: %2")
                   .arg(nativo(sub), fechado ? semPermissao
                                             : QStringLiteral("o disco de %1 não aceita %2. %3")
                                                   .arg(pasta, naPasta, fazer)));
    }
    conta.reset();
    QCOMPARE(QDir(disco.pasta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
  }

  // A folder the account may write but not list (-wx): what a killed writer left there is found
  // by the names a writer of that file takes, and removed by the next writer of it; a temporary
  // file a living writer holds is kept.
  void pastaSemListagem() {
    QTemporaryDir raiz;
    const QString pasta = QDir(raiz.path()).filePath(QStringLiteral("saida"));
    QVERIFY(QDir().mkpath(pasta));
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Cadastro.csv"));
    escreve(arquivo, "anterior");
    const auto temporarios = [&] {
      return QDir(pasta).entryList({QStringLiteral("*.gravando")}, QDir::Files, QDir::Name);
    };
    // A writer at work, and one killed on its way beside it.
    std::optional<ArquivoInteiro> vivo;
    vivo.emplace(arquivo);
    const QStringList doVivo = temporarios();
    QCOMPARE(doVivo.size(), 1);
    QVERIFY(morreEscrevendo(arquivo));
    QCOMPARE(temporarios().size(), 2);
    QVERIFY(QFile::setPermissions(pasta, QFile::WriteOwner | QFile::ExeOwner));
    {
      SemSuperusuario conta;
      QVERIFY2(QDir(pasta).entryList(QDir::Files).isEmpty(), "the folder could be listed");
      ArquivoInteiro f(arquivo);
      f.grava("novo");
      f.conclui();
    }
    QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(conteudo(arquivo), QByteArray("novo"));
    QCOMPARE(temporarios(), doVivo);
    vivo->grava("vivo");
    vivo->conclui();
    QCOMPARE(conteudo(arquivo), QByteArray("vivo"));
    QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Cadastro.csv")});
  }

  // A step of the one way that fails, written by its calls or by a writer on its device (as
  // QPdfWriter writes): the clerk reads the file and the cause, the earlier file stays as it
  // was, and nothing is left beside it. A write the disk refuses at the last block (what
  // QSaveFile put in place as a cut file) is among them.
  void etapaQueFalha_data() {
    QTest::addColumn<Etapa>("etapa");
    QTest::addColumn<int>("erro");
    QTest::addColumn<bool>("peloDispositivo");
    QTest::addColumn<QString>("causa");
    const QString cheio = QStringLiteral("não há espaço livre no disco");
    QTest::newRow("criação sem permissão")
        << Etapa::Abertura << EACCES << false
        << QStringLiteral("sem permissão de gravação na pasta {pasta}");
    QTest::newRow("último bloco num disco cheio") << Etapa::Escrita << ENOSPC << false << cheio;
    QTest::newRow("último bloco num disco cheio, pelo dispositivo")
        << Etapa::Escrita << ENOSPC << true << cheio;
    QTest::newRow("cota esgotada")
        << Etapa::Escrita << EDQUOT << true
        << QStringLiteral("acabou a cota de disco do usuário do computador que usa o sistema");
    QTest::newRow("sincronia com o disco") << Etapa::Sincronia << ENOSPC << false << cheio;
    QTest::newRow("disco que falha na sincronia")
        << Etapa::Sincronia << EIO << false << QStringLiteral("o disco falhou ao gravá-lo");
    QTest::newRow("disco que falha na troca")
        << Etapa::Troca << EIO << false << QStringLiteral("o disco falhou ao gravá-lo");
    QTest::newRow("pasta da rede trocada no servidor na escrita")
        << Etapa::Escrita << ESTALE << false
        << QStringLiteral("a conexão com o servidor da pasta da rede {pasta} falhou");
    QTest::newRow("troca num disco só de leitura")
        << Etapa::Troca << EROFS << true << QStringLiteral("o disco de {pasta} só permite leitura");
  }
  void etapaQueFalha() {
    QFETCH(Etapa, etapa);
    QFETCH(int, erro);
    QFETCH(bool, peloDispositivo);
    QFETCH(QString, causa);
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("relatório.csv"));
    escreve(arquivo, "anterior\r\n");
    const QByteArray bytes(100000, 'x');
    try {
      Injecao injecao(etapa, erro);
      ArquivoInteiro f(arquivo);
      if (peloDispositivo) {
        QIODevice& d = f.dispositivo();
        for (qsizetype i = 0; i < bytes.size(); i += 1000)
          d.write(bytes.mid(i, 1000));
      } else {
        f.grava(bytes);
      }
      f.conclui();
      QFAIL("o arquivo foi dado por gravado");
    } catch (const ErroGravacao& e) {
      QCOMPARE(e.texto(), QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                                  .arg(nativo(arquivo), causa.replace(QStringLiteral("{pasta}"),
                                                                      nativo(pasta.path()))) +
                              fazer(erro, arquivo));
    }
    QCOMPARE(conteudo(arquivo), QByteArray("anterior\r\n"));
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("relatório.csv")});
  }

  // A rename's error number to the cause, naming both files: the judge's causes, and the
  // rename's own (a file in the way, two disks).
  void renomeNaoFeito_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("causa");
    QVERIFY(dir.isValid());
    const QString pasta = nativo(dir.path());
    QTest::newRow("já existe") << EEXIST
                               << QStringLiteral("já existe um arquivo ") +
                                      nativo(dir.filePath(QStringLiteral("SOLVANE.FDB")));
    QTest::newRow("discos diferentes")
        << EXDEV << QStringLiteral("as pastas %1 e %1 ficam em discos diferentes").arg(pasta);
    QTest::newRow("sem permissão")
        << EACCES << QStringLiteral("sem permissão de gravação na pasta ") + pasta;
    QTest::newRow("disco só de leitura")
        << EROFS << QStringLiteral("o disco de ") + pasta + QStringLiteral(" só permite leitura");
    QTest::newRow("disco cheio") << ENOSPC << QStringLiteral("não há espaço livre no disco");
  }
  void renomeNaoFeito() {
    QFETCH(int, numero);
    QFETCH(QString, causa);
    const QString origem = dir.filePath(QStringLiteral("SOLVANE.FDB.criando"));
    const QString destino = dir.filePath(QStringLiteral("SOLVANE.FDB"));
    QFile f(origem);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QCOMPARE(gravacao::MensagemNaoRenomeou(origem, destino, numero),
             QStringLiteral("Não foi possível pôr o arquivo %1 em %2: %3.")
                     .arg(nativo(origem), nativo(destino), causa) +
                 (numero == EEXIST ? QString() : fazer(numero, destino)));
    QVERIFY(QFile::remove(origem));
  }

  // Real failures, which the superuser meets too: the file is left where it was, and the one
  // in the way is not written over.
  void renomeiaRecusa_data() {
    QTest::addColumn<QString>("destino");
    QTest::addColumn<QString>("causa");
    QVERIFY(dir.isValid());
    QFile ocupante(dir.filePath(QStringLiteral("Banco")));
    QVERIFY(ocupante.open(QIODevice::WriteOnly));
    ocupante.write("ocupante");
    const QString arquivo = nativo(dir.filePath(QStringLiteral("Banco")));
    QTest::newRow("arquivo de mesmo nome") << dir.filePath(QStringLiteral("Banco"))
                                           << QStringLiteral("já existe um arquivo ") + arquivo;
    QTest::newRow("pasta de mesmo nome")
        << dir.path() << QStringLiteral("já existe uma pasta ") + nativo(dir.path());
    QTest::newRow("arquivo no lugar da pasta")
        << dir.filePath(QStringLiteral("Banco/SOLVANE.FDB"))
        << arquivo + QStringLiteral(" é um arquivo, não uma pasta");
    QTest::newRow("pasta inexistente") << dir.filePath(QStringLiteral("Falta/SOLVANE.FDB"))
                                       << QStringLiteral("a pasta %1 não existe")
                                              .arg(nativo(dir.filePath(QStringLiteral("Falta"))));
  }
  void renomeiaRecusa() {
    QFETCH(QString, destino);
    QFETCH(QString, causa);
    const QString origem = dir.filePath(QStringLiteral("novo.fdb"));
    QFile f(origem);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("novo");
    f.close();
    try {
      gravacao::Renomeia(origem, destino);
      QFAIL("o arquivo foi renomeado");
    } catch (const ErroGravacao& e) {
      QCOMPARE(e.texto(), QStringLiteral("Não foi possível pôr o arquivo %1 em %2: %3.")
                              .arg(nativo(origem), nativo(destino), causa));
      QVERIFY(!e.detalhes().isEmpty());
    }
    QCOMPARE(conteudo(origem), QByteArray("novo"));
    QCOMPARE(conteudo(dir.filePath(QStringLiteral("Banco"))), QByteArray("ocupante"));
  }

  void renomeia() {
    const QString origem = dir.filePath(QStringLiteral("feito.fdb"));
    const QString destino = dir.filePath(QStringLiteral("SOLVANE.FDB"));
    QFile f(origem);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("feito");
    f.close();
    gravacao::Renomeia(origem, destino);
    QCOMPARE(conteudo(destino), QByteArray("feito"));
    QVERIFY(!QFile::exists(origem));
    // The file to be renamed that is missing is named.
    try {
      gravacao::Renomeia(origem, dir.filePath(QStringLiteral("outro.fdb")));
      QFAIL("um arquivo inexistente foi renomeado");
    } catch (const ErroGravacao& e) {
      QVERIFY2(e.texto().endsWith(QStringLiteral(": o arquivo %1 não existe.").arg(nativo(origem))),
               qPrintable(e.texto()));
    }
  }
};

QTEST_GUILESS_MAIN(TstGravacaoArquivo)
#include "tst_gravacao_arquivo.moc"
