#include <QTest>
#include <functional>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/naturezas/Colunas.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/NovoOrgao.h"
#include "imports/planilhas/ImportacaoMensal.h"
#include "payroll/PrioridadeEventos.h"
#include "rules/ImportacaoEventos.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/SessaoTeste.h"

// The tools that make the event catalogue again delete the events and nothing else: the base,
// discount, fixed-base and percentage lists the clerk gave the events stay, so that the
// built-in events made again find their bases (998, 999 and 997 would otherwise come out 0,00),
// and an event an entry or a list still names stays with them.
namespace {

struct Ferramenta {
  const char* nome;
  std::function<void(bd::Conexao&)> roda;
};

QVector<Ferramenta> ferramentas() {
  return {
      {"prioridades refazendo o cadastro",
       [](bd::Conexao& c) { prioridades::AjustaPrioridades(c, true); }},
      {"importação de eventos",
       [](bd::Conexao& c) {
         regras::ImportaEventos(c, {{QStringLiteral("998"), QStringLiteral("INSS"), Dinheiro(),
                                     Dinheiro::deReais(1)}});
       }},
      {"zerar valores mensais",
       [](bd::Conexao& c) {
         const QString planilha = QStringLiteral(
             "ORD;NOME;CARGO;LOTACAO;MATRICULA;;;;;;;;;EVENTO;DESCRICAO;REFERENCIA;"
             "CREDITO;DEBITO\r\n1;ANA;;;1;;;;;;;;;010;GRATIFICACAO;;150,00;0\r\n");
         importacoes::GravaMensal(c, planilha::PlanilhaCsv::deBytes(planilha.toUtf8()),
                                  Periodo::De(3, 2020), true);
       }},
      {"empresa nova sem sistema antigo", [](bd::Conexao& c) { imp::NovoOrgao(nullptr, c); }},
  };
}

// Every list row of the built-in events, one line each.
QStringList listas(bd::Conexao& c) {
  QStringList r;
  for (const char* sql : {"SELECT 'BASE', IDEVENTO, IDEVENTO_BASE FROM EVENTOS_BASE",
                          "SELECT 'DESCONTO', IDEVENTO, IDEVENTO_DESCONTO FROM EVENTOS_DESCONTO",
                          "SELECT 'FIXA', IDEVENTO, IDBASE_FIXA FROM EVENTOS_BASEFIXA",
                          "SELECT 'PERCENTUAL', IDEVENTO, IDPERCENTUAL FROM EVENTOS_PERCENTUAL"})
    for (const bd::Linha& l :
         c.consultar(QString::fromLatin1(sql) + QStringLiteral(" ORDER BY 2, 3")))
      r << l[0].texto() + u' ' + l[1].texto() + u' ' + l[2].texto();
  return r;
}

// Each row of a table that names an event (as the declaration says) naming one the catalogue
// lacks: "EVENTOS_BASE.IDEVENTO_BASE 300".
QStringList nomeiamEventoAusente(bd::Conexao& c) {
  QStringList r;
  for (const colunas::Referencia* x : colunas::ReferenciasA(QStringLiteral("EVENTOS"))) {
    if (x->tabela == u"EVENTOS") continue;
    const QString nome = x->colunas.join(u'+');
    for (const bd::Linha& l : c.consultar(
             QStringLiteral("SELECT X.%1 FROM %2 X WHERE NOT EXISTS (SELECT 1 FROM EVENTOS E "
                            "WHERE %3)")
                 .arg(nome, x->tabela, x->liga(QStringLiteral("E"), QStringLiteral("X")))))
      r << x->tabela + u'.' + nome + u' ' + l[0].texto();
  }
  return r;
}

}  // namespace

