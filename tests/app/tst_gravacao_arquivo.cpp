#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include "app/nucleo/GravacaoArquivo.h"
#include "app/nucleo/uIniWindows.h"

using gravacao::ErroGravacao;

namespace {

QString nativo(const QString& caminho) {
  return QDir::toNativeSeparators(caminho);
}

QByteArray conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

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
    QSaveFile f(arquivo);
    try {
      gravacao::Abre(f, arquivo);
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
    QTest::newRow("cota esgotada") << EDQUOT << QStringLiteral("não há espaço livre no disco");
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

  // /dev/full answers every write with "no space left on device", as a full disk does.
  void discoCheio() {
    if (!QFile::exists(QStringLiteral("/dev/full"))) QSKIP("sem /dev/full neste sistema");
    QFile f(QStringLiteral("/dev/full"));
    const QString nome = QStringLiteral("Exportar_SIOPE/siope.csv");
    gravacao::Abre(f, nome);
    try {
      // A short write is held in the device's buffer: the failure shows when it is flushed.
      gravacao::Grava(f, QByteArray("CPF;NOME\r\n"), nome);
      gravacao::Descarrega(f, nome);
      QFAIL("a gravação num disco cheio foi aceita");
    } catch (const ErroGravacao& e) {
      QCOMPARE(e.texto(),
               QStringLiteral("Não foi possível gravar o arquivo %1: não há espaço livre no disco.")
                   .arg(nativo(nome)));
      QVERIFY(!e.detalhes().isEmpty());
    }
  }

  // A folder the user cannot write to (root may write anywhere, so the case needs another user).
  void pastaSemPermissao() {
    if (geteuid() == 0) QSKIP("o superusuário grava em qualquer pasta");
    const QString pasta = dir.filePath(QStringLiteral("SomenteLeitura"));
    QVERIFY(QDir().mkpath(pasta));
    QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner));
    const QString arquivo = pasta + QStringLiteral("/arquivo.txt");
    QSaveFile f(arquivo);
    try {
      gravacao::Abre(f, arquivo);
      QFAIL("o arquivo foi aberto");
    } catch (const ErroGravacao& e) {
      QCOMPARE(e.texto(),
               QStringLiteral("Não foi possível gravar o arquivo %1: sem permissão de gravação "
                              "na pasta %2.")
                   .arg(nativo(arquivo), nativo(pasta)));
    }
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // The new file takes the place of the old in one step; a failed replacement names the file
  // and leaves both as they were.
  void substitui() {
    const QString final = dir.filePath(QStringLiteral("final.txt"));
    const QString novo = dir.filePath(QStringLiteral("final.txt.gravando"));
    for (const auto& [caminho, bytes] :
         {std::pair{final, QByteArray("antigo")}, std::pair{novo, QByteArray("novo")}}) {
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
    gravacao::Substitui(novo, final);
    QCOMPARE(conteudo(final), QByteArray("novo"));
    QVERIFY(!QFile::exists(novo));

    const QString emPasta = dir.filePath(QStringLiteral("Relatorio"));
    QVERIFY(QDir().mkpath(emPasta + QStringLiteral("/dentro")));
    QVERIFY_THROWS_EXCEPTION(ErroGravacao, gravacao::Substitui(final, emPasta));
    QCOMPARE(conteudo(final), QByteArray("novo"));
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
