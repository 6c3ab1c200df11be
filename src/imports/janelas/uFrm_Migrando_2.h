#pragma once

#include "imports/janelas/JanelaImportacao.h"

// "Migrando dados de outro Banco de Dados": the permanent entries of October 2015 from
// another vendor's database (OutroSistema.FDB in the program folder). One transaction:
// a failure changes nothing. The grids show each occurrence's source lines and the entries of
// 10/2015 as they go, so a run leaves the last occurrence's lines and every entry of the
// period in them; the gauge turns red as the first occurrence is read.
class TFrm_Migrando_2 : public JanelaImportacao {
  Q_OBJECT

 public:
  explicit TFrm_Migrando_2(QWidget* dono = nullptr);

  QPushButton*& BitBtn1 = executa;
  QPushButton*& BitBtn2 = fecha;

 public slots:
  void BitBtn1Click();
};
