#pragma once

#include <QDialog>
#include <optional>

#include "app/dados/uDinheiro.h"

class QLabel;
class QLineEdit;

// What the entry dialog hands back to its caller when the clerk confirms it.
struct ValoresLancamento {
  double quantidade = 0;  // hours, days, a percentage: the entry's reference
  Dinheiro valor;
  int prazo = 0;
  int prazoTotal = 0;
};

// "Lançamento": the quantity, value and instalments of one entry line typed by hand, and for
// overtime (and debits) the base and the hour values. Made for one entry and destroyed
// afterwards, so each use starts from the design texts; "&Lançar" confirms, and the caller
// reads the values from it (no session variables are involved).
class TFrm_Lancamento : public QDialog {
  Q_OBJECT

 public:
  explicit TFrm_Lancamento(QWidget* pai = nullptr);

  // The three hour fields and their labels.
  void MostraHoraExtra(bool mostrar);
  // Overtime: the label of the computed hour value, the base and the hour values (shown
  // rounded to cents), and instalments 1 of 1.
  void PreencheHoraExtra(int percentual, Dinheiro base, Dinheiro horaSimples, Dinheiro horaExtra);

  // Leaving the quantity while the hour fields show: value := quantity × the hour value shown.
  void QuantidadeSaiu();
  // "&Lançar": the four values read, or "Informação inválida!" and the dialog stays open.
  void Lancar();

  // The values confirmed; empty when the dialog was closed otherwise.
  const std::optional<ValoresLancamento>& confirmado() const { return confirmado_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QLineEdit* quantidade_;
  QLineEdit* valor_;
  QLineEdit* prazo_;
  QLineEdit* prazoTotal_;
  QLineEdit* horaSimples_;
  QLineEdit* horaCalculada_;
  QLineEdit* baseCalculo_;
  QLabel* rotuloHoraCalculada_;
  QList<QWidget*> camposHora_;
  bool horasVisiveis_ = true;
  std::optional<ValoresLancamento> confirmado_;
};
