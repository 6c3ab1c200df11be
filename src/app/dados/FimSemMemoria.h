#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>
#include <exception>
#include <optional>

// How a process of the system ends when the computer's memory runs out: by telling it, never
// by an abort or in silence. Where it can still show something it tells the clerk (the work's
// own end, the program's box); where it cannot (an exception no one can catch, the engine's
// client giving up inside a call, a box that cannot even be started), it leaves a note in the
// program folder, written without taking memory, and the next start shows it once
// ("Atenção, a última execução terminou porque a memória do computador acabou …") and removes
// it. The note is each run's own, named by its computer, its account and its process: several
// workstations, several clerks of one computer, or two runs of one clerk may share the folder.
// It is reserved at start, while the disk has room (written whole, at its size, saying
// "reservado"), and told by overwriting it in place, so that a disk full by the time memory
// runs out does not keep it from being left; a normal end removes it, and the reserve a killed
// run left tells nothing (the next start removes it without a word).
namespace memoria {

// Whether `erro` says that memory ran out: a failed allocation, or the standard library's
// refusal to start a thread or take a resource for want of room (ENOMEM, EAGAIN).
bool FaltaDeMemoria(const std::exception& erro);

// Exit status of a process ended so: neither an abort's (134) nor a normal end's.
inline constexpr int kSaidaSemMemoria = 75;

// Why the last run ended, as its note says.
enum class MotivoDoFim {
  SemMemoria = 1,    // the computer's memory ran out
  ChamadaPresa = 2,  // a call into the database did not come back, and the notice could not be
                     // shown
};

// First thing in main, before any thread exists: a reserve of memory given back when memory
// runs out (so that what tells it has room), operator new's handler (the first failed
// allocation leaves the note, then fails as it would), the handler of std::terminate and of an
// abort (an exception no one caught, or thrown through a close or a destructor: with memory
// gone the process ends so, telling it; otherwise as before). `fim` is the line the process
// writes on its error output when it ends so (UTF-8, a literal: kept, never copied).
void PreparaFimSemMemoria(const char* fim);

// Where this process leaves its note (the program folder), once it is known; until then an end
// by memory writes only its line on the error output. Reserves the note there (held, with a
// lock, for as long as the process lives); where it cannot (the disk is full already, the
// folder takes no writing), it is logged, and the note is made only when it must be. Takes
// memory: call at start.
void DefineLocalDoAviso(const QString& pasta);

// This process's note ("ultima-execucao.<computador>.<conta>.<processo>.txt" in the folder
// given), once DefineLocalDoAviso has placed it; empty before.
QString ArquivoDoAviso();

// Memory ran out in this process (an allocation failed, a thread or a program could not be
// started): from now on its note says so, until it ends normally (DesarmaAviso).
// Async-signal-safe.
void MemoriaAcabou() noexcept;
bool MemoriaAcabouAqui() noexcept;
// How many times it did so far: a program that ends normally keeps its note only when memory
// ran out while it closed (after the clerk could be told anything).
unsigned VezesQueAcabou() noexcept;

// Gives the reserve back (once; later calls do nothing).
void LiberaReserva() noexcept;

// Leaves the note now. Async-signal-safe, with no memory taken: the reserve overwritten in
// place and synced; with none reserved, a file written beside its place, synced and renamed
// over it.
void DeixaAviso(MotivoDoFim motivo) noexcept;

// Ends the process now because memory ran out: the note left, the line written, the exit
// status kSaidaSemMemoria. Async-signal-safe.
[[noreturn]] void EncerraSemMemoria() noexcept;

// The process ends normally, having told what it had to: its reserve goes, and the note it
// left, if any, with it.
void DesarmaAviso() noexcept;

// The note a run of this computer and account that has ended left in `pasta`.
struct AvisoDaUltimaExecucao {
  MotivoDoFim motivo = MotivoDoFim::SemMemoria;
  QDateTime quando;  // local time; invalid when the note does not say
  QString arquivo;
};
// Every such note that tells why its run ended, oldest name first. A run still going (this one,
// another clerk's window of the same account) keeps its own; the reserve of a run killed, which
// tells nothing, is removed on the way.
QVector<AvisoDaUltimaExecucao> LeAvisosDaUltimaExecucao(const QString& pasta);
// Takes the note away (and what a write of it cut short left beside it): true when this caller
// is the one to tell it, false when another start took it first. One that cannot be removed is
// logged and told all the same.
bool RemoveAvisoDaUltimaExecucao(const AvisoDaUltimaExecucao& aviso);

// What a run cut short by memory left written, as a sentence: what the database had committed
// stays, the rest does not, and a file being made was not put in place.
QString OQueFicou();

// What the next start tells the clerk: why the last run ended, when, what may not have been
// written, and what to do.
QString TextoDoAviso(const AvisoDaUltimaExecucao& aviso);

}  // namespace memoria
