#pragma once

#include <QString>
#include <memory>

#include "app/nucleo/udmPrincipal.h"
#include "shell/uFrm_Principal.h"

// The main window as the program creates it in a test installation's folder: the windows of
// every subsystem registered, a main data module connected to the folder's database, the
// login dialog replaced by an accepted login. The session is the test's to fill before.
class BancoTeste;

class JanelaPrincipalTeste {
 public:
  explicit JanelaPrincipalTeste(const QString& pasta);
  // The main window of the test user (code 0001, level AVANÇADO) in the installation of
  // `banco`, after what the test put in its database: settings of code 0, the session entered,
  // the menu free.
  static std::unique_ptr<JanelaPrincipalTeste> DoUsuarioTeste(BancoTeste& banco);
  ~JanelaPrincipalTeste();

  TFrm_Principal& janela() { return *janela_; }
  TFrm_Principal* operator->() { return janela_.get(); }

 private:
  std::unique_ptr<TdmPrincipal> dm_;
  std::unique_ptr<TFrm_Principal> janela_;
  TdmPrincipal* anterior_ = nullptr;
};

// A data row (column "nome") for every register window the program opens (a TFrm_Cadastro of
// the window registry), for a test of every register; how many.
int LinhaDeCadaCadastro();
