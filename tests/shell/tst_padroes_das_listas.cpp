#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>

#include "app/janelas/uControles.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "registers/uFrm_Cadastro.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/JanelaPrincipalTeste.h"
#include "support/SessaoTeste.h"

// Every drop-down list of every register the program opens starts a new row on one of its
// own items: a default its list does not offer would show greyed and could never be chosen
// again once changed. Read from the registers' descriptions (the defaults they declare for a
// new row) and from a new row of each register as the clerk starts it (the defaults its hooks
// add), at every level whose "Novo" the register lets start.
class TstPadroesDasListas : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco;
  std::unique_ptr<JanelaPrincipalTeste> principal;

  using Campo = cad::CampoTela;

  // The values a list field may hold: its items, or the codes it stores.
  static QStringList aceitos(const Campo& c) {
    if (c.tipo == Campo::Tipo::Lista) return c.itens;
    QStringList r;
    for (const auto& [codigo, legenda] : c.opcoes)
      r << codigo;
    return r;
  }
  static bool ehLista(const Campo& c) {
    return c.tipo == Campo::Tipo::Lista || c.tipo == Campo::Tipo::ListaCodificada;
  }
  // Every field of the register with the level it is bound to.
  static QVector<Campo> campos(const cad::DescricaoCadastro& d) {
    QVector<Campo> r = d.campos;
    for (const cad::AbaDetalhe& a : d.abas)
      for (Campo c : a.campos) {
        if (c.caminho.isEmpty()) c.caminho = a.caminho;
        r << c;
      }
    return r;
  }
  static const cad::DescricaoConjunto* nivel(const cad::DescricaoConjunto& d,
                                             const QVector<int>& caminho) {
    const cad::DescricaoConjunto* n = &d;
    for (int i : caminho) {
      if (i < 0 || i >= n->detalhes.size()) return nullptr;
      n = &n->detalhes[i];
    }
    return n;
  }

 private slots:
  void initTestCase() {
    // As the program starts.
    InstalaListasAbaixoDoCampo();
    banco = std::make_unique<BancoTeste>();
    bd::Conexao& c = banco->conexao();
    Insere(c, OrgaoTeste{});
    Insere(c, PeriodoTeste{});
    principal = JanelaPrincipalTeste::DoUsuarioTeste(*banco);
  }

  void cleanupTestCase() {
    principal.reset();
    banco.reset();
  }

  void padroesNasListas_data() { QVERIFY(LinhaDeCadaCadastro() >= 20); }
  void padroesNasListas() {
    QFETCH(QString, nome);
    GravadorMensagens msgs;
    std::unique_ptr<QDialog> janela(RegistroDeJanelas::criaJanela(nome, &principal->janela()));
    auto* cadastro = dynamic_cast<TFrm_Cadastro*>(janela.get());
    QVERIFY(cadastro);
    const cad::DescricaoCadastro& d = cadastro->descricao();
    const QVector<Campo> listas = [&] {
      QVector<Campo> r;
      for (const Campo& c : campos(d))
        if (ehLista(c)) r << c;
      return r;
    }();
    // What the description declares (a list filled from the database at run time has no
    // items here).
    for (const Campo& c : listas) {
      const cad::DescricaoConjunto* n = nivel(d.dados, c.caminho);
      QVERIFY2(n, qPrintable(c.controle));
      const bd::Valor v = n->valoresIniciais.value(c.coluna);
      if (v.nulo() || v.texto().isEmpty() || aceitos(c).isEmpty()) continue;
      QVERIFY2(aceitos(c).contains(v.texto()),
               qPrintable(QStringLiteral("%1 (%2): \"%3\" não está na lista (%4)")
                              .arg(c.rotulo.trimmed(), c.coluna, v.texto(),
                                   aceitos(c).join(QStringLiteral(", ")))));
    }
    // What a new row holds once started, its hooks run, against the list as the window
    // shows it.
    cadastro->Novo();
    for (int aba = 0; aba < d.abas.size(); ++aba) {
      if (!d.abas[aba].botaoNovo) continue;  // a grid the clerk adds no row to
      try {
        cadastro->NovoDetalhe(aba);
      } catch (const std::exception& e) {
        QFAIL(qPrintable(QStringLiteral("Novo de %1: %2")
                             .arg(d.abas[aba].objeto + u'/' + QString::number(aba),
                                  QString::fromUtf8(e.what()))));
      }
    }
    for (const Campo& c : listas) {
      cad::Conjunto* n = c.caminho.isEmpty() ? &cadastro->dados() : cadastro->nivel(c.caminho);
      auto* combo = qobject_cast<QComboBox*>(cadastro->controle(c.controle));
      if (!n || !combo || n->atual() < 0 || c.coluna.isEmpty() || !n->tem(c.coluna)) continue;
      const bd::Valor v = n->valor(c.coluna);
      if (v.nulo() || v.texto().isEmpty() || combo->count() == 0) continue;
      QStringList itens;
      for (int i = 0; i < combo->count(); ++i)
        itens << (c.tipo == Campo::Tipo::ListaCodificada ? combo->itemData(i).toString()
                                                         : combo->itemText(i));
      QVERIFY2(itens.contains(v.texto()),
               qPrintable(QStringLiteral("%1 (%2): nova linha com \"%3\", fora da lista (%4)")
                              .arg(c.rotulo.trimmed(), c.coluna, v.texto(),
                                   itens.join(QStringLiteral(", ")))));
    }
  }

  // Every list of every register, in a new row, clicked with the mouse as the clerk does: the
  // list drops below (or above) its field, never over it, and the item then clicked is the
  // field's value in the row. Opened over the field, a list of one item ("Código FPAS",
  // "Código GPS") looked like the field already holding it, and the field stayed empty.
  void listaEscolhidaComOMouse_data() { padroesNasListas_data(); }
  void listaEscolhidaComOMouse() {
    QFETCH(QString, nome);
    GravadorMensagens msgs;
    std::unique_ptr<QDialog> janela(RegistroDeJanelas::criaJanela(nome, &principal->janela()));
    auto* cadastro = dynamic_cast<TFrm_Cadastro*>(janela.get());
    QVERIFY(cadastro);
    // The body's register opens on the installation's row, as the menu opens it (browsing).
    Global.OrgaoCNPJ =
        banco->conexao().valor(QStringLiteral("SELECT FIRST 1 IDORGAO FROM ORGAO")).texto();
    if (auto* b = janela->findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa")))
      b->click();
    janela->resize(1200, 700);
    janela->show();
    QApplication::setActiveWindow(janela.get());
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    cadastro->Novo();
    // A register of one row ("Órgão") has its lists chosen on that row, changed.
    if (!cadastro->dados().editando()) cadastro->Alterar();
    if (!cadastro->dados().editando()) QSKIP("o cadastro não começa nem altera uma linha aqui");
    QStringList erros;
    int listas = 0;
    for (const Campo& c : campos(cadastro->descricao())) {
      if (!ehLista(c) || !c.caminho.isEmpty() || c.somenteLeitura) continue;
      auto* combo = qobject_cast<QComboBox*>(cadastro->controle(c.controle));
      if (!combo || combo->count() == 0) continue;
      for (QWidget* w = combo; w && w->parentWidget(); w = w->parentWidget())
        if (auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget()))
          if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget()))
            abas->setCurrentWidget(w);
      if (!combo->isVisible() || !combo->isEnabled()) continue;
      ++listas;
      const QString nomeDaLista = QStringLiteral("%1 (%2)").arg(c.rotulo.trimmed(), c.coluna);
      QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
      QAbstractItemView* vista = combo->view();
      if (!QTest::qWaitFor([vista] { return vista->isVisible(); }, 1000)) {
        erros << nomeDaLista + QStringLiteral(": a lista não abriu");
        continue;
      }
      const QRect campo(combo->mapToGlobal(QPoint(0, 0)), combo->size());
      const QRect lista = vista->window()->frameGeometry();
      // Its border may touch the field's last row.
      if (lista.intersected(campo).height() > 2)
        erros << nomeDaLista + QStringLiteral(": a lista abre sobre o campo");
      // The last item in sight, as the clerk's pointer goes down to it and clicks.
      int i = combo->count() - 1;
      const auto retangulo = [&](int n) {
        return vista->visualRect(vista->model()->index(n, combo->modelColumn()));
      };
      while (i > 0 && !vista->viewport()->rect().contains(retangulo(i)))
        --i;
      const QRect item = retangulo(i);
      QTest::mouseMove(vista->viewport(), item.center());
      QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, item.center());
      if (vista->isVisible()) {
        erros << nomeDaLista + QStringLiteral(": o clique no item não o escolheu");
        combo->hidePopup();
        continue;
      }
      const QString esperado = c.tipo == Campo::Tipo::ListaCodificada
                                   ? combo->itemData(i).toString()
                                   : combo->itemText(i);
      const bd::Valor v = cadastro->dados().valor(c.coluna);
      if (combo->currentIndex() != i || v.texto() != esperado)
        erros << QStringLiteral("%1: o campo mostra \"%2\" e a linha tem \"%3\", não \"%4\"")
                     .arg(nomeDaLista, combo->currentText(), v.texto(), esperado);
    }
    if (listas == 0) QSKIP("sem lista numa linha nova");
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join(u'\n')));
    janela->close();
  }

  // Every list of every window the program opens, a register's or not (the bank, return,
  // export and tool dialogs make theirs by hand), drops below its field.
  void todaListaAbaixoDoCampo_data() {
    QTest::addColumn<QString>("nome");
    for (const QString& nome : RegistroDeJanelas::janelas())
      QTest::newRow(qPrintable(nome)) << nome;
  }
  void todaListaAbaixoDoCampo() {
    QFETCH(QString, nome);
    GravadorMensagens msgs;
    std::unique_ptr<QDialog> janela(RegistroDeJanelas::criaJanela(nome, &principal->janela()));
    QVERIFY(janela);
    const QList<QComboBox*> listas = janela->findChildren<QComboBox*>();
    if (listas.isEmpty()) QSKIP("a janela não tem lista");
    QStringList sobre;
    for (QComboBox* l : listas) {
      QStyleOptionComboBox opcao;
      opcao.initFrom(l);
      if (l->style()->styleHint(QStyle::SH_ComboBox_Popup, &opcao, l) != 0)
        sobre << l->objectName();
    }
    QVERIFY2(sobre.isEmpty(),
             qPrintable(QStringLiteral("abrem sobre o campo: ") + sobre.join(u',')));
  }
};

QTEST_MAIN(TstPadroesDasListas)
#include "tst_padroes_das_listas.moc"
