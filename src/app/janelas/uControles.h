#pragma once

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// A button named `nome` that is never the dialog's default one: Enter in an edit does not
// press it.
QPushButton* NovoBotao(const char* nome, const QString& legenda, QWidget* pai);

// A read-only edit named `nome`.
QLineEdit* EdicaoSomenteLeitura(const char* nome, QWidget* pai);
