#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "app/admin/Instalacao.h"
#include "app/dados/CausaDoMotor.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/InjecaoNaPorta.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/LogNucleo.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/udmPrincipal.h"
#include "support/BancoTeste.h"
#include "support/GravadorLog.h"
#include "support/GravadorMensagens.h"

Q_DECLARE_METATYPE(std::shared_ptr<std::exception>)

namespace {

const QString kTabela = QStringLiteral("T_ERRO");
const QString kComando = QStringLiteral("DELETE FROM T_ERRO WHERE ID = 0");
// What the clerk reads for a code the system does not know.
const QString kNaoConhecido = QStringLiteral("respondeu com o erro");

// Every way an error becomes what a window, a work's end or the installation tool tells the
// clerk.
struct Caminho {
  const char* nome;
  std::function<QString(const std::exception&)> texto;
};

const QVector<Caminho>& caminhos() {
  static const QVector<Caminho> c{
      {"TextoDoErro", [](const std::exception& e) { return TextoDoErro(e); }},
      {"what", [](const std::exception& e) { return QString::fromUtf8(e.what()); }},
      {"TextoParaOUsuario", [](const std::exception& e) { return TextoParaOUsuario(e); }},
      {"TextoDaCausa", [](const std::exception& e) { return TextoDaCausa(e); }},
      {"FimDaGravacao",
       [](const std::exception& e) {
         FimDaGravacao fim;
         fim.trabalho = QStringLiteral("a gravação do servidor 00000001 - ANA");
         fim.naoGravado = QStringLiteral("Nada foi gravado.");
         fim.refazer = QStringLiteral("grave-o outra vez");
         return fim.mensagem(e);
       }},
      {"MostraFalha",
       [](const std::exception& e) {
         GravadorMensagens caixas;
         MostraFalha(e, QStringLiteral("Atenção, a exportação não terminou. "));
         return caixas.textos().join(u'\n');
       }},
      {"TextoBancoNaoAberto",
       [](const std::exception& e) {
         return TextoBancoNaoAberto(e, QStringLiteral("/dados/SOLVANE.FDB"));
       }},
      {"TextoFalhaDoBanco",
       [](const std::exception& e) {
         return instalacao::TextoFalhaDoBanco(e, QStringLiteral("/dados/SOLVANE.FDB"));
       }},
  };
  return c;
}

// The engine's own lines of its text (its English words), but a name alone (a table's, a
// column's: capitals), which the clerk's words may name.
QStringList linhasDoMotor(const bd::ErroBanco& e) {
  QStringList r;
  for (QString l : e.textoDoMotor().split(u'\n')) {
    l = l.trimmed();
    if (l.startsWith(u'-')) l.remove(0, 1);
    l = l.trimmed();
    if (l.size() >= 6 && (l.contains(u' ') || l != l.toUpper())) r << l;
  }
  return r;
}

// The codes the data layer declares (ErroBanco.h), by name, number and the engine's name.
struct Declarado {
  QString nome;
  qint64 codigo = 0;
  QString doMotor;
};

QVector<Declarado> codigosDeclarados() {
  QFile f(QStringLiteral(FOLHA_ERRO_BANCO));
  if (!f.open(QIODevice::ReadOnly)) return {};
  static const QRegularExpression re(
      QStringLiteral(R"(static constexpr qint64 (k\w+) = (\d+);(?:\s*//\s*(isc_\w+|DYN \d+))?)"));
  QVector<Declarado> r;
  for (auto m = re.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
    const QRegularExpressionMatch x = m.next();
    r.append({x.captured(1), x.captured(2).toLongLong(), x.captured(3)});
  }
  return r;
}

}  // namespace

