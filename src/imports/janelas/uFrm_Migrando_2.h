#pragma once

#include "imports/janelas/JanelaImportacao.h"

// "Migrando dados de outro Banco de Dados": the permanent entries of October 2015 from
// another vendor's database (OutroSistema.FDB in the program folder). One transaction:
// a failure changes nothing.
class TFrm_Migrando_2 : public JanelaImportacao {
  Q_OBJECT

 public:
  explicit TFrm_Migrando_2(QWidget* dono = nullptr);

  QPushButton*& BitBtn1 = executa;
  QPushButton*& BitBtn2 = fecha;

 public slots:
  void BitBtn1Click();
};
