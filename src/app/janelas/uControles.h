#pragma once

#include <QString>

class QAbstractItemModel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// A button named `nome` that is never the dialog's default one: Enter in an edit does not
// press it.
QPushButton* NovoBotao(const char* nome, const QString& legenda, QWidget* pai);

// A read-only edit named `nome`.
QLineEdit* EdicaoSomenteLeitura(const char* nome, QWidget* pai);

// A read-only grid named `nome` over `modelo` (may be null, set later), selecting whole rows.
QTableView* GradeSomenteLeitura(const QString& nome, QAbstractItemModel* modelo, QWidget* pai);
