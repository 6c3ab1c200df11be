#pragma once

#include <QColor>
#include <QObject>
#include <QVector>
#include <functional>

#include "app/janelas/uCores.h"
#include "registers/DescricaoCadastro.h"

class QWidget;

namespace cad {

// Creates the control of a field (named after `campo.controle`) and marks it data-aware.
QWidget* CriaControle(const CampoTela& campo, QWidget* pai);

// Paints a control editable (sky blue) or read-only (grey).
void DefineEdicao(QWidget* controle, bool editavel);
bool ControleDeDados(const QWidget* w);

// Keeps the data-aware controls of a window and the rows they show in step: values go to
// the controls whenever the rows change, and a typed value goes into the row when the
// control is left (or when saving asks for every pending one).
class LigacaoCampos : public QObject {
  Q_OBJECT

 public:
  explicit LigacaoCampos(QObject* pai = nullptr) : QObject(pai) {}

  void ligar(QWidget* controle, const CampoTela& campo, std::function<Conjunto*()> nivel);
  // Writes every row value into its controls.
  void mostrar();
  // Takes what was typed into the controls of one level into its current row.
  void puxar(const Conjunto* nivel);
  // Line edits of text columns accept no more characters than the column holds.
  void aplicarLarguras();

 private:
  struct Ligacao {
    QWidget* controle;
    CampoTela campo;
    std::function<Conjunto*()> nivel;
  };
  void mostrar(const Ligacao& l);
  void puxar(const Ligacao& l);
  QVector<Ligacao> ligacoes_;
  bool mostrando_ = false;
  bool puxandoTodos_ = false;
  bool mostrarDepois_ = false;
};

}  // namespace cad
