#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "app/dados/ErroFolha.h"

// The one way a file of the system is put in place, and what every file writer says when a
// file cannot be written: which file and why, in the clerk's words. Qt's own text for a full
// disk or a read-only folder is often "Unknown error" (a short write leaves no error behind), so
// these calls read the system's error number right after the call that failed, judge it by the
// one judge of the machine's faults (app/dados/CausaDaMaquina.h) and, when it says nothing, look
// at the folder itself. The test tst_porta_arquivo fails on any other writer of a file.
namespace gravacao {

namespace acesso {
struct Atributos;
}

// A file that could not be written. The text names the file and the cause; the system's own
// text goes to the log (detalhes).
class ErroGravacao : public ErroFolha {
 public:
  ErroGravacao(const QString& texto, QString sistema);
  QString detalhes() const override { return sistema_; }

 private:
  QString sistema_;
};

// "Não foi possível gravar o arquivo <arquivo>: <causa>." `erroSistema` is errno just after
// the failed call (0 when unknown), `erroQt` and `textoQt` what the device reported.
QString MensagemNaoGravou(const QString& arquivo, int erroSistema,
                          QFileDevice::FileError erroQt = QFileDevice::NoError,
                          const QString& textoQt = {});

// "Não foi possível criar a pasta <pasta>: <causa>.", the cause named where it lies: the
// folder on the way that refused, or a file standing in a folder's place.
QString MensagemPastaNaoCriada(const QString& pasta, int erroSistema);

// A file written whole or not at all. It is written beside its place under a temporary name
// of its own ("<nome>.<marca>.gravando", made only where no file of that name is; a long name
// gives it as much of itself as fits, so any name the disk takes is written), every
// write checked; completa() then writes out what is held, syncs it to the disk and closes it,
// each step checked, and only poeNoLugar() renames it over the file of that name, in one step
// that replaces it. Until then the earlier file stays as it was; a failure anywhere throws
// ErroGravacao naming the file (the name the clerk knows) and the cause, and the temporary file
// is removed when the object goes. So a file is told written only when all of it is on the
// disk. (QSaveFile is not used: with Qt 6.4 its commit() says true when the last buffer did not
// reach a full disk, and puts the cut file in place.)
//
// Two writers of one file (two workstations exporting into one shared folder) never share a
// temporary file: the last rename wins, and each put a whole file in place. The temporary file
// is locked while its writer lives (a lock the system lets go of when the process ends, killed
// too, and that a network folder's server keeps where it takes locks), so the next writer of
// the file removes what a killed writer of it left and never a living writer's.
//
// The path is taken as the system takes it (a ".." after a link is the folder above the link's
// target). A link is followed to its end (a chain too): the file it points at is the one
// replaced, its temporary file made beside it (on its disk), and the link stays a link. A link
// to a file that is not there, or into a folder that is not there, is refused naming both. A
// file with other names on its disk (hard links, as a backup made with "cp -al" leaves) is
// replaced under this name, the others keeping the earlier content, and the clerk is told so
// (Atencao, through the one way every message goes) once it is in place. Whether a new name fits
// its disk is the disk's to say (it counts in bytes, UTF-16 units or characters), before
// anything is written.
// The earlier file's permissions, group, owner, access control list and extended attributes
// are kept where the account may set them; where keeping what the account may not set would
// take from someone what the earlier file gave, or lose an attribute, it is refused before
// anything is written.
class ArquivoInteiro {
 public:
  // Creates the temporary file; throws ErroGravacao when it cannot, or when the file cannot be
  // replaced as it is (a link that leads nowhere, a name longer than the disk takes, a group,
  // owner or attribute the account cannot keep).
  explicit ArquivoInteiro(const QString& caminho);
  ~ArquivoInteiro();
  ArquivoInteiro(const ArquivoInteiro&) = delete;
  ArquivoInteiro& operator=(const ArquivoInteiro&) = delete;

  // Throws ErroGravacao when the bytes (or earlier ones held) could not be written.
  void grava(QByteArrayView bytes);
  // The file as a device, for a writer that writes by itself (QPdfWriter): a failed write
  // answers -1 and is kept, and completa() throws it.
  QIODevice& dispositivo();
  // The whole file on the disk, closed; throws ErroGravacao for a write, the sync or the close
  // that failed.
  void completa();
  // Renames the completed file over its place (completing it first), then syncs the folder;
  // then tells the clerk of other names of the file that keep the earlier content.
  void poeNoLugar();
  void conclui() { poeNoLugar(); }

