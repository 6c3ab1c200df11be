#pragma once

#include <QDialog>

#include "employees/ClonaServidor.h"

class QPushButton;
namespace cad {
class Conjunto;
class ModeloLinhas;
}  // namespace cad

// "Clona dados": the old bond's personal row, its month record of the session period and its
// dependants in three read-only grids, and "Clonar", which copies them into the employee
// record being inserted (nothing is written until the register saves it). Made for one
// cloning and destroyed when it closes.
class TFrm_ClonaDados : public QDialog {
  Q_OBJECT

 public:
  // Reads the old bond `idServidor` for the session period; `registro` is the register's
  // employee record, which "Clonar" fills.
  TFrm_ClonaDados(cad::Conjunto& registro, const QString& idServidor, QWidget* pai = nullptr);

  const srv::ServidorAntigo& antigo() const { return antigo_; }

  // "Clonar": personal row, month record, dependants, each part announced when done.
  void Clonar();

 private:
  cad::Conjunto& registro_;
  srv::ServidorAntigo antigo_;
  QPushButton* clonar_;
  QPushButton* fechar_;
};
