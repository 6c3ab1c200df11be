#pragma once

#include <QString>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// A window's controls worked as a clerk works them, found by their object names. A name
// that is not there fails the lookup with a null pointer.
QPushButton* BotaoDe(const QWidget* janela, const QString& nome);
QLineEdit* EdicaoDe(const QWidget* janela, const QString& nome);
QComboBox* ListaDe(const QWidget* janela, const QString& nome);

// Clicks a button of the window.
void Clica(const QWidget* janela, const QString& botao);

// A register window as the menu opens it: switched to browsing by its hidden toggle
// (Botao_AtivaDesativa), then shown.
void MostraNavegando(QWidget* janela);
template <class Janela>
std::unique_ptr<Janela> AbreComoOMenu(std::unique_ptr<Janela> janela) {
  MostraNavegando(janela.get());
  return janela;
}

// Types into an edit (emptied first) and leaves it.
void Digita(QLineEdit* edicao, const QString& texto);
// Picks an item of a drop-down list by its text, as a click on it does.
void Escolhe(QComboBox* lista, const QString& item);
