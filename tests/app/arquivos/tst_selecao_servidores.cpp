#include <QtTest>

#include "app/arquivos/SelecaoDeServidores.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

// The selection of a file of persons on a real database: what its query takes, and the paid
// employees it names as left out, whichever way each condition is asked.
namespace {

const Periodo kMarco = Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));

// March 2020: ANA and BRUNO active, paid 1.000,00, in centre 0001; CARLA dismissed, paid
// nothing. `centros` more centres 1001.. exist, none of them ANA's or BRUNO's.
void Cenario(bd::Conexao& con, int centros = 0) {
  con.executar(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'A')"));
  for (int i = 0; i < centros; ++i)
    con.executar(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES (:I, 'B')"),
                 {{QStringLiteral("I"), QString::number(1001 + i)}});
  for (const auto& [id, nome, situacao, bruto] :
       {std::tuple{"00000001", "ANA", "ATIVO", "1000,00"},
        std::tuple{"00000002", "BRUNO", "ATIVO", "1000,00"},
        std::tuple{"00000003", "CARLA", "DEMITIDO", "0,00"}}) {
    Insere(con, ServidorTeste{.id = QString::fromLatin1(id), .nome = QString::fromLatin1(nome)});
    Insere(con, MensalTeste{.servidor = QString::fromLatin1(id),
                            .mes = QStringLiteral("03"),
                            .situacao = QString::fromLatin1(situacao),
                            .centro = QStringLiteral("0001"),
                            .bruto = R(bruto)});
  }
}

QStringList Deixados(bd::Conexao& con, const arquivos::SelecaoDeServidores& s,
                     const bd::Parametros& p = {}) {
  bd::Transacao t(con);
  arquivos::ListaProblemas l;
  s.nomeiaDeixados(t, {kMarco}, p, l);
  return l.linhas(arquivos::Gravidade::Fora);
}

// What the file's own query takes, with its WHERE from the selection.
QStringList Tomados(bd::Conexao& con, const arquivos::SelecaoDeServidores& s,
                    const bd::Parametros& p = {}) {
  QStringList r;
  for (const bd::Linha& l : con.consultar(
           QStringLiteral("SELECT A.IDSERVIDOR FROM SERVIDORES A JOIN MENSAL B ON B.IDSERVIDOR = "
                          "A.IDSERVIDOR AND B.MES = '03' AND B.ANO = '2020' LEFT JOIN CENTROS D "
                          "ON D.IDCENTRO = B.IDCENTRO WHERE ") +
               s.onde({{QStringLiteral("S"), QStringLiteral("A")},
                       {QStringLiteral("M"), QStringLiteral("B")},
                       {QStringLiteral("C"), QStringLiteral("D")}}) +
               QStringLiteral(" ORDER BY 1"),
           p))
    r << l.valor(0).texto();
  return r;
}

// The month record's cost centre is one of :CENTRO.
arquivos::Condicao NoCentro(const char* condicao) {
  return {QString::fromLatin1(condicao),
          {QStringLiteral("{M}.IDCENTRO")},
          [](const QVector<bd::Valor>& v) { return QStringLiteral("centro ") + v[0].texto(); }};
}

}  // namespace

class TstSelecaoServidores : public QObject {
  Q_OBJECT

 private slots:
  // A condition of the register and the month record together, and one of a register with
  // more keys than a list takes: each names the one it leaves out, as the file's query leaves
  // him.
  void condicaoDeDoisLadosEMuitasChaves_data() {
    QTest::addColumn<int>("centros");
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("registro e mês") << 0
                                    << QStringLiteral(
                                           "{S}.SERVIDOR <> 'BRUNO' OR "
                                           "{M}.IDCENTRO <> '0001'")
                                    << QStringLiteral("centro 0001 na folha 03/2020");
    QTest::newRow("1.200 centros")
        << 1200 << QStringLiteral("{C}.IDCENTRO <> '0001' OR {C}.IDCENTRO IS NULL")
        << QStringLiteral("centro 0001 na folha 03/2020");
  }
  void condicaoDeDoisLadosEMuitasChaves() {
    QFETCH(int, centros);
    QFETCH(QString, condicao);
    QFETCH(QString, motivo);
    BancoTeste banco;
    Cenario(banco.conexao(), centros);
    const arquivos::SelecaoDeServidores s({arquivos::CentroDoMes()}, {},
                                          {arquivos::Ativo(), NoCentro(qPrintable(condicao))});
    const QStringList deixados = Deixados(banco.conexao(), s);
    if (centros == 0) {
      QCOMPARE(deixados, QStringList{QStringLiteral("00000002 - BRUNO: ") + motivo});
      QCOMPARE(Tomados(banco.conexao(), s), QStringList{QStringLiteral("00000001")});
    } else {
      // Both are in centre 0001, which the condition refuses.
      QCOMPARE(deixados, (QStringList{QStringLiteral("00000001 - ANA: ") + motivo,
                                      QStringLiteral("00000002 - BRUNO: ") + motivo}));
      QCOMPARE(Tomados(banco.conexao(), s), QStringList());
    }
  }

  // A flag left NULL takes nobody, in the file and in the check alike; a paid employee outside
  // a condition's reach (another file's) is not named; the universe is never named.
  void nuloAlcanceEUniverso() {
    BancoTeste banco;
    Cenario(banco.conexao());
    banco.conexao().executar(
        QStringLiteral("UPDATE SERVIDORES SET SICAP = IIF(IDSERVIDOR = '00000002', NULL, 'S')"));
    const arquivos::Condicao marcado =
        arquivos::Marcado(QStringLiteral("SICAP"), QStringLiteral("para o SICAP"));
    const arquivos::SelecaoDeServidores s({}, {}, {arquivos::Ativo(), marcado});
    QCOMPARE(Deixados(banco.conexao(), s),
             QStringList{QStringLiteral("00000002 - BRUNO: não marcado para o SICAP")});
    QCOMPARE(Tomados(banco.conexao(), s), QStringList{QStringLiteral("00000001")});
    arquivos::Condicao foraDoAlcance = marcado;
    foraDoAlcance.alcance = QStringLiteral("{S}.SERVIDOR <> 'BRUNO'");
    QCOMPARE(Deixados(banco.conexao(),
                      arquivos::SelecaoDeServidores({}, {}, {arquivos::Ativo(), foraDoAlcance})),
             QStringList());
    QCOMPARE(Deixados(banco.conexao(),
                      arquivos::SelecaoDeServidores({}, {QStringLiteral("{S}.IDSERVIDOR = :SO")},
                                                    {arquivos::Ativo(), marcado}),
                      {{QStringLiteral("SO"), QStringLiteral("00000001")}}),
             QStringList());
  }
};

QTEST_GUILESS_MAIN(TstSelecaoServidores)
#include "tst_selecao_servidores.moc"
