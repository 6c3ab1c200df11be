#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "app/janelas/uRegistroDeJanelas.h"
#include "registers/ControlesCadastro.h"
#include "registers/uFrm_Cadastro.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/JanelaPrincipalTeste.h"

namespace {

// Every page and tab that holds the field is brought to the front.
void mostraCampo(QWidget* campo) {
  for (QWidget* w = campo; w && w->parentWidget(); w = w->parentWidget())
    if (auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget()))
      if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) abas->setCurrentWidget(w);
}

// What the clerk types into a field of that mask: a digit or a letter for each position, a
// valid date where the mask is one.
QString amostra(const QString& mascara, int deslocamento) {
  static const QString digitos = QStringLiteral("15061980246813579024681357");
  QString r;
  QString m = mascara.section(u';', 0, 0);
  int i = deslocamento;
  for (QChar c : m) {
    if (QStringLiteral("90#Dd").contains(c))
      r += digitos[i++ % digitos.size()];
    else if (QStringLiteral("AaNnXx").contains(c))
      r += QChar(u'A' + i++ % 26);
  }
  return r;
}

// The text a field of that mask holds once `digitado` is typed into it from its start.
QString comoDigitado(const QString& mascara, const QString& digitado) {
  QLineEdit e;
  e.setInputMask(mascara);
  QTest::keyClicks(&e, digitado);
  return e.text();
}

}  // namespace

// Every masked field of every register (CNPJ, CPF, CEP, PIS, dates, telephones), in a new row
// of the real window, clicked with the mouse anywhere inside it and typed into: what is typed
// goes from the field's start, or replaces the whole value it showed, never from where the
// click put the cursor (the digits shifted and cut: "00.834.567/8000-11"). A second click
// places the cursor among the digits to correct one, never past them.
class TstCamposComMascara : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco;
  std::unique_ptr<JanelaPrincipalTeste> principal;

 private slots:
  void initTestCase() {
    banco = std::make_unique<BancoTeste>();
    bd::Conexao& c = banco->conexao();
    Insere(c, PeriodoTeste{});
    principal = JanelaPrincipalTeste::DoUsuarioTeste(*banco);
  }

  void cleanupTestCase() {
    principal.reset();
    banco.reset();
  }

  void digitadoDoInicio_data() { QVERIFY(LinhaDeCadaCadastro() >= 20); }
  void digitadoDoInicio() {
    QFETCH(QString, nome);
    GravadorMensagens msgs;
    std::unique_ptr<QDialog> janela(RegistroDeJanelas::criaJanela(nome, &principal->janela()));
    auto* cadastro = dynamic_cast<TFrm_Cadastro*>(janela.get());
    QVERIFY(cadastro);
    if (auto* b = janela->findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa")))
      b->click();
    janela->resize(1200, 700);
    janela->show();
    QApplication::setActiveWindow(janela.get());
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    cadastro->Novo();
    if (!cadastro->dados().editando()) QSKIP("o cadastro não começa uma linha nova aqui");
    QStringList erros;
    int campos = 0;
    for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
      if (e->inputMask().isEmpty() || e->isReadOnly() || !cad::ControleDeDados(e)) continue;
      mostraCampo(e);
      if (!e->isVisible() || !e->isEnabled()) continue;
      ++campos;
      const QString mascara = e->inputMask();
      const QString digitado = amostra(mascara, 0);
      const QString esperado = comoDigitado(mascara, digitado);
      // Blank, or showing another value; clicked at its start, its middle, its end.
      for (const bool cheio : {false, true})
        for (const double onde : {0.1, 0.5, 0.95}) {
          e->clearFocus();
          e->setText(cheio ? amostra(mascara, 7) : QString());
          const QPoint ponto(int(e->width() * onde), e->height() / 2);
          QTest::mouseClick(e, Qt::LeftButton, {}, ponto);
          QTest::keyClicks(e, digitado);
          if (e->text() != esperado)
            erros << QStringLiteral("%1 (%2), %3, clicado a %4%: \"%5\", não \"%6\"")
                         .arg(e->objectName(), mascara,
                              cheio ? QStringLiteral("com valor") : QStringLiteral("vazio"))
                         .arg(int(onde * 100))
                         .arg(e->text(), esperado);
        }
      // Focused already, a click into the blanks types on where the digits end; a click
      // among them corrects the one clicked.
      e->clearFocus();
      e->clear();
      QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(3, e->height() / 2));
      QTest::keyClicks(e, digitado.left(2));
      QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 3, e->height() / 2));
      QTest::keyClicks(e, digitado.mid(2));
      if (e->text() != esperado)
        erros << QStringLiteral("%1 (%2), clicado depois do digitado: \"%3\", não \"%4\"")
                     .arg(e->objectName(), mascara, e->text(), esperado);
    }
    if (campos == 0) QSKIP("sem campo com máscara numa linha nova");
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join(u'\n')));
    janela->close();
  }
};

QTEST_MAIN(TstCamposComMascara)
#include "tst_campos_com_mascara.moc"