class TstListasDosEventos : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;

 private slots:
  void initTestCase() { PreparaSessaoTeste(); }
  void init() {
    banco.emplace();
    Insere(banco->conexao(), ServidorTeste{.id = QStringLiteral("00000001")});
    // The period the monthly sheet is booked into.
    Insere(banco->conexao(), PeriodoTeste{.mes = QStringLiteral("03")});
    Insere(banco->conexao(), BaseFixaTeste{.id = QStringLiteral("0001")});
    for (const char* sql :
         {"INSERT INTO EVENTOS_BASE VALUES ('998', '101')",
          "INSERT INTO EVENTOS_BASE VALUES ('999', '101')",
          "INSERT INTO EVENTOS_DESCONTO VALUES ('999', '998')",
          "INSERT INTO EVENTOS_BASEFIXA VALUES ('997', '0001')",
          "INSERT INTO EVENTOS_PERCENTUAL (IDEVENTO, IDPERCENTUAL, D_DATA, N_PERCENTUAL) VALUES "
          "('997', '0001', '2020-01-01', 11)"})
      banco->conexao().executar(QString::fromLatin1(sql));
  }
  void cleanup() { banco.reset(); }

  void mantemAsQuatroListas_data() {
    QTest::addColumn<int>("ferramenta");
    for (int i = 0; i < ferramentas().size(); ++i)
      QTest::newRow(ferramentas()[i].nome) << i;
  }
  void mantemAsQuatroListas() {
    QFETCH(int, ferramenta);
    bd::Conexao& c = banco->conexao();
    const QStringList antes = listas(c);
    QCOMPARE(antes.size(), 5);
    ferramentas()[ferramenta].roda(c);
    QCOMPARE(listas(c), antes);
    // The built-in events are there again, with the lists they had.
    for (const char* evento : {"997", "998", "999"})
      QCOMPARE(c.valor(QStringLiteral("SELECT COUNT(*) FROM EVENTOS WHERE IDEVENTO = :E"),
                       {{QStringLiteral("E"), QString::fromLatin1(evento)}})
                   .inteiro(),
               qint64(1));
  }

  // The clerk's events that a list or an entry names (300 the base of a built-in event, 301
  // with a list of its own, 302 booked) are still there afterwards: no row names an event
  // that is gone. 303, which nothing names, goes.
  void nenhumaLinhaNomeiaEventoAusente_data() { mantemAsQuatroListas_data(); }
  void nenhumaLinhaNomeiaEventoAusente() {
    QFETCH(int, ferramenta);
    bd::Conexao& c = banco->conexao();
    for (const char* e : {"300", "301", "302", "303"})
      Insere(c, EventoTeste{.id = QString::fromLatin1(e)});
    for (const char* sql : {"INSERT INTO EVENTOS_BASE VALUES ('998', '300')",
                            "INSERT INTO EVENTOS_DESCONTO VALUES ('301', '998')",
                            "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO) VALUES "
                            "('00000001', '03', '2020', '302', 'C')"})
      c.executar(QString::fromLatin1(sql));
    QCOMPARE(nomeiamEventoAusente(c), QStringList());
    ferramentas()[ferramenta].roda(c);
    QCOMPARE(nomeiamEventoAusente(c), QStringList());
    QCOMPARE(c.valor(QStringLiteral("SELECT COUNT(*) FROM EVENTOS WHERE IDEVENTO IN ('300', "
                                    "'301')"))
                 .inteiro(),
             qint64(2));
    QCOMPARE(
        c.valor(QStringLiteral("SELECT COUNT(*) FROM EVENTOS WHERE IDEVENTO = '303'")).inteiro(),
        qint64(0));
  }

  // What "Zerar valores mensais" kept is named in its end message, with who names it.
  void zerarNomeiaOsMantidos() {
    bd::Conexao& c = banco->conexao();
    Insere(c, EventoTeste{.id = QStringLiteral("300"), .nome = QStringLiteral("ADICIONAL")});
    c.executar(QStringLiteral("INSERT INTO EVENTOS_BASE VALUES ('998', '300')"));
    const QString planilha = QStringLiteral(
        "ORD;NOME;CARGO;LOTACAO;MATRICULA;;;;;;;;;EVENTO;DESCRICAO;REFERENCIA;"
        "CREDITO;DEBITO\r\n1;ANA;;;1;;;;;;;;;010;GRATIFICACAO;;150,00;0\r\n");
    const importacoes::ResultadoMensal r = importacoes::GravaMensal(
        c, planilha::PlanilhaCsv::deBytes(planilha.toUtf8()), Periodo::De(3, 2020), true);
    const QStringList mantidos{"Evento 300 (ADICIONAL): está na base de cálculo do evento 998."};
    QCOMPARE(r.eventosMantidos, mantidos);
    QVERIFY2(r.contagem().contains(mantidos.first()), qPrintable(r.contagem()));
  }
};

QTEST_MAIN(TstListasDosEventos)
#include "tst_listas_dos_eventos.moc"