// Every error that reaches the clerk tells its cause in Portuguese: each code of the engine the
// system knows, met at the engine's door, through every way an error becomes a message; the
// engine's own words stay in the log.
class TstErrosDoMotor : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco_;

  // The engine's answer to the test's statement, as the door throws it.
  std::optional<bd::ErroBanco> respostaDoMotor(const bd::StatusDoMotor& status) {
    const bd::InjecaoNaPorta anterior =
        bd::InjetaNaPorta([&](const QString& sql) -> std::optional<bd::StatusDoMotor> {
          if (sql == kComando) return status;
          return std::nullopt;
        });
    std::optional<bd::ErroBanco> erro;
    try {
      bd::Transacao t(banco_->conexao());
      t.executar(kComando);
      t.confirmar();
    } catch (const bd::ErroBanco& e) {
      erro = e;
    }
    bd::InjetaNaPorta(anterior);
    // A lost connection is asked nothing again: the next case opens it again.
    if (banco_->conexao().perdida()) {
      banco_->fechar();
      banco_->reabrir();
    }
    return erro;
  }

 private slots:
  void initTestCase() {
    banco_ = std::make_unique<BancoTeste>();
    banco_->conexao().executar(QStringLiteral("CREATE TABLE T_ERRO (ID INTEGER)"));
  }
  void cleanupTestCase() { banco_.reset(); }

  // Each code the data layer declares, alone in the engine's answer: told by its cause in
  // every message, never in the engine's words nor as a code unknown; the engine's text and
  // codes go to the log. A code declared later is tried here with no more test code.
  void codigoConhecido_data() {
    QTest::addColumn<qint64>("codigo");
    const QVector<Declarado> codigos = codigosDeclarados();
    QVERIFY2(codigos.size() >= 50, qPrintable(QString::number(codigos.size())));
    for (const Declarado& d : codigos)
      QTest::newRow(qPrintable(d.nome + u' ' + d.doMotor)) << d.codigo;
  }
  void codigoConhecido() {
    QFETCH(qint64, codigo);
    const QStringList dados{kTabela, QStringLiteral("ID")};
    const std::optional<bd::ErroBanco> erro = respostaDoMotor({{codigo}, dados});
    QVERIFY(erro);
    QVERIFY(erro->tem(codigo));
    QVERIFY2(!erro->textoDoMotor().isEmpty(), qPrintable(erro->texto()));
    const QStringList motor = linhasDoMotor(*erro);
    QVERIFY2(!motor.isEmpty(), qPrintable(erro->textoDoMotor()));
    for (const Caminho& c : caminhos()) {
      const QString texto = c.texto(*erro);
      const QString onde = QStringLiteral("%1: %2\n(motor: %3)")
                               .arg(QLatin1String(c.nome), texto, erro->textoDoMotor());
      QVERIFY2(!texto.trimmed().isEmpty(), qPrintable(onde));
      QVERIFY2(!texto.contains(kNaoConhecido), qPrintable(onde));
      for (const QString& l : motor)
        QVERIFY2(!texto.contains(l, Qt::CaseInsensitive), qPrintable(l + u'\n' + onde));
    }
    // The cause as a clause reads the same judge as the error's text.
    QVERIFY2(erro->texto().contains(bd::CausaDoMotor(*erro), Qt::CaseInsensitive) ||
                 erro->conexaoPerdida() || erro->causaDaMaquina(),
             qPrintable(erro->texto() + u'\n' + bd::CausaDoMotor(*erro)));
    GravadorLog log;
    RegistraFalha(lcNucleo, QStringLiteral("Gravação de teste"), *erro);
    QVERIFY2(log.contem(QStringLiteral("folha.nucleo"), {QString::number(codigo), motor.first()}),
             qPrintable(log.tudo()));
  }

  // A code the system does not know says that the database answered with an error, by its
  // number, and quotes the engine's words after it: the program's own mistake (a statement the
  // engine cannot read) is seen for what it is.
  void codigoDesconhecido() {
    try {
      banco_->conexao().executar(QStringLiteral("SELEC 1 FROM RDB$DATABASE"));
      QFAIL("a statement the engine cannot read was run");
    } catch (const bd::ErroBanco& e) {
      QVERIFY2(e.texto().startsWith(QStringLiteral("O banco de dados respondeu com o erro %1 (\"")
                                        .arg(e.codigos().first())),
               qPrintable(e.texto()));
      QVERIFY2(e.texto().contains(QStringLiteral("Token unknown")), qPrintable(e.texto()));
      QVERIFY2(e.detalhes().contains(e.textoDoMotor()), qPrintable(e.detalhes()));
    }
  }

  // The database's own refusals, met for real, name what they refused in the clerk's words.
  void recusaReal_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("chave repetida")
        << QStringLiteral("INSERT INTO T_CHAVE (ID, NOME) VALUES (1, 'B')")
        << QStringLiteral(
               "O banco de dados recusou o comando: já existe um registro com a mesma chave em "
               "T_CHAVE (ID = 1).");
    QTest::newRow("texto longo") << QStringLiteral(
                                        "INSERT INTO T_CHAVE (ID, NOME) VALUES (2, "
                                        "'LONGO DEMAIS')")
                                 << QStringLiteral(
                                        "O banco de dados recusou o comando: um texto é maior do "
                                        "que a coluna aceita (cabem 5 caracteres, o texto tem "
                                        "12).");
    QTest::newRow("tabela desconhecida")
        << QStringLiteral("SELECT * FROM TABELA_QUE_NAO_EXISTE")
        << QStringLiteral(
               "O banco de dados recusou o comando: falta no banco de dados a tabela "
               "TABELA_QUE_NAO_EXISTE, que o comando usa (execute \"Atualizar Banco de Dados\").");
    QTest::newRow("coluna vazia")
        << QStringLiteral("INSERT INTO T_CHAVE (ID, NOME) VALUES (NULL, 'C')")
        << QStringLiteral(
               "O banco de dados recusou o comando: a coluna T_CHAVE.ID não pode ficar vazia.");
  }
  void recusaReal() {
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    bd::Conexao& con = banco_->conexao();
    if (!con.valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                  "'T_CHAVE'"))
             .inteiro())
      con.executar(QStringLiteral(
          "CREATE TABLE T_CHAVE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(5))"));
    con.executar(QStringLiteral("DELETE FROM T_CHAVE"));
    con.executar(QStringLiteral("INSERT INTO T_CHAVE (ID, NOME) VALUES (1, 'A')"));
    try {
      bd::Transacao t(con);
      t.executar(sql);
      t.confirmar();
      QFAIL("the database took it");
    } catch (const bd::ErroBanco& e) {
      QCOMPARE(e.texto(), esperado);
      QVERIFY2(e.recusaDoBanco(), qPrintable(e.texto()));
      for (const QString& l : linhasDoMotor(e))
        QVERIFY2(!e.texto().contains(l), qPrintable(l));
    }
  }

  // No code of the engine is written outside its declaration: the cases above try them all.
  void codigosSoNaDeclaracao() {
    static const QRegularExpression codigo(QStringLiteral(R"(\b33[56]\d{7}\b)"));
    const QString declaracao = QFileInfo(QStringLiteral(FOLHA_ERRO_BANCO)).canonicalFilePath();
    QStringList fora;
    for (QDirIterator it(QStringLiteral(FOLHA_FONTES),
                         {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
      const QString arquivo = it.next();
      if (QFileInfo(arquivo).canonicalFilePath() == declaracao) continue;
      QFile f(arquivo);
      QVERIFY(f.open(QIODevice::ReadOnly));
      if (const QRegularExpressionMatch m = codigo.match(QString::fromUtf8(f.readAll()));
          m.hasMatch())
        fora << arquivo + u' ' + m.captured();
    }
    QVERIFY2(fora.isEmpty(), qPrintable(fora.join(u'\n')));
  }

  // Errors of the runtime and of the system, in the clerk's words: a system's error number by
  // its cause (naming the file a file system's error names), a fault of the program as such.
  void errosDoSistema_data() {
    QTest::addColumn<std::shared_ptr<std::exception>>("erro");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("ingles");
    QTest::newRow("memória") << std::shared_ptr<std::exception>(std::make_shared<std::bad_alloc>())
                             << QStringLiteral("a memória do computador acabou")
                             << QStringLiteral("bad_alloc");
    QTest::newRow("thread sem memória")
        << std::shared_ptr<std::exception>(std::make_shared<std::system_error>(
               std::make_error_code(std::errc::resource_unavailable_try_again)))
        << QStringLiteral("a memória do computador acabou") << QStringLiteral("unavailable");
    QTest::newRow("disco cheio")
        << std::shared_ptr<std::exception>(std::make_shared<std::filesystem::filesystem_error>(
               "create_directories", std::filesystem::path("/dados/Exportar"),
               std::make_error_code(std::errc::no_space_on_device)))
        << QStringLiteral("não há espaço livre no disco que guarda o arquivo /dados/Exportar")
        << QStringLiteral("No space");
    QTest::newRow("número sem causa")
        << std::shared_ptr<std::exception>(
               std::make_shared<std::system_error>(std::make_error_code(std::errc::bad_address)))
        << QStringLiteral("o sistema operacional respondeu com o erro %1").arg(EFAULT)
        << QStringLiteral("Bad address");
    QTest::newRow("falha do programa")
        << std::shared_ptr<std::exception>(std::make_shared<std::out_of_range>("vector"))
        << QStringLiteral("o sistema encontrou uma falha interna (\"vector\")") << QString();
  }
  void errosDoSistema() {
    QFETCH(std::shared_ptr<std::exception>, erro);
    QFETCH(QString, esperado);
    QFETCH(QString, ingles);
    QCOMPARE(TextoDoErro(*erro), esperado);
    if (!ingles.isEmpty()) {
      GravadorMensagens caixas;
      MostraFalha(*erro);
      QVERIFY2(!caixas.ultimo().contains(ingles, Qt::CaseInsensitive), qPrintable(caixas.ultimo()));
      QVERIFY2(caixas.ultimo().contains(esperado), qPrintable(caixas.ultimo()));
    }
  }
};

QTEST_GUILESS_MAIN(TstErrosDoMotor)
#include "tst_erros_do_motor.moc"
