#pragma once

#include <QDate>
#include <QString>

class QAbstractItemModel;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QWidget;

// A button named `nome` that is never the dialog's default one: Enter in an edit does not
// press it.
QPushButton* NovoBotao(const char* nome, const QString& legenda, QWidget* pai);

// Every drop-down list of the program, made now or later, opens below its field, never over
// it. Opened over it (as the style opens a list that has nothing chosen, its first item where
// the field is), a list of one item looks like the field already holding that item: the click
// that opened it chose nothing, and the field stays empty once the clerk goes on. Below it, the
// field shows what is chosen, and the list what there is to choose. The program's style, set
// once at start (after the QApplication), so no window has to remember it.
void InstalaListasAbaixoDoCampo();

// A read-only edit named `nome` (TornaSomenteLeitura).
QLineEdit* EdicaoSomenteLeitura(const char* nome, QWidget* pai);
// Makes an edit show a value the clerk cannot type into, and look it: read only, grey, out of
// the tab order. A click still puts the focus there (and the text may be selected and
// copied), so what is typed after it goes nowhere, not into the field that had the focus.
void TornaSomenteLeitura(QLineEdit* edicao);

// A read-only grid named `nome` over `modelo` (may be null, set later), selecting whole rows.
QTableView* GradeSomenteLeitura(const QString& nome, QAbstractItemModel* modelo, QWidget* pai);

// Sizes the list of the lines an import refused: wide enough that `maisLarga`, the widest line
// it can hold, reads whole with its reason, without scrolling sideways, and tall enough for a
// dozen lines; the window grows to it when the list shows.
void DimensionaListaDeRecusadas(QListWidget* lista, const QString& maisLarga);

// How the date edits show a date.
inline const QString kFormatoDataEdicao = QStringLiteral("dd/MM/yyyy");
// A date edit named `nome`: "dd/mm/yyyy" under the mask 99/99/9999.
QLineEdit* EdicaoData(const char* nome, QWidget* pai);
// The date a date edit holds; invalid when it cannot be read.
QDate DataDaEdicao(const QLineEdit* edicao);
// Whether a date edit holds nothing but its mask.
bool EdicaoDataVazia(const QLineEdit* edicao);
// Leaving a date edit: an unreadable date shows "Data Inválida!" and keeps the focus there; a
// readable one is written back in full. An empty edit passes when `aceitaVazia`.
void ConfereDataAoSair(QLineEdit* edicao, bool aceitaVazia);

// The dialogs' key preview: Enter (either key) moves the focus to the next control as Tab
// does; with `pressionaBotao`, Enter on a focused button presses it instead. True when the
// key was Enter and has been dealt with.
bool EnterPassaAoSeguinte(QWidget* janela, const QKeyEvent* tecla, bool pressionaBotao = false);
