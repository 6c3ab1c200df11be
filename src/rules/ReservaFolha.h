#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "app/dados/ErroFolha.h"
#include "app/dados/Periodo.h"
#include "app/nucleo/Concorrencia.h"

namespace bd {
class Conexao;
class ErroBanco;
class Transacao;
}  // namespace bd

// One run over a payroll period at a time, on every workstation: the run holds the period's
// PARAMETROS row with a row lock, taken without waiting and kept until the run ends, and what
// must not change the period under a run (a second run, a generation, deleting its payroll,
// closing it, the bulk tools and imports) takes the same hold or asks whether it is free. The
// holder declares its work on the hold, so that the one refused is told which work holds the
// period. The database lets the lock go when its holder ends, also when that workstation dies
// mid-run.
namespace regras {

// The refusal of a period that another work holds.
class FolhaEmUso : public Recusa {
 public:
  using Recusa::Recusa;
};

// The refusal of a writer in a period found closed under its hold.
class FolhaFechadaRecusada : public Recusa {
 public:
  using Recusa::Recusa;
};

// What the clerk is told, naming the period and the work that holds it (none: not known).
QString MensagemFolhaEmUso(const Periodo& periodo, std::optional<Trabalho> quem);

class ReservaFolha {
 public:
  enum class SeFechada {
    Recusa,  // a writer: a closed period is refused (FolhaFechadaRecusada)
    Aceita   // the caller says what a closed period means (the run, the payroll deletion)
  };
  // Takes the hold on the period for `trabalho`, which it declares, and reads the period's
  // state in the transaction that holds it: while held nobody closes, reopens or deletes the
  // period, so a writer that writes while it holds the period never writes into a period
  // closed meanwhile. A period without a PARAMETROS row has nothing to hold (no run can work
  // on it) and is not closed. Throws FolhaEmUso when another holds it, naming that work;
  // bd::ErroBanco when the row cannot be read.
  ReservaFolha(bd::Conexao& con, const Periodo& periodo, Trabalho trabalho,
               SeFechada seFechada = SeFechada::Recusa);
  // Lets it go.
  ~ReservaFolha();
  ReservaFolha(const ReservaFolha&) = delete;
  ReservaFolha& operator=(const ReservaFolha&) = delete;

  // The period was closed ("FECHADA") when the hold was taken, and stays so while held.
  bool fechada() const { return fechada_; }

 private:
  std::unique_ptr<bd::Transacao> t_;
  bool fechada_ = false;
};

// For a writer that also changes or deletes PARAMETROS rows (a hold in a transaction of its
// own would leave it waiting on itself): every period's hold, inside the writer's own
// transaction `t` on `con`, kept until `t` ends, declared as `trabalho`. Each period is first
// tried without waiting, so that one another holds is refused (FolhaEmUso naming it and who
// holds it) before anything is written.
void ReservaTodasAsFolhas(bd::Transacao& t, bd::Conexao& con, Trabalho trabalho);

// Whether another holds the period now (the hold is taken and let go at once); true after
// telling the clerk who. What changes the period outside a run asks this before it writes.
// Throws bd::ErroBanco when the row cannot be read.
bool RecusaFolhaEmUso(bd::Conexao& con, const Periodo& periodo);

// Every tool that writes payroll data asks this, on the main connection, before it asks the
// clerk anything: true, after telling the clerk, when the period is closed or another work
// holds it. A period that cannot be read refuses too (the failure is logged and shown). The
// tool's own hold checks both again when it writes.
bool RecusaFolhaFechada(const Periodo& periodo);

// A tool that writes no period's rows but what a run of the period reads (the plan's
// references) asks this instead: a closed period is no reason to refuse it; another work
// holding the period is (told to the clerk, true), and so is a period that cannot be read.
bool RecusaFolhaOcupada(const Periodo& periodo);

}  // namespace regras
