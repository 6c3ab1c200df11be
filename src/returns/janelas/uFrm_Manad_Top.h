#pragma once

#include <functional>

#include "app/dados/Periodo.h"
#include "app/janelas/uJanelaDeExecucao.h"
#include "returns/GeraManad.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "MANAD - MAnual Normativo dos Arquivos Digitais": the dates, the purpose and the file name
// of the MANAD file; the body's and the analyst's data shown as the installation gives them.
class TFrm_Manad_Top : public JanelaDeExecucao {
  Q_OBJECT

 public:
  explicit TFrm_Manad_Top(QWidget* pai = nullptr);

  // "&Gerar Arquivo Manad".
  void Botao_PesquisarClick();
  // What the dialog's controls ask for now.
  manad::Cabecalho cabecalho() const;

  // The save dialog, proposing a name; an empty answer is a cancel. Tests replace it.
  std::function<QString(const QString&)> escolheCaminho;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QLineEdit* edicaoData(const char* nome);
  // A field the installation fills, read only, its tooltip saying where it is set.
  QLineEdit* somenteLeitura(const char* nome, const QString& texto, const QString& origem);
  void comecaBloco(manad::Bloco bloco, int total);

  QLineEdit *Data_01, *Data_02, *LNomeArquivo;
  QComboBox* Campo1;
  QLineEdit *LCNPJ, *LOrgao, *LCodigoIBGE, *LResponsavel, *LResponsavelCPFCNPJ;
  QLineEdit *LAnalista_Nome, *LAnalista_Cargo, *LAnalista_CNPJ, *LAnalista_CPF, *LAnalista_Fone,
      *LAnalista_Fax, *LAnalista_Email;
  QProgressBar* Gauge1;
  QPushButton *Botao_Pesquisar, *Botao_Fechar;
  const Periodo periodo_;  // the session's, when the dialog opened: its year proposes the file's
};
