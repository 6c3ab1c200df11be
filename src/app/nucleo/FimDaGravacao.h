#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "app/dados/CausaDaMaquina.h"

class QLoggingCategory;

namespace bd {
class ErroBanco;
}

// How every work that writes to the database ends when it fails: by its cause, in the clerk's
// words, with what it wrote, what it did not and what to do again. A lost connection is told as
// lost, a conflict names who held the row, a refusal of the database says what it refused, and
// the system's own refusals keep their words; the engine's text and codes go to the log.

enum class CausaDaFalha {
  ConexaoPerdida,   // the connection is gone (bd::ErroBanco::conexaoPerdida)
  Conflito,         // another workstation held a row (bd::ErroBanco::conflito)
  Maquina,          // the machine: a full disk, a permission, memory (FalhaDaMaquinaDe)
  RecusaDoBanco,    // the database refused the statement (bd::ErroBanco::recusaDoBanco)
  RecusaDoSistema,  // the system refused, in its own words (ErroFolha, Recusa)
  Falha,            // anything else: a fault of the program
};
CausaDaFalha CausaDe(const std::exception& erro);

// The fault of the machine behind an error (bd::ErroBanco::causaDaMaquina, a failed
// allocation); none for any other. Every later row of a work would meet it too: a work that
// writes row by row stops at the first.
std::optional<bd::FalhaDaMaquina> FalhaDaMaquinaDe(const std::exception& erro);

// The cause as a clause after "não terminou:": "a conexão com o banco de dados foi perdida (o
// servidor do banco de dados a encerrou ou parou, ou a rede falhou)", "um dos registros está
// sendo gravado pelo cálculo da folha em outra estação de trabalho", "o banco de dados recusou a
// gravação: ...", or the system's own text.
QString TextoDaCausa(const std::exception& erro);

// What a work that writes tells when it fails.
struct FimDaGravacao {
  // The work as the message opens it: "o lançamento do evento 301 na folha 03/2020".
  QString trabalho;
  // What it had written when it stopped, in sentences; empty when nothing.
  QString gravado;
  // What it did not write, in sentences: "Nenhum lançamento foi gravado."
  QString naoGravado;
  // What to do again once the cause is dealt with: "lance o evento de novo".
  QString refazer;
  // The end of the session that must come first when the connection is lost: the program
  // cannot open it again ("Feche o sistema, entre de novo e ..."); the installation tool
  // has its own ("Execute o comando de novo").
  QString depoisDaConexaoPerdida = QStringLiteral("Feche o sistema, entre de novo");

  // "Atenção, <trabalho> não terminou: <causa>.", then what was and was not written, then
  // what to do. A refusal of the system with nothing written keeps its own words.
  QString mensagem(const std::exception& erro) const;
};

// Shows the end: a warning for a refusal the clerk can act on (a conflict, the system's own), the
// error box otherwise.
void MostraFimDaGravacao(const FimDaGravacao& fim, const std::exception& erro);

// Runs a work that writes: a failure is logged under the library's category with `contexto`
// (the engine's text and codes) and its end shown (MostraFimDaGravacao). False when it failed.
bool ExecutaGravacao(const QLoggingCategory& (*categoria)(), const QString& contexto,
                     const FimDaGravacao& fim, const std::function<void()>& corpo);
