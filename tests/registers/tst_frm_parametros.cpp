#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "app/nucleo/uGlobal.h"
#include "registers/CadastroParametros.h"
#include "registers/uFrm_Cadastro.h"
#include "rules/ReservaFolha.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

namespace {

const QString kCarimbo = QStringLiteral("529.982.247-25 - USUARIO TESTE");
const QString kConfusas = QStringLiteral(
    "Atenção, esse registro tem informações confusas, confirme informações ou cancele "
    "procedimento!");

}  // namespace

// The payroll periods register through real widgets and a real database: opened on the
// session's period (01/2020), the defaults of a new period, the padding of months and
// years, a repeated period, the grid's order and the searches.
class TstFrmParametros : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

  static std::unique_ptr<TFrm_Cadastro> abre() {
    return AbreComoOMenu(std::make_unique<TFrm_Cadastro>(cad::DescricaoParametros()));
  }
  void periodo(const QString& mes, const QString& ano, const QString& descricao = {}) {
    Insere(con(), PeriodoTeste{.mes = mes, .ano = ano, .descricao = descricao});
  }

 private slots:
  void init() { modulo.emplace(); }
  void cleanup() { modulo.reset(); }

  void abreNoPeriodoDaSessao() {
    periodo(QStringLiteral("01"), QStringLiteral("2019"), QStringLiteral("OUTRO ANO"));
    auto vazio = abre();
    QCOMPARE(vazio->windowTitle(), QStringLiteral("Parâmetros"));
    QVERIFY(EdicaoDe(vazio.get(), "K1")->text().isEmpty());
    QVERIFY(!BotaoDe(vazio.get(), QStringLiteral("Botao_Alterar"))->isEnabled());
    QVERIFY(!BotaoDe(vazio.get(), QStringLiteral("Botao_Excluir"))->isEnabled());
    QVERIFY(BotaoDe(vazio.get(), QStringLiteral("Botao_Novo"))->isEnabled());
    vazio.reset();

    periodo(QStringLiteral("01"), QStringLiteral("2020"), QStringLiteral("Janeiro"));
    auto f = abre();
    QCOMPARE(EdicaoDe(f.get(), "K1")->text(), QStringLiteral("01"));
    QCOMPARE(EdicaoDe(f.get(), "K2")->text(), QStringLiteral("2020"));
    QCOMPARE(EdicaoDe(f.get(), "C1")->text(), QStringLiteral("JANEIRO"));
    QCOMPARE(ListaDe(f.get(), QStringLiteral("C6"))->currentText(), QStringLiteral("ABERTA"));
    QVERIFY(BotaoDe(f.get(), QStringLiteral("Botao_Alterar"))->isEnabled());
  }

  void novoPeriodo() {
    // The period its information comes from, which it names.
    periodo(QStringLiteral("02"), QStringLiteral("2021"));
    GravadorMensagens msgs;
    auto f = abre();
    Clica(f.get(), "Botao_Novo");
    QCOMPARE(f->windowTitle(), QStringLiteral("Parâmetros - Incluindo"));
    QCOMPARE(f->focusWidget(), EdicaoDe(f.get(), "K1"));
    QComboBox* situacao = ListaDe(f.get(), QStringLiteral("C6"));
    QCOMPARE(situacao->count(), 2);
    QCOMPARE(situacao->itemText(0), QStringLiteral("ABERTA"));
    QCOMPARE(situacao->itemText(1), QStringLiteral("FECHADA"));
    QCOMPARE(situacao->currentText(), QStringLiteral("ABERTA"));
    QCOMPARE(EdicaoDe(f.get(), "C8")->text(), QStringLiteral("BOM TRABALHO!"));
    QCOMPARE(EdicaoDe(f.get(), "C9")->text(),
             QStringLiteral("FELIZ ANIVERSÁRIO E MUITAS FELICIDADES!"));
    QCOMPARE(EdicaoDe(f.get(), "DBEdit1")->text(), kCarimbo);
    QVERIFY(EdicaoDe(f.get(), "DBEdit2")->text().isEmpty());
    for (const char* vazio : {"K1", "K2", "C1", "C2", "C3", "C4", "C5"})
      QVERIFY2(EdicaoDe(f.get(), QString::fromLatin1(vazio))->text().isEmpty(), vazio);
    Digita(EdicaoDe(f.get(), "K1"), QStringLiteral("3"));
    Digita(EdicaoDe(f.get(), "K2"), QStringLiteral("2021"));
    Digita(EdicaoDe(f.get(), "C1"), QStringLiteral("marco de 2021"));
    Digita(EdicaoDe(f.get(), "C2"), QStringLiteral("2"));
    Digita(EdicaoDe(f.get(), "C3"), QStringLiteral("2021"));
    Digita(EdicaoDe(f.get(), "C7"), QStringLiteral("31032021"));
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(f->windowTitle(), QStringLiteral("Parâmetros"));
    const auto l = con().primeira(QStringLiteral("SELECT * FROM PARAMETROS WHERE MES = '03'"));
    QVERIFY(l);
    QCOMPARE((*l)["MES"].texto(), QStringLiteral("03"));
    QCOMPARE((*l)["ANO"].texto(), QStringLiteral("2021"));
    QCOMPARE((*l)["DESCRICAO"].texto(), QStringLiteral("MARCO DE 2021"));
    QCOMPARE((*l)["MES_INFORMACAO"].texto(), QStringLiteral("02"));
    QCOMPARE((*l)["SITUACAO"].texto(), QStringLiteral("ABERTA"));
    QCOMPARE((*l)["D_SITUACAO"].data(), QDate(2021, 3, 31));
    QCOMPARE((*l)["MENSAGEM"].texto(), QStringLiteral("BOM TRABALHO!"));
    QCOMPARE((*l)["DIGITADO"].texto(), kCarimbo);
    QVERIFY((*l)["ULTIMO"].nulo());
    QVERIFY((*l)["MES_SEFIP"].nulo());

    // Closing the period: chosen in the list and saved; the change is stamped.
    Clica(f.get(), "Botao_Alterar");
    QCOMPARE(f->windowTitle(), QStringLiteral("Parâmetros - Alterando"));
    QCOMPARE(f->focusWidget(), EdicaoDe(f.get(), "C1"));
    QVERIFY(EdicaoDe(f.get(), "K1")->isReadOnly());
    QVERIFY(EdicaoDe(f.get(), "K2")->isReadOnly());
    QCOMPARE(EdicaoDe(f.get(), "DBEdit2")->text(), kCarimbo);
    Escolhe(situacao, QStringLiteral("FECHADA"));
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(
        con()
            .valor(QStringLiteral("SELECT SITUACAO || '|' || ULTIMO FROM PARAMETROS WHERE MES = "
                                  "'03'"))
            .texto(),
        QStringLiteral("FECHADA|") + kCarimbo);
  }

  // Months and years are padded with "0" to their width. Each month with its year is a
  // period, read as every period is: the key and the source period any payroll period, the
  // SEFIP competence a calendar month. A pair that is no period (a SEFIP month 14, a source
  // month 00, a year 0020, zeros as the key) is refused naming the field and quoting the
  // period, and the month or year as it was typed ("20", not the "0020" the padding made of
  // it), and nothing is stored. The source period names a stored period, or itself; one
  // that is not stored is refused naming the field and quoting the period.
  void preenchimento_data() {
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QString>("par");  // the other field of the pair, and what it holds
    QTest::addColumn<QString>("valorDoPar");
    QTest::addColumn<QString>("recusa");  // empty: saved
    const auto recusa = [](const char* campo, const char* periodo, const char* porque) {
      return QStringLiteral(
                 "Atenção, campo %1 inválido: período \"%2\" inválido: %3. Corrija-o "
                 "para salvar.")
          .arg(QString::fromUtf8(campo), QString::fromLatin1(periodo), QString::fromUtf8(porque));
    };
    const char* foraDosAnos = "fora dos anos que o sistema atende (1900 a 2099)";
    QTest::newRow("mês") << "K1"
                         << "3"
                         << "MES"
                         << "03"
                         << "K2"
                         << "2020" << QString();
    QTest::newRow("ano") << "K2"
                         << "21"
                         << "ANO"
                         << "0021"
                         << "K1"
                         << "13"
                         << recusa("Ano", "13/0021",
                                   qPrintable(QStringLiteral("ano \"21\" %1").arg(foraDosAnos)));
    QTest::newRow("mês zero") << "K1"
                              << "0"
                              << "MES"
                              << "00"
                              << "K2"
                              << "2020"
                              << recusa("Mês", "00/2020", "mês \"0\" inválido (de 1 a 30)");
    QTest::newRow("ano zero") << "K2"
                              << "0"
                              << "ANO"
                              << "0000"
                              << "K1"
                              << "13"
                              << recusa(
                                     "Ano", "13/0000",
                                     qPrintable(QStringLiteral("ano \"0\" %1").arg(foraDosAnos)));
    QTest::newRow("mês informação") << "C2"
                                    << "1"
                                    << "MES_INFORMACAO"
                                    << "01"
                                    << "C3"
                                    << "2020" << QString();
    QTest::newRow("mês informação 13") << "C2"
                                       << "13"
                                       << "MES_INFORMACAO"
                                       << "13"
                                       << "C3"
                                       << "2019" << QString();
    QTest::newRow("mês informação que não existe")
        << "C2"
        << "11"
        << "MES_INFORMACAO"
        << "11"
        << "C3"
        << "2031"
        << QStringLiteral(
               "Atenção, campo Mês Informação inválido: \"11/2031\" não está cadastrado em "
               "\"Parâmetros\". Corrija-o para salvar.");
    QTest::newRow("a própria folha como informação") << "C2"
                                                     << "13"
                                                     << "MES_INFORMACAO"
                                                     << "13"
                                                     << "C3"
                                                     << "2020" << QString();
    QTest::newRow("mês informação 00")
        << "C2"
        << "0"
        << "MES_INFORMACAO"
        << "00"
        << "C3"
        << "2020" << recusa("Mês Informação", "00/2020", "mês \"0\" inválido (de 1 a 30)");
    QTest::newRow("ano informação")
        << "C3"
        << "20"
        << "ANO_INFORMACAO"
        << "0020"
        << "C2"
        << "12"
        << recusa("Ano Informação", "12/0020",
                  qPrintable(QStringLiteral("ano \"20\" %1").arg(foraDosAnos)));
    QTest::newRow("mês informação sem ano")
        << "C2"
        << "12"
        << "MES_INFORMACAO"
        << "12"
        << "C3"
        << "" << recusa("Ano Informação", "12/", "ano \"\" inválido: use quatro dígitos");
    QTest::newRow("mês SEFIP") << "C4"
                               << "12"
                               << "MES_SEFIP"
                               << "12"
                               << "C5"
                               << "2020" << QString();
    QTest::newRow("mês SEFIP 14") << "C4"
                                  << "14"
                                  << "MES_SEFIP"
                                  << "14"
                                  << "C5"
                                  << "2020"
                                  << recusa("Mês SEFIP", "14/2020",
                                            "mês \"14\" inválido (de 1 a 12)");
    QTest::newRow("ano SEFIP") << "C5"
                               << "2"
                               << "ANO_SEFIP"
                               << "0002"
                               << "C4"
                               << "12"
                               << recusa(
                                      "Ano SEFIP", "12/0002",
                                      qPrintable(QStringLiteral("ano \"2\" %1").arg(foraDosAnos)));
  }
  void preenchimento() {
    QFETCH(QString, controle);
    QFETCH(QString, digitado);
    QFETCH(QString, coluna);
    QFETCH(QString, gravado);
    QFETCH(QString, par);
    QFETCH(QString, valorDoPar);
    QFETCH(QString, recusa);
    // The periods the cases name as their source are stored (by no register: no stamp).
    periodo(QStringLiteral("01"), QStringLiteral("2020"));
    periodo(QStringLiteral("13"), QStringLiteral("2019"));
    GravadorMensagens msgs;
    auto f = abre();
    Clica(f.get(), "Botao_Novo");
    Digita(EdicaoDe(f.get(), "K1"), QStringLiteral("13"));
    Digita(EdicaoDe(f.get(), "K2"), QStringLiteral("2020"));
    Digita(EdicaoDe(f.get(), par), valorDoPar);
    Digita(EdicaoDe(f.get(), controle), digitado);
    QCOMPARE(EdicaoDe(f.get(), controle)->text(), gravado);
    Clica(f.get(), "Botao_Salvar");
    if (!recusa.isEmpty()) {
      QCOMPARE(msgs.textos(), QStringList{recusa});
      QCOMPARE(f->dados().estado(), cad::Estado::Inserindo);
      QCOMPARE(con()
                   .valor(QStringLiteral("SELECT COUNT(*) FROM PARAMETROS WHERE DIGITADO IS NOT "
                                         "NULL"))
                   .inteiro(),
               qint64(0));
      return;
    }
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(
        con()
            .valor(
                QStringLiteral("SELECT %1 FROM PARAMETROS WHERE DIGITADO IS NOT NULL").arg(coluna))
            .texto(),
        gravado);
  }

  void periodoRepetidoNaoMudaOGravado() {
    periodo(QStringLiteral("01"), QStringLiteral("2020"), QStringLiteral("ORIGINAL"));
    GravadorMensagens msgs;
    auto f = abre();
    Clica(f.get(), "Botao_Novo");
    Digita(EdicaoDe(f.get(), "K1"), QStringLiteral("1"));
    Digita(EdicaoDe(f.get(), "K2"), QStringLiteral("2020"));
    Digita(EdicaoDe(f.get(), "C1"), QStringLiteral("OUTRA"));
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{kConfusas});
    QCOMPARE(f->dados().estado(), cad::Estado::Inserindo);
    QCOMPARE(f->windowTitle(), QStringLiteral("Parâmetros - Incluindo"));
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM PARAMETROS")).inteiro(), qint64(1));
    QCOMPARE(con().valor(QStringLiteral("SELECT DESCRICAO FROM PARAMETROS")).texto(),
             QStringLiteral("ORIGINAL"));
  }

  void gradePorAnoEMesDecrescente() {
    for (const char* p :
         {"01/2021", "12/2020", "13/2021", "01/2020", "30/2020", "02/2021", "14/2020", "13/2020"})
      periodo(QString::fromLatin1(p).left(2), QString::fromLatin1(p).mid(3));
    auto f = abre();
    f->paginas()->setCurrentIndex(1);
    QStringList ordem;
    for (int i = 0; i < f->modeloPesquisa()->rowCount(); ++i) {
      const QStringList c = f->modeloPesquisa()->primeirasColunas(i);
      ordem << c[0] + u'/' + c[1];
    }
    QCOMPARE(ordem, (QStringList{"30/2020", "14/2020", "13/2020", "12/2020", "01/2020", "13/2021",
                                 "02/2021", "01/2021"}));
  }

  void pesquisaSimples() {
    periodo(QStringLiteral("12"), QStringLiteral("1999"), QStringLiteral("Fim do século"));
    periodo(QStringLiteral("03"), QStringLiteral("2021"));
    periodo(QStringLiteral("03"), QStringLiteral("2020"), QStringLiteral("Março"));
    periodo(QStringLiteral("04"), QStringLiteral("2020"));
    auto f = abre();
    f->paginas()->setCurrentIndex(1);
    QCOMPARE(f->modeloPesquisa()->primeirasColunas(0),
             (QStringList{"12", "1999", "FIM DO SÉCULO"}));
    auto* grade = f->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    QLineEdit* procura = EdicaoDe(f.get(), "Procura");
    auto atual = [&] { return f->modeloPesquisa()->primeirasColunas(grade->currentIndex().row()); };
    // By month: "3" is padded to 03, the first row of that month.
    f->ClicaTituloSimples(0);
    QTest::keyClicks(procura, QStringLiteral("3"));
    QCOMPARE(atual().mid(0, 2), (QStringList{"03", "2020"}));
    // By year: "20" reaches the first year starting with it.
    f->ClicaTituloSimples(1);
    QTest::keyClicks(procura, QStringLiteral("20"));
    QCOMPARE(atual()[1], QStringLiteral("2020"));
    // Choosing the row loads the period by month and year.
    grade->selectRow(grade->currentIndex().row());
    QTest::keyClick(procura, Qt::Key_Return);
    QCOMPARE(Global.RegistroSelecionado[0], atual()[0]);
    QCOMPARE(Global.RegistroSelecionado[1], QStringLiteral("2020"));
    QCOMPARE(f->paginas()->currentIndex(), 0);
    QCOMPARE(EdicaoDe(f.get(), "K1")->text(), Global.RegistroSelecionado[0]);
    QCOMPARE(EdicaoDe(f.get(), "K2")->text(), QStringLiteral("2020"));
  }

  void pesquisaComposta() {
    periodo(QStringLiteral("13"), QStringLiteral("2020"), QStringLiteral("Décimo"));
    periodo(QStringLiteral("12"), QStringLiteral("2020"), QStringLiteral("Dezembro"));
    auto f = abre();
    f->paginas()->setCurrentIndex(2);
    auto* campo = ListaDe(f.get(), QStringLiteral("Campo"));
    QCOMPARE(campo->count(), 3);
    campo->setCurrentIndex(2);
    f->EscolheCampo(2);
    ListaDe(f.get(), QStringLiteral("Operacao"))->setCurrentIndex(7);  // "Contendo"
    EdicaoDe(f.get(), "ProcuraC")->setText(QStringLiteral("déc"));
    BotaoDe(f.get(), QStringLiteral("BitBtn3"))->click();
    BotaoDe(f.get(), QStringLiteral("BitBtn4"))->click();
    QCOMPARE(f->modeloPesquisaComposta()->rowCount(), 1);
    f->EscolheLinhaComposta(0);
    QCOMPARE(EdicaoDe(f.get(), "K1")->text(), QStringLiteral("13"));
    QCOMPARE(EdicaoDe(f.get(), "K2")->text(), QStringLiteral("2020"));
  }

  // While a run on another workstation holds the period, closing it (or deleting it) is
  // refused at once, naming the period; once the run is over the same save closes it.
  void fechamentoDuranteCalculoRecusado() {
    periodo(QStringLiteral("01"), QStringLiteral("2020"));
    auto f = abre();
    GravadorMensagens msgs;
    const std::unique_ptr<bd::Conexao> outra = modulo->outraEstacao();
    auto calculo =
        std::make_optional<regras::ReservaFolha>(*outra, Periodo::De(1, 2020), Trabalho::Calculo);
    const QString recusa = regras::MensagemFolhaEmUso(Periodo::De(1, 2020), Trabalho::Calculo);
    Clica(f.get(), "Botao_Excluir");
    QCOMPARE(msgs.textos(), QStringList{recusa});
    Clica(f.get(), "Botao_Alterar");
    Escolhe(ListaDe(f.get(), QStringLiteral("C6")), QStringLiteral("FECHADA"));
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), (QStringList{recusa, recusa}));
    QCOMPARE(f->windowTitle(), QStringLiteral("Parâmetros - Alterando"));
    QCOMPARE(con().valor(QStringLiteral("SELECT SITUACAO FROM PARAMETROS")).texto(),
             QStringLiteral("ABERTA"));
    calculo.reset();
    Clica(f.get(), "Botao_Salvar");
    // Closed, and told so once it is saved.
    QCOMPARE(msgs.textos(),
             (QStringList{recusa, recusa,
                          QStringLiteral("Folha 01/2020 fechada: o cálculo, as ferramentas, as "
                                         "importações e o cadastro de servidores não gravam mais "
                                         "nela.")}));
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Informacao);
    QCOMPARE(con().valor(QStringLiteral("SELECT SITUACAO FROM PARAMETROS")).texto(),
             QStringLiteral("FECHADA"));

    // Opened again, and told so; a save that keeps the state says nothing.
    msgs.limpar();
    Clica(f.get(), "Botao_Alterar");
    Escolhe(ListaDe(f.get(), QStringLiteral("C6")), QStringLiteral("ABERTA"));
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Folha 01/2020 aberta de novo: o cálculo, as ferramentas, "
                                        "as importações e o cadastro de servidores voltam a "
                                        "gravar nela.")});
    msgs.limpar();
    Clica(f.get(), "Botao_Alterar");
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.quantidade(), 0);
  }
};

QTEST_MAIN(TstFrmParametros)
#include "tst_frm_parametros.moc"
