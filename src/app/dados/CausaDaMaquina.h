#pragma once

#include <QString>
#include <optional>

namespace bd {

// What of the machine stopped a work, rather than the database's answer: each is met again by
// every later row of the work until someone deals with it, so a work stops at the first.
enum class CausaDaMaquina {
  SemEspaco,              // no space left on the disk
  ArquivoGrandeDemais,    // the file passed the largest size its disk's file system takes
  SomenteLeitura,         // the disk (its file system) takes no writing at all
  SemPermissao,           // the account may not read or write a file or folder
  ArquivoInexistente,     // no such file or folder
  PastaDeBloqueio,        // the database engine's lock folder cannot be used
  ServidorSemResposta,    // the server did not answer, or could not be reached
  InstaladorConcorrente,  // another installation runs in the same folder
  SemMemoria,             // the computer's memory ran out
};

struct FalhaDaMaquina {
  CausaDaMaquina causa;
  // The file, folder or server it names; empty when not known.
  QString local;
  // For a permission: whether writing (rather than reading) was refused.
  bool gravacao = true;
};

// The cause of the system's error number (errno, or a Windows error code when `windows`) of a
// call on `local`; none for a number that names no fault of the machine.
std::optional<FalhaDaMaquina> FalhaDoSistema(int numero, const QString& local, bool gravacao,
                                             bool windows = false);

// The fault as a clause for the clerk: "não há espaço livre no disco que guarda o arquivo
// …/SOLVANE.FDB".
QString TextoDaFalha(const FalhaDaMaquina& falha);
// What to do before the work is done again, as a sentence: "Libere espaço nesse disco."
QString OQueFazer(const FalhaDaMaquina& falha);

}  // namespace bd
