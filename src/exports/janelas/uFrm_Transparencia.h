#pragma once

#include <QString>
#include <functional>

#include "app/janelas/uJanelaDeExecucao.h"

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace transparencia {
enum class Modelo;
}

// What the SIOPE and transparency dialogs share: the action button, "&Fechar", the gauge, and
// the run (both buttons disabled while it lasts, a failure logged and shown in the error box).
class JanelaArquivoTexto : public JanelaDeExecucao {
  Q_OBJECT
 public:
  JanelaArquivoTexto(QWidget* pai, const char* botao, const QString& legenda);

 protected:
  // Runs `escreve`; answers whether it ended without failure.
  bool Executa(const std::function<void()>& escreve);
  // The gauge's maximum, then one step; the steps taken so far.
  void Inicia(int total);
  void Avanca();
  int Feitos() const { return feitos_; }
  // A year list filled from ListaAnos with the session year selected (the first when absent).
  QComboBox* ListaAnos();
  QString Pasta(const char* nome) const;

  QPushButton *Botao, *Botao_Fechar;
  QProgressBar* Gauge1;

 private:
  int feitos_ = 0;
  int total_ = 1;
};

// The SIOPE file of a bimester into Exportar_SIOPE.
class TFrm_GeraCSV : public JanelaArquivoTexto {
  Q_OBJECT
 public:
  explicit TFrm_GeraCSV(QWidget* pai = nullptr);
  void BCSVClick();

 private:
  QComboBox *LSelecao, *LAno;
  QListWidget* ListBox1;
};

// The monthly transparency file into Exportar_TRANSPARENCIA.
class TFrm_GeraCSV_Transparencia : public JanelaArquivoTexto {
  Q_OBJECT
 public:
  explicit TFrm_GeraCSV_Transparencia(QWidget* pai = nullptr);
  void BCSVClick();

 private:
  QComboBox *LSelecao, *LAno;
};

// The yearly transparency file into Exportar_Transparencia; the grid shows its rows.
class TFrm_TransparenciaFolha : public JanelaArquivoTexto {
  Q_OBJECT
 public:
  explicit TFrm_TransparenciaFolha(QWidget* pai = nullptr);
  void BCSVClick();

 private:
  QComboBox* LAno;
  QTableWidget* DBGrid1;
};

// The three publication scripts into TransparenciaFolha.
class JanelaScriptTransparencia : public JanelaArquivoTexto {
  Q_OBJECT
 public:
  JanelaScriptTransparencia(QWidget* pai, transparencia::Modelo modelo, const QString& legenda);
  void Botao_GerarClick();

 private:
  transparencia::Modelo modelo_;
  QString legenda_;
  QComboBox* ComboMesAno;
  QLabel *NGeral, *NGeral_I;
};

class TFrm_TransparenciaFolha_Centros : public JanelaScriptTransparencia {
  Q_OBJECT
 public:
  explicit TFrm_TransparenciaFolha_Centros(QWidget* pai = nullptr);
};

class TFrm_TransparenciaFolha_Centros_02 : public JanelaScriptTransparencia {
  Q_OBJECT
 public:
  explicit TFrm_TransparenciaFolha_Centros_02(QWidget* pai = nullptr);
};

class TFrm_TransparenciaFolha_Centros_B : public JanelaScriptTransparencia {
  Q_OBJECT
 public:
  explicit TFrm_TransparenciaFolha_Centros_B(QWidget* pai = nullptr);
};
