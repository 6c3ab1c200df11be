#include <QTest>

#include "app/dados/Conexao.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

namespace {

Dinheiro reais(std::int64_t centavos) {
  return Dinheiro::deCentavos(centavos);
}

// The fixture: examined period 02/2020, compared with 01/2020.
//   00000001  bond 1, bank 00001; ATIVO in both months; position 0011, centre 0012,
//             place 0013, career plan 0014
//   00000002  bond 2, bank 00104; SUSTADO in 02 and ATIVO in 01; codes 0021 to 0024;
//             group 001
//   00000003  bond 1, bank 00001; an entry in 02 but no month record
//   00000004  no entries at all
struct Lancamento {
  const char* servidor;
  const char* mes;
  const char* evento;
  const char* tipo;
  std::int64_t centavos;
};
constexpr Lancamento kLancamentos[] = {
    {"00000001", "02", "100", "C", 100000}, {"00000001", "02", "998", "D", 11000},
    {"00000001", "02", "201", "C", 0},      {"00000001", "01", "100", "C", 90000},
    {"00000001", "01", "300", "C", 0},      {"00000002", "02", "100", "C", 200000},
    {"00000002", "02", "999", "D", 5000},   {"00000002", "01", "100", "C", 180000},
    {"00000003", "02", "100", "C", 50000},  {"00000001", "03", "100", "C", 77700},
};

const QStringList kFiltros = {
    QStringLiteral("PSERVIDOR"), QStringLiteral("PSITUACAO"), QStringLiteral("PCARGO"),
    QStringLiteral("PCENTRO"),   QStringLiteral("PLOCACAO"),  QStringLiteral("PPCCS"),
    QStringLiteral("PVINCULO"),  QStringLiteral("PBANCO"),    QStringLiteral("PGRUPOSERVIDORES"),
};

struct Figuras {
  int quantidade = 0;
  Dinheiro valor;
};

}  // namespace

