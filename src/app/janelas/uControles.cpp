#include "app/janelas/uControles.h"

#include "app/dados/Leituras.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include "app/janelas/uCampoSomenteLeitura.h"
#include "app/janelas/uCores.h"
#include "app/janelas/uFiltrosTecla.h"
#include "app/nucleo/Mensagens.h"

namespace {

class EstiloListaAbaixo : public QProxyStyle {
 public:
  explicit EstiloListaAbaixo(const QString& base) : QProxyStyle(base) {}
  int styleHint(StyleHint dica, const QStyleOption* opcao, const QWidget* w,
                QStyleHintReturn* retorno) const override {
    if (dica == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(dica, opcao, w, retorno);
  }
};

}  // namespace

void InstalaListasAbaixoDoCampo() {
  if (dynamic_cast<EstiloListaAbaixo*>(QApplication::style())) return;
  // Over the style the program had: only the lists' place changes. The application owns it.
  QApplication::setStyle(new EstiloListaAbaixo(QApplication::style()->name()));
}

QPushButton* NovoBotao(const char* nome, const QString& legenda, QWidget* pai) {
  auto* b = new QPushButton(legenda, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  return b;
}

QLineEdit* EdicaoSomenteLeitura(const char* nome, QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  TornaSomenteLeitura(e);
  return e;
}

void TornaSomenteLeitura(QLineEdit* e) {
  e->setReadOnly(true);
  QPalette p = e->palette();
  p.setColor(QPalette::Base, kClSilver);
  e->setPalette(p);
  e->setFocusPolicy(Qt::ClickFocus);
  MostraInicioDoTexto(e);  // a long company or bank name from its beginning
}

QTableView* GradeSomenteLeitura(const QString& nome, QAbstractItemModel* modelo, QWidget* pai) {
  auto* g = new QTableView(pai);
  g->setObjectName(nome);
  if (modelo) g->setModel(modelo);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  return g;
}

void DimensionaListaDeRecusadas(QListWidget* lista, const QString& maisLarga) {
  const QFontMetrics letras = lista->fontMetrics();
  lista->setMinimumSize(letras.horizontalAdvance(maisLarga) +
                            lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                            4 * letras.averageCharWidth(),
                        12 * letras.lineSpacing());
}

QLineEdit* EdicaoData(const char* nome, QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  // Typed from its first position wherever it is clicked, or replaced whole.
  CampoComMascara(e, QStringLiteral("99/99/9999"));
  return e;
}

QDate DataDaEdicao(const QLineEdit* edicao) {
  return leitura::Data(edicao->text());
}

bool EdicaoDataVazia(const QLineEdit* edicao) {
  return edicao->text().remove(u'/').trimmed().isEmpty();
}

void ConfereDataAoSair(QLineEdit* edicao, bool aceitaVazia) {
  if (aceitaVazia && EdicaoDataVazia(edicao)) return;
  const QDate d = DataDaEdicao(edicao);
  if (!d.isValid()) {
    Atencao(QStringLiteral("Data Inválida!"));
    edicao->setFocus();
    return;
  }
  edicao->setText(d.toString(kFormatoDataEdicao));
}

bool EnterPassaAoSeguinte(QWidget* janela, const QKeyEvent* tecla, bool pressionaBotao) {
  if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) return false;
  if (auto* b = qobject_cast<QPushButton*>(janela->focusWidget()); b && pressionaBotao) {
    b->click();
    return true;
  }
  // The window moves the focus on as it does for Tab.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(janela, &tab);
  return true;
}
