#include <QTest>
#include <functional>

#include "TresCalculados.h"
#include "app/dados/Transacao.h"
#include "app/planilha/PlanilhaCsv.h"
#include "consignments/ImportacaoConsignados.h"
#include "imports/planilhas/ImportacaoMensal.h"
#include "payroll/Motor.h"
#include "payroll/ferramentas/AjustesCadastro.h"
#include "payroll/ferramentas/LancamentoEvento.h"
#include "payroll/ferramentas/Propriedades.h"
#include "rules/ReservaFolha.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/ServidorFirebirdTeste.h"
#include "support/SessaoTeste.h"

using namespace calculo;

// A writer of the period's entries or month records outside the run, on one workstation's
// connection, telling its progress.
using EscritorDaFolha = std::function<void(bd::Conexao&, const Progresso&)>;
Q_DECLARE_METATYPE(EscritorDaFolha)
Q_DECLARE_METATYPE(Trabalho)

namespace {

const QString kMes = QStringLiteral("03");
const QString kAno = QStringLiteral("2020");

planilha::PlanilhaCsv planilhaDe(const QString& texto) {
  return planilha::PlanilhaCsv::deBytes(texto.toUtf8());
}

// The monthly sheet: a debit of event 700 for each of the three employees.
planilha::PlanilhaCsv planilhaMensal() {
  QString texto = QStringLiteral("A;B;C;D;E\r\n");
  for (const char* s : {"1", "2", "3"})
    texto += QStringLiteral(";;;;%1;;;;;;;;;700;DESCONTO DA PLANILHA;;0;12,34\r\n")
                 .arg(QString::fromLatin1(s));
  return planilhaDe(texto);
}

}  // namespace

