#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/admin/Instalacao.h"
#include "app/dados/CaminhoNoSistema.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/InjecaoNaPorta.h"
#include "app/nucleo/uCodificaSenha.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uIniWindows.h"
#include "app/nucleo/uSenhas.h"
#include "app/nucleo/uTitulosConcediveis.h"
#include "app/nucleo/udmPrincipal.h"
#include "support/GravadorLog.h"
#include "support/GravadorMensagens.h"
#include "support/ProcessoTeste.h"
#include "support/ProgramaEmExecucao.h"
#include "support/SemSuperusuario.h"
#include "support/SessaoTeste.h"

#include <signal.h>
#include <sys/mount.h>

#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QStorageInfo>
#include <QStringEncoder>
#include <QThread>
#include <cerrno>
#include <functional>

using instalacao::ErroInstalacao;

Q_DECLARE_METATYPE(bd::StatusDoMotor)

namespace {

QByteArray conteudo(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Retrato {
  QByteArray clientes, perfis;
  qint64 tamanhoBanco = -1;
  QDateTime modificacaoBanco;
  bool operator==(const Retrato&) const = default;
};

Retrato retrato(const QString& pasta) {
  const QDir d(pasta);
  const QFileInfo banco(d.filePath(QStringLiteral("SOLVANE.FDB")));
  return {conteudo(d.filePath(QStringLiteral("clientes.ini"))),
          conteudo(d.filePath(QStringLiteral("perfis.ini"))), banco.exists() ? banco.size() : -1,
          banco.lastModified()};
}

instalacao::OpcoesInstalacao opcoesDeTeste() {
  instalacao::OpcoesInstalacao o;
  o.orgao = QStringLiteral("CÂMARA MUNICIPAL DE TESTE");
  o.cnpj = QStringLiteral("12345678000195");
  o.cidade = QStringLiteral("MACEIÓ");
  o.hoje = QDate(2021, 5, 10);
  o.escritaForcada = false;
  return o;
}

// The user row of `codigo` as the login reads it.
std::optional<bd::Linha> usuario(const QString& pasta, const QString& codigo) {
  bd::Conexao c;
  c.abrir(instalacao::ParametrosLocais(pasta));
  return c.primeira(QStringLiteral("SELECT USUARIO, SENHA, CONFIRMA, CPF, NIVEL FROM USUARIOS "
                                   "WHERE IDUSUARIO = :ID"),
                    {{QStringLiteral("ID"), codigo}});
}

// The tool run with `args`, `entrada` on its standard input: its exit code, output and errors.
std::tuple<int, QString, QString> roda(const QStringList& args, const QByteArray& entrada = {}) {
  ProgramaTeste p;
  p.start(QStringLiteral(TAVOR_FOLHA_ADMIN), args);
  p.write(entrada);
  p.closeWriteChannel();
  p.waitForFinished(60000);
  return std::tuple{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                    QString::fromUtf8(p.readAllStandardError())};
}

// The lines of a settings file with their ends (LF, CR LF or CR), after its byte-order mark: in
// UTF-16 each character is two bytes.
QList<QByteArray> linhasComFim(const QByteArray& bytes, IniWindows::Codificacao c) {
  using C = IniWindows::Codificacao;
  const bool le = c == C::Utf16LE, be = c == C::Utf16BE;
  const int unidade = le || be ? 2 : 1;
  const qsizetype marca = le || be ? 2 : c == C::Utf8 ? 3 : 0;
  const auto em = [&](qsizetype i) -> int {
    if (i + unidade > bytes.size()) return -1;
    if (le) return uchar(bytes[i]) | uchar(bytes[i + 1]) << 8;
    if (be) return uchar(bytes[i]) << 8 | uchar(bytes[i + 1]);
    return uchar(bytes[i]);
  };
  QList<QByteArray> r;
  qsizetype inicio = marca;
  for (qsizetype i = marca; i < bytes.size(); i += unidade) {
    const int u = em(i);
    if (u == '\n' || (u == '\r' && em(i + unidade) != '\n')) {
      r << bytes.mid(inicio, i + unidade - inicio);
      inicio = i + unidade;
    }
  }
  if (inicio < bytes.size()) r << bytes.mid(inicio);
  return r;
}

// Whether every line of `antes` is in `depois`, byte for byte with its own end and in order, and
// every line added ends as `fim` (the file's most used end, in its encoding); its last line,
// when `ultimaSemFim` (without an end), may have gained that one. The lines added are appended to
// `novas`.
bool mantemAsLinhas(const QList<QByteArray>& antes, bool ultimaSemFim,
                    const QList<QByteArray>& depois, const QByteArray& fim,
                    QList<QByteArray>* novas, QString* porque) {
  qsizetype j = 0;
  for (qsizetype i = 0; i < antes.size(); ++i) {
    const bool semFim = ultimaSemFim && i + 1 == antes.size();
    while (j < depois.size() && depois[j] != antes[i] && !(semFim && depois[j] == antes[i] + fim)) {
      if (!depois[j].endsWith(fim)) {
        *porque = QStringLiteral("a linha nova %1 não termina como as do arquivo")
                      .arg(QString::fromLatin1(depois[j].toHex(' ')));
        return false;
      }
      *novas << depois[j++];
    }
    if (j == depois.size()) {
      *porque = QStringLiteral("a linha %1 (%2) sumiu ou mudou")
                    .arg(i + 1)
                    .arg(QString::fromLatin1(antes[i].toHex(' ')));
      return false;
    }
    ++j;
  }
  for (; j < depois.size(); ++j) {
    if (!depois[j].endsWith(fim) && j + 1 < depois.size()) {
      *porque = QStringLiteral("a linha nova %1 não termina como as do arquivo")
                    .arg(QString::fromLatin1(depois[j].toHex(' ')));
      return false;
    }
    *novas << depois[j];
  }
  return true;
}

// A clerk's settings file: `linhas` joined by the ends `fins` name in turn ("CR LF", "LF",
// "CR"; the last line without one when `semFimNaUltima`), in `c`.
QByteArray arquivoDoClerk(const QStringList& linhas, const QStringList& fins, bool semFimNaUltima,
                          IniWindows::Codificacao c) {
  QString texto;
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    texto += linhas[i];
    if (i + 1 == linhas.size() && semFimNaUltima) break;
    const QString& f = fins[i % fins.size()];
    texto += f == u"CR LF" ? QStringLiteral("\r\n")
             : f == u"LF"  ? QStringLiteral("\n")
                           : QStringLiteral("\r");
  }
  return IniWindows::Codifica(texto, c);
}

}  // namespace

// The installation tool: a new installation folder, its upgrade, a user's password.
class TstInstalacao : public QObject {
  Q_OBJECT

  QString pastaOriginal;

 private slots:
  void initTestCase() { pastaOriginal = QDir::currentPath(); }
  void init() { ReiniciaGlobais(); }
  void cleanup() { QDir::setCurrent(pastaOriginal); }

  void criaInstalacaoQueOProgramaAbre() {
    QTemporaryDir tmp;
    const QString pasta = QDir(tmp.path()).filePath(QStringLiteral("nova"));
    instalacao::OpcoesInstalacao o = opcoesDeTeste();
    o.escritaForcada = true;
    const auto r = instalacao::CriaInstalacao(pasta, QStringLiteral("segredo"), o);
    QVERIFY(r.clientesIniCriado);
    QVERIFY(r.perfilCriado);
    QCOMPARE(r.codigoCliente, 0);

    // The program starts there in local mode with the profile written.
    IniciaGlobaisEm(pasta);
    QVERIFY(!Global.ModoWeb);
    QVERIFY(!Global.ModoRede);
    QCOMPARE(Global.OrgaoNome, o.orgao);
    QCOMPARE(Global.OrgaoCNPJ, QStringLiteral("12.345.678/0001-95"));
    QCOMPARE(Global.OrgaoCidade, o.cidade);
    // The twelve months, the current one first, then the thirteenth salary.
    QCOMPARE(Global.ListaCompetencias.size(), 13);
    QCOMPARE(Global.ListaCompetencias.first(), QStringLiteral("05/2021"));
    QCOMPARE(Global.ListaCompetencias.mid(1, 4),
             (QStringList{"01/2021", "02/2021", "03/2021", "04/2021"}));
    QCOMPARE(Global.ListaCompetencias.last(), QStringLiteral("13/2021"));
    QCOMPARE(Global.ListaOrgaos.size(), 1);
    const arquivos::UnidadeAutonoma unidade = Global.ListaOrgaos.first();
    QCOMPARE(unidade.problema, QString());
    QCOMPARE(unidade.codigo, QStringLiteral("0000"));
    QCOMPARE(unidade.id, QStringLiteral("01"));
    QCOMPARE(unidade.cnpj, Global.OrgaoCNPJ);
    QCOMPARE(unidade.nome, o.orgao);

    GravadorMensagens msgs;
    TdmPrincipal dm;
    QDir::setCurrent(pasta);
    QCOMPARE(dm.ConectaPorModo(), TdmPrincipal::Resultado::Conectado);
    QDir::setCurrent(pastaOriginal);
    QCOMPARE(msgs.quantidade(), 0);
    bd::Conexao& c = dm.TavorConnection;
    QCOMPARE(c.valor(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")).inteiro(), 1);
    QCOMPARE(c.valor(QStringLiteral("SELECT COUNT(*) FROM EVENTOS")).inteiro(), 20);

    // User 0001 logs in with the password typed in capitals, as the login sends it.
    const auto u = c.primeira(QStringLiteral(
        "SELECT USUARIO, SENHA, CONFIRMA, NIVEL FROM USUARIOS WHERE IDUSUARIO = '0001'"));
    QVERIFY(u.has_value());
    QCOMPARE((*u)["USUARIO"].texto(), QStringLiteral("ADMINISTRADOR"));
    QCOMPARE((*u)["NIVEL"].texto(), QStringLiteral("AVANÇADO"));
    QVERIFY(ConfereHashSenha(QStringLiteral("SEGREDO"), (*u)["SENHA"].texto()));
    QVERIFY(!(*u)["SENHA"].texto().contains(QStringLiteral("SEGREDO")));
    QVERIFY((*u)["CONFIRMA"].nulo());
    QCOMPARE(c.valor(QStringLiteral("SELECT COUNT(*) FROM USUARIOS")).inteiro(), 1);

    // Every grantable title, once, numbered as the users register numbers them.
    const auto acessos = c.consultar(
        QStringLiteral("SELECT ACESSO, TITULO FROM USUARIOS_ACESSOS WHERE IDUSUARIO = '0001' "
                       "ORDER BY CAST(ACESSO AS INTEGER)"));
    const QStringList titulos = TitulosConcediveisEmOrdemDeGravacao();
    QCOMPARE(acessos.size(), titulos.size());
    for (int i = 0; i < acessos.size(); ++i) {
      QCOMPARE(acessos[i]["ACESSO"].texto(), QString::number(i + 1));
      QCOMPARE(acessos[i]["TITULO"].texto(), titulos[i]);
    }
    QSet<QString> concedidos;
    for (const auto& a : acessos)
      concedidos.insert(a["TITULO"].texto());
    for (const TTituloConcedivel& t : TitulosConcediveis())
      QVERIFY(concedidos.contains(t.Titulo));
  }

  void recusaPastaComBancoSemMudarNada() {
    QTemporaryDir tmp;
    instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), opcoesDeTeste());
    const QString hashAntes = (*usuario(tmp.path(), QStringLiteral("0001")))["SENHA"].texto();
    const Retrato antes = retrato(tmp.path());

    instalacao::OpcoesInstalacao outra = opcoesDeTeste();
    outra.orgao = QStringLiteral("OUTRO");
    QVERIFY_THROWS_EXCEPTION(ErroInstalacao,
                             instalacao::CriaInstalacao(tmp.path(), QStringLiteral("B"), outra));
    QVERIFY_THROWS_EXCEPTION(ErroInstalacao, instalacao::ConfereCriacao(tmp.path(), outra));
    QVERIFY(retrato(tmp.path()) == antes);
    QCOMPARE((*usuario(tmp.path(), QStringLiteral("0001")))["SENHA"].texto(), hashAntes);
  }

