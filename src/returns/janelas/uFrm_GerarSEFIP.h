#pragma once

#include <QVector>

#include "app/janelas/uJanelaDeExecucao.h"
#include "returns/GeraSefip.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Gerar Arquivo SEFIP": the header indicators of the return, the employees' filters and the
// generation of SEFIP.RE in the program folder. The monthly dialog (periods 01 to 12) and
// the thirteenth-salary one (period 13) differ only in the writer they run.
class TFrm_GerarSEFIPBase : public JanelaDeExecucao {
  Q_OBJECT

 public:
  // The generation of "Gerar Arquivo SEFIP".
  void Botao_GerarClick();
  // The context menu's "Percentual SEFIP para PROJEÇÃO".
  void PercentualSEFIP1Click();
  // What the dialog's controls ask for now.
  sefip::Pedido pedido() const;

 protected:
  TFrm_GerarSEFIPBase(bool decimo, QWidget* pai);
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QLineEdit* edicaoCodigo(const char* nome);
  QLineEdit* edicaoData(const char* nome);
  void codigoSaida(QLineEdit* campo, QLineEdit* nome, const char* sql);
  void procura(const char* classe, QLineEdit* campo, QLineEdit* nome);
  void mostraSelecao(const QVector<sefip::Selecionado>& selecao);
  void avisaFim(const sefip::Pedido& p, const sefip::Resultado& r, const QString& caminho);

  bool decimo_;
  const Periodo periodo_;  // the session's, when the dialog opened
  QTableWidget* DBGrid1;
  QLineEdit* MES_ANO;
  QComboBox *Campo1, *Campo2, *Campo3, *ComboUnidadeA;
  QLabel *L_DataFGTS, *L_DataPrevidencia;
  QLineEdit *Data_FGTS, *Data_Previdencia;
  QVector<QRadioButton*> vinculos_;
  QLineEdit *Inicio, *Fim, *Locacao1, *Locacao2, *GCentro, *GCentro2;
  QPushButton *Botao_Gerar, *Botao_Fechar;
};

class TFrm_GerarSEFIP : public TFrm_GerarSEFIPBase {
  Q_OBJECT
 public:
  explicit TFrm_GerarSEFIP(QWidget* pai = nullptr);
};

class TFrm_GerarSEFIP_Novo : public TFrm_GerarSEFIPBase {
  Q_OBJECT
 public:
  explicit TFrm_GerarSEFIP_Novo(QWidget* pai = nullptr);
};
