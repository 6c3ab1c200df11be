#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/udmPrincipal.h"
#include "employees/CalculoServidor.h"
#include "employees/udmServidores.h"
#include "payroll/ExclusaoFolha.h"
#include "payroll/GeracaoPeriodo.h"
#include "payroll/Motor.h"
#include "payroll/registro/CalculoNoRegistro.h"
#include "registers/ConjuntoCadastro.h"
#include "rules/PeriodoFolha.h"
#include "rules/ReservaFolha.h"
#include "rules/TravaServidor.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorLog.h"
#include "support/GravadorMensagens.h"
#include "support/ServidorFirebirdTeste.h"
#include "support/TabelasOficiais.h"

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
    calculo::CalculaNoRegistro(*r, {::Periodo::LeCampos(kMes, kAno), Ajustes{}});
    r->postar();
    return r;
  }

  // Employee 3 in a register of `con` (workstation B's program by default), being changed.
  std::unique_ptr<cad::Conjunto> abreCadastro(bd::Conexao* con = nullptr) {
    auto r = std::make_unique<cad::Conjunto>(con ? *con : programaB->TavorConnection,
                                             srv::DescricaoRegistroServidor());
    r->abrir({{QStringLiteral("UM"), QStringLiteral("00000003")},
              {QStringLiteral("MES"), kMes},
              {QStringLiteral("ANO"), kAno}});
    r->alterar();
    return r;
  }
  // Salvar's last steps: the register's calculation, the post and the apply; the refusal's
  // text, or empty when saved.
  static QString salva(cad::Conjunto& r) {
    calculo::CalculaNoRegistro(r, {::Periodo::LeCampos(kMes, kAno), Ajustes{}});
    r.postar();
    try {
      if (const auto erro = r.aplicar()) return erro->texto();
    } catch (const cad::RecusaAplicacao& e) {
      return e.texto();
    }
    return {};
  }
  // The row of a detail level whose key column holds `chave`, made current.
  static void vaiPara(cad::Conjunto& nivel, const char* coluna, const char* chave) {
    for (int i = 0; i < nivel.quantidade(); ++i)
      if (nivel.valor(i, QString::fromLatin1(coluna)).texto() == QLatin1String(chave))
        return nivel.irPara(i);
    QFAIL("row not found");
  }
  // Employee 3's salary (101 from plan 0001 at 3.000,00) and income tax (999 on it, 2015
  // table, 189,59 less per dependant) are calculated: the month depends on his dependants and
  // absences.
  void salarioEImpostoDoServidor3() {
    bd::Conexao& c = estacaoB;
    InsereTabelasOficiais(c);
    for (const char* sql :
         {"INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'GERAL')",
          "INSERT INTO CLASSES (IDPCCS, IDCLASSE, I_ANO_INICIAL, I_ANO_FINAL) VALUES ('0001', "
          "'0001', 0, 99)",
          "INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, N_VALOR) VALUES "
          "('0001', '0001', '0001', '2019-01-01', 3000)",
          "INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('999', '101')",
          "UPDATE MENSAL SET IDPCCS = '0001', LANCA_SALARIO = 'S', DESCONTA_IRRF = 'S', "
          "DESCONTA_INSS = 'N', DESCONTA_RPPS = 'N', LANCA_ANUENIO = 'N', LANCA_TRIENIO = 'N', "
          "LANCA_QUINQUENIO = 'N', LANCA_DECENIO = 'N', LANCA_FUNCAO = 'N', DECIMO_ANIV = 'N' "
          "WHERE IDSERVIDOR = '00000003'"})
      c.executar(QString::fromLatin1(sql));
  }
  Dinheiro valor(const char* servidor, const char* evento) {
    return estacaoA
        .valor(QStringLiteral("SELECT N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = :S AND MES = "
                              "'03' AND ANO = '2020' AND IDEVENTO = :E"),
               {{QStringLiteral("S"), servidor}, {QStringLiteral("E"), evento}})
        .dinheiro();
  }

  // Workstation C, A's like, whose lock waits last `segundos`.
  void abreComEspera(bd::Conexao& c, int segundos) {
    bd::ParametrosConexao p = estacaoA.parametros();
    p.esperaBloqueio = segundos;
    c.abrir(p);
  }
  // Employee 3's month record locked in `t`, as a clerk's save under way holds it.
  void travaServidor3(bd::Transacao& t) {
    t.consultar(regras::SqlTravaMensal(QStringLiteral("MES")),
                {{QStringLiteral("S"), QStringLiteral("00000003")},
                 {QStringLiteral("MES"), kMes},
                 {QStringLiteral("ANO"), kAno}});
  }

  // An employee of 03/2020 with typed entries only: a credit of 1.000,00 and an instalment
  // of 150,00 (event 600, AUTOMATICA "N").
  static void insereServidor(bd::Conexao& c, const QString& id) {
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

  // Workstation A's run; `durante` runs once, when the first employee has been stored.
  ResumoExecucao executa(const std::function<void()>& durante) {
    bool feito = false;
    return Motor(estacaoA).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{},
                                   [&](int feitos, int) {
                                     if (feitos == 1 && !feito) {
                                       feito = true;
                                       durante();
                                     }
                                   });
  }

 private slots:
  // Three employees of 03/2020 with typed entries only (insereServidor).
  void init() {
    EXIGE_SERVIDOR_FIREBIRD(servidor);
    banco.emplace();
    bd::Conexao& c = banco->conexao();
    Insere(c, PeriodoTeste{kMes, kAno});
    // The debit B's register types names an event that exists, as its Salvar requires.
    Insere(c, EventoTeste{.id = QStringLiteral("601"),
                          .nome = QStringLiteral("DEBITO"),
                          .tipo = QStringLiteral("D")});
    for (const char* s : {"00000001", "00000002", "00000003"})
      insereServidor(c, QString::fromLatin1(s));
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
        << F([](bd::Conexao& c) { Motor(c).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{}); });
    QTest::newRow("exclusão da folha")
        << F([](bd::Conexao& c) { exclusao::ExcluiFolha(c, ::Periodo::LeCampos(kMes, kAno)); });
    QTest::newRow("exclusão de evento") << F([](bd::Conexao& c) {
      exclusao::ExcluiEvento(c, ::Periodo::LeCampos(kMes, kAno), QStringLiteral("600"),
                             exclusao::ServidoresDaExclusao::Todos);
    });
    QTest::newRow("geração") << F([](bd::Conexao& c) {
      geracao::GeraPeriodo(c, geracao::TipoGeracao::Mensal, ::Periodo::LeCampos(kMes, kAno),
                           ::Periodo::LeCampos(QStringLiteral("02"), kAno));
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
    QCOMPARE(recusa,
             regras::MensagemFolhaEmUso(::Periodo::LeCampos(kMes, kAno), Trabalho::Calculo));
    QVERIFY(recusa.contains(QStringLiteral("03/2020")));
    QCOMPARE(r.calculados, 3);
    QVERIFY(r.falhas.isEmpty());
    for (const char* s : {"00000001", "00000002", "00000003"}) {
      QCOMPARE(eventos(s), (QStringList{QStringLiteral("001"), QStringLiteral("600")}));
      QCOMPARE(liquido(s), R("850.00"));
    }
    // Once A's run is over, B runs.
    QCOMPARE(Motor(estacaoB).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{}).calculados, 3);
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
    QCOMPARE(Motor(estacaoB).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{}).calculados, 3);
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
    const ResumoExecucao r = m.calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{});
    const std::optional<bd::ErroBanco> erro = edicao.get();
    QCOMPARE(r.calculados, 3);
    QVERIFY(r.falhas.isEmpty());
    totaisConferem("00000003");
    QVERIFY2(erro && erro->conflito(), erro ? qPrintable(erro->texto()) : "");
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
    const ResumoExecucao r = m.calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{});
    const QString recusa = gravacao.get();
    QCOMPARE(r.calculados, 3);
    QVERIFY(r.falhas.isEmpty());
    const QString nome = QStringLiteral("SERVIDOR DE TESTE");
    // It finds him stored by the run since it read him.
    QCOMPARE(recusa, MensagemRegistroAlterado(QStringLiteral("o servidor 00000003 - ") + nome));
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
    const ResumoExecucao r = Motor(estacaoA).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{});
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
      // Once: the run reads him again when it meets the held entry.
      if (s != u"00000003" || outra.valid()) return;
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
    const ResumoExecucao r = m.calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{});
    outra.get();
    QCOMPARE(r.calculados, 2);
    QCOMPARE(r.falhas.size(), 1);
    const FalhaServidor& f = r.falhas[0];
    QCOMPARE(f.servidor, QStringLiteral("00000003"));
    QCOMPARE(f.nome, QStringLiteral("SERVIDOR DE TESTE"));
    // The other workstation committed as the run waited: nobody holds him any more.
    QCOMPARE(f.mensagem, regras::MensagemServidorEmGravacaoNoCalculo(
                             QStringLiteral("00000003"), QStringLiteral("SERVIDOR DE TESTE"),
                             QuemSegura(std::nullopt)));
    QVERIFY(f.mensagem.contains(QStringLiteral("00000003 - SERVIDOR DE TESTE")));
    QVERIFY(!f.mensagem.contains(QStringLiteral("deadlock")));
    QVERIFY2(f.detalhe.contains(QStringLiteral("update conflicts")), qPrintable(f.detalhe));
    QVERIFY2(log.contem(QStringLiteral("folha.calculo"),
                        {QStringLiteral("00000003"), QStringLiteral("update conflicts")}),
             qPrintable(log.tudo()));
    // He keeps what the other workstation committed.
    QCOMPARE(somaLancamentos("00000003", "C"), R("1011.00"));
  }

  // A clerk saves a dependant and an absence of employee 3 through the register while A's run
  // is calculating, before it reaches him: the run calculates him with them, and stores what
  // the register's own calculation stored, not a month worked out from what it read at its
  // start (full salary, no dependant).
  void dependenteEAfastamentoSalvosAntesDoCalculoChegar() {
    salarioEImpostoDoServidor3();
    QCOMPARE(Motor(estacaoA).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{}).calculados, 3);
    const Dinheiro salarioAntes = valor("00000003", "101");
    const Dinheiro impostoAntes = valor("00000003", "999");
    QCOMPARE(salarioAntes, R("3000.00"));
    QCOMPARE(impostoAntes, R("95.20"));  // 3.000,00 x 15 % - 354,80
    Dinheiro salarioDoCadastro, impostoDoCadastro, liquidoDoCadastro;
    QString recusa = QStringLiteral("não gravou");
    const ResumoExecucao r = executa([&] {
      const std::unique_ptr<cad::Conjunto> registro = abreCadastro();
      cad::Conjunto* dep = registro->detalhe(srv::kDependentes);
      dep->novo();
      dep->definir(QStringLiteral("IDDEPENDENTE"), QStringLiteral("1"));
      dep->definir(QStringLiteral("DEPENDENTE"), QStringLiteral("FILHA"));
      dep->definir(QStringLiteral("D_NASCIMENTO"), QDate(2015, 5, 10));
      dep->postar();
      cad::Conjunto* ausencia = registro->detalhe(srv::kSustado);
      ausencia->novo();
      ausencia->definir(QStringLiteral("MOVIMENTO"), QStringLiteral("1"));
      ausencia->definir(QStringLiteral("D_AFASTAMENTO"), QDate(2020, 3, 21));
      ausencia->definir(QStringLiteral("D_RETORNO"), QDate(2020, 4, 1));
      ausencia->postar();
      recusa = salva(*registro);
      salarioDoCadastro = valor("00000003", "101");
      impostoDoCadastro = valor("00000003", "999");
      liquidoDoCadastro = liquido("00000003");
    });
    QCOMPARE(recusa, QString());
    QCOMPARE(r.calculados, 3);
    QVERIFY(r.falhas.isEmpty());
    // The register's month: 20 of March's 31 days worked (away from the 21st on), and the
    // dependant's deduction (1.935,48 - 189,59 is below 1.903,98; without it the tax would be
    // 2,36).
    QCOMPARE(salarioDoCadastro, R("1935.48"));
    QCOMPARE(impostoDoCadastro, Dinheiro());
    QCOMPARE(valor("00000003", "101"), salarioDoCadastro);
    QCOMPARE(valor("00000003", "999"), impostoDoCadastro);
    QCOMPARE(liquido("00000003"), liquidoDoCadastro);
    totaisConferem("00000003");
  }

  // Two clerks open employee 3; A saves a change of one kind of row the register writes, then
  // B saves his own change of the same: B is refused, naming the employee, and nothing of his
  // is written; A's change stays and the month's totals agree with the entries.
  void doisUsuariosNoMesmoServidor_data() {
    using Muda = std::function<void(cad::Conjunto&, int)>;
    QTest::addColumn<Muda>("muda");
    QTest::addColumn<QString>("consulta");  // what A's change left, to be read after B's try
    QTest::addColumn<QString>("deA");
    QTest::newRow("conta") << Muda([](cad::Conjunto& r, int n) {
      r.definir(QStringLiteral("BANCO_CONTA"), QString::number(n * 111));
    }) << "SELECT BANCO_CONTA FROM SERVIDORES WHERE IDSERVIDOR = '00000003'"
                           << "000000000111";
    QTest::newRow("nome") << Muda([](cad::Conjunto& r, int n) {
      r.definir(QStringLiteral("SERVIDOR"),
                n == 1 ? QStringLiteral("JOSÉ D'ÁVILA") : QStringLiteral("JOSE DAVILA"));
    }) << "SELECT SERVIDOR FROM SERVIDORES WHERE IDSERVIDOR = '00000003'"
                          << "JOSÉ D'ÁVILA";
    QTest::newRow("parcelas de um lançamento")
        << Muda([](cad::Conjunto& r, int n) {
             cad::Conjunto* fin = r.detalhe(srv::kFinanceiro);
             vaiPara(*fin, "IDEVENTO", "600");
             fin->alterar();
             fin->definir(QStringLiteral("I_PRAZO"), n == 1 ? 5 : 7);
             fin->postar();
           })
        << "SELECT I_PRAZO FROM FINANCEIRO WHERE IDSERVIDOR = '00000003' AND MES = '03' AND "
           "ANO = '2020' AND IDEVENTO = '600'"
        << "5";
    QTest::newRow("dependente") << Muda([](cad::Conjunto& r, int n) {
      cad::Conjunto* dep = r.detalhe(srv::kDependentes);
      dep->novo();
      dep->definir(QStringLiteral("IDDEPENDENTE"), QString::number(n));
      dep->definir(QStringLiteral("DEPENDENTE"),
                   n == 1 ? QStringLiteral("ANA") : QStringLiteral("BETO"));
      dep->postar();
    }) << "SELECT LIST(DEPENDENTE) FROM DEPENDENTES WHERE IDSERVIDOR = '00000003'"
                                << "ANA";
    QTest::newRow("afastamento") << Muda([](cad::Conjunto& r, int n) {
      cad::Conjunto* a = r.detalhe(srv::kSustado);
      a->novo();
      a->definir(QStringLiteral("MOVIMENTO"), QStringLiteral("1"));
      a->definir(QStringLiteral("D_AFASTAMENTO"), QDate(2020, 3, n == 1 ? 10 : 20));
      a->postar();
    }) << "SELECT LIST(D_AFASTAMENTO) FROM SUSTADO WHERE IDSERVIDOR = '00000003'"
                                 << "2020-03-10";
    QTest::newRow("registro mensal")
        << Muda([](cad::Conjunto& r, int n) {
             r.detalhe(srv::kMensal)->definir(QStringLiteral("N_FALTAS"), n == 1 ? 2 : 3);
           })
        << "SELECT CAST(N_FALTAS AS INTEGER) FROM MENSAL WHERE IDSERVIDOR = '00000003' AND MES "
           "= '03' AND ANO = '2020'"
        << "2";
  }
  void doisUsuariosNoMesmoServidor() {
    using Muda = std::function<void(cad::Conjunto&, int)>;
    QFETCH(Muda, muda);
    QFETCH(QString, consulta);
    QFETCH(QString, deA);
    // Calculated already: a change of A's that leaves the month's totals as they were is still
    // seen.
    QCOMPARE(Motor(estacaoA).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{}).calculados, 3);
    const std::unique_ptr<cad::Conjunto> a = abreCadastro(&estacaoA);
    const std::unique_ptr<cad::Conjunto> b = abreCadastro();
    muda(*a, 1);
    QCOMPARE(salva(*a), QString());
    muda(*b, 2);
    const Dinheiro liquidoDeA = liquido("00000003");
    QCOMPARE(salva(*b),
             MensagemRegistroAlterado(QStringLiteral("o servidor 00000003 - SERVIDOR DE TESTE")));
    QCOMPARE(texto(consulta), deA);
    QCOMPARE(liquido("00000003"), liquidoDeA);
    totaisConferem("00000003");
    // B opens him again and saves: his change goes through now.
    const std::unique_ptr<cad::Conjunto> deNovo = abreCadastro();
    QCOMPARE(salva(*deNovo), QString());
  }

  // B opens employee 3 while the period is open; another workstation closes it; B's save is
  // refused, naming the period, and writes nothing.
  void gravacaoDepoisDaFolhaFechadaRecusada() {
    const std::unique_ptr<cad::Conjunto> registro = cadastroComDebito();
    estacaoA.executar(QStringLiteral(
        "UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = '03' AND ANO = '2020'"));
    QString recusa;
    try {
      if (const auto erro = registro->aplicar()) recusa = erro->texto();
    } catch (const cad::RecusaAplicacao& e) {
      recusa = e.texto();
    }
    QCOMPARE(recusa, regras::MensagemFolhaFechadaAoGravar(::Periodo::LeCampos(kMes, kAno)));
    QVERIFY(recusa.contains(QStringLiteral("03/2020")));
    QCOMPARE(eventos("00000003"), (QStringList{QStringLiteral("001"), QStringLiteral("600")}));
    QCOMPARE(liquido("00000003"), Dinheiro());
  }

  // Another workstation holds employee 3 (a clerk's save that does not end) while A's run
  // reaches him: the run waits no longer than its bounded wait, lists him as not calculated,
  // naming who holds him, and calculates the others; nothing of him is changed.
  void servidorSeguradoCalculoSegue() {
    bd::Conexao estacaoC;
    abreComEspera(estacaoC, 1);
    bd::Transacao segura(estacaoB);
    DeclaraTrabalho(segura, Trabalho::CadastroServidores);
    travaServidor3(segura);
    const ResumoExecucao r = Motor(estacaoC).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{});
    segura.desfazer();
    QCOMPARE(r.calculados, 2);
    QCOMPARE(r.falhas.size(), 1);
    QCOMPARE(r.falhas[0].servidor, QStringLiteral("00000003"));
    QCOMPARE(r.falhas[0].mensagem,
             regras::MensagemServidorEmGravacaoNoCalculo(QStringLiteral("00000003"),
                                                         QStringLiteral("SERVIDOR DE TESTE"),
                                                         QuemSegura(Trabalho::CadastroServidores)));
    QVERIFY(r.falhas[0].mensagem.contains(QStringLiteral("outro usuário no cadastro")));
    for (const char* s : {"00000001", "00000002"}) {
      QCOMPARE(liquido(s), R("850.00"));
      totaisConferem(s);
    }
    QCOMPARE(liquido("00000003"), Dinheiro());
    // Let go, he is calculated.
    QCOMPARE(Motor(estacaoC).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{}).calculados, 3);
    totaisConferem("00000003");
  }

  // While the run waits for employee 3, whom another workstation holds, the employees it
  // has stored are committed and free: a clerk's save of employee 1 goes through at once,
  // without waiting for the run. Let go, employee 3 is calculated by the same run.
  void servidoresGravadosLivresDuranteAEspera() {
    bd::Conexao estacaoC;
    abreComEspera(estacaoC, 5);
    std::optional<bd::Transacao> segura(std::in_place, estacaoB);
    travaServidor3(*segura);
    std::future<ResumoExecucao> execucao = std::async(std::launch::async, [&estacaoC] {
      return Motor(estacaoC).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{});
    });
    QThread::msleep(1500);  // the run stored 1 and 2 and waits for 3
    QVERIFY(execucao.wait_for(std::chrono::seconds(0)) == std::future_status::timeout);
    {
      bd::Transacao semEspera(estacaoB, bd::Transacao::Espera::NaoAguarda);
      QCOMPARE(semEspera.executar(QStringLiteral(
                   "UPDATE MENSAL SET N_FALTAS = 1 WHERE IDSERVIDOR = '00000001' AND MES = '03' "
                   "AND ANO = '2020'")),
               1);
      semEspera.desfazer();
    }
    QCOMPARE(liquido("00000001"), R("850.00"));
    segura.reset();
    const ResumoExecucao r = execucao.get();
    QCOMPARE(r.calculados, 3);
    QVERIFY(r.falhas.isEmpty());
    for (const char* s : {"00000001", "00000002", "00000003"}) {
      QCOMPARE(liquido(s), R("850.00"));
      totaisConferem(s);
    }
  }

  // The run's connection is cut as it stores employee 3: the employees stored with him but
  // not yet committed are gone with it. The batch commits every 50 ms, so on a slow machine
  // employees 1 and 2 may be committed before the cut; whatever the split, each employee is
  // either counted and stored, or listed and as before the run, never both or neither.
  void conexaoPerdidaListaOsNaoGravados() {
    const qint64 conexaoA =
        estacaoA.valor(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).inteiro();
    Motor m(estacaoA);
    m.aoReler([&](const QString& s) {
      if (s != u"00000003") return;
      estacaoB.executar(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :A"),
                        {{QStringLiteral("A"), conexaoA}});
    });
    const ResumoExecucao r = m.calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{});
    const QStringList todos{QStringLiteral("00000001"), QStringLiteral("00000002"),
                            QStringLiteral("00000003")};
    // Employee 3 is never stored; those before him are committed in order, if at all.
    QVERIFY(r.calculados >= 0 && r.calculados <= 2);
    QStringList listados;
    for (const FalhaServidor& f : r.falhas)
      listados << f.servidor;
    QCOMPARE(listados, todos.mid(r.calculados));
    // The stored ones lost say their store was lost; the engine's text is kept for the log.
    for (qsizetype i = 0; i + 1 < r.falhas.size(); ++i) {
      QCOMPARE(r.falhas[i].mensagem, MensagemCalculoNaoGravado(r.falhas[i].servidor, {}));
      QVERIFY(!r.falhas[i].detalhe.isEmpty());
    }
    // The counted ones hold the net pay of 850,00 the run stores; the listed ones nothing.
    for (qsizetype i = 0; i < todos.size(); ++i) {
      const bd::Valor liquido =
          estacaoB.valor(QStringLiteral("SELECT N_LIQUIDO FROM MENSAL WHERE IDSERVIDOR = :S"),
                         {{QStringLiteral("S"), todos[i]}});
      if (i < r.calculados)
        QCOMPARE(liquido.dinheiro(), R("850.00"));
      else
        QVERIFY2(liquido.nulo(), qPrintable(todos[i]));
    }
  }

  // The run's attachment is deleted on the server (an administrator's disconnect, a server's
  // time-out) while it stores a body of 400, in the middle of its statements: the run stops
  // within seconds, without another call on its dead transaction, and counts the employees it
  // stored and those it did not, listing the ones whose store went with the connection, in
  // Portuguese. What it committed is whole, the others as they were; its hold gone with the
  // attachment, another workstation's run then calculates every employee as an uninterrupted
  // run does.
  void conexaoCortadaNoMeioDoCalculo() {
    constexpr int kServidores = 400;
    for (int i = 4; i <= kServidores; ++i)
      insereServidor(estacaoB, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
    const qint64 conexaoA =
        estacaoA.valor(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).inteiro();
    std::future<void> corte;
    QElapsedTimer desdeOCorte;
    GravadorLog log;
    std::future<ResumoExecucao> execucao = std::async(std::launch::async, [&] {
      return Motor(estacaoA).calcula(
          ::Periodo::LeCampos(kMes, kAno), Ajustes{}, [&](int feitos, int) {
            if (feitos != 150 || corte.valid()) return;
            // Not waited for: the cut lands while the run goes on with its statements.
            corte = std::async(std::launch::async, [&] {
              desdeOCorte.start();
              estacaoB.executar(
                  QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :A"),
                  {{QStringLiteral("A"), conexaoA}});
            });
          });
    });
    QVERIFY2(execucao.wait_for(std::chrono::seconds(60)) == std::future_status::ready,
             "the run did not end after its connection was cut");
    const ResumoExecucao r = execucao.get();
    corte.get();
    QVERIFY2(desdeOCorte.elapsed() < 10000, qPrintable(QString::number(desdeOCorte.elapsed())));
    QVERIFY(r.conexaoPerdida);
    QVERIFY(r.avisos.isEmpty());
    QCOMPARE(r.total, kServidores);
    // Counted as stored: exactly those the database holds calculated, every one whole.
    const auto contaMensais = [&](const char* condicao) {
      return int(estacaoB
                     .valor(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '03' AND ANO "
                                           "= '2020' AND %1")
                                .arg(QLatin1String(condicao)))
                     .inteiro());
    };
    QCOMPARE(contaMensais("N_LIQUIDO = 850"), r.calculados);
    QCOMPARE(contaMensais("N_LIQUIDO IS NULL"), r.naoGravados());
    QVERIFY2(r.calculados < kServidores, qPrintable(QString::number(r.calculados)));
    QVERIFY(r.naoGravados() > 0);
    // Listed: those whose store the connection took, each in words; the rest untried.
    QVERIFY(r.falhas.size() <= r.naoGravados());
    for (const FalhaServidor& f : r.falhas) {
      QVERIFY2(f.mensagem == MensagemCalculoNaoGravado(f.servidor, {}),
               qPrintable(f.mensagem + u' ' + f.detalhe));
      QVERIFY2(!f.detalhe.isEmpty(), qPrintable(f.servidor));
      QVERIFY(estacaoB
                  .valor(QStringLiteral("SELECT N_LIQUIDO FROM MENSAL WHERE IDSERVIDOR = :S AND "
                                        "MES = '03' AND ANO = '2020'"),
                         {{QStringLiteral("S"), f.servidor}})
                  .nulo());
    }
    QVERIFY2(log.contem(QStringLiteral("folha.calculo"), {QStringLiteral("conexão perdida")}),
             qPrintable(log.tudo()));
    // A's connection, closed and opened again, works (the checks below read through it).
    estacaoA.abrir(estacaoB.parametros());

    // Workstation B, afterwards: the period is free, and its run calculates all of them.
    const ResumoExecucao deB = Motor(estacaoB).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{});
    QVERIFY(!deB.conexaoPerdida);
    QCOMPARE(deB.calculados, kServidores);
    QVERIFY(deB.falhas.isEmpty());
    QCOMPARE(contaMensais("N_LIQUIDO = 850 AND N_BRUTO = 1000 AND N_DESCONTOS = 150"), kServidores);
    for (const char* s : {"00000001", "00000150", "00000400"}) {
      QCOMPARE(eventos(s), (QStringList{QStringLiteral("001"), QStringLiteral("600")}));
      totaisConferem(s);
    }
  }

  // Closing the period during a run is refused, by the check every closing asks and by the
  // row itself; the period stays open, the run stores every employee, and closing works
  // once it is over.
  void fechamentoDuranteOCalculoRecusado() {
    GravadorMensagens msgs;
    bool recusado = false;
    std::optional<bd::ErroBanco> erro;
    const ResumoExecucao r = executa([&] {
      recusado = regras::RecusaFolhaEmUso(estacaoB, ::Periodo::LeCampos(kMes, kAno));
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
    QCOMPARE(msgs.textos(), QStringList{regras::MensagemFolhaEmUso(::Periodo::LeCampos(kMes, kAno),
                                                                   Trabalho::Calculo)});
    QVERIFY(erro && erro->conflito());
    QVERIFY(!r.folhaFechada);
    QCOMPARE(r.calculados, 3);
    QCOMPARE(texto(QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE MES = '03' AND ANO = "
                                  "'2020'")),
             QStringLiteral("ABERTA"));
    QVERIFY(!regras::RecusaFolhaEmUso(estacaoB, ::Periodo::LeCampos(kMes, kAno)));
    QCOMPARE(estacaoB.executar(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE "
                                              "MES = '03' AND ANO = '2020'")),
             1);
    QVERIFY(Motor(estacaoA).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{}).folhaFechada);
  }
};

QTEST_MAIN(TstFolhaConcorrente)
#include "tst_folha_concorrente.moc"
