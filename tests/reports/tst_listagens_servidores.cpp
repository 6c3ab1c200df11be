#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "app/shell/uPadroesMenu.h"
#include "reports/RegistraRelatorios.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/JanelaPrevia.h"
#include "reports/uListagensServidores.h"
#include "support/DocumentoTeste.h"
#include "support/ModuloPrincipalTeste.h"

using rel::Documento;

namespace {

// The menu item of that title.
const ItemMenu* itemDoMenu(const QString& titulo) {
  for (const ItemMenu& i : ItensMenuPrincipal())
    if (TituloDoItem(LegendaDoItem(i)) == titulo) return &i;
  return nullptr;
}

QString t(const char16_t* s) {
  return QString::fromUtf16(s);
}

}  // namespace

// The employee listings on a real database: those the main menu previews, clicked as the
// clerk clicks them, and those the dialogs open, filled as their dialogs fill them; checked
// on the laid-out pages.
class TstListagensServidores : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo_;
  std::optional<Documento> visto_;

  bd::Conexao& con() { return modulo_->conexao(); }
  void sql(const QString& s, const bd::Parametros& p = {}) { con().executar(s, p); }

  // An employee and, when `situacao` is given, the month record of 01/2020.
  void servidor(const char* id, const char* nome, const char* cpf, const char* vinculo,
                const char* situacao, const QDate& demissao = {}, const char* pccs = nullptr) {
    sql(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, IDVINCULO, "
                       "D_ADMISSAO, D_NASCIMENTO, D_DEMISSAO, HOLERITE) VALUES (:I, :N, :C, :V, "
                       "'2010-01-04', '1980-05-01', :D, 'S')"),
        {{"I", id},
         {"N", nome},
         {"C", cpf ? bd::Valor(cpf) : bd::Valor()},
         {"V", vinculo},
         {"D", demissao.isValid() ? bd::Valor(demissao) : bd::Valor()}});
    if (situacao)
      sql(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDPCCS) "
                         "VALUES (:I, '01', '2020', :S, :P)"),
          {{"I", id}, {"S", situacao}, {"P", pccs ? bd::Valor(pccs) : bd::Valor()}});
  }

  Documento clica(const QString& titulo) {
    const ItemMenu* item = itemDoMenu(titulo);
    if (!item) throw std::logic_error("item fora do menu");
    if (!AlvoDisponivel(*item)) throw std::logic_error("listagem não registrada");
    visto_.reset();
    ExecutaItemMenu(*item, LegendaDoItem(*item), nullptr);
    if (!visto_) throw std::logic_error("nenhuma prévia");
    return *visto_;
  }

 private slots:
  void init() {
    modulo_.emplace();
    Global.NomeEstado = QStringLiteral("ESTADO DE ALAGOAS");
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
    Global.CorCabecalhoColunas = QStringLiteral("clMoneyGreen");
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasRelatorios();
    rel::InstalaVisualizador([this](const Documento& d) { visto_ = d; });
    for (const char* s : {"INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('1', 'EFETIVO')",
                          "INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('2', 'COMISSIONADO')",
                          "INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('3', 'CONTRATADO')",
                          "INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0002', 'MAGISTÉRIO')"})
      sql(QString::fromUtf8(s));
  }

  void cleanup() {
    rel::InstalaVisualizador({});
    modulo_.reset();
  }

  void mascaraCpf_data() {
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("impresso");
    QTest::newRow("completo") << "123.456.789-09"
                              << "***.456.789-**";
    QTest::newRow("curto") << "123.45"
                           << "***.45**";
    QTest::newRow("vazio") << ""
                           << "*****";
  }
  void mascaraCpf() {
    QFETCH(QString, cpf);
    QFETCH(QString, impresso);
    QCOMPARE(MascaraCpf(cpf), impresso);
  }

  // Each menu item previews its listing of the session period (01/2020): title, year or
  // period, the session's column-header colour, and the rows.
  void itensDoMenu_data() {
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("exercicio");
    QTest::addColumn<QString>("colunas");
    QTest::addColumn<QStringList>("corpo");
    const QString vinculo = t(u"Matrícula|Servidor|Vínculo|C P F|Dt.Admissão|Dt.Demissão");
    const QString ana = QStringLiteral("00000001|ANA|EFETIVO|111.111.111-11|04/01/2010|");
    const QString elis = QStringLiteral("00000005|ELIS|EFETIVO||04/01/2010|");
    QTest::newRow("35 ativos") << t(u"Relatório dos Servidores Ativos - Folha Atual")
                               << t(u"Exercício : 01/2020") << vinculo
                               << QStringList{"DetailBand1: " + ana, "DetailBand1: " + elis,
                                              "SummaryBand1: Total de Registros : 002"};
    QTest::newRow("35 sustados")
        << t(u"Relatório dos Servidores Sustados - Folha Atual") << t(u"Exercício : 01/2020")
        << vinculo
        << QStringList{"DetailBand1: 00000002|BRUNO|COMISSIONADO|111.111.111-11|04/01/2010|",
                       "SummaryBand1: Total de Registros : 001"};
    // Only the month record says who is inactive: a dismissal without one is not listed.
    QTest::newRow("35 inativos")
        << t(u"Relatório dos Servidores Inativos - Folha Atual") << t(u"Exercício : 01/2020")
        << vinculo
        << QStringList{"DetailBand1: 00000003|CARLA|EFETIVO|222.222.222-22|04/01/2010|31/12/2019",
                       "SummaryBand1: Total de Registros : 001"};
    // Every bond, those without a month record (no plan) first.
    QTest::newRow("36 por PCCS")
        << t(u"Relatório dos Servidores - Ordem PCCS") << t(u"Exercício : 2020")
        << t(u"Matrícula|Servidor|Código|PCCS|Situação|Nascimento|Dt.Admissão|C P F")
        << QStringList{
               "DetailBand1: 00000002|BRUNO|||SUSTADO|01/05/1980|04/01/2010|111.111.111-11",
               "DetailBand1: 00000003|CARLA|||DEMITIDO|01/05/1980|04/01/2010|222.222.222-22",
               "DetailBand1: 00000004|DAVI||||01/05/1980|04/01/2010|111.111.111-11",
               "DetailBand1: 00000005|ELIS|||ATIVO|01/05/1980|04/01/2010|",
               t(u"DetailBand1: 00000001|ANA|0002|MAGISTÉRIO|ATIVO|01/05/1980|04/01/2010|"
                 u"111.111.111-11"),
               "SummaryBand1: Total de Registros : 005"};
    // One line for the CPF on three bonds and one per bond, names as stored; one CPF
    // counted.
    QTest::newRow("55 duplo vínculo")
        << t(u"Servidores com Duplo Vínculo") << t(u"Exercício : 2020")
        << t(u"CPF|Servidor|Holerite ON-Line|Dt.Admissão|Situação|C P F")
        << QStringList{"DetailBand1: 111.111.111-11",
                       "QRSubDetail1: 00000001|Ana|S|04/01/2010|ATIVO|111.111.111-11",
                       "QRSubDetail1: 00000002|Bruno|S|04/01/2010|SUSTADO|111.111.111-11",
                       "QRSubDetail1: 00000004|Davi|S|04/01/2010||111.111.111-11",
                       "SummaryBand1: Total de Registros : 001"};
    const QString ativos = t(u"Matrícula|Servidor|Vínculo|Dt.Admissão|C P F");
    QTest::newRow("56 efetivos")
        << t(u"Servidores Ativos - Efetivos") << t(u"Exercício : 01/2020") << ativos
        << QStringList{"DetailBand1: 00000001|ANA|EFETIVO|04/01/2010|111.111.111-11",
                       "DetailBand1: 00000005|ELIS|EFETIVO|04/01/2010|",
                       "SummaryBand1: Total de Registros : 002"};
    QTest::newRow("56 comissionados sem ativos")
        << t(u"Servidores Ativos - Comissionados") << t(u"Exercício : 01/2020") << ativos
        << QStringList{"DetailBand1: ||||", "SummaryBand1: Total de Registros : 000"};
    // Every dismissal, oldest first, whatever the period says.
    QTest::newRow("400 demitidos")
        << t(u"Relatório dos Servidores Demitidos") << t(u"Exercício : 01/2020") << vinculo
        << QStringList{
               "DetailBand1: 00000004|DAVI|CONTRATADO|111.111.111-11|04/01/2010|"
               "30/06/2018",
               "DetailBand1: 00000003|CARLA|EFETIVO|222.222.222-22|04/01/2010|31/12/2019",
               "SummaryBand1: Total de Registros : 002"};
  }
  void itensDoMenu() {
    QFETCH(QString, titulo);
    QFETCH(QString, exercicio);
    QFETCH(QString, colunas);
    QFETCH(QStringList, corpo);
    servidor("00000001", "Ana", "111.111.111-11", "1", "ATIVO", {}, "0002");
    servidor("00000002", "Bruno", "111.111.111-11", "2", "SUSTADO");
    servidor("00000003", "Carla", "222.222.222-22", "1", "DEMITIDO", QDate(2019, 12, 31));
    servidor("00000004", "Davi", "111.111.111-11", "3", nullptr, QDate(2018, 6, 30));
    servidor("00000005", "Elis", nullptr, "1", "ATIVO");

    const Documento d = clica(titulo);
    QCOMPARE(d.titulo, titulo);
    const rel::Pagina& p = d.paginas.at(0);
    QCOMPARE(TextosDaBanda(p, QStringLiteral("PageHeaderBand1")),
             QStringList({"ESTADO DE ALAGOAS", "PREFEITURA MUNICIPAL DE TESTE", titulo, exercicio,
                          "Pág.  1"})
                 .join(u'|'));
    QCOMPARE(p.banda(QStringLiteral("ColumnHeaderBand1"))->cor.name(), QStringLiteral("#c0dcc0"));
    QCOMPARE(TextosDaBanda(p, QStringLiteral("ColumnHeaderBand1")), colunas);
    QCOMPARE(CorpoDoDocumento(d), corpo);
  }

  // No CPF shared: the header, one blank row and a count of 000.
  void duploVinculoSemCpfRepetido() {
    servidor("00000001", "Ana", "111.111.111-11", "1", "ATIVO");
    servidor("00000002", "Bruno", nullptr, "1", "ATIVO");
    servidor("00000003", "Carla", nullptr, "1", "ATIVO");
    const Documento d = clica(t(u"Servidores com Duplo Vínculo"));
    QCOMPARE(CorpoDoDocumento(d),
             QStringList({"DetailBand1: ", "SummaryBand1: Total de Registros : 000"}));
  }
};

QTEST_MAIN(TstListagensServidores)
#include "tst_listagens_servidores.moc"
