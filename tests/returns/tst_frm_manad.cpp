#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "returns/ManadCsv.h"
#include "returns/janelas/RegistraRetornos.h"
#include "returns/janelas/uFrm_Manad.h"
#include "shell/uPadroesMenu.h"
#include "support/ArquivoTeste.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

// The MANAD CSV dialog: opened by its menu item, which makes its folder, and the file of the
// login's period written.
class TstFrmManad : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  std::optional<GravadorMensagens> mensagens;

 private slots:
  void init() {
    modulo.emplace();
    mensagens.emplace();
    Global.MesFolha = QStringLiteral("03");
    Global.AnoFolha = QStringLiteral("2020");
    Global.OrgaoCNPJ = QStringLiteral("12.345.678/0001-90");
  }
  void cleanup() {
    mensagens.reset();
    modulo.reset();
  }

  void geraPeloMenu() {
    InsereCadastrosDoServidor(modulo->conexao());
    Insere(modulo->conexao(),
           ServidorTeste{.id = QStringLiteral("000001"), .nome = QStringLiteral("ANA")});
    Insere(modulo->conexao(),
           MensalTeste{.servidor = QStringLiteral("000001"), .mes = QStringLiteral("03")});
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasRetornos();
    bool visto = false;
    NaJanelaModal(QStringLiteral("TFrm_Manad"), [&](QDialog& d) {
      visto = true;
      QCOMPARE(d.windowTitle(), QStringLiteral("Exporta dados(CSV) - MANAD"));
      Clica(&d, "Botao_CSV");
      QVERIFY(Botao(&d, "Botao_CSV")->isEnabled());
    });
    const QString legenda = QStringLiteral("Manad");
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (QString::fromUtf16(i.legenda) == legenda) ExecutaItemMenu(i, legenda, nullptr);
    QVERIFY(visto);
    QFile f(manadcsv::Caminho(Global.PastaSistema, Global.MesFolha, Global.AnoFolha));
    QCOMPARE(
        mensagens->ultimo(),
        ComLocalDoArquivo(QStringLiteral("Procedimento concluído com sucesso!"), f.fileName()));
    QVERIFY(f.fileName().endsWith(QStringLiteral("Exportar_MANAD/MANAD_202003.csv")));
    QCOMPARE(LinhasArquivo(f.fileName()).size(), 2);  // header, one employee
    RegistroDeJanelas::esquecerTudo();
  }

  // A period nobody was paid in: the file still lists the register, every remuneration 0, and
  // the clerk is warned instead of told it went well.
  void periodoSemFolha() {
    Insere(modulo->conexao(),
           ServidorTeste{.id = QStringLiteral("000001"), .nome = QStringLiteral("ANA")});
    Insere(modulo->conexao(),
           MensalTeste{.servidor = QStringLiteral("000001"), .mes = QStringLiteral("02")});
    QVERIFY(QDir().mkpath(Global.PastaSistema + QStringLiteral("/Exportar_MANAD")));
    TFrm_Manad j;
    j.show();
    Clica(&j, "Botao_CSV");
    const QString caminho =
        manadcsv::Caminho(Global.PastaSistema, Global.MesFolha, Global.AnoFolha);
    QCOMPARE(mensagens->textos(),
             QStringList{ComLocalDoArquivo(
                 QStringLiteral("Atenção, nenhuma pessoa da folha 03/2020 entrou no arquivo com "
                                "as escolhas feitas: ele só lista o cadastro, com remuneração 0."),
                 caminho)});
    QCOMPARE(LinhasArquivo(caminho).size(), 2);
  }
};

QTEST_MAIN(TstFrmManad)
#include "tst_frm_manad.moc"
