#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/dados/Progresso.h"

namespace bd {
class Conexao;
class ErroBanco;
}  // namespace bd

namespace esquema {

// The schema upgrade: one fixed, ordered list of statements that adds the columns, tables,
// keys and audit procedures the system uses to any database of the system, run any number
// of times. Statements 1 to 208 are the list every installation has always run; 209 widens
// USUARIOS.SENHA to hold a password hash; 210 and 211 add to databases that predate them
// the period indexes of the month records and entries, which the payroll reads whole; 212
// and 213 make the payslip-service codes (receipt types, payslip batches) unique.
const QStringList& ComandosAtualizacao();

// How one statement ended.
enum class DesfechoComando {
  Executado,
  // What it creates is already there (or what it drops is already gone): the normal
  // outcome on an up-to-date database, never reported.
  JaAplicado,
  Falhou,
};

// Whether the engine refused a statement only because its work is already done: a table,
// column, index, constraint or procedure of that name (or the table's primary key on those
// columns) exists, or the procedure to drop does not.
bool ErroDeComandoJaAplicado(const bd::ErroBanco& erro);

struct FalhaComando {
  int numero = 0;  // from 1
  QString comando;
  QString mensagem;  // the database's
  // The connection was lost in this statement: neither it nor any after it ran.
  bool conexaoPerdida = false;
  // The engine's error when a fault of the machine (a full disk, a permission) failed this
  // statement: every one after would meet it too, and none of them ran.
  std::shared_ptr<const bd::ErroBanco> maquina = nullptr;
};

// Runs the list on a connection, one statement at a time, each committed on its own: a
// failed statement leaves the earlier ones in force and the run goes on. Only the real
// failures are kept, for the caller to show.
class AtualizacaoBanco {
 public:
  explicit AtualizacaoBanco(bd::Conexao& conexao) : conexao_(conexao) {}

  static int quantidade() { return int(ComandosAtualizacao().size()); }

  // Statement `numero` (from 1); a real failure's message goes to `mensagem` and to the
  // log. A statement that adds several columns adds each one that is missing.
  DesfechoComando executar(int numero, QString* mensagem = nullptr);

  // The whole list in order; the statements that failed for real. `antes` is told each
  // statement's number (of quantidade()) just before it runs.
  QList<FalhaComando> executarTodos(const Progresso& antes = {});

 private:
  DesfechoComando executarTexto(int numero, const QString& sql, QString* mensagem);

  bd::Conexao& conexao_;
  std::shared_ptr<const bd::ErroBanco> maquina_;
};

// One text for the user: each failed statement's number and the database's message, at most
// `limite` of them (the rest are counted); a run cut by a lost connection or a fault of the
// machine ends naming the cause, the statements that did not run and what they add. What to do then
// is the caller's to say.
QString DescreveFalhas(const QList<FalhaComando>& falhas, int limite = 20);
// Whether the run stopped at a lost connection or a fault of the machine (the last failure
// says where).
bool AtualizacaoInterrompida(const QList<FalhaComando>& falhas);
// "Os comandos 100 a 213 não foram executados: ..." for a run that stopped before `numero`.
QString ComandosNaoExecutados(int numero);

}  // namespace esquema
