#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <optional>

namespace bd {

// What of the machine stopped a work, rather than the database's answer: each is met again by
// every later row of the work until someone deals with it, so a work stops at the first.
enum class CausaDaMaquina {
  SemEspaco,                 // no space left on the disk
  ArquivoGrandeDemais,       // the file passed the largest size its disk's file system takes
  SomenteLeitura,            // the disk (its file system) takes no writing at all
  SemPermissao,              // the account may not read or write a file or folder
  ArquivoInexistente,        // no such file or folder
  PastaDeBloqueio,           // the database engine's lock folder cannot be used
  ServidorSemResposta,       // the server did not answer, or could not be reached
  ServidorDesconhecido,      // the server's name is not found in the network's names
  InstaladorConcorrente,     // another installation runs in the same folder
  SemMemoria,                // the computer's memory ran out
  CotaEsgotada,              // the account's disk quota ran out (the disk may have room)
  SistemaDeArquivosIncapaz,  // the disk's file system lacks an operation (FAT: no chmod)
  FalhaDoDisco,              // the disk (or the network folder's server) failed a read or write
  DiscosDiferentes,          // a rename would move the file from one disk to another
  NomeLongoDemais,           // the name, or the path to it, is longer than the disk takes
  AtalhosEmCiclo,            // too many links on the way, or links pointing at each other
  EmUso,                     // another program holds the file (running it, a lock, a mount)
  PastaNoLugar,              // a folder stands where the file goes
  ArquivosAbertosDemais,     // the program or the computer may open no more files
  Interrompida,              // the system interrupted the call (after the retries)
  ConexaoComODisco,          // a network folder's server: gone, changed under it, no lock
  DiscoDesligado,            // the disk is not there (taken out, turned off)
  NomeInvalido,              // a character in the name the disk's file system does not take
  JaExiste,                  // a file stands where a new one was to be made
  PastaCheia,                // a folder holds the most entries its file system takes
};

struct FalhaDaMaquina {
  CausaDaMaquina causa;
  // The file, folder or server it names; empty when not known.
  QString local;
  // For a permission: whether writing (rather than reading) was refused.
  bool gravacao = true;
  // Met at the database's files, whose advice speaks of them; false for the system's other
  // files (settings, generated files), whose advice names the file.
  bool banco = true;
  // For a file system that lacks an operation: its type as the system names it ("vfat").
  QString sistemaDeArquivos = {};
  // For a name longer than the disk takes: the file's own name, in a folder that is there by a
  // path of a length the system takes (not the path to it).
  bool soONome = false;
  // For a name the disk does not take: the characters of it that the disks of Windows' kind
  // refuse (FAT, exFAT, NTFS, a Windows share), as the clerk reads them ("\"?\"", "U+0009"),
  // once each, in the order of the name.
  QStringList caracteres = {};
  // ... or, where it holds none, the end such disks refuse: "ponto", "espaço".
  QString final = {};
  // ... or, where a plain name was taken in the same folder, the name's characters outside
  // letters without accents, digits and plain signs ("ç", "ã"), one of which the disk refused.
  QStringList foraDoSimples = {};
};

// The cause of the system's error number (errno, or a Windows error code when `windows`) of a
// call on `local`; none for a number that names no fault of the machine. A refusal to make
// `local` (`gravacao`) is judged by the facts, not by the number alone, since each driver of a
// disk gives its own number for a name it does not take (FAT and exFAT through FUSE EPERM or
// ENOENT, the kernel's EINVAL): a name that is not there and holds a character such disks
// refuse, in a folder that is there, is told as the name; one refused by EPERM or EACCES only
// where the account may write the folder and a plain name is taken there (a folder of a plain
// name made and removed at once). Any other is told as before (a permission as a permission).
std::optional<FalhaDaMaquina> FalhaDoSistema(int numero, const QString& local, bool gravacao,
                                             bool windows = false);

// The same for a file of the system's own, not the database's: a settings file, a generated
// file (`arquivo`, or for a write the file to be written in its folder).
std::optional<FalhaDaMaquina> FalhaDoArquivo(int numero, const QString& arquivo, bool gravacao);
// Why the lock file `arquivo` could not be made: its error and errno just after tryLock
// (QLockFile says PermissionError for a closed folder and a read-only disk alike). None when
// another holds it (no fault of the machine) or nothing names a cause.
std::optional<FalhaDaMaquina> FalhaDaTrava(QLockFile::LockError erro, int numero,
                                           const QString& arquivo);

// The fault as a clause for the clerk: "não há espaço livre no disco que guarda o arquivo
// …/SOLVANE.FDB".
QString TextoDaFalha(const FalhaDaMaquina& falha);
// The fault of a system's file (FalhaDoArquivo) as a clause after a message that already names
// the file: "não há espaço livre no disco", "sem permissão de gravação na pasta …".
QString TextoNoArquivo(const FalhaDaMaquina& falha);
// A system's error number that names none of the causes above, for the clerk: "o sistema
// operacional respondeu com o erro 5"; the system's own text is the log's.
QString TextoSemCausa(int numero);
// What to do before the work is done again, as a sentence: "Libere espaço nesse disco."
QString OQueFazer(const FalhaDaMaquina& falha);

}  // namespace bd
