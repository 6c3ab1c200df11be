#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// The control; the test stops when the window has none of that name and kind.
template <typename W = QWidget>
W* Controle(QWidget* janela, const char* nome) {
  W* w = janela->findChild<W*>(QString::fromLatin1(nome));
  if (!w) qFatal("no control %s", nome);
  return w;
}

// A window's controls worked as a clerk works them, found by their object names. A name
// that is not there fails the lookup with a null pointer.
QPushButton* BotaoDe(const QWidget* janela, const QString& nome);
QLineEdit* EdicaoDe(const QWidget* janela, const QString& nome);
QComboBox* ListaDe(const QWidget* janela, const QString& nome);
QPushButton* Botao(QWidget* janela, const char* nome);
QLineEdit* Edicao(QWidget* janela, const char* nome);
QComboBox* Lista(QWidget* janela, const char* nome);

// Clicks a button of the window.
void Clica(const QWidget* janela, const QString& botao);
void Clica(QWidget* janela, const char* botao);

// A register window as the menu opens it: switched to browsing by its hidden toggle
// (Botao_AtivaDesativa), then shown.
void MostraNavegando(QWidget* janela);
template <class Janela>
std::unique_ptr<Janela> AbreComoOMenu(std::unique_ptr<Janela> janela) {
  MostraNavegando(janela.get());
  return janela;
}

// Types into an edit (emptied first) key by key, through its key filters, and leaves it.
// Key events carry ASCII text only.
void Digita(QLineEdit* edicao, const QString& texto);
// Puts the text over what the edit holds at once (accents included, past the key filters),
// as an edit, and leaves the edit, so that its editing finishes.
void Cola(QLineEdit* edicao, const QString& texto);
// Picks an item of a drop-down list by its text or position, as a click on it does.
void Escolhe(QComboBox* lista, const QString& item);
void Escolhe(QComboBox* lista, int indice);
// The same by the list's name; false when the list has no such item.
bool EscolheItem(QWidget* janela, const char* nome, const QString& item);
// The text a list shows.
QString ItemAtual(QWidget* janela, const char* nome);

// A grid's column titles; its rows, each the texts of its cells joined by "|"; the texts of
// the column with that title (none when there is no such column).
QStringList TitulosDaGrade(const QTableView* grade);
QStringList LinhasDaGrade(const QTableView* grade);
QStringList ColunaDaGrade(const QTableView* grade, const QString& titulo);
// Whether the clerk can change nothing in the grid: no cell is editable and nothing starts
// an editor.
bool GradeSomenteLeitura(const QTableView* grade);

// Acts on a window that the code under test is about to show modally (a lookup), once it
// shows; the window is closed afterwards if the action left it open.
void NaJanelaModal(const QString& classe, std::function<void(QDialog&)> acao);
// The same for a window that the code under test shows only after it has let the event loop
// run (a run that repaints as it goes): the action waits for the window to show.
void QuandoAparecer(const QString& classe, std::function<void(QDialog&)> acao);

// The same under the names some tests use.
namespace controles {

template <typename W = QWidget>
W* achar(QWidget* janela, const char* nome) {
  return Controle<W>(janela, nome);
}
inline QLineEdit* edicao(QWidget* janela, const char* nome) {
  return Controle<QLineEdit>(janela, nome);
}
inline void clica(QWidget* janela, const char* nome) {
  Clica(janela, nome);
}
inline void digita(QLineEdit* edicao, const QString& texto) {
  Cola(edicao, texto);
}

}  // namespace controles
