#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "bank/janelas/RegistraBanco.h"
#include "registers/ProtocoloProcura.h"
#include "registers/RegistraCadastros.h"
#include "registers/uFrm_Cadastro.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/ProcuraTeste.h"

using controles::clica;
using controles::digita;

// The payslip-service registers (receipt types and payslip batches) and their lookups, on a
// real database: computed codes, padding, the batch's defaults, the optional transmission
// date, the refusal to delete a type that batches use, and the batch lookup's choice.
class TstCadastrosHolerite : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

  std::unique_ptr<QDialog> abre(const QString& classe) {
    std::unique_ptr<QDialog> f(RegistroDeJanelas::criaJanela(classe, nullptr));
    cadastro(f)->AtivaDesativa();
    f->show();
    return f;
  }
  static TFrm_Cadastro* cadastro(const std::unique_ptr<QDialog>& f) {
    return static_cast<TFrm_Cadastro*>(f.get());
  }
  static QLineEdit* e(const std::unique_ptr<QDialog>& f, const char* nome) {
    return controles::edicao(f.get(), nome);
  }
  void tipo(const QString& codigo, const QString& nome) {
    con().executar(QStringLiteral("INSERT INTO TIPOCOMPROVANTE (IDTIPO, TIPO) VALUES (:C, :N)"),
                   {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}});
  }
  void lote(int numero, const QString& tipo = QStringLiteral("001"),
            const bd::Valor& transmissao = {}) {
    con().executar(
        QStringLiteral("INSERT INTO LOTESHOLERITES (IDLOTE, DESCRICAO, IDTIPO, MES, ANO, "
                       "D_TRANSMISSAO) VALUES (:L, :D, :T, '03', '2020', :DT)"),
        {{QStringLiteral("L"), QString::number(numero).rightJustified(9, u'0')},
         {QStringLiteral("D"), QStringLiteral("LOTE %1").arg(numero)},
         {QStringLiteral("T"), tipo},
         {QStringLiteral("DT"), transmissao}});
  }
  QStringList lotes() {
    QStringList r;
    for (const bd::Linha& l :
         con().consultar(QStringLiteral("SELECT IDLOTE FROM LOTESHOLERITES ORDER BY IDLOTE")))
      r << l[0].texto();
    return r;
  }
  bd::Linha loteGravado(const QString& numero) {
    return con()
        .consultar(QStringLiteral("SELECT IDTIPO, MES, ANO, D_TRANSMISSAO FROM "
                                  "LOTESHOLERITES WHERE IDLOTE = :L"),
                   {{QStringLiteral("L"), numero}})
        .value(0);
  }

 private slots:
  void initTestCase() {
    RegistraJanelasCadastros();
    RegistraJanelasBanco();
  }
  void init() {
    modulo.emplace();
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));
    // The periods the batches name are stored ones: the session's, and May 2021.
    Insere(con(), PeriodoTeste{.mes = QStringLiteral("03"), .ano = QStringLiteral("2020")});
    Insere(con(), PeriodoTeste{.mes = QStringLiteral("05"), .ano = QStringLiteral("2021")});
  }
  void cleanup() { modulo.reset(); }

  // The first type is "001"; the first batch "000000001" and, after 000000009, 000000010.
  void codigosCalculados_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<int>("existentes");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("primeiro tipo") << "TFrm_TipoComprovante" << 0 << "001";
    QTest::newRow("primeiro lote") << "TFrm_LotesHolerites" << 0 << "000000001";
    QTest::newRow("lote depois do 9") << "TFrm_LotesHolerites" << 9 << "000000010";
  }
  void codigosCalculados() {
    QFETCH(QString, classe);
    QFETCH(int, existentes);
    QFETCH(QString, esperado);
    for (int i = 1; i <= existentes; ++i)
      lote(i);
    GravadorMensagens msgs;
    auto f = abre(classe);
    clica(f.get(), "Botao_Novo");
    QCOMPARE(e(f, "ddd")->text(), esperado);
    digita(e(f, "C1J"), QStringLiteral("holerite mensal"));
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    const QString tabela = classe == u"TFrm_TipoComprovante" ? QStringLiteral("TIPOCOMPROVANTE")
                                                             : QStringLiteral("LOTESHOLERITES");
    const QString chave =
        classe == u"TFrm_TipoComprovante" ? QStringLiteral("IDTIPO") : QStringLiteral("IDLOTE");
    QCOMPARE(con().valor(QStringLiteral("SELECT MAX(%1) FROM %2").arg(chave, tabela)).texto(),
             esperado);
  }

  // A new batch: type "001", the session's period, no transmission date; typed month, year
  // and type code are padded with zeros. A period that is not stored is refused naming the
  // field and quoting it.
  void loteNovoEPreenchimento_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("tipoDigitado");
    QTest::addColumn<QStringList>("gravado");
    QTest::addColumn<QString>("recusa");  // empty: saved
    QTest::newRow("padrões") << ""
                             << ""
                             << "" << QStringList{"001", "03", "2020"} << QString();
    QTest::newRow("mês 5, ano 2021, tipo 2")
        << "5"
        << "2021"
        << "2" << QStringList{"002", "05", "2021"} << QString();
    QTest::newRow("período que não existe")
        << "6"
        << "2021"
        << "2" << QStringList{"002", "06", "2021"}
        << QStringLiteral(
               "Atenção, campo Mês inválido: \"06/2021\" não está cadastrado em \"Parâmetros\". "
               "Corrija-o para salvar.");
    // The batch's month and year are a payroll period: "20" made "0020" is no year of one.
    QTest::newRow("ano 20") << "5"
                            << "20"
                            << "2" << QStringList{"002", "05", "0020"}
                            << QStringLiteral(
                                   "Atenção, campo Ano inválido: período \"05/0020\" "
                                   "inválido: ano \"20\" fora dos anos que o "
                                   "sistema atende (1900 a 2099). Corrija-o para "
                                   "salvar.");
  }
  void loteNovoEPreenchimento() {
    QFETCH(QString, mes);
    QFETCH(QString, ano);
    QFETCH(QString, tipoDigitado);
    QFETCH(QStringList, gravado);
    QFETCH(QString, recusa);
    tipo(QStringLiteral("001"), QStringLiteral("MENSAL"));
    tipo(QStringLiteral("002"), QStringLiteral("ADIANTAMENTO"));
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_LotesHolerites"));
    clica(f.get(), "Botao_Novo");
    QCOMPARE(e(f, "C11J")->text(), QStringLiteral("001"));
    QCOMPARE(e(f, "C100J")->text(), QStringLiteral("03"));
    QCOMPARE(e(f, "C101J")->text(), QStringLiteral("2020"));
    QCOMPARE(controles::achar<QComboBox>(f.get(), "C91J")->currentText(), QStringLiteral("MENSAL"));
    digita(e(f, "C1J"), QStringLiteral("lote de março"));
    if (!mes.isEmpty()) digita(e(f, "C100J"), mes);
    if (!ano.isEmpty()) digita(e(f, "C101J"), ano);
    if (!tipoDigitado.isEmpty()) digita(e(f, "C11J"), tipoDigitado);
    QCOMPARE(e(f, "C101J")->text(), gravado[2]);
    clica(f.get(), "Botao_Salvar");
    if (!recusa.isEmpty()) {
      QCOMPARE(msgs.textos(), QStringList{recusa});
      QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM LOTESHOLERITES")).inteiro(),
               qint64(0));
      return;
    }
    QCOMPARE(msgs.textos(), QStringList());
    const bd::Linha l = loteGravado(QStringLiteral("000000001"));
    QCOMPARE((QStringList{l[0].texto(), l[1].texto(), l[2].texto()}), gravado);
    QVERIFY(l[3].nulo());
  }

  // A type code that matches no receipt type is kept and saved (the list shows the code
  // greyed, as it has no name for it).
  void tipoInexistenteAceito() {
    tipo(QStringLiteral("001"), QStringLiteral("MENSAL"));
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_LotesHolerites"));
    clica(f.get(), "Botao_Novo");
    digita(e(f, "C1J"), QStringLiteral("LOTE"));
    digita(e(f, "C11J"), QStringLiteral("7"));
    auto* lista = controles::achar<QComboBox>(f.get(), "C91J");
    QCOMPARE(lista->currentIndex(), -1);
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(loteGravado(QStringLiteral("000000001"))[0].texto(), QStringLiteral("007"));
  }

  // The description is required; nothing is saved without it.
  void descricaoObrigatoria() {
    tipo(QStringLiteral("001"), QStringLiteral("MENSAL"));
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_LotesHolerites"));
    clica(f.get(), "Botao_Novo");
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{"Campo com preenchimento obrigatório!"});
    QCOMPARE(f->focusWidget()->objectName(), QStringLiteral("C1J"));
    QVERIFY(lotes().isEmpty());
  }

  // The transmission date is stored as typed, and an emptied edit stores null.
  void dataTransmissaoOpcional() {
    tipo(QStringLiteral("001"), QStringLiteral("MENSAL"));
    lote(1);
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_LotesHolerites"));
    clica(f.get(), "Botao_Alterar");
    QVERIFY(!e(f, "Campo1")->isReadOnly());
    digita(e(f, "Campo1"), QStringLiteral("15042020"));
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(loteGravado(QStringLiteral("000000001"))[3].data(), QDate(2020, 4, 15));
    clica(f.get(), "Botao_Alterar");
    // Emptied back to its blank mask, as the clerk leaves it.
    Cola(e(f, "Campo1"), QString());
    QCOMPARE(e(f, "Campo1")->text(), QStringLiteral("//"));
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(loteGravado(QStringLiteral("000000001"))[3].nulo());
  }

  // A transmission date that does not exist (the newer template's date field) is refused
  // naming the field and saying the date is invalid, never as a record that exists; the stored
  // date stays.
  void dataInexistenteNomeada() {
    tipo(QStringLiteral("001"), QStringLiteral("MENSAL"));
    lote(1);
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_LotesHolerites"));
    clica(f.get(), "Botao_Alterar");
    digita(e(f, "Campo1"), QStringLiteral("31022020"));
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral(
                                "Atenção, data inválida no campo Data transmissão: 31/02/2020!")});
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.quantidade(), 1);
    QVERIFY(loteGravado(QStringLiteral("000000001"))[3].nulo());
  }

  // A type that batches use is not deleted: singular for one, plural for more.
  void exclusaoDeTipoUsado_data() {
    QTest::addColumn<int>("usos");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<bool>("excluido");
    QTest::newRow("um lote") << 1
                             << QStringList{"Atenção, procedimento cancelado!\rExiste 1 registro "
                                            "vinculado a este cadastro.\rO tipo de comprovante 001 "
                                            "está no lote de holerites 000000001."}
                             << false;
    QTest::newRow("três lotes") << 3
                                << QStringList{"Atenção, procedimento cancelado!\rExistem 3 "
                                               "registros vinculados a este cadastro.\rO tipo de "
                                               "comprovante 001 está no lote de holerites "
                                               "000000001 (3 ao todo)."}
                                << false;
    QTest::newRow("nenhum lote") << 0 << QStringList{"Confirma a exclusão ?"} << true;
  }
  void exclusaoDeTipoUsado() {
    QFETCH(int, usos);
    QFETCH(QStringList, mensagens);
    QFETCH(bool, excluido);
    tipo(QStringLiteral("001"), QStringLiteral("MENSAL"));
    for (int i = 1; i <= usos; ++i)
      lote(i);
    lote(10, QStringLiteral("002"));  // another type's batch does not count
    GravadorMensagens msgs;
    msgs.responder({true});
    auto f = abre(QStringLiteral("TFrm_TipoComprovante"));
    clica(f.get(), "Botao_Excluir");
    QCOMPARE(msgs.textos(), mensagens);
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM TIPOCOMPROVANTE")).inteiro(),
             excluido ? 0 : 1);
  }

  // "&1" while browsing only asks for Alterar; while editing it puts the chosen type in.
  void pesquisaDeTipo() {
    tipo(QStringLiteral("001"), QStringLiteral("MENSAL"));
    tipo(QStringLiteral("002"), QStringLiteral("Férias"));
    lote(1);
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_LotesHolerites"));
    clica(f.get(), "SpeedButton5");
    QCOMPARE(msgs.textos(), QStringList{"Atenção, primeiro clique em alterar!"});
    clica(f.get(), "Botao_Alterar");
    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraTipoComprovante"), QStringLiteral("2"));
    clica(f.get(), "SpeedButton5");
    QCOMPARE(Global.CodTipoComprovante, QStringLiteral("002"));
    QCOMPARE(Global.NomeTipoComprovante, QStringLiteral("FÉRIAS"));
    QCOMPARE(e(f, "C11J")->text(), QStringLiteral("002"));
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(loteGravado(QStringLiteral("000000001"))[0].texto(), QStringLiteral("002"));
  }

  // "&2": the type register opens, after the batch being edited says it waits there not
  // saved yet; Yes takes the type it was left on, and the list then holds the new type.
  void cadastroDeTipoAoLado() {
    tipo(QStringLiteral("001"), QStringLiteral("MENSAL"));
    lote(1);
    GravadorMensagens msgs;
    msgs.responder({true});
    auto f = abre(QStringLiteral("TFrm_LotesHolerites"));
    clica(f.get(), "Botao_Alterar");
    NaJanelaModal(QStringLiteral("TFrm_TipoComprovante"), [](QDialog& tipos) {
      clica(&tipos, "Botao_Novo");
      digita(controles::edicao(&tipos, "C1J"), QStringLiteral("DÉCIMO"));
      clica(&tipos, "Botao_Salvar");
      clica(&tipos, "Botao_Fechar");
    });
    clica(f.get(), "SpeedButton6");
    QCOMPARE(msgs.textos(),
             QStringList({"Atenção, as alterações deste cadastro ainda não foram salvas: elas "
                          "ficam à espera enquanto \"Tipos de Comprovante\" estiver aberto. De "
                          "volta, salve-as pelo botão Salvar na aba \"Cadastro\".",
                          "Deseja usar registro incluido ou selecionado ?"}));
    QVERIFY(msgs.pedidos().last().padraoSim);
    QCOMPARE(e(f, "C11J")->text(), QStringLiteral("002"));
    auto* lista = controles::achar<QComboBox>(f.get(), "C91J");
    QCOMPARE(lista->count(), 2);
    QCOMPARE(lista->currentText(), QStringLiteral("DÉCIMO"));
  }

  // The batch lookup: typing 12 with "Lote" as sort column picks batch 000000012, and the
  // choice fills the session's batch record in grid order.
  void procuraDeLote() {
    tipo(QStringLiteral("001"), QStringLiteral("MENSAL"));
    for (int i = 1; i <= 15; ++i)
      lote(i, QStringLiteral("001"), i == 12 ? bd::Valor(QDate(2020, 4, 1)) : bd::Valor());
    GravadorMensagens msgs;
    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraLotesHolerites"), QStringLiteral("12"));
    cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraLotesHolerites"), nullptr);
    const TLoteSelecionado& l = Global.LoteSelecionado;
    QCOMPARE((QStringList{l.Codigo, l.Descricao, l.CodigoTipoComprovante, l.TipoComprovante, l.Mes,
                          l.Ano, l.DataTransmissao}),
             (QStringList{"000000012", "LOTE 12", "001", "MENSAL", "03", "2020", "01/04/2020"}));
    QCOMPARE(msgs.textos(), QStringList());
  }
};

QTEST_MAIN(TstCadastrosHolerite)
#include "tst_cadastros_holerite.moc"
