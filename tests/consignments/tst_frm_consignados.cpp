#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/uGlobal.h"
#include "app/planilha/PlanilhaCsv.h"
#include "consignments/Credores.h"
#include "consignments/janelas/RegistraConsignados.h"
#include "consignments/janelas/uFrm_CadastraConsignados.h"
#include "consignments/janelas/uFrm_ConsignadosImportarGrupoFasitec.h"
#include "consignments/janelas/uFrm_GrupoFasitec.h"
#include "reports/engine/JanelaPrevia.h"
#include "support/ControlesTeste.h"
#include "support/DocumentoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

namespace {

const QString kSucesso = QStringLiteral("Arquivo CSV, Importado com sucesso!");

struct Atualizacao {
  static inline int aberturas = 0;
  static inline bool automatica = false;
};

}  // namespace

// The consignment windows: the lenders' events and the monthly import, on a real database.
class TstFrmConsignados : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  std::optional<GravadorMensagens> mensagens;
  bd::Conexao& con() { return modulo->conexao(); }
  int consignados() {
    return int(con()
                   .valor(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO F JOIN EVENTOS E ON "
                                         "E.IDEVENTO = F.IDEVENTO WHERE E.CONSIGNADO = 'S'"))
                   .inteiro());
  }
  QString planilha(const QByteArray& bytes) {
    const QString caminho = modulo->pasta() + QStringLiteral("/consignados.csv");
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return caminho;
  }
  std::unique_ptr<TFrm_ConsignadosImportarGrupoFasitec> janela(const QString& arquivo) {
    auto j = std::make_unique<TFrm_ConsignadosImportarGrupoFasitec>();
    Edicao(j.get(), "Senha")->setText(QStringLiteral("3140526"));
    if (!arquivo.isEmpty()) Controle<QLabel>(j.get(), "Arquivo")->setText(arquivo);
    return j;
  }

 private slots:
  void init() {
    modulo.emplace();
    mensagens.emplace();
    Global.EventoConsignadoBB = 750;
    Global.EventoConsignadoCaixa = 550;
    Global.EventoConsignadoBradesco = 850;
    Global.EventoConsignadoBradescoFinanciamento = 860;
    Global.EventoConsignadoBMG = 870;
    Global.EventoConsignadoBV = 880;
    Insere(con(), PeriodoTeste{});
    consignados::CadastraEventos(con(), consignados::CredoresDaSessao(), {});
    Insere(con(), LancamentoTeste{
                      .servidor = "00000001", .evento = "751", .tipo = "D", .valor = R("50,00")});
    RegistroDeJanelas::esquecerTudo();
    Atualizacao::aberturas = 0;
    RegistroDeJanelas::registrar(QStringLiteral("TFrm_AtualizarFolha"), [](QWidget* dono) {
      auto* d = new QDialog(dono);
      QTimer::singleShot(0, d, [d] {
        ++Atualizacao::aberturas;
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

  void cadastraEventosAvisandoAsFaixas() {
    con().executar(QStringLiteral("DELETE FROM EVENTOS WHERE IDEVENTO IN ('751', '752')"));
    TFrm_CadastraConsignados j;
    QCOMPARE(j.windowTitle(), QStringLiteral("Cadastra Eventos Consignados Fasitec"));
    Clica(&j, "Botao_Cadastrar");
    QCOMPARE(mensagens->quantidade(), 2);
    QVERIFY(mensagens->textos()[0].contains(
        QStringLiteral("BV Financeira (881 a 890): eventos do sistema 887, 888")));
    QCOMPARE(mensagens->textos()[1],
             QStringLiteral("Procedimento concluído com sucesso!\n\nEventos cadastrados: 2\n"
                            "Eventos já existentes: 58"));
    QVERIFY(Botao(&j, "Botao_Cadastrar")->isEnabled());
  }

  void recusasAntesDeMudarQualquerCoisa_data() {
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("comArquivo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("titulo");  // empty: the system's title
    QTest::newRow("senha") << "1234567" << true
                           << "Atenção, procedimento cancelado! Senha não confere."
                           << "";
    QTest::newRow("sem arquivo") << "3140526" << false
                                 << "Atenção, necessário selecionar Arquivo CSV para importação!"
                                 << "";
    QTest::newRow("arquivo ilegível") << "3140526" << true << "Versão do Ms-ExcelIncompatível\n\n"
                                      << "Erro";
  }
  void recusasAntesDeMudarQualquerCoisa() {
    QFETCH(QString, senha);
    QFETCH(bool, comArquivo);
    QFETCH(QString, mensagem);
    QFETCH(QString, titulo);
    auto j = janela(comArquivo ? modulo->pasta() + QStringLiteral("/nao-existe.csv") : QString());
    Edicao(j.get(), "Senha")->setText(senha);
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->quantidade(), 1);
    QVERIFY2(mensagens->ultimo().startsWith(mensagem), qPrintable(mensagens->ultimo()));
    if (!titulo.isEmpty()) QCOMPARE(mensagens->pedidos().back().titulo, titulo);
    QCOMPARE(consignados(), 1);
    QVERIFY(Botao(j.get(), "Botao_Gerar")->isEnabled());
  }

  void importaListaEOfereceAAtualizacao() {
    Insere(con(), ServidorTeste{.id = "00000002"});
    Insere(con(), ServidorTeste{.id = "00000003"});
    auto j =
        janela(planilha("MATRICULA;MES;ANO;BANCO;PRAZO;TOTAL;VALOR;CPF\r\n"
                        "2;1;2020;001;1;10;100,00;12345678909\r\n"
                        "3;1;2020;999;1;10;20,00;12345678909\r\n"));
    j->show();
    mensagens->responder({true});
    Clica(j.get(), "Botao_Gerar");
    // What came and from where, and, as a warning, that a line was refused.
    QCOMPARE(mensagens->textos(),
             QStringList({"Deseja atualizar folha?",
                          kSucesso + QStringLiteral("\n\n1 lançamento de consignado na folha "
                                                    "01/2020, do arquivo %1.\n\nAtenção, 1 linha "
                                                    "da planilha foi recusada; a lista a mostra, "
                                                    "com o motivo.")
                                         .arg(QDir::toNativeSeparators(
                                             Controle<QLabel>(j.get(), "Arquivo")->text()))}));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QVERIFY(!mensagens->pedidos()[0].padraoSim);
    QCOMPARE(Atualizacao::aberturas, 1);
    QVERIFY(Atualizacao::automatica);
    QVERIFY(!Global.AtualizacaoAutomatica);
    // The earlier entry of 751 went; the sheet's line came.
    QCOMPARE(con().valor(QStringLiteral("SELECT IDSERVIDOR FROM FINANCEIRO")).texto(),
             QStringLiteral("00000002"));
    auto* lista = Controle<QListWidget>(j.get(), "ListBox1");
    QVERIFY(!lista->isHidden());
    QCOMPARE(lista->count(), 3);
    QCOMPARE(lista->item(2)->text(),
             QStringLiteral("001 - Servidor : 00000003 Evento :  Vlr :      20,00 Prazo :  1/10 "
                            "CPF : 123.456.789-09 Motivo : banco sem credor"));
    // The window grows to the list: each line is read whole, with its reason, and a dozen fit
    // at once.
    j->layout()->activate();
    for (int i = 0; i < lista->count(); ++i)
      QVERIFY2(lista->fontMetrics().horizontalAdvance(lista->item(i)->text()) <
                   lista->viewport()->width(),
               qPrintable(lista->item(i)->text()));
    QVERIFY(lista->viewport()->height() >= 10 * lista->fontMetrics().lineSpacing());
    QVERIFY(!Botao(j.get(), "Botao_Gerar")->isEnabled());
    QVERIFY(Botao(j.get(), "Botao_Passo2")->isEnabled());
    QVERIFY(Botao(j.get(), "Botao_Fechar")->isEnabled());
  }

  void apenasZera() {
    auto j = janela({});
    Controle<QCheckBox>(j.get(), "CheckBox1")->setChecked(true);
    mensagens->responder({false});
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->textos(),
             QStringList({"Deseja atualizar folha?",
                          kSucesso + QStringLiteral("\n\nOs consignados da folha 01/2020 foram "
                                                    "excluídos; nenhuma planilha foi lida.")}));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    QCOMPARE(Atualizacao::aberturas, 0);
    QCOMPARE(consignados(), 0);
    QVERIFY(Controle<QListWidget>(j.get(), "ListBox1")->isHidden());
  }

  // A sheet with the heading alone is refused before the period's entries go: no success.
  void planilhaSemDadosNadaMuda() {
    auto j = janela(planilha("MATRICULA;MES;ANO;BANCO;PRAZO;TOTAL;VALOR;CPF\r\n\r\n"));
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->textos(), QStringList{planilha::kPlanilhaSemDados});
    QCOMPARE(consignados(), 1);
    QCOMPARE(Atualizacao::aberturas, 0);
    QVERIFY(Controle<QListWidget>(j.get(), "ListBox1")->isHidden());
  }

  // A file whose bytes are no sheet (a quoted cell left open to the end, which would read the
  // lines after it into one cell) is refused as it is opened, naming the line, as a warning:
  // nothing changes.
  void arquivoQueNaoEPlanilhaNadaMuda() {
    auto j = janela(
        planilha("MATRICULA;MES;ANO;BANCO;PRAZO;TOTAL;VALOR;CPF\r\n1;1;2020;001;3;24;\"10,00;1\r\n"
                 "2;1;2020;001;3;24;20,00;2\r\n"));
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->quantidade(), 1);
    QVERIFY2(mensagens->ultimo().startsWith(
                 QStringLiteral("Atenção, a planilha não pode ser lida como está:\nLinha 2, "
                                "coluna G: as aspas que abrem a célula não se fecham")),
             qPrintable(mensagens->ultimo()));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(consignados(), 1);
    QCOMPARE(Atualizacao::aberturas, 0);
  }

  // Every line refused (an employee the register lacks): a wrong sheet changes nothing; the
  // period keeps its entry, nothing is recalculated, the list shows why and the clerk may
  // take another sheet.
  void todasAsLinhasRecusadas() {
    const QString arquivo = planilha(
        "MATRICULA;MES;ANO;BANCO;PRAZO;TOTAL;VALOR;CPF\r\n"
        "9;1;2020;001;1;10;100,00;11122233344\r\n");
    auto j = janela(arquivo);
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->textos(),
             QStringList({QStringLiteral("Atenção, nenhuma linha do arquivo %1 foi importada.\n\n"
                                         "As linhas recusadas e o motivo estão na lista. Os "
                                         "consignados da folha 01/2020 ficaram como estavam.")
                              .arg(QDir::toNativeSeparators(arquivo))}));
    QCOMPARE(mensagens->pedidos().last().tipo, TipoMensagem::Atencao);
    QCOMPARE(consignados(), 1);
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM RUBRI_CONSIGNADOS")).inteiro(), 0);
    QCOMPARE(Atualizacao::aberturas, 0);
    auto* lista = Controle<QListWidget>(j.get(), "ListBox1");
    QVERIFY(!lista->isHidden());
    QCOMPARE(lista->count(), 3);
    QVERIFY(Botao(j.get(), "Botao_Gerar")->isEnabled());
  }

  void linhaRuimNaoMudaNada() {
    auto j =
        janela(planilha("M;M;A;B;P;T;V;C\r\n2;1;2020;001;1;10;100,00;1\r\n"
                        "3;1;2020;001;1;10;cem;1\r\n"));
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->textos(),
             QStringList(
                 {"Atenção, linha 3, coluna G da planilha: valor inválido (\"cem\").\n\nNada foi "
                  "importado."}));
    QCOMPARE(con().valor(QStringLiteral("SELECT IDSERVIDOR FROM FINANCEIRO")).texto(),
             QStringLiteral("00000001"));
  }

  void botoesAbremOsRelatorios() {
    RegistraJanelasConsignados();
    QStringList titulos;
    const rel::Visualizador anterior = rel::InstalaVisualizador([&](const rel::Documento& d) {
      titulos << TextosDasBandas(d, QStringLiteral("PageHeaderBand1")).join(u'|');
    });
    auto j = janela({});
    Clica(j.get(), "Botao_Passo2");
    Clica(j.get(), "Botao_Passo3");
    Clica(j.get(), "Botao_Passo4");
    rel::InstalaVisualizador(anterior);
    QCOMPARE(mensagens->quantidade(), 0);
    QCOMPARE(titulos.size(), 3);
    QVERIFY(titulos[0].contains(QStringLiteral("Resumo da Importação - Sintético")));
    QVERIFY(titulos[1].contains(QStringLiteral("Resumo da Importação - Analítico")));
    QVERIFY(titulos[2].contains(QStringLiteral("Consignados não importados - Analítico")));
    QCOMPARE(Global.TotalPaginasRelatorioImportacao, 1);
  }

  void exportacaoPorUnidade() {
    Global.ListaOrgaos = arquivos::LeUnidades(
        {QStringLiteral("0001 - 03 - 12.345.678/0001-90 - FUNDO MUNICIPAL DE SAÚDE")});
    TFrm_GrupoFasitec j;
    QCOMPARE(Edicao(&j, "L_3")->text(), QStringLiteral("01"));
    Clica(&j, "Botao_Pesquisar");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Atenção, procedimento cancelado!\n\nEscolha Unidade Autônoma."));
    Lista(&j, "Campo1")->setCurrentIndex(1);
    QCOMPARE(Edicao(&j, "L_1")->text(), QStringLiteral("0001"));
    QCOMPARE(Edicao(&j, "L_2")->text(), QStringLiteral("12.345.678/0001-90"));
    QCOMPARE(Edicao(&j, "L_0")->text(), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
    QCOMPARE(Edicao(&j, "L_00")->text(), QStringLiteral("0003"));
    Edicao(&j, "L_3")->setText(QStringLiteral("13"));
    Clica(&j, "Botao_Pesquisar");
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Mês inválido!"));
    Edicao(&j, "L_3")->setText(QStringLiteral("1"));
    Clica(&j, "Botao_Pesquisar");
    const QDir pasta(Global.PastaSistema + QStringLiteral("/GrupoFasitec_Exportar"));
    // No cost centre belongs to the unit, so nobody is in its files: a warning, not a success.
    QCOMPARE(mensagens->ultimo(),
             ComLocalDaPasta(QStringLiteral("Atenção, nenhuma pessoa da folha 01/2020 entrou no "
                                            "arquivo com as escolhas feitas: os arquivos dos "
                                            "servidores e da folha não têm linhas."),
                             pasta.path()));
    QVERIFY(pasta.exists(
        QStringLiteral("GrupoFasitec_FPDTM_012020_0003_FUNDO MUNICIPAL DE SAÚDE.txt")));
    QVERIFY(Botao(&j, "Botao_Pesquisar")->isEnabled());
  }

  void exportacaoGeral() {
    Insere(con(), ServidorTeste{.id = "00000001"});
    Insere(con(), MensalTeste{.servidor = "00000001"});
    Global.OrgaoIdEmpresa = QStringLiteral("12");
    Global.OrgaoNome = QStringLiteral("CÂMARA MUNICIPAL");
    TFrm_GrupoFasitecGeral j;
    QCOMPARE(Edicao(&j, "L_00")->text(), QStringLiteral("0012"));
    Clica(&j, "Botao_Pesquisar");
    // The files carry the register as it stands; the employee without a CPF is named.
    QCOMPARE(mensagens->textos(),
             QStringList{
                 ComLocalDaPasta(QStringLiteral("Arquivo(s) gerado(s) com sucesso!"),
                                 Global.PastaSistema + QStringLiteral("/GrupoFasitec_Exportar")) +
                 QStringLiteral("\n\nAtenção, o arquivo foi gravado com estes dados como estão no "
                                "cadastro; corrija-os e gere o arquivo de novo:\n00000001 - "
                                "SERVIDOR DE TESTE: CPF não informado")});
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QVERIFY(QDir(Global.PastaSistema + QStringLiteral("/GrupoFasitec_Exportar"))
                .exists(QStringLiteral("GrupoFasitec_EMPRESAS_012020_0012_CÂMARA MUNICIPAL.txt")));
  }

  // A paid employee the files leave out (dismissed in the month) is named at their end, with
  // why, for the whole body and for a unit (whose centre he is in).
  void exportacaoNomeiaOPagoDeixado_data() {
    QTest::addColumn<bool>("porUnidade");
    QTest::newRow("órgão") << false;
    QTest::newRow("unidade") << true;
  }
  void exportacaoNomeiaOPagoDeixado() {
    QFETCH(bool, porUnidade);
    Global.OrgaoIdEmpresa = QStringLiteral("12");
    Global.OrgaoNome = QStringLiteral("CÂMARA MUNICIPAL");
    Global.ListaOrgaos = arquivos::LeUnidades(
        {QStringLiteral("0001 - 03 - 12.345.678/0001-95 - FUNDO MUNICIPAL DE SAÚDE")});
    con().executar(
        QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) "
                       "VALUES ('0012', 'SAUDE', '0001', '12.345.678/0001-95')"));
    for (const char* id : {"00000001", "00000002"})
      Insere(con(), ServidorTeste{.id = id, .nome = id[7] == '1' ? "ANA" : "BETO"});
    Insere(con(), MensalTeste{.servidor = "00000001", .centro = "0012", .bruto = R("900,00")});
    Insere(con(), MensalTeste{.servidor = "00000002",
                              .situacao = "DEMITIDO",
                              .centro = "0012",
                              .bruto = R("1000,00")});
    std::unique_ptr<TFrm_GrupoFasitecBase> j;
    if (porUnidade) {
      j = std::make_unique<TFrm_GrupoFasitec>();
      Lista(j.get(), "Campo1")->setCurrentIndex(1);
    } else {
      j = std::make_unique<TFrm_GrupoFasitecGeral>();
    }
    Clica(j.get(), "Botao_Pesquisar");
    QVERIFY2(mensagens->ultimo().contains(
                 QStringLiteral("\n\nServidores pagos no período que não estão no arquivo:\n"
                                "00000002 - BETO: situação DEMITIDO na folha 01/2020")),
             qPrintable(mensagens->ultimo()));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
  }

  // While it runs, the dialog names each of the three files as it writes it, then shows its
  // opening text again.
  void exportacaoNomeiaCadaArquivo() {
    Insere(con(), ServidorTeste{.id = "00000001"});
    Insere(con(), MensalTeste{.servidor = "00000001"});
    Global.OrgaoIdEmpresa = QStringLiteral("12");
    Global.OrgaoNome = QStringLiteral("CÂMARA MUNICIPAL");
    TFrm_GrupoFasitecGeral j;
    j.show();
    QVERIFY(QTest::qWaitForWindowExposed(&j));
    auto* rotulo = j.findChild<QLabel*>(QStringLiteral("L_Gerando"));
    QVERIFY(rotulo);
    const QString inicial = rotulo->text();
    // What the label showed each time it was painted.
    struct Pinturas : QObject {
      QLabel* rotulo;
      QStringList textos;
      bool eventFilter(QObject* o, QEvent* e) override {
        if (o == rotulo && e->type() == QEvent::Paint &&
            (textos.isEmpty() || textos.last() != rotulo->text()))
          textos << rotulo->text();
        return false;
      }
    } pinturas;
    pinturas.rotulo = rotulo;
    rotulo->installEventFilter(&pinturas);
    Clica(&j, "Botao_Pesquisar");
    QCoreApplication::processEvents();
    rotulo->removeEventFilter(&pinturas);
    QCOMPARE(pinturas.textos.mid(0, 3),
             (QStringList{"Gerando GrupoFasitec_EMPRESAS.txt",
                          "Gerando GrupoFasitec_SERVIDORES.txt", "Gerando GrupoFasitec.txt"}));
    QCOMPARE(rotulo->text(), inicial);
  }

  // A month nobody was paid in: the files are still written, and the clerk is warned with the
  // period and the folder instead of told they were generated.
  void exportacaoSemNinguem() {
    Global.OrgaoIdEmpresa = QStringLiteral("12");
    Global.OrgaoNome = QStringLiteral("CÂMARA MUNICIPAL");
    TFrm_GrupoFasitecGeral j;
    Edicao(&j, "L_3")->setText(QStringLiteral("02"));
    Clica(&j, "Botao_Pesquisar");
    const QString pasta = Global.PastaSistema + QStringLiteral("/GrupoFasitec_Exportar");
    QCOMPARE(mensagens->textos(),
             QStringList{ComLocalDaPasta(
                 QStringLiteral("Atenção, nenhuma pessoa da folha 02/2020 entrou no arquivo com "
                                "as escolhas feitas: os arquivos dos servidores e da folha não "
                                "têm linhas."),
                 pasta)});
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QVERIFY(QDir(pasta).exists(
        QStringLiteral("GrupoFasitec_SERVIDORES_022020_0012_CÂMARA MUNICIPAL.txt")));
  }

  // Month "0" and a year of two digits are no period: refused where they are typed (the
  // month's own message) or naming the value, and no file.
  void exportacaoSemPeriodo() {
    Global.OrgaoIdEmpresa = QStringLiteral("12");
    Global.OrgaoNome = QStringLiteral("CÂMARA MUNICIPAL");
    const QDir pasta(Global.PastaSistema + QStringLiteral("/GrupoFasitec_Exportar"));
    // Month, year and what the one message says.
    const QStringList casos[] = {
        {QStringLiteral("0"), QStringLiteral("2020"), QStringLiteral("Mês inválido!")},
        {QStringLiteral("02"), QStringLiteral("20"),
         QStringLiteral("Atenção, procedimento cancelado!\n\n")},
        {QStringLiteral("02"), QStringLiteral("20"), QStringLiteral("\"20\"")}};
    const QStringList antes = pasta.entryList(QDir::Files);
    for (const QStringList& caso : casos) {
      TFrm_GrupoFasitecGeral j;
      Edicao(&j, "L_3")->setText(caso[0]);
      Edicao(&j, "L_4")->setText(caso[1]);
      mensagens->limpar();
      Clica(&j, "Botao_Pesquisar");
      QCOMPARE(mensagens->quantidade(), 1);
      const QString texto = mensagens->ultimo();
      QVERIFY2(texto.contains(caso[2]), qPrintable(texto));
      QCOMPARE(pasta.entryList(QDir::Files), antes);
    }
  }

  void folhaFechada() {
    con().executar(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'FECHADA'"));
    auto j = janela({});
    Controle<QCheckBox>(j.get(), "CheckBox1")->setChecked(true);
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->quantidade(), 1);
    QCOMPARE(consignados(), 1);
  }
};

QTEST_MAIN(TstFrmConsignados)
#include "tst_frm_consignados.moc"
