#pragma once

#include "imports/janelas/JanelaImportacao.h"

class QCheckBox;

// "Importa Orçamento - Sistema Novo": a new body's registers from the old system's database
// (SistemaAntigo.FDB in the program folder), or, with "Zerar dados sem importar", only the
// registers and the payroll periods emptied. One transaction: a failure changes nothing.
class TFrm_ImportaOrcamentoSistemaNovo : public JanelaImportacao {
  Q_OBJECT

 public:
  explicit TFrm_ImportaOrcamentoSistemaNovo(QWidget* dono = nullptr);

  QCheckBox* cb_Zerar = nullptr;
  QPushButton*& BitBtn1 = executa;
  QPushButton*& BitBtn2 = fecha;

 public slots:
  void BitBtn1Click();
};
