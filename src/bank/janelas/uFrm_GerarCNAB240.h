#pragma once

#include "bank/RemessaBradesco.h"
#include "bank/janelas/uFrm_GerarCNAB240Base.h"

class QCheckBox;

// The Banco do Brasil salary-credit file (segment A only). Opened from "Bradesco" the same
// dialog is in Bradesco mode (BancoRemessa 237): Bradesco's 200-character credit file for
// the selection, or one file per work place or cost centre of the period.
class TFrm_GerarCNAB240 : public TFrm_Remessa240 {
  Q_OBJECT

 public:
  explicit TFrm_GerarCNAB240(bd::Conexao& conexao, QWidget* pai = nullptr);
  void Gerar() override;
  // "NSA - Válidado": stores the NSA as the agreement's last file number.
  void ValidaNSA();
  // The per-group buttons (Bradesco mode only): one file per work place or cost centre,
  // numbered from the NSA edit plus one.
  void GerarPorGrupo(remessa::TipoFiltro tipo);
  bool modoBradesco() const { return bradesco_; }

 protected:
  void dataMudou() override;
  void convenioEscolhido() override;

 private:
  // The file dialog with Bradesco's proposed name; empty (and said) when cancelled.
  QString escolheBradesco();
  // Bradesco's file of `selecao` as the agreement, the dialog and the installation give it,
  // with the employees `fora` left out of it.
  bradesco::Remessa dadosBradesco(const bd::Linhas& selecao, const bd::Linhas& fora) const;
  // Writes Bradesco's file of the loaded selection; the writer's refusal is shown.
  arquivos::ResultadoArquivo gravaBradesco(const QString& caminho);

  bool bradesco_ = false;
  QLabel* Arquivo = nullptr;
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
