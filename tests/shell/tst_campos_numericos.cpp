#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "employees/uFrm_Lancamento.h"
#include "registers/uFrm_Cadastro.h"
#include "shell/uFrm_Principal.h"
#include "support/BancoTeste.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/JanelaPrincipalTeste.h"
#include "support/SessaoTeste.h"

// A window with a number field, as the clerk reaches it: made (by the menu's registry, or as
// its opener makes it) and brought to where the field holds its number.
using CriaJanela = std::function<std::unique_ptr<QDialog>(QWidget* dono)>;
Q_DECLARE_METATYPE(CriaJanela)

namespace {

std::unique_ptr<QDialog> doMenu(const QString& nome, QWidget* dono) {
  std::unique_ptr<QDialog> j(RegistroDeJanelas::criaJanela(nome, dono));
  // Browsing, as the menu opens a register.
  if (auto* b = j->findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa"))) b->click();
  return j;
}

CriaJanela menu(const char* nome) {
  return [nome](QWidget* dono) { return doMenu(QString::fromLatin1(nome), dono); };
}

// The window of the menu, then `prepara` done on it once shown.
CriaJanela menu(const char* nome, std::function<void(QDialog&)> prepara) {
  return [nome, prepara](QWidget* dono) {
    auto j = doMenu(QString::fromLatin1(nome), dono);
    j->show();
    prepara(*j);
    return j;
  };
}

// Every page and tab that holds the field is brought to the front.
void mostraCampo(QWidget* campo) {
  for (QWidget* w = campo; w && w->parentWidget(); w = w->parentWidget()) {
    if (auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget()))
      if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) abas->setCurrentWidget(w);
  }
}

}  // namespace

