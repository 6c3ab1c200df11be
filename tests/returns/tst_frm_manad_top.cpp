#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/janelas/uCores.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/janelas/uSubstituiArquivo.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "app/nucleo/uPerfilCliente.h"
#include "returns/janelas/RegistraRetornos.h"
#include "returns/janelas/uFrm_Manad_Top.h"
#include "shell/uPadroesMenu.h"
#include "support/ArquivoTeste.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

// The MANAD dialog on a real database: its menu item, its defaults, the analyst of the
// installation, the checks before the file, the cancelled save dialog and the file written.
class TstFrmManadTop : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  std::optional<GravadorMensagens> mensagens;
  QPointer<TFrm_Manad_Top> janela;
  QString pedido;

  void abre() {
    janela = new TFrm_Manad_Top;
    janela->escolheCaminho = [this](const QString& proposto) {
      pedido = proposto;
      return QDir(Global.PastaSistema).filePath(proposto);
    };
    janela->show();
  }

 private slots:
  void init() {
    modulo.emplace();
    mensagens.emplace();
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2019"));
    Global.OrgaoNome = QStringLiteral("PREFEITURA DE TESTE");
    Global.OrgaoCNPJ = QStringLiteral("12.345.678/0001-95");
    Global.OrgaoCodigoIBGE = QStringLiteral("2704302");
    Global.OrgaoResponsavel = QStringLiteral("JOAO");
    Global.OrgaoResponsavelCPF = QStringLiteral("123.456.789-09");
    Global.OrgaoUF = QStringLiteral("AL");
    pedido.clear();
  }
  void cleanup() {
    delete janela.data();
    mensagens.reset();
    modulo.reset();
  }

  void abrePeloMenu() {
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasRetornos();
    bool visto = false;
    NaJanelaModal(QStringLiteral("TFrm_Manad_Top"), [&](QDialog& d) {
      visto = true;
      QCOMPARE(d.windowTitle(), QStringLiteral("MANAD - MAnual Normativo dos Arquivos Digitais"));
      QCOMPARE(Edicao(&d, "Data_01")->text(), QStringLiteral("01/01/2019"));
      QCOMPARE(Edicao(&d, "Data_02")->text(),
               QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
      QCOMPARE(Edicao(&d, "LNomeArquivo")->text(), QStringLiteral("MANAD_2019"));
      QCOMPARE(Lista(&d, "Campo1")->currentText().left(2), QStringLiteral("61"));
    });
    const QString legenda = QStringLiteral("Manad - Versão 1.0.0.2");
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (QString::fromUtf16(i.legenda) == legenda) ExecutaItemMenu(i, legenda, nullptr);
    QVERIFY(visto);
    RegistroDeJanelas::esquecerTudo();
  }

  void analistaDaInstalacao() {
    QFile ini(QDir(Global.PastaSistema).filePath(QStringLiteral("clientes.ini")));
    QVERIFY(ini.open(QIODevice::Append));
    ini.write("\r\n[manad]\r\nnome=ANA\r\ncpf=111.222.333-44\r\nemail=ana@x.com\r\n");
    ini.close();
    abre();
    QCOMPARE(Edicao(janela, "LAnalista_Nome")->text(), QStringLiteral("ANA"));
    QCOMPARE(Edicao(janela, "LAnalista_CPF")->text(), QStringLiteral("111.222.333-44"));
    QCOMPARE(Edicao(janela, "LAnalista_Email")->text(), QStringLiteral("ana@x.com"));
    QCOMPARE(Edicao(janela, "LAnalista_Fax")->text(), QString());
  }

  void inicioDepoisDoFim() {
    abre();
    Cola(Edicao(janela, "Data_01"), QStringLiteral("01/02/2019"));
    Cola(Edicao(janela, "Data_02"), QStringLiteral("31/01/2019"));
    Clica(janela, "Botao_Pesquisar");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Procedimento Cancelado! \n\nperiodo informado inválido."));
    QVERIFY(pedido.isEmpty());
    QVERIFY(Botao(janela, "Botao_Pesquisar")->isEnabled());
  }

  void dataIlegivel() {
    abre();
    Cola(Edicao(janela, "Data_02"), QStringLiteral("31/02/2019"));
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Data Inválida!"));
    Clica(janela, "Botao_Pesquisar");
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Procedimento Cancelado! \n\nData Inválida!"));
    QVERIFY(pedido.isEmpty());
  }

  // A body's field the installation profile leaves empty is refused naming where it is set:
  // the profile's key, its section and the file.
  void campoDoPerfilVazio_data() {
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("CNPJ") << "OrgaoCNPJ"
                          << "CNPJ não informada.";
    QTest::newRow("órgão") << "OrgaoNome"
                           << "Órgão não informado.";
    QTest::newRow("IBGE") << "OrgaoCodigoIBGE"
                          << "Código Município no IBGE não informado.";
    QTest::newRow("responsável") << "OrgaoResponsavel"
                                 << "Responsável não informado.";
    QTest::newRow("CPF do responsável") << "OrgaoResponsavelCPF"
                                        << "CPF ou CNPJ do Responsável não informado.";
  }
  void campoDoPerfilVazio() {
    QFETCH(QString, chave);
    QFETCH(QString, recusa);
    QString* campo = chave == u"OrgaoCNPJ"          ? &Global.OrgaoCNPJ
                     : chave == u"OrgaoNome"        ? &Global.OrgaoNome
                     : chave == u"OrgaoCodigoIBGE"  ? &Global.OrgaoCodigoIBGE
                     : chave == u"OrgaoResponsavel" ? &Global.OrgaoResponsavel
                                                    : &Global.OrgaoResponsavelCPF;
    campo->clear();
    abre();
    Clica(janela, "Botao_Pesquisar");
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral("Procedimento Cancelado! \n\n") + recusa +
                         QStringLiteral("\n\nEsse campo não se digita nesta janela: vem da chave "
                                        "%1 da seção [%2] do arquivo %3. Preencha-a e abra o "
                                        "programa de novo.")
                             .arg(chave, SecaoPerfil(Global.CodigoCliente),
                                  QDir::toNativeSeparators(
                                      QDir(Global.PastaSistema).filePath("perfis.ini")))});
    QVERIFY(pedido.isEmpty());
  }

  // The fields the installation fills look read only, say where they are set, and a click
  // into one takes the focus: what is typed after it changes nothing, in it or elsewhere.
  void camposDaInstalacaoSomenteLeitura_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("origem");
    QTest::newRow("CNPJ") << "LCNPJ"
                          << "OrgaoCNPJ";
    QTest::newRow("órgão") << "LOrgao"
                           << "OrgaoNome";
    QTest::newRow("IBGE") << "LCodigoIBGE"
                          << "OrgaoCodigoIBGE";
    QTest::newRow("responsável") << "LResponsavel"
                                 << "OrgaoResponsavel";
    QTest::newRow("C P F / C N P J") << "LResponsavelCPFCNPJ"
                                     << "OrgaoResponsavelCPF";
    QTest::newRow("analista") << "LAnalista_Nome"
                              << "chave nome da seção [manad]";
    QTest::newRow("e-mail do analista") << "LAnalista_Email"
                                        << "chave email da seção [manad]";
  }
  void camposDaInstalacaoSomenteLeitura() {
    QFETCH(QString, campo);
    QFETCH(QString, origem);
    abre();
    QApplication::setActiveWindow(janela);
    QVERIFY(QTest::qWaitForWindowActive(janela));
    QLineEdit* e = EdicaoDe(janela, campo);
    QVERIFY(e->isReadOnly());
    QCOMPARE(e->palette().color(QPalette::Base), kClSilver);
    QCOMPARE(e->focusPolicy(), Qt::ClickFocus);
    QVERIFY2(e->toolTip().contains(origem), qPrintable(e->toolTip()));
    QLineEdit* nome = Edicao(janela, "LNomeArquivo");
    nome->setFocus();
    const QString antes = e->text();
    QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
    QCOMPARE(QApplication::focusWidget(), e);
    QTest::keyClicks(QApplication::focusWidget(), "XYZ");
    QCOMPARE(e->text(), antes);
    QCOMPARE(nome->text(), QStringLiteral("MANAD_2019"));
  }

  void cancelado() {
    abre();
    janela->escolheCaminho = [](const QString&) { return QString(); };
    Clica(janela, "Botao_Pesquisar");
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Atenção, geração cancelada!"));
  }

  void gera() {
    abre();
    Cola(Edicao(janela, "Data_02"), QStringLiteral("31/12/2019"));
    Escolhe(Lista(janela, "Campo1"), 1);
    Clica(janela, "Botao_Pesquisar");
    QCOMPARE(pedido, QStringLiteral("MANAD_2019.txt"));
    // The database has no payroll in the range: the file is written as its layout says, and
    // the clerk is warned instead of told it went well.
    QCOMPARE(mensagens->ultimo(),
             ComLocalDoArquivo(
                 QStringLiteral("Atenção, nenhuma pessoa das folhas de 01/01/2019 a 31/12/2019 "
                                "entrou no arquivo com as escolhas feitas: ele não tem nenhum "
                                "registro de folha (K250) nem de lançamento (K300)."),
                 QDir(Global.PastaSistema).filePath(pedido)));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(LinhasArquivo(QDir(Global.PastaSistema).filePath(pedido)).value(0),
             QStringLiteral("0000|PREFEITURA DE TESTE|12345678000195||||AL||2704302|||1|01012019|"
                            "31122019|003|62|2"));
  }

  // What the file was written with that the register must correct ends the run with a
  // warning naming it, after the place of the file: the body's state missing (written "AL"),
  // an employee's SEFIP category missing.
  void fimNomeiaAsPendencias() {
    bd::Conexao& con = modulo->conexao();
    InsereCadastrosDoServidor(con);
    Insere(con, ServidorTeste{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    con.executar(QStringLiteral("UPDATE SERVIDORES SET CPF = '123.456.789-09'"));
    Insere(con, MensalTeste{.servidor = QStringLiteral("00000001"),
                            .mes = QStringLiteral("05"),
                            .ano = QStringLiteral("2019")});
    Global.OrgaoUF.clear();
    abre();
    Cola(Edicao(janela, "Data_02"), QStringLiteral("31/12/2019"));
    Clica(janela, "Botao_Pesquisar");
    const QString caminho = QDir(Global.PastaSistema).filePath(pedido);
    QCOMPARE(mensagens->ultimo(),
             ComLocalDoArquivo(QStringLiteral("Arquivo gerado com sucesso!"), caminho) +
                 QStringLiteral(
                     "\n\nAtenção, o arquivo foi gravado com estes dados como estão no cadastro; "
                     "corrija-os e gere o arquivo de novo:\nEm \"perfis.ini, perfil da "
                     "instalação\": OrgaoUF não informado: escrito AL no registro 0000\n00000001 "
                     "- ANA: categoria SEFIP não informada: COD_CATEG vazio no registro K050"));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QVERIFY(LinhasArquivo(caminho).value(0).contains(QStringLiteral("||||AL||")));
  }

  // An existing file is asked about once (the save dialog does not ask), naming it and its
  // date, after the data passed; "Não" leaves it byte for byte, "Sim" replaces it.
  void substituirPergunta_data() {
    QTest::addColumn<bool>("sim");
    QTest::newRow("não") << false;
    QTest::newRow("sim") << true;
  }
  void substituirPergunta() {
    QFETCH(bool, sim);
    const QString caminho = QDir(Global.PastaSistema).filePath(QStringLiteral("MANAD_2019.txt"));
    const QByteArray anterior = "0000|ANTERIOR\r\n";
    {
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(anterior);
    }
    abre();
    Cola(Edicao(janela, "Data_02"), QStringLiteral("31/12/2019"));
    mensagens->responder({sim});
    Clica(janela, "Botao_Pesquisar");
    QCOMPARE(pedido, QStringLiteral("MANAD_2019.txt"));
    QCOMPARE(mensagens->pedidos().first().tipo, TipoMensagem::Confirmacao);
    QCOMPARE(mensagens->pedidos().first().texto, PerguntaSubstituirArquivo(caminho));
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    if (!sim) {
      QCOMPARE(mensagens->quantidade(), 1);
      QCOMPARE(f.readAll(), anterior);
    } else {
      QCOMPARE(mensagens->quantidade(), 2);
      QVERIFY(f.readAll().startsWith("0000|PREFEITURA DE TESTE|"));
    }
  }

  // Data the file cannot take refuse it before any question: the earlier file stays.
  void recusaAntesDaPergunta() {
    const QString caminho = QDir(Global.PastaSistema).filePath(QStringLiteral("MANAD_2019.txt"));
    QVERIFY(GravaAnterior(caminho));
    bd::Conexao& con = modulo->conexao();
    Insere(con,
           ServidorTeste{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA|LIMA")});
    abre();
    Clica(janela, "Botao_Pesquisar");
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral(
                 "Atenção, arquivo MANAD_2019.txt não gerado. Corrija e gere de novo:\n"
                 "No cadastro do servidor:\n00000001 - ANA|LIMA: CPF não informado")});
    QCOMPARE(mensagens->pedidos().first().tipo, TipoMensagem::Atencao);
    QCOMPARE(LinhasArquivo(caminho), QStringList({"ANTERIOR"}));
  }

  // The gauge follows each block of rows: empty at its start, in the block's colour (blue
  // employees, purple work places, olive events, aqua payroll records, fuchsia entries),
  // scaled to the block's rows, full at its end; a long block moves it in steps, not per row.
  void medidorPorBloco() {
    bd::Conexao& con = modulo->conexao();
    InsereCadastrosDoServidor(con);
    Insere(con, ServidorTeste{.id = QStringLiteral("00000001")});
    con.executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = '123.456.789-09', CATEGORIA_SEFIP = '12'"));
    Insere(con, EventoTeste{.id = QStringLiteral("901")});
    Insere(con, LancamentoTeste{.servidor = QStringLiteral("00000001"),
                                .ano = QStringLiteral("2019"),
                                .evento = QStringLiteral("901"),
                                .valor = R("1.00")});
    con.executar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1500) DO BEGIN "
        "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDLOCACAO, N_BRUTO) VALUES "
        "(LPAD(:I, 8, '0'), '05', '2019', 'ATIVO', '0001', 1); I = I + 1; END END"));
    abre();
    Cola(Edicao(janela, "Data_02"), QStringLiteral("31/12/2019"));
    struct Passo {
      QColor cor;
      int maximo, valor;
    };
    QList<Passo> passos;
    auto* medidor = Controle<QProgressBar>(janela, "Gauge1");
    connect(medidor, &QProgressBar::valueChanged, this, [&](int valor) {
      passos.append({medidor->palette().color(QPalette::Highlight), medidor->maximum(), valor});
    });
    Clica(janela, "Botao_Pesquisar");
    QVERIFY(
        mensagens->ultimo().startsWith(QStringLiteral("Arquivo gerado com sucesso!\n\nPasta: ")));
    // Written with its payroll: an information, not a warning.
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);

    const manad::Fontes f = manad::Carrega(con, 2019, 2019);
    const std::pair<QColor, qsizetype> blocos[] = {
        {QColor(0, 0, 255), f.empregados.size()},    {QColor(128, 0, 128), f.locacoes.size()},
        {QColor(128, 128, 0), f.rubricas.size()},    {QColor(0, 255, 255), f.informacoes.size()},
        {QColor(255, 0, 255), f.lancamentos.size()},
    };
    qsizetype i = 0;
    for (const auto& [cor, total] : blocos) {
      QVERIFY(total > 0);
      QVERIFY(i < passos.size());
      QCOMPARE(passos[i].cor, cor);
      QCOMPARE(passos[i].maximo, int(total));
      QCOMPARE(passos[i].valor, 0);
      const qsizetype inicio = i;
      for (; i < passos.size() && passos[i].cor == cor; ++i) {
        QCOMPARE(passos[i].maximo, int(total));
        QVERIFY(passos[i].valor >= passos[std::max(inicio, i - 1)].valor);
      }
      QCOMPARE(passos[i - 1].valor, int(total));
      if (total > 1000) QVERIFY2(i - inicio < total / 2, qPrintable(QString::number(i - inicio)));
    }
    QCOMPARE(i, passos.size());
  }
};

QTEST_MAIN(TstFrmManadTop)
#include "tst_frm_manad_top.moc"
