#pragma once

#include "bank/janelas/uFrm_GerarCNAB240Base.h"

class QCheckBox;

// The Banco do Brasil salary-credit file (segment A only). Opened from "Bradesco" the same
// dialog is in Bradesco mode (BancoRemessa 237), whose 200-character file is not built yet:
// its generate buttons refuse.
class TFrm_GerarCNAB240 : public TFrm_Remessa240 {
  Q_OBJECT

 public:
  explicit TFrm_GerarCNAB240(bd::Conexao& conexao, QWidget* pai = nullptr);
  void Gerar() override;
  // "NSA - Válidado": stores the NSA as the agreement's last file number.
  void ValidaNSA();
  // The per-group buttons (Bradesco mode only).
  void GerarPorGrupo();
  bool modoBradesco() const { return bradesco_; }

 protected:
  void dataMudou() override;
  void convenioEscolhido() override;

 private:
  bool bradesco_ = false;
  QPushButton* Botao_Gerar_Locacoes = nullptr;
  QPushButton* Botao_Gerar_Centros = nullptr;
  QCheckBox* CBRemessaNome = nullptr;
  QPushButton* BitBtn1 = nullptr;
};

// The same Banco do Brasil file from the "Remessas Bancos - 2019" menu: no Bradesco mode,
// no per-group files, no NSA button.
class TFrm_BancoDoBrasil : public TFrm_Remessa240 {
  Q_OBJECT

 public:
  explicit TFrm_BancoDoBrasil(bd::Conexao& conexao, QWidget* pai = nullptr);
  void Gerar() override;
};
