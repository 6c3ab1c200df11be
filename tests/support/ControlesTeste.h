#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// A window's controls found by their object names, and used as the clerk uses them.

QPushButton* Botao(QWidget* janela, const char* nome);
QLineEdit* Edicao(QWidget* janela, const char* nome);
QComboBox* Lista(QWidget* janela, const char* nome);

// Types the text over what the edit holds (accents included, without the key-by-key
// simulation) and leaves the edit, so that its editing finishes.
void Digita(QLineEdit* edicao, const QString& texto);
// Picks the item of a list with that text, as a click does; false when there is none.
bool EscolheItem(QWidget* janela, const char* nome, const QString& item);
// The text a list shows.
QString ItemAtual(QWidget* janela, const char* nome);
