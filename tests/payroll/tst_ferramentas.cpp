#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uTitulosConcediveis.h"
#include "payroll/ferramentas/AjustesCadastro.h"
#include "payroll/ferramentas/Comum.h"
#include "payroll/ferramentas/janelas/RegistraFerramentas.h"
#include "payroll/ferramentas/janelas/uFrm_AjustaContaCorrente.h"
#include "payroll/ferramentas/janelas/uFrm_LancarEvento.h"
#include "payroll/ferramentas/janelas/uFrm_Propriedades.h"
#include "payroll/ferramentas/janelas/uFrm_Reajuste.h"
#include "registers/ProtocoloProcura.h"
#include "rules/ReservaFolha.h"
#include "support/ControlesTeste.h"
#include "support/ExecucaoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

namespace {

const QString kSucesso = QStringLiteral("Procedimento concluido com sucesso.");
// The launch's end: the success, then the event, the period and how many got it.
QString lancado(const QString& mes, int servidores) {
  return kSucesso + QStringLiteral("\n\nEvento 050 lançado na folha %1/2020: %2 %3.")
                        .arg(mes)
                        .arg(servidores)
                        .arg(servidores == 1 ? "servidor" : "servidores");
}
const QString kFolhaFechada = QStringLiteral("Atenção, procedimento cancelado, Folha Fechada!");

// Stands in for the payroll update dialog: remembers the mode it was opened in.
struct Atualizacao {
  static inline int aberturas = 0;
  static inline QString modo;
  static inline bool automatica = false;
};

}  // namespace

