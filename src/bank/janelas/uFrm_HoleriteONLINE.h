#pragma once

#include <QDialog>
#include <QList>
#include <functional>

#include "bank/HoleriteBradesco.h"
#include "registers/FiltrosServidor.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTableView;
namespace bd {
class Conexao;
}
namespace cad {
class ModeloLinhas;
}

// "Holerite ON-LINE - Bradesco": picks a payslip batch and the employees, and writes the
// batch's payslips into the payslip-service file. It writes no table: the batch's
// transmission date is entered in the batch register after the file is sent.
class TFrm_HoleriteONLINE : public QDialog {
  Q_OBJECT

 public:
  explicit TFrm_HoleriteONLINE(bd::Conexao& conexao, QWidget* pai = nullptr);

  // The path the file is written to, asked with the proposed one; empty: cancelled. A file
  // dialog unless replaced.
  std::function<QString(const QString& proposto)> escolheCaminho;

  // The handlers of the buttons.
  void EscolheLote();
  void AtivaDados();
  void GerarHolerite();

  holerite::FiltrosHolerite filtros() const;
  holerite::LoteHolerite lote() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void montar();
  QWidget* montarFiltros();
  bool temLote();
  void selecao();
  void botoes(bool ativos);
  void validaData(QLineEdit* e, int limite, const QString& mensagem);
  void validaAno();
  void protegido(const std::function<void()>& f);

  bd::Conexao& conexao_;
  QLineEdit *dia_ = nullptr, *mes_ = nullptr, *ano_ = nullptr;
  QComboBox *tipoRemessa_ = nullptr, *operacao_ = nullptr;
  QLineEdit *numeroLote_ = nullptr, *descricaoLote_ = nullptr, *loteMes_ = nullptr,
            *loteAno_ = nullptr, *comprovanteLote_ = nullptr, *transmissaoLote_ = nullptr;
  QList<cad::CampoFiltro> filtros_;
  QString idTipo_;
  cad::ModeloLinhas* modelo_ = nullptr;
  QTableView* grade_ = nullptr;
};
