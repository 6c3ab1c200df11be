#pragma once

#include <QString>
#include <memory>

#include "app/dados/ErroFolha.h"

namespace bd {
class Conexao;
class ErroBanco;
class Transacao;
}  // namespace bd

// One run over a payroll period at a time, on every workstation: the run holds the period's
// PARAMETROS row with a row lock, taken without waiting and kept until the run ends, and what
// must not change the period under a run (a second run, a generation, deleting its payroll,
// closing it, the bulk tools) takes the same hold or asks whether it is free. The database
// lets the lock go when its holder ends, also when that workstation dies mid-run.
namespace regras {

// The refusal of a period that another run holds.
class FolhaEmUso : public ErroFolha {
 public:
  using ErroFolha::ErroFolha;
  bool recusa() const override { return true; }
};

// What the clerk is told, naming the period.
QString MensagemFolhaEmUso(const QString& mes, const QString& ano);

// Whether a statement of a transaction that does not wait met a row another transaction
// holds.
bool ConflitoDeBloqueio(const bd::ErroBanco& e);

class ReservaFolha {
 public:
  // Takes the hold on the period. A period without a PARAMETROS row has nothing to hold
  // (no run can work on it). Throws FolhaEmUso when another holds it, bd::ErroBanco when the
  // row cannot be read.
  ReservaFolha(bd::Conexao& con, const QString& mes, const QString& ano);
  // Lets it go.
  ~ReservaFolha();
  ReservaFolha(const ReservaFolha&) = delete;
  ReservaFolha& operator=(const ReservaFolha&) = delete;

 private:
  std::unique_ptr<bd::Transacao> t_;
};

// For a writer that also changes or deletes PARAMETROS rows (a hold in a transaction of its
// own would leave it waiting on itself): every period's hold, inside the writer's own
// transaction `t` on `con`, kept until `t` ends. Each period is first tried without waiting, so
// that one another holds is refused (FolhaEmUso naming it) before anything is written.
void ReservaTodasAsFolhas(bd::Transacao& t, bd::Conexao& con);

// Whether another holds the period now (the hold is taken and let go at once); true after
// telling the clerk. What changes the period outside a run asks this before it writes.
// Throws bd::ErroBanco when the row cannot be read.
bool RecusaFolhaEmUso(bd::Conexao& con, const QString& mes, const QString& ano);

// Every tool that writes payroll data asks this, on the main connection, before it writes:
// true, after telling the clerk, when the period is closed, so that a closed payroll is never
// changed, or while a run holds it. A period that cannot be read refuses too (the failure is
// logged and shown).
bool RecusaFolhaFechada(const QString& mes, const QString& ano);

}  // namespace regras
