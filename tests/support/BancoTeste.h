#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "app/dados/Conexao.h"

// A database of its own for one test: a fresh SOLVANE.FDB in a temporary folder that is
// removed with the fixture, as a new installation has it (the base tables, the whole
// upgrade list and the built-in events; no user). The connection is open in the system's
// session character set.
//
// The schema is built once per test process, through the system's own schema code, into a
// model file; each fixture starts from a copy of it.
class BancoTeste {
 public:
  BancoTeste();
  ~BancoTeste();
  BancoTeste(const BancoTeste&) = delete;
  BancoTeste& operator=(const BancoTeste&) = delete;

  const QString& pasta() const { return pasta_; }
  QString arquivo() const;
  bd::ParametrosConexao parametros() const;
  bd::Conexao& conexao() { return conexao_; }

  // Detaches (the embedded engine holds the file while attached) and attaches again.
  void fechar() { conexao_.fechar(); }
  void reabrir();

 private:
  QTemporaryDir dir_;
  QString pasta_;
  bd::Conexao conexao_;
};
