#pragma once

#include <QDialog>
#include <QHash>
#include <QVector>
#include <memory>

#include "app/janelas/uContratosJanelas.h"
#include "registers/ConjuntoCadastro.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
namespace cad {
class LigacaoCampos;
class ModeloConjunto;
}  // namespace cad
class ProxyConvenios;

// The bank agreements register (CONVENIOS): one window without tabs, the buttons on the
// left, the agreement's edits and its two radio groups, and at the bottom a grid of every
// agreement with its search. The rows are edited through the register framework's row
// buffer; every change is written when it is saved.
class TFrm_Convenios : public QDialog, public IFormularioComDados {
  Q_OBJECT

 public:
  explicit TFrm_Convenios(bd::Conexao& conexao, QWidget* pai = nullptr);
  ~TFrm_Convenios() override;

  cad::Conjunto& dados() { return *dados_; }
  IConjuntoDados* conjunto(const QString& nome) override;

  // The buttons' handlers.
  void Incluir();
  void Salvar();
  void Alterar();
  void Cancelar();
  void Excluir();
  // The mode switch: caption, buttons, edits and grid from the rows' state.
  void AtivaDesativa();
  // The search: a click on a grid column's title, and the search edit's text.
  void ClicaTitulo(int coluna);
  void Procura(const QString& texto);

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // Not closed while an agreement is being included or changed: the clerk is told that it is
  // not saved yet, as the registers do (Fechar is disabled meanwhile).
  void closeEvent(QCloseEvent* e) override;

 private:
  class Conjunto;
  void montar();
  QWidget* montarRadios();
  void dadosMudaram();
  void mostraRadios();
  void escolheRadio(const QString& coluna, const QString& valor);
  bool verificaObrigatorios();
  bool confirmaCortes();
  void protegido(const std::function<void()>& f);

  bd::Conexao& conexao_;
  std::unique_ptr<cad::Conjunto> dados_;
  std::unique_ptr<Conjunto> cdsDados_;
  cad::LigacaoCampos* ligacoes_ = nullptr;
  cad::ModeloConjunto* modelo_ = nullptr;
  ProxyConvenios* ordenado_ = nullptr;
  QTableView* grade_ = nullptr;
  QLabel* lProcura_ = nullptr;
  QLineEdit* procura_ = nullptr;
  QButtonGroup* tipos_ = nullptr;
  QButtonGroup* codigos_ = nullptr;
  QVector<QWidget*> edicoes_;
  // The texts the bank files carry, by column: the width their column keeps.
  QHash<QString, int> larguras_;
  // What was typed in those texts, by column: shown whole while the row keeps it cut.
  QHash<QString, QString> digitados_;
};
