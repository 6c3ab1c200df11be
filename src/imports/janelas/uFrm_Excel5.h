#pragma once

#include "imports/janelas/JanelaImportacao.h"

// "S E R V I D O R E S": the employees of the staging table IMPORTANDO_SERVIDORES become
// positions, cost centres, work places, employees and month records of the session period,
// after the first four are emptied. One transaction: a failure changes nothing.
class TFrm_Excel5 : public JanelaImportacao {
  Q_OBJECT

 public:
  explicit TFrm_Excel5(QWidget* dono = nullptr);

  QPushButton*& Botao_Gerar = executa;
  QPushButton*& Botao_Fechar = fecha;

 public slots:
  void Botao_GerarClick();
};
