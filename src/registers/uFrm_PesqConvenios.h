#pragma once

#include <QDialog>

namespace cad {
class PainelPesquisa;
}

// The lookup of bank agreements used by the bank-file dialogs. Unlike the other lookups its
// caller loads the rows just before showing it, the search is always open and never pads
// the key, only a double click chooses, and the choice answers through ConvenioEscolhido and
// CodConvenio alone. It shows over the program's background picture, stretched.
class TFrm_PesqConvenios : public QDialog {
  Q_OBJECT

 public:
  explicit TFrm_PesqConvenios(QWidget* pai = nullptr);

  cad::PainelPesquisa* painel() const { return painel_; }
  // Reads every agreement again (the caller's part, before showing the dialog).
  void Carrega();
  // The double click on a row.
  void Escolhe(int linha);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  cad::PainelPesquisa* painel_;
};
