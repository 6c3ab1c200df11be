#pragma once

#include <QDialog>

#include "app/janelas/uContratosJanelas.h"

class QPushButton;

// "Pega Informação": the disabled second entry to the legacy client database; its button
// only says so. The menu reopens its data set before showing it; with the import disabled
// that set reads nothing.
class TFrm_Pega : public QDialog, public IFormularioComDados {
  Q_OBJECT

 public:
  explicit TFrm_Pega(QWidget* dono = nullptr);
  IConjuntoDados* conjunto(const QString& nome) override;

  QPushButton* Botao_Pega = nullptr;
  QPushButton* Botao_Fechar = nullptr;

 public slots:
  void Botao_PegaClick();

 private:
  struct SemDados : IConjuntoDados {
    void fechar() override {}
    void definirParametro(const QString&, const bd::Valor&) override {}
    void abrir() override {}
  } cdsDados_;
};
