#pragma once

#include <QString>
#include <functional>

#include "app/dados/Periodo.h"
#include "app/janelas/uJanelaDeExecucao.h"

namespace arquivos {
class ListaProblemas;
}

class QComboBox;
class QGridLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace sicap {
struct Cabeca;
}

// What the SICAP dialogs share: the bimester and year edits, the gauge, the two buttons, Enter
// moving to the next control, and the run that writes a set (buttons disabled while it lasts,
// a failure logged and shown in the error box).
class JanelaSicap : public JanelaDeExecucao {
  Q_OBJECT
 public:
  explicit JanelaSicap(QWidget* pai);
  // "&XML SICAP".
  virtual void Gera() = 0;

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  // Runs `escreve`, which answers the employees written, with the gauge set for `arquivos`
  // files written into `pasta`; the message on success with the folder, or the warning that
  // nobody `deOnde` entered the set, then what the register must correct. Answers whether the
  // set was written.
  using Escrita = std::function<qint64(const std::function<void()>& passo,
                                       arquivos::ListaProblemas* problemas)>;
  bool Executa(int arquivos, const QString& pasta, const Escrita& escreve, const QString& sucesso,
               const QString& deOnde);
  // The head of every record from L_1 to L_4.
  sicap::Cabeca CabecaDosCampos() const;
  QString Pasta(const QString& nome) const;
  // Enter moves the focus on, from every control created so far.
  void EnterAvanca();
  // The head's labels and edits (L_1 to L_4), the gauge and the two buttons, on the rows of
  // a four-column grid from `linha` on.
  void PoeCampos(QGridLayout* grade, int linha);

  QLineEdit *L_1, *L_2, *L_3, *L_4;
  // The session's period, taken when the window opens.
  const Periodo periodo_;
  QProgressBar* Gauge1;
  QPushButton *Botao_Pesquisar, *Botao_Fechar;
};

// The dialogs with a unit list (2020 and 2018 layouts): choosing a unit fills its code and
// CNPJ.
class JanelaSicapPorUnidade : public JanelaSicap {
  Q_OBJECT
 public:
  explicit JanelaSicapPorUnidade(QWidget* pai);

 protected:
  // The unit chosen and a bimester typed, or a message.
  bool Valida(bool bimestreConhecido);

  QComboBox* Campo1;
};

// SICAP, 2020 layout: nine files into SICAP_<session year>.
class TFrm_SICAP_2020 : public JanelaSicapPorUnidade {
  Q_OBJECT
 public:
  explicit TFrm_SICAP_2020(QWidget* pai = nullptr);
  void Gera() override;
};

// SICAP, 2018 layout: seven files into SICAP.
class TFrm_Sicap : public JanelaSicapPorUnidade {
  Q_OBJECT
 public:
  explicit TFrm_Sicap(QWidget* pai = nullptr);
  void Gera() override;
};

// SICAP, 2018 layout for the employees of one cost centre: six files into SICAP.
class TFrm_SicapU : public JanelaSicap {
  Q_OBJECT
 public:
  explicit TFrm_SicapU(QWidget* pai = nullptr);
  void Gera() override;

 private:
  // Inicio padded with zeros and the centre's name, unit and CNPJ read (all empty when no
  // centre has the code).
  void BuscaCentro();

  QLineEdit *Inicio, *Centro1;
  QPushButton* SpeedButton1;
};
