#pragma once

#include <QString>

namespace bd {

class ErroBanco;

// The one judge of what the database engine's error means to the clerk. Every code the system
// knows (ErroBanco's constants) is told by its cause in Portuguese: a fault of the machine
// (ErroBanco::causaDaMaquina: memory, a full disk, a permission, a server that does not
// answer), a lost connection, a row another workstation held, what the database refused, a file
// that is no database. The engine's own (English) text goes to the log; only an error none of
// whose codes the system knows quotes it, after saying that the database answered with an
// error.

// What the database refused, in words, from its codes and arguments: "já existe um registro com
// a mesma chave em BANCOS (IDBANCO = '00007')", "um texto é maior do que a coluna aceita (cabem
// 5 caracteres, o texto tem 7)", a trigger's own text; empty when the codes say no more.
QString MotivoDaRecusaDoBanco(const ErroBanco& erro);

// The cause as a clause: "a memória do computador acabou", "o banco de dados recusou o comando:
// já existe um registro com a mesma chave", "o arquivo não é um banco de dados do Firebird, ou
// está danificado"; for codes it does not know, "o banco de dados respondeu com o erro
// N (\"Dynamic SQL Error …\")", N being its first code.
QString CausaDoMotor(const ErroBanco& erro);

// What a statement names that the database lacks, from the engine's codes and arguments: "a
// tabela" ACUMULOS, "a coluna" IDEVENTO (without the table's alias the statement gave it), "o
// procedimento" X, also one whose parameters differ; none for any other failure.
struct QueFalta {
  QString oQue, nome;       // the name may be empty where the engine gave none
  bool parametros = false;  // the procedure is there, with other parameters
};
std::optional<QueFalta> QueFaltaNoBanco(const ErroBanco& erro);

// The clauses CausaDoMotor tells, for the ends that say them in their own sentence: a lost
// connection, and a row another workstation saved at the same time.
QString TextoDaConexaoPerdida();
QString TextoGravadoAoMesmoTempo();

// What to do about a cause of the engine's own that the clerk's side can deal with, as a
// sentence: a database shut down by its administrator, one of another engine version, one a
// server answered is unavailable there. Empty for any other (a fault of the machine says its
// own, OQueFazer).
QString OQueFazerNoMotor(const ErroBanco& erro);

// The error as the clerk reads it, in sentences: the cause, and for a fault of the machine, a
// conflict or a cause OQueFazerNoMotor knows, what to do ("A memória do computador acabou.
// Feche outros programas.").
QString TextoDoMotor(const ErroBanco& erro);

}  // namespace bd
