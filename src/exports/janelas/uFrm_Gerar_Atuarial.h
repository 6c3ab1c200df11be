#pragma once

#include "app/janelas/uJanelaDeExecucao.h"

#include "exports/CensoAtuarial.h"

class QComboBox;
class QProgressBar;
class QPushButton;

// The actuarial census dialogs ("Cálculo Atuarial"): the lists whose first character is the
// code the file receives, the secretariat list refilled when shown, and the button that writes
// the population's file into "Calculo_Atuarial_Arquivos".
class JanelaAtuarial : public JanelaDeExecucao {
  Q_OBJECT
 public:
  JanelaAtuarial(atuarial::Populacao populacao, atuarial::Orgao orgao, QWidget* pai);
  void Gera();

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  atuarial::Escolhas EscolhasDosCampos() const;

  atuarial::Populacao populacao_;
  atuarial::Orgao orgao_;
  QComboBox *ComposicaoMassa, *Poder, *ListaPopulacao = nullptr, *TipoBeneficio = nullptr,
                                      *Secretaria;
  QProgressBar* Gauge1;
  QPushButton *Botao_CSV, *Botao_Fechar;
};

class TFrm_Gerar_Atuarial : public JanelaAtuarial {
  Q_OBJECT
 public:
  explicit TFrm_Gerar_Atuarial(QWidget* pai = nullptr);
};
class TFrm_Gerar_Aposentados : public JanelaAtuarial {
  Q_OBJECT
 public:
  explicit TFrm_Gerar_Aposentados(QWidget* pai = nullptr);
};
class TFrm_Gerar_Pensionistas : public JanelaAtuarial {
  Q_OBJECT
 public:
  explicit TFrm_Gerar_Pensionistas(QWidget* pai = nullptr);
};
// The same files naming, for each person, the autonomous unit of his cost centre.
class TFrm_Gerar_Atuarial_2 : public JanelaAtuarial {
  Q_OBJECT
 public:
  explicit TFrm_Gerar_Atuarial_2(QWidget* pai = nullptr);
};
class TFrm_Gerar_Aposentados_2 : public JanelaAtuarial {
  Q_OBJECT
 public:
  explicit TFrm_Gerar_Aposentados_2(QWidget* pai = nullptr);
};
class TFrm_Gerar_Pensionistas_2 : public JanelaAtuarial {
  Q_OBJECT
 public:
  explicit TFrm_Gerar_Pensionistas_2(QWidget* pai = nullptr);
};
