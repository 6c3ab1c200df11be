#pragma once

#include "app/janelas/uJanelaDeExecucao.h"
#include "imports/planilhas/ImportacaoSiope.h"

class QLineEdit;
class QProgressBar;
class QPushButton;

// The SIOPE code-sheet imports: each replaces one code table with the sheet "A/..." under the
// program folder, guarded by the maintenance password; the sheet is read and checked whole,
// the replacement confirmed, then written in one transaction.
class TFrm_ExcelSiope : public JanelaDeExecucao {
  Q_OBJECT

 public:
  void Botao_GerarClick();

 protected:
  TFrm_ExcelSiope(const importacoes::TabelaSiope& tabela, const QString& titulo, QWidget* pai);

 private:
  const importacoes::TabelaSiope& tabela_;
  QLineEdit* Senha;
  QProgressBar* Gauge1;
  QPushButton *Botao_Gerar, *Botao_Fechar;
};

// "SIOPE - Local Exercício da Função": SIOPE_LOCALEXERCICIO from "A/SIOPELOCAL.csv".
class TFrm_Excel2 : public TFrm_ExcelSiope {
  Q_OBJECT
 public:
  explicit TFrm_Excel2(QWidget* pai = nullptr);
};

// "SIOPE - Tipos de Categorias": CATEGORIATIPO from "A/CATEGORIATIPO.csv".
class TFrm_Excel3 : public TFrm_ExcelSiope {
  Q_OBJECT
 public:
  explicit TFrm_Excel3(QWidget* pai = nullptr);
};

// "SIOPE - Categorias": CATEGORIACODIGO from "A/CATEGORIACODIGO.csv".
class TFrm_Excel4 : public TFrm_ExcelSiope {
  Q_OBJECT
 public:
  explicit TFrm_Excel4(QWidget* pai = nullptr);
};
