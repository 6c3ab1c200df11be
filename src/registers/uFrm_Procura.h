#pragma once

#include <QDialog>

#include "registers/CatalogoProcuras.h"

namespace cad {
class PainelPesquisa;
}

// The lookup dialog: a read-only grid over the lookup's rows, read afresh each time it is
// shown, searched by any column through the shared search panel. Choosing a row (double
// click, or Enter) writes its first seven columns into RegistroSelecionado and the key and
// name into the lookup's own session variables, and closes; closing otherwise sets nothing.
class TFrm_Procura : public QDialog {
  Q_OBJECT

 public:
  explicit TFrm_Procura(cad::DescricaoProcura descricao, QWidget* pai = nullptr);

  const cad::DescricaoProcura& descricao() const { return d_; }
  cad::PainelPesquisa* painel() const { return painel_; }

  // Reads the rows again and resets the search (done on every showing).
  void Carrega();
  // Chooses a row (-1: none, as in an empty grid) and closes.
  void Escolhe(int linha);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  cad::DescricaoProcura d_;
  cad::PainelPesquisa* painel_;
};