// The two audit procedures of the schema upgrade, on a small fixture.
class TstAuditoria : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco;
  bd::Conexao& con() { return banco->conexao(); }

  bd::Linhas chama(const QString& procedimento, const QString& filtro = {},
                   const QString& valor = {}) {
    QStringList marcadores;
    bd::Parametros p;
    p(QStringLiteral("MA"), QStringLiteral("02"))(QStringLiteral("AA"), QStringLiteral("2020"));
    p(QStringLiteral("MC"), QStringLiteral("01"))(QStringLiteral("AC"), QStringLiteral("2020"));
    for (const QString& f : kFiltros) {
      marcadores.append(QLatin1Char(':') + f);
      p(f, f == filtro ? valor : QStringLiteral("0"));
    }
    return con().consultar(QStringLiteral("SELECT * FROM %1(:MA, :AA, :MC, :AC, %2)")
                               .arg(procedimento, marcadores.join(QStringLiteral(", "))),
                           p);
  }

  // The expected figures of the rows of `servidores` in month `mes`, for an event or a kind.
  static Figuras soma(const QStringList& servidores, const char* mes, const QString& evento,
                      const QString& tipo = {}) {
    Figuras f;
    for (const Lancamento& l : kLancamentos) {
      if (!servidores.contains(QString::fromLatin1(l.servidor)) || qstrcmp(l.mes, mes) != 0 ||
          l.centavos <= 0)
        continue;
      if (!evento.isEmpty() && evento != QString::fromLatin1(l.evento)) continue;
      if (!tipo.isEmpty() && tipo != QString::fromLatin1(l.tipo)) continue;
      ++f.quantidade;
      f.valor += reais(l.centavos);
    }
    return f;
  }

 private slots:
  void init() {
    banco = std::make_unique<BancoTeste>();
    Insere(con(), ServidorTeste{.id = "00000001", .nome = "ANA"});
    Insere(con(),
           ServidorTeste{.id = "00000002", .nome = "BRUNO", .vinculo = "2", .banco = "00104"});
    Insere(con(), ServidorTeste{.id = "00000003", .nome = "CAIO"});
    Insere(con(), ServidorTeste{.id = "00000004", .nome = "DORA"});
    for (const char* mes : {"01", "02"}) {
      Insere(con(), MensalTeste{.servidor = "00000001",
                                .mes = mes,
                                .cargo = "0011",
                                .centro = "0012",
                                .locacao = "0013",
                                .pccs = "0014"});
      Insere(con(), MensalTeste{.servidor = "00000002",
                                .mes = mes,
                                .situacao = qstrcmp(mes, "02") == 0 ? "SUSTADO" : "ATIVO",
                                .cargo = "0021",
                                .centro = "0022",
                                .locacao = "0023",
                                .pccs = "0024"});
    }
    InsereNoGrupo(con(), QStringLiteral("001"), QStringLiteral("00000002"));
    for (const char* e : {"201", "300"})
      Insere(con(), EventoTeste{.id = e});
    for (const Lancamento& l : kLancamentos)
      Insere(con(), LancamentoTeste{.servidor = l.servidor,
                                    .mes = l.mes,
                                    .evento = l.evento,
                                    .tipo = l.tipo,
                                    .valor = reais(l.centavos)});
  }
  void cleanup() { banco.reset(); }

  void eventosSemFiltro() {
    QHash<QString, bd::Linha> porEvento;
    for (const auto& l : chama(QStringLiteral("SP_AUDITORIA01")))
      porEvento.insert(l["S_IDEVENTO"].texto(), l);
    // 201 has only a zero row in the examined month: not a candidate. The built-in
    // events without entries are not either.
    QCOMPARE(QSet<QString>(porEvento.keyBegin(), porEvento.keyEnd()),
             (QSet<QString>{QStringLiteral("100"), QStringLiteral("998"), QStringLiteral("999"),
                            QStringLiteral("300")}));
    const bd::Linha& salario = porEvento[QStringLiteral("100")];
    QCOMPARE(salario["S_EVENTO"].texto(), QStringLiteral("Salário base"));
    QCOMPARE(salario["S_TIPO"].texto(), QStringLiteral("C"));
    QCOMPARE(salario["S_VALORATUAL"].dinheiro(), reais(350000));
    QCOMPARE(salario["S_QUANTATUAL"].inteiro(), 3);
    QCOMPARE(salario["S_VALORCOMPARA"].dinheiro(), reais(270000));
    QCOMPARE(salario["S_QUANTCOMPARA"].inteiro(), 2);
    QCOMPARE(porEvento[QStringLiteral("998")]["S_VALORATUAL"].dinheiro(), reais(11000));
    QCOMPARE(porEvento[QStringLiteral("998")]["S_QUANTCOMPARA"].inteiro(), 0);
  }

  void eventoSoComZerosNoPeriodoComparadoVemZerado() {
    for (const auto& l : chama(QStringLiteral("SP_AUDITORIA01"))) {
      if (l["S_IDEVENTO"].texto() != QStringLiteral("300")) continue;
      QCOMPARE(l["S_VALORATUAL"].dinheiro(), Dinheiro());
      QCOMPARE(l["S_QUANTATUAL"].inteiro(), 0);
      QCOMPARE(l["S_VALORCOMPARA"].dinheiro(), Dinheiro());
      QCOMPARE(l["S_QUANTCOMPARA"].inteiro(), 0);
      QVERIFY(!l["S_VALORCOMPARA"].nulo());
      return;
    }
    QFAIL("event 300 missing");
  }

  // One case per filter: the employees whose rows pass, in each period.
  void filtros_data() {
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("passamAtual");
    QTest::addColumn<QStringList>("passamCompara");
    const QString s1 = QStringLiteral("00000001"), s2 = QStringLiteral("00000002"),
                  s3 = QStringLiteral("00000003");
    auto caso = [](const char* nome, const char* filtro, const char* valor, QStringList atual,
                   QStringList compara) {
      QTest::newRow(nome) << QString::fromLatin1(filtro) << QString::fromLatin1(valor) << atual
                          << compara;
    };
    caso("nenhum", "", "", {s1, s2, s3}, {s1, s2});
    caso("servidor", "PSERVIDOR", "00000003", {s3}, {});
    caso("situação", "PSITUACAO", "SUSTADO", {s2}, {});
    caso("cargo", "PCARGO", "0011", {s1}, {s1});
    caso("centro", "PCENTRO", "0022", {s2}, {s2});
    caso("locação", "PLOCACAO", "0023", {s2}, {s2});
    caso("pccs", "PPCCS", "0014", {s1}, {s1});
    caso("vínculo", "PVINCULO", "1", {s1, s3}, {s1});
    caso("banco", "PBANCO", "00104", {s2}, {s2});
    caso("grupo", "PGRUPOSERVIDORES", "001", {s2}, {s2});
  }

  void filtros() {
    QFETCH(QString, filtro);
    QFETCH(QString, valor);
    QFETCH(QStringList, passamAtual);
    QFETCH(QStringList, passamCompara);

    // Events: the candidates do not depend on the filters, the figures do.
    const auto eventos = chama(QStringLiteral("SP_AUDITORIA01"), filtro, valor);
    QCOMPARE(eventos.size(), 4);
    for (const auto& l : eventos) {
      const QString e = l["S_IDEVENTO"].texto();
      const Figuras atual = soma(passamAtual, "02", e);
      const Figuras compara = soma(passamCompara, "01", e);
      QCOMPARE(l["S_QUANTATUAL"].inteiro(), atual.quantidade);
      QCOMPARE(l["S_VALORATUAL"].dinheiro(), atual.valor);
      QCOMPARE(l["S_QUANTCOMPARA"].inteiro(), compara.quantidade);
      QCOMPARE(l["S_VALORCOMPARA"].dinheiro(), compara.valor);
    }

    // Employees: every employee comes back; those outside the filter with zeros.
    const auto servidores = chama(QStringLiteral("SP_AUDITORIA02"), filtro, valor);
    QCOMPARE(servidores.size(), 4);
    for (const auto& l : servidores) {
      const QString s = l["S_IDSERVIDOR"].texto();
      const QStringList a = passamAtual.contains(s) ? QStringList{s} : QStringList{};
      const QStringList c = passamCompara.contains(s) ? QStringList{s} : QStringList{};
      const Figuras ca = soma(a, "02", {}, QStringLiteral("C"));
      const Figuras da = soma(a, "02", {}, QStringLiteral("D"));
      const Figuras cc = soma(c, "01", {}, QStringLiteral("C"));
      const Figuras dc = soma(c, "01", {}, QStringLiteral("D"));
      QCOMPARE(l["S_QUANTCREDITOATUAL"].inteiro(), ca.quantidade);
      QCOMPARE(l["S_VALORCREDITOATUAL"].dinheiro(), ca.valor);
      QCOMPARE(l["S_QUANTDEBITOATUAL"].inteiro(), da.quantidade);
      QCOMPARE(l["S_VALORDEBITOATUAL"].dinheiro(), da.valor);
      QCOMPARE(l["S_QUANTCREDITOCOMPARA"].inteiro(), cc.quantidade);
      QCOMPARE(l["S_VALORCREDITOCOMPARA"].dinheiro(), cc.valor);
      QCOMPARE(l["S_QUANTDEBITOCOMPARA"].inteiro(), dc.quantidade);
      QCOMPARE(l["S_VALORDEBITOCOMPARA"].dinheiro(), dc.valor);
    }
  }

  void servidorTrazNomeEAdmissao() {
    for (const auto& l : chama(QStringLiteral("SP_AUDITORIA02"))) {
      if (l["S_IDSERVIDOR"].texto() != QStringLiteral("00000002")) continue;
      QCOMPARE(l["S_SERVIDOR"].texto(), QStringLiteral("BRUNO"));
      QCOMPARE(l["S_D_ADMISSAO"].data(), QDate(2010, 1, 4));
      QCOMPARE(l["S_VALORCREDITOATUAL"].dinheiro(), reais(200000));
      QCOMPARE(l["S_VALORDEBITOATUAL"].dinheiro(), reais(5000));
      return;
    }
    QFAIL("employee 00000002 missing");
  }
};

QTEST_GUILESS_MAIN(TstAuditoria)
#include "tst_auditoria.moc"
