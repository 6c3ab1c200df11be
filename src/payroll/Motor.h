#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "app/dados/CausaDaMaquina.h"
#include "app/dados/Progresso.h"
#include "payroll/Contexto.h"

namespace bd {
class Conexao;
class Transacao;
}  // namespace bd

// The run over all employees of a period: each employee with a month record in the period
// is read, calculated and stored on his own (in batches of a few milliseconds, see
// LoteServidores), secondary bonds before their main bond; an employee that fails keeps
// what it had and is listed at the end; the run goes on. The run holds its period
// (regras::ReservaFolha) from start to end, and stores each employee after locking his month
// record (regras::SqlTravaMensal) and reading every input of his calculation again (month
// record, his row, entries, dependants, absence and maternity periods), in the same
// transaction: what another workstation commits meanwhile is calculated and kept; when
// another workstation holds him past the bounded wait, or was saving him at that very
// moment, he is listed as not calculated, naming who held him.
namespace calculo {

struct FalhaServidor {
  QString servidor;
  QString nome;      // empty when it could not be read
  QString mensagem;  // for the clerk
  QString detalhe;   // the database's own text when the message is the system's, else empty
};

struct ResumoExecucao {
  bool folhaFechada = false;  // nothing was calculated
  // The connection to the database was lost: the run stopped there. The employees of the
  // batch it was storing are listed; those after them were not tried.
  bool conexaoPerdida = false;
  // A fault of the machine (a full disk, a permission, memory) failed an employee: every one
  // after would meet it too, and the run stopped there. He and those after were not stored.
  std::optional<bd::FalhaDaMaquina> maquina = std::nullopt;
  int total = 0;       // employees of the period
  int calculados = 0;  // calculated and stored
  int naoGravados() const { return total - calculados; }
  QVector<FalhaServidor> falhas;
  // What made contributions come out as zero without a failure: a contribution event that
  // the run entered for someone whose statutory table has no version in force at the
  // period's date, or whose base lists no event; and the built-in events valued at zero for
  // employees who have a reason for them (EventosZerados), by event and why; the salaries
  // taken from a reference their plan's rows do not single out (ReferenciaDoPlano). Each is
  // logged too.
  QStringList avisos;
};

class Motor {
 public:
  explicit Motor(bd::Conexao& con) : con_(con) {}

  // Calculates and stores every employee of the period. Throws regras::FolhaEmUso when
  // another run holds the period, bd::ErroBanco when the run cannot start (its reads fail).
  ResumoExecucao calcula(const Periodo& periodo, const Ajustes& ajustes,
                         const Progresso& progresso = {});

  // Called with each employee once his month record is locked and read again, before he is
  // calculated and stored in that transaction: where a test steps another workstation. An
  // employee found held at another workstation is read again, and this is called again.
  void aoReler(std::function<void(const QString& servidor)> f) { aoReler_ = std::move(f); }

 private:
  bd::Conexao& con_;
  std::function<void(const QString&)> aoReler_;
};

// The run's failure for an employee it calculated and stored but whose batch the database
// did not commit (the connection lost): he is as he was.
QString MensagemCalculoNaoGravado(const QString& servidor, const QString& nome);
// The run's failure for an employee whose store the database refused with an error of its
// own (a trigger's exception, a constraint), not a conflict: its text goes to the log.
QString MensagemCalculoRecusadoPeloBanco(const QString& servidor, const QString& nome);

struct EstadoPeriodo;

// The period of a calculation from its PARAMETROS row. Throws ErroFolha (the rules' refusal
// of a period that cannot be dated) when its entries cannot be dated, or when the thirteenth
// salary's history year in the row is no year.
PeriodoDoCalculo MontaPeriodoDoCalculo(const EstadoPeriodo& e, const Periodo& periodo,
                                       const Ajustes& ajustes);

// What one employee's calculation reads of others, straight from the database: the stored
// credits of its other bonds, the stored alimony retentions of its payer, its SEFIP month's
// entries, in period "13" its history of the year, and the schemes of its month records of the
// year that a thirteenth salary counts its twelfths by. The register's run uses it; the run
// over all employees answers the same from memory. Throws bd::ErroBanco.
Fontes FontesDoServidor(bd::Conexao& con, const PeriodoDoCalculo& p, const Ficha& f);

// One employee's record for the period as stored (none without a month record in it).
// Throws bd::ErroBanco.
std::optional<Ficha> FichaDoServidor(bd::Conexao& con, const QString& servidor,
                                     const Periodo& periodo);

// Every employee with a month record in the period, as stored, in the run's order.
// Throws bd::ErroBanco.
QVector<Ficha> FichasDoPeriodo(bd::Conexao& con, const Periodo& periodo);

// The dependants and the absence and maternity periods of the employees with a month
// record in the period, by employee (each in its key order), one query per table; rows of
// anyone else are not read. Throws bd::ErroBanco.
struct DetalhesDoPeriodo {
  QHash<QString, QVector<Dependente>> dependentes;
  QHash<QString, QVector<Afastamento>> sustados, maternidades;
};
DetalhesDoPeriodo LeDetalhesDoPeriodo(bd::Conexao& con, const Periodo& periodo);

// Writes employees' months (entries and month record), each in one transaction, with its
// statements prepared once: the run's store, and the floor its benchmark measures.
class Gravador {
 public:
  Gravador(bd::Conexao& con, const Periodo& periodo);
  ~Gravador();
  // `guardados` are the employee's entries as the database holds them: the typed ones that
  // `f` still has unchanged are not written again. Throws bd::ErroBanco, or ErroFolha when
  // the update of the month record does not change exactly one row; nothing of the employee
  // is written then.
  void grava(const Ficha& f, const QVector<Lancamento>& guardados);
  // The same inside the caller's transaction, which the caller commits.
  void grava(bd::Transacao& t, const Ficha& f, const QVector<Lancamento>& guardados);

 private:
  struct Comandos;
  bd::Conexao& con_;
  Periodo periodo_;
  std::unique_ptr<Comandos> cmd_;
};

}  // namespace calculo
