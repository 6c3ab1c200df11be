#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>
#include <optional>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "reports/RegistraRelatorios.h"
#include "reports/engine/JanelaPrevia.h"
#include "returns/GeraDirf.h"
#include "returns/janelas/RegistraRetornos.h"
#include "returns/janelas/uFrm_GerarRais_2014.h"
#include "returns/janelas/uFrm_Gerar_DIRF2014.h"
#include "shell/uPadroesMenu.h"
#include "support/ArquivoTeste.h"
#include "support/ControlesTeste.h"
#include "support/DocumentoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

// The DIRF and RAIS dialogs on a real database: opened by their menu items, the captions
// following the base year, the RAIS enabling rule, the save dialog and the files written.
class TstFrmDirfRais : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  std::optional<GravadorMensagens> mensagens;
  bd::Conexao& con() { return modulo->conexao(); }

  const ItemMenu& item(const QString& legenda) {
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (QString::fromUtf16(i.legenda) == legenda) return i;
    qFatal("menu item missing");
  }

  // The body with the identifiers the files carry, and one employee of the file (`campo`:
  // "DIRF" or "RAIS") paid in December 2019.
  void servidor(const char* campo) {
    Insere(con(), OrgaoTeste{.cnpj = QStringLiteral("12.345.678/0001-95")});
    con().executar(QStringLiteral(
        "UPDATE ORGAO SET CPF_GESTOR = '999.888.777-14', DIRF_RESPONSAVEL_CPF = "
        "'123.456.789-09', TIPO_INSC_RESPONSAVEL = '1 - CNPJ', INSCRICAO_RESPONSAVEL = "
        "'12345678000195', CPF_RESPONSAVEL = '12345678909', D_NASCIMENTO_RESPONSAVEL = "
        "'1970-03-04', CODIGO_IBGE = '2704302', CODIGO_CNAE = '8411600'"));
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001")});
    // An effective statutory servant under the general scheme: the RAIS type 31.
    con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = '111.222.333-96', PISPASEP = "
                                  "'123.45678.90-0', D_NASCIMENTO = '1980-05-06', REGIME = '01', "
                                  "SEXO = 'F', RACA = '8', %1 = 'S'")
                       .arg(QString::fromLatin1(campo)));
    Insere(con(), MensalTeste{.servidor = QStringLiteral("00000001"),
                              .mes = QStringLiteral("12"),
                              .ano = QStringLiteral("2019"),
                              .bruto = R("1000,00"),
                              .descontaInss = QStringLiteral("S")});
    Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000001"),
                                  .mes = QStringLiteral("12"),
                                  .ano = QStringLiteral("2019"),
                                  .evento = QStringLiteral("101"),
                                  .valor = R("1000,00")});
  }

  // The DIRF's responsible with what the register's tab "Responsável DIRF" requires for the
  // file: name, DDD and telephone (the CPF comes with the body).
  void responsavelDirf() {
    con().executar(QStringLiteral(
        "UPDATE ORGAO SET DIRF_RESPONSAVEL_NOME = 'MARIA', DIRF_RESPONSAVEL_DDD = '82', "
        "DIRF_RESPONSAVEL_TELEFONE = '33334444'"));
  }

  static QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // A bond with its RAIS flag, CPF and dates.
  void vinculo(const QString& id, const QString& cpf, const QString& rais = QStringLiteral("S"),
               const QDate& admissao = QDate(2010, 1, 4), const QDate& demissao = {}) {
    Insere(con(), ServidorTeste{.id = id, .admissao = admissao});
    con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = :C, RAIS = :R, D_DEMISSAO = :D "
                                  "WHERE IDSERVIDOR = :I"),
                   {{QStringLiteral("C"), cpf},
                    {QStringLiteral("R"), rais},
                    {QStringLiteral("D"), demissao.isValid() ? bd::Valor(demissao) : bd::Valor()},
                    {QStringLiteral("I"), id}});
  }

  // The grid's cells of the column under that caption, top to bottom.
  static QStringList coluna(TFrm_GerarRais_2014& j, const QString& nome) {
    const QAbstractItemModel* m = Controle<QTableView>(&j, "DBGrid1")->model();
    int c = 0;
    while (c < m->columnCount() && m->headerData(c, Qt::Horizontal).toString() != nome)
      ++c;
    QStringList r;
    for (int l = 0; l < m->rowCount(); ++l)
      r << m->index(l, c).data().toString();
    return r;
  }

  void preencheRais(TFrm_GerarRais_2014& j) {
    Cola(Edicao(&j, "Dia"), QStringLiteral("15"));
    Cola(Edicao(&j, "Mes"), QStringLiteral("03"));
    Cola(Edicao(&j, "Ano"), QStringLiteral("2020"));
    Cola(Edicao(&j, "CNPJ_Mensal"), QStringLiteral("00000000000000"));
    QVERIFY(!Botao(&j, "Botao_Gerar")->isEnabled());
    Cola(Edicao(&j, "CNPJ_ANUAL"), QStringLiteral("11111111000191"));
    QVERIFY(Botao(&j, "Botao_Gerar")->isEnabled());
  }

 private slots:
  void init() {
    modulo.emplace();
    mensagens.emplace();
  }
  void cleanup() {
    mensagens.reset();
    modulo.reset();
  }

  void abertosPeloMenu_data() {
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("DIRF") << "DIRF 2020 - Ano Base 2019"
                          << "TFrm_Gerar_DIRF2014"
                          << "DIRF 2020 Ano Base 2019";
    QTest::newRow("RAIS") << "RAIS 2020 - Ano Base 2019"
                          << "TFrm_GerarRais_2014"
                          << "Gerar Arquivo GDRAIS 2020 - Ano Base 2019";
  }
  void abertosPeloMenu() {
    QFETCH(QString, legenda);
    QFETCH(QString, classe);
    QFETCH(QString, titulo);
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasRetornos();
    bool visto = false;
    NaJanelaModal(classe, [&](QDialog& d) {
      visto = true;
      QCOMPARE(d.windowTitle(), titulo);
    });
    ExecutaItemMenu(item(legenda), legenda, nullptr);
    QVERIFY(visto);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegistroDeJanelas::esquecerTudo();
  }

  void dirfGeraNaPastaDoSistema() {
    servidor("DIRF");
    responsavelDirf();
    con().executar(
        QStringLiteral("UPDATE EVENTOS SET VINCULACAO_DIRF = 'RTRT' WHERE IDEVENTO = '101'"));
    TFrm_Gerar_DIRF2014 j;
    QCOMPARE(Botao(&j, "Botao_Atualiza")->text(), QStringLiteral("&Gerar Dirf 2020"));
    // The captions stay on the one year the layout takes: another year typed is not offered.
    Cola(Edicao(&j, "AnoBase"), QStringLiteral("2021"));
    QCOMPARE(j.windowTitle(), QStringLiteral("DIRF 2020 Ano Base 2019"));
    QCOMPARE(Botao(&j, "Botao_Atualiza")->text(), QStringLiteral("&Gerar Dirf 2020"));
    QVERIFY(j.arquivo().endsWith(u"DIRF2022.TXT"));
    QFile::remove(j.arquivo());
    // The file has the 2019 base year's layout: another year is refused, named.
    Clica(&j, "Botao_Atualiza");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Atenção, procedimento cancelado! O arquivo DIRF é gerado no leiaute "
                            "do ano-base 2019; o ano-base 2021 não é atendido."));
    QVERIFY(!QFile::exists(j.arquivo()));
    Edicao(&j, "AnoBase")->clear();
    Cola(Edicao(&j, "AnoBase"), QStringLiteral("2019"));
    QFile::remove(j.arquivo());
    Clica(&j, "Botao_Atualiza");
    // Where the file is: the program folder and its name.
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Arquivo DIRF2020.TXT gerado com sucesso!\n\nPasta: %1\nArquivo: "
                            "DIRF2020.TXT")
                 .arg(QDir::toNativeSeparators(QDir(Global.PastaSistema).absolutePath())));
    // A file written with everybody: an information, not a warning.
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    QVERIFY(QFile::exists(j.arquivo()));
    QVERIFY(Botao(&j, "Botao_Atualiza")->isEnabled());
    QVERIFY(Botao(&j, "Botao_Fechar")->isEnabled());
    QFile::remove(j.arquivo());
  }

  // An installation made before the built-in events came linked: no event names a record.
  void dirfSemEventoVinculado() {
    servidor("DIRF");
    responsavelDirf();
    con().executar(QStringLiteral("UPDATE EVENTOS SET VINCULACAO_DIRF = NULL"));
    TFrm_Gerar_DIRF2014 j;
    QFile::remove(j.arquivo());
    Clica(&j, "Botao_Atualiza");
    QCOMPARE(mensagens->textos(), QStringList{dirf::MensagemSemEventoVinculado()});
    QVERIFY(!QFile::exists(j.arquivo()));
  }

  void dirfSemServidores() {
    Insere(con(), OrgaoTeste{});
    TFrm_Gerar_DIRF2014 j;
    QFile::remove(j.arquivo());
    Clica(&j, "Botao_Atualiza");
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Atenção, procedimento cancelado!\nNenhum "
                                                 "servidor selecionado para geração da DIRF"));
    QVERIFY(!QFile::exists(j.arquivo()));
  }

  void raisSalvaOndeEscolhido() {
    servidor("RAIS");
    TFrm_GerarRais_2014 j;
    j.show();
    QCOMPARE(j.findChild<QLabel*>(QStringLiteral("Total"))->text(),
             QStringLiteral("1 Funcionários."));
    preencheRais(j);
    const QString destino = QDir(Global.PastaSistema).filePath(QStringLiteral("rais.txt"));
    QString proposto;
    j.defineEscolha([&](QWidget*, const QString& p) {
      proposto = p;
      return destino;
    });
    QFile::remove(destino);
    Clica(&j, "Botao_Gerar");
    QVERIFY(proposto.endsWith(u"GDRAIS2020.TXT"));
    // The end message names what the file wrote of its own for the bond.
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Arquivo %1 Gerado com SUCESSO !\nVínculos no arquivo: 1.\n\n"
                            "Atenção, o arquivo foi gravado "
                            "com estes dados como estão no cadastro; corrija-os e gere o arquivo "
                            "de novo:\n00000001 - SERVIDOR DE TESTE: sem cargo na folha de "
                            "dezembro de 2019: escrito o CBO 411010 e 40 horas semanais; grau de "
                            "instrução da RAIS não informado: escrito 00")
                 .arg(destino));
    // A warning: the clerk must read what to correct.
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(LinhasArquivo(destino).size(), 4);
    // A second generation in the same dialog asks before replacing it, and writes the same
    // file.
    const QByteArray antes = conteudo(destino);
    mensagens->limpar();
    mensagens->responder({true});
    Clica(&j, "Botao_Gerar");
    QCOMPARE(mensagens->quantidade(), 2);
    QVERIFY(mensagens->textos().first().startsWith(
        QStringLiteral("Atenção, já existe o arquivo %1, gravado em ")
            .arg(QDir::toNativeSeparators(destino))));
    QCOMPARE(conteudo(destino), antes);
    QFile::remove(destino);
  }

  // The grid lists the bonds the file reports: RAIS 'S', admitted on or before 31/12/2019 and
  // not dismissed by then.
  void raisGradeSelecao_data() {
    QTest::addColumn<QString>("rais");
    QTest::addColumn<QDate>("admissao");
    QTest::addColumn<QDate>("demissao");
    QTest::addColumn<bool>("listado");
    const QDate antes(2010, 1, 4);
    QTest::newRow("sem RAIS") << "N" << antes << QDate() << false;
    QTest::newRow("admitido no corte") << "S" << QDate(2019, 12, 31) << QDate() << true;
    QTest::newRow("admitido depois") << "S" << QDate(2020, 1, 2) << QDate() << false;
    QTest::newRow("demitido no corte") << "S" << antes << QDate(2019, 12, 31) << false;
    QTest::newRow("demitido depois") << "S" << antes << QDate(2020, 1, 15) << true;
  }
  void raisGradeSelecao() {
    QFETCH(QString, rais);
    QFETCH(QDate, admissao);
    QFETCH(QDate, demissao);
    QFETCH(bool, listado);
    Insere(con(), OrgaoTeste{});
    vinculo(QStringLiteral("00000001"), QStringLiteral("111.111.111-11"));
    vinculo(QStringLiteral("00000002"), QStringLiteral("222.222.222-22"), rais, admissao, demissao);
    TFrm_GerarRais_2014 j;
    j.show();
    const QStringList esperados =
        listado ? QStringList{"00000001", "00000002"} : QStringList{"00000001"};
    QCOMPARE(coluna(j, QStringLiteral("Matrícula")), esperados);
    QCOMPARE(j.findChild<QLabel*>(QStringLiteral("Total"))->text(),
             QStringLiteral("%1 Funcionários.").arg(esperados.size()));
  }

  // The grid: the list's columns, in CPF order, the file's defaults for a bond without race,
  // sex or December position, not editable, and read again each time the dialog shows.
  void raisGradeColunas() {
    Insere(con(), OrgaoTeste{});
    vinculo(QStringLiteral("00000001"), QStringLiteral("333.333.333-33"));
    vinculo(QStringLiteral("00000002"), QStringLiteral("111.111.111-11"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SEXO = 'F', RACA = '8' WHERE "
                       "IDSERVIDOR = '00000001'"));
    TFrm_GerarRais_2014 j;
    j.show();
    auto* grade = Controle<QTableView>(&j, "DBGrid1");
    QCOMPARE(grade->editTriggers(), QAbstractItemView::NoEditTriggers);
    QStringList titulos;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
      titulos << grade->model()->headerData(c, Qt::Horizontal).toString();
    // Captions in Portuguese, never the list's column names.
    QCOMPARE(titulos, (QStringList{"Código", "Matrícula", "Nome", "CPF", "PIS/PASEP", "Nascimento",
                                   "Grau de Instrução", "Carteira Profissional", "Série",
                                   "Admissão", "Raça/Cor", "Sexo", "Cód. Cargo", "Cargo", "CBO"}));
    QCOMPARE(coluna(j, QStringLiteral("CPF")), (QStringList{"111.111.111-11", "333.333.333-33"}));
    QCOMPARE(coluna(j, QStringLiteral("Código")), (QStringList{"00000002", "00000001"}));
    QCOMPARE(coluna(j, QStringLiteral("Raça/Cor")), (QStringList{"2", "8"}));
    QCOMPARE(coluna(j, QStringLiteral("Sexo")), (QStringList{"1", "2"}));
    QCOMPARE(coluna(j, QStringLiteral("Cód. Cargo")), (QStringList{"0000", "0000"}));
    QCOMPARE(coluna(j, QStringLiteral("CBO")), (QStringList{"4110.10", "4110.10"}));

    j.hide();
    vinculo(QStringLiteral("00000003"), QStringLiteral("222.222.222-22"));
    j.show();
    QCOMPARE(coluna(j, QStringLiteral("Código")),
             (QStringList{"00000002", "00000003", "00000001"}));
    QCOMPARE(j.findChild<QLabel*>(QStringLiteral("Total"))->text(),
             QStringLiteral("3 Funcionários."));
  }

  // The RAIS captions stay on the layout's year whatever year is typed.
  void raisLegendasNoAnoDoLeiaute() {
    Insere(con(), OrgaoTeste{});
    TFrm_GerarRais_2014 j;
    j.show();
    Cola(Edicao(&j, "AnoBase"), QStringLiteral("2018"));
    QCOMPARE(j.windowTitle(), QStringLiteral("Gerar Arquivo GDRAIS 2020 - Ano Base 2019"));
    QCOMPARE(Botao(&j, "Botao_Gerar")->text(), QStringLiteral("Gerar Arquivo GDRAIS 2020"));
  }

  // A file written while the year paid somebody it leaves out names him, under a warning.
  void deixadoNomeadoSobAviso_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("DIRF") << "DIRF";
    QTest::newRow("RAIS") << "RAIS";
  }
  void deixadoNomeadoSobAviso() {
    QFETCH(QString, arquivo);
    servidor(arquivo.toLatin1().constData());
    con().executar(
        QStringLiteral("UPDATE EVENTOS SET VINCULACAO_DIRF = 'RTRT' WHERE IDEVENTO = '101'"));
    // Paid in December, not marked for the file.
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000002"), .nome = QStringLiteral("BIA")});
    con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = '529.982.247-25', %1 = 'N' WHERE "
                                  "IDSERVIDOR = '00000002'")
                       .arg(arquivo));
    Insere(con(), MensalTeste{.servidor = QStringLiteral("00000002"),
                              .mes = QStringLiteral("12"),
                              .ano = QStringLiteral("2019"),
                              .bruto = R("500,00")});
    Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000002"),
                                  .mes = QStringLiteral("12"),
                                  .ano = QStringLiteral("2019"),
                                  .evento = QStringLiteral("101"),
                                  .valor = R("500,00")});
    const QString destino = QDir(Global.PastaSistema).filePath(QStringLiteral("deixado.txt"));
    QFile::remove(destino);
    if (arquivo == u"DIRF") {
      responsavelDirf();
      TFrm_Gerar_DIRF2014 j;
      QFile::remove(j.arquivo());
      Clica(&j, "Botao_Atualiza");
      QFile::remove(j.arquivo());
    } else {
      TFrm_GerarRais_2014 j;
      j.show();
      preencheRais(j);
      j.defineEscolha([&](QWidget*, const QString&) { return destino; });
      Clica(&j, "Botao_Gerar");
      QFile::remove(destino);
    }
    QCOMPARE(mensagens->quantidade(), 1);
    QVERIFY2(mensagens->ultimo().contains(QStringLiteral("sucesso"), Qt::CaseInsensitive),
             qPrintable(mensagens->ultimo()));
    QVERIFY2(mensagens->ultimo().contains(QStringLiteral("00000002 - BIA")),
             qPrintable(mensagens->ultimo()));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
  }

  void raisCanceladoNaoGrava() {
    servidor("RAIS");
    TFrm_GerarRais_2014 j;
    j.show();
    preencheRais(j);
    j.defineEscolha([](QWidget*, const QString&) { return QString(); });
    const QString proposto = QDir(Global.PastaSistema).filePath(QStringLiteral("GDRAIS2020.TXT"));
    QFile::remove(proposto);
    Clica(&j, "Botao_Gerar");
    QVERIFY(!QFile::exists(proposto));
    QCOMPARE(mensagens->quantidade(), 0);
  }

  // Over an existing file each dialog asks, naming the file and its date, once the checks
  // passed; "Não" leaves the file byte for byte, "Sim" replaces it.
  void substituiArquivo_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<bool>("sim");
    QTest::newRow("DIRF, Não") << "DIRF" << false;
    QTest::newRow("DIRF, Sim") << "DIRF" << true;
    QTest::newRow("RAIS, Não") << "RAIS" << false;
    QTest::newRow("RAIS, Sim") << "RAIS" << true;
  }
  void substituiArquivo() {
    QFETCH(QString, arquivo);
    QFETCH(bool, sim);
    servidor(arquivo.toLatin1().constData());
    con().executar(
        QStringLiteral("UPDATE EVENTOS SET VINCULACAO_DIRF = 'RTRT' WHERE IDEVENTO = '101'"));
    const QByteArray anterior("ANTERIOR\r\n");
    QString caminho;
    std::unique_ptr<QWidget> janela;
    if (arquivo == u"DIRF") {
      responsavelDirf();
      auto* d = new TFrm_Gerar_DIRF2014;
      d->setAttribute(Qt::WA_DeleteOnClose, false);
      janela.reset(d);
      caminho = d->arquivo();
    } else {
      auto* r = new TFrm_GerarRais_2014;
      janela.reset(r);
      r->show();
      preencheRais(*r);
      caminho = QDir(Global.PastaSistema).filePath(QStringLiteral("GDRAIS2020.TXT"));
      r->defineEscolha([caminho](QWidget*, const QString&) { return caminho; });
    }
    {
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(anterior);
    }
    mensagens->responder({sim});
    Clica(janela.get(), arquivo == u"DIRF" ? "Botao_Atualiza" : "Botao_Gerar");
    QVERIFY(mensagens->quantidade() >= 1);
    const QString pergunta = mensagens->textos().first();
    QVERIFY2(
        pergunta.startsWith(QStringLiteral("Atenção, já existe o arquivo %1, gravado em %2 às ")
                                .arg(QDir::toNativeSeparators(caminho),
                                     QDate::currentDate().toString(u"dd/MM/yyyy"))),
        qPrintable(pergunta));
    QVERIFY(pergunta.endsWith(u"Deseja substituí-lo?"));
    if (sim) {
      QCOMPARE(mensagens->quantidade(), 2);
      QVERIFY(conteudo(caminho) != anterior);
    } else {
      QCOMPARE(mensagens->quantidade(), 1);
      QCOMPARE(conteudo(caminho), anterior);
    }
    QFile::remove(caminho);
  }
  // The data check opened by the dialog's button: a bond with a value too short for the
  // file gets 'N', in red, in that value's column; a complete bond gets 'S' everywhere.
  void raisCriticas_data() {
    QTest::addColumn<QString>("falha");       // what makes the second bond incomplete
    QTest::addColumn<QList<int>>("colunas");  // its flags that read 'N', from 0
    QTest::newRow("CPF curto") << "CPF = '111.222.333'" << QList<int>{0};
    QTest::newRow("sem nascimento") << "D_NASCIMENTO = NULL" << QList<int>{3};
    QTest::newRow("escolaridade de um dígito") << "ESCOLARIDADERAIS = '5'" << QList<int>{4};
    QTest::newRow("série curta") << "CARTEIRA_SERIE = '123'" << QList<int>{6};
    // No December record: no position code nor CBO, the position name is not judged.
    QTest::newRow("sem dezembro") << "IDVINCULO = IDVINCULO" << QList<int>{9, 11};
  }
  void raisCriticas() {
    QFETCH(QString, falha);
    QFETCH(QList<int>, colunas);
    Insere(con(), OrgaoTeste{});
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000002"), .nome = QStringLiteral("BETO")});
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET CPF = '111.222.333-44', PISPASEP = '123.45678.90-1', "
        "D_NASCIMENTO = '1980-05-01', ESCOLARIDADERAIS = '07', CARTEIRA_PROFISSIONAL = "
        "'1234567', CARTEIRA_SERIE = '12345', RACA = '2', SEXO = 'F'"));
    con().executar(QStringLiteral(
        "INSERT INTO CARGOS (IDCARGO, CARGO, CBO) VALUES ('0001', 'PROFESSOR', '2312-05')"));
    Insere(con(), MensalTeste{.servidor = QStringLiteral("00000001"),
                              .mes = QStringLiteral("12"),
                              .ano = QStringLiteral("2019"),
                              .cargo = QStringLiteral("0001")});
    if (!colunas.contains(9))
      Insere(con(), MensalTeste{.servidor = QStringLiteral("00000002"),
                                .mes = QStringLiteral("12"),
                                .ano = QStringLiteral("2019"),
                                .cargo = QStringLiteral("0001")});
    con().executar(QStringLiteral("UPDATE SERVIDORES SET %1 WHERE IDSERVIDOR = :I").arg(falha),
                   {{"I", QStringLiteral("00000002")}});

    Global.TituloRelatorio = QStringLiteral("Resumo Geral");
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("05"), QStringLiteral("2021"));
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasRelatorios();
    std::optional<rel::Documento> visto;
    rel::InstalaVisualizador([&](const rel::Documento& d) { visto = d; });
    {
      TFrm_GerarRais_2014 j;
      Clica(&j, "Button1");
    }
    rel::InstalaVisualizador({});
    RegistroDeJanelas::esquecerTudo();
    QVERIFY(visto);
    QCOMPARE(mensagens->quantidade(), 0);
    // Its own title and the base year, not the last report's title nor the session's period.
    const QString cabecalho =
        TextosDaBanda(visto->paginas.front(), QStringLiteral("PageHeaderBand1"));
    QVERIFY2(cabecalho.contains(u"|Críticas dos dados para geração da RAIS|"),
             qPrintable(cabecalho));
    QVERIFY2(cabecalho.contains(u"|Ano-base : 2019"), qPrintable(cabecalho));
    QVERIFY(!cabecalho.contains(u"Resumo Geral"));
    QVERIFY(!cabecalho.contains(u"Folha"));
    // Every caption and value whole in its column ("Escolaridade", never "scolaridad").
    QCOMPARE(TextosCortados(*visto).join(u';'), QString());
    QVERIFY(TextosDaBanda(visto->paginas.front(), QStringLiteral("ColumnHeaderBand1"))
                .contains(u"|Escolaridade|"));

    // Each detail row's texts with their colours.
    QList<QList<std::pair<QString, QColor>>> linhas;
    for (const rel::Pagina& p : visto->paginas)
      for (const rel::BandaImpressa& b : p.bandas) {
        if (b.nome != u"DetailBand1") continue;
        QList<std::pair<QString, QColor>> linha;
        for (int i = b.primeiroItem; i < b.fimItem; ++i)
          if (const auto* t = std::get_if<rel::ItemTexto>(&p.itens[size_t(i)]))
            linha.append({t->texto, QColor::fromRgba(t->cor)});
        linhas << linha;
      }
    QCOMPARE(linhas.size(), 2);
    for (int l = 0; l < 2; ++l) {
      QCOMPARE(linhas[l].size(), 14);
      QCOMPARE(linhas[l][1].first, l == 0 ? QStringLiteral("ANA") : QStringLiteral("BETO"));
      for (int k = 0; k < 12; ++k) {
        const bool falta = l == 1 && colunas.contains(k);
        QCOMPARE(linhas[l][k + 2].first, falta ? QStringLiteral("N") : QStringLiteral("S"));
        QCOMPARE(linhas[l][k + 2].second, falta ? QColor(Qt::red) : QColor(Qt::black));
      }
    }
  }
};

QTEST_MAIN(TstFrmDirfRais)
#include "tst_frm_dirf_rais.moc"
