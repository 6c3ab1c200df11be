#pragma once

#include <QList>

#include "app/esquema/AtualizacaoBanco.h"
#include "app/janelas/uJanelaDeExecucao.h"

class QProgressBar;
class QPushButton;

namespace bd {
class Conexao;
}

// "Atualizar Banco de Dados": runs the upgrade list on the main connection when the user
// presses "Atualizar", with a gauge of the statements run. Statements whose work is
// already done pass in silence; the others are listed at the end. A dialog with a title bar,
// so that it can be moved off what it covers; while the list runs it does not close.
class TFrm_AtualizaBancoDados : public JanelaDeExecucao {
  Q_OBJECT

 public:
  // On the main data module's connection.
  explicit TFrm_AtualizaBancoDados(QWidget* pai = nullptr);
  explicit TFrm_AtualizaBancoDados(bd::Conexao& conexao, QWidget* pai = nullptr);

  QProgressBar* Gauge1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "Atualizar"
  QPushButton* BitBtn2 = nullptr;  // "Fechar"

  // The statements of the last run that failed for real.
  const QList<esquema::FalhaComando>& falhas() const { return falhas_; }

 private slots:
  void BitBtn1Click();
  void BitBtn2Click();

 private:
  void montar();

  bd::Conexao& conexao_;
  QList<esquema::FalhaComando> falhas_;
};
