#include <QTest>
#include <functional>

#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "payroll/ExclusaoFolha.h"
#include "payroll/GeracaoPeriodo.h"
#include "payroll/Motor.h"
#include "rules/ReservaFolha.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ServidorFirebirdTeste.h"

using namespace calculo;

// What workstation B tries on the period.
using EscritaDaFolha = std::function<void(bd::Conexao&)>;
Q_DECLARE_METATYPE(EscritaDaFolha)

// Two workstations on one database, through the private Firebird server: while a run
// calculates a period, another connection tries a second run, the period's other writers,
// an edit and a typed entry, and closing the period. A run holds its period, and nothing
// committed by the other workstation is lost.
class TstFolhaConcorrente : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  bd::Conexao estacaoA, estacaoB;

  static inline const QString kMes = QStringLiteral("03");
  static inline const QString kAno = QStringLiteral("2020");

  QString texto(const QString& sql, const bd::Parametros& p = {}) {
    return estacaoA.valor(sql, p).texto();
  }
  Dinheiro liquido(const char* servidor) {
    return estacaoA
        .valor(QStringLiteral("SELECT N_LIQUIDO FROM MENSAL WHERE IDSERVIDOR = :S AND MES = "
                              "'03' AND ANO = '2020'"),
               {{QStringLiteral("S"), servidor}})
        .dinheiro();
  }
  QStringList eventos(const char* servidor) {
    QStringList r;
    for (const bd::Linha& l : estacaoA.consultar(
             QStringLiteral("SELECT IDEVENTO FROM FINANCEIRO WHERE IDSERVIDOR = :S AND MES = "
                            "'03' AND ANO = '2020' ORDER BY IDEVENTO"),
             {{QStringLiteral("S"), servidor}}))
      r << l[0].texto();
    return r;
  }

  // Workstation A's run; `durante` runs once, when the first employee has been stored.
  ResumoExecucao executa(const std::function<void()>& durante) {
    bool feito = false;
    return Motor(estacaoA).calcula(kMes, kAno, Ajustes{}, [&](int feitos, int) {
      if (feitos == 1 && !feito) {
        feito = true;
        durante();
      }
    });
  }

 private slots:
  // Three employees of 03/2020 with typed entries only: a credit of 1.000,00 and an
  // instalment of 150,00 (event 600, AUTOMATICA "N").
  void init() {
    EXIGE_SERVIDOR_FIREBIRD(servidor);
    banco.emplace();
    bd::Conexao& c = banco->conexao();
    Insere(c, PeriodoTeste{kMes, kAno});
    for (const char* s : {"00000001", "00000002", "00000003"}) {
      const QString id = QString::fromLatin1(s);
      Insere(c, ServidorTeste{.id = id});
      Insere(c, MensalTeste{.servidor = id, .mes = kMes});
      Insere(c, LancamentoTeste{.servidor = id,
                                .mes = kMes,
                                .evento = QStringLiteral("001"),
                                .valor = R("1000.00"),
                                .automatica = QStringLiteral("N")});
      Insere(c, LancamentoTeste{.servidor = id,
                                .mes = kMes,
                                .evento = QStringLiteral("600"),
                                .tipo = QStringLiteral("D"),
                                .valor = R("150.00"),
                                .automatica = QStringLiteral("N"),
                                .prazo = 3,
                                .prazoTotal = 10});
    }
    banco->fechar();  // the server takes the file over
    estacaoA.abrir(servidor.parametros(banco->arquivo()));
    estacaoB.abrir(servidor.parametros(banco->arquivo()));
  }

  void cleanup() {
    estacaoA.fechar();
    estacaoB.fechar();
    banco.reset();
  }

  // Whatever workstation B starts on the period while A's run holds it is refused at once,
  // naming the period; A's run then ends with every employee and every typed entry.
  void outraEscritaDaFolhaRecusada_data() {
    QTest::addColumn<EscritaDaFolha>("escrita");
    using F = EscritaDaFolha;
    QTest::newRow("segundo cálculo")
        << F([](bd::Conexao& c) { Motor(c).calcula(kMes, kAno, Ajustes{}); });
    QTest::newRow("exclusão da folha")
        << F([](bd::Conexao& c) { exclusao::ExcluiFolha(c, kMes, kAno); });
    QTest::newRow("exclusão de evento") << F([](bd::Conexao& c) {
      exclusao::ExcluiEvento(c, kMes, kAno, QStringLiteral("600"),
                             exclusao::ServidoresDaExclusao::Todos);
    });
    QTest::newRow("geração") << F([](bd::Conexao& c) {
      geracao::GeraPeriodo(c, geracao::TipoGeracao::Mensal, kMes, kAno, QStringLiteral("02"), kAno);
    });
  }
  void outraEscritaDaFolhaRecusada() {
    QFETCH(EscritaDaFolha, escrita);
    QString recusa;
    const ResumoExecucao r = executa([&] {
      try {
        escrita(estacaoB);
      } catch (const regras::FolhaEmUso& e) {
        recusa = e.texto();
      }
    });
    QCOMPARE(recusa, regras::MensagemFolhaEmUso(kMes, kAno));
    QVERIFY(recusa.contains(QStringLiteral("03/2020")));
    QCOMPARE(r.calculados, 3);
    QVERIFY(r.falhas.isEmpty());
    for (const char* s : {"00000001", "00000002", "00000003"}) {
      QCOMPARE(eventos(s), (QStringList{QStringLiteral("001"), QStringLiteral("600")}));
      QCOMPARE(liquido(s), R("850.00"));
    }
    // Once A's run is over, B runs.
    QCOMPARE(Motor(estacaoB).calcula(kMes, kAno, Ajustes{}).calculados, 3);
  }

  // What B commits during A's run is kept: an employee not yet calculated is calculated
  // with B's situation and typed entry; a typed entry of one already stored stays.
  void edicaoDeOutraEstacaoMantida() {
    const ResumoExecucao r = executa([&] {
      bd::Transacao t(estacaoB);
      t.executar(
          QStringLiteral("UPDATE MENSAL SET SITUACAO = 'DEMITIDO' WHERE IDSERVIDOR = "
                         "'00000003' AND MES = '03' AND ANO = '2020'"));
      t.confirmar();
      Insere(estacaoB, LancamentoTeste{.servidor = QStringLiteral("00000003"),
                                       .mes = kMes,
                                       .evento = QStringLiteral("601"),
                                       .tipo = QStringLiteral("D"),
                                       .valor = R("40.00"),
                                       .automatica = QStringLiteral("N")});
      Insere(estacaoB, LancamentoTeste{.servidor = QStringLiteral("00000001"),
                                       .mes = kMes,
                                       .evento = QStringLiteral("602"),
                                       .tipo = QStringLiteral("D"),
                                       .valor = R("25.00"),
                                       .automatica = QStringLiteral("N")});
    });
    QCOMPARE(r.calculados, 3);
    QVERIFY(r.falhas.isEmpty());
    QCOMPARE(texto(QStringLiteral("SELECT SITUACAO FROM MENSAL WHERE IDSERVIDOR = '00000003' "
                                  "AND MES = '03' AND ANO = '2020'")),
             QStringLiteral("DEMITIDO"));
    QCOMPARE(eventos("00000003"),
             (QStringList{QStringLiteral("001"), QStringLiteral("600"), QStringLiteral("601")}));
    QCOMPARE(liquido("00000003"), R("810.00"));
    // Stored after its employee was: kept, and counted by the next run.
    QCOMPARE(eventos("00000001"),
             (QStringList{QStringLiteral("001"), QStringLiteral("600"), QStringLiteral("602")}));
    QCOMPARE(liquido("00000001"), R("850.00"));
    QCOMPARE(Motor(estacaoB).calcula(kMes, kAno, Ajustes{}).calculados, 3);
    QCOMPARE(liquido("00000001"), R("825.00"));
  }

  // Closing the period during a run is refused, by the check every closing asks and by the
  // row itself; the period stays open, the run stores every employee, and closing works
  // once it is over.
  void fechamentoDuranteOCalculoRecusado() {
    GravadorMensagens msgs;
    bool recusado = false;
    std::optional<bd::ErroBanco> erro;
    const ResumoExecucao r = executa([&] {
      recusado = regras::RecusaFolhaEmUso(estacaoB, kMes, kAno);
      bd::Transacao t(estacaoB, bd::Transacao::Espera::NaoAguarda);
      try {
        t.executar(
            QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '03' "
                           "AND ANO = '2020'"));
      } catch (const bd::ErroBanco& e) {
        erro = e;
      }
    });
    QVERIFY(recusado);
    QCOMPARE(msgs.textos(), QStringList{regras::MensagemFolhaEmUso(kMes, kAno)});
    QVERIFY(erro && regras::ConflitoDeBloqueio(*erro));
    QVERIFY(!r.folhaFechada);
    QCOMPARE(r.calculados, 3);
    QCOMPARE(texto(QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE MES = '03' AND ANO = "
                                  "'2020'")),
             QStringLiteral("ABERTA"));
    QVERIFY(!regras::RecusaFolhaEmUso(estacaoB, kMes, kAno));
    QCOMPARE(estacaoB.executar(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE "
                                              "MES = '03' AND ANO = '2020'")),
             1);
    QVERIFY(Motor(estacaoA).calcula(kMes, kAno, Ajustes{}).folhaFechada);
  }
};

QTEST_MAIN(TstFolhaConcorrente)
#include "tst_folha_concorrente.moc"