// Every kind of number field the program makes, in a real window of it: clicked into (or
// reached by the keyboard) while it shows a number, what the clerk types replaces that
// number instead of joining it (40 typed over "0" is 40, not 400).
class TstCamposNumericos : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco;
  std::unique_ptr<JanelaPrincipalTeste> principal;

 private slots:
  void initTestCase() {
    banco = std::make_unique<BancoTeste>();
    bd::Conexao& c = banco->conexao();
    Insere(c, OrgaoTeste{});
    Insere(c, PeriodoTeste{});
    Insere(c, ServidorTeste{.id = QStringLiteral("00000001")});
    Insere(c, MensalTeste{.servidor = QStringLiteral("00000001")});
    principal = JanelaPrincipalTeste::DoUsuarioTeste(*banco);
    QCOMPARE(principal->janela().resultadoConexao(), TdmPrincipal::Resultado::Conectado);
  }

  void cleanupTestCase() {
    principal.reset();
    banco.reset();
  }

  void digitarSubstitui_data() {
    QTest::addColumn<CriaJanela>("cria");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("mostra");  // what the field shows before
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("esperado");
    // The register template's amount field (a detail's value, "0,00" when the row starts).
    QTest::newRow("cadastro, valor") << menu("TFrm_Base_Fixa",
                                             [](QDialog& j) {
                                               auto& f = static_cast<TFrm_Cadastro&>(j);
                                               Clica(&f, "Botao_Novo");
                                               Cola(Edicao(&f, "K1"), QStringLiteral("1"));
                                               Cola(Edicao(&f, "C1"), QStringLiteral("PISO"));
                                               f.paginas()->setCurrentIndex(3);
                                               Clica(&f, "Botao_Novo2");
                                             })
                                     << "B3"
                                     << "0,00"
                                     << "40"
                                     << "40";
    // The register template's code or account of zeros (a new employee's agency).
    QTest::newRow("cadastro, conta de zeros")
        << menu("TFrm_Servidores", [](QDialog& j) { Clica(&j, "Botao_Novo"); }) << "C30"
        << "00000"
        << "1234"
        << "1234";
    // The register template's date still blank: typed from its first position.
    QTest::newRow("cadastro, data em branco")
        << menu("TFrm_Servidores", [](QDialog& j) { Clica(&j, "Botao_Novo"); }) << "C5J"
        << ""
        << "15061980"
        << "15/06/1980";
    // An edit with the amount keys (the employee's entry dialog).
    QTest::newRow("lançamento do servidor")
        << CriaJanela([](QWidget* dono) { return std::make_unique<TFrm_Lancamento>(dono); })
        << "E_Valor"
        << "0,00"
        << "40"
        << "40";
    // A bulk tool's number edits.
    QTest::newRow("Lançar Evento, valor") << menu("TFrm_LancarEvento") << "Campo14"
                                          << "0"
                                          << "40"
                                          << "40";
    QTest::newRow("Lançar Evento, prazo") << menu("TFrm_LancarEvento") << "PrazoI"
                                          << "1"
                                          << "12"
                                          << "12";
    QTest::newRow("Reajuste, percentual") << menu("TFrm_Reajuste") << "L_Percentual"
                                          << "0"
                                          << "5"
                                          << "5";
    // Digit-only edits of the bank dialogs, once the clerk typed them.
    QTest::newRow("banco, dia") << menu("TFrm_GerarCNAB240_NSGD",
                                        [](QDialog& j) {
                                          Cola(Edicao(&j, "Dia"), QStringLiteral("5"));
                                        })
                                << "Dia"
                                << "05"
                                << "10"
                                << "10";
    QTest::newRow("banco, NSA") << menu("TFrm_GerarCNAB240_NSGD",
                                        [](QDialog& j) {
                                          Cola(Edicao(&j, "ED_NSA"), QStringLiteral("12"));
                                        })
                                << "ED_NSA"
                                << "000012"
                                << "13"
                                << "13";
    // The returns' year and codes.
    QTest::newRow("RAIS, ano-base") << menu("TFrm_GerarRais_2014") << "AnoBase"
                                    << "2019"
                                    << "2018"
                                    << "2018";
    QTest::newRow("DIRF, ano-base") << menu("TFrm_Gerar_DIRF2014") << "AnoBase"
                                    << "2019"
                                    << "2018"
                                    << "2018";
    QTest::newRow("SEFIP, locação")
        << menu("TFrm_GerarSEFIP", [](QDialog& j) { Cola(Edicao(&j, "Inicio"), "1"); }) << "Inicio"
        << "0001"
        << "2"
        << "2";
    // A report's period dialog.
    QTest::newRow("relatório, mês") << menu("TFrm_MesAno") << "EMes"
                                    << "01"
                                    << "12"
                                    << "12";
    // The consignment manager's export.
    QTest::newRow("consignados, mês") << menu("TFrm_GrupoFasitecGeral") << "L_3"
                                      << "01"
                                      << "12"
                                      << "12";
  }
  void digitarSubstitui() {
    QFETCH(CriaJanela, cria);
    QFETCH(QString, campo);
    QFETCH(QString, mostra);
    QFETCH(QString, digitado);
    QFETCH(QString, esperado);
    GravadorMensagens msgs;
    std::unique_ptr<QDialog> janela = cria(&principal->janela());
    janela->show();
    QApplication::setActiveWindow(janela.get());
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    QLineEdit* e = EdicaoDe(janela.get(), campo);
    QVERIFY(e);
    mostraCampo(e);
    QVERIFY(e->isVisible());
    QVERIFY(!e->isReadOnly());
    for (const Qt::FocusReason como : {Qt::MouseFocusReason, Qt::TabFocusReason}) {
      e->setText(mostra);
      e->clearFocus();
      QVERIFY(QApplication::focusWidget() != e);
      if (como == Qt::MouseFocusReason)
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
      else
        e->setFocus(como);
      QCOMPARE(QApplication::focusWidget(), e);
      QTest::keyClicks(e, digitado);
      QCOMPARE(e->text(), esperado);
    }
    janela->close();
  }
};

QTEST_MAIN(TstCamposNumericos)
#include "tst_campos_numericos.moc"
