#include <QTest>
#include <memory>
#include <optional>

#include "FolhaPeriodoTeste.h"
#include "reports/uFrm_ServidoresEvento.h"
#include "support/ModuloPrincipalTeste.h"

using namespace folha_teste;

// The employees with an entry of one event in a period, in each of the five scopes: which
// entries are listed, the count and the sum, and the header.
class TstServidoresEvento : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

  // ANA: 100,00; BRUNO: -30,00; CARLA: 50,00 but inactive; DIEGO: 0,00; EVA: another event.
  // All in cost centre and work place 0001, bond 1; ANA and BRUNO do not launch the salary
  // automatically.
  void periodo() {
    con().executar(
        QStringLiteral("UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES "
                       "('500', 'EMPRESTIMO', 'D') MATCHING (IDEVENTO)"));
    con().executar(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0001', 'VIGIA')"));
    const struct {
      const char* nome;
      const char* situacao;
      const char* evento;
      const char* valor;
      const char* lancaSalario;
    } linhas[] = {{"ANA", "ATIVO", "500", "100.00", "N"},
                  {"BRUNO", "ATIVO", "500", "-30.00", "N"},
                  {"CARLA", "INATIVO", "500", "50.00", "N"},
                  {"DIEGO", "ATIVO", "500", "0.00", "N"},
                  {"EVA", "ATIVO", "501", "10.00", "S"}};
    int n = 0;
    for (const auto& l : linhas) {
      const QString id = Matricula(++n);
      Servidor(con(), ServidorTeste{.id = id, .nome = QString::fromLatin1(l.nome)},
               MensalTeste{.servidor = {},
                           .situacao = QString::fromLatin1(l.situacao),
                           .cargo = QStringLiteral("0001"),
                           .centro = QStringLiteral("0001"),
                           .locacao = QStringLiteral("0001")});
      con().executar(
          QStringLiteral("UPDATE MENSAL SET LANCA_SALARIO = :L WHERE IDSERVIDOR = :ID"),
          {{QStringLiteral("L"), QString::fromLatin1(l.lancaSalario)}, {QStringLiteral("ID"), id}});
      Insere(con(),
             LancamentoTeste{id, QStringLiteral("01"), QStringLiteral("2020"),
                             QString::fromLatin1(l.evento), QStringLiteral("D"), R(l.valor)});
    }
    con().executar(QStringLiteral("UPDATE FINANCEIRO SET I_PRAZO = 2, I_PRAZOT = 10"));
  }
  static std::unique_ptr<TFrm_ServidoresEvento> formulario(bd::Conexao& c, int membro) {
    switch (membro) {
      case 41:
        return std::make_unique<TFrm_ServidoresEventoFiltros>(c);
      case 42:
        return std::make_unique<TFrm_ServidoresEventoCentros>(c);
      case 43:
        return std::make_unique<TFrm_ServidoresEventoLocacoes>(c);
      case 59:
        return std::make_unique<TFrm_ServidoresEventoVinculos>(c);
      default:
        return std::make_unique<TFrm_ServidoresEventoSemSalarioAutomatico>(c);
    }
  }
  static ValoresPeriodo valores(const QString& um = QStringLiteral("0001"),
                                const QString& dois = QStringLiteral("0001")) {
    ValoresPeriodo v;
    v.periodo = ::Periodo::De(1, 2020);
    v.um = um;
    v.dois = dois;
    return v;
  }
  static QStringList nomes(const rel::Documento& d) {
    QStringList r;
    for (const QString& l : Bandas(d, QStringLiteral("DetailBand1")))
      r << l.section(u'|', 1, 1) + u' ' + l.section(u'|', -1);
    return r;
  }

 private slots:
  void init() {
    modulo.emplace();
    Cabecalho();
    Insere(con(), OrgaoTeste{});
  }
  void cleanup() { modulo.reset(); }

  // 41 and 74 keep a negative entry, which subtracts; the range members leave it out.
  void lancamentosListados_data() {
    QTest::addColumn<int>("membro");
    QTest::addColumn<QString>("um");
    QTest::addColumn<QStringList>("listados");
    QTest::addColumn<QString>("resumo");
    QTest::newRow("41") << 41 << "0001" << QStringList{"ANA 100,00", "BRUNO -30,00", "CARLA 50,00"}
                        << "Total de Registros : 000003|120,00";
    QTest::newRow("42") << 42 << "0001" << QStringList{"ANA 100,00"}
                        << "Total de Registros : 000001|100,00";
    QTest::newRow("43") << 43 << "0001" << QStringList{"ANA 100,00"}
                        << "Total de Registros : 000001|100,00";
    QTest::newRow("59") << 59 << "1" << QStringList{"ANA 100,00"}
                        << "Total de Registros : 000001|100,00";
    QTest::newRow("74") << 74 << "" << QStringList{"ANA 100,00", "BRUNO -30,00"}
                        << "Total de Registros : 000002|70,00";
  }
  void lancamentosListados() {
    QFETCH(int, membro);
    QFETCH(QString, um);
    QFETCH(QStringList, listados);
    QFETCH(QString, resumo);
    periodo();
    auto f = formulario(con(), membro);
    f->Abre(valores(um, um), QStringLiteral("500"), QStringLiteral("EMPRESTIMO"));
    const rel::Documento d = f->Prepara();
    QCOMPARE(nomes(d), listados);
    QCOMPARE(Bandas(d, QStringLiteral("SummaryBand1")), QStringList{resumo});
  }

  void lancaSalarioSomenteN() {
    periodo();
    con().executar(
        QStringLiteral("UPDATE MENSAL SET LANCA_SALARIO = 'S' WHERE IDSERVIDOR = "
                       "'00000002'"));
    TFrm_ServidoresEventoSemSalarioAutomatico f(con());
    f.Abre(valores(), QStringLiteral("500"), QStringLiteral("EMPRESTIMO"));
    const rel::Documento d = f.Prepara();
    QCOMPARE(nomes(d), QStringList{"ANA 100,00"});
    QVERIFY(Bandas(d, QStringLiteral("PageHeaderBand1"))[0].contains(
        u"|Relatório dos Servidores(sem Salário Automático) utilizando Evento : 500 - "
        u"EMPRESTIMO|Folha : 01/2020|"));
  }

  void linhaCompletaECabecalho() {
    periodo();
    TFrm_ServidoresEventoCentros f(con());
    ValoresPeriodo v = valores();
    v.nomeUm = QStringLiteral("SAUDE");
    v.dois = QStringLiteral("0003");
    v.nomeDois = QStringLiteral("OBRAS");
    f.Abre(v, QStringLiteral("500"), QStringLiteral("EMPRESTIMO"));
    const rel::Documento d = f.Prepara();
    QCOMPARE(Bandas(d, QStringLiteral("DetailBand1")),
             QStringList{"00000001|ANA||VIGIA|2|10|100,00"});
    QCOMPARE(Bandas(d, QStringLiteral("ColumnHeaderBand1")),
             QStringList{"Matricula|Servidor|CPF|Cargo|Prazo|Prazo Total|Valor Rubrica"});
    const QString cabecalho = Bandas(d, QStringLiteral("PageHeaderBand1"))[0];
    QVERIFY2(cabecalho.startsWith(
                 u"ESTADO DE ALAGOAS|PREFEITURA MUNICIPAL|Relatório dos Servidores utilizando "
                 u"Evento : 500 - EMPRESTIMO|Folha : 01/2020|Pág.  1|"),
             qPrintable(cabecalho));
    // The range closes the header; the date and time of printing stand before it.
    QVERIFY(cabecalho.endsWith(u"|0001 - SAUDE a 0003 - OBRAS"));
    QCOMPARE(cabecalho.split(u'|').size(), 8);
    QCOMPARE(d.paginas[0].banda(QStringLiteral("ColumnHeaderBand1"))->cor.name(),
             QStringLiteral("#c0dcc0"));
    QCOMPARE(d.configuracao.orientacao, rel::Orientacao::Retrato);
  }

  void comNascimentoNaPaisagem() {
    periodo();
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET D_NASCIMENTO = '1980-03-02', CPF = "
                       "'123.456.789-09' WHERE IDSERVIDOR = '00000001'"));
    TFrm_ServidoresEventoFiltros f(con());
    ValoresPeriodo v = valores();
    v.filtros.PSERVIDOR = Matricula(1);
    v.selecionado = QStringLiteral("Servidor : 00000001");
    f.Abre(v, QStringLiteral("500"), QStringLiteral("EMPRESTIMO"));
    const rel::Documento d = f.Prepara();
    QCOMPARE(Bandas(d, QStringLiteral("DetailBand1")),
             QStringList{"00000001|ANA|02/03/1980|123.456.789-09|VIGIA|2|10|100,00"});
    QCOMPARE(Bandas(d, QStringLiteral("ColumnHeaderBand1")),
             QStringList{"Matricula|Servidor|Dt.Nascimento|CPF|Cargo|Prazo|Prazo Total|Valor "
                         "Rubrica"});
    QVERIFY(Bandas(d, QStringLiteral("PageHeaderBand1"))[0].contains(
        u"|Folha : 01/2020|Servidor : 00000001|"));
    QCOMPARE(d.configuracao.orientacao, rel::Orientacao::Paisagem);
  }

  // 41 prints nothing for no entry; the others a blank row and a count of zero.
  void semLancamentos_data() {
    QTest::addColumn<int>("membro");
    QTest::newRow("41") << 41;
    QTest::newRow("42") << 42;
    QTest::newRow("74") << 74;
  }
  void semLancamentos() {
    QFETCH(int, membro);
    periodo();
    auto f = formulario(con(), membro);
    f->Abre(valores(), QStringLiteral("777"), QStringLiteral("NENHUM"));
    const rel::Documento d = f->Prepara();
    if (membro == 41) {
      QVERIFY(d.vazio());
      return;
    }
    QCOMPARE(Bandas(d, QStringLiteral("DetailBand1")).size(), 1);
    QCOMPARE(Bandas(d, QStringLiteral("SummaryBand1")),
             QStringList{"Total de Registros : 000000|0,00"});
  }
};

QTEST_MAIN(TstServidoresEvento)
#include "tst_servidores_evento.moc"
