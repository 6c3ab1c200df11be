#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include "app/nucleo/GravacaoArquivo.h"
#include "app/nucleo/uIniWindows.h"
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

}  // namespace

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
        << QStringLiteral("já existe uma pasta com esse nome");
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

  // The system's error number after a failed write, to the cause the clerk reads: one judge
  // of the machine's faults for the database and for every file.
  void causaDoNumero_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("causa");
    QVERIFY(dir.isValid());
    const QString pasta = nativo(dir.path());
    QTest::newRow("disco cheio") << ENOSPC << QStringLiteral("não há espaço livre no disco");
    QTest::newRow("cota esgotada")
        << EDQUOT
        << QStringLiteral("acabou a cota de disco do usuário do computador que usa o sistema");
    const QString semOperacao =
        QStringLiteral(
            "o sistema de arquivos (%1) do disco de %2 não faz uma operação de que o "
            "sistema precisa")
            .arg(tipoDoDisco(dir.path()), pasta);
    QTest::newRow("operação inexistente no sistema de arquivos") << ENOSYS << semOperacao;
    QTest::newRow("operação não suportada") << EOPNOTSUPP << semOperacao;
    QTest::newRow("número sem causa")
        << EIO << QStringLiteral("o sistema operacional respondeu com o erro 5");
    QTest::newRow("arquivo maior que o disco admite")
        << EFBIG << QStringLiteral("o arquivo passa do tamanho que o disco admite");
    QTest::newRow("sem permissão")
        << EACCES << QStringLiteral("sem permissão de gravação na pasta ") + pasta;
    QTest::newRow("operação não permitida")
        << EPERM << QStringLiteral("sem permissão de gravação na pasta ") + pasta;
    QTest::newRow("disco só de leitura")
        << EROFS << QStringLiteral("o disco de ") + pasta + QStringLiteral(" só permite leitura");
    QTest::newRow("sem memória") << ENOMEM << QStringLiteral("a memória do computador acabou");
  }
  void causaDoNumero() {
    QFETCH(int, numero);
    QFETCH(QString, causa);
    const QString arquivo = dir.filePath(QStringLiteral("clientes.ini"));
    QCOMPARE(
        gravacao::MensagemNaoGravou(arquivo, numero),
        QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(nativo(arquivo), causa));
    // A folder that cannot be made names the folder above it that refused.
    const QString nova = dir.filePath(QStringLiteral("Retornos/2026"));
    QCOMPARE(gravacao::MensagemPastaNaoCriada(nova, numero),
             QStringLiteral("Não foi possível criar a pasta %1: %2.").arg(nativo(nova), causa));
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
                     .arg(nativo(arquivo), nativo(pasta)));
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
        << Etapa::Sincronia << EIO << false
        << QStringLiteral("o sistema operacional respondeu com o erro 5");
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
                              .arg(nativo(arquivo),
                                   causa.replace(QStringLiteral("{pasta}"), nativo(pasta.path()))));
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
                 .arg(nativo(origem), nativo(destino), causa));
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
