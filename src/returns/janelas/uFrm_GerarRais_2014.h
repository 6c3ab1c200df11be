#pragma once

#include <functional>

#include "app/janelas/uJanelaDeExecucao.h"
#include "returns/GeraRais.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace cad {
class ModeloLinhas;
}

// "Gerar Arquivo GDRAIS <ano> - Ano Base <ano base>": the bonds the file reports, read again
// whenever the dialog shows, the date of generation and the two contribution CNPJs, then
// GDRAIS<ano>.TXT where the clerk saves it.
class TFrm_GerarRais_2014 : public JanelaDeExecucao {
  Q_OBJECT

 public:
  // Asks where to save, proposing a name; an empty answer is a cancellation.
  using EscolheArquivo = std::function<QString(QWidget*, const QString& proposto)>;

  explicit TFrm_GerarRais_2014(QWidget* pai = nullptr);
  void Botao_GerarClick();
  // The data-check listing of the bonds.
  void Button1Click();
  rais::Pedido pedido() const;
  void defineEscolha(EscolheArquivo escolha) { escolhe_ = std::move(escolha); }

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QLineEdit* edicao(const char* nome, int tamanho);
  int anoBase() const;
  void confere();
  void mostraAno();
  void leServidores();

  EscolheArquivo escolhe_;
  QLineEdit *AnoBase = nullptr, *Dia = nullptr, *Mes = nullptr, *Ano = nullptr,
            *CNPJ_Mensal = nullptr, *CNPJ_ANUAL = nullptr;
  QLabel* Total = nullptr;
  cad::ModeloLinhas* servidores_ = nullptr;
  QTableView* DBGrid1 = nullptr;
  QPushButton *Botao_Gerar = nullptr, *Button1 = nullptr, *Botao_Fechar = nullptr;
};
