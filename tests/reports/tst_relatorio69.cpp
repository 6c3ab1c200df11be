#include <QTest>
#include <optional>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "reports/RegistraRelatorios.h"
#include "reports/engine/Documento.h"
#include "reports/engine/JanelaPrevia.h"
#include "shell/uPadroesMenu.h"
#include "support/ModuloPrincipalTeste.h"

using rel::Documento;
using rel::Pagina;

// The listing of the employee groups as the main menu previews it: each group's row, its
// members under it, and the count of groups.
class TstRelatorio69 : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  std::optional<Documento> visto;
  bd::Conexao& con() { return modulo->conexao(); }

  static const ItemMenu& itemDaListagem() {
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (QString::fromUtf16(i.legenda) == u"Relatório dos Grupos de Servidores") return i;
    qFatal("menu item not found");
  }
  void executa() {
    visto.reset();
    ExecutaItemMenu(itemDaListagem(), QStringLiteral("Relatório dos &Grupos de Servidores"),
                    nullptr);
    QVERIFY(visto);
  }
  // The printed bands of the listing, in order: "G:" group rows, "S:" member rows.
  QStringList linhas() const {
    QStringList r;
    for (const Pagina& p : visto->paginas)
      for (const rel::BandaImpressa& b : p.bandas) {
        if (b.nome == u"DetailBand1") r << QStringLiteral("G:") + p.textos(b).join(u'|');
        if (b.nome == u"QRSubDetail1") r << QStringLiteral("S:") + p.textos(b).join(u'|');
      }
    return r;
  }
  QStringList resumo() const {
    const Pagina& p = visto->paginas.back();
    return p.textos(*p.banda(QStringLiteral("SummaryBand1")));
  }

 private slots:
  void init() {
    modulo.emplace();
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasRelatorios();
    Global.NomeEstado = QStringLiteral("ESTADO DE ALAGOAS");
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL");
    Global.CorFaixa1 = QStringLiteral("clSilver");
    Global.CorFaixa2 = QStringLiteral("clWhite");
    con().executar(
        QStringLiteral("INSERT INTO ORGAO (IDORGAO, ORGAO) VALUES ('12.345.678/0001-95', 'P')"));
    rel::InstalaVisualizador([this](const Documento& d) { visto = d; });
  }
  void cleanup() {
    rel::InstalaVisualizador({});
    modulo.reset();
  }

  void gruposComMembros() {
    for (const char* s :
         {"INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('001', 'PROFESSORES')",
          "INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('002', 'SEM MEMBROS')",
          "INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('003', 'VIGIAS')",
          "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000001', 'ANA')",
          "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000002', "
          "'BRUNO')",
          "INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('003', "
          "'00000001')",
          "INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('001', "
          "'00000002')",
          "INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('001', "
          "'00000001')",
          "INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('001', "
          "'00000099')"})
      con().executar(QString::fromUtf8(s));
    executa();
    QCOMPARE(Global.TituloRelatorio, QStringLiteral("Relatório dos Grupos de Servidores"));
    QCOMPARE(linhas(),
             QStringList({"G:001|PROFESSORES", "S:00000001|ANA", "S:00000002|BRUNO", "S:00000099|",
                          "G:002|SEM MEMBROS", "G:003|VIGIAS", "S:00000001|ANA"}));
    QCOMPARE(resumo(), QStringList{"Total de Registros : 003"});
    const Pagina& p = visto->paginas.front();
    QCOMPARE(p.textos(*p.banda(QStringLiteral("ColumnHeaderBand1"))),
             QStringList({"Código", "Grupos de Servidores"}));
    QCOMPARE(p.textos(*p.banda(QStringLiteral("PageHeaderBand1"))),
             QStringList({"ESTADO DE ALAGOAS", "PREFEITURA MUNICIPAL",
                          "Relatório dos Grupos de Servidores", "Exercício : 2020", "Pág.  1"}));
    // Every group row in the first colour.
    for (const Pagina& pg : visto->paginas)
      for (const rel::BandaImpressa& b : pg.bandas)
        if (b.nome == u"DetailBand1") QCOMPARE(b.cor.name(), QStringLiteral("#c0c0c0"));
    // No logo in ORGAO: no picture.
    const rel::BandaImpressa* cab = p.banda(QStringLiteral("PageHeaderBand1"));
    for (int i = cab->primeiroItem; i < cab->fimItem; ++i)
      QVERIFY(!std::holds_alternative<rel::ItemImagem>(p.itens[size_t(i)]));
  }

  void contagem_data() {
    QTest::addColumn<int>("grupos");
    QTest::addColumn<QString>("total");
    QTest::newRow("nenhum") << 0 << "Total de Registros : 000";
    QTest::newRow("doze") << 12 << "Total de Registros : 012";
  }
  void contagem() {
    QFETCH(int, grupos);
    QFETCH(QString, total);
    for (int i = 1; i <= grupos; ++i)
      con().executar(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES (:C, :N)"),
                     {{QStringLiteral("C"), QString::number(i).rightJustified(3, u'0')},
                      {QStringLiteral("N"), QStringLiteral("GRUPO %1").arg(i)}});
    executa();
    QCOMPARE(resumo(), QStringList{total});
    QCOMPARE(linhas().size(), grupos == 0 ? 1 : grupos);  // printed even when empty
  }
};

QTEST_MAIN(TstRelatorio69)
#include "tst_relatorio69.moc"