// The bulk payroll tools, through their windows, on a real database.
class TstFerramentas : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  std::optional<GravadorMensagens> mensagens;
  bd::Conexao& con() { return modulo->conexao(); }

  QString texto(const QString& sql, const bd::Parametros& p = {}) {
    return con().valor(sql, p).texto();
  }
  int quantos(const QString& sql, const bd::Parametros& p = {}) {
    return int(con().valor(sql, p).inteiro());
  }
  // An employee with his month record in the period of `mes` in 2020, which is stored: what a
  // tool writes there names it.
  void servidor(const QString& id, const QString& nome, const QString& locacao,
                const QString& mes = QStringLiteral("01")) {
    if (quantos(QStringLiteral("SELECT COUNT(*) FROM PARAMETROS WHERE MES = :M AND ANO = '2020'"),
                {{QStringLiteral("M"), mes}}) == 0)
      Insere(con(), PeriodoTeste{.mes = mes});
    Insere(con(), ServidorTeste{.id = id, .nome = nome});
    Insere(con(), MensalTeste{.servidor = id, .mes = mes, .locacao = locacao});
  }
  void evento050() {
    Insere(con(), EventoTeste{.id = QStringLiteral("050"), .nome = QStringLiteral("GRATIFICACAO")});
    con().executar(
        QStringLiteral("UPDATE EVENTOS SET PRIORIDADE = 7, AUTOMATICO = 'N' WHERE "
                       "IDEVENTO = '050'"));
  }
  // The launch window with the event chosen and the operator code typed.
  template <class Janela>
  std::unique_ptr<Janela> janelaDeLancamento() {
    auto j = std::make_unique<Janela>();
    Edicao(j.get(), "Campo1")->setText(QStringLiteral("050"));
    Edicao(j.get(), "Campo2")->setText(QStringLiteral("GRATIFICACAO"));
    Edicao(j.get(), "L_Tipo")->setText(QStringLiteral("C"));
    Edicao(j.get(), "L_Automatica")->setText(QStringLiteral("N"));
    Edicao(j.get(), "Senha")->setText(QStringLiteral("3140526"));
    return j;
  }
  int lancados() {
    return quantos(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE IDEVENTO = '050'"));
  }

 private slots:
  void init() {
    modulo.emplace();
    mensagens.emplace();
    RegistroDeJanelas::esquecerTudo();
    cad::RegistraJanelasProcura();
    RegistraJanelasFerramentas();
    Atualizacao::aberturas = 0;
    RegistroDeJanelas::registrar(QStringLiteral("TFrm_AtualizarFolha"), [](QWidget* dono) {
      auto* d = new QDialog(dono);
      QTimer::singleShot(0, d, [d] {
        ++Atualizacao::aberturas;
        Atualizacao::modo = Global.ModoFolha;
        Atualizacao::automatica = Global.AtualizacaoAutomatica;
        d->accept();
      });
      return d;
    });
  }
  void cleanup() {
    RegistroDeJanelas::esquecerTudo();
    mensagens.reset();
    modulo.reset();
  }

  // By work place: value 150,00 for the work places 0001 to 0003, dated the period's last day
  // (the SEFIP month for the thirteenth); the clerk accepts the automatic update.
  void porLocacao_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QDate>("data");
    QTest::newRow("mensal") << QStringLiteral("01") << QDate(2020, 1, 31);
    QTest::newRow("décimo") << QStringLiteral("13") << QDate(2020, 12, 31);
  }
  void porLocacao() {
    QFETCH(QString, mes);
    QFETCH(QDate, data);
    Global.PeriodoFolha = ::Periodo::LeCampos(mes, Global.PeriodoFolha.aaaa());
    Insere(con(), PeriodoTeste{.mes = mes, .mesSefip = "12", .anoSefip = "2020"});
    evento050();
    for (int i = 1; i <= 4; ++i)
      servidor(QStringLiteral("0000000%1").arg(i), QStringLiteral("SERVIDOR %1").arg(i),
               QStringLiteral("000%1").arg(i), mes);
    auto j = janelaDeLancamento<TFrm_GeraRubricaComplementar>();
    Cola(Edicao(j.get(), "Campo14"), QStringLiteral("150,00"));
    // The first work place through its lookup, the last typed in.
    con().executar(
        QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', "
                       "'PRIMEIRA')"));
    NaJanelaModal(QStringLiteral("TFrm_ProcuraLocacoes"), [](QDialog& d) {
      auto* g = d.findChild<QTableView*>();
      const QPoint p = g->visualRect(g->model()->index(0, 0)).center();
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
      QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
    });
    Clica(j.get(), "Botao_EscolheCampo15");
    QCOMPARE(Edicao(j.get(), "Campo15")->text(), QStringLiteral("0001"));
    Edicao(j.get(), "Campo17")->setText(QStringLiteral("0003"));
    Edicao(j.get(), "Campo18")->setText(QStringLiteral("TERCEIRA"));
    mensagens->responder({true});
    Clica(j.get(), "Botao_Imprimir");

    QCOMPARE(mensagens->textos(),
             QStringList({QStringLiteral("Deseja atualizar a folha agora?"), lancado(mes, 3)}));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    QCOMPARE(Atualizacao::aberturas, 1);
    QCOMPARE(Atualizacao::modo, QStringLiteral("UPDATE"));
    QVERIFY(Atualizacao::automatica);
    const bd::Linhas l = con().consultar(
        QStringLiteral("SELECT IDSERVIDOR, N_VALOR, REFERENCIA, I_PRAZO, I_PRAZOT, D_DATA, "
                       "N_BASE, N_SALDO, I_DEP_IR, PRIORIDADE, TIPO, AUTOMATICA, MES FROM "
                       "FINANCEIRO WHERE IDEVENTO = '050' ORDER BY IDSERVIDOR"));
    QCOMPARE(l.size(), 3);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(l[i][0].texto(), QStringLiteral("0000000%1").arg(i + 1));
      QCOMPARE(l[i][1].dinheiro(), Dinheiro::deReais(150));
      QCOMPARE(l[i][2].texto(), QString());
      QCOMPARE(l[i][3].inteiro(), 1);
      QCOMPARE(l[i][4].inteiro(), 1);
      QCOMPARE(l[i][5].data(), data);
      QVERIFY(!l[i][6].nulo() && l[i][6].dinheiro().zero());
      QVERIFY(!l[i][7].nulo() && !l[i][8].nulo());
      QCOMPARE(l[i][9].inteiro(), 7);
      QCOMPARE(l[i][10].texto(), QStringLiteral("C"));
      QCOMPARE(l[i][11].texto(), QStringLiteral("N"));
      QCOMPARE(l[i][12].texto(), mes);
    }
  }

  // By filters, a percentage of base events of a month: 10 % of 1.000,00 + 500,00; an
  // employee without those events gets nothing; instalments from the form.
  // A month typed that is no payroll period ("31") is refused, quoted, before anything is
  // read, instead of launching into no month record and calling it done.
  void mesDigitadoQueNaoEPeriodo() {
    auto j = janelaDeLancamento<TFrm_LancarEvento>();
    Cola(Edicao(j.get(), "EMes"), QStringLiteral("31"));
    Clica(j.get(), "Botao_Imprimir");
    QVERIFY2(mensagens->ultimo().startsWith(QStringLiteral("Atenção, período \"31/")),
             qPrintable(mensagens->ultimo()));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
  }

  void porPercentual() {
    evento050();
    servidor(QStringLiteral("00000001"), QStringLiteral("COM BASE"), QStringLiteral("0001"));
    servidor(QStringLiteral("00000002"), QStringLiteral("SEM BASE"), QStringLiteral("0001"));
    Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000001"),
                                  .evento = QStringLiteral("100"),
                                  .valor = Dinheiro::deReais(1000)});
    Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000001"),
                                  .evento = QStringLiteral("101"),
                                  .valor = Dinheiro::deReais(500)});
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("02"), Global.PeriodoFolha.aaaa());
    auto j = janelaDeLancamento<TFrm_LancarEvento>();
    Cola(Edicao(j.get(), "EMes"), QStringLiteral("01"));
    Cola(Edicao(j.get(), "Campo13"), QStringLiteral("10"));
    Edicao(j.get(), "Campo3")->setText(QStringLiteral("100"));
    Edicao(j.get(), "Campo5")->setText(QStringLiteral("101"));
    Lista(j.get(), "L_Mes")->setCurrentText(QStringLiteral("01"));
    Lista(j.get(), "L_Ano")->setEditable(true);
    Lista(j.get(), "L_Ano")->setCurrentText(QStringLiteral("2020"));
    Cola(Edicao(j.get(), "PrazoF"), QStringLiteral("12"));
    mensagens->responder({false});
    Clica(j.get(), "Botao_Imprimir");

    QCOMPARE(mensagens->ultimo(), lancado(QStringLiteral("01"), 1));
    QCOMPARE(Atualizacao::aberturas, 0);
    const bd::Linhas l = con().consultar(
        QStringLiteral("SELECT IDSERVIDOR, N_BASE, N_VALOR, REFERENCIA, I_PRAZO, I_PRAZOT, "
                       "D_DATA FROM FINANCEIRO WHERE IDEVENTO = '050'"));
    QCOMPARE(l.size(), 1);
    QCOMPARE(l[0][0].texto(), QStringLiteral("00000001"));
    QCOMPARE(l[0][1].dinheiro(), Dinheiro::deReais(1500));
    QCOMPARE(l[0][2].dinheiro(), Dinheiro::deReais(150));
    QCOMPARE(l[0][3].texto(), QStringLiteral("10,00%"));
    QCOMPARE(l[0][4].inteiro(), 1);
    QCOMPARE(l[0][5].inteiro(), 12);
    QCOMPARE(l[0][6].data(), QDate(2020, 1, 31));
  }

  // Refusals before anything is written.
  void recusas_data() {
    QTest::addColumn<QString>("percentual");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("prazo");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("mensagem");
    const QString senha = QStringLiteral("3140526");
    QTest::newRow("os dois") << "10"
                             << "50"
                             << "1" << senha
                             << QStringLiteral(
                                    "Atenção,\ninforme PERCENTUAL OU VALOR INFORMADO, o "
                                    "sistema não fará as duas coisas ao mesmo tempo.");
    QTest::newRow("nenhum") << "0"
                            << "0"
                            << "1" << senha
                            << QStringLiteral("Atenção, informe percentual ou Valor Informado");
    QTest::newRow("sem base") << "5"
                              << "0"
                              << "1" << senha
                              << QStringLiteral("Atenção, informe Evento para base de calculo");
    QTest::newRow("prazo com letra")
        << "0"
        << "50"
        << "a" << senha << QStringLiteral("Procedimento cancelado, prazo inválido!");
    QTest::newRow("senha errada") << "0"
                                  << "50"
                                  << "1"
                                  << "1234567" << QStringLiteral("Atenção, senha inválida!");
  }
  void recusas() {
    QFETCH(QString, percentual);
    QFETCH(QString, valor);
    QFETCH(QString, prazo);
    QFETCH(QString, senha);
    QFETCH(QString, mensagem);
    evento050();
    servidor(QStringLiteral("00000001"), QStringLiteral("UM"), QStringLiteral("0001"));
    auto j = janelaDeLancamento<TFrm_LancarEvento>();
    Cola(Edicao(j.get(), "Campo13"), percentual);
    Cola(Edicao(j.get(), "Campo14"), valor);
    Cola(Edicao(j.get(), "PrazoI"), prazo);
    Edicao(j.get(), "Senha")->setText(senha);
    Clica(j.get(), "Botao_Imprimir");
    QCOMPARE(mensagens->textos(), QStringList{mensagem});
    QCOMPARE(lancados(), 0);
    QVERIFY(Botao(j.get(), "Botao_Imprimir")->isEnabled());
    QVERIFY(Botao(j.get(), "Botao_Fechar")->isEnabled());
  }

  // A value typed into a tool is checked by its column's declaration, as a register's Salvar
  // checks it, in the tool's window before anything is read or written: the refusal names the
  // field and quotes the value. What a typed value gives (a reference raised by a typed
  // percentage) and what a tool copies (a position's plan) go through the same checked writer,
  // naming the row; nothing at all is written.
  void digitadosRecusados_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("contagem");  // of what must stay as it was
    const QString lancamentos =
        QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE IDEVENTO = '050'");
    const QString referencias = QStringLiteral("SELECT COUNT(*) FROM REFERENCIAS");
    const QString planos = QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE IDPCCS = '0001'");
    QTest::newRow("prazo negativo")
        << "lancar"
        << "PrazoI"
        << "-5"
        << QStringLiteral(
               "Atenção, campo Prazo Inicial \"-5\" inválido: número -5 negativo, e a "
               "coluna I_PRAZO não aceita negativo.")
        << lancamentos;
    QTest::newRow("prazo final negativo")
        << "lancar"
        << "PrazoF"
        << "-1"
        << QStringLiteral(
               "Atenção, campo Prazo Final \"-1\" inválido: número -1 negativo, e a "
               "coluna I_PRAZOT não aceita negativo.")
        << lancamentos;
    QTest::newRow("valor além de NUMERIC(15,2)")
        << "lancar"
        << "Campo14"
        << "9999999999999999,00"
        << QStringLiteral(
               "Atenção, campo Valor Informado \"9999999999999999,00\" inválido: "
               "valor 9.999.999.999.999.999,00 não cabe na coluna N_VALOR "
               "(NUMERIC(15,2)).")
        << lancamentos;
    QTest::newRow("valor negativo")
        << "lancar"
        << "Campo14"
        << "-50"
        << QStringLiteral(
               "Atenção, campo Valor Informado \"-50\" inválido: informe um número "
               "maior que 0.")
        << lancamentos;
    QTest::newRow("ano 0020")
        << "reajuste"
        << "L_Data"
        << "01/01/0020"
        << QStringLiteral(
               "Atenção, campo Data \"01/01/0020\" inválido: data 01/01/0020 fora dos "
               "anos que o sistema atende (1900 a 2099).")
        << referencias;
    QTest::newRow("percentual que a conta não guarda")
        << "reajuste"
        << "L_Percentual"
        << "999999999999999"
        << QStringLiteral(
               "Atenção, PCCS 0001, classe 0001 - CLASSE: o percentual "
               "999999999999999,00% leva 100.000,00 a um valor que não cabe no "
               "sistema.\n\nNenhuma referência foi gravada.")
        << referencias;
    QTest::newRow("percentual além de NUMERIC(15,2)")
        << "reajuste"
        << "L_Percentual"
        << "99999999999"
        << QStringLiteral(
               "Atenção, PCCS 0001, classe 0001 - CLASSE, coluna N_VALOR: valor "
               "100.000.000.099.000,00 não cabe na coluna N_VALOR (NUMERIC(15,2))."
               "\n\nNenhuma referência foi gravada.")
        << referencias;
    QTest::newRow("plano que não existe")
        << "pccs"
        << "EMes"
        << "3"
        << QStringLiteral(
               "Atenção, 00000001 - UM (cargo 0001), coluna IDPCCS: \"9999\" não está "
               "cadastrado em \"PCCS\".\n\nNenhum registro mensal foi ajustado.")
        << planos;
  }
  void digitadosRecusados() {
    QFETCH(QString, janela);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    QFETCH(QString, contagem);
    std::unique_ptr<QDialog> j;
    QStringList antes;  // the questions before the refusal
    if (janela == u"lancar") {
      evento050();
      servidor(QStringLiteral("00000001"), QStringLiteral("UM"), QStringLiteral("0001"));
      auto l = janelaDeLancamento<TFrm_LancarEvento>();
      Cola(Edicao(l.get(), "Campo14"), QStringLiteral("50"));
      j = std::move(l);
    } else if (janela == u"reajuste") {
      con().executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'GERAL')"));
      con().executar(
          QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE) VALUES "
                         "('0001', '0001', 'CLASSE')"));
      con().executar(
          QStringLiteral("INSERT INTO REFERENCIAS VALUES ('0001', '0001', '0001', "
                         "'2019-01-01', 100000)"));
      j = std::make_unique<TFrm_Reajuste>();
      Cola(Edicao(j.get(), "L_Percentual"), QStringLiteral("10"));
      Cola(Edicao(j.get(), "L_Data"), QStringLiteral("01/05/2021"));
      mensagens->responder({true});
      antes << QStringLiteral("Deseja aplicar reajuste ?");
    } else {
      con().executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'GERAL')"));
      con().executar(
          QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO, IDPCCS) VALUES "
                         "('0001', 'SEM PLANO CADASTRADO', '9999')"));
      Insere(con(), ServidorTeste{.id = QStringLiteral("00000001"), .nome = QStringLiteral("UM")});
      Insere(con(), MensalTeste{.servidor = QStringLiteral("00000001"),
                                .mes = QStringLiteral("03"),
                                .cargo = QStringLiteral("0001"),
                                .pccs = QStringLiteral("0001")});
      j = std::make_unique<TFrm_IncluiPCCS>();
    }
    const int antesDaRecusa = quantos(contagem);
    Cola(Edicao(j.get(), qPrintable(campo)), valor);
    Clica(j.get(), janela == u"pccs" ? "Button1" : "Botao_Imprimir");
    QCOMPARE(mensagens->textos(), antes + QStringList{mensagem});
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(quantos(contagem), antesDaRecusa);
  }

  // An employee who already has the event is left out and named in the one summary; a failure
  // half-way writes nothing at all.
  void jaLancadoEFalha() {
    evento050();
    for (int i = 1; i <= 3; ++i)
      servidor(QStringLiteral("0000000%1").arg(i), QStringLiteral("SERVIDOR %1").arg(i),
               QStringLiteral("0001"));
    Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000002"),
                                  .evento = QStringLiteral("050"),
                                  .valor = Dinheiro::deReais(10)});
    auto j = janelaDeLancamento<TFrm_LancarEvento>();
    Cola(Edicao(j.get(), "Campo14"), QStringLiteral("20"));
    mensagens->responder({false});
    Clica(j.get(), "Botao_Imprimir");
    // The question to update, then one end: what was launched, and who was left out.
    QCOMPARE(mensagens->textos(),
             (QStringList{QStringLiteral("Deseja atualizar a folha agora?"),
                          lancado(QStringLiteral("01"), 2) +
                              QStringLiteral("\n\nAtenção, 1 registro(s) não processado(s):\n"
                                             "00000002 - SERVIDOR 2: evento já lançado na "
                                             "folha")}));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(lancados(), 3);
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = "
                                       "'00000002' AND IDEVENTO = '050'"))
                 .dinheiro(),
             Dinheiro::deReais(10));

    // Now the database refuses the third employee's entry.
    con().executar(QStringLiteral("DELETE FROM FINANCEIRO WHERE IDEVENTO = '050'"));
    con().executar(QStringLiteral("CREATE EXCEPTION E_RECUSA 'recusado'"));
    con().executar(QStringLiteral(
        "CREATE TRIGGER T_RECUSA FOR FINANCEIRO BEFORE INSERT AS BEGIN IF (NEW.IDSERVIDOR = "
        "'00000003') THEN EXCEPTION E_RECUSA; END"));
    mensagens->limpar();
    Clica(j.get(), "Botao_Imprimir");
    QCOMPARE(mensagens->quantidade(), 1);
    QVERIFY(mensagens->ultimo().contains(QStringLiteral("recusado")));
    QCOMPARE(lancados(), 0);
  }

  // The adjustment of 10 % on 01/05/2021 and its withdrawal; the new number is the class's
  // highest + 1 even where the latest-dated reference carries a lower one. It writes only the
  // plans' references, so the session's period being closed stops neither.
  void reajuste_data() {
    QTest::addColumn<bool>("fechada");
    QTest::newRow("folha aberta") << false;
    QTest::newRow("folha fechada") << true;
  }
  void reajuste() {
    QFETCH(bool, fechada);
    if (fechada) Insere(con(), PeriodoTeste{.situacao = QStringLiteral("FECHADA")});
    con().executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'GERAL')"));
    for (const char* c : {"0001", "0002", "0003"})
      con().executar(QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE) VALUES "
                                    "('0001', :C, 'CLASSE')"),
                     {{QStringLiteral("C"), QString::fromLatin1(c)}});
    const auto ref = [&](const char* classe, const char* id, int reais, QDate d) {
      con().executar(QStringLiteral("INSERT INTO REFERENCIAS VALUES ('0001', :C, :R, :D, :V)"),
                     {{QStringLiteral("C"), QString::fromLatin1(classe)},
                      {QStringLiteral("R"), QString::fromLatin1(id)},
                      {QStringLiteral("D"), d},
                      {QStringLiteral("V"), Dinheiro::deReais(reais)}});
    };
    ref("0001", "0001", 800, QDate(2019, 1, 1));
    ref("0001", "0003", 1000, QDate(2021, 1, 1));
    ref("0002", "0005", 700, QDate(2019, 1, 1));
    ref("0002", "0002", 333, QDate(2021, 1, 1));
    TFrm_Reajuste j;
    mensagens->responder({true, true, true});
    // Refusals first.
    Cola(Edicao(&j, "L_Percentual"), QStringLiteral("0"));
    Clica(&j, "Botao_Imprimir");
    Cola(Edicao(&j, "L_Percentual"), QStringLiteral("abc"));
    Clica(&j, "Botao_Imprimir");
    Cola(Edicao(&j, "L_Data"), QStringLiteral("31022021"));
    QCOMPARE(
        mensagens->textos().mid(1),
        QStringList({QStringLiteral("Percentual inválido, informe maior que 0!"),
                     QStringLiteral("Deseja aplicar reajuste ?"),
                     QStringLiteral("Percentual inválido!"), QStringLiteral("Data inválida!")}));
    QCOMPARE(Edicao(&j, "L_Data")->text(),
             QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(quantos(QStringLiteral("SELECT COUNT(*) FROM REFERENCIAS")), 4);

    Cola(Edicao(&j, "L_Percentual"), QStringLiteral("10"));
    Cola(Edicao(&j, "L_Data"), QStringLiteral("01052021"));
    QCOMPARE(Edicao(&j, "L_Data")->text(), QStringLiteral("01/05/2021"));
    mensagens->limpar();
    mensagens->responder({true});
    Clica(&j, "Botao_Imprimir");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Reajuste realizado com sucesso!\n\n2 referências salariais incluídas "
                            "de todos os PCCS, com data de 01/05/2021."));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    const bd::Linhas l = con().consultar(QStringLiteral(
        "SELECT IDCLASSE, IDREFERENCIA, N_VALOR FROM REFERENCIAS WHERE D_DATA = '2021-05-01' "
        "ORDER BY IDCLASSE"));
    QCOMPARE(l.size(), 2);  // the class without references gets none
    QCOMPARE(l[0][1].texto(), QStringLiteral("0004"));
    QCOMPARE(l[0][2].dinheiro(), Dinheiro::deReais(1100));
    QCOMPARE(l[1][1].texto(), QStringLiteral("0006"));
    QCOMPARE(l[1][2].dinheiro(), Dinheiro::deCentavos(36630));  // 333 + 33,30

    // Applying has Yes preselected; withdrawing, which deletes, No.
    QVERIFY(mensagens->pedidos().first().padraoSim);
    TFrm_ReajusteExclui e;
    Cola(Edicao(&e, "L_Data"), QStringLiteral("01/05/2021"));
    mensagens->limpar();
    mensagens->responder({true});
    Clica(&e, "Botao_Imprimir");
    QCOMPARE(mensagens->textos(),
             QStringList({QStringLiteral("Deseja excluir reajuste ?"),
                          QStringLiteral("Reajuste Excluido com sucesso!\n\n2 referências "
                                         "salariais excluídas de todos os PCCS de 01/05/2021.")}));
    QCOMPARE(mensagens->pedidos().first().tipo, TipoMensagem::Confirmacao);
    QVERIFY(!mensagens->pedidos().first().padraoSim);
    QCOMPARE(quantos(QStringLiteral("SELECT COUNT(*) FROM REFERENCIAS")), 4);
    QCOMPARE(quantos(QStringLiteral("SELECT COUNT(*) FROM REFERENCIAS WHERE IDREFERENCIA = "
                                    "'0003' AND N_VALOR = 1000")),
             1);
  }

  // A class whose latest date holds references of different values (one per salary, as if an
  // employee chose his): the adjustment raises the highest numbered, as it always did, and its
  // end names the class with the references of that date, for the clerk to know that the
  // others were not raised. References of one value are no doubt.
  void reajusteDeClasseSemReferenciaUnica() {
    con().executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0002', 'GERENTES')"));
    for (const char* c : {"0001", "0002"})
      con().executar(QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE) VALUES "
                                    "('0002', :C, 'UNICA')"),
                     {{QStringLiteral("C"), QString::fromLatin1(c)}});
    const auto ref = [&](const char* classe, const char* id, int reais) {
      con().executar(
          QStringLiteral("INSERT INTO REFERENCIAS VALUES ('0002', :C, :R, '2019-10-01', :V)"),
          {{QStringLiteral("C"), QString::fromLatin1(classe)},
           {QStringLiteral("R"), QString::fromLatin1(id)},
           {QStringLiteral("V"), Dinheiro::deReais(reais)}});
    };
    ref("0001", "0001", 1000);
    ref("0001", "0002", 1500);
    ref("0001", "0003", 4200);
    ref("0002", "0001", 2000);
    ref("0002", "0002", 2000);
    TFrm_Reajuste j;
    Cola(Edicao(&j, "L_Percentual"), QStringLiteral("10"));
    Cola(Edicao(&j, "L_Data"), QStringLiteral("01052021"));
    mensagens->limpar();
    mensagens->responder({true});
    Clica(&j, "Botao_Imprimir");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral(
                 "Reajuste realizado com sucesso!\n\n2 referências salariais incluídas de todos "
                 "os PCCS, com data de 01/05/2021.\n\nAtenção, nestas classes a data mais "
                 "recente tem referências de valores diferentes, e as linhas do PCCS não dizem "
                 "qual está em vigor: o reajuste elevou uma só, e o cálculo paga a todos da "
                 "classe o valor dela. Dê a cada salário um PCCS (ou uma classe) próprio:\nPCCS "
                 "0002, classe 0001 - UNICA: 3 referências de 01/10/2019 (0003 (4.200,00), 0002 "
                 "(1.500,00), 0001 (1.000,00)); o reajuste elevou só a 0003, a de maior código"));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(quantos(QStringLiteral("SELECT COUNT(*) FROM REFERENCIAS WHERE IDCLASSE = '0001' "
                                    "AND IDREFERENCIA = '0004' AND N_VALOR = 4620")),
             1);
  }

  // Bulk properties: DIRF "N " stored as "N"; IRRF and INSS only on the session period's month
  // records, the pension regime following; a checked property without a value is refused.
  void propriedades() {
    servidor(QStringLiteral("00000001"), QStringLiteral("ATIVO UM"), QStringLiteral("0001"));
    Insere(con(), MensalTeste{.servidor = QStringLiteral("00000001"), .mes = QStringLiteral("02")});
    Insere(con(),
           ServidorTeste{.id = QStringLiteral("00000002"), .nome = QStringLiteral("SEM MES")});
    con().executar(
        QStringLiteral("UPDATE MENSAL SET DESCONTA_IRRF = 'S', DESCONTA_INSS = 'S', "
                       "PREVIDENCIA = '2'"));
    con().executar(QStringLiteral("UPDATE SERVIDORES SET DIRF = 'S'"));
    TFrm_Propriedades j;
    Controle<QCheckBox>(&j, "CheckBox5")->setChecked(true);
    Clica(&j, "Botao_Processar");
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Atenção, escolha o valor de DIRF"));
    QCOMPARE(quantos(QStringLiteral("SELECT COUNT(*) FROM SERVIDORES WHERE DIRF = 'S'")), 2);

    QVERIFY(EscolheItem(&j, "Campo5", QStringLiteral("N ")));
    Controle<QCheckBox>(&j, "CheckBox11")->setChecked(true);
    QVERIFY(EscolheItem(&j, "Campo11", QStringLiteral("N")));
    Controle<QCheckBox>(&j, "CheckBox9")->setChecked(true);
    QVERIFY(EscolheItem(&j, "Campo9", QStringLiteral("N")));
    mensagens->limpar();
    Clica(&j, "Botao_Processar");
    // The active employee only, told as done.
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral("Propriedades gravadas na folha 01/2020: 1 servidor.")});
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    QCOMPARE(texto(QStringLiteral("SELECT DIRF FROM SERVIDORES WHERE IDSERVIDOR = '00000001'")),
             QStringLiteral("N"));
    QCOMPARE(texto(QStringLiteral("SELECT DIRF FROM SERVIDORES WHERE IDSERVIDOR = '00000002'")),
             QStringLiteral("S"));
    QCOMPARE(texto(QStringLiteral("SELECT DESCONTA_IRRF || DESCONTA_INSS || PREVIDENCIA FROM "
                                  "MENSAL WHERE MES = '01'")),
             QStringLiteral("NN1"));
    QCOMPARE(texto(QStringLiteral("SELECT DESCONTA_IRRF || DESCONTA_INSS || PREVIDENCIA FROM "
                                  "MENSAL WHERE MES = '02'")),
             QStringLiteral("SS2"));

    // Every situation: the employee without a month record gets its register properties and
    // is named once.
    Edicao(&j, "CSituacao")->setText(QStringLiteral("TODOS"));
    con().executar(QStringLiteral("UPDATE SERVIDORES SET DIRF = 'S'"));
    mensagens->limpar();
    Clica(&j, "Botao_Processar");
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral("Propriedades gravadas na folha 01/2020: 2 servidores.\n\n"
                                        "Atenção, 1 registro(s) não processado(s):\n00000002 - "
                                        "SEM MES: sem registro mensal na folha 01/2020")});
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(quantos(QStringLiteral("SELECT COUNT(*) FROM SERVIDORES WHERE DIRF = 'N'")), 2);

    // The situation cleared: nobody.
    Clica(&j, "Botao_LimpaCSituacao");
    con().executar(QStringLiteral("UPDATE SERVIDORES SET DIRF = 'S'"));
    Clica(&j, "Botao_Processar");
    QCOMPARE(quantos(QStringLiteral("SELECT COUNT(*) FROM SERVIDORES WHERE DIRF = 'N'")), 0);
  }

  // The employee filter compares the employee's own key: one chosen with every situation gets
  // its register properties even without a month record in the period (and is named for the
  // month-record one); a month-record filter still needs the month record.
  void propriedadesDoServidorEscolhido_data() {
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("dirf");
    QTest::addColumn<QStringList>("textos");
    QTest::newRow("sem registro mensal, TODOS")
        << "00000002"
        << "TODOS"
        << "SN"
        << QStringList{QStringLiteral("Propriedades gravadas na folha 01/2020: 1 servidor.\n\n"
                                      "Atenção, 1 registro(s) não processado(s):\n00000002 - "
                                      "SEM MES: sem registro mensal na folha 01/2020")};
    QTest::newRow("sem registro mensal, ATIVO")
        << "00000002"
        << "ATIVO"
        << "SS"
        << QStringList{QStringLiteral("Propriedades gravadas na folha 01/2020: 0 servidores.")};
    QTest::newRow("com registro mensal, ATIVO")
        << "00000001"
        << "ATIVO"
        << "NS"
        << QStringList{QStringLiteral("Propriedades gravadas na folha 01/2020: 1 servidor.")};
  }
  void propriedadesDoServidorEscolhido() {
    QFETCH(QString, escolhido);
    QFETCH(QString, situacao);
    QFETCH(QString, dirf);
    QFETCH(QStringList, textos);
    servidor(QStringLiteral("00000001"), QStringLiteral("COM MES"), QStringLiteral("0001"));
    Insere(con(),
           ServidorTeste{.id = QStringLiteral("00000002"), .nome = QStringLiteral("SEM MES")});
    con().executar(QStringLiteral("UPDATE SERVIDORES SET DIRF = 'S'"));
    TFrm_Propriedades j;
    Controle<QCheckBox>(&j, "CheckBox5")->setChecked(true);
    QVERIFY(EscolheItem(&j, "Campo5", QStringLiteral("N ")));
    Controle<QCheckBox>(&j, "CheckBox11")->setChecked(true);
    QVERIFY(EscolheItem(&j, "Campo11", QStringLiteral("N")));
    Edicao(&j, "CServidor")->setText(escolhido);
    Edicao(&j, "CSituacao")->setText(situacao);
    Clica(&j, "Botao_Processar");
    QCOMPARE(mensagens->textos(), textos);
    QCOMPARE(texto(QStringLiteral("SELECT LIST(DIRF, '') FROM (SELECT DIRF FROM SERVIDORES ORDER "
                                  "BY IDSERVIDOR)")),
             dirf);
  }

  // No tool writes while the period it would write into is closed, or while another
  // workstation's run holds it: the same message as the calculation's, or the one naming the
  // period, before any question, and nothing changed.
  void folhaFechada_data() {
    QTest::addColumn<QString>("ferramenta");
    QTest::addColumn<bool>("emCalculo");
    for (const char* f :
         {"lançamento por locação", "lançamento por filtros", "lançamento em outro mês", "reajuste",
          "exclusão de reajuste", "propriedades", "contas correntes", "PCCS do cargo"}) {
      // The salary adjustment writes no period's rows: only a run holding it stops it.
      if (!QByteArray(f).contains("reajuste")) QTest::newRow(f) << QString::fromUtf8(f) << false;
      QTest::newRow(QByteArray(f).append(" em cálculo").constData())
          << QString::fromUtf8(f) << true;
    }
  }
  void folhaFechada() {
    QFETCH(QString, ferramenta);
    QFETCH(bool, emCalculo);
    Insere(con(), PeriodoTeste{.situacao = emCalculo ? QStringLiteral("ABERTA")
                                                     : QStringLiteral("FECHADA")});
    const std::unique_ptr<bd::Conexao> outra = modulo->outraEstacao();
    std::optional<regras::ReservaFolha> calculo;
    if (emCalculo) calculo.emplace(*outra, ::Periodo::De(1, 2020), Trabalho::Calculo);
    Insere(con(), PeriodoTeste{.mes = QStringLiteral("02")});
    evento050();
    con().executar(
        QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO, IDPCCS) VALUES ('0001', 'C', '0002')"));
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001")});
    Insere(con(), MensalTeste{.servidor = QStringLiteral("00000001"),
                              .cargo = QStringLiteral("0001"),
                              .locacao = QStringLiteral("0001"),
                              .pccs = QStringLiteral("0001")});
    con().executar(QStringLiteral("UPDATE SERVIDORES SET DIRF = 'S', BANCO_AGENCIA = '123'"));
    con().executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'GERAL')"));
    // The plan the position names, which the month records take.
    con().executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0002', 'DO CARGO')"));
    con().executar(QStringLiteral(
        "INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE) VALUES ('0001', '0001', 'CLASSE')"));
    con().executar(
        QStringLiteral("INSERT INTO REFERENCIAS VALUES ('0001', '0001', '0001', "
                       "'2020-01-01', 1000)"));
    const auto estado = [&] {
      return texto(QStringLiteral(
          "SELECT (SELECT COUNT(*) FROM FINANCEIRO) || '|' || (SELECT COUNT(*) FROM "
          "REFERENCIAS) || '|' || DIRF || BANCO_AGENCIA || '|' || (SELECT LIST(IDPCCS) FROM "
          "MENSAL) FROM SERVIDORES"));
    };
    const QString antes = estado();
    QCOMPARE(antes, QStringLiteral("0|1|S123|0001"));
    mensagens->responder({true, true});

    std::unique_ptr<QDialog> j;
    if (ferramenta.startsWith(u"lançamento")) {
      if (ferramenta.endsWith(u"locação")) {
        auto l = janelaDeLancamento<TFrm_GeraRubricaComplementar>();
        for (const char* c : {"Campo15", "Campo16", "Campo17", "Campo18"})
          Edicao(l.get(), c)->setText(QStringLiteral("0001"));
        j = std::move(l);
      } else {
        // In another month the session's (open) period is not the one written into.
        if (ferramenta.endsWith(u"mês"))
          Global.PeriodoFolha =
              ::Periodo::LeCampos(QStringLiteral("02"), Global.PeriodoFolha.aaaa());
        j = janelaDeLancamento<TFrm_LancarEvento>();
        Cola(Edicao(j.get(), "EMes"), QStringLiteral("01"));
      }
      Cola(Edicao(j.get(), "Campo14"), QStringLiteral("20"));
      Clica(j.get(), "Botao_Imprimir");
    } else if (ferramenta.contains(u"reajuste")) {
      if (ferramenta.startsWith(u"exclusão")) {
        j = std::make_unique<TFrm_ReajusteExclui>();
        Cola(Edicao(j.get(), "L_Data"), QStringLiteral("01/01/2020"));
      } else {
        j = std::make_unique<TFrm_Reajuste>();
        Cola(Edicao(j.get(), "L_Percentual"), QStringLiteral("10"));
      }
      Clica(j.get(), "Botao_Imprimir");
    } else if (ferramenta == u"propriedades") {
      j = std::make_unique<TFrm_Propriedades>();
      Controle<QCheckBox>(j.get(), "CheckBox5")->setChecked(true);
      QVERIFY(EscolheItem(j.get(), "Campo5", QStringLiteral("N ")));
      Clica(j.get(), "Botao_Processar");
    } else if (ferramenta == u"contas correntes") {
      j = std::make_unique<TFrm_AjustaContaCorrente>();
      Clica(j.get(), "Botao_Ajusta");
    } else {
      j = std::make_unique<TFrm_IncluiPCCS>();
      Cola(Edicao(j.get(), "EMes"), QStringLiteral("01"));
      Clica(j.get(), "Button1");
    }
    QCOMPARE(mensagens->textos(),
             QStringList{emCalculo
                             ? regras::MensagemFolhaEmUso(::Periodo::De(1, 2020), Trabalho::Calculo)
                             : kFolhaFechada});
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(estado(), antes);
    QCOMPARE(Atualizacao::aberturas, 0);
    for (QPushButton* b : j->findChildren<QPushButton*>())
      QVERIFY(b->isEnabled());
  }

  // Another workstation starts calculating the period while the clerk answers the tool's
  // question: the tool's write is refused by the period's hold, shown as a warning naming the
  // period (never in the error box), and nothing changes.
  void emCalculoDuranteAPergunta_data() {
    QTest::addColumn<bool>("exclusao");
    QTest::newRow("reajuste") << false;
    QTest::newRow("exclusão de reajuste") << true;
  }
  void emCalculoDuranteAPergunta() {
    QFETCH(bool, exclusao);
    Insere(con(), PeriodoTeste{});
    con().executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'GERAL')"));
    // The plan the position names, which the month records take.
    con().executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0002', 'DO CARGO')"));
    con().executar(QStringLiteral(
        "INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE) VALUES ('0001', '0001', 'CLASSE')"));
    con().executar(
        QStringLiteral("INSERT INTO REFERENCIAS VALUES ('0001', '0001', '0001', "
                       "'2020-01-01', 1000)"));
    const std::unique_ptr<bd::Conexao> outra = modulo->outraEstacao();
    std::optional<regras::ReservaFolha> calculo;
    QList<PedidoMensagem> pedidos;
    mensagens.reset();
    const ManipuladorMensagens anterior = InstalaManipuladorMensagens([&](const PedidoMensagem& p) {
      pedidos << p;
      if (p.tipo != TipoMensagem::Confirmacao) return false;
      calculo.emplace(*outra, ::Periodo::De(1, 2020), Trabalho::Calculo);
      return true;
    });
    std::unique_ptr<QDialog> j;
    if (exclusao) {
      j = std::make_unique<TFrm_ReajusteExclui>();
      Cola(Edicao(j.get(), "L_Data"), QStringLiteral("01/01/2020"));
    } else {
      j = std::make_unique<TFrm_Reajuste>();
      Cola(Edicao(j.get(), "L_Percentual"), QStringLiteral("10"));
    }
    Clica(j.get(), "Botao_Imprimir");
    InstalaManipuladorMensagens(anterior);
    mensagens.emplace();
    QCOMPARE(pedidos.size(), 2);
    QCOMPARE(pedidos.last().tipo, TipoMensagem::Atencao);
    QCOMPARE(pedidos.last().texto,
             regras::MensagemFolhaEmUso(::Periodo::De(1, 2020), Trabalho::Calculo));
    QCOMPARE(quantos(QStringLiteral("SELECT COUNT(*) FROM REFERENCIAS")), 1);
    for (QPushButton* b : j->findChildren<QPushButton*>())
      QVERIFY(b->isEnabled());
  }

  // Every tool runs in the one frame of a long run: while it runs its buttons are off and
  // neither the close box nor Esc closes it; the gauge ends at the rows' count and the buttons
  // come back, also when the database refuses the third employee half-way.
  void execucaoEmQuadro_data() {
    QTest::addColumn<QString>("ferramenta");
    QTest::addColumn<bool>("falha");
    for (const char* f : {"lançamento", "propriedades", "contas correntes", "PCCS do cargo"}) {
      QTest::newRow(f) << QString::fromUtf8(f) << false;
      QTest::newRow(qPrintable(QString::fromUtf8(f) + QStringLiteral(" recusada")))
          << QString::fromUtf8(f) << true;
    }
    QTest::newRow("reajuste") << QStringLiteral("reajuste") << false;
  }
  void execucaoEmQuadro() {
    QFETCH(QString, ferramenta);
    QFETCH(bool, falha);
    evento050();
    for (int i = 1; i <= 3; ++i)
      servidor(QStringLiteral("0000000%1").arg(i), QStringLiteral("SERVIDOR %1").arg(i),
               QStringLiteral("0001"));
    con().executar(
        QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO, IDPCCS) VALUES ('0001', 'C', '0002')"));
    con().executar(QStringLiteral("UPDATE MENSAL SET IDCARGO = '0001', IDPCCS = '0001'"));
    con().executar(QStringLiteral("UPDATE SERVIDORES SET DIRF = 'S', BANCO_AGENCIA = '123'"));
    con().executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'GERAL')"));
    // The plan the position names, which the month records take.
    con().executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0002', 'DO CARGO')"));
    con().executar(QStringLiteral(
        "INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE) VALUES ('0001', '0001', 'CLASSE')"));
    con().executar(
        QStringLiteral("INSERT INTO REFERENCIAS VALUES ('0001', '0001', '0001', "
                       "'2020-01-01', 1000)"));
    if (falha) {
      con().executar(QStringLiteral("CREATE EXCEPTION E_RECUSA 'recusado'"));
      for (const char* tabela : {"FINANCEIRO", "MENSAL", "SERVIDORES"})
        con().executar(QStringLiteral("CREATE TRIGGER T_RECUSA_%1 FOR %1 BEFORE INSERT OR UPDATE "
                                      "AS BEGIN IF (NEW.IDSERVIDOR = '00000003') THEN "
                                      "EXCEPTION E_RECUSA; END")
                           .arg(QString::fromLatin1(tabela)));
    }
    mensagens->responder({true, false});

    std::unique_ptr<QDialog> j;
    QStringList botoes{QStringLiteral("Botao_Fechar")};  // the closing one, then the run's
    int linhas = 3;
    if (ferramenta == u"lançamento") {
      j = janelaDeLancamento<TFrm_LancarEvento>();
      Cola(Edicao(j.get(), "Campo14"), QStringLiteral("20"));
      botoes << QStringLiteral("Botao_Imprimir");
    } else if (ferramenta == u"propriedades") {
      j = std::make_unique<TFrm_Propriedades>();
      Controle<QCheckBox>(j.get(), "CheckBox5")->setChecked(true);
      QVERIFY(EscolheItem(j.get(), "Campo5", QStringLiteral("N ")));
      botoes << QStringLiteral("Botao_Processar");
    } else if (ferramenta == u"contas correntes") {
      j = std::make_unique<TFrm_AjustaContaCorrente>();
      botoes << QStringLiteral("Botao_Ajusta");
    } else if (ferramenta == u"PCCS do cargo") {
      j = std::make_unique<TFrm_IncluiPCCS>();
      Cola(Edicao(j.get(), "EMes"), QStringLiteral("01"));
      botoes = QStringList{QStringLiteral("Button2"), QStringLiteral("Button1")};
    } else {
      j = std::make_unique<TFrm_Reajuste>();
      Cola(Edicao(j.get(), "L_Percentual"), QStringLiteral("10"));
      botoes << QStringLiteral("Botao_Imprimir");
      linhas = 1;
    }
    j->show();
    auto* medidor = Controle<QProgressBar>(j.get(), "Gauge1");
    const ObservadorExecucao execucao(j.get(), medidor, botoes);
    Clica(j.get(), qPrintable(botoes.last()));

    QVERIFY(execucao.movimentos() > 0);
    QVERIFY(execucao.botoesDesligados());
    QVERIFY(execucao.ficouAberta());
    for (const QString& b : botoes)
      QVERIFY(BotaoDe(j.get(), b)->isEnabled());
    if (falha) {
      QVERIFY(mensagens->ultimo().contains(QStringLiteral("recusado")));
    } else {
      QCOMPARE(medidor->maximum(), linhas);
      QCOMPARE(medidor->value(), linhas);
    }
    // The run over, the window closes again.
    QVERIFY(j->close());
  }

  // "Eventos" beside a base opens the event register as the menu would: not for a user whose
  // grants do not open it.
  void botaoEventosSegueOsDireitos_data() {
    QTest::addColumn<bool>("concedido");
    QTest::newRow("concedido") << true;
    QTest::newRow("não concedido") << false;
  }
  void botaoEventosSegueOsDireitos() {
    QFETCH(bool, concedido);
    int aberturas = 0;
    RegistroDeJanelas::registrar(QStringLiteral("TFrm_Eventos"), [&aberturas](QWidget* dono) {
      auto* d = new QDialog(dono);
      QTimer::singleShot(0, d, [d, &aberturas] {
        ++aberturas;
        d->accept();
      });
      return d;
    });
    DefineJanelasConcedidas(concedido ? QSet<QString>{QStringLiteral("TFrm_Eventos")}
                                      : QSet<QString>{QStringLiteral("TFrm_Cargos")});
    auto j = std::make_unique<TFrm_LancarEvento>();
    Clica(j.get(), "SpeedButton4");
    DefineJanelasConcedidas(std::nullopt);
    QCOMPARE(aberturas, concedido ? 1 : 0);
    QCOMPARE(mensagens->textos(), concedido ? QStringList() : QStringList{MensagemNaoAutorizado()});
  }

  // The legend of the period codes, the session month selected.
  void legendaDosMeses() {
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("03"), Global.PeriodoFolha.aaaa());
    TFrm_LancarEvento j;
    auto* l = j.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    QVERIFY(l);
    QStringList itens;
    for (int i = 0; i < l->count(); ++i)
      itens << l->item(i)->text();
    QCOMPARE(
        itens.mid(0, 14),
        QStringList({"01 - Janeiro", "02 - Fevereiro", "03 - Março", "04 - Abril", "05 - Maio",
                     "06 - Junho", "07 - Julho", "08 - Agosto", "09 - Setembro", "10 - Outubro",
                     "11 - Novembro", "12 - Dezembro", "13 - Décimo", "14 - Complementar"}));
    QCOMPARE(itens.size(), 30);
    QCOMPARE(itens.last(), QStringLiteral("30 - Complementar"));
    QCOMPARE(l->currentRow(), 2);
  }

  // An event code typed instead of picked stays, padded as the lookup keeps it, shows the
  // event as the lookup would, and is the one launched; so is a typed base event. A code no
  // event has shows no name and cannot be launched; "0" chooses none.
  void eventoDigitado() {
    evento050();
    servidor(QStringLiteral("00000001"), QStringLiteral("UM"), QStringLiteral("0001"));
    TFrm_LancarEvento j;
    Digita(Edicao(&j, "Campo1"), QStringLiteral("50"));
    QCOMPARE(Edicao(&j, "Campo1")->text(), QStringLiteral("050"));
    QCOMPARE(Edicao(&j, "Campo2")->text(), QStringLiteral("GRATIFICACAO"));
    QCOMPARE(Edicao(&j, "L_Tipo")->text(), QStringLiteral("C"));
    QCOMPARE(Edicao(&j, "L_Automatica")->text(), QStringLiteral("N"));
    Digita(Edicao(&j, "Campo3"), QStringLiteral("999"));
    QCOMPARE(Edicao(&j, "Campo3")->text(), QStringLiteral("999"));
    QCOMPARE(Edicao(&j, "Campo4")->text(), QStringLiteral("IRRF"));
    QCOMPARE(Edicao(&j, "Campo2")->text(), QStringLiteral("GRATIFICACAO"));
    Digita(Edicao(&j, "Campo3"), QStringLiteral("0"));
    QCOMPARE(Edicao(&j, "Campo3")->text(), QStringLiteral("0"));
    QCOMPARE(Edicao(&j, "Campo4")->text(), QString());

    Cola(Edicao(&j, "Campo14"), QStringLiteral("20"));
    Edicao(&j, "Senha")->setText(QStringLiteral("3140526"));
    mensagens->responder({false});
    Clica(&j, "Botao_Imprimir");
    QCOMPARE(mensagens->ultimo(), lancado(QStringLiteral("01"), 1));
    QCOMPARE(lancados(), 1);

    Digita(Edicao(&j, "Campo1"), QStringLiteral("777"));
    QCOMPARE(Edicao(&j, "Campo1")->text(), QStringLiteral("777"));
    QCOMPARE(Edicao(&j, "Campo2")->text(), QString());
    QCOMPARE(Edicao(&j, "L_Tipo")->text(), QString());
    mensagens->limpar();
    Clica(&j, "Botao_Imprimir");
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral("Atenção, informe tipo da Evento Complementar : C -> "
                                        "Crédito ou D->Débito")});
    Digita(Edicao(&j, "Campo1"), QString());
    QCOMPARE(Edicao(&j, "Campo1")->text(), QStringLiteral("0"));
  }

  // Bank fields padded to their widths.
  void contasCorrentes() {
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001")});
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000002")});
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET BANCO_AGENCIA = '123', BANCO_AGENCIA_DIGITO = NULL, "
        "BANCO_CONTA = '4567-8', BANCO_CONTA_DIGITO = 'X' WHERE IDSERVIDOR = '00000001'"));
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET BANCO_AGENCIA = '', BANCO_AGENCIA_DIGITO = '', "
        "BANCO_CONTA = '123456789012', BANCO_CONTA_DIGITO = '' WHERE IDSERVIDOR = '00000002'"));
    TFrm_AjustaContaCorrente j;
    Clica(&j, "Botao_Ajusta");
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral("Contas correntes ajustadas no cadastro dos servidores: 2 "
                                        "servidores.")});
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    const QString sql = QStringLiteral(
        "SELECT BANCO_AGENCIA || '|' || BANCO_AGENCIA_DIGITO || '|' || BANCO_CONTA || '|' || "
        "BANCO_CONTA_DIGITO FROM SERVIDORES WHERE IDSERVIDOR = :S");
    QCOMPARE(texto(sql, {{QStringLiteral("S"), QStringLiteral("00000001")}}),
             QStringLiteral("00123|0|0000004567-8|X"));
    QCOMPARE(texto(sql, {{QStringLiteral("S"), QStringLiteral("00000002")}}),
             QStringLiteral("00000|0|123456789012|0"));
  }

  // The plan from the position: the month typed "3" becomes "03", "13" is refused.
  void pccsDoCargo() {
    for (const char* plano : {"0001", "0002"})
      con().executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES (:P, 'PLANO')"),
                     {{QStringLiteral("P"), QString::fromLatin1(plano)}});
    con().executar(
        QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO, IDPCCS) VALUES "
                       "('0001', 'COM PLANO', '0002')"));
    con().executar(
        QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO, IDPCCS) VALUES "
                       "('0002', 'SEM PLANO', '')"));
    for (const char* s : {"00000001", "00000002"}) {
      Insere(con(), ServidorTeste{.id = QString::fromLatin1(s)});
      for (const char* mes : {"03", "04"})
        Insere(con(),
               MensalTeste{.servidor = QString::fromLatin1(s),
                           .mes = QString::fromLatin1(mes),
                           .cargo = s[7] == '1' ? QStringLiteral("0001") : QStringLiteral("0002"),
                           .pccs = QStringLiteral("0001")});
    }
    TFrm_IncluiPCCS j;
    QCOMPARE(Edicao(&j, "EAno")->text(), QStringLiteral("2020"));
    Cola(Edicao(&j, "EMes"), QStringLiteral("13"));
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Atenção, mês inválido!"));
    QCOMPARE(Edicao(&j, "EMes")->text(), QString());
    // Left empty, the month is refused, quoted, instead of adjusting no record and saying so.
    Clica(&j, "Button1");
    QVERIFY2(mensagens->ultimo().startsWith(QStringLiteral("Atenção, período \"/2020\" inválido")),
             qPrintable(mensagens->ultimo()));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    Cola(Edicao(&j, "EMes"), QStringLiteral("3"));
    QCOMPARE(Edicao(&j, "EMes")->text(), QStringLiteral("03"));
    Clica(&j, "Button1");
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Ajuste realizado com sucesso!\n\nPCCS ajustado "
                                                 "pelo cargo na folha 03/2020: 1 registro "
                                                 "mensal."));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    QCOMPARE(texto(QStringLiteral("SELECT LIST(IDSERVIDOR || MES || IDPCCS, ',') FROM (SELECT * "
                                  "FROM MENSAL ORDER BY IDSERVIDOR, MES)")),
             QStringLiteral("00000001030002,00000001040001,00000002030001,00000002040001"));
  }

  // The readings of typed numbers and dates.
  void leituras() {
    using namespace ferramentas;
    QCOMPARE(TextoPercentual(*LeDecimal(QStringLiteral("10"))), QStringLiteral("10,00%"));
    QCOMPARE(TextoPercentual(*LeDecimal(QStringLiteral("12,5"))), QStringLiteral("12,50%"));
    QCOMPARE(TextoPercentual(*LeDecimal(QStringLiteral("1.234,567"))), QStringLiteral("1234,57%"));
    QVERIFY(!LeDecimal(QStringLiteral("1x")));
    // Digits beyond what 64 bits hold are no number, never read as 0.
    QVERIFY(!LeDecimal(QStringLiteral("999999999999999,999999")));
    QVERIFY(!Positivo(LeDecimal(QStringLiteral("0,00"))));
    QCOMPARE(LeData(QStringLiteral("01/05/21")), std::optional<QDate>(QDate(2021, 5, 1)));
    QVERIFY(!LeData(QStringLiteral("31/02/2021")));
    QCOMPARE(CompletaComZeros(QStringLiteral("123456789012345"), 12),
             QStringLiteral("123456789012345"));
    QCOMPARE(MesDoAjuste(QString()), std::optional<QString>());
  }
};

QTEST_MAIN(TstFerramentas)
#include "tst_ferramentas.moc"
