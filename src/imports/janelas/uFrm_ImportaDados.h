#pragma once

#include "imports/janelas/JanelaImportacao.h"

class QCheckBox;

// "Importa Dados": the events, their lists and the banks copied from the older database of
// this system (FOLHAAntiga.FDB in the program folder), every other table emptied except the
// users, the legal tables, the fixed bases and the body. One transaction: a failure changes
// nothing. The grids show each copied table as it goes, the older rows and the rows copied, so
// a run leaves the banks in them; the gauge turns red as the first table is read.
class TFrm_ImportaDados : public JanelaImportacao {
  Q_OBJECT

 public:
  explicit TFrm_ImportaDados(QWidget* dono = nullptr);

  QCheckBox* CheckBox1 = nullptr;  // only the built-in events
  QPushButton*& Botao_Migrar = executa;
  QPushButton*& Botao_Fechar = fecha;

 public slots:
  void Botao_MigrarClick();
};
