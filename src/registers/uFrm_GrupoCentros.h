#pragma once

#include <QDialog>
#include <memory>

#include "registers/ConjuntoCadastro.h"

class QLabel;
class QPushButton;
class QTableView;
namespace cad {
class LigacaoCampos;
class ModeloConjunto;

// The look of the borderless windows of the cost-centre groups: the dark background, a
// top panel with the title in large type and the close image at its right (returned in
// `fechar`), and the bottom panel for the image buttons.
void PintaFundo(QWidget* janela);
QWidget* PainelDoTitulo(const QString& titulo, QWidget* pai, QPushButton** fechar);
QWidget* PainelDeBotoes(QWidget* pai);

// The rows of the window: a group and, nested in it, its member centres.
DescricaoConjunto DescricaoGrupoCentros();

void RegistraGrupoCentros();
}  // namespace cad

// The cost-centre groups: a borderless window of its own design whose image buttons are
// shown or hidden by the state of the group row, the group's code proposed as the largest
// plus one but typed over freely, and the member centres kept in a list saved with the
// group.
class TFrm_GrupoCentros : public QDialog {
  Q_OBJECT

 public:
  explicit TFrm_GrupoCentros(QWidget* pai = nullptr);
  ~TFrm_GrupoCentros() override;

  cad::Conjunto& dados() { return *dados_; }
  // The member centres of the group shown; null without a group.
  cad::Conjunto* centros() const { return dados_->detalhe(0); }

  // The window's handlers; the image buttons run them.
  void AtivaDesativa();
  void Novo();
  void Alterar();
  void Salvar();
  void Cancelar();
  void Excluir();
  void Pesquisar();
  void IncluiCentro();
  void ExcluiCentro();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QPushButton* botao(const QString& nome) const;
  void foca(const QString& nome);
  void protegido(const std::function<void()>& f);

  std::unique_ptr<cad::Conjunto> dados_;
  cad::LigacaoCampos* ligacoes_ = nullptr;
  cad::ModeloConjunto* modeloCentros_ = nullptr;
  QTableView* grade_ = nullptr;
  QLabel* titulo_ = nullptr;
};