  const QString& caminho() const { return caminho_; }

 private:
  class Saida;
  void acumula(const char* dados, qint64 n);
  void despeja();
  [[noreturn]] void falha() const;

  void confereDestino() const;
  qulonglong outrosNomes() const;
  void cria();
  void mantemAcesso();
  void passaAtributos(const acesso::Atributos& anteriores);
  void confereTemporario() const;
  void largaTemporario();

  QString caminho_;  // as the clerk knows it
  QString destino_;  // the file replaced (a link's target, to its end), as the system reaches it
  QString pasta_;    // its folder
  QString nome_;     // its name
  // The file a failed call is judged at: caminho_, unless the system reaches another file than
  // its letters say (a link, a ".." after a link).
  QString lugar_;
  QString temporario_;      // where it is written until it is put in place
  qsizetype limite_ = 255;  // the longest name of a temporary file in its folder
  QFile arquivo_;
  QByteArray pendente_;
  std::unique_ptr<Saida> saida_;
  // A second descriptor of the temporary file, holding its lock until it is put in place or
  // removed (the file itself is closed once complete); -1 when none.
  int trava_ = -1;
  qint64 escritos_ = 0;
  bool criado_ = false, completo_ = false, colocado_ = false;
  // The first failure, kept until it is told.
  bool falhou_ = false;
  int erro_ = 0;
  QFileDevice::FileError erroQt_ = QFileDevice::NoError;
  QString textoQt_;
};

// While one lives, what the files put in place meanwhile tell the clerk (their other names on
// the disk) is gathered and told once when it goes: a set of files put in place together says it
// in one message. Without one, each file tells it as it is put in place.
class AvisosJuntos {
 public:
  AvisosJuntos();
  ~AvisosJuntos();
  AvisosJuntos(const AvisosJuntos&) = delete;
  AvisosJuntos& operator=(const AvisosJuntos&) = delete;

  struct Aviso {
    QString arquivo;  // as the clerk knows it
    qulonglong outros = 0;
  };

 private:
  std::vector<Aviso> avisos_;
  std::vector<Aviso>* anteriores_;
};

// Removes what killed writers left in `pasta`: the temporary files of the file `nome`, or of
// every file when `nome` is empty. A temporary file a living writer holds (its lock taken) is
// kept, and so is one whose writer cannot be told (a file system without locks). In a folder
// the account may write but not list, the names the file's writers take are looked at one by
// one (those of other files stay to their own writers).
void RemoveRestos(const QString& pasta, const QString& nome = {});

// Makes `pasta` and the folders above it that are missing; one that exists is kept.
void CriaPasta(const QString& pasta);

// "Não foi possível pôr o arquivo <origem> em <destino>: <causa>." `erroSistema` is errno just
// after the rename that failed (EEXIST when `destino` was found in the way).
QString MensagemNaoRenomeou(const QString& origem, const QString& destino, int erroSistema);
// Gives `origem`, a file another writer made whole (the database engine), the name `destino`,
// refusing a `destino` that exists: nothing is written over. The check comes before the rename,
// so the caller must hold what keeps anyone else from making `destino` meanwhile (the
// installation holds its folder's creation lock).
void Renomeia(const QString& origem, const QString& destino);
// Writes what the system holds of a file another writer made (the database engine's) to the
// disk; throws ErroGravacao naming it when that fails.
void Sincroniza(const QString& arquivo);
// Writes a folder's entries (the renames just made in it) to the disk. A failure is logged
// only: the files are whole and in place, and some file systems sync no folder.
void SincronizaPasta(const QString& pasta);

// For the tests of the faults a test cannot make on demand (a disk that fills at the last
// write, for an account that may mount no small disk): asked at each step with the name the
// clerk knows, an error number it returns (not 0) is what that step meets instead of doing it.
// Returns the one it replaces; an empty one (the default) injects nothing. Sonda is asked while
// the file that asks the disk whether it takes a long new name stands (made, not yet removed):
// what it returns is the disk's answer.
enum class Etapa { Abertura, Escrita, Sincronia, Troca, Sonda };
using InjecaoNaGravacao = std::function<int(Etapa etapa, const QString& arquivo)>;
InjecaoNaGravacao InjetaNaGravacao(InjecaoNaGravacao injecao);

}  // namespace gravacao
