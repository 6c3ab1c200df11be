#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <map>
#include <utility>

#include "app/arquivos/Problemas.h"
#include "app/dados/Parametros.h"
#include "app/dados/Periodo.h"
#include "app/dados/Valor.h"

namespace bd {
class Transacao;
}

// Which employees a file of persons takes from the month records of its periods, declared
// once per file: the file's own queries take their conditions from the declaration, and at the
// end of a run the declaration names every employee paid in those periods (a month record with
// a gross above zero) that a condition left out, with the reason, as the RAIS names the bonds
// it leaves out. Nobody paid leaves a file in silence.
//
// Conditions are SQL written with their tables' places in braces: {S} the employee
// (SERVIDORES), {M} his month record (MENSAL), and the registers joined to the month record
// under places of their own ({C} its cost centre, ...). Each statement says which alias takes
// each place.
namespace arquivos {

// Place -> alias of one statement: {{"S", "A"}, {"M", "B"}, {"C", "D"}}.
using Apelidos = QList<std::pair<QString, QString>>;

// `sql` with each place in braces replaced by its alias. A place the statement has no alias
// for is a fault of the code (ErroFolha naming it).
QString ComApelidos(QString sql, const Apelidos& apelidos);

// One condition of a file's selection, and why a month record that does not meet it is left
// out.
struct Condicao {
  QString sql;          // true for a month record the file takes
  QStringList valores;  // the SQL of the values the reason quotes
  std::function<QString(const QVector<bd::Valor>&)> motivo;
  // The reason is the month record's (its period is named after it), not the register's.
  bool doMes = true;
  // When given: a month record that fails the condition is named only where this holds; one
  // it does not hold for belongs to another file of the kind (another unit's, another
  // population's) and is not named by this one.
  QString alcance = {};
};

// The month record's situation is "ATIVO": "situação DEMITIDO", "sem situação".
Condicao Ativo();
// The register's flag `coluna` is "S": "marcado N para o SICAP", "não marcado para o SICAP"
// (`para`: "para o SICAP").
Condicao Marcado(const QString& coluna, const QString& para);
// The month record's cost centre {C} is of the autonomous unit :CODIGO_UA / :CNPJ_UA. Only a
// month record without a unit is named ("sem centro de custo", "centro de custo 0003 sem
// unidade autônoma"): another unit's employees are that unit's file's.
Condicao DaUnidade();

// A register a selection's conditions name besides {S} and {M}, joined to the month record by
// its key, which the month record holds in a column of the same name: {"C", "CENTROS",
// "IDCENTRO"} is the month record's cost centre.
struct Juncao {
  QString lugar, tabela, chave;
};
// The month record's cost centre {C}, career plan {P} and work place {L}.
Juncao CentroDoMes();
Juncao PlanoDoMes();
Juncao LocacaoDoMes();

class SelecaoDeServidores {
 public:
  // `juncoes`: the registers the conditions name beyond {S} and {M}. `universo`: what chooses
  // the persons the file is about at all (a cost centre the clerk picked), never named.
  // `titulo`: the heading of those left out in the end message.
  SelecaoDeServidores(
      QVector<Juncao> juncoes, QStringList universo, QVector<Condicao> condicoes,
      QString titulo = QStringLiteral("Servidores pagos no período que não estão no arquivo:"));

  // The file's conditions, joined by AND, with the aliases of its statement: what its WHERE
  // takes.
  QString onde(const Apelidos& apelidos) const;

  // For a file whose own query reads the paid month records it leaves out as well, so that no
  // second pass over the period is needed (DeixadosDaSelecao tells them apart): its WHERE, the
  // month records it takes and those paid that it leaves out and names...
  QString ondeComDeixados(const Apelidos& apelidos) const;
  // ... and the columns to add after its own: whether the record is left out, then what tells
  // why.
  QString colunasDosDeixados(const Apelidos& apelidos) const;
  int quantasColunasDosDeixados() const;

  // Into `lista`, each employee paid in `periodos` whom a condition left out, once, with every
  // reason (a month record's with its periods: "situação DEMITIDO na folha 03/2020"), in
  // registration order. `parametros`: the values the file's conditions bind (those the check
  // does not use are left out). One query over the periods' month records, read row by row,
  // after the keys of the joined registers that meet their conditions (a few cost centres or
  // plans); a record is joined to the rest only once a condition failed for it. Throws
  // ErroFolha.
  void nomeiaDeixados(bd::Transacao& t, const QVector<Periodo>& periodos,
                      const bd::Parametros& parametros, ListaProblemas& lista) const;

 private:
  friend class DeixadosDaSelecao;

  QVector<Juncao> juncoes_;
  QStringList universo_;
  QVector<Condicao> condicoes_;
  QString titulo_;
};

// The month records a file's own query read (see SelecaoDeServidores::ondeComDeixados) that
// the file leaves out, told apart row by row and named at the end in registration order.
class DeixadosDaSelecao {
 public:
  explicit DeixadosDaSelecao(const SelecaoDeServidores& selecao) : selecao_(selecao) {}

  // Whether the row (a bd::Linha or bd::Cursor whose columns from `primeira` are
  // colunasDosDeixados()) is a record the file leaves out; then it is noted with `quem()`: the
  // employee and the record's period (std::pair<Dono, Periodo>).
  template <class Fonte, class Quem>
  bool deixa(const Fonte& linha, int primeira, const Quem& quem) {
    if (linha.valor(primeira).inteiro() == 0) return false;
    QVector<bd::Valor> colunas;
    for (int i = 1; i < selecao_.quantasColunasDosDeixados(); ++i)
      colunas << linha.valor(primeira + i);
    const auto [dono, periodo] = quem();
    anota(dono, periodo, colunas);
    return true;
  }
  // Into `lista`, under the selection's heading.
  void nomeia(ListaProblemas& lista) const;

 private:
  void anota(const Dono& dono, const Periodo& periodo, const QVector<bd::Valor>& colunas);

  struct Deixado {
    Dono dono;
    QStringList motivos;
    QHash<QString, QStringList> folhas;
  };
  const SelecaoDeServidores& selecao_;
  std::map<QString, Deixado> porMatricula_;
};

// " na folha 03/2020", " nas folhas 03/2020 e 04/2020".
QString NasFolhas(const QStringList& folhas);

}  // namespace arquivos
