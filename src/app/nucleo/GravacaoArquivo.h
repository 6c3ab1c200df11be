#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include "app/dados/ErroFolha.h"

class QSaveFile;

// What every file writer does when a file cannot be written: say which file and why, in the
// clerk's words. Qt's own text for a full disk or a read-only folder is often "Unknown error"
// (a short write leaves no error behind), so these calls read the system's error number right
// after the call that failed and, when it says nothing, look at the folder itself.
namespace gravacao {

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

// Each throws ErroGravacao naming `arquivo`, the name the clerk knows (a temporary file is
// reported under the name it was to take).
void Abre(QFileDevice& f, const QString& arquivo);  // for writing, emptied
void Grava(QFileDevice& f, const QByteArray& bytes, const QString& arquivo);
void Descarrega(QFileDevice& f, const QString& arquivo);  // flush
void Confirma(QSaveFile& f);
// Puts `de` in the place of `para` in one step: `para`, when it exists, is replaced, never
// removed first, so that a crash leaves one of the two whole.
void Substitui(const QString& de, const QString& para);
// Makes `pasta` and the folders above it that are missing; one that exists is kept.
void CriaPasta(const QString& pasta);

// "Não foi possível pôr o arquivo <origem> em <destino>: <causa>." `erroSistema` is errno just
// after the rename that failed (EEXIST when `destino` was found in the way).
QString MensagemNaoRenomeou(const QString& origem, const QString& destino, int erroSistema);
// Gives `origem` the name `destino`, refusing a `destino` that exists: nothing is written over.
// The check comes before the rename, so the caller must hold what keeps anyone else from making
// `destino` meanwhile (the installation holds its folder's creation lock).
void Renomeia(const QString& origem, const QString& destino);

}  // namespace gravacao
