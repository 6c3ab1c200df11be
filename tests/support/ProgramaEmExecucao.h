#pragma once

#include <QString>

#include "support/ProcessoTeste.h"

// The real program started in an installation folder as a clerk starts it (offscreen), for
// tests that need another process on the same database. Ready once it holds the database
// file open: attaching from the test to find out would race it for the file, which the
// embedded engine lets one process have. Ended with the test (see ProgramaTeste).
class ProgramaEmExecucao {
 public:
  ProgramaEmExecucao(const QString& programa, const QString& pasta, const QString& arquivoBanco);
  ProgramaEmExecucao(const ProgramaEmExecucao&) = delete;
  ProgramaEmExecucao& operator=(const ProgramaEmExecucao&) = delete;

  // Whether the program came to hold the database file (waits for it, up to a minute).
  bool seguraOBanco();
  ProgramaTeste& processo() { return processo_; }

 private:
  ProgramaTeste processo_;
  QString arquivo_;
};
