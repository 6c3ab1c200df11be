#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/janelas/uMedidor.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "payroll/PrioridadeEventos.h"
#include "payroll/janelas/RegistraFolha.h"
#include "payroll/janelas/uFrm_AtualizarFolha.h"
#include "payroll/janelas/uFrm_ExcluiFolha.h"
#include "payroll/janelas/uFrm_ExcluiRubrica.h"
#include "payroll/janelas/uFrm_PrioridadeEventos.h"
#include "registers/ModeloLinhas.h"
#include "registers/ProcurasEventos.h"
#include "rules/ReservaFolha.h"
#include "support/ControlesTeste.h"
#include "support/ExecucaoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

namespace {

const QString kSenhaInvalida = QStringLiteral("Atenção, senha inválida!");
const QString kPerguntaRefazer = QStringLiteral(
    "Confirma a exclusão dos eventos que nenhum lançamento ou lista nomeia e a inclusão dos "
    "eventos originais ?");

}  // namespace

// The payroll maintenance tools on a real database: the payroll deletion, the event deletion
// with its hand-off to the automatic update, and the event priority rebuild.
class TstManutencaoFolha : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }
  void exec(const QString& sql, const bd::Parametros& p = {}) { con().executar(sql, p); }
  int conta(const QString& sql) { return int(con().valor(sql).inteiro()); }

  void periodo(const char* mes, const char* situacao) {
    const QString m = QString::fromLatin1(mes);
    Insere(con(),
           PeriodoTeste{m, QStringLiteral("2021"), QString::fromLatin1(situacao),
                        QStringLiteral("02"), QStringLiteral("2021"), m, QStringLiteral("2021")});
  }
  // The month record (unless `lancaSalario` is empty) and one entry of each event.
  void servidor(const char* id, const char* mes, const char* lancaSalario,
                std::initializer_list<const char*> eventos) {
    const QString s = QString::fromLatin1(id);
    if (!con()
             .valor(QStringLiteral("SELECT COUNT(*) FROM SERVIDORES WHERE IDSERVIDOR = :I"),
                    {{QStringLiteral("I"), s}})
             .inteiro())
      Insere(con(), ServidorTeste{.id = s});
    if (*lancaSalario) {
      MensalTeste m;
      m.servidor = s;
      m.mes = QString::fromLatin1(mes);
      m.ano = QStringLiteral("2021");
      Insere(con(), m);
      exec(QStringLiteral("UPDATE MENSAL SET LANCA_SALARIO = :L, N_BRUTO = 0 WHERE IDSERVIDOR "
                          "= :I AND MES = :M"),
           {{QStringLiteral("L"), lancaSalario},
            {QStringLiteral("I"), s},
            {QStringLiteral("M"), mes}});
    }
    for (const char* e : eventos)
      Insere(con(), LancamentoTeste{.servidor = s,
                                    .mes = QString::fromLatin1(mes),
                                    .ano = QStringLiteral("2021"),
                                    .evento = QString::fromLatin1(e),
                                    .valor = R("10.00")});
  }
  QStringList lancamentos(const char* mes) {
    QStringList r;
    for (const bd::Linha& l :
         con().consultar(QStringLiteral("SELECT IDSERVIDOR, IDEVENTO FROM FINANCEIRO WHERE MES "
                                        "= :M ORDER BY IDSERVIDOR, IDEVENTO"),
                         {{QStringLiteral("M"), mes}}))
      r << l[0].texto().right(1) + u'.' + l[1].texto();
    return r;
  }

 private slots:
  void init() {
    modulo.emplace();
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2021"));
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
    // Three employees in March, one of them also in February.
    servidor("00000001", "03", "S", {"301", "302", "303"});
    servidor("00000002", "03", "N", {"301", "302"});
    servidor("00000003", "03", "S", {"301"});
    servidor("00000001", "02", "S", {"301", "302"});
    // An employee with entries but no month record in March.
    servidor("00000004", "03", "", {"301"});
  }
  void cleanup() {
    modulo.reset();
    RegistroDeJanelas::esquecerTudo();
  }

  // The payroll deletion: the operator code, the closed period and the question guard it;
  // it removes every entry and month record of the period and nothing else.
  void excluiFolha_data() {
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<bool>("excluida");
    const QString pergunta = QStringLiteral("Confirma a exclusão ?");
    QTest::newRow("wrong code") << "3140527"
                                << "ABERTA" << true << QStringList{kSenhaInvalida} << false;
    QTest::newRow("closed") << "3140526"
                            << "FECHADA" << true
                            << QStringList{"Atenção, procedimento cancelado, Folha Fechada!"}
                            << false;
    QTest::newRow("answered No") << "3140526"
                                 << "ABERTA" << false << QStringList{pergunta} << false;
    QTest::newRow("open") << "3140526"
                          << "ABERTA" << true
                          << QStringList{pergunta,
                                         "Procedimento concluido com sucesso.\n\n"
                                         "Folha 03/2021 excluída.\nLançamentos excluídos: 7\n"
                                         "Registros mensais excluídos: 3"}
                          << true;
    QTest::newRow("no period row")
        << "3140526"
        << "" << true
        << QStringList{pergunta,
                       "Procedimento concluido com sucesso.\n\n"
                       "Folha 03/2021 excluída.\nLançamentos excluídos: 7\nRegistros mensais "
                       "excluídos: 3"}
        << true;
  }
  void excluiFolha() {
    QFETCH(QString, senha);
    QFETCH(QString, situacao);
    QFETCH(bool, resposta);
    QFETCH(QStringList, mensagens);
    QFETCH(bool, excluida);
    if (!situacao.isEmpty()) periodo("03", situacao.toLatin1().constData());
    const QStringList marco = lancamentos("03");
    GravadorMensagens msgs;
    msgs.responder({resposta});
    TFrm_ExcluiFolha f;
    QCOMPARE(f.windowTitle(), QStringLiteral("Exclui Folha"));
    QCOMPARE(f.Senha->echoMode(), QLineEdit::Password);
    f.Senha->setText(senha);
    f.Botao_Imprimir->click();
    QCOMPARE(msgs.textos(), mensagens);
    if (mensagens.size() > 1) QVERIFY(!msgs.pedidos().first().padraoSim);
    QVERIFY(f.Botao_Imprimir->isEnabled());
    QVERIFY(f.Botao_Fechar->isEnabled());
    QCOMPARE(lancamentos("03"), excluida ? QStringList() : marco);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '03'")),
             excluida ? 0 : 3);
    if (excluida) QCOMPARE(f.Gauge1->value(), f.Gauge1->maximum());
    // Nothing of February, nor the period's own row.
    QCOMPARE(lancamentos("02"), QStringList({"1.301", "1.302"}));
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '02'")), 1);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM PARAMETROS")), situacao.isEmpty() ? 0 : 1);
  }

  // Another workstation starts calculating the period while the clerk answers the deletion's
  // question: the deletion is refused with a warning naming the period, never an error, and
  // nothing is deleted.
  void emCalculoDuranteAPergunta_data() {
    QTest::addColumn<bool>("evento");
    QTest::newRow("Exclui Folha") << false;
    QTest::newRow("Exclui Evento") << true;
  }
  void emCalculoDuranteAPergunta() {
    QFETCH(bool, evento);
    periodo("03", "ABERTA");
    const QStringList marco = lancamentos("03");
    const std::unique_ptr<bd::Conexao> outra = modulo->outraEstacao();
    std::optional<regras::ReservaFolha> calculo;
    QList<PedidoMensagem> pedidos;
    const ManipuladorMensagens anterior = InstalaManipuladorMensagens([&](const PedidoMensagem& p) {
      pedidos << p;
      if (p.tipo != TipoMensagem::Confirmacao) return false;
      calculo.emplace(*outra, ::Periodo::De(3, 2021), Trabalho::Calculo);
      return true;
    });
    if (evento) {
      TFrm_ExcluiRubrica f;
      f.Campo3->setText(QStringLiteral("301"));
      f.Senha->setText(Global.SenhaManutencao);
      f.Botao_Imprimir->click();
    } else {
      TFrm_ExcluiFolha f;
      f.Senha->setText(QStringLiteral("3140526"));
      f.Botao_Imprimir->click();
    }
    InstalaManipuladorMensagens(anterior);
    QCOMPARE(pedidos.size(), 2);
    QCOMPARE(pedidos.last().tipo, TipoMensagem::Atencao);
    QCOMPARE(pedidos.last().texto,
             regras::MensagemFolhaEmUso(::Periodo::De(3, 2021), Trabalho::Calculo));
    QCOMPARE(lancamentos("03"), marco);
  }

  // While the deletion runs the window is locked: its buttons off, the close box and Esc
  // refused; afterwards it can be closed again.
  void exclusaoTravaAJanela() {
    GravadorMensagens msgs;
    msgs.responder({true});
    TFrm_ExcluiFolha f;
    f.show();
    f.Senha->setText(QStringLiteral("3140526"));
    const ObservadorExecucao execucao(&f, f.Gauge1, {"Botao_Imprimir", "Botao_Fechar"});
    f.Botao_Imprimir->click();
    QCOMPARE(msgs.quantidade(), 2);
    QVERIFY(execucao.movimentos() > 0);
    QVERIFY(execucao.botoesDesligados());
    QVERIFY(execucao.ficouAberta());
    QVERIFY(f.Botao_Imprimir->isEnabled());
    QVERIFY(f.Botao_Fechar->isEnabled());
    QVERIFY(f.close());
  }

  // A run's progress goes through the event loop in steps, not on every row: painted at least
  // every 1 % of the rows and at most every 0,1 %, the gauge ending at the total.
  void progressoEmPassos_data() {
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("maximo");
    QTest::newRow("100.000 rows") << 100'000 << 100 << 1'000;
    QTest::newRow("20.000 rows") << 20'000 << 100 << 1'000;
    QTest::newRow("50 rows: each one") << 50 << 50 << 100;
  }
  void progressoEmPassos() {
    QFETCH(int, linhas);
    QFETCH(int, minimo);
    QFETCH(int, maximo);
    QProgressBar medidor;
    const auto progresso = ProgressoNo(&medidor);
    const ContadorPassagens contador;
    progresso(0, linhas);
    for (int i = 1; i <= linhas; ++i)
      progresso(i, linhas);
    QVERIFY2(contador.passagens() >= minimo, qPrintable(QString::number(contador.passagens())));
    QVERIFY2(contador.passagens() <= maximo, qPrintable(QString::number(contador.passagens())));
    QCOMPARE(medidor.maximum(), linhas);
    QCOMPARE(medidor.value(), linhas);
  }

  // A deletion the database refuses half-way deletes nothing.
  void excluiFolhaRecusada() {
    periodo("03", "ABERTA");
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE 'exclusão recusada'"));
    exec(
        QStringLiteral("CREATE TRIGGER T_RECUSA FOR MENSAL BEFORE DELETE AS BEGIN "
                       "IF (OLD.IDSERVIDOR = '00000003') THEN EXCEPTION E_TESTE; END"));
    GravadorMensagens msgs;
    msgs.responder({true});
    TFrm_ExcluiFolha f;
    f.Senha->setText(Global.SenhaOperador);
    f.Botao_Imprimir->click();
    QCOMPARE(msgs.quantidade(), 2);
    // What the database refused, in words, and that nothing was deleted.
    QVERIFY2(msgs.ultimo().startsWith(QStringLiteral(
                 "Atenção, a exclusão da folha 03/2021 não terminou: o banco de dados recusou")),
             qPrintable(msgs.ultimo()));
    QVERIFY(msgs.ultimo().contains(QStringLiteral("exclusão recusada")));
    QVERIFY(msgs.ultimo().contains(QStringLiteral("Nada foi excluído")));
    QCOMPARE(lancamentos("03").size(), 7);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '03'")), 3);
  }

  // The event deletion: which employees lose the event's entries, and the guards: the
  // password, a closed period and the clerk's confirmation, each before anything is deleted.
  void excluiEvento_data() {
    QTest::addColumn<QString>("evento");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("quem");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QStringList>("restam");
    const QStringList todos = {"1.301", "1.302", "1.303", "2.301", "2.302", "3.301", "4.301"};
    const QString senha = QStringLiteral("TRIMBALOQUEZ");
    const QString confirma = QStringLiteral("Confirma a exclusão ?");
    const QString pergunta = QStringLiteral("Deseja atualizar folha?");
    auto concluido = [](int n, const char* evento = "301") {
      return QStringLiteral(
                 "Procedimento concluido com sucesso.\n\nLançamentos "
                 "excluídos: %1 (evento %2, folha 03/2021)")
          .arg(n)
          .arg(QString::fromLatin1(evento));
    };
    QTest::newRow("no event, wrong password")
        << "0"
        << "x"
        << "RB_Todos"
        << "" << true << QStringList{"Atenção, informe evento para exclusão"} << todos;
    QTest::newRow("wrong password") << "301"
                                    << "TRIMBALOQUEZ!"
                                    << "RB_Todos"
                                    << "" << true << QStringList{kSenhaInvalida} << todos;
    QTest::newRow("closed period")
        << "301" << senha << "RB_Todos"
        << "FECHADA" << true << QStringList{"Atenção, procedimento cancelado, Folha Fechada!"}
        << todos;
    QTest::newRow("answered No") << "301" << senha << "RB_Todos"
                                 << "ABERTA" << false << QStringList{confirma} << todos;
    QTest::newRow("every employee")
        << "301" << senha << "RB_Todos"
        << "ABERTA" << true << QStringList{confirma, pergunta, concluido(4)}
        << QStringList{"1.302", "1.303", "2.302"};
    QTest::newRow("automatic salary") << "301" << senha << "RB_Automatico"
                                      << "" << true << QStringList{confirma, pergunta, concluido(2)}
                                      << QStringList{"1.302", "1.303", "2.301", "2.302", "4.301"};
    QTest::newRow("typed salary") << "301" << senha << "RB_Manual"
                                  << "" << true << QStringList{confirma, pergunta, concluido(1)}
                                  << QStringList{"1.301", "1.302", "1.303",
                                                 "2.302", "3.301", "4.301"};
    QTest::newRow("consecutive employees")
        << "302" << senha << "RB_Todos"
        << "" << true << QStringList{confirma, pergunta, concluido(2, "302")}
        << QStringList{"1.301", "1.303", "2.301", "3.301", "4.301"};
  }
  void excluiEvento() {
    QFETCH(QString, evento);
    QFETCH(QString, senha);
    QFETCH(QString, quem);
    QFETCH(QString, situacao);
    QFETCH(bool, confirma);
    QFETCH(QStringList, mensagens);
    QFETCH(QStringList, restam);
    if (!situacao.isEmpty()) periodo("03", situacao.toLatin1().constData());
    GravadorMensagens msgs;
    msgs.responder({confirma, false});
    TFrm_ExcluiRubrica f;
    QCOMPARE(f.windowTitle(), QStringLiteral("Exclui Evento"));
    QCOMPARE(f.Campo3->text(), QStringLiteral("0"));
    QVERIFY(f.RB_Todos->isChecked());
    f.Campo3->setText(evento);
    f.findChild<QRadioButton*>(quem)->setChecked(true);
    f.Senha->setText(senha);
    f.Botao_Imprimir->click();
    QCOMPARE(msgs.textos(), mensagens);
    // The deletion's question has No preselected.
    if (msgs.quantidade() > 0 && msgs.pedidos().first().texto == u"Confirma a exclusão ?")
      QVERIFY(!msgs.pedidos().first().padraoSim);
    QCOMPARE(lancamentos("03"), restam);
    QCOMPARE(lancamentos("02"), QStringList({"1.301", "1.302"}));
    // Not recalculated when the clerk says No.
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE N_BRUTO <> 0")), 0);
    QVERIFY(f.Botao_Imprimir->isEnabled());
    QVERIFY(f.Botao_Fechar->isEnabled());
  }

  // The event is picked in the events lookup; Yes to the question recalculates the period
  // through the update dialog's automatic start.
  void excluiEventoEAtualiza() {
    periodo("03", "ABERTA");
    RegistraJanelasEventos();
    RegistraJanelasFolha();
    Insere(con(), EventoTeste{.id = QStringLiteral("302"), .nome = QStringLiteral("GRATIFICAÇÃO")});
    GravadorMensagens msgs;
    msgs.responder({true, true});
    TFrm_ExcluiRubrica f;
    NaJanelaModal(QStringLiteral("TFrm_ProcuraEventos"), [](QDialog&) {
      Global.CodEvento = QStringLiteral("302");
      Global.NomeEvento = QStringLiteral("GRATIFICAÇÃO");
    });
    f.SpeedButton1->click();
    QCOMPARE(f.Campo3->text(), QStringLiteral("302"));
    QCOMPARE(f.Campo4->text(), QStringLiteral("GRATIFICAÇÃO"));

    int execucoes = -1;
    QString titulo;
    QuandoAparecer(QStringLiteral("TFrm_AtualizarFolha"), [&](QDialog& janela) {
      auto* d = qobject_cast<TFrm_AtualizarFolha*>(&janela);
      QVERIFY(d);
      QVERIFY(QTest::qWaitFor([d] { return d->execucoes() > 0; }));
      execucoes = d->execucoes();
      titulo = d->windowTitle();
      d->Botao_Fechar->click();
    });
    Global.ModoFolha = QStringLiteral("MONTHLY");
    Global.AtualizacaoAutomatica = false;
    f.Senha->setText(Global.SenhaManutencao);
    f.Botao_Imprimir->click();
    QCOMPARE(execucoes, 1);
    QVERIFY(titulo.endsWith(QStringLiteral("Aberta | Atualizar Folha - Automático")));
    // The recalculation says what it did before the deletion's end: first the employee it left
    // out, with entries but no month record in the period, then the salaries of the employees
    // without a career plan, which it valued at 0,00.
    QCOMPARE(msgs.textos(),
             QStringList({"Confirma a exclusão ?", "Deseja atualizar folha?",
                          "Folha 03/2021 calculada: 3 servidores.\n\nAtenção, estes servidores "
                          "não têm registro mensal na folha 03/2021 e ficaram fora do cálculo: "
                          "nada foi calculado nem pago para eles, que estavam em exercício no "
                          "mês (admitidos até 31/03/2021 e não demitidos antes de 01/03/2021). "
                          "Abra cada um em \"Servidores\" nesta folha, clique em \"Alterar\" e "
                          "em \"Salvar\", que lhe dá o registro mensal (copiado do último que "
                          "ele tem; confira a aba \"Institucional\"), e calcule a folha de "
                          "novo.\n00000004 - SERVIDOR "
                          "DE TESTE\n\nAtenção, o evento 101 "
                          "(Vencimentos) ficou 0,00 para estes servidores, que têm motivo para "
                          "ele: o servidor não tem PCCS no mês; informe-o no cadastro do "
                          "servidor.\n00000001 - SERVIDOR DE TESTE: 31 dias trabalhados\n"
                          "00000003 - SERVIDOR DE TESTE: 31 dias trabalhados",
                          "Procedimento concluido com sucesso.\n\nLançamentos "
                          "excluídos: 2 (evento 302, folha 03/2021)"}));
    QCOMPARE(Global.ModoFolha, QStringLiteral("UPDATE"));
    QVERIFY(Global.AtualizacaoAutomatica);
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_AtualizarFolha")));
    // Recalculated: the month totals hold the remaining credits.
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT N_BRUTO FROM MENSAL WHERE IDSERVIDOR = "
                                       "'00000001' AND MES = '03'"))
                 .dinheiro(),
             R("20.00"));
  }

  // The priority table, event by event.
  void tabelaDePrioridades_data() {
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QVariant>("atual");
    QTest::addColumn<int>("nova");
    QTest::newRow("999 with 4") << 999 << QVariant(4) << 9;
    QTest::newRow("996") << 996 << QVariant() << 9;
    QTest::newRow("998") << 998 << QVariant(0) << 6;
    QTest::newRow("994") << 994 << QVariant(1) << 6;
    QTest::newRow("991") << 991 << QVariant() << 3;
    QTest::newRow("788") << 788 << QVariant() << 3;
    QTest::newRow("201") << 201 << QVariant() << 2;
    QTest::newRow("110") << 110 << QVariant(8) << 2;
    QTest::newRow("050 with 7") << 50 << QVariant(7) << 7;
    QTest::newRow("050 without") << 50 << QVariant() << 0;
    QTest::newRow("887") << 887 << QVariant(5) << 5;
  }
  void tabelaDePrioridades() {
    QFETCH(int, codigo);
    QFETCH(QVariant, atual);
    QFETCH(int, nova);
    QCOMPARE(prioridades::PrioridadeDaTabela(
                 codigo, atual.isValid() ? std::optional<int>(atual.toInt()) : std::nullopt),
             nova);
  }

  // The tool without the rebuild: priorities set, a non-numeric code named and left alone.
  void ajustaPrioridades() {
    exec(QStringLiteral("UPDATE EVENTOS SET PRIORIDADE = 4 WHERE IDEVENTO = '999'"));
    exec(QStringLiteral("UPDATE EVENTOS SET PRIORIDADE = NULL WHERE IDEVENTO = '101'"));
    for (const char* e : {"050", "051", "110", "A1"})
      Insere(con(), EventoTeste{.id = QString::fromLatin1(e)});
    exec(QStringLiteral("UPDATE EVENTOS SET PRIORIDADE = 7 WHERE IDEVENTO IN ('050', 'A1')"));
    GravadorMensagens msgs;
    TFrm_PrioridadeEventos f;
    QCOMPARE(f.windowTitle(), QStringLiteral("Frm_PrioridadeEventos"));
    QVERIFY(!f.CheckBox1->isChecked());
    f.Senha->setText(Global.SenhaManutencao);
    f.Botao_Atualiza->click();
    QCOMPARE(msgs.textos(),
             QStringList({"Procedimento concluido com sucesso!\n\nNo cadastro de eventos: 18 "
                          "com a prioridade alterada, de 24.\n\nEventos de código não "
                          "numérico, mantidos como estavam: A1"}));
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Atencao);
    auto prioridade = [&](const char* e) {
      return con()
          .valor(QStringLiteral("SELECT PRIORIDADE FROM EVENTOS WHERE IDEVENTO = :E"),
                 {{QStringLiteral("E"), e}})
          .inteiro();
    };
    QCOMPARE(prioridade("999"), 9);
    QCOMPARE(prioridade("101"), 0);
    QCOMPARE(prioridade("050"), 7);
    QCOMPARE(prioridade("051"), 0);
    QCOMPARE(prioridade("110"), 2);
    QCOMPARE(prioridade("A1"), 7);
    QCOMPARE(f.eventos().rowCount(), 24);
  }

  // With the rebuild: the twenty built-in events, in the table's order, each finding again the
  // lists it had, and the events entries or a list name, kept and told; a wrong password, or No
  // to the question (preselected), touches nothing.
  void refazEventosOriginais() {
    for (int i = 1; i <= 100; ++i)
      Insere(con(), EventoTeste{.id = QStringLiteral("%1").arg(300 + i)});
    exec(
        QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('998', "
                       "'101')"));
    exec(
        QStringLiteral("INSERT INTO EVENTOS_DESCONTO (IDEVENTO, IDEVENTO_DESCONTO) VALUES "
                       "('301', '998')"));
    const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS"));
    GravadorMensagens msgs;
    TFrm_PrioridadeEventos f;
    f.CheckBox1->setChecked(true);
    f.Senha->setText(QStringLiteral("ERRADA"));
    f.Botao_Atualiza->click();
    QCOMPARE(msgs.textos(), QStringList({"Atenção, procedimento cancelado! Senha não confere."}));
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS")), antes);

    msgs.limpar();
    f.Senha->setText(Global.SenhaManutencao);
    msgs.responder({false});
    f.Botao_Atualiza->click();
    QCOMPARE(msgs.textos(), QStringList{kPerguntaRefazer});
    QCOMPARE(msgs.pedidos().first().tipo, TipoMensagem::Confirmacao);
    QVERIFY(!msgs.pedidos().first().padraoSim);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS")), antes);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS_BASE")), 1);

    msgs.limpar();
    msgs.responder({true});
    f.Botao_Atualiza->click();
    QCOMPARE(msgs.textos(),
             QStringList({kPerguntaRefazer,
                          "Procedimento concluido com sucesso!\n\nNo cadastro de eventos: 3 "
                          "com a prioridade alterada, de 23. Antes, 117 excluídos e 20 do "
                          "sistema criados de novo.\n\nEventos mantidos como estavam, porque "
                          "lançamentos ou listas ainda os nomeiam:\nEvento 301 (EVENTO DE "
                          "TESTE): está no lançamento do servidor 00000001 em 02/2021 (5 ao "
                          "todo); tem o evento 998 nos descontos.\nEvento 302 (EVENTO DE TESTE): "
                          "está no lançamento do servidor 00000001 em 02/2021 (3 ao todo).\n"
                          "Evento 303 (EVENTO DE TESTE): está no lançamento do servidor 00000001 "
                          "em 03/2021."}));
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Informacao);
    const QStringList esperadas = {"100 0", "101 0", "102 0", "103 0", "191 2", "192 2",
                                   "193 2", "194 2", "200 2", "301 0", "302 0", "303 0",
                                   "887 0", "888 3", "897 3", "898 3", "991 3", "994 6",
                                   "995 6", "996 9", "997 6", "998 6", "999 9"};
    QStringList obtidas;
    for (const bd::Linha& l : con().consultar(QStringLiteral(
             "SELECT IDEVENTO, PRIORIDADE, AUTOMATICO FROM EVENTOS ORDER BY IDEVENTO"))) {
      obtidas << l[0].texto() + u' ' + QString::number(l[1].inteiro());
      if (!l[0].texto().startsWith(u'3')) QCOMPARE(l[2].texto(), QStringLiteral("S"));
    }
    QCOMPARE(obtidas, esperadas);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS_BASE")), 1);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS_DESCONTO")), 1);
    QCOMPARE(f.eventos().rowCount(), 23);
  }

  // A rebuild the database refuses half-way leaves the catalogue as it was.
  void refazRecusadoNaoMudaNada() {
    exec(QStringLiteral("UPDATE EVENTOS SET PRIORIDADE = 4 WHERE IDEVENTO = '999'"));
    RecusaInsercaoDeEvento(con(), QStringLiteral("998"));
    GravadorMensagens msgs;
    msgs.responder({true});
    TFrm_PrioridadeEventos f;
    f.CheckBox1->setChecked(true);
    f.Senha->setText(Global.SenhaManutencao);
    f.Botao_Atualiza->click();
    QCOMPARE(msgs.quantidade(), 2);
    QVERIFY(msgs.ultimo().startsWith(
        QStringLiteral("Atenção, procedimento cancelado, nenhum evento foi alterado!")));
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS")), 20);
    QCOMPARE(conta(QStringLiteral("SELECT PRIORIDADE FROM EVENTOS WHERE IDEVENTO = '999'")), 4);
  }
};

QTEST_MAIN(TstManutencaoFolha)
#include "tst_manutencao_folha.moc"
