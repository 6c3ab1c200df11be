#pragma once

#include <QWidget>

#include "registers/DescricaoCadastro.h"

class QLabel;
class QTableView;
class TFrm_Cadastro;

namespace cad {

class ModeloConjunto;

// A detail level's panel in the register window: the level's fields, its grid and its
// buttons, and what they do. The window builds one per detail tab and owns it; the panel
// reaches the rows, the bound controls and the register's hooks through the window.
class PainelDetalhe : public QWidget {
  Q_OBJECT

 public:
  PainelDetalhe(TFrm_Cadastro& janela, int aba, QWidget* pai);

  const AbaDetalhe& aba() const;
  // The rows of the level under the master's current row; null without one.
  Conjunto* linhas() const;

  // The toggle: buttons and controls of this level by its state and the master's.
  void AtivaDesativa();
  void Novo();
  void Salvar();
  void Alterar();
  void Cancelar();
  void Excluir();

  // The rows changed: the grid shows them, the current one selected.
  void mostraLinhas();

 private:
  // Novo of a list whose rows are picked in a lookup.
  void novoEscolhido(Conjunto& nivel);

  TFrm_Cadastro& janela_;
  int k_;
  ModeloConjunto* modelo_ = nullptr;
  QTableView* grade_ = nullptr;
  QLabel* legenda_ = nullptr;
};

}  // namespace cad
