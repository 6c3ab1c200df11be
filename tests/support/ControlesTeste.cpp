/*
 * Drives windows and reads their controls for tests, as a user would. Controls are found by object
 * name, grids are read through their models, and edits and choices also emit the signals that user
 * input would raise. Modal windows block their caller, so the actions on them are queued on the
 * event loop before the window opens.
 */
#include "support/ControlesTeste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/janelas/uRegistroDeJanelas.h"

// The search includes nested children and gives null when no button has the name; Clica needs the
// button to exist.
QPushButton* BotaoDe(const QWidget* janela, const QString& nome) {
  return janela->findChild<QPushButton*>(nome);
}

QLineEdit* EdicaoDe(const QWidget* janela, const QString& nome) {
  return janela->findChild<QLineEdit*>(nome);
}

QComboBox* ListaDe(const QWidget* janela, const QString& nome) {
  return janela->findChild<QComboBox*>(nome);
}

QStringList TitulosDaGrade(const QTableView* grade) {
  QStringList r;
  const QAbstractItemModel* m = grade->model();
  for (int c = 0; c < m->columnCount(); ++c)
    r << m->headerData(c, Qt::Horizontal).toString();
  return r;
}

QStringList LinhasDaGrade(const QTableView* grade) {
  QStringList r;
  const QAbstractItemModel* m = grade->model();
  for (int l = 0; l < m->rowCount(); ++l) {
    QStringList celulas;
    for (int c = 0; c < m->columnCount(); ++c)
      celulas << m->index(l, c).data().toString();
    // Cells 1, Ana and an empty one give "1|Ana|".
    r << celulas.join(u'|');
  }
  return r;
}

QStringList ColunaDaGrade(const QTableView* grade, const QString& titulo) {
  QStringList r;
  // With repeated titles the first column wins; an unknown title gives an empty list.
  const int c = int(TitulosDaGrade(grade).indexOf(titulo));
  if (c < 0) return r;
  const QAbstractItemModel* m = grade->model();
  for (int l = 0; l < m->rowCount(); ++l)
    r << m->index(l, c).data().toString();
  return r;
}

bool GradeSomenteLeitura(const QTableView* grade) {
  // Both levels must refuse edits: the view's triggers and then the flags of each cell.
  if (grade->editTriggers() != QAbstractItemView::NoEditTriggers) return false;
  const QAbstractItemModel* m = grade->model();
  for (int l = 0; l < m->rowCount(); ++l)
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->flags(m->index(l, c)) & Qt::ItemIsEditable) return false;
  return true;
}

QPushButton* Botao(QWidget* janela, const char* nome) {
  return BotaoDe(janela, QString::fromLatin1(nome));
}

QLineEdit* Edicao(QWidget* janela, const char* nome) {
  return EdicaoDe(janela, QString::fromLatin1(nome));
}

QComboBox* Lista(QWidget* janela, const char* nome) {
  return ListaDe(janela, QString::fromLatin1(nome));
}

void Clica(const QWidget* janela, const QString& botao) {
  BotaoDe(janela, botao)->click();
}

void Clica(QWidget* janela, const char* botao) {
  Controle<QPushButton>(janela, botao)->click();
}

void MostraNavegando(QWidget* janela) {
  Clica(janela, QStringLiteral("Botao_AtivaDesativa"));
  janela->show();
}

void Digita(QLineEdit* edicao, const QString& texto) {
  edicao->setFocus();
  edicao->clear();
  QTest::keyClicks(edicao, texto);
  // Qt emits this on Enter or loss of focus, and typing alone causes neither.
  emit edicao->editingFinished();
}

void Cola(QLineEdit* e, const QString& texto) {
  e->setFocus();
  e->selectAll();
  e->insert(texto);
  emit e->textEdited(e->text());
  emit e->editingFinished();
}

void Escolhe(QComboBox* lista, const QString& item) {
  // An item that is not found gives -1, which clears the selection; EscolheItem returns false
  // instead.
  Escolhe(lista, lista->findText(item));
}

void Escolhe(QComboBox* lista, int i) {
  lista->setCurrentIndex(i);
  // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user.
  emit lista->activated(i);
}

void NaJanelaModal(const QString& classe, std::function<void(QDialog&)> acao) {
  // Call this before opening the window: the timer fires once, in the window's own event loop, and
  // the window must be visible by then.
  QTimer::singleShot(0, [classe, acao] {
    QDialog* f = RegistroDeJanelas::instancia(classe);
    if (!f || !f->isVisible()) qFatal("window %s not shown", qPrintable(classe));
    acao(*f);
    // Closing a window the action left open lets its exec() return, so the test can go on.
    if (f->isVisible()) f->reject();
  });
}

void QuandoAparecer(const QString& classe, std::function<void(QDialog&)> acao) {
  // Looked for at each turn of the event loop, for a bounded number of turns; each pending
  // turn keeps the search alive.
  auto procura = std::make_shared<std::function<void(int)>>();
  // A strong pointer captured here would make the function own itself and never be freed.
  std::weak_ptr<std::function<void(int)>> fraca = procura;
  *procura = [classe, acao, fraca](int voltas) {
    QDialog* f = RegistroDeJanelas::instancia(classe);
    if (f && f->isVisible()) {
      acao(*f);
      if (f->isVisible()) f->reject();
      return;
    }
    // The count starts at 0 and grows by one per look, so a window that never appears ends the
    // process instead of hanging the test.
    if (voltas > 100000) qFatal("window %s not shown", qPrintable(classe));
    if (auto p = fraca.lock()) QTimer::singleShot(0, [p, voltas] { (*p)(voltas + 1); });
  };
  QTimer::singleShot(0, [procura] { (*procura)(0); });
}

bool EscolheItem(QWidget* janela, const char* nome, const QString& item) {
  QComboBox* c = Lista(janela, nome);
  const int i = c ? c->findText(item) : -1;
  if (i < 0) return false;
  Escolhe(c, item);
  return true;
}

QString ItemAtual(QWidget* janela, const char* nome) {
  return Lista(janela, nome)->currentText();
}
