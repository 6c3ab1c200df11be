#include <QTest>
#include <QThread>
#include <functional>
#include <future>
#include <thread>

#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/udmPrincipal.h"
#include "employees/CalculoServidor.h"
#include "employees/udmServidores.h"
#include "payroll/ExclusaoFolha.h"
#include "payroll/GeracaoPeriodo.h"
#include "payroll/Motor.h"
#include "payroll/registro/CalculoNoRegistro.h"
#include "registers/ConjuntoCadastro.h"
#include "rules/ReservaFolha.h"
#include "rules/TravaServidor.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorLog.h"
#include "support/GravadorMensagens.h"
#include "support/ServidorFirebirdTeste.h"

using namespace calculo;

// What workstation B tries on the period.
using EscritaDaFolha = std::function<void(bd::Conexao&)>;
Q_DECLARE_METATYPE(EscritaDaFolha)

// Two workstations on one database, through the private Firebird server: while a run
// calculates a period, another connection tries a second run, the period's other writers,
// an edit and a typed entry, and closing the period; and, while the run stores an employee,
// the employee register saves him. A run holds its period, nothing committed by the other
// workstation is lost, and a month's totals always agree with its entries.
class TstFolhaConcorrente : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  bd::Conexao estacaoA, estacaoB;
  // Workstation B's program, whose employee register saves on its main connection.
  std::optional<TdmPrincipal> programaB;
  TdmPrincipal* dmAnterior = nullptr;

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

  Dinheiro totalMensal(const char* servidor, const char* coluna) {
    return estacaoA
        .valor(QStringLiteral("SELECT %1 FROM MENSAL WHERE IDSERVIDOR = :S AND MES = '03' AND "
                              "ANO = '2020'")
                   .arg(QString::fromLatin1(coluna)),
               {{QStringLiteral("S"), servidor}})
        .dinheiro();
  }
  Dinheiro somaLancamentos(const char* servidor, const char* tipo) {
    return estacaoA
        .valor(QStringLiteral("SELECT COALESCE(SUM(N_VALOR), 0) FROM FINANCEIRO WHERE "
                              "IDSERVIDOR = :S AND MES = '03' AND ANO = '2020' AND TIPO = :T"),
               {{QStringLiteral("S"), servidor}, {QStringLiteral("T"), tipo}})
        .dinheiro();
  }
  // The month's totals are those of its entries as stored.
  void totaisConferem(const char* servidor) {
    QCOMPARE(totalMensal(servidor, "N_BRUTO"), somaLancamentos(servidor, "C"));
    QCOMPARE(totalMensal(servidor, "N_DESCONTOS"), somaLancamentos(servidor, "D"));
    QCOMPARE(totalMensal(servidor, "N_LIQUIDO"),
             somaLancamentos(servidor, "C") - somaLancamentos(servidor, "D"));
  }

  // Employee 3 in B's employee register, with a debit of 40,00 (event 601) typed and the
  // register's calculation done, as Salvar does before it applies.
  std::unique_ptr<cad::Conjunto> cadastroComDebito(
      const cad::DescricaoConjunto& d = srv::DescricaoRegistroServidor()) {
    auto r = std::make_unique<cad::Conjunto>(programaB->TavorConnection, d);
    r->abrir({{QStringLiteral("UM"), QStringLiteral("00000003")},
              {QStringLiteral("MES"), kMes},
              {QStringLiteral("ANO"), kAno}});
    r->alterar();
    cad::Conjunto* fin = r->detalhe(srv::kFinanceiro);
    fin->novo();
    fin->definirDireto(QStringLiteral("IDEVENTO"), QStringLiteral("601"));
    fin->definirDireto(QStringLiteral("TIPO"), QStringLiteral("D"));
    fin->definirDireto(QStringLiteral("AUTOMATICA"), QStringLiteral("N"));
    fin->definirDireto(QStringLiteral("N_VALOR"), R("40.00"));
    fin->definirDireto(QStringLiteral("I_PRAZO"), 999);
    fin->definirDireto(QStringLiteral("I_PRAZOT"), 999);
    fin->definirDireto(QStringLiteral("PRIORIDADE"), 0);
    fin->definirDireto(QStringLiteral("D_DATA"), QDate(2020, 3, 31));
    fin->postar();
    calculo::CalculaNoRegistro(*r, {kMes, kAno, Ajustes{}});
    r->postar();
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
    programaB.emplace();
    programaB->TavorConnection.abrir(servidor.parametros(banco->arquivo()));
    dmAnterior = dmPrincipal;
    dmPrincipal = &*programaB;
  }

  void cleanup() {
    dmPrincipal = dmAnterior;
    programaB.reset();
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

  // B commits a change of employee 3's month record while A's run stores him (between A's
  // reading and its store): B's statement waits for A's commit on the month record A holds,
  // and then the engine refuses it; A's totals agree with the entries, and B's change, made
  // again now, stays.
  void edicaoDuranteAGravacaoDoServidor() {
    Motor m(estacaoA);
    std::future<std::optional<bd::ErroBanco>> edicao;
    m.aoReler([&](const QString& s) {
      if (s != u"00000003") return;
      edicao = std::async(std::launch::async, [this]() -> std::optional<bd::ErroBanco> {
        try {
          bd::Transacao t(estacaoB);
          t.executar(
              QStringLiteral("UPDATE MENSAL SET N_FALTAS = 2 WHERE IDSERVIDOR = '00000003' "
                             "AND MES = '03' AND ANO = '2020'"));
          t.confirmar();
        } catch (const bd::ErroBanco& e) {
          return e;
        }
        return std::nullopt;
      });
      QThread::msleep(1000);  // B is waiting on the month record
    });
    const ResumoExecucao r = m.calcula(kMes, kAno, Ajustes{});
    const std::optional<bd::ErroBanco> erro = edicao.get();
    QCOMPARE(r.calculados, 3);
    QVERIFY(r.falhas.isEmpty());
    totaisConferem("00000003");
    QVERIFY2(erro && regras::ConflitoDeBloqueio(*erro), erro ? qPrintable(erro->texto()) : "");
    QCOMPARE(totalMensal("00000003", "N_FALTAS"), Dinheiro());
  }

  // B's employee register saves employee 3 while A's run stores him: the save waits for A's
  // commit and then finds him calculated since it read him, so it writes nothing and says
  // so, naming him; A's totals agree with the entries.
  void cadastroSalvoDuranteAGravacaoDoServidor() {
    const std::unique_ptr<cad::Conjunto> registro = cadastroComDebito();
    Motor m(estacaoA);
    std::future<QString> gravacao;
    m.aoReler([&](const QString& s) {
      if (s != u"00000003") return;
      gravacao = std::async(std::launch::async, [&registro]() -> QString {
        try {
          if (const auto erro = registro->aplicar()) return erro->texto();
        } catch (const cad::RecusaAplicacao& e) {
          return e.texto();
        }
        return {};
      });
      QThread::msleep(500);  // the save is waiting on the month record
    });
    const ResumoExecucao r = m.calcula(kMes, kAno, Ajustes{});
    const QString recusa = gravacao.get();
    QCOMPARE(r.calculados, 3);
    QVERIFY(r.falhas.isEmpty());
    const QString nome = QStringLiteral("SERVIDOR DE TESTE");
    QVERIFY2(recusa == regras::MensagemServidorAlterado(QStringLiteral("00000003"), nome, true,
                                                        kMes, kAno) ||
                 recusa == regras::MensagemServidorAlterado(QStringLiteral("00000003"), nome, false,
                                                            kMes, kAno),
             qPrintable(recusa));
    QCOMPARE(eventos("00000003"), (QStringList{QStringLiteral("001"), QStringLiteral("600")}));
    QCOMPARE(liquido("00000003"), R("850.00"));
    totaisConferem("00000003");
    // Opened again, the same save goes through and is calculated.
    const std::unique_ptr<cad::Conjunto> outra = cadastroComDebito();
    QVERIFY(!outra->aplicar());
    QCOMPARE(liquido("00000003"), R("810.00"));
    totaisConferem("00000003");
  }

  // B's employee register is saving employee 3 (it holds his month record) when A's run
  // reaches him: the run waits for B's commit and calculates him with B's entry.
  void calculoEsperaOCadastroQueGrava() {
    cad::DescricaoConjunto d = srv::DescricaoRegistroServidor();
    std::promise<void> travado;
    const auto trava = d.antesDeAplicar;
    d.antesDeAplicar = [&](bd::Transacao& t, const cad::Conjunto& c) {
      trava(t, c);
      travado.set_value();
      QThread::msleep(800);  // A's run reaches him meanwhile
    };
    const std::unique_ptr<cad::Conjunto> registro = cadastroComDebito(d);
    std::future<std::optional<bd::ErroBanco>> gravacao =
        std::async(std::launch::async, [&registro] { return registro->aplicar(); });
    travado.get_future().wait();
    const ResumoExecucao r = Motor(estacaoA).calcula(kMes, kAno, Ajustes{});
    QVERIFY(!gravacao.get());
    QCOMPARE(r.calculados, 3);
    QVERIFY(r.falhas.isEmpty());
    QCOMPARE(eventos("00000003"),
             (QStringList{QStringLiteral("001"), QStringLiteral("600"), QStringLiteral("601")}));
    QCOMPARE(liquido("00000003"), R("810.00"));
    totaisConferem("00000003");
  }

  // Another workstation holds one of employee 3's entries while A's run stores him, and
  // commits: the engine refuses A's store. The run lists him, saying in Portuguese what
  // happened and naming him, keeps the engine's text for the log, and goes on.
  void conflitoDoCalculoEmPortugues() {
    // An automatic salary entry whose switch is off: the run deletes it.
    Insere(estacaoB, LancamentoTeste{.servidor = QStringLiteral("00000003"),
                                     .mes = kMes,
                                     .evento = QStringLiteral("101"),
                                     .valor = R("10.00"),
                                     .automatica = QStringLiteral("S")});
    GravadorLog log;
    Motor m(estacaoA);
    std::future<void> outra;
    m.aoReler([&](const QString& s) {
      if (s != u"00000003") return;
      std::promise<void> segura;
      std::future<void> seguro = segura.get_future();
      outra = std::async(std::launch::async, [this, &segura] {
        bd::Transacao t(estacaoB);
        t.executar(
            QStringLiteral("UPDATE FINANCEIRO SET N_VALOR = 11 WHERE IDSERVIDOR = '00000003' "
                           "AND MES = '03' AND ANO = '2020' AND IDEVENTO = '101'"));
        segura.set_value();
        QThread::msleep(500);  // A's store waits on the entry meanwhile
        t.confirmar();
      });
      seguro.wait();
    });
    const ResumoExecucao r = m.calcula(kMes, kAno, Ajustes{});
    outra.get();
    QCOMPARE(r.calculados, 2);
    QCOMPARE(r.falhas.size(), 1);
    const FalhaServidor& f = r.falhas[0];
    QCOMPARE(f.servidor, QStringLiteral("00000003"));
    QCOMPARE(f.nome, QStringLiteral("SERVIDOR DE TESTE"));
    QCOMPARE(f.mensagem, regras::MensagemServidorEmGravacaoNoCalculo(
                             QStringLiteral("00000003"), QStringLiteral("SERVIDOR DE TESTE")));
    QVERIFY(f.mensagem.contains(QStringLiteral("00000003 - SERVIDOR DE TESTE")));
    QVERIFY(!f.mensagem.contains(QStringLiteral("deadlock")));
    QVERIFY2(f.detalhe.contains(QStringLiteral("update conflicts")), qPrintable(f.detalhe));
    QVERIFY2(log.contem(QStringLiteral("folha.calculo"),
                        {QStringLiteral("00000003"), QStringLiteral("update conflicts")}),
             qPrintable(log.tudo()));
    // He keeps what the other workstation committed.
    QCOMPARE(somaLancamentos("00000003", "C"), R("1011.00"));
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
