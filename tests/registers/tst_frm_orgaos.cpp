#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "registers/RegistraCadastros.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_Orgaos.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

using cad::Estado;

// The employing body register on a real database: one row only, opened on the
// installation's CNPJ, the logo kept byte for byte, and its pages of pick lists and texts.
class TstFrmOrgaos : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

  const QString cnpj = QStringLiteral("12.345.678/0001-95");

  static QStringList itens(QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
      r << c->itemText(i);
    return r;
  }
  static QStringList abas(TFrm_Cadastro& f) {
    QStringList r;
    for (int i = 0; i < f.paginas()->count(); ++i)
      r << f.paginas()->tabText(i);
    return r;
  }
  bd::Valor coluna(const char* nome) {
    return con().valor(QStringLiteral("SELECT %1 FROM ORGAO").arg(QLatin1String(nome)));
  }
  int linhas() { return int(coluna("COUNT(*)").inteiro()); }

 private slots:
  void init() {
    modulo.emplace();
    Global.OrgaoCNPJ = cnpj;
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
  }
  void cleanup() { modulo.reset(); }

  void abreComOMenu() {
    RegistraJanelasCadastros();
    std::unique_ptr<QDialog> f(
        RegistroDeJanelas::criaJanela(QStringLiteral("TFrm_Orgaos"), nullptr));
    QCOMPARE(f->objectName(), QStringLiteral("TFrm_Orgaos"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Órgão"));
    QCOMPARE(abas(static_cast<TFrm_Cadastro&>(*f)),
             QStringList({"Cadastro", "Pesquisa Simples", "Pesquisa Composta", "Logomarca",
                          "Responsável SEFIP", "Responsável DIRF", "Assinaturas"}));
  }

  // Novo starts from the installation's body and needs nothing else; a second body is
  // refused whatever the key of the first, until the first is deleted.
  void umOrgaoSo() {
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoOrgaos());
    f.show();
    QVERIFY(f.dados().vazio());
    QVERIFY(!Controle(&f, "Botao_Alterar")->isEnabled());
    Clica(&f, "Botao_Novo");
    QCOMPARE(f.dados().estado(), Estado::Inserindo);
    QCOMPARE(Edicao(&f, "K1")->text(), cnpj);
    QCOMPARE(Edicao(&f, "C1")->text(), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    QCOMPARE(f.focusWidget(), Edicao(&f, "K1"));
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(coluna("IDORGAO || ORGAO").texto(),
             cnpj + QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    QCOMPARE(coluna("DIGITADO").texto(), QStringLiteral("529.982.247-25 - USUARIO TESTE"));

    Clica(&f, "Botao_Novo");
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, Órgão já cadastrado!")});
    QCOMPARE(f.dados().estado(), Estado::Navegando);
    QCOMPARE(f.windowTitle(), QStringLiteral("Órgão"));

    // Another key: still one body.
    con().executar(QStringLiteral("UPDATE ORGAO SET IDORGAO = '00.000.000/0000-00'"));
    msgs.limpar();
    Clica(&f, "Botao_Novo");
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, Órgão já cadastrado!")});
    QCOMPARE(linhas(), 1);

    con().executar(QStringLiteral("DELETE FROM ORGAO"));
    msgs.limpar();
    Clica(&f, "Botao_Novo");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(f.dados().estado(), Estado::Inserindo);
  }

  // The window shows the row of the configured CNPJ; a row of another key is reached through
  // the searches, which look the CNPJ up as typed.
  void outraChavePelaPesquisa() {
    Insere(con(), OrgaoTeste{.cnpj = QStringLiteral("99.888.777/0001-66"),
                             .nome = QStringLiteral("Camara Municipal")});
    TFrm_Cadastro f(cad::DescricaoOrgaos());
    f.show();
    QVERIFY(f.dados().vazio());
    f.paginas()->setCurrentIndex(1);
    f.ClicaTituloSimples(0);
    QTest::keyClicks(Edicao(&f, "Procura"), QStringLiteral("99.8"));
    QCOMPARE(Edicao(&f, "Procura")->text(), QStringLiteral("99.8"));  // no zeros put in front
    QTest::keyClick(Edicao(&f, "Procura"), Qt::Key_Return);
    QCOMPARE(f.paginas()->currentIndex(), 0);
    QCOMPARE(Edicao(&f, "K1")->text(), QStringLiteral("99.888.777/0001-66"));
    QCOMPARE(Edicao(&f, "C1")->text(), QStringLiteral("CAMARA MUNICIPAL"));
    QCOMPARE(Edicao(&f, "DBEdit3")->text(), QStringLiteral("99.888.777/0001-66"));
  }

  // A logo is refused unless it is a picture; a picture is kept byte for byte, shown again
  // when the window opens anew, and the blank picture stands for no logo.
  void logomarca() {
    Insere(con(), OrgaoTeste{.cnpj = cnpj});
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("logo.jpg"));
    QImage img(12, 7, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QVERIFY(img.save(jpeg, "JPG"));
    QImage branco(3, 3, QImage::Format_RGB32);
    branco.fill(Qt::white);
    QVERIFY(branco.save(QDir(modulo->pasta()).filePath(QStringLiteral("Limpa.JPG")), "JPG"));
    const QString texto = dir.filePath(QStringLiteral("nota.jpg"));
    {
      QFile t(texto);
      QVERIFY(t.open(QIODevice::WriteOnly));
      t.write("isto não é uma imagem");
    }

    GravadorMensagens msgs;
    auto f = std::make_unique<TFrm_Cadastro>(cad::DescricaoOrgaos());
    f->show();
    f->mostraPagina(f->pagina(QStringLiteral("TabSheet1")));
    QVERIFY(!Controle(f.get(), "Botao_Inserir_Foto")->isEnabled());
    QVERIFY(!Controle(f.get(), "Botao_WebCam")->isEnabled());
    QVERIFY(Controle(f.get(), "Botao_Ver_FOTO")->isHidden());
    QCOMPARE(Controle<QLabel>(f.get(), "Image1")->pixmap().size(), QSize(3, 3));  // the blank one

    f->paginas()->setCurrentIndex(0);
    Clica(f.get(), "Botao_Alterar");
    f->mostraPagina(f->pagina(QStringLiteral("TabSheet1")));
    QVERIFY(Controle(f.get(), "Botao_Inserir_Foto")->isEnabled());
    QVERIFY(Controle(f.get(), "Botao_WebCam")->isEnabled());
    QVERIFY(!f->CarregaImagem(QStringLiteral("Image1"), texto));
    QCOMPARE(msgs.quantidade(), 1);
    QVERIFY(msgs.ultimo().startsWith(QStringLiteral("Atenção, ")));
    QVERIFY(f->dados().valor(QStringLiteral("B_LOGO")).nulo());
    QVERIFY(f->CarregaImagem(QStringLiteral("Image1"), jpeg));
    QCOMPARE(Controle<QLabel>(f.get(), "Image1")->pixmap().size(), QSize(12, 7));
    f->paginas()->setCurrentIndex(0);
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.quantidade(), 1);
    QFile arquivo(jpeg);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QCOMPARE(coluna("B_LOGO").bytes(), arquivo.readAll());

    f.reset();
    TFrm_Cadastro outra(cad::DescricaoOrgaos());
    outra.show();
    outra.mostraPagina(outra.pagina(QStringLiteral("TabSheet1")));
    QCOMPARE(Controle<QLabel>(&outra, "Image1")->pixmap().size(), QSize(12, 7));
  }

  // "Novo" proposes the installation's CNPJ and name. The clerk clicks inside the CNPJ, anywhere,
  // and types another one; then inside the name, and types another: each is stored as typed,
  // the CNPJ neither shifted nor cut ("00.834.567/8000-11"), the name not joined to the one
  // proposed ("...SANTA LUZIAPREFEITURA..."). A second click into the name places the cursor
  // to correct it.
  void digitadoAposCliqueNoCampoProposto_data() {
    QTest::addColumn<double>("onde");  // where in the field the click lands, of its width
    QTest::newRow("no início") << 0.05;
    QTest::newRow("no meio") << 0.5;
    QTest::newRow("no fim") << 0.97;
  }
  void digitadoAposCliqueNoCampoProposto() {
    QFETCH(double, onde);
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA");
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoOrgaos());
    f.resize(900, 600);
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    Clica(&f, "Botao_Novo");
    QLineEdit* k1 = Edicao(&f, "K1");
    QLineEdit* c1 = Edicao(&f, "C1");
    QCOMPARE(k1->text(), cnpj);
    QCOMPARE(c1->text(), Global.OrgaoNome);
    const auto clica = [onde](QLineEdit* e) {
      QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(int(e->width() * onde), e->height() / 2));
    };
    c1->setFocus();
    clica(k1);
    QTest::keyClicks(k1, QStringLiteral("11222333000181"));
    QCOMPARE(k1->text(), QStringLiteral("11.222.333/0001-81"));
    clica(c1);
    QTest::keyClicks(c1, QStringLiteral("CAMARA MUNICIPAL DE SANTA LUZIA"));
    QCOMPARE(c1->text(), QStringLiteral("CAMARA MUNICIPAL DE SANTA LUZIA"));
    // Typed by the clerk now: a click corrects it where it lands.
    k1->setFocus();
    QTest::mouseClick(c1, Qt::LeftButton, {}, QPoint(4, c1->height() / 2));
    QTest::mouseClick(c1, Qt::LeftButton, {}, QPoint(c1->width() - 4, c1->height() / 2));
    QVERIFY(!c1->hasSelectedText());
    QTest::keyClicks(c1, QStringLiteral(" - AL"));
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(coluna("IDORGAO").texto(), QStringLiteral("11.222.333/0001-81"));
    QCOMPARE(coluna("ORGAO").texto(), QStringLiteral("CAMARA MUNICIPAL DE SANTA LUZIA - AL"));
  }

  // The pick lists hold the texts they store; the signatory keeps the case typed and every
  // other field is typed in capitals; the manager's CPF is one column on two pages.
  void listasETextos() {
    Insere(con(), OrgaoTeste{.cnpj = cnpj});
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoOrgaos());
    f.show();
    QCOMPARE(itens(Controle<QComboBox>(&f, "C11")),
             QStringList{QStringLiteral("582 - PADRÃO P/ORGÃOS PÚBLICOS")});
    QCOMPARE(itens(Controle<QComboBox>(&f, "C12")), QStringList{QStringLiteral("2402 - PADRÃO")});
    QCOMPARE(itens(Controle<QComboBox>(&f, "C13")), QStringList({"8411600", "9700500"}));
    const QStringList recolhimento = itens(Controle<QComboBox>(&f, "C15"));
    QCOMPARE(recolhimento.size(), 18);
    QCOMPARE(recolhimento.first(),
             QStringLiteral("115 - RECOLHIMENTO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL."));
    QVERIFY(recolhimento[4].contains(QStringLiteral("LEI Nº 6.019/74")));
    QVERIFY(recolhimento.last().startsWith(QStringLiteral("660 - ")));
    QCOMPARE(itens(Controle<QComboBox>(&f, "C27")),
             QStringList({"1 - CNPJ", "3 - CEI", "4 - CPF"}));
    QCOMPARE(itens(Controle<QComboBox>(&f, "C29")),
             QStringList({"1 - CNPJ", "2 - CEI", "3 - CPF"}));
    QVERIFY(f.pagina(QStringLiteral("TabSheet3"))->isAncestorOf(Edicao(&f, "C40")));
    QVERIFY(f.pagina(QStringLiteral("TabSheet4"))->isAncestorOf(Edicao(&f, "C41")));

    Clica(&f, "Botao_Alterar");
    QVERIFY(!Edicao(&f, "C41")->isReadOnly());
    Cola(Edicao(&f, "C2"), QStringLiteral("empresa ltda"));
    Cola(Edicao(&f, "C41"), QStringLiteral("Maria da Silva"));
    Cola(Edicao(&f, "C42"), QStringLiteral("Secretária de Administração"));
    Cola(Edicao(&f, "C40"), QStringLiteral("52998224725"));
    QCOMPARE(Edicao(&f, "C16")->text(), QStringLiteral("529.982.247-25"));
    Escolhe(Controle<QComboBox>(&f, "C15"), 7);
    Escolhe(Controle<QComboBox>(&f, "C29"), 1);
    Cola(Edicao(&f, "C32"), QStringLiteral("31121970"));
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(coluna("EMPRESA").texto(), QStringLiteral("EMPRESA LTDA"));
    QCOMPARE(coluna("ASSINA1").texto(), QStringLiteral("Maria da Silva"));
    QCOMPARE(coluna("FUNCAO1").texto(), QStringLiteral("Secretária de Administração"));
    QCOMPARE(coluna("CPF_GESTOR").texto(), QStringLiteral("529.982.247-25"));
    QCOMPARE(coluna("CODIGO_RECOLHIMENTO").texto(),
             QStringLiteral("307 - RECOLHIMENTO DE PARCELAMENTO DE DEBITO COM FGTS."));
    QCOMPARE(coluna("TIPO_INSC_RESPONSAVEL_SEFIP").texto(), QStringLiteral("2 - CEI"));
    QCOMPARE(coluna("D_NASCIMENTO_RESPONSAVEL").data(), QDate(1970, 12, 31));
    QCOMPARE(coluna("ULTIMO").texto(), QStringLiteral("529.982.247-25 - USUARIO TESTE"));
    QVERIFY(Edicao(&f, "C41")->isReadOnly());
  }

  // A CEP short of its 8 digits is refused at Salvar, naming the field by its caption without
  // the caption's width hint and quoting what was typed; nothing is stored.
  void cepCurtoRecusadoNomeandoOCampo() {
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoOrgaos());
    f.show();
    Clica(&f, "Botao_Novo");
    Digita(Edicao(&f, "C8"), QStringLiteral("5700012"));
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Atenção, campo CEP inválido: CEP \"57000-12\" deve ter 8 "
                                        "dígitos. Nenhum arquivo o aceitaria; corrija-o.")});
    QCOMPARE(linhas(), 0);
  }

  // The key is never padded; a CNPJ of zeros or an incomplete one is refused naming the field,
  // since no file could carry it, and a sound one typed as digits is kept with its mask.
  void cnpjComoDigitado() {
    Global.OrgaoCNPJ.clear();
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoOrgaos());
    f.show();
    for (const QString& ruim : {QStringLiteral("00000000000000"), QStringLiteral("1234")}) {
      Clica(&f, "Botao_Novo");
      Cola(Edicao(&f, "K1"), ruim);
      Clica(&f, "Botao_Salvar");
      QCOMPARE(msgs.quantidade(), 1);
      QVERIFY2(msgs.ultimo().contains(QStringLiteral("CNPJ")) &&
                   msgs.ultimo().contains(QStringLiteral("inválido")),
               qPrintable(msgs.ultimo()));
      QCOMPARE(linhas(), 0);
      Clica(&f, "Botao_Cancelar");
      msgs.limpar();
    }
    Clica(&f, "Botao_Novo");
    Cola(Edicao(&f, "K1"), QStringLiteral("12345678000195"));
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(f.dados().estado(), Estado::Navegando);
    QCOMPARE(coluna("IDORGAO").texto(), QStringLiteral("12.345.678/0001-95"));
  }
};

QTEST_MAIN(TstFrmOrgaos)
#include "tst_frm_orgaos.moc"
