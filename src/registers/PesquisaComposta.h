#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "app/dados/Conexao.h"
#include "app/dados/Parametros.h"

namespace cad {

// How a value is typed, shown and compared, by the column's prefix: N_ money, I_ integer,
// D_ date, anything else text.
enum class TipoValor { Texto, Dinheiro, Inteiro, Data };
TipoValor TipoValorDaColuna(const QString& coluna);

// Whether a typed character is kept in the value edit for this kind of value.
bool TeclaAceitaNaPesquisa(TipoValor tipo, QChar c);

// The value as the readable line shows it and as the condition compares it.
struct ValorPesquisa {
  QString exibido;
  QString comparado;
  bool invalido = false;  // "Atenção, esse valor não é válido!"
};
ValorPesquisa InterpretaValorPesquisa(TipoValor tipo, const QString& digitado);

// A column of a grid: the result column, its title and, where it differs from the value's
// own text, the display mask ("000", "###,##0") and the alignment of its cells.
struct ColunaPesquisa {
  QString coluna;
  QString titulo;
  QString formato = {};
  Qt::Alignment alinhamento = {};
};

// The conditions of a composed search, each kept as a readable line and as a typed
// condition. The statement is the register's base query followed by the conditions, the
// values bound as parameters, so a quote in a value is just a character of the value.
class PesquisaComposta {
 public:
  static const QStringList& Operacoes();  // "Igual a" .. "Contendo", positions 0 to 7
  static inline const QString kLogicaE = QStringLiteral("E");
  static inline const QString kLogicaOu = QStringLiteral("OU");

  explicit PesquisaComposta(QString sqlBase = {}) : base_(std::move(sqlBase)) {}
  void definirBase(const QString& sqlBase) { base_ = sqlBase; }

  // Adds a condition and returns its readable line. `digitado` is the value as typed.
  QString incluir(const QString& logica, const ColunaPesquisa& campo, int operacao,
                  const QString& digitado);
  void excluir(int i);
  void excluirTodas();
  int quantidade() const { return int(condicoes_.size()); }
  QStringList linhas() const;

  QString sql() const;
  bd::Parametros parametros() const;
  // Runs the statement; throws bd::ErroBanco when the database refuses it.
  bd::Linhas executar(bd::Conexao& conexao) const;

 private:
  struct Condicao {
    QString legivel;
    QString trecho;  // the SQL piece, with its :P marker
    QString marcador;
    bd::Valor valor;
  };
  QString base_;
  QVector<Condicao> condicoes_;
  int proximo_ = 1;
};

}  // namespace cad
