#pragma once

#include <QDialog>

namespace cad {
class PainelPesquisa;
}

// The search dialog of the cost-centre groups: every group, sorted by name when shown; a
// chosen row leaves its code in CodGrupoCentrosPesquisa (empty when the dialog is closed
// without a choice).
class TFrm_PesquisaGrupoCentros : public QDialog {
  Q_OBJECT

 public:
  explicit TFrm_PesquisaGrupoCentros(QWidget* pai = nullptr);

  cad::PainelPesquisa* painel() const { return painel_; }
  // Chooses a row (-1: none) and closes.
  void Escolhe(int linha);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  cad::PainelPesquisa* painel_;
};
