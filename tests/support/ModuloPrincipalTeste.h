#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "app/nucleo/udmPrincipal.h"
#include "support/BancoTeste.h"

// The main data module as the running program has it, for tests of windows, registers
// and reports: a logged-in test session (see PreparaSessaoTeste) whose folder is a fresh
// test database's, a TdmPrincipal whose TavorConnection is open on that database, and
// dmPrincipal pointing at it. Everything is undone when the fixture goes: dmPrincipal is
// given back its previous value, the connection is closed and the folder removed.
//
//   std::optional<ModuloPrincipalTeste> modulo;
//   bd::Conexao& con() { return modulo->conexao(); }
//   void init() { modulo.emplace(); }
//   void cleanup() { modulo.reset(); }
//
// All the test's own statements (scratch tables included) go through conexao(): the
// database's other connection is closed, so that one attachment sees every change.
class ModuloPrincipalTeste {
 public:
  ModuloPrincipalTeste();
  ~ModuloPrincipalTeste();
  ModuloPrincipalTeste(const ModuloPrincipalTeste&) = delete;
  ModuloPrincipalTeste& operator=(const ModuloPrincipalTeste&) = delete;

  TdmPrincipal& dm() { return dm_; }
  bd::Conexao& conexao() { return dm_.TavorConnection; }
  // The installation folder (Global.PastaSistema) holding SOLVANE.FDB.
  const QString& pasta() const { return banco_.pasta(); }
  // Where the database is (arquivo(), parametros()).
  const BancoTeste& banco() const { return banco_; }
  // A second attachment to the same database, as another workstation has one: what it
  // writes is committed at once, and a window sees it only when it reads again.
  std::unique_ptr<bd::Conexao> outraEstacao() const;
  // Another workstation at work meanwhile: the statements run on an attachment of their
  // own, each committed before this returns.
  void outraEstacao(const std::function<void(bd::Conexao&)>& acao) const;

 private:
  BancoTeste banco_;
  TdmPrincipal dm_;
  TdmPrincipal* anterior_ = nullptr;
};
