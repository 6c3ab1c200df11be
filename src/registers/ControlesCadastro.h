#pragma once

#include <QObject>
#include <QSet>
#include <QVector>
#include <functional>

#include "registers/DescricaoCadastro.h"

class QWidget;

namespace cad {

// Creates the control of a field (named after `campo.controle`) and marks it data-aware.
QWidget* CriaControle(const CampoTela& campo, QWidget* pai);
// Marks a control a register laid out itself as the data-aware control of the field.
void TornaControleDeDados(QWidget* controle, const CampoTela& campo);

// Paints a control editable (sky blue) or read-only (grey).
void DefineEdicao(QWidget* controle, bool editavel);
// A control the toggles do not paint (a drop-down list whose name has none of their
// letters) keeps its colour, but a list still takes a choice only while its row is being
// inserted or edited: a pick made while browsing would change nothing and be lost.
void DefineEscolhaDaLista(QWidget* controle, bool editavel);
// Makes a control show its value only: grey, read only and out of the tab order (a click
// still takes the focus, so what is typed after it goes nowhere).
void DefineSomenteLeitura(QWidget* controle);
bool ControleDeDados(const QWidget* w);

// The field's name as the form shows it: its label without the colon, else the name the
// required-field check gives it; empty when it has neither.
QString NomeNaTela(const CampoTela& campo);
// What is said of the text `controle` holds when its field's column cannot take it, naming
// the field (or its column) and quoting the text: a date that does not exist ("Atenção, data
// inválida no campo Dt. Admissão: 31/02/2020!"), or another value (more decimals than the
// column keeps, no number).
QString MensagemValorInvalido(const CampoTela& campo, const QWidget* controle);

// Shows a picture kept as bytes in a picture control (a label), or the empty picture.
void MostraImagem(QWidget* controle, const QByteArray& bytes, const QString& arquivoVazio);

// Keeps the data-aware controls of a window and the rows they show in step: values go to
// the controls whenever the rows change, and a value the clerk typed or picked goes into
// the row when the control is left (or when saving asks for every pending one). Controls
// the clerk did not touch are never written back, so a stored value that a control cannot
// show exactly (a code outside its list, a name in capitals) stays as it was.
class LigacaoCampos : public QObject {
  Q_OBJECT

 public:
  // What leaving a control does with a value its column cannot take (a date that does not
  // exist, more decimals than the column keeps): say so naming the field
  // (MensagemValorInvalido) and show the stored value again, or keep the text as typed, for
  // the Salvar of its row to refuse.
  enum class Invalido { AvisaAoSair, RecusaAoSalvar };

  struct Ligacao {
    QWidget* controle;
    CampoTela campo;
    std::function<Conjunto*()> nivel;
    Invalido invalido = Invalido::AvisaAoSair;
  };

  explicit LigacaoCampos(QObject* pai = nullptr) : QObject(pai) {}

  void ligar(QWidget* controle, const CampoTela& campo, std::function<Conjunto*()> nivel,
             Invalido invalido = Invalido::AvisaAoSair);
  const QVector<Ligacao>& ligacoes() const { return ligacoes_; }
  // The first control of the level that holds such a text, kept for Salvar; null when none.
  const Ligacao* recusado(const Conjunto* nivel) const;
  // Writes every row value into its controls.
  void mostrar();
  // Takes what was typed into the controls of one level into its current row.
  void puxar(const Conjunto* nivel);
  // Line edits of text columns accept no more characters than the column holds.
  void aplicarLarguras();

 private:
  void mostrar(const Ligacao& l);
  void puxar(const Ligacao& l);
  QVector<Ligacao> ligacoes_;
  // Controls holding a typed text their column cannot take, kept while their row is being
  // inserted or edited.
  QSet<const QWidget*> recusados_;
  bool mostrando_ = false;
  bool puxandoTodos_ = false;
  bool mostrarDepois_ = false;
};

}  // namespace cad
