#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <optional>

#include "app/janelas/uCaixaEntrada.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/janelas/uSubstituiArquivo.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "returns/janelas/RegistraRetornos.h"
#include "returns/janelas/uFrm_GerarSEFIP.h"
#include "shell/uPadroesMenu.h"
#include "support/ArquivoTeste.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

// The SEFIP dialogs on a real database: opened by their menu items in their periods only,
// the date fields, the checks of the typed dates, the percentage and the file written.
class TstFrmGerarSefip : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  std::optional<GravadorMensagens> mensagens;
  QPointer<TFrm_GerarSEFIPBase> janela;
  bd::Conexao& con() { return modulo->conexao(); }
  QString arquivo() const { return QDir(Global.PastaSistema).filePath(QStringLiteral("SEFIP.RE")); }

  void orgao() {
    Insere(con(), OrgaoTeste{.cnpj = QStringLiteral("12.345.678/0001-95")});
    con().executar(QStringLiteral(
        "UPDATE ORGAO SET EMPRESA = 'PREFEITURA', ENDERECO = 'RUA A', BAIRRO = 'CENTRO', "
        "CIDADE = 'MACEIO', UF = 'AL', CEP_EMPRESA = '57000-123', CODIGO_FPAS = '582', "
        "CODIGO_CNAE = '8411600', TIPO_INSC_RESPONSAVEL_SEFIP = '1 - CNPJ', "
        "INSCRICAO_RESPONSAVEL = '12345678000195', NOME_RESPONSAVEL = 'JOAO', "
        "NOME_CONTATO_RESP = 'MARIA', ENDERECO_RESPONSAVEL = 'RUA B', "
        "BAIRRO_RESPONSAVEL = 'FAROL', CEP_RESPONSAVEL = '57051-000', "
        "CIDADE_RESPONSAVEL = 'MACEIO', EMAIL_RESPONSAVEL = 'rh@teste'"));
  }

  // An employee declared in the period with a valid PIS, paid 1.000,00.
  void empregado(const QString& id, const QString& nome, const QString& pis,
                 const QString& mes = QStringLiteral("03")) {
    Insere(con(), ServidorTeste{.id = id, .nome = nome, .sefip = QStringLiteral("S")});
    Insere(con(), MensalTeste{.servidor = id, .mes = mes});
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET PISPASEP = :PIS, D_NASCIMENTO = '1980-05-06', "
                       "CATEGORIA_SEFIP = '12' WHERE IDSERVIDOR = :ID"),
        {{QStringLiteral("PIS"), pis}, {QStringLiteral("ID"), id}});
    Insere(con(),
           LancamentoTeste{
               .servidor = id, .mes = mes, .evento = QStringLiteral("101"), .valor = R("1000.00")});
  }

  static QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  const ItemMenu& item(const QString& legenda) {
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (QString::fromUtf16(i.legenda) == legenda) return i;
    qFatal("menu item missing");
  }

  static QString semTrabalhador(const QString& mes) {
    return QStringLiteral(
               "Atenção, nenhuma pessoa da folha %1/2020 entrou no arquivo com as "
               "escolhas feitas: ele não tem nenhum registro de trabalhador.")
        .arg(mes);
  }

  void abre(bool decimo) {
    if (decimo)
      janela = new TFrm_GerarSEFIP_Novo;
    else
      janela = new TFrm_GerarSEFIP;
    janela->show();
  }

 private slots:
  void init() {
    modulo.emplace();
    mensagens.emplace();
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));
  }
  void cleanup() {
    delete janela.data();
    mensagens.reset();
    modulo.reset();
  }

  void abreSoNoSeuPeriodo_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("recusa");
    const QString mensal = QStringLiteral("SEFIP - Versão 8.4");
    const QString decimo = QStringLiteral("SEFIP Décimo - Versão 8.4");
    const QString rMensal = QString::fromUtf16(kMensagemSefipMensal);
    const QString rDecimo = QString::fromUtf16(kMensagemSefipDecimo);
    QTest::newRow("mensal em 01") << "01" << mensal << "TFrm_GerarSEFIP"
                                  << "";
    QTest::newRow("mensal em 12") << "12" << mensal << "TFrm_GerarSEFIP"
                                  << "";
    QTest::newRow("mensal em 13") << "13" << mensal << "TFrm_GerarSEFIP" << rMensal;
    QTest::newRow("mensal em 30") << "30" << mensal << "TFrm_GerarSEFIP" << rMensal;
    QTest::newRow("décimo em 13") << "13" << decimo << "TFrm_GerarSEFIP_Novo"
                                  << "";
    QTest::newRow("décimo em 12") << "12" << decimo << "TFrm_GerarSEFIP_Novo" << rDecimo;
    QTest::newRow("décimo em 14") << "14" << decimo << "TFrm_GerarSEFIP_Novo" << rDecimo;
  }
  void abreSoNoSeuPeriodo() {
    QFETCH(QString, mes);
    QFETCH(QString, legenda);
    QFETCH(QString, classe);
    QFETCH(QString, recusa);
    Global.PeriodoFolha = ::Periodo::LeCampos(mes, Global.PeriodoFolha.aaaa());
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasRetornos();
    bool visto = false;
    if (recusa.isEmpty())
      NaJanelaModal(classe, [&](QDialog& d) {
        visto = true;
        QCOMPARE(d.windowTitle(), QStringLiteral("Gerar Arquivo SEFIP"));
        QCOMPARE(Edicao(&d, "MES_ANO")->text(), mes + QStringLiteral("/2020"));
      });
    ExecutaItemMenu(item(legenda), legenda, nullptr);
    QCOMPARE(visto, recusa.isEmpty());
    QCOMPARE(mensagens->textos(), recusa.isEmpty() ? QStringList() : QStringList{recusa});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!RegistroDeJanelas::instancia(classe));
    RegistroDeJanelas::esquecerTudo();
  }

  void datasSoEmAtraso() {
    abre(false);
    QVERIFY(!Edicao(janela, "Data_FGTS")->isVisible());
    Escolhe(Lista(janela, "Campo1"), 1);
    QVERIFY(Edicao(janela, "Data_FGTS")->isVisible());
    Escolhe(Lista(janela, "Campo1"), 0);
    QVERIFY(!Edicao(janela, "Data_FGTS")->isVisible());
    Escolhe(Lista(janela, "Campo2"), 2);
    QVERIFY(Edicao(janela, "Data_Previdencia")->isVisible());
  }

  void dataRecusadaReativaOsBotoes() {
    orgao();
    abre(false);
    Escolhe(Lista(janela, "Campo2"), 1);
    Cola(Edicao(janela, "Data_Previdencia"), QStringLiteral("31/03/2020"));
    Clica(janela, "Botao_Gerar");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Atenção, data para recolhimento da PREVIDÊNCIA SOCIAL inválida. A "
                            "data informada deve ser maior que a competência."));
    QVERIFY(Botao(janela, "Botao_Gerar")->isEnabled());
    QVERIFY(Botao(janela, "Botao_Fechar")->isEnabled());
    QVERIFY(!QFile::exists(arquivo()));
    // Passes the dialog, refused by the writer: not after day 10.
    Cola(Edicao(janela, "Data_Previdencia"), QStringLiteral("10/04/2020"));
    Clica(janela, "Botao_Gerar");
    QVERIFY(mensagens->ultimo().endsWith(u"posterior a 10/04/2020"));
    QVERIFY(!QFile::exists(arquivo()));
    Cola(Edicao(janela, "Data_Previdencia"), QStringLiteral("11/04/2020"));
    Clica(janela, "Botao_Gerar");
    // The period has no employee: the file is written, and the clerk is warned it has nobody.
    QCOMPARE(mensagens->ultimo(),
             ComLocalDoArquivo(semTrabalhador(QStringLiteral("03")), arquivo()));
    QVERIFY(QFile::exists(arquivo()));
    QVERIFY(Botao(janela, "Botao_Gerar")->isEnabled());
  }

  void dataIlegivel() {
    abre(false);
    Escolhe(Lista(janela, "Campo1"), 1);
    Cola(Edicao(janela, "Data_FGTS"), QStringLiteral("31/02/2020"));
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Data Inválida!"));
  }

  void percentual_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<int>("esperado");
    QTest::addColumn<bool>("recusa");
    QTest::newRow("50") << "50" << 50 << false;
    QTest::newRow("inválido") << "5,5" << 100 << true;
  }
  void percentual() {
    QFETCH(QString, digitado);
    QFETCH(int, esperado);
    QFETCH(bool, recusa);
    abre(false);
    QCOMPARE(Global.PercentualSEFIP, 100);
    QString pergunta;
    const auto anterior = InstalaManipuladorEntrada([&](const PedidoEntrada& p) {
      pergunta = p.pergunta;
      return std::optional<QString>(digitado);
    });
    auto* acao = janela->findChild<QAction*>(QStringLiteral("PercentualSEFIP1"));
    QVERIFY(acao);
    QCOMPARE(acao->text(), QStringLiteral("Percentual SEFIP para PROJEÇÃO"));
    acao->trigger();
    InstalaManipuladorEntrada(anterior);
    QCOMPARE(pergunta, QStringLiteral("Informe Percentual SEFIP"));
    QCOMPARE(Global.PercentualSEFIP, esperado);
    QCOMPARE(
        mensagens->textos().contains(QStringLiteral("Atenção, percentual informado inválido!")),
        recusa);
    QCOMPARE(janela->pedido().percentual, esperado);
  }

  void filtrosDoPedido() {
    Global.ListaOrgaos =
        arquivos::LeUnidades({QStringLiteral("0001 - 01 - 12.345.678/0001-90 - PREFEITURA")});
    con().executar(
        QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0005', 'ESCOLA')"));
    abre(false);
    QCOMPARE(Lista(janela, "ComboUnidadeA")->count(), 2);
    QCOMPARE(Lista(janela, "ComboUnidadeA")->currentText(), QString());
    Controle<QRadioButton>(janela, "R2")->setChecked(true);
    Digita(Edicao(janela, "Inicio"), QStringLiteral("5"));
    QCOMPARE(Edicao(janela, "Inicio")->text(), QStringLiteral("0005"));
    QCOMPARE(Edicao(janela, "Locacao1")->text(), QStringLiteral("ESCOLA"));
    Escolhe(Lista(janela, "ComboUnidadeA"), 1);
    const sefip::Pedido p = janela->pedido();
    QCOMPARE(p.filtros.vinculo, QStringLiteral("2"));
    QCOMPARE(p.filtros.unidade, QStringLiteral("0001"));
    QCOMPARE(p.filtros.cnpjUnidade, QStringLiteral("12.345.678/0001-90"));
    // An empty end takes the start, shown in the edit.
    orgao();
    Clica(janela, "Botao_Gerar");
    QCOMPARE(Edicao(janela, "Fim")->text(), QStringLiteral("0005"));
    QCOMPARE(Edicao(janela, "Locacao2")->text(), QStringLiteral("ESCOLA"));
  }

  // The month's and the thirteenth's files have one name: replacing an earlier SEFIP.RE is
  // asked, naming it and its date; "Não" leaves it byte for byte, "Sim" replaces it.
  void substituirPergunta_data() {
    QTest::addColumn<bool>("decimo");
    QTest::addColumn<bool>("sim");
    QTest::newRow("mensal, não") << false << false;
    QTest::newRow("décimo sobre o mensal, não") << true << false;
    QTest::newRow("mensal, sim") << false << true;
  }
  void substituirPergunta() {
    QFETCH(bool, decimo);
    QFETCH(bool, sim);
    Global.PeriodoFolha = ::Periodo::LeCampos(decimo ? QStringLiteral("13") : QStringLiteral("03"),
                                              Global.PeriodoFolha.aaaa());
    orgao();
    empregado(QStringLiteral("00000001"), QStringLiteral("ANA"), QStringLiteral("12056413363"),
              Global.PeriodoFolha.mm());
    const QByteArray anterior = "00ANTERIOR\r\n\xC9\r\n";
    {
      QFile f(arquivo());
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(anterior);
    }
    {
      // When it was written, as the question names it.
      QFile f(arquivo());
      QVERIFY(f.open(QIODevice::Append));
      QVERIFY(f.setFileTime(QDateTime(QDate(2020, 3, 31), QTime(17, 5)),
                            QFileDevice::FileModificationTime));
    }
    const QString pergunta = PerguntaSubstituirArquivo(arquivo());
    QVERIFY(pergunta.contains(QStringLiteral("31/03/2020 às 17:05")));
    abre(decimo);
    mensagens->responder({sim});
    Clica(janela, "Botao_Gerar");
    QCOMPARE(mensagens->pedidos().first().tipo, TipoMensagem::Confirmacao);
    QCOMPARE(mensagens->pedidos().first().texto, pergunta);
    if (!sim) {
      QCOMPARE(mensagens->quantidade(), 1);
      QCOMPARE(conteudo(arquivo()), anterior);
    } else {
      QCOMPARE(mensagens->quantidade(), 2);
      QVERIFY(mensagens->ultimo().startsWith(u"Arquivo SEFIP.RE gerado com sucesso!"));
      // Everybody paid entered: an information, not a warning.
      QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
      QCOMPARE(LinhasArquivo(arquivo()).size(), 5);
    }
    QVERIFY(Botao(janela, "Botao_Gerar")->isEnabled());
  }

  // Data the file cannot take refuse the run before anything is asked: the earlier file stays.
  void recusaAntesDaPergunta() {
    orgao();
    empregado(QStringLiteral("00000001"), QStringLiteral("ANA"), QStringLiteral("12345"));
    QVERIFY(GravaAnterior(arquivo()));
    abre(false);
    Clica(janela, "Botao_Gerar");
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral(
                 "Atenção, arquivo SEFIP.RE não gerado. Corrija e gere de novo:\nNo cadastro do "
                 "servidor:\n00000001 - ANA: PIS \"12345\" inválido")});
    QCOMPARE(LinhasArquivo(arquivo()), QStringList({"ANTERIOR"}));
  }

  // The end message names every paid employee the file left out, and why.
  void fimNomeiaOsDeixados() {
    orgao();
    empregado(QStringLiteral("00000001"), QStringLiteral("ANA"), QStringLiteral("12056413363"));
    empregado(QStringLiteral("00000002"), QStringLiteral("BIA"), QStringLiteral("12300000000"));
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET D_ADMISSAO = '2020-04-01' WHERE IDSERVIDOR = '00000002'"));
    abre(false);
    Clica(janela, "Botao_Gerar");
    QCOMPARE(mensagens->ultimo(),
             ComLocalDoArquivo(QStringLiteral("Arquivo SEFIP.RE gerado com sucesso!"), arquivo()) +
                 QStringLiteral("\n\nAtenção, servidores com remuneração na folha 03/2020 que "
                                "não entraram no arquivo:\n00000002 - BIA: admitido em "
                                "01/04/2020, depois da competência"));
    // Written, with somebody left out: a warning.
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    // Nobody declared, someone left out: the warning of nobody, and the list.
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SEFIP = 'N' WHERE IDSERVIDOR = '00000001'"));
    mensagens->responder({true});
    Clica(janela, "Botao_Gerar");
    QVERIFY2(mensagens->ultimo().startsWith(semTrabalhador(QStringLiteral("03"))),
             qPrintable(mensagens->ultimo()));
    QVERIFY(mensagens->ultimo().endsWith(
        QStringLiteral("00000001 - ANA: não declarado à SEFIP no cadastro (campo SEFIP)\n"
                       "00000002 - BIA: admitido em 01/04/2020, depois da competência")));
  }

  // A collection code of the body's register other than the one the file declares ends the
  // run with a warning that names it.
  void fimNomeiaOCodigoDoCadastro() {
    orgao();
    con().executar(QStringLiteral("UPDATE ORGAO SET CODIGO_RECOLHIMENTO = '150 - EMPRESA'"));
    empregado(QStringLiteral("00000001"), QStringLiteral("ANA"), QStringLiteral("12056413363"));
    abre(false);
    Clica(janela, "Botao_Gerar");
    QCOMPARE(mensagens->ultimo(),
             ComLocalDoArquivo(QStringLiteral("Arquivo SEFIP.RE gerado com sucesso!"), arquivo()) +
                 QStringLiteral("\n\nAtenção, o arquivo declara o que o cadastro contradiz ou "
                                "não completa; confira antes de transmitir:\nEm \"Órgão "
                                "Público\": o cadastro do órgão diz Código de Recolhimento "
                                "\"150\"; o arquivo declara 115 (recolhimento ao FGTS e "
                                "informações à Previdência Social), o único que o sistema gera: "
                                "se o código é outro, corrija-o no programa SEFIP; se é 115, "
                                "corrija o cadastro"));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
  }

  // An employee dismissed in the competence is declared with his pay and no dismissal
  // movement, which the register cannot give: the end is a warning naming him, not a bare
  // success; the thirteenth's file, which has no movements, does not name him.
  void fimNomeiaODemitidoNoMes() {
    orgao();
    empregado(QStringLiteral("00000001"), QStringLiteral("ANA"), QStringLiteral("12056413363"));
    empregado(QStringLiteral("00000002"), QStringLiteral("JOSE"), QStringLiteral("12300000000"));
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET D_DEMISSAO = '2020-03-22' WHERE IDSERVIDOR = '00000002'"));
    abre(false);
    Clica(janela, "Botao_Gerar");
    QCOMPARE(mensagens->ultimo(),
             ComLocalDoArquivo(QStringLiteral("Arquivo SEFIP.RE gerado com sucesso!"), arquivo()) +
                 QStringLiteral("\n\nAtenção, o arquivo declara o que o cadastro contradiz ou "
                                "não completa; confira antes de transmitir:\n00000002 - JOSE: "
                                "demitido em 22/03/2020: o arquivo declara a remuneração do mês "
                                "sem a movimentação da rescisão, cujo código é o motivo da "
                                "demissão, que o cadastro não guarda; informe no programa SEFIP "
                                "a movimentação (o código do motivo e a data 22/03/2020) antes "
                                "de transmitir"));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    // Both declared with their pay; no movement written for him.
    const QStringList linhas = LinhasArquivo(arquivo());
    QCOMPARE(linhas.filter(QRegularExpression(QStringLiteral("^30"))).size(), 2);
    QVERIFY(linhas.filter(QRegularExpression(QStringLiteral("^32"))).isEmpty());
  }

  // The thirteenth's file of everybody paid ends with an information.
  void decimoComTrabalhadorInforma() {
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("13"), Global.PeriodoFolha.aaaa());
    orgao();
    empregado(QStringLiteral("00000001"), QStringLiteral("ANA"), QStringLiteral("12056413363"),
              Global.PeriodoFolha.mm());
    QFile::remove(arquivo());
    abre(true);
    Clica(janela, "Botao_Gerar");
    QCOMPARE(mensagens->quantidade(), 1);
    QVERIFY2(mensagens->ultimo().startsWith(u"Arquivo SEFIP.RE Décimo, gerado com sucesso!"),
             qPrintable(mensagens->ultimo()));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
  }

  void decimoGera() {
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("13"), Global.PeriodoFolha.aaaa());
    orgao();
    abre(true);
    Clica(janela, "Botao_Gerar");
    // Nobody in the period: only the opening and closing records, and a warning, not a success.
    QCOMPARE(mensagens->ultimo(),
             ComLocalDoArquivo(semTrabalhador(QStringLiteral("13")), arquivo()));
    QCOMPARE(mensagens->pedidos().last().tipo, TipoMensagem::Atencao);
    QCOMPARE(LinhasArquivo(arquivo()).size(), 4);
  }
};

QTEST_MAIN(TstFrmGerarSefip)
#include "tst_frm_gerar_sefip.moc"
