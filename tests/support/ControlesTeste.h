#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// A window's controls worked as a clerk works them, found by their object names. A name
// that is not there fails the lookup with a null pointer.
QPushButton* BotaoDe(const QWidget* janela, const QString& nome);
QLineEdit* EdicaoDe(const QWidget* janela, const QString& nome);
QComboBox* ListaDe(const QWidget* janela, const QString& nome);

// Types into an edit (emptied first) and leaves it.
void Digita(QLineEdit* edicao, const QString& texto);
// Picks an item of a drop-down list by its text, as a click on it does.
void Escolhe(QComboBox* lista, const QString& item);
