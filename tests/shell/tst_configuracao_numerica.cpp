#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/dados/EsperaResposta.h"
#include "app/nucleo/uConfiguracoesNumericas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uIniWindows.h"
#include "app/nucleo/uPerfilCliente.h"
#include "app/nucleo/uSenhas.h"
#include "app/nucleo/udmPrincipal.h"
#include "shell/uFrm_Senha.h"
#include "support/BancoTeste.h"
#include "support/GravadorLog.h"
#include "support/GravadorMensagens.h"
#include "support/SessaoTeste.h"

// What the program makes of each value read from the session.
using LeGlobal = std::function<int()>;
Q_DECLARE_METATYPE(LeGlobal)

// Every numeric setting of clientes.ini and of the installation profile, with a value out of
// its range, a negative one and one that is not a number: each is held to its limit or
// refused (its default stands), the start-up's message names the setting, its section and
// file and quotes the value, and the program still logs in and writes, waits included (a
// lock time-out beyond the engine's limit once made every transaction fail).
class TstConfiguracaoNumerica : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;

  QString arquivo(const char* nome) const {
    return QDir(banco->pasta()).filePath(QString::fromLatin1(nome));
  }

  template <typename T>
  static T* achar(QWidget* w, const char* nome) {
    T* c = w->findChild<T*>(QString::fromLatin1(nome));
    if (!c) qFatal("widget %s missing", nome);
    return c;
  }

 private slots:
  void initTestCase() {
    banco.emplace();
    banco->conexao().executar(
        QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF, SENHA, NIVEL) VALUES "
                       "('0012', 'MARIA DA SILVA', '529.982.247-25', :SENHA, 'AVANÇADO')"),
        {{QStringLiteral("SENHA"), GeraHashSenha(QStringLiteral("SEGREDO1"))}});
    banco->fechar();
  }
  void cleanupTestCase() { banco.reset(); }

  void valorForaDaFaixa_data() {
    QTest::addColumn<QString>("clientes");
    QTest::addColumn<QString>("perfil");  // the lines of [perfil_0]
    QTest::addColumn<QString>("chave");
    QTest::addColumn<LeGlobal>("lido");
    QTest::addColumn<int>("esperado");
    QTest::addColumn<QString>("aviso");  // what the message says after the value; empty: none
    QTest::addColumn<bool>("entra");     // a login is tried (web mode would need a server)

    const QString dados = QStringLiteral("[dados_cliente]\n");
    const QString inst = QStringLiteral("[instalacao]\n");
    const auto l = [](std::function<int()> f) { return LeGlobal(std::move(f)); };
    const LeGlobal espera = l([] { return Global.EsperaBloqueio; });
    const QString naoNumero =
        QStringLiteral(", que não é um número inteiro: o sistema usa o padrão %1.");
    const QString acima = QStringLiteral(", acima do máximo de 32767: o sistema usa 32767.");
    const QString abaixo = QStringLiteral(", abaixo do mínimo de 1: o sistema usa 1.");

    QTest::newRow("espera_bloqueio 100000")
        << inst + "espera_bloqueio=100000" << QString() << "espera_bloqueio" << espera << 32767
        << acima << true;
    QTest::newRow("espera_bloqueio 32768") << inst + "espera_bloqueio=32768" << QString()
                                           << "espera_bloqueio" << espera << 32767 << acima << true;
    QTest::newRow("espera_bloqueio 32767")
        << inst + "espera_bloqueio=32767" << QString() << "espera_bloqueio" << espera << 32767
        << QString() << true;
    QTest::newRow("espera_bloqueio $10000")
        << inst + "espera_bloqueio=$10000" << QString() << "espera_bloqueio" << espera << 32767
        << acima << true;
    QTest::newRow("espera_bloqueio 99999999999")
        << inst + "espera_bloqueio=99999999999" << QString() << "espera_bloqueio" << espera << 32767
        << acima << true;
    QTest::newRow("espera_bloqueio 0") << inst + "espera_bloqueio=0" << QString()
                                       << "espera_bloqueio" << espera << 1 << abaixo << true;
    QTest::newRow("espera_bloqueio -5") << inst + "espera_bloqueio=-5" << QString()
                                        << "espera_bloqueio" << espera << 1 << abaixo << true;
    QTest::newRow("espera_bloqueio dez")
        << inst + "espera_bloqueio=dez" << QString() << "espera_bloqueio" << espera << 10
        << naoNumero.arg(10) << true;

    // The bound of a call into the database: held to 1 .. 3600 seconds.
    const LeGlobal resposta = l([] { return bd::EsperaResposta(); });
    QTest::newRow("espera_resposta 45") << inst + "espera_resposta=45" << QString()
                                        << "espera_resposta" << resposta << 45 << QString() << true;
    QTest::newRow("espera_resposta 7200")
        << inst + "espera_resposta=7200" << QString() << "espera_resposta" << resposta << 3600
        << QStringLiteral(", acima do máximo de 3600: o sistema usa 3600.") << true;
    QTest::newRow("espera_resposta 0") << inst + "espera_resposta=0" << QString()
                                       << "espera_resposta" << resposta << 1 << abaixo << true;
    QTest::newRow("espera_resposta trinta")
        << inst + "espera_resposta=trinta" << QString() << "espera_resposta" << resposta << 30
        << naoNumero.arg(30) << true;

    const LeGlobal codigo = l([] { return Global.CodigoCliente; });
    const QString codigoFora = QStringLiteral(
        ", fora da faixa de -2147483648 a 2147483647: o valor foi recusado, e o sistema usa o "
        "padrão 0.");
    QTest::newRow("codigo doze") << dados + "codigo=doze" << QString() << "codigo" << codigo << 0
                                 << naoNumero.arg(0) << true;
    QTest::newRow("codigo -5") << dados + "codigo=-5" << QString() << "codigo" << codigo << -5
                               << QString() << true;
    QTest::newRow("codigo 99999999999") << dados + "codigo=99999999999" << QString() << "codigo"
                                        << codigo << 0 << codigoFora << true;

    const QString logicoFora = QStringLiteral(
        ", fora da faixa de -2147483648 a 2147483647: o valor foi recusado, e o sistema usa o "
        "padrão %1.");
    for (const char* chave : {"web", "rede"}) {
      const QString k = QString::fromLatin1(chave);
      const LeGlobal modo = k == u"web" ? l([] { return int(Global.ModoWeb); })
                                        : l([] { return int(Global.ModoRede); });
      QTest::addRow("%s sim", chave)
          << dados + k + "=sim" << QString() << k << modo << 0 << naoNumero.arg(0) << true;
      QTest::addRow("%s 99999999999", chave)
          << dados + k + "=99999999999" << QString() << k << modo << 0 << logicoFora.arg(0) << true;
      // Any whole number but 0 switches it on (no server here to log in through).
      QTest::addRow("%s -1", chave)
          << dados + k + "=-1" << QString() << k << modo << 1 << QString() << false;
    }

    struct Logico {
      const char* chave;
      bool padrao;
      LeGlobal lido;
    };
    const Logico logicos[] = {
        {"MesDe30Dias", true, l([] { return int(Global.MesDe30Dias); })},
        {"DecimoAniversarioPadrao", false, l([] { return int(Global.DecimoAniversarioPadrao); })},
        {"NSAAutomatico", false, l([] { return int(Global.NSAAutomatico); })},
    };
    for (const Logico& g : logicos) {
      const QString k = QString::fromLatin1(g.chave);
      QTest::addRow("%s sim", g.chave) << QString() << k + "=sim" << k << g.lido << int(g.padrao)
                                       << naoNumero.arg(int(g.padrao)) << true;
      QTest::addRow("%s 99999999999", g.chave)
          << QString() << k + "=99999999999" << k << g.lido << int(g.padrao)
          << logicoFora.arg(int(g.padrao)) << true;
      QTest::addRow("%s -1", g.chave)
          << QString() << k + "=-1" << k << g.lido << 1 << QString() << true;
    }

    struct Base {
      const char* chave;
      int padrao;
      LeGlobal lido;
    };
    const Base bases[] = {
        {"EventoConsignadoBB", 750, l([] { return Global.EventoConsignadoBB; })},
        {"EventoConsignadoCaixa", 550, l([] { return Global.EventoConsignadoCaixa; })},
        {"EventoConsignadoBradesco", 850, l([] { return Global.EventoConsignadoBradesco; })},
        {"EventoConsignadoBradescoFinanciamento", 860,
         l([] { return Global.EventoConsignadoBradescoFinanciamento; })},
        {"EventoConsignadoBMG", 870, l([] { return Global.EventoConsignadoBMG; })},
        {"EventoConsignadoBV", 880, l([] { return Global.EventoConsignadoBV; })},
    };
    const QString baseFora = QStringLiteral(
        ", fora da faixa de 0 a 989: o valor foi recusado, e o sistema usa o padrão %1.");
    for (const Base& b : bases) {
      const QString k = QString::fromLatin1(b.chave);
      QTest::addRow("%s 995", b.chave)
          << QString() << k + "=995" << k << b.lido << b.padrao << baseFora.arg(b.padrao) << true;
      QTest::addRow("%s -1", b.chave)
          << QString() << k + "=-1" << k << b.lido << b.padrao << baseFora.arg(b.padrao) << true;
      QTest::addRow("%s abc", b.chave)
          << QString() << k + "=abc" << k << b.lido << b.padrao << naoNumero.arg(b.padrao) << true;
      QTest::addRow("%s 989", b.chave)
          << QString() << k + "=989" << k << b.lido << 989 << QString() << true;
    }
  }

  void valorForaDaFaixa() {
    QFETCH(QString, clientes);
    QFETCH(QString, perfil);
    QFETCH(QString, chave);
    QFETCH(LeGlobal, lido);
    QFETCH(int, esperado);
    QFETCH(QString, aviso);
    QFETCH(bool, entra);
    EscreveArquivoWin1252(arquivo("clientes.ini"), clientes + u'\n');
    EscreveArquivoWin1252(
        arquivo("perfis.ini"),
        QStringLiteral("[perfil_0]\nOrgaoNome=TESTE\nListaCompetencias1=03/2020\n") + perfil +
            u'\n');
    GravadorLog log;
    IniciaGlobaisEm(banco->pasta());
    QCOMPARE(lido(), esperado);

    const QString valor = (clientes + perfil).section(u'=', 1).trimmed();
    const bool deClientes = !clientes.isEmpty();
    const QString secao =
        deClientes ? clientes.section(u']', 0, 0).mid(1) : QStringLiteral("perfil_0");
    const QString caminho =
        QDir::toNativeSeparators(arquivo(deClientes ? "clientes.ini" : "perfis.ini"));
    if (aviso.isEmpty()) {
      QVERIFY2(Global.AvisosConfiguracao.isEmpty(),
               qPrintable(Global.AvisosConfiguracao.join(u'\n')));
    } else {
      const QString esperada = QStringLiteral("A configuração %1 (seção [%2] de %3) vale \"%4\"")
                                   .arg(chave, secao, caminho, valor) +
                               aviso;
      QCOMPARE(Global.AvisosConfiguracao, QStringList{esperada});
      QVERIFY(log.contem(QStringLiteral("folha.nucleo"), {esperada}));
      // Told once, before the login.
      GravadorMensagens msgs;
      AvisaConfiguracao(Global.AvisosConfiguracao);
      QCOMPARE(msgs.quantidade(), 1);
      QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Atencao);
      QVERIFY(msgs.ultimo().contains(esperada));
    }
    if (!entra) return;

    // The program connects as the settings say, the clerk logs in and the database writes.
    GravadorMensagens msgs;
    TdmPrincipal dm;
    TdmPrincipal* anterior = dmPrincipal;
    dmPrincipal = &dm;
    const QString antes = QDir::currentPath();
    QDir::setCurrent(banco->pasta());
    const TdmPrincipal::Resultado conexao = dm.ConectaPorModo();
    QDir::setCurrent(antes);
    QCOMPARE(conexao, TdmPrincipal::Resultado::Conectado);
    {
      TFrm_Senha d;
      d.show();
      achar<QLineEdit>(&d, "Campo1")->setText(QStringLiteral("12"));
      d.Campo1Exit();
      achar<QLineEdit>(&d, "Campo2")->setText(QStringLiteral("SEGREDO1"));
      d.Botao_EntrarClick();
      QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QVERIFY2(msgs.quantidade() == 0, qPrintable(msgs.textos().join(u'\n')));
    QCOMPARE(Global.IdUsuario, QStringLiteral("0012"));
    QCOMPARE(dm.TavorConnection.executar(
                 QStringLiteral("UPDATE USUARIOS SET USUARIO = USUARIO WHERE IDUSUARIO = '0012'")),
             1);
    dm.TavorConnection.fechar();
    dmPrincipal = anterior;
  }

  // The table above is every numeric setting there is: the profile's numeric keys, each
  // written as a word, are all warned about, and nothing else is.
  void todasAsChavesNumericasTemFaixa() {
    QStringList doPerfil;
    QString texto = QStringLiteral("[perfil_0]\n");
    for (const FaixaConfiguracao& f : FaixasConfiguracao())
      if (QLatin1String(f.arquivo) == u"perfis.ini") {
        doPerfil << QString::fromLatin1(f.chave);
        texto += QString::fromLatin1(f.chave) + QStringLiteral("=x\n");
      }
    // A text key written as a word is no number: not warned about.
    texto += QStringLiteral("OrgaoNome=x\nCodigoEmpresaHolerite=x\n");
    QStringList avisos;
    QVERIFY(LePerfilCliente(IniWindows::deTexto(texto), 0, QStringLiteral("perfis.ini"), &avisos));
    QCOMPARE(avisos.size(), doPerfil.size());
    for (int i = 0; i < doPerfil.size(); ++i)
      QVERIFY2(avisos[i].startsWith(QStringLiteral("A configuração %1 ").arg(doPerfil[i])),
               qPrintable(avisos[i]));
  }
};

QTEST_MAIN(TstConfiguracaoNumerica)
#include "tst_configuracao_numerica.moc"