  // A folder that cannot be made is told by its cause, naming what stands in its way.
  void pastaQueNaoPodeSerCriada() {
    QTemporaryDir tmp;
    const QString ocupante = tmp.filePath(QStringLiteral("Folha"));
    {
      QFile f(ocupante);
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString pasta = ocupante + QStringLiteral("/2026");
    try {
      instalacao::CriaInstalacao(pasta, QStringLiteral("A"), opcoesDeTeste());
      QFAIL("a instalação foi criada");
    } catch (const ErroInstalacao& e) {
      QCOMPARE(e.texto(),
               QStringLiteral("Não foi possível criar a pasta %1: %2 é um arquivo, não "
                              "uma pasta. O banco de dados não foi criado.")
                   .arg(QDir::toNativeSeparators(pasta), QDir::toNativeSeparators(ocupante)));
    }
  }

  void mantemAConfiguracaoQueAPastaJaTem() {
    QTemporaryDir tmp;
    const QDir d(tmp.path());
    EscreveArquivoWin1252(d.filePath(QStringLiteral("clientes.ini")),
                          QStringLiteral("[dados_cliente]\ncodigo=3\nnome=JÁ EXISTE\n"));
    EscreveArquivoWin1252(d.filePath(QStringLiteral("perfis.ini")),
                          QStringLiteral("[perfil_0]\nOrgaoNome=OUTRA INSTALAÇÃO\n"));
    const QByteArray clientes = conteudo(d.filePath(QStringLiteral("clientes.ini")));

    const auto r = instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), opcoesDeTeste());
    QVERIFY(!r.clientesIniCriado);
    QVERIFY(r.perfilCriado);
    QCOMPARE(r.codigoCliente, 3);
    QCOMPARE(conteudo(d.filePath(QStringLiteral("clientes.ini"))), clientes);
    IniWindows perfis;
    QVERIFY(perfis.carregar(d.filePath(QStringLiteral("perfis.ini"))));
    QCOMPARE(perfis.lerTexto(QStringLiteral("perfil_0"), QStringLiteral("OrgaoNome")),
             QStringLiteral("OUTRA INSTALAÇÃO"));
    QCOMPARE(perfis.lerTexto(QStringLiteral("perfil_3"), QStringLiteral("OrgaoNome")),
             QStringLiteral("CÂMARA MUNICIPAL DE TESTE"));

