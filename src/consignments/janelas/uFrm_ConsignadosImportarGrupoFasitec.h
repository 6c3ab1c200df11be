#pragma once

#include <QString>
#include <memory>

#include "app/janelas/uContratosJanelas.h"
#include "app/janelas/uJanelaDeExecucao.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// The month's consignment sheet loaded into the session period: guarded by the operator
// code, refused on a closed period, the sheet read and checked whole before the period's
// consignment entries and rejected lines are replaced; the lines it could not book are
// listed; then the automatic payroll update is offered. Its three buttons open the check
// reports. The simple sheet's dialog differs only in what it reads.
class TFrm_ConsignadosImportar : public JanelaDeExecucao, public IFormularioComDados {
  Q_OBJECT

 public:
  ~TFrm_ConsignadosImportar() override;
  // cdsDados, cdsDadosII and cdsParametros: the period the menu opens the dialog on.
  IConjuntoDados* conjunto(const QString& nome) override;
  void Importa();

 protected:
  TFrm_ConsignadosImportar(bool simples, QWidget* pai);

 private:
  void escolheArquivo();
  void abreRelatorio(int numero);

  class Conjunto;
  bool simples_;
  std::unique_ptr<Conjunto> cdsDados_, cdsDadosII_, cdsParametros_;
  QLineEdit* Senha;
  QPushButton* SpeedButton1;
  QLabel* Arquivo;
  QCheckBox* CheckBox1;
  QProgressBar* Gauge1;
  QPushButton *Botao_Gerar, *Botao_Passo2, *Botao_Passo3, *Botao_Passo4, *Botao_Fechar;
  QListWidget* ListBox1;
};

class TFrm_ConsignadosImportarGrupoFasitec : public TFrm_ConsignadosImportar {
  Q_OBJECT
 public:
  explicit TFrm_ConsignadosImportarGrupoFasitec(QWidget* pai = nullptr);
};

class TFrm_ConsignadosImportarGrupoFasitecSimples : public TFrm_ConsignadosImportar {
  Q_OBJECT
 public:
  explicit TFrm_ConsignadosImportarGrupoFasitecSimples(QWidget* pai = nullptr);
};

// How the import dialogs open the check reports 700, 701 and 702; set by whoever registers
// them (nothing opens while none is set).
using AbridorRelatorioConsignados = void (*)(int numero, bool simples, QWidget* dono);
void DefineAbridorRelatorioConsignados(AbridorRelatorioConsignados abridor);