// Two workstations on one database, through the private Firebird server: the imports and
// bulk tools that write a period's entries or month records hold the period for their whole
// write, as a run does. A run started on another workstation while one writes is refused
// naming the period, a writer started while a run holds the period is refused the same way,
// and once both are over every month record's totals agree with its entries.
class TstEscritoresDaFolha : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  bd::Conexao estacaoA, estacaoB;

  // Month records of the period whose totals differ from the sum of their entries.
  int totaisDivergentes() { return TotaisDivergentes(estacaoA); }
  int lancamentos(const char* evento) {
    return int(estacaoA
                   .valor(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE MES = '03' AND "
                                         "ANO = '2020' AND IDEVENTO = :E"),
                          {{QStringLiteral("E"), QString::fromLatin1(evento)}})
                   .inteiro());
  }

 private slots:
  // The built-in events that "Zerar valores mensais" makes again come from the session.
  void initTestCase() { PreparaSessaoTeste(); }

  // Three employees of 03/2020, calculated: a credit of 1.000,00 (event 001) each.
  void init() {
    EXIGE_SERVIDOR_FIREBIRD(servidor);
    banco.emplace();
    bd::Conexao& c = banco->conexao();
    QVERIFY(InsereTresCalculados(c));
    banco->fechar();  // the server takes the file over
    estacaoA.abrir(servidor.parametros(banco->arquivo()));
    estacaoB.abrir(servidor.parametros(banco->arquivo()));
  }

  void cleanup() {
    estacaoA.fechar();
    estacaoB.fechar();
    banco.reset();
  }

  void escritores_data() {
    QTest::addColumn<EscritorDaFolha>("escritor");
    QTest::addColumn<QString>("evento");     // the event it books into the period
    QTest::addColumn<Trabalho>("trabalho");  // how a workstation it keeps out is told of it
    using E = EscritorDaFolha;
    QTest::newRow("importação de consignados") << E([](bd::Conexao& c, const Progresso& p) {
      consignados::ImportaSimples(c,
                                  planilhaDe(QStringLiteral("x;00000001;;;15,00\r\n"
                                                            "x;00000002;;;16,00\r\n"
                                                            "x;00000003;;;17,00\r\n")),
                                  ::Periodo::LeCampos(kMes, kAno), p);
    }) << "088" << Trabalho::ImportacaoConsignados;
    QTest::newRow("planilha mensal") << E([](bd::Conexao& c, const Progresso& p) {
      importacoes::GravaMensal(c, planilhaMensal(), ::Periodo::LeCampos(kMes, kAno), false, p);
    }) << "700" << Trabalho::PlanilhaMensal;
    QTest::newRow("planilha mensal zerando") << E([](bd::Conexao& c, const Progresso& p) {
      importacoes::GravaMensal(c, planilhaMensal(), ::Periodo::LeCampos(kMes, kAno), true, p);
    }) << "700" << Trabalho::PlanilhaMensal;
    QTest::newRow("lançar evento") << E([](bd::Conexao& c, const Progresso& p) {
      ferramentas::PedidoLancamento pedido;
      pedido.periodo = ::Periodo::LeCampos(kMes, kAno);
      pedido.evento = QStringLiteral("601");
      pedido.tipo = QStringLiteral("D");
      pedido.automatica = QStringLiteral("N");
      pedido.valor = R("25.00");
      pedido.filtros.situacao = QStringLiteral("TODOS");
      ferramentas::LancaEvento(c, pedido, p);
    }) << "601" << Trabalho::LancarEvento;
    QTest::newRow("propriedades") << E([](bd::Conexao& c, const Progresso& p) {
      ferramentas::PedidoPropriedades pedido{::Periodo::LeCampos(kMes, kAno), {}, {}};
      pedido.filtros.situacao = QStringLiteral("TODOS");
      pedido.valores.insert(QStringLiteral("DESCONTA_IRRF"), QStringLiteral("N"));
      ferramentas::AplicaPropriedades(c, pedido, p);
    }) << "" << Trabalho::Propriedades;
    QTest::newRow("PCCS pelo cargo") << E([](bd::Conexao& c, const Progresso& p) {
      ferramentas::AjustaPccsPeloCargo(c, ::Periodo::LeCampos(kMes, kAno), p);
    }) << "" << Trabalho::AjustaPccs;
  }

  // A run that workstation B starts while A writes is refused at once, naming the period; A's
  // write is whole, and B's run afterwards leaves every total in agreement with the entries.
  void calculoDuranteAEscritaRecusado_data() { escritores_data(); }
  void calculoDuranteAEscritaRecusado() {
    QFETCH(EscritorDaFolha, escritor);
    QFETCH(QString, evento);
    QFETCH(Trabalho, trabalho);
    QString recusa;
    bool tentou = false;
    escritor(estacaoA, [&](int, int) {
      if (tentou) return;
      tentou = true;
      try {
        Motor(estacaoB).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{});
      } catch (const regras::FolhaEmUso& e) {
        recusa = e.texto();
      }
    });
    QVERIFY(tentou);
    // The writer is named, not a run.
    QCOMPARE(recusa, regras::MensagemFolhaEmUso(::Periodo::LeCampos(kMes, kAno), trabalho));
    QVERIFY2(recusa.contains(NomeDoTrabalho(trabalho)), qPrintable(recusa));
    QVERIFY(!recusa.contains(QStringLiteral("calculada")));
    if (!evento.isEmpty()) QCOMPARE(lancamentos(qPrintable(evento)), 3);
    const ResumoExecucao r = Motor(estacaoB).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{});
    QCOMPARE(r.calculados, 3);
    QVERIFY(r.falhas.isEmpty());
    QCOMPARE(totaisDivergentes(), 0);
  }

  // A writer that workstation B starts while A's run holds the period is refused at once,
  // naming the period, with nothing written ("Zerar valores mensais" among them, instead of
  // the engine's "cannot update erased record"); A's run stores every employee.
  void escritaDuranteOCalculoRecusada_data() { escritores_data(); }
  void escritaDuranteOCalculoRecusada() {
    QFETCH(EscritorDaFolha, escritor);
    QFETCH(QString, evento);
    QString recusa;
    const ResumoExecucao r =
        Motor(estacaoA).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{}, [&](int feitos, int) {
          if (feitos != 1 || !recusa.isEmpty()) return;
          try {
            escritor(estacaoB, {});
            recusa = QStringLiteral("aceita");
          } catch (const regras::FolhaEmUso& e) {
            recusa = e.texto();
          }
        });
    QCOMPARE(recusa,
             regras::MensagemFolhaEmUso(::Periodo::LeCampos(kMes, kAno), Trabalho::Calculo));
    QCOMPARE(r.calculados, 3);
    QVERIFY(r.falhas.isEmpty());
    if (!evento.isEmpty()) QCOMPARE(lancamentos(qPrintable(evento)), 0);
    QCOMPARE(lancamentos("001"), 3);
    QCOMPARE(totaisDivergentes(), 0);
  }
};

QTEST_MAIN(TstEscritoresDaFolha)
#include "tst_escritores_da_folha.moc"