    // A profile of its own already there stays as it is.
    QTemporaryDir outra;
    EscreveArquivoWin1252(QDir(outra.path()).filePath(QStringLiteral("perfis.ini")),
                          QStringLiteral("[perfil_0]\nOrgaoNome=MEU\n"));
    const auto r2 = instalacao::CriaInstalacao(outra.path(), QStringLiteral("A"), opcoesDeTeste());
    QVERIFY(r2.clientesIniCriado);
    QVERIFY(!r2.perfilCriado);
    IniciaGlobaisEm(outra.path());
    QCOMPARE(Global.OrgaoNome, QStringLiteral("MEU"));
  }

  // The twelve months, the current one first, then the year's thirteenth salary.
  void competenciasPadrao_data() {
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("janeiro") << QDate(2020, 1, 31)
                             << QStringList{"01/2020", "02/2020", "03/2020", "04/2020", "05/2020",
                                            "06/2020", "07/2020", "08/2020", "09/2020", "10/2020",
                                            "11/2020", "12/2020", "13/2020"};
    QTest::newRow("dezembro") << QDate(2019, 12, 1)
                              << QStringList{"12/2019", "01/2019", "02/2019", "03/2019", "04/2019",
                                             "05/2019", "06/2019", "07/2019", "08/2019", "09/2019",
                                             "10/2019", "11/2019", "13/2019"};
  }
  void competenciasPadrao() {
    QFETCH(QDate, hoje);
    QFETCH(QStringList, esperado);
    QCOMPARE(instalacao::CompetenciasPadrao(hoje), esperado);
  }

  // The first user's CPF, typed with or without its punctuation, is kept as the users
  // register keeps it; without one the user has none (the register then takes it once).
  void cpfDoPrimeiroUsuario_data() {
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("gravado");  // empty: null
    QTest::newRow("só dígitos") << "52998224725"
                                << "529.982.247-25";
    QTest::newRow("com pontuação") << " 529.982.247-25 "
                                   << "529.982.247-25";
    QTest::newRow("sem CPF") << ""
                             << "";
  }
  void cpfDoPrimeiroUsuario() {
    QFETCH(QString, cpf);
    QFETCH(QString, gravado);
    QTemporaryDir tmp;
    instalacao::OpcoesInstalacao o = opcoesDeTeste();
    o.cpf = cpf;
    instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), o);
    const bd::Valor v = (*usuario(tmp.path(), QStringLiteral("0001")))["CPF"];
    QCOMPARE(v.nulo(), gravado.isEmpty());
    if (!gravado.isEmpty()) QCOMPARE(v.texto(), gravado);
  }

  void competenciasDadas() {
    QTemporaryDir tmp;
    instalacao::OpcoesInstalacao o = opcoesDeTeste();
    o.competencias = {QStringLiteral("13/2019"), QStringLiteral("01/2020")};
    instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), o);
    IniciaGlobaisEm(tmp.path());
    QCOMPARE(Global.ListaCompetencias, o.competencias);
  }

  void opcoesInvalidasNaoCriamNada_data() {
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("competencia");
    QTest::addColumn<QString>("cpf");
    QTest::newRow("cnpj curto") << "123"
                                << "01/2020"
                                << "";
    QTest::newRow("cnpj com dígito errado") << "12.345.678/0001-00"
                                            << "01/2020"
                                            << "";
    QTest::newRow("cnpj de zeros") << "00.000.000/0000-00"
                                   << "01/2020"
                                   << "";
    QTest::newRow("competência sem barra") << ""
                                           << "012020"
                                           << "";
    QTest::newRow("mês 31") << ""
                            << "31/2020"
                            << "";
    QTest::newRow("ano 0020") << ""
                              << "03/0020"
                              << "";
    QTest::newRow("ano de dois dígitos") << ""
                                         << "3/20"
                                         << "";
    QTest::newRow("cpf com dígito errado") << ""
                                           << "01/2020"
                                           << "529.982.247-24";
    QTest::newRow("cpf curto") << ""
                               << "01/2020"
                               << "5299822472";
    QTest::newRow("cpf de dígitos iguais") << ""
                                           << "01/2020"
                                           << "111.111.111-11";
  }
  // Each period is read as every period is, in any form of a month and its year, and kept in
  // the one form the login offers.
  void competenciaEmOutraForma() {
    QTemporaryDir tmp;
    instalacao::OpcoesInstalacao o = opcoesDeTeste();
    o.competencias = {QStringLiteral("3/2020"), QStringLiteral("13-2019")};
    QCOMPARE(instalacao::ConfereCriacao(tmp.path(), o).competencias,
             (QStringList{"03/2020", "13/2019"}));
  }

  // A period given twice, in any of its forms, is refused naming both, before anything is
  // created: the login would offer it twice.
  void competenciaRepetida() {
    QTemporaryDir tmp;
    instalacao::OpcoesInstalacao o = opcoesDeTeste();
    o.competencias = {QStringLiteral("03/2020"), QStringLiteral("13/2019"),
                      QStringLiteral("3-2020")};
    try {
      instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), o);
      QFAIL("aceita");
    } catch (const ErroInstalacao& e) {
      QCOMPARE(e.texto(), QStringLiteral("Competência repetida (opção --competencias): \"3-2020\" "
                                         "é a mesma que \"03/2020\"."));
    }
    QCOMPARE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  }

  void opcoesInvalidasNaoCriamNada() {
    QFETCH(QString, cnpj);
    QFETCH(QString, competencia);
    QFETCH(QString, cpf);
    QTemporaryDir tmp;
    instalacao::OpcoesInstalacao o = opcoesDeTeste();
    o.cnpj = cnpj;
    o.competencias = {competencia};
    o.cpf = cpf;
    QVERIFY_THROWS_EXCEPTION(ErroInstalacao,
                             instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), o));
    QCOMPARE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  }

  void atualizarDevolveOQueFalta() {
    QTemporaryDir tmp;
    instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), opcoesDeTeste());
    {
      bd::Conexao c;
      c.abrir(instalacao::ParametrosLocais(tmp.path()));
      c.executar(QStringLiteral("ALTER TABLE SERVIDORES DROP RACA"));
    }
    QVERIFY(instalacao::AtualizaInstalacao(tmp.path()).isEmpty());
    bd::Conexao c;
    c.abrir(instalacao::ParametrosLocais(tmp.path()));
    QCOMPARE(c.valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                    "RDB$RELATION_NAME = 'SERVIDORES' AND RDB$FIELD_NAME = 'RACA'"))
                 .inteiro(),
             1);
    c.fechar();
    QTemporaryDir vazia;
    QVERIFY_THROWS_EXCEPTION(ErroInstalacao, instalacao::AtualizaInstalacao(vazia.path()));
  }

  // The upgrade keeps no password in the older reversible form, in any column: each becomes
  // the hash of what it decodes to, all at once; blanks, or a form that decodes to blanks,
  // become no password; no password, or one already hashed, stays as it is; the
  // confirmation (CONFIRMA, the same reversible form) is emptied for everyone, with or
  // without a password.
  void atualizarGuardaSenhasAntigasComoHash() {
    QTemporaryDir tmp;
    instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), opcoesDeTeste());
    const QString hash = GeraHashSenha(QStringLiteral("NOVA"));
    {
      bd::Conexao c;
      c.abrir(instalacao::ParametrosLocais(tmp.path()));
      const QList<std::pair<const char*, bd::Valor>> usuarios = {
          {"0002", CodificaSenha(QStringLiteral("VELHA"), kChaveSenha)},
          {"0003", CodificaSenha(QStringLiteral("JOÃO1"), kChaveSenha)},
          {"0004", QStringLiteral("")},
          {"0005", bd::Valor()},
          {"0006", hash},
          {"0007", QStringLiteral("   ")},
          {"0008", CodificaSenha(QStringLiteral("  "), kChaveSenha)}};
      for (const auto& [codigo, senha] : usuarios)
        c.executar(
            QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, SENHA, CONFIRMA) "
                           "VALUES (:ID, 'USUARIO', :SENHA, :CONFIRMA)"),
            {{QStringLiteral("ID"), codigo},
             {QStringLiteral("SENHA"), senha},
             {QStringLiteral("CONFIRMA"), CodificaSenha(QStringLiteral("VELHA"), kChaveSenha)}});
    }
    QVERIFY(instalacao::AtualizaInstalacao(tmp.path()).isEmpty());
    auto linha = [&](const char* codigo) {
      return *usuario(tmp.path(), QString::fromLatin1(codigo));
    };
    auto senha = [&](const char* codigo) { return linha(codigo)["SENHA"]; };
    QVERIFY(ConfereHashSenha(QStringLiteral("VELHA"), senha("0002").texto()));
    QVERIFY(ConfereHashSenha(QStringLiteral("JOÃO1"), senha("0003").texto()));
    QCOMPARE(senha("0004").texto(), QString());
    QVERIFY(!senha("0004").nulo());
    QVERIFY(senha("0005").nulo());
    QCOMPARE(senha("0006").texto(), hash);
    QVERIFY(senha("0007").nulo());
    QVERIFY(senha("0008").nulo());
    bd::Conexao c;
    c.abrir(instalacao::ParametrosLocais(tmp.path()));
    for (const bd::Linha& l : c.consultar(QStringLiteral("SELECT SENHA, CONFIRMA FROM USUARIOS"))) {
      QVERIFY2(l[0].texto().isEmpty() || SenhaEmHash(l[0].texto()), qPrintable(l[0].texto()));
      QVERIFY2(l[1].nulo(), qPrintable(l[1].texto()));
    }
  }

  // A password that is empty or only blanks is no password: refused by the creation and by
  // the change of a password, nothing changed.
  void senhaEmBrancoRecusada_data() {
    QTest::addColumn<QString>("senha");
    QTest::newRow("vazia") << QString();
    QTest::newRow("espaços") << QStringLiteral("   ");
    QTest::newRow("tabulação") << QStringLiteral(" \t ");
  }
  void senhaEmBrancoRecusada() {
    QFETCH(QString, senha);
    QTemporaryDir tmp;
    const QString nova = QDir(tmp.path()).filePath(QStringLiteral("nova"));
    QVERIFY_THROWS_EXCEPTION(ErroInstalacao,
                             instalacao::CriaInstalacao(nova, senha, opcoesDeTeste()));
    QVERIFY(!QFileInfo::exists(nova));
    instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), opcoesDeTeste());
    QVERIFY_THROWS_EXCEPTION(
        ErroInstalacao, instalacao::DefineSenhaUsuario(tmp.path(), QStringLiteral("1"), senha));
    QVERIFY(ConfereHashSenha(QStringLiteral("A"),
                             (*usuario(tmp.path(), QStringLiteral("0001")))["SENHA"].texto()));
  }

  void senhaDoUsuario() {
    QTemporaryDir tmp;
    instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), opcoesDeTeste());
    instalacao::DefineSenhaUsuario(tmp.path(), QStringLiteral("1"), QStringLiteral("nova"));
    const auto u = usuario(tmp.path(), QStringLiteral("0001"));
    QVERIFY(ConfereHashSenha(QStringLiteral("NOVA"), (*u)["SENHA"].texto()));
    QVERIFY(!ConfereHashSenha(QStringLiteral("A"), (*u)["SENHA"].texto()));
    QVERIFY_THROWS_EXCEPTION(
        ErroInstalacao,
        instalacao::DefineSenhaUsuario(tmp.path(), QStringLiteral("9"), QStringLiteral("X")));
    QVERIFY_THROWS_EXCEPTION(
        ErroInstalacao, instalacao::DefineSenhaUsuario(tmp.path(), QStringLiteral("1"), QString()));
    QVERIFY(ConfereHashSenha(QStringLiteral("NOVA"),
                             (*usuario(tmp.path(), QStringLiteral("0001")))["SENHA"].texto()));
  }

  // The maintenance password: kept in clientes.ini, where the program reads it, as a hash the
  // password typed as it is matches; every other line of an existing file stays; a password
  // an older installation wrote there in clear still counts; blanks are refused.
  void senhaDeManutencao() {
    QTemporaryDir tmp;
    instalacao::OpcoesInstalacao o = opcoesDeTeste();
    o.senhaManutencao = QStringLiteral("Manut-1");
    const auto r = instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), o);
    QVERIFY(r.clientesIniCriado);
    const QString clientes = instalacao::ArquivoClientes(tmp.path());
    QVERIFY(!conteudo(clientes).contains("Manut-1"));
    IniciaGlobaisEm(tmp.path());
    QVERIFY2(SenhaEmHash(Global.SenhaManutencao), qPrintable(Global.SenhaManutencao));
    QVERIFY(SenhaManutencaoConfere(QStringLiteral("Manut-1"), Global.SenhaManutencao));
    QVERIFY(!SenhaManutencaoConfere(QStringLiteral("MANUT-1"), Global.SenhaManutencao));
    QVERIFY(!SenhaManutencaoConfere(QString(), Global.SenhaManutencao));
    QCOMPARE(Global.CodigoCliente, 0);

    // Changed in a file of the clerk's own: his comments and keys stay where they were.
    EscreveArquivoWin1252(clientes,
                          QStringLiteral("; instalação da câmara\r\n[dados_cliente]\r\ncodigo=0\r\n"
                                         "[instalacao]\r\n;senha_manutencao=\r\n"
                                         "nome_estado=ESTADO DE SERGIPE\r\n"));
    QVERIFY(instalacao::TemSenhaManutencao(tmp.path()) == false);
    instalacao::DefineSenhaManutencao(tmp.path(), QStringLiteral("Outra 2"));
    const QStringList linhas =
        QString::fromLatin1(conteudo(clientes)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 7);
    QCOMPARE(linhas[0], QStringLiteral("; instalação da câmara"));
    // The new key at the end of its section.
    QCOMPARE(linhas.mid(1, 5),
             (QStringList{"[dados_cliente]", "codigo=0", "[instalacao]",
                          ";senha_manutencao=", "nome_estado=ESTADO DE SERGIPE"}));
    QVERIFY2(linhas[6].startsWith(QStringLiteral("senha_manutencao=$argon2id$")),
             qPrintable(linhas[6]));
    QVERIFY(instalacao::TemSenhaManutencao(tmp.path()));
    IniciaGlobaisEm(tmp.path());
    QCOMPARE(Global.NomeEstado, QStringLiteral("ESTADO DE SERGIPE"));
    QVERIFY(SenhaManutencaoConfere(QStringLiteral("Outra 2"), Global.SenhaManutencao));
    QVERIFY(!SenhaManutencaoConfere(QStringLiteral("Manut-1"), Global.SenhaManutencao));

    // Changed again: the key is replaced where it is, not repeated.
    instalacao::DefineSenhaManutencao(tmp.path(), QStringLiteral("Terceira"));
    QCOMPARE(QString::fromLatin1(conteudo(clientes)).count(QStringLiteral("\nsenha_manutencao=")),
             1);
    IniciaGlobaisEm(tmp.path());
    QVERIFY(SenhaManutencaoConfere(QStringLiteral("Terceira"), Global.SenhaManutencao));

    const QByteArray antes = conteudo(clientes);
    QVERIFY_THROWS_EXCEPTION(ErroInstalacao,
                             instalacao::DefineSenhaManutencao(tmp.path(), QStringLiteral("  ")));
    QCOMPARE(conteudo(clientes), antes);
    QTemporaryDir semBanco;
    QVERIFY_THROWS_EXCEPTION(
        ErroInstalacao, instalacao::DefineSenhaManutencao(semBanco.path(), QStringLiteral("X")));
    QVERIFY(!QFileInfo::exists(instalacao::ArquivoClientes(semBanco.path())));

    // As an older installation kept it: the password itself.
    QVERIFY(SenhaManutencaoConfere(QStringLiteral("ANTIGA"), QStringLiteral("ANTIGA")));
    QVERIFY(!SenhaManutencaoConfere(QStringLiteral("antiga"), QStringLiteral("ANTIGA")));
  }

  // Every writer of a settings file (the creation's clientes.ini and profile, the maintenance
  // password, any IniWindows save) keeps each line it does not change byte for byte, with its
  // own line end and in the file's encoding: the clerk's comments, blank lines and ";key="
  // lines stay where they are; a new key goes after the last key of its section, a new section
  // at the end, each new line with the end most of the file's lines have. A key changed again
  // is replaced in its own line, which keeps its end.
  void cadaEscritorMantemAsLinhasDoClerk_data() {
    QTest::addColumn<QString>("escritor");
    QTest::addColumn<QStringList>("fins");
    QTest::addColumn<bool>("semFimNaUltima");
    QTest::addColumn<int>("codificacao");
    QTest::addColumn<QString>("fimDaMaioria");
    using C = IniWindows::Codificacao;
    const std::tuple<const char*, QStringList, bool, const char*> finais[] = {
        {"CR LF", {"CR LF"}, false, "\r\n"},
        {"LF", {"LF"}, false, "\n"},
        {"CR", {"CR"}, false, "\r"},
        {"LF sem fim na última", {"LF"}, true, "\n"},
        {"misto", {"CR LF", "LF", "LF"}, false, "\n"},
    };
    const std::pair<const char*, C> codificacoes[] = {{"Windows-1252", C::Windows1252},
                                                      {"UTF-8 sem marca", C::Utf8SemMarca},
                                                      {"UTF-8", C::Utf8},
                                                      {"UTF-16LE", C::Utf16LE},
                                                      {"UTF-16BE", C::Utf16BE}};
    for (const char* escritor : {"manutencao", "IniWindows", "criar"})
      for (const auto& [fimNome, fins, semFim, fim] : finais)
        for (const auto& [codNome, c] : codificacoes) {
          // A creation makes a database: every end in Windows-1252, every encoding in LF.
          if (escritor == std::string_view("criar") && c != C::Windows1252 &&
              fimNome != std::string_view("LF"))
            continue;
          QTest::addRow("%s, %s, %s", escritor, fimNome, codNome)
              << QString::fromLatin1(escritor) << fins << semFim << int(c)
              << QString::fromLatin1(fim);
        }
  }
  void cadaEscritorMantemAsLinhasDoClerk() {
    QFETCH(QString, escritor);
    QFETCH(QStringList, fins);
    QFETCH(bool, semFimNaUltima);
    QFETCH(int, codificacao);
    QFETCH(QString, fimDaMaioria);
    using C = IniWindows::Codificacao;
    const auto c = C(codificacao);
    QTemporaryDir tmp;
    const QDir d(tmp.path());
    const QString clientes = d.filePath(QStringLiteral("clientes.ini"));
    const QString perfis = d.filePath(QStringLiteral("perfis.ini"));
    const QStringList doClientes{"; instalação da câmara — não apagar",
                                 "[dados_cliente]",
                                 "; código da instalação",
                                 "codigo=0",
                                 "  nome = CÂMARA DE SÃO JOSÉ",
                                 ";pasta_servidor=",
                                 "",
                                 "[instalacao]",
                                 ";senha_banco=",
                                 ";senha_manutencao=",
                                 "nome_estado=ESTADO DE SERGIPE",
                                 "; fim"};
    const QStringList doPerfis{"; perfis desta prefeitura — não apagar",
                               "; (o código 7 é o da sede)",
                               "",
                               "[perfil_7]",
                               "OrgaoNome=PREFEITURA DE SÃO JOSÉ",
                               ";OrgaoEmail=",
                               "OrgaoCidade=SÃO JOSÉ",
                               "ListaCompetencias1=01/2021",
                               "",
                               "; fim"};
    const auto grava = [](const QString& arquivo, const QByteArray& bytes) {
      QFile f(arquivo);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
    const QByteArray clientesAntes = arquivoDoClerk(doClientes, fins, semFimNaUltima, c);
    const QByteArray perfisAntes = arquivoDoClerk(doPerfis, fins, semFimNaUltima, c);
    grava(clientes, clientesAntes);
    grava(perfis, perfisAntes);

    QStringList reescritos;
    if (escritor == u"manutencao") {
      grava(d.filePath(QStringLiteral("SOLVANE.FDB")), {});
      instalacao::DefineSenhaManutencao(tmp.path(), QStringLiteral("Manut-1"));
      reescritos << clientes;
    } else if (escritor == u"criar") {
      instalacao::OpcoesInstalacao o = opcoesDeTeste();
      o.senhaManutencao = QStringLiteral("Manut-1");
      const auto r = instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), o);
      QVERIFY(!r.clientesIniCriado && r.perfilCriado);
      reescritos << clientes << perfis;
    } else {
      for (const QString& arquivo : {clientes, perfis}) {
        IniWindows ini;
        QCOMPARE(ini.ler(arquivo), IniWindows::Leitura::Lido);
        const QString secao =
            arquivo == clientes ? QStringLiteral("instalacao") : QStringLiteral("perfil_7");
        ini.escrever(secao, QStringLiteral("NovaChave"), QStringLiteral("Conceição"));
        ini.escrever(QStringLiteral("bancos"), QStringLiteral("siacc240_cidade"),
                     QStringLiteral("MACEIÓ"));
        ini.salvar(arquivo);
      }
      reescritos << clientes << perfis;
    }

    const QByteArray fim =
        IniWindows::Codifica(fimDaMaioria, c).sliced(IniWindows::Codifica({}, c).size());
    for (const QString& arquivo : reescritos) {
      const QByteArray antes = arquivo == clientes ? clientesAntes : perfisAntes;
      const QByteArray depois = conteudo(arquivo);
      QVERIFY2(depois.startsWith(IniWindows::Codifica({}, c)), qPrintable(arquivo));
      QList<QByteArray> novas;
      QString porque;
      QVERIFY2(mantemAsLinhas(linhasComFim(antes, c), semFimNaUltima, linhasComFim(depois, c), fim,
                              &novas, &porque),
               qPrintable(arquivo + QStringLiteral(": ") + porque));
      QVERIFY(!novas.isEmpty());
      IniWindows ini;
      QCOMPARE(ini.ler(arquivo), IniWindows::Leitura::Lido);
      QCOMPARE(ini.codificacao(), c);
      QVERIFY(ini.avisosDeLeitura(arquivo).isEmpty());
      if (arquivo == clientes) {
        QCOMPARE(ini.lerTexto(QStringLiteral("dados_cliente"), QStringLiteral("nome")),
                 QStringLiteral("CÂMARA DE SÃO JOSÉ"));
        QCOMPARE(ini.lerTexto(QStringLiteral("instalacao"), QStringLiteral("nome_estado")),
                 QStringLiteral("ESTADO DE SERGIPE"));
      } else {
        QCOMPARE(ini.lerTexto(QStringLiteral("perfil_7"), QStringLiteral("OrgaoCidade")),
                 QStringLiteral("SÃO JOSÉ"));
      }
      if (escritor == u"IniWindows") {
        QCOMPARE(novas.size(), 4);  // the key, a blank line, [bancos] and its key
        QCOMPARE(ini.lerTexto(QStringLiteral("bancos"), QStringLiteral("siacc240_cidade")),
                 QStringLiteral("MACEIÓ"));
      } else if (arquivo == clientes) {
        // After the last key of [instalacao], before the clerk's closing comment.
        QCOMPARE(novas.size(), 1);
        const QList<QByteArray> linhas = linhasComFim(depois, c);
        QCOMPARE(linhas.indexOf(novas[0]), 11);
        QVERIFY(SenhaManutencaoConfere(
            QStringLiteral("Manut-1"),
            ini.lerTexto(QStringLiteral("instalacao"), QStringLiteral("senha_manutencao"))));
      } else {
        QCOMPARE(ini.lerTexto(QStringLiteral("perfil_0"), QStringLiteral("OrgaoNome")),
                 QStringLiteral("CÂMARA MUNICIPAL DE TESTE"));
      }
    }
    if (escritor == u"IniWindows") return;

    // Changed again: only its own line changes, and keeps its end.
    const QList<QByteArray> antes = linhasComFim(conteudo(clientes), c);
    instalacao::DefineSenhaManutencao(tmp.path(), QStringLiteral("Manut-2"));
    const QList<QByteArray> depois = linhasComFim(conteudo(clientes), c);
    QCOMPARE(depois.size(), antes.size());
    int mudadas = 0;
    for (qsizetype i = 0; i < antes.size(); ++i) {
      if (antes[i] == depois[i]) continue;
      ++mudadas;
      QCOMPARE(depois[i].right(fim.size()), antes[i].right(fim.size()));
    }
    QCOMPARE(mudadas, 1);
  }

  // A workstation's folder (network mode with a server, or web) keeps no database and is
  // maintained all the same: the maintenance password goes into its clientes.ini, whose lines
  // stay as they are (a Linux editor's LF too), and nothing else is made in the folder. A
  // creation there is refused (its database would be a second one, apart from the one every
  // workstation uses), and the commands of the database name the one the workstation opens
  // and where to run them. The process's own settings are left as they were.
  void estacaoSemBanco_data() {
    QTest::addColumn<QString>("clientes");
    QTest::addColumn<QString>("perfis");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("banco");  // %1: the folder
    QTest::newRow("rede, com pasta_servidor")
        << "[dados_cliente]\ncodigo=0\nrede=1\nipnome=servidor-folha\n"
           "pasta_servidor=/srv/Folha Câmara\n"
        << "[perfil_0]\nOrgaoNome=CÂMARA\n"
        << "rede=1"
        << "servidor-folha:/srv/Folha Câmara/SOLVANE.FDB";
    QTest::newRow("rede, servidor do perfil") << "; estação 2\n[dados_cliente]\ncodigo=2\nrede=1\n"
                                              << "[perfil_2]\nServidorBanco=10.0.0.5\n"
                                              << "rede=1"
                                              << "10.0.0.5:%1/SOLVANE.FDB";
    QTest::newRow("web") << "[dados_cliente]\nweb=1\n"
                         << "[perfil_0]\nBancoRemoto=folha.exemplo.com.br:/dados/SOLVANE.FDB\n"
                         << "web=1"
                         << "folha.exemplo.com.br:/dados/SOLVANE.FDB";
  }
  void estacaoSemBanco() {
    QFETCH(QString, clientes);
    QFETCH(QString, perfis);
    QFETCH(QString, modo);
    QFETCH(QString, banco);
    QTemporaryDir tmp;
    const QString pasta = caminho::NoSistema(tmp.path());
    banco.replace(QStringLiteral("%1"), pasta);
    const QString arquivo = instalacao::ArquivoClientes(pasta);
    const auto grava = [](const QString& caminho, const QString& texto) {
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(texto.toUtf8());
    };
    grava(arquivo, clientes);
    grava(instalacao::ArquivoPerfis(pasta), perfis);
    const QByteArray antes = conteudo(arquivo);
    const QString banco0 = QDir(pasta).filePath(QStringLiteral("SOLVANE.FDB"));

    Global.OrgaoNome = QStringLiteral("DESTE PROCESSO");
    const std::optional<instalacao::Estacao> e = instalacao::EstacaoDaPasta(pasta);
    QVERIFY(e);
    QCOMPARE(e->modo, modo);
    QCOMPARE(e->banco, banco);
    QCOMPARE(Global.OrgaoNome, QStringLiteral("DESTE PROCESSO"));

    instalacao::DefineSenhaManutencao(pasta, QStringLiteral("Estação-1"));
    const QByteArray depois = conteudo(arquivo);
    QVERIFY2(depois.startsWith(antes), depois.constData());
    QVERIFY(!depois.contains('\r'));
    QVERIFY(!QFileInfo::exists(banco0));
    IniciaGlobaisEm(pasta);
    QVERIFY(SenhaManutencaoConfere(QStringLiteral("Estação-1"), Global.SenhaManutencao));
    QCOMPARE(TdmPrincipal::LocalBanco(), banco);

    const QString estacao =
        QStringLiteral("A pasta %1 é a de uma estação (%2 em %3)")
            .arg(QDir::toNativeSeparators(pasta), modo, QDir::toNativeSeparators(arquivo));
    const QByteArray comSenha = conteudo(arquivo);
    try {
      instalacao::CriaInstalacao(pasta, QStringLiteral("A"), opcoesDeTeste());
      QFAIL("uma instalação foi criada numa estação");
    } catch (const ErroInstalacao& erro) {
      QVERIFY2(erro.texto().startsWith(estacao), qPrintable(erro.texto()));
      QVERIFY2(
          erro.texto().contains(banco) && erro.texto().contains(QStringLiteral("nada foi criado")),
          qPrintable(erro.texto()));
    }
    QVERIFY(!QFileInfo::exists(banco0));
    QCOMPARE(conteudo(arquivo), comSenha);
    for (const auto& [comando, roda] :
         {std::pair{QStringLiteral("atualizar PASTA"),
                    std::function<void()>([&] { instalacao::AtualizaInstalacao(pasta); })},
          std::pair{QStringLiteral("senha PASTA 0001"), std::function<void()>([&] {
                      instalacao::DefineSenhaUsuario(pasta, QStringLiteral("1"),
                                                     QStringLiteral("X"));
                    })}}) {
      try {
        roda();
        QFAIL("o comando rodou numa estação");
      } catch (const ErroInstalacao& erro) {
        QVERIFY2(erro.texto().startsWith(estacao), qPrintable(erro.texto()));
        QVERIFY2(erro.texto().contains(QStringLiteral("o programa dela abre o banco de dados ") +
                                       banco) &&
                     erro.texto().contains(
                         QStringLiteral("\"tavor-folha-admin %1\" no servidor").arg(comando)),
                 qPrintable(erro.texto()));
      }
    }
    QVERIFY(!QFileInfo::exists(banco0));

    // Network mode without a server opens the folder's own database: no workstation.
    QTemporaryDir semServidor;
    grava(instalacao::ArquivoClientes(semServidor.path()),
          QStringLiteral("[dados_cliente]\nrede=1\n"));
    QVERIFY(!instalacao::EstacaoDaPasta(semServidor.path()));
    QVERIFY_THROWS_EXCEPTION(
        ErroInstalacao, instalacao::DefineSenhaManutencao(semServidor.path(), QStringLiteral("X")));
  }

  // The README's recipe for a second workstation, end to end with the tool: the server's folder
  // made by "criar"; the workstation's folder, at an accented path, with a clientes.ini written
  // by hand in a Linux editor (UTF-8, LF, no maintenance password) and the server's perfis.ini;
  // "manutencao" on it leaves a hashed password of its own, never the one the system shipped
  // with, and each line the tool prints names the folder. The workstation opens the server's
  // database, and "criar" there is refused.
  void segundaEstacaoPelaReceita() {
    QTemporaryDir tmp;
    const QDir raiz(caminho::NoSistema(tmp.path()));
    const QString servidor = raiz.filePath(QStringLiteral("servidor/Folha"));
    auto [rc, out, err] =
        roda({QStringLiteral("criar"), servidor}, "senha\n529.982.247-25\nManut-S\n");
    QVERIFY2(rc == 0, qPrintable(err));

    const QString estacao = raiz.filePath(QStringLiteral("estação 2/Folha Câmara"));
    QVERIFY(QDir().mkpath(estacao));
    {
      QFile f(QDir(estacao).filePath(QStringLiteral("clientes.ini")));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write((QStringLiteral("[dados_cliente]\ncodigo=0\nrede=1\nipnome=servidor-folha\n"
                              "pasta_servidor=") +
               servidor + QStringLiteral("\n[instalacao]\nsenha_banco=masterkey\n"))
                  .toUtf8());
    }
    QVERIFY(QFile::copy(QDir(servidor).filePath(QStringLiteral("perfis.ini")),
                        QDir(estacao).filePath(QStringLiteral("perfis.ini"))));
    IniciaGlobaisEm(estacao);
    QVERIFY(!SenhaEmHash(Global.SenhaManutencao));  // written by hand: the shipped default

    std::tie(rc, out, err) = roda({QStringLiteral("manutencao"), estacao}, "Manut-E\n");
    QVERIFY2(rc == 0, qPrintable(err));
    QVERIFY(!out.contains(QStringLiteral("Manut-E")) && !err.contains(QStringLiteral("Manut-E")));
    for (const QString& linha : out.split(u'\n', Qt::SkipEmptyParts))
      QVERIFY2(linha.contains(estacao), qPrintable(linha));
    QVERIFY2(out.contains(QStringLiteral("é a de uma estação (rede=1)")), qPrintable(out));
    QVERIFY(!QFileInfo::exists(QDir(estacao).filePath(QStringLiteral("SOLVANE.FDB"))));
    IniciaGlobaisEm(estacao);
    QVERIFY(SenhaEmHash(Global.SenhaManutencao));
    QVERIFY(SenhaManutencaoConfere(QStringLiteral("Manut-E"), Global.SenhaManutencao));
    QCOMPARE(TdmPrincipal::LocalBanco(),
             QStringLiteral("servidor-folha:") + servidor + QStringLiteral("/SOLVANE.FDB"));
    QVERIFY(!Global.ListaCompetencias.isEmpty());

    std::tie(rc, out, err) = roda({QStringLiteral("criar"), estacao}, "senha\n\nX\n");
    QCOMPARE(rc, 1);
    QVERIFY2(err.contains(QStringLiteral("é a de uma estação")), qPrintable(err));
    QVERIFY(!QFileInfo::exists(QDir(estacao).filePath(QStringLiteral("SOLVANE.FDB"))));
  }

  void titulosConcediveis() {
    const auto& todos = TitulosConcediveis();
    QVERIFY(todos.size() > 150);
    for (const TTituloConcedivel& t : todos) {
      QVERIFY(!t.Titulo.trimmed().isEmpty());
      QVERIFY(t.Classe >= 1 && t.Classe <= 3);
      QVERIFY2(!t.Titulo.contains(QLatin1Char('&')), qPrintable(t.Titulo));
    }
    const QStringList ordem = TitulosConcediveisEmOrdemDeGravacao();
    QCOMPARE(QSet<QString>(ordem.begin(), ordem.end()).size(), ordem.size());
    QCOMPARE(ordem.first(), QStringLiteral("Servidores"));
    QVERIFY(ordem.contains(QStringLiteral("Atualizar Banco de Dados")));
    QVERIFY(ordem.contains(QStringLiteral("Lançar Evento Complementar ")));
    QVERIFY(ordem.indexOf(QStringLiteral("Usuários")) <
            ordem.indexOf(QStringLiteral("Resumo Geral")));
    QVERIFY(ordem.indexOf(QStringLiteral("Resumo Geral")) <
            ordem.indexOf(QStringLiteral("Pendências")));
  }

  // A database the tool cannot open: the operator reads in words what it is and what to do,
  // and the log keeps the engine's text with its codes under the tool's category.
  void falhaDoBancoVaiParaOLog() {
    QTemporaryDir tmp;
    QFile falso(QDir(tmp.path()).filePath(QStringLiteral("SOLVANE.FDB")));
    QVERIFY(falso.open(QIODevice::WriteOnly));
    falso.write(QByteArray(4096, 'x'));
    falso.close();
    GravadorLog log;
    try {
      instalacao::AtualizaInstalacao(tmp.path());
      QFAIL("a file that is not a database must be refused");
    } catch (const ErroInstalacao& e) {
      QVERIFY2(e.texto().contains(QStringLiteral("não é um banco de dados que o sistema consiga "
                                                 "abrir")),
               qPrintable(e.texto()));
      QVERIFY2(!e.texto().contains(QStringLiteral("valid database")), qPrintable(e.texto()));
      QCOMPARE(TextoDoErro(e), e.texto());
      const QStringList registrados = log.textos(QStringLiteral("folha.admin"));
      QCOMPARE(registrados.size(), 1);
      QVERIFY2(registrados[0].contains(QStringLiteral("is not a valid database")),
               qPrintable(log.tudo()));
      QVERIFY2(registrados[0].contains(QStringLiteral("[códigos: ")), qPrintable(log.tudo()));
    }
    log.limpar();
    QVERIFY_THROWS_EXCEPTION(
        ErroInstalacao,
        instalacao::DefineSenhaUsuario(tmp.path(), QStringLiteral("1"), QStringLiteral("SEGREDO")));
    QVERIFY2(!log.tudo().contains(QStringLiteral("SEGREDO")), qPrintable(log.tudo()));
    QVERIFY2(log.tudo().contains(QStringLiteral("0001")), qPrintable(log.tudo()));
  }

  // Every text the tool prints about its own use is Portuguese: its help, and what it says
  // about a command line it cannot take (on the error output, with exit code 2).
  void ajudaEmPortugues_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "";
    QTest::newRow("sem comando") << QStringList{} << 2 << "Falta o comando.";
    QTest::newRow("comando desconhecido")
        << QStringList{"apagar", "pasta-nova"} << 2 << "Comando desconhecido: apagar.";
    QTest::newRow("argumentos a mais") << QStringList{"atualizar", "pasta-nova", "x"} << 2
                                       << "Número de argumentos errado para o comando atualizar.";
    QTest::newRow("opção desconhecida")
        << QStringList{"criar", "pasta-nova", "--nada"} << 2 << "Opção desconhecida: --nada.";
    QTest::newRow("opção curta desconhecida")
        << QStringList{"criar", "pasta-nova", "-z"} << 2 << "Opção desconhecida: -z.";
    QTest::newRow("opção sem valor")
        << QStringList{"criar", "pasta-nova", "--orgao"} << 2 << "Falta o valor da opção --orgao.";
    QTest::newRow("ajuda com valor")
        << QStringList{"--help=sim"} << 2 << "A opção --help não leva valor.";
  }
  void ajudaEmPortugues() {
    QFETCH(QStringList, argumentos);
    QFETCH(int, codigo);
    QFETCH(QString, motivo);
    QProcess p;
    p.start(QStringLiteral(TAVOR_FOLHA_ADMIN), argumentos);
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), codigo);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    const QString texto = codigo == 0 ? out : err;
    QVERIFY2((codigo == 0 ? err : out).isEmpty(), qPrintable(out + err));
    if (!motivo.isEmpty()) QVERIFY2(texto.startsWith(motivo + u'\n'), qPrintable(texto));
    for (const char* parte : {"Uso: tavor-folha-admin COMANDO PASTA [opções]",
                              "Comandos:", "criar PASTA", "atualizar PASTA", "senha PASTA CODIGO",
                              "manutencao PASTA", "Opções de criar:", "--competencias LISTA",
                              "--cpf CPF", "-h, --help             mostra esta ajuda"})
      QVERIFY2(texto.contains(QString::fromUtf8(parte)), qPrintable(texto));
    // Nothing of Qt's English help.
    for (const char* ingles : {"Usage", "Options", "Arguments", "Displays", "help on", "Unknown",
                               "Missing", "Unexpected"})
      QVERIFY2(!texto.contains(QLatin1String(ingles), Qt::CaseInsensitive), qPrintable(texto));
  }

  // The executable itself: password from standard input, generated one printed once.
  void ferramentaPelaLinhaDeComando() {
    QTemporaryDir tmp;
    const QString pasta = QDir(tmp.path()).filePath(QStringLiteral("inst"));

    auto [rc, out, err] = roda({QStringLiteral("criar"), pasta, QStringLiteral("--orgao"),
                                QStringLiteral("PREFEITURA DE TESTE")});
    QVERIFY2(rc == 0, qPrintable(err));
    const auto m =
        QRegularExpression(QStringLiteral("Senha gerada[^:]*: ([A-Z0-9]{12})\n")).match(out);
    QVERIFY2(m.hasMatch(), qPrintable(out));
    const QString gerada = m.captured(1);
    QCOMPARE(out.count(gerada), 1);
    QVERIFY(!err.contains(gerada));
    QVERIFY(out.contains(QStringLiteral(" s)")));  // its own elapsed time
    QVERIFY(ConfereHashSenha(gerada, (*usuario(pasta, QStringLiteral("0001")))["SENHA"].texto()));

    QVERIFY((*usuario(pasta, QStringLiteral("0001")))["CPF"].nulo());
    QVERIFY2(out.contains(QStringLiteral("sem CPF")), qPrintable(out));

    std::tie(rc, out, err) = roda({QStringLiteral("criar"), pasta}, "outra\n");
    QCOMPARE(rc, 1);
    QVERIFY2(err.contains(QStringLiteral("Já existe")), qPrintable(err));

    // The CPF: the line after the password, or --cpf; a wrong one creates nothing.
    for (const auto& [args, entrada, esperado] :
         {std::tuple{QStringList(), QByteArray("senha\n529.982.247-25\n"), QString("")},
          std::tuple{QStringList{"--cpf", "52998224725"}, QByteArray("senha\n"), QString("")},
          std::tuple{QStringList(), QByteArray("senha\n529.982.247-24\n"),
                     QString("CPF \"529.982.247-24\" inválido.")},
          std::tuple{QStringList{"--cpf", "123"}, QByteArray("senha\n"),
                     QString("CPF \"123\" inválido.")}}) {
      const QString outra = QDir(tmp.path()).filePath(QStringLiteral("com-cpf"));
      std::tie(rc, out, err) = roda(QStringList{QStringLiteral("criar"), outra} + args, entrada);
      if (!esperado.isEmpty()) {
        QCOMPARE(rc, 1);
        QVERIFY2(err.contains(esperado), qPrintable(err));
        QVERIFY(!QFileInfo::exists(outra));
        continue;
      }
      QVERIFY2(rc == 0, qPrintable(err));
      QVERIFY2(out.contains(QStringLiteral("CPF 529.982.247-25.")), qPrintable(out));
      QCOMPARE((*usuario(outra, QStringLiteral("0001")))["CPF"].texto(),
               QStringLiteral("529.982.247-25"));
      QVERIFY(ConfereHashSenha(QStringLiteral("SENHA"),
                               (*usuario(outra, QStringLiteral("0001")))["SENHA"].texto()));
      QVERIFY(QDir(outra).removeRecursively());
    }

    std::tie(rc, out, err) = roda({QStringLiteral("senha"), pasta, QStringLiteral("1")}, "Troca\n");
    QVERIFY2(rc == 0, qPrintable(err));
    QVERIFY(!out.contains(QStringLiteral("Troca")) && !out.contains(QStringLiteral("TROCA")));
    QVERIFY(ConfereHashSenha(QStringLiteral("TROCA"),
                             (*usuario(pasta, QStringLiteral("0001")))["SENHA"].texto()));

    // Blanks are no password: refused by "senha" and by "criar", which creates nothing.
    std::tie(rc, out, err) = roda({QStringLiteral("senha"), pasta, QStringLiteral("1")}, "   \n");
    QCOMPARE(rc, 1);
    QVERIFY2(err.contains(QStringLiteral("Senha em branco")), qPrintable(err));
    QVERIFY(ConfereHashSenha(QStringLiteral("TROCA"),
                             (*usuario(pasta, QStringLiteral("0001")))["SENHA"].texto()));
    const QString embranco = QDir(tmp.path()).filePath(QStringLiteral("em-branco"));
    std::tie(rc, out, err) = roda({QStringLiteral("criar"), embranco}, "  \n\n");
    QCOMPARE(rc, 1);
    QVERIFY2(err.contains(QStringLiteral("Senha em branco")), qPrintable(err));
    QVERIFY(!QFileInfo::exists(QDir(embranco).filePath(QStringLiteral("SOLVANE.FDB"))));

    std::tie(rc, out, err) = roda({QStringLiteral("atualizar"), pasta});
    QVERIFY2(rc == 0, qPrintable(err));

    std::tie(rc, out, err) = roda({QStringLiteral("apagar"), pasta});
    QCOMPARE(rc, 2);
  }

  // The maintenance password of "criar": the line after the CPF, or generated and printed
  // once; "manutencao" changes it. Either way the tool says where it is kept, never the
  // password typed.
  void senhaDeManutencaoPelaLinhaDeComando() {
    QTemporaryDir tmp;
    const auto guardada = [](const QString& pasta) {
      IniWindows ini;
      ini.carregar(instalacao::ArquivoClientes(pasta));
      return ini.lerTexto(QStringLiteral("instalacao"), QStringLiteral("senha_manutencao"));
    };
    const QString onde = QStringLiteral(", seção [instalacao], chave senha_manutencao.");

    const QString digitada = QDir(tmp.path()).filePath(QStringLiteral("digitada"));
    auto [rc, out, err] =
        roda({QStringLiteral("criar"), digitada}, "senha\n529.982.247-25\nManut-1\n");
    QVERIFY2(rc == 0, qPrintable(err));
    QVERIFY(!out.contains(QStringLiteral("Manut-1")) && !err.contains(QStringLiteral("Manut-1")));
    QVERIFY2(out.contains(onde), qPrintable(out));
    QVERIFY(!out.contains(QStringLiteral("Senha de manutenção gerada")));
    QVERIFY(SenhaManutencaoConfere(QStringLiteral("Manut-1"), guardada(digitada)));

    const QString gerada = QDir(tmp.path()).filePath(QStringLiteral("gerada"));
    std::tie(rc, out, err) = roda(
        {QStringLiteral("criar"), gerada, QStringLiteral("--cpf"), QStringLiteral("52998224725")},
        "senha\n\n");
    QVERIFY2(rc == 0, qPrintable(err));
    const auto m =
        QRegularExpression(QStringLiteral("Senha de manutenção gerada[^:]*: ([A-Z0-9]{12})\n"))
            .match(out);
    QVERIFY2(m.hasMatch(), qPrintable(out));
    QCOMPARE(out.count(m.captured(1)), 1);
    QVERIFY(SenhaManutencaoConfere(m.captured(1), guardada(gerada)));

    std::tie(rc, out, err) = roda({QStringLiteral("manutencao"), gerada}, "Nova-2\n");
    QVERIFY2(rc == 0, qPrintable(err));
    QVERIFY(!out.contains(QStringLiteral("Nova-2")));
    QVERIFY2(out.contains(onde), qPrintable(out));
    QVERIFY(SenhaManutencaoConfere(QStringLiteral("Nova-2"), guardada(gerada)));

    std::tie(rc, out, err) = roda({QStringLiteral("manutencao"), gerada}, "   \n");
    QCOMPARE(rc, 1);
    QVERIFY2(err.contains(QStringLiteral("Senha em branco")), qPrintable(err));
    QVERIFY(SenhaManutencaoConfere(QStringLiteral("Nova-2"), guardada(gerada)));
    std::tie(rc, out, err) = roda(
        {QStringLiteral("manutencao"), QDir(tmp.path()).filePath(QStringLiteral("nada"))}, "X\n");
    QCOMPARE(rc, 1);
    QVERIFY2(err.contains(QStringLiteral("Não há banco de dados")), qPrintable(err));
  }

  // A folder given through a link and ".." ("atalhoA/../novaInst", atalhoA a link into another
  // folder) is the one the system reaches, and every command names that one, never the path as
  // typed. A backup of the installation made with "cp -al" (its files the live ones' other
  // names) keeps the earlier settings when the maintenance password is saved: the live
  // clientes.ini gets the new one, the copy keeps the old one, and the tool tells the operator
  // that the other name kept the earlier content.
  void pastaPorAtalhoECopiaPorLinksFisicos() {
    QTemporaryDir tmp;
    const QDir raiz(QFile::decodeName(caminho::Resolvida(QFile::encodeName(tmp.path()))));
    QVERIFY(QDir().mkpath(raiz.filePath(QStringLiteral("real/sub"))));
    QVERIFY(QFile::link(raiz.filePath(QStringLiteral("real/sub")),
                        raiz.filePath(QStringLiteral("atalhoA"))));
    const QString digitada = raiz.filePath(QStringLiteral("atalhoA/../novaInst"));
    const QString pasta = raiz.filePath(QStringLiteral("real/novaInst"));
    const QString clientes = QDir(pasta).filePath(QStringLiteral("clientes.ini"));
    const auto guardada = [](const QString& arquivo) {
      IniWindows ini;
      ini.carregar(arquivo);
      return ini.lerTexto(QStringLiteral("instalacao"), QStringLiteral("senha_manutencao"));
    };

    auto [rc, out, err] =
        roda({QStringLiteral("criar"), digitada}, "senha\n529.982.247-25\nManut-1\n");
    QVERIFY2(rc == 0, qPrintable(err));
    QVERIFY2(out.contains(QStringLiteral("Banco de dados criado: %1 (")
                              .arg(QDir(pasta).filePath(QStringLiteral("SOLVANE.FDB")))),
             qPrintable(out));
    QVERIFY2(out.contains(clientes + QStringLiteral(", seção [instalacao]")), qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("atalhoA")) && !err.contains(QStringLiteral("atalhoA")),
             qPrintable(out + err));
    QVERIFY(!QFileInfo::exists(raiz.filePath(QStringLiteral("real/sub/novaInst"))));
    // Each line about a file names its folder, the one the system reached.
    const auto nomeiaAPasta = [&](const QString& texto) {
      static const QRegularExpression sobreArquivo(
          QStringLiteral("clientes\\.ini|perfis\\.ini|SOLVANE|banco de dados|pasta"));
      for (const QString& linha : texto.split(u'\n', Qt::SkipEmptyParts))
        if (linha.contains(sobreArquivo)) QVERIFY2(linha.contains(pasta), qPrintable(linha));
    };
    QVERIFY2(out.contains(clientes + QStringLiteral(" criado (código de instalação 0).\n")),
             qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("Perfil da instalação 0 gravado em %1.\n")
                              .arg(QDir(pasta).filePath(QStringLiteral("perfis.ini")))),
             qPrintable(out));
    nomeiaAPasta(out + err);
    std::tie(rc, out, err) = roda({QStringLiteral("atualizar"), digitada});
    QVERIFY2(rc == 0, qPrintable(err));
    QVERIFY2(out.startsWith(QStringLiteral("Banco de dados %1 atualizado (")
                                .arg(QDir(pasta).filePath(QStringLiteral("SOLVANE.FDB")))),
             qPrintable(out));
    nomeiaAPasta(out + err);
    std::tie(rc, out, err) =
        roda({QStringLiteral("senha"), digitada, QStringLiteral("1")}, "Nova\n");
    QVERIFY2(rc == 0, qPrintable(err));
    nomeiaAPasta(out + err);
    QVERIFY2(out.contains(QStringLiteral("alterada no banco de dados %1.")
                              .arg(QDir(pasta).filePath(QStringLiteral("SOLVANE.FDB")))),
             qPrintable(out));
    std::tie(rc, out, err) =
        roda({QStringLiteral("senha"), digitada, QStringLiteral("77")}, "Nova\n");
    QCOMPARE(rc, 1);
    nomeiaAPasta(out + err);

    const QString copia = raiz.filePath(QStringLiteral("copia"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-al"), pasta, copia}), 0);
    const QByteArray antes = conteudo(QDir(copia).filePath(QStringLiteral("clientes.ini")));
    std::tie(rc, out, err) = roda({QStringLiteral("manutencao"), digitada}, "Manut-2\n");
    QVERIFY2(rc == 0, qPrintable(err));
    QVERIFY2(out.contains(clientes + QStringLiteral(", seção [instalacao]")), qPrintable(out));
    nomeiaAPasta(out);
    QVERIFY2(err.contains(QStringLiteral("Atenção, o arquivo %1 foi gravado, mas ele tem mais 1 "
                                         "nome no disco (links físicos, como os que uma cópia "
                                         "feita com \"cp -al\" deixa), que continua com o "
                                         "conteúdo anterior")
                              .arg(clientes)),
             qPrintable(err));
    QVERIFY2(!out.contains(QStringLiteral("atalhoA")) && !err.contains(QStringLiteral("atalhoA")),
             qPrintable(out + err));
    QVERIFY(SenhaManutencaoConfere(QStringLiteral("Manut-2"), guardada(clientes)));
    QCOMPARE(conteudo(QDir(copia).filePath(QStringLiteral("clientes.ini"))), antes);
    QVERIFY(SenhaManutencaoConfere(QStringLiteral("Manut-1"),
                                   guardada(QDir(copia).filePath(QStringLiteral("clientes.ini")))));
  }

  // The maintenance password written into a clientes.ini the folder has keeps the file's own
  // encoding (a Linux editor's UTF-8 without a mark stays so, no mark added) and every other
  // line of it as it was.
  void senhaDeManutencaoNaCodificacaoDoArquivo_data() {
    QTest::addColumn<QString>("codificacao");
    for (const char* c : {"Windows-1252", "UTF-8 sem marca", "UTF-8", "UTF-16LE"})
      QTest::newRow(c) << QString::fromLatin1(c);
  }
  void senhaDeManutencaoNaCodificacaoDoArquivo() {
    QFETCH(QString, codificacao);
    QTemporaryDir tmp;
    const QString clientes = QDir(tmp.path()).filePath(QStringLiteral("clientes.ini"));
    // A Linux server's folder, from its root.
    const QString pastaServidor = QDir::rootPath() + QStringLiteral("dados/Folha Pública Nº 1");
    const QString texto = QStringLiteral(
                              "[dados_cliente]\r\ncodigo=0\r\nnome=Câmara de São José\r\nrede=1\r\n"
                              "pasta_servidor=") +
                          pastaServidor + QStringLiteral("\r\n");
    using C = IniWindows::Codificacao;
    const C c = codificacao == u"Windows-1252"      ? C::Windows1252
                : codificacao == u"UTF-8 sem marca" ? C::Utf8SemMarca
                : codificacao == u"UTF-8"           ? C::Utf8
                                                    : C::Utf16LE;
    const QByteArray antes = IniWindows::Codifica(texto, c);
    QFile f(clientes);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(antes);
    f.close();
    // Only an installation's folder gets the password: a database file is there.
    QFile banco(QDir(tmp.path()).filePath(QStringLiteral("SOLVANE.FDB")));
    QVERIFY(banco.open(QIODevice::WriteOnly));
    banco.close();
    instalacao::DefineSenhaManutencao(tmp.path(), QStringLiteral("Manut-9"));
    const QByteArray depois = conteudo(clientes);
    QVERIFY2(depois.startsWith(antes), depois.constData());
    IniWindows ini;
    QCOMPARE(ini.ler(clientes), IniWindows::Leitura::Lido);
    QCOMPARE(ini.codificacao(), c);
    QCOMPARE(ini.lerTexto(QStringLiteral("dados_cliente"), QStringLiteral("nome")),
             QStringLiteral("Câmara de São José"));
    QCOMPARE(ini.lerTexto(QStringLiteral("dados_cliente"), QStringLiteral("pasta_servidor")),
             pastaServidor);
    QVERIFY(SenhaManutencaoConfere(
        QStringLiteral("Manut-9"),
        ini.lerTexto(QStringLiteral("instalacao"), QStringLiteral("senha_manutencao"))));
  }

  // "criar" stopped at any point (killed: a power cut; hung up: the terminal closed;
  // interrupted: Ctrl-C; asked to end) leaves a folder where the next "criar" makes a working
  // installation: the database appears under its name only whole, the settings files each
  // whole or not at all, and what a killed creation left is cleaned up. Tried at points
  // spread over a whole creation, measured first.
  void criarInterrompidoNaoImpedeOProximo_data() {
    QTest::addColumn<int>("sinal");
    QTest::addColumn<double>("fracao");
    for (const auto& [nome, sinal] : {std::pair{"SIGKILL", SIGKILL}, std::pair{"SIGHUP", SIGHUP},
                                      std::pair{"SIGINT", SIGINT}, std::pair{"SIGTERM", SIGTERM}})
      for (double f : {0.05, 0.3, 0.6, 0.9})
        QTest::addRow("%s a %d%%", nome, int(f * 100)) << sinal << f;
  }
  void criarInterrompidoNaoImpedeOProximo() {
    QFETCH(int, sinal);
    QFETCH(double, fracao);
    static qint64 duracao = 0;
    const QByteArray entrada = "senha\n\nmanutencao-1\n";
    if (duracao == 0) {
      QTemporaryDir medida;
      QElapsedTimer relogio;
      relogio.start();
      const auto [rc, out, err] = roda(
          {QStringLiteral("criar"), QDir(medida.path()).filePath(QStringLiteral("i"))}, entrada);
      QVERIFY2(rc == 0, qPrintable(err));
      duracao = relogio.elapsed();
    }
    QTemporaryDir tmp;
    const QString pasta = QDir(tmp.path()).filePath(QStringLiteral("inst"));
    const QString banco = QDir(pasta).filePath(QStringLiteral("SOLVANE.FDB"));
    {
      ProgramaTeste p;
      p.start(QStringLiteral(TAVOR_FOLHA_ADMIN), {QStringLiteral("criar"), pasta});
      p.write(entrada);
      p.closeWriteChannel();
      QVERIFY(p.waitForStarted());
      QThread::msleep(qMax<qint64>(1, qint64(double(duracao) * fracao)));
      ::kill(pid_t(p.processId()), sinal);
      QVERIFY(p.waitForFinished(60000));
      // Whatever it left: a database there is a whole one.
      if (QFileInfo::exists(banco)) QVERIFY(usuario(pasta, QStringLiteral("0001")).has_value());
      const QString err = QString::fromUtf8(p.readAllStandardError());
      QVERIFY2(!err.contains(QStringLiteral("connection")) && !err.contains(QStringLiteral("I/O")),
               qPrintable(err));
    }
    const bool existia = QFileInfo::exists(banco);
    const auto [rc, out, err] = roda({QStringLiteral("criar"), pasta}, "outra\n\nmanutencao-2\n");
    if (existia) {
      QCOMPARE(rc, 1);
      QVERIFY2(err.contains(QStringLiteral("Já existe")), qPrintable(err));
    } else {
      QVERIFY2(rc == 0, qPrintable(err + out));
    }
    // A working installation: its database with user 0001, nothing of a creation left about,
    // settings the program reads without a word, and the program opens it.
    QVERIFY(usuario(pasta, QStringLiteral("0001")).has_value());
    QCOMPARE(QDir(pasta).entryList({QStringLiteral("SOLVANE.FDB.*")}, QDir::Files), QStringList());
    IniciaGlobaisEm(pasta);
    QVERIFY2(Global.AvisosConfiguracao.isEmpty(),
             qPrintable(Global.AvisosConfiguracao.join(u'\n')));
    QCOMPARE(Global.ListaCompetencias.size(), 13);
    GravadorMensagens msgs;
    TdmPrincipal dm;
    QDir::setCurrent(pasta);
    QCOMPARE(dm.ConectaPorModo(), TdmPrincipal::Resultado::Conectado);
    QDir::setCurrent(pastaOriginal);
    QCOMPARE(msgs.quantidade(), 0);
  }

  // A file of the database's name that is no database (a creation of an earlier version killed
  // at its start left it empty, or cut short) is put aside, never deleted, and the
  // installation made; a database there stays refused.
  void arquivoQueNaoEBancoPostoDeLado_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("vazio") << QByteArray();
    QTest::newRow("lixo") << QByteArray(5000, 'x');
    QTest::newRow("só o começo") << QByteArray("\x01\x00\x00\x00", 4);
  }
  void arquivoQueNaoEBancoPostoDeLado() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir tmp;
    QFile f(QDir(tmp.path()).filePath(QStringLiteral("SOLVANE.FDB")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const auto r = instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), opcoesDeTeste());
    QVERIFY(!r.incompletoGuardadoEm.isEmpty());
    QCOMPARE(conteudo(r.incompletoGuardadoEm), bytes);
    QVERIFY(usuario(tmp.path(), QStringLiteral("0001")).has_value());
  }

  // While the program holds the database, the tool says so in the words the program uses, and
  // what to do; the engine's lock error goes to the log only.
  void ferramentaComOSistemaAberto() {
    QTemporaryDir tmp;
    instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), opcoesDeTeste());
    const QString arquivo = QDir(tmp.path()).filePath(QStringLiteral("SOLVANE.FDB"));
    ProgramaEmExecucao programa(QStringLiteral(TAVOR_FOLHA), tmp.path(), arquivo);
    QVERIFY2(programa.seguraOBanco(), "the program never opened its database");
    for (const QStringList& args :
         {QStringList{QStringLiteral("atualizar"), tmp.path()},
          QStringList{QStringLiteral("senha"), tmp.path(), QStringLiteral("1")}}) {
      const auto [rc, out, err] = roda(args, "NOVA\n");
      QCOMPARE(rc, 1);
      // The tool's own lines; the log's (the engine's text) are marked with their category.
      QStringList proprias;
      for (const QString& l : err.split(u'\n', Qt::SkipEmptyParts))
        if (!l.startsWith(QStringLiteral("folha."))) proprias << l;
      const QString dito = proprias.join(u'\n');
      QVERIFY2(dito.contains(QStringLiteral("O sistema está aberto nesta instalação")),
               qPrintable(err));
      QVERIFY2(dito.contains(QStringLiteral("feche-o e execute o comando de novo")),
               qPrintable(err));
      for (const char* motor : {"lock", "I/O error", "engine instance", "Database already"})
        QVERIFY2(!dito.contains(QLatin1String(motor)), qPrintable(err));
      QVERIFY2(err.contains(QStringLiteral("folha.admin")) && err.contains(QStringLiteral("lock")),
               qPrintable(err));
    }
  }

  // What "criar" writes, the program reads without a warning: every key of clientes.ini and
  // of the profile, with and without each option. The years of the year pickers follow the
  // periods asked.
  void perfilDoCriarSemAvisos_data() {
    QTest::addColumn<QString>("orgao");
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<QStringList>("competencias");
    QTest::addColumn<QStringList>("anos");
    const QStringList atual{"2021", "2020"};
    QTest::newRow("nenhuma opção") << ""
                                   << ""
                                   << "" << QStringList() << atual;
    QTest::newRow("só o órgão") << "CÂMARA DE TESTE"
                                << ""
                                << "" << QStringList() << atual;
    QTest::newRow("só o CNPJ") << ""
                               << "12345678000195"
                               << "" << QStringList() << atual;
    QTest::newRow("só a cidade") << ""
                                 << ""
                                 << "MACEIÓ" << QStringList() << atual;
    QTest::newRow("competências de 2020")
        << ""
        << ""
        << "" << QStringList{"11/2020", "12/2020", "13/2020"} << QStringList{"2020", "2019"};
    QTest::newRow("competências de dois anos") << ""
                                               << ""
                                               << "" << QStringList{"01/2019", "12/2018", "13/2018"}
                                               << QStringList{"2019", "2018", "2017"};
    QTest::newRow("todas") << "CÂMARA DE TESTE"
                           << "12.345.678/0001-95"
                           << "MACEIÓ" << QStringList{"03/2020"} << QStringList{"2020", "2019"};
  }
  void perfilDoCriarSemAvisos() {
    QFETCH(QString, orgao);
    QFETCH(QString, cnpj);
    QFETCH(QString, cidade);
    QFETCH(QStringList, competencias);
    QFETCH(QStringList, anos);
    QTemporaryDir tmp;
    instalacao::OpcoesInstalacao o;
    o.orgao = orgao;
    o.cnpj = cnpj;
    o.cidade = cidade;
    o.competencias = competencias;
    o.hoje = QDate(2021, 5, 10);
    o.escritaForcada = false;
    o.senhaManutencao = QStringLiteral("Manut-1");
    instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), o);
    IniciaGlobaisEm(tmp.path());
    QVERIFY2(Global.AvisosConfiguracao.isEmpty(),
             qPrintable(Global.AvisosConfiguracao.join(u'\n')));
    QCOMPARE(Global.ListaAnos, anos);
    QCOMPARE(Global.ListaOrgaos.size(), 1);
    QCOMPARE(Global.ListaOrgaos[0].nome, orgao);
  }

  // A settings file the folder has and the tool cannot read (binary, not text) is refused by
  // "criar", never taken for empty and written over; one saved by Notepad as "Unicode" is read
  // and kept in its encoding when the maintenance password is written into it.
  void configuracaoQueNaoSeLe() {
    QTemporaryDir tmp;
    const QString clientes = QDir(tmp.path()).filePath(QStringLiteral("clientes.ini"));
    QFile f(clientes);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(
        QByteArray("\x7f"
                   "ELF\x02\x01\x01\x00\x00\x00 binario",
                   20));
    f.close();
    const QByteArray antes = conteudo(clientes);
    try {
      instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), opcoesDeTeste());
      QFAIL("an unreadable clientes.ini must be refused");
    } catch (const ErroInstalacao& e) {
      QVERIFY2(e.texto().contains(QStringLiteral("não pôde ser lido")), qPrintable(e.texto()));
      QVERIFY2(e.texto().contains(clientes), qPrintable(e.texto()));
    }
    QCOMPARE(conteudo(clientes), antes);
    QVERIFY(!QFileInfo::exists(QDir(tmp.path()).filePath(QStringLiteral("SOLVANE.FDB"))));

    QTemporaryDir unicode;
    const QString outro = QDir(unicode.path()).filePath(QStringLiteral("clientes.ini"));
    QFile u(outro);
    QVERIFY(u.open(QIODevice::WriteOnly));
    QStringEncoder utf16(QStringConverter::Utf16LE);
    u.write(QByteArray("\xFF\xFE", 2) +
            QByteArray(utf16.encode(QStringLiteral("[dados_cliente]\r\ncodigo=4\r\nnome=SÃO "
                                                   "JOSÉ\r\n"))));
    u.close();
    instalacao::OpcoesInstalacao o = opcoesDeTeste();
    o.senhaManutencao = QStringLiteral("Manut-1");
    const auto r = instalacao::CriaInstalacao(unicode.path(), QStringLiteral("A"), o);
    QCOMPARE(r.codigoCliente, 4);
    QVERIFY(conteudo(outro).startsWith(QByteArray("\xFF\xFE", 2)));
    IniWindows ini;
    QCOMPARE(ini.ler(outro), IniWindows::Leitura::Lido);
    QCOMPARE(ini.codificacao(), IniWindows::Codificacao::Utf16LE);
    QCOMPARE(ini.lerTexto(QStringLiteral("dados_cliente"), QStringLiteral("nome")),
             QStringLiteral("SÃO JOSÉ"));
    QVERIFY(SenhaManutencaoConfere(
        QStringLiteral("Manut-1"),
        ini.lerTexto(QStringLiteral("instalacao"), QStringLiteral("senha_manutencao"))));
  }

  // The upgrade stopped before a statement (a signal to the tool) names the statements that
  // did not run and asks for it again.
  void atualizacaoInterrompidaNomeiaOQueFaltou() {
    QTemporaryDir tmp;
    instalacao::CriaInstalacao(tmp.path(), QStringLiteral("A"), opcoesDeTeste());
    int chamadas = 0;
    try {
      instalacao::AtualizaInstalacao(tmp.path(), [&] {
        if (++chamadas == 100) throw instalacao::Interrompida(QStringLiteral("Ctrl-C"), SIGINT);
      });
      QFAIL("the upgrade was not stopped");
    } catch (const instalacao::Interrompida& e) {
      QCOMPARE(e.sinal(), SIGINT);
      QCOMPARE(e.texto(),
               QStringLiteral("Atualização interrompida antes do comando 100. Os comandos 100 a "
                              "%1 não foram executados: as colunas, tabelas, chaves e "
                              "procedimentos que eles acrescentam faltam no banco de dados. "
                              "Execute o comando de novo.")
                   .arg(esquema::AtualizacaoBanco::quantidade()));
    }
  }

  // The connection lost while "criar" runs the upgrade list (the engine ends the attachment):
  // the operator is told the connection was lost and that nothing was left in the folder, never
  // a fault of the list; the next "criar" makes the installation.
  void criarComConexaoPerdidaDizQueFoiPerdida() {
    QTemporaryDir tmp;
    const QString pasta = QDir(tmp.path()).filePath(QStringLiteral("inst"));
    instalacao::OpcoesInstalacao o = opcoesDeTeste();
    int chamadas = 0;
    o.confereInterrupcao = [&] {
      if (++chamadas != 50) return;
      const QStringList emCriacao =
          QDir(pasta).entryList({QStringLiteral("SOLVANE.FDB.*")}, QDir::Files);
      QCOMPARE(emCriacao.size(), 1);
      bd::ParametrosConexao p = instalacao::ParametrosLocais(pasta);
      p.banco = QDir(pasta).filePath(emCriacao[0]);
      bd::Conexao outra;
      outra.abrir(p);
      outra.executar(
          QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                         "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
      outra.fechar();
    };
    GravadorLog log;
    try {
      instalacao::CriaInstalacao(pasta, QStringLiteral("A"), o);
      QFAIL("a creation whose connection was lost was taken as done");
    } catch (const ErroInstalacao& e) {
      QVERIFY2(chamadas >= 50, qPrintable(QString::number(chamadas)));
      const QString t = e.texto();
      QVERIFY2(t.startsWith(QStringLiteral("O banco de dados não foi criado; nada foi alterado "
                                           "na pasta.\nA conexão com o banco de dados foi "
                                           "perdida")),
               qPrintable(t));
      QVERIFY2(t.contains(QStringLiteral("Execute o comando de novo.")), qPrintable(t));
      QVERIFY2(!t.contains(QStringLiteral("falhou")), qPrintable(t));
    }
    QVERIFY(!QFileInfo::exists(pasta));
    // Run again as the operator would, in a process of its own (this one's engine may still
    // be letting go of the attachment it lost).
    const auto [rc, out, err] = roda({QStringLiteral("criar"), pasta});
    QVERIFY2(rc == 0, qPrintable(err));
    QVERIFY(usuario(pasta, QStringLiteral("0001")).has_value());
  }

  // The engine meets a fault of the machine while the database is made: the operator reads
  // the cause, naming the disk's database, or the folder and the permission, never "cortado ou
  // danificado" nor an invitation to create the installation, and the folder stays as it was.
  void falhaDaMaquinaNaCriacao_data() {
    QTest::addColumn<bd::StatusDoMotor>("status");
    QTest::addColumn<QString>("dito");
    using B = bd::ErroBanco;
    QTest::newRow("sem permissão de gravação")
        << bd::StatusDoMotor{{B::kFalhaDeES, B::kFalhaAoGravar},
                             {QStringLiteral("write"), QStringLiteral("{arquivo}")},
                             EACCES}
        << QStringLiteral(
               "O usuário do computador que usa o sistema não tem permissão de "
               "gravação em {pasta}. Dê ao usuário");
    QTest::newRow("disco cheio")
        << bd::StatusDoMotor{{B::kFalhaDeES, B::kFalhaAoGravar},
                             {QStringLiteral("write"), QStringLiteral("{arquivo}")},
                             ENOSPC}
        << QStringLiteral(
               "Não há espaço livre no disco que guarda o arquivo {banco}. Libere espaço "
               "nesse disco. Depois, execute o comando de novo.");
    // A FAT disk through FUSE: the engine's chmod of the new file is not there.
    QTest::newRow("sistema de arquivos sem chmod")
        << bd::StatusDoMotor{{B::kFalhaDeES, B::kFalhaAoCriar},
                             {QStringLiteral("chmod"), QStringLiteral("{arquivo}")},
                             ENOSYS}
        << QStringLiteral(
               "O sistema de arquivos ({tipo}) do disco de {pasta} não pode guardar o banco de "
               "dados: falta a ele uma operação de que o banco de dados precisa. Ponha o banco "
               "de dados numa pasta de um disco formatado em ext4 (no Linux) ou NTFS (no "
               "Windows)");
    QTest::newRow("pasta de bloqueio")
        << bd::StatusDoMotor{{B::kChamadaDoSistema, 335544382},
                             {QStringLiteral("access"), QStringLiteral("bloqueio-firebird/")},
                             EACCES}
        << QStringLiteral(
               "não consegue usar sua pasta de bloqueio bloqueio-firebird/: o usuário do "
               "computador que usa o sistema precisa de permissão de leitura e "
               "gravação nela");
  }
  void falhaDaMaquinaNaCriacao() {
    QFETCH(bd::StatusDoMotor, status);
    QFETCH(QString, dito);
    QTemporaryDir tmp;
    const QString pasta = QDir(tmp.path()).filePath(QStringLiteral("inst"));
    const QString banco = QDir(pasta).filePath(QStringLiteral("SOLVANE.FDB"));
    // The file being made, as the engine names it.
    QString emCriacao;
    const auto anterior =
        bd::InjetaNaPorta([&](const QString& sql) -> std::optional<bd::StatusDoMotor> {
          if (!sql.startsWith(QStringLiteral("CREATE TABLE"))) return std::nullopt;
          emCriacao = QDir(pasta)
                          .entryInfoList({QStringLiteral("SOLVANE.FDB.*")}, QDir::Files)
                          .value(0)
                          .absoluteFilePath();
          bd::StatusDoMotor s = status;
          for (QString& t : s.textos)
            t.replace(QStringLiteral("{arquivo}"), emCriacao);
          return s;
        });
    QString texto;
    try {
      instalacao::CriaInstalacao(pasta, QStringLiteral("A"), opcoesDeTeste());
    } catch (const ErroInstalacao& e) {
      texto = e.texto();
    }
    bd::InjetaNaPorta(anterior);
    QVERIFY(!emCriacao.isEmpty());
    dito.replace(QStringLiteral("{pasta}"), QDir::toNativeSeparators(pasta))
        .replace(QStringLiteral("{banco}"), QDir::toNativeSeparators(banco))
        .replace(QStringLiteral("{tipo}"),
                 QString::fromUtf8(QStorageInfo(tmp.path()).fileSystemType()));
    QVERIFY2(texto.contains(dito), qPrintable(texto));
    for (const char* nunca : {"cortado", "danificado", "crie-a", "I/O error"})
      QVERIFY2(!texto.contains(QString::fromUtf8(nunca)), qPrintable(texto));
    QVERIFY(!QFileInfo::exists(pasta));
  }

  // The disk fills for real (a small memory file system, where the test may mount one).
  void discoCheioNaCriacao() {
    QTemporaryDir tmp;
    const QString ponto = tmp.path();
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=512k"), QStringLiteral("tmpfs"), ponto}) != 0)
      QSKIP("no small file system can be mounted here");
    const QString pasta = QDir(ponto).filePath(QStringLiteral("inst"));
    QString texto;
    try {
      instalacao::CriaInstalacao(pasta, QStringLiteral("A"), opcoesDeTeste());
    } catch (const ErroInstalacao& e) {
      texto = e.texto();
    }
    const bool ficouVazia = !QFileInfo::exists(pasta);
    QProcess::execute(QStringLiteral("umount"), {ponto});
    QVERIFY2(texto.contains(
                 QStringLiteral("Não há espaço livre no disco que guarda o arquivo %1. Libere "
                                "espaço nesse disco.")
                     .arg(QDir(pasta).filePath(QStringLiteral("SOLVANE.FDB")))),
             qPrintable(texto));
    QVERIFY2(!texto.contains(QStringLiteral("cortado")), qPrintable(texto));
    QVERIFY(ficouVazia);
  }

  // "criar" in a folder the account may not write, or on a read-only disk: its creation lock
  // cannot be made, and the operator reads the folder and what it lacks, never that another
  // creation runs there; nothing is made. The read-only disk is a read-only view of the
  // folder where the test may mount one (the superuser); the table of the machine's causes
  // holds the lock's read-only disk for every account.
  void criarSemGravarNaPasta_data() {
    QTest::addColumn<bool>("somenteLeitura");
    QTest::addColumn<QString>("dito");
    QTest::newRow("pasta sem permissão de gravação")
        << false
        << QStringLiteral(
               "O banco de dados não foi criado; nada foi alterado na pasta.\nO usuário do "
               "computador que usa o sistema não tem permissão de gravação na pasta {pasta}. "
               "Dê ao usuário do computador que usa o sistema permissão de gravação na pasta "
               "{pasta}. Depois, execute o comando de novo.");
    QTest::newRow("disco só de leitura")
        << true
        << QStringLiteral(
               "O banco de dados não foi criado; nada foi alterado na pasta.\nO disco de {pasta} "
               "só permite leitura. Use um disco que permita gravação (confira se ele não está "
               "protegido contra gravação). Depois, execute o comando de novo.");
  }
  void criarSemGravarNaPasta() {
    QFETCH(bool, somenteLeitura);
    QFETCH(QString, dito);
    QTemporaryDir tmp;
    const QString origem = QDir(tmp.path()).filePath(QStringLiteral("origem"));
    QString pasta = QDir(tmp.path()).filePath(QStringLiteral("inst"));
    QVERIFY(QDir().mkpath(origem));
    QVERIFY(QDir().mkpath(pasta));
    bool montada = false;
    if (somenteLeitura) {
      const QByteArray de = QFile::encodeName(origem), para = QFile::encodeName(pasta);
      montada = ::mount(de.constData(), para.constData(), nullptr, MS_BIND, nullptr) == 0 &&
                ::mount(nullptr, para.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                        nullptr) == 0;
      if (!montada) {
        ::umount2(para.constData(), MNT_DETACH);
        QSKIP("no read-only view of a folder can be mounted here");
      }
    } else {
      QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner));
    }
    QString texto;
    {
      SemSuperusuario conta;
      try {
        instalacao::CriaInstalacao(pasta, QStringLiteral("A"), opcoesDeTeste());
      } catch (const ErroInstalacao& e) {
        texto = e.texto();
      }
    }
    const QStringList ficou = QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    if (montada) ::umount2(QFile::encodeName(pasta).constData(), MNT_DETACH);
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(texto, dito.replace(QStringLiteral("{pasta}"), QDir::toNativeSeparators(pasta)));
    QCOMPARE(ficou, QStringList());
  }

  // A clientes.ini the account may not read is told by its cause, with what to do; nothing is
  // written over it.
  void configuracaoSemPermissaoDeLeitura() {
    QTemporaryDir tmp;
    const QString clientes = QDir(tmp.path()).filePath(QStringLiteral("clientes.ini"));
    QFile banco(QDir(tmp.path()).filePath(QStringLiteral("SOLVANE.FDB")));
    QVERIFY(banco.open(QIODevice::WriteOnly));
    QFile f(clientes);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[dados_cliente]\r\ncodigo=7\r\n");
    f.close();
    QVERIFY(QFile::setPermissions(clientes, QFile::Permissions()));
    QString texto;
    {
      SemSuperusuario conta;
      try {
        instalacao::DefineSenhaManutencao(tmp.path(), QStringLiteral("NOVA"));
      } catch (const ErroInstalacao& e) {
        texto = e.texto();
      }
    }
    QVERIFY(QFile::setPermissions(clientes, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(texto, QStringLiteral("O arquivo %1 não pôde ser lido: o usuário do computador que "
                                   "usa o sistema não tem permissão de leitura nele. Dê ao "
                                   "usuário do computador que usa o sistema permissão de leitura "
                                   "em %1. Nada foi alterado.")
                        .arg(QDir::toNativeSeparators(clientes)));
    QCOMPARE(conteudo(clientes), QByteArray("[dados_cliente]\r\ncodigo=7\r\n"));
  }

  // A second creation in a folder where one runs is refused, naming the running one; the first
  // ends with its own database, whose password works.
  void duasCriacoesNaMesmaPasta() {
    QTemporaryDir tmp;
    const QString pasta = QDir(tmp.path()).filePath(QStringLiteral("inst"));
    instalacao::OpcoesInstalacao o = opcoesDeTeste();
    QString recusa;
    bool tentou = false;
    o.confereInterrupcao = [&] {
      if (std::exchange(tentou, true)) return;
      try {
        instalacao::CriaInstalacao(pasta, QStringLiteral("SEGUNDA"), opcoesDeTeste());
      } catch (const ErroInstalacao& e) {
        recusa = e.texto();
      }
    };
    instalacao::CriaInstalacao(pasta, QStringLiteral("PRIMEIRA"), o);
    QVERIFY(tentou);
    QVERIFY2(recusa.startsWith(QStringLiteral("Outra criação de instalação está em andamento na "
                                              "pasta %1 (")
                                   .arg(QDir::toNativeSeparators(pasta))),
             qPrintable(recusa));
    QVERIFY2(recusa.contains(QStringLiteral("processo %1").arg(QCoreApplication::applicationPid())),
             qPrintable(recusa));
    const std::optional<bd::Linha> u = usuario(pasta, QStringLiteral("0001"));
    QVERIFY(u.has_value());
    QVERIFY(ConfereHashSenha(QStringLiteral("PRIMEIRA"), (*u)[1].texto()));
    QVERIFY(!ConfereHashSenha(QStringLiteral("SEGUNDA"), (*u)[1].texto()));
    // Nothing of the second, nothing put aside, and the lock gone with the first.
    QCOMPARE(QDir(pasta).entryList({QStringLiteral("SOLVANE.FDB*")}, QDir::Files),
             QStringList{QStringLiteral("SOLVANE.FDB")});
  }
};

QTEST_GUILESS_MAIN(TstInstalacao)
#include "tst_instalacao.moc"
