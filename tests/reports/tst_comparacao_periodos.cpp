#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/esquema/AtualizacaoBanco.h"
#include "app/nucleo/uGlobal.h"
#include "reports/uRelatoriosAuditoria.h"
#include "support/DocumentoTeste.h"
#include "support/FixturasBanco.h"
#include "support/ModuloPrincipalTeste.h"

using rel::Documento;

// The audit comparisons of two payroll periods on a database made as the installation
// makes it: the two procedures, and the two listings filled as the report selector fills
// them (chosen period 01/2020, comparison period 12/2019).
class TstComparacaoPeriodos : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo_;
  bd::Conexao& con() { return modulo_->conexao(); }

  void lanca(const char* servidor, const char* mes, const char* ano, const char* evento,
             const char* tipo, const char* valor) {
    Insere(con(), LancamentoTeste{.servidor = QString::fromLatin1(servidor),
                                  .mes = QString::fromLatin1(mes),
                                  .ano = QString::fromLatin1(ano),
                                  .evento = QString::fromLatin1(evento),
                                  .tipo = QString::fromLatin1(tipo),
                                  .valor = R(valor)});
  }

  // SP_AUDITORIA01 of 01/2020 against 12/2019, every filter off but the employee's:
  // "event|current sum|current count|comparison sum|comparison count".
  QStringList porEvento(const QString& servidor = QStringLiteral("0")) {
    QStringList r;
    for (const bd::Linha& l : con().consultar(
             QStringLiteral("SELECT * FROM SP_AUDITORIA01('01', '2020', '12', '2019', :S, '0', "
                            "'0', '0', '0', '0', '0', '0', '0') ORDER BY S_IDEVENTO"),
             {{QStringLiteral("S"), servidor}}))
      r << QStringList{l[QStringLiteral("S_IDEVENTO")].texto(),
                       l[QStringLiteral("S_VALORATUAL")].dinheiro().textoSimples(),
                       QString::number(l[QStringLiteral("S_QUANTATUAL")].inteiro()),
                       l[QStringLiteral("S_VALORCOMPARA")].dinheiro().textoSimples(),
                       QString::number(l[QStringLiteral("S_QUANTCOMPARA")].inteiro())}
               .join(u'|');
    return r;
  }

  Documento lista(TFrm_RelatorioAuditoria& f, const char* mes2, const char* ano2) {
    AbreAuditoria(f, {::Periodo::De(1, 2020), {}, QStringLiteral("Todos")},
                  ::Periodo::LeCampos(QString::fromLatin1(mes2), QString::fromLatin1(ano2)));
    return f.Prepara();
  }

  static QStringList detalhes(const Documento& d) {
    QStringList r;
    for (const QString& l : CorpoDoDocumento(d))
      if (l.startsWith(QStringLiteral("DetailBand1: "))) r << l.mid(13);
    return r;
  }

 private slots:
  void init() {
    modulo_.emplace();
    Global.TituloRelatorio = QStringLiteral("Auditoria");
    Insere(con(), EventoTeste{.id = QStringLiteral("501"), .nome = QStringLiteral("GRATIFICACAO")});
    Insere(con(), EventoTeste{.id = QStringLiteral("502"), .nome = QStringLiteral("ADICIONAL")});
    Insere(con(), EventoTeste{.id = QStringLiteral("503"), .nome = QStringLiteral("ZERADO")});
    Insere(con(), EventoTeste{.id = QStringLiteral("701"),
                              .nome = QStringLiteral("EMPRESTIMO"),
                              .tipo = QStringLiteral("D")});
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000002"), .nome = QStringLiteral("BIA")});
    Insere(con(), MensalTeste{.servidor = QStringLiteral("00000001")});
    Insere(con(), MensalTeste{.servidor = QStringLiteral("00000001"),
                              .mes = QStringLiteral("12"),
                              .ano = QStringLiteral("2019")});
    Insere(con(), MensalTeste{.servidor = QStringLiteral("00000002")});
    // Ana: the same credit in both periods, a new debit; Bia: the same credit moved from
    // one event to another; an event paid only in the comparison period; an event whose
    // entries are never positive.
    lanca("00000001", "01", "2020", "501", "C", "100,00");
    lanca("00000001", "12", "2019", "501", "C", "100,00");
    lanca("00000001", "01", "2020", "701", "D", "30,00");
    lanca("00000002", "01", "2020", "502", "C", "200,00");
    lanca("00000002", "12", "2019", "501", "C", "200,00");
    lanca("00000001", "12", "2019", "502", "C", "50,00");
    lanca("00000001", "12", "2019", "503", "C", "0,00");
    lanca("00000002", "01", "2020", "503", "C", "-1,00");
  }
  void cleanup() { modulo_.reset(); }

  // Events with a positive entry in the chosen period or any entry in the comparison
  // period (503: a zero there), counted and summed per period over the positive entries; an
  // employee outside the filter counts nothing.
  void procedimentoPorEvento() {
    QCOMPARE(porEvento(), (QStringList{"501|100.00|1|300.00|2", "502|200.00|1|50.00|1",
                                       "503|0.00|0|0.00|0", "701|30.00|1|0.00|0"}));
    QCOMPARE(porEvento(QStringLiteral("00000009")),
             (QStringList{"501|0.00|0|0.00|0", "502|0.00|0|0.00|0", "503|0.00|0|0.00|0",
                          "701|0.00|0|0.00|0"}));
  }

  // Every employee, with credits and debits counted and summed per period.
  void procedimentoPorServidor() {
    const auto l = con().consultar(QStringLiteral(
        "SELECT S_IDSERVIDOR, S_QUANTCREDITOATUAL, S_VALORCREDITOATUAL, S_QUANTDEBITOATUAL, "
        "S_VALORDEBITOATUAL, S_QUANTCREDITOCOMPARA, S_VALORCREDITOCOMPARA, "
        "S_QUANTDEBITOCOMPARA, S_VALORDEBITOCOMPARA FROM SP_AUDITORIA02('01', '2020', '12', "
        "'2019', '0', '0', '0', '0', '0', '0', '0', '0', '0') ORDER BY S_IDSERVIDOR"));
    QStringList r;
    for (const bd::Linha& x : l) {
      QStringList campos;
      for (int i = 0; i < x.quantidade(); ++i)
        campos << x.valores().at(i).texto();
      r << campos.join(u'|');
    }
    QCOMPARE(r, (QStringList{"00000001|1|100,00|1|30,00|2|150,00|0|0,00",
                             "00000002|1|200,00|0|0,00|1|200,00|0|0,00"}));
  }

  // A database upgraded before has the procedures as they stand after "atualizar".
  void atualizacaoRefazOsProcedimentos() {
    con().executar(QStringLiteral("DROP PROCEDURE SP_AUDITORIA01"));
    con().executar(QStringLiteral(
        "CREATE PROCEDURE SP_AUDITORIA01 (e_mesatual VARCHAR(2), e_anoatual VARCHAR(4), "
        "e_mescompara VARCHAR(2), e_anocompara VARCHAR(4), pservidor VARCHAR(100), "
        "psituacao VARCHAR(100), pcargo VARCHAR(100), pcentro VARCHAR(100), plocacao "
        "VARCHAR(100), ppccs VARCHAR(100), pvinculo VARCHAR(100), pbanco VARCHAR(100), "
        "pgruposervidores VARCHAR(100)) RETURNS (s_idevento VARCHAR(3), s_evento VARCHAR(100), "
        "s_tipo VARCHAR(1), s_valoratual NUMERIC(15,2), s_quantatual INTEGER, s_valorcompara "
        "NUMERIC(15,2), s_quantcompara INTEGER) AS BEGIN SUSPEND; END"));
    QCOMPARE(porEvento().size(), 1);  // the old body's single row
    esquema::AtualizacaoBanco a(con());
    const auto falhas = a.executarTodos();
    QVERIFY2(falhas.isEmpty(), qPrintable(esquema::DescreveFalhas(falhas)));
    QCOMPARE(porEvento(), (QStringList{"501|100.00|1|300.00|2", "502|200.00|1|50.00|1",
                                       "503|0.00|0|0.00|0", "701|30.00|1|0.00|0"}));
  }

  // By event: counts, credit and debit of both periods and the differences; the employee
  // counts of both periods under the totals.
  void listagemPorEvento() {
    TFrm_AuditoriaEventos f(con());
    const Documento d = lista(f, "12", "2019");
    const rel::Pagina& p = d.paginas.at(0);
    QCOMPARE(TextosDaBanda(p, QStringLiteral("ColumnHeaderBand1")),
             QString::fromUtf16(
                 u"Código|Eventos|Tipo|Quant.|Quant.|Diferença|12/2019|01/2020|Crédito|Crédito|"
                 u"Diferença|12/2019|01/2020|Débito|Débito|Diferença|12/2019|01/2020|Líquido|"
                 u"Líquido|Diferença|12/2019|01/2020"));
    QCOMPARE(detalhes(d),
             (QStringList{"501|GRATIFICACAO|C|2,00|1,00|-1,00|300,00|100,00|-200,00||||||",
                          "502|ADICIONAL|C|1,00|1,00|0,00|50,00|200,00|150,00||||||",
                          "701|EMPRESTIMO|D|0,00|1,00|1,00||||0,00|30,00|30,00|||"}));
    QCOMPARE(TextosDaBanda(d.paginas.back(), QStringLiteral("SummaryBand1")),
             QString::fromUtf16(u"Total de Registros          : 000003|350,00|300,00|-50,00|"
                                u"0,00|30,00|30,00|350,00|270,00|-80,00|"
                                u"Total de Servidores 12/2019 : 000001|"
                                u"Total de Servidores 01/2020 : 000002|"
                                u"Diferença                   : 000001"));
    QCOMPARE(TextosDaBanda(p, QStringLiteral("PageFooterBand1")), QString::fromUtf16(u"Pág.  1"));
    QCOMPARE(TextosCortados(d).join(u';'), QString());
  }

  // A period compared with itself: no difference on any event, and no employee listed
  // (no page at all).
  void periodoComEleMesmo() {
    TFrm_AuditoriaEventos f107(con());
    for (const QString& l : detalhes(lista(f107, "01", "2020"))) {
      const QStringList c = l.split(u'|');
      QCOMPARE(c[5], QStringLiteral("0,00"));
      QVERIFY(c[8] == u"0,00" || c[11] == u"0,00");
    }
    TFrm_AuditoriaServidores f108(con());
    QVERIFY(lista(f108, "01", "2020").vazio());
  }

  // By employee: only the figures that changed; the same credit moved between events is no
  // change.
  void listagemPorServidor() {
    TFrm_AuditoriaServidores f(con());
    const Documento d = lista(f, "12", "2019");
    QCOMPARE(detalhes(d), QStringList{"00000001|ANA|04/01/2010|150,00|100,00|-50,00|0,00|30,00|"
                                      "30,00|150,00|70,00|-80,00"});
    QCOMPARE(TextosDaBanda(d.paginas.back(), QStringLiteral("SummaryBand1")),
             QStringLiteral("Total de Registros :|150,00|100,00|-50,00|0,00|30,00|30,00|150,00|"
                            "70,00|-80,00"));
    QCOMPARE(TextosCortados(d).join(u';'), QString());
  }
};

QTEST_MAIN(TstComparacaoPeriodos)
#include "tst_comparacao_periodos.moc"
