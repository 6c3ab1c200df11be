#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <new>

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/FimDaGravacao.h"

Q_DECLARE_METATYPE(QVector<qint64>)

namespace {

using B = bd::ErroBanco;
using C = bd::CausaDaMaquina;
constexpr int kNenhuma = -1;

// The error as the engine's door makes it: codes, the texts of the status, the system's number.
B erroDoMotor(const QVector<qint64>& codigos, const QStringList& argumentos, int sistema,
              bool windows) {
  B e(QStringLiteral("texto do motor"), codigos);
  e.defineArgumentos(argumentos);
  if (sistema >= 0) e.defineErroDoSistema(sistema, windows);
  return e;
}

}  // namespace

// The engine's status and the system's error number, to the cause the clerk is told.
class TstCausasDaMaquina : public QObject {
  Q_OBJECT

 private slots:
  void causaDoStatus_data() {
    QTest::addColumn<QVector<qint64>>("codigos");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("sistema");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<int>("causa");
    QTest::addColumn<QString>("dito");
    const QString banco = QStringLiteral("dados/folha/SOLVANE.FDB");
    QTest::newRow("disco cheio")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("write"), banco} << ENOSPC << false << int(C::SemEspaco)
        << QStringLiteral("não há espaço livre no disco que guarda o arquivo ") + banco;
    QTest::newRow("cota esgotada") << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
                                   << QStringList{QStringLiteral("write"), banco} << EDQUOT << false
                                   << int(C::SemEspaco) << QStringLiteral("não há espaço livre");
    QTest::newRow("disco cheio no Windows")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("write"), banco} << 112 << true << int(C::SemEspaco)
        << QStringLiteral("não há espaço livre");
    QTest::newRow("disco cheio ao criar")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoCriar}
        << QStringList{QStringLiteral("open O_CREAT"), banco} << ENOSPC << false
        << int(C::SemEspaco) << QStringLiteral("não há espaço livre");
    QTest::newRow("disco só de leitura")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("write"), banco} << EROFS << false << int(C::SomenteLeitura)
        << QStringLiteral("o disco de ") + banco + QStringLiteral(" só permite leitura");
    QTest::newRow("disco protegido contra gravação no Windows")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("WriteFile"), banco} << 19 << true << int(C::SomenteLeitura)
        << QStringLiteral("só permite leitura");
    QTest::newRow("arquivo maior que o disco admite")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("write"), banco} << EFBIG << false
        << int(C::ArquivoGrandeDemais)
        << QStringLiteral("o arquivo ") + banco +
               QStringLiteral(" passou do tamanho que o seu disco admite");
    QTest::newRow("sem permissão de leitura")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoAbrir}
        << QStringList{QStringLiteral("open"), banco} << EACCES << false << int(C::SemPermissao)
        << QStringLiteral("não tem permissão de leitura em ") + banco;
    QTest::newRow("sem permissão de gravação")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("write"), banco} << EACCES << false << int(C::SemPermissao)
        << QStringLiteral("não tem permissão de gravação em ") + banco;
    QTest::newRow("acesso negado no Windows")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoAbrir}
        << QStringList{QStringLiteral("CreateFile (open)"), banco} << 5 << true
        << int(C::SemPermissao) << QStringLiteral("não tem permissão de leitura em ") + banco;
    QTest::newRow("arquivo inexistente")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoAbrir}
        << QStringList{QStringLiteral("open"), banco} << ENOENT << false
        << int(C::ArquivoInexistente) << QStringLiteral("não existe");
    QTest::newRow("pasta de bloqueio")
        << QVector<qint64>{B::kChamadaDoSistema, 335544382}
        << QStringList{QStringLiteral("access"), QStringLiteral("bloqueio-firebird/")} << EACCES
        << false << int(C::PastaDeBloqueio)
        << QStringLiteral("não consegue usar sua pasta de bloqueio bloqueio-firebird/");
    QTest::newRow("pasta de bloqueio (código próprio)")
        << QVector<qint64>{B::kPastaDeBloqueio} << QStringList{QStringLiteral("bloqueio-firebird")}
        << kNenhuma << false << int(C::PastaDeBloqueio)
        << QStringLiteral("pasta de bloqueio bloqueio-firebird");
    QTest::newRow("servidor calado")
        << QVector<qint64>{B::kConexaoRecusada} << QStringList{} << kNenhuma << false
        << int(C::ServidorSemResposta)
        << QStringLiteral("o servidor do banco de dados não respondeu");
    QTest::newRow("servidor fora da rede")
        << QVector<qint64>{B::kFalhaDeRede, B::kServidorInacessivel}
        << QStringList{QStringLiteral("10.1.1.1")} << kNenhuma << false
        << int(C::ServidorSemResposta)
        << QStringLiteral("o servidor do banco de dados 10.1.1.1 não respondeu");
    QTest::newRow("servidor indisponível")
        << QVector<qint64>{B::kIndisponivel} << QStringList{} << kNenhuma << false
        << int(C::ServidorSemResposta) << QStringLiteral("não respondeu");
    QTest::newRow("memória do motor")
        << QVector<qint64>{B::kSemMemoria} << QStringList{} << kNenhuma << false
        << int(C::SemMemoria) << QStringLiteral("a memória do computador acabou");
    // A query's sort that found no memory ("sort error: not enough memory").
    QTest::newRow("memória da ordenação")
        << QVector<qint64>{B::kOrdenacaoSemMemoria} << QStringList{} << kNenhuma << false
        << int(C::SemMemoria) << QStringLiteral("a memória do computador acabou");
    // The database's own answers stay what they were.
    QTest::newRow("arquivo cortado")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoLer}
        << QStringList{QStringLiteral("read"), banco} << kNenhuma << false << kNenhuma << QString();
    QTest::newRow("chave repetida") << QVector<qint64>{B::kChaveUnicaViolada} << QStringList{}
                                    << kNenhuma << false << kNenhuma << QString();
    QTest::newRow("conflito") << QVector<qint64>{B::kImpasse, B::kConflitoDeAtualizacao}
                              << QStringList{} << kNenhuma << false << kNenhuma << QString();
    QTest::newRow("erro do sistema sem causa")
        << QVector<qint64>{B::kFalhaDeES, B::kFalhaAoGravar}
        << QStringList{QStringLiteral("write"), banco} << EIO << false << kNenhuma << QString();
  }
  void causaDoStatus() {
    QFETCH(QVector<qint64>, codigos);
    QFETCH(QStringList, argumentos);
    QFETCH(int, sistema);
    QFETCH(bool, windows);
    QFETCH(int, causa);
    QFETCH(QString, dito);
    const B e = erroDoMotor(codigos, argumentos, sistema, windows);
    const std::optional<bd::FalhaDaMaquina> f = e.causaDaMaquina();
    QCOMPARE(f ? int(f->causa) : kNenhuma, causa);
    if (causa == kNenhuma) {
      QVERIFY(CausaDe(e) != CausaDaFalha::Maquina);
      return;
    }
    // A fault of the machine is no refusal of the database: it is told as itself.
    QVERIFY(!e.recusaDoBanco());
    QCOMPARE(CausaDe(e), CausaDaFalha::Maquina);
    QVERIFY2(TextoDaCausa(e).contains(dito), qPrintable(TextoDaCausa(e)));
    // Once, with what to do, then the work again; the engine's words are the log's.
    FimDaGravacao fim;
    fim.trabalho = QStringLiteral("o cálculo da folha 01/2020");
    fim.naoGravado = QStringLiteral("Nenhum servidor foi calculado.");
    fim.refazer = QStringLiteral("atualize a folha");
    const QString m = fim.mensagem(e);
    QVERIFY2(m.startsWith(QStringLiteral("Atenção, o cálculo da folha 01/2020 não terminou: ") +
                          TextoDaCausa(e)),
             qPrintable(m));
    QVERIFY2(m.contains(bd::OQueFazer(*f) + QStringLiteral(" Depois, atualize a folha.")),
             qPrintable(m));
    QVERIFY2(
        !m.contains(QStringLiteral("recusou")) && !m.contains(QStringLiteral("texto do motor")),
        qPrintable(m));
    QVERIFY2(TextoParaOUsuario(e).contains(dito), qPrintable(TextoParaOUsuario(e)));
  }

  // The system's number read from the engine's real status: a database that is not there.
  void numeroDoSistemaLidoDoMotor() {
    QTemporaryDir pasta;
    bd::ParametrosConexao p;
    p.banco = QDir(pasta.path()).filePath(QStringLiteral("NAO/EXISTE.FDB"));
    bd::Conexao c;
    try {
      c.abrir(p);
      QFAIL("opened a database that is not there");
    } catch (const B& e) {
      QCOMPARE(e.erroDoSistema(), std::optional<int>(ENOENT));
      QVERIFY(e.causaDaMaquina());
      QCOMPARE(e.causaDaMaquina()->causa, C::ArquivoInexistente);
      QVERIFY2(e.detalhes().contains(QStringLiteral("[erro do sistema 2]")),
               qPrintable(e.detalhes()));
    }
  }

  // A failed allocation is the machine's too: a writer ends with it said, not as a fault of the
  // program.
  void memoriaEsgotada() {
    const std::bad_alloc e;
    QCOMPARE(CausaDe(e), CausaDaFalha::Maquina);
    FimDaGravacao fim;
    fim.trabalho = QStringLiteral("a importação");
    const QString m = fim.mensagem(e);
    QVERIFY2(m.contains(QStringLiteral("a memória do computador acabou")), qPrintable(m));
    QVERIFY2(m.contains(QStringLiteral("Feche outros programas.")), qPrintable(m));
  }
};

QTEST_GUILESS_MAIN(TstCausasDaMaquina)
#include "tst_causas_da_maquina.moc"
