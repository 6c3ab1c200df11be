#pragma once

#include <QString>

#include "app/dados/uDinheiro.h"

// Amounts as the layouts write them. Every amount field of every layout declares its kind:
// whether the layout has a sign, how many digits it holds and how its decimals are written.
// The record writes the amount by it and refuses one the field cannot carry (a negative amount
// where the layout has no sign, one wider than the field), naming the owner and what the amount
// is of, so a wrong amount is never written, clamped or dropped in silence.
namespace arquivos {

// An amount's kind. Amounts are a payroll's cents: two decimals, written or implied.
struct Quantia {
  bool comSinal = false;        // a negative amount is written with "-" in front; without: refused
  int digitos = 0;              // the most digits the amount holds, its two decimals among them
  QChar separador;              // the decimal mark; none: the cents without one ("123456")
  bool compacta = false;        // decimal zeros at the end and a bare mark dropped ("37,5", "1800")
  bool zeroVazio = false;       // zero written as nothing (a month without income)
  bool zerosAEsquerda = false;  // zero-filled on the left to `digitos` (the fixed-width records)

  // How the messages say the field's width.
  QString largura() const;
};

// The kinds the layouts share. `digitos` counts the two decimals.
// Cents zero-filled to the field's positions, no sign (every fixed-width layout's amounts).
Quantia CentavosPreenchidos(int posicoes);
// Cents without separator or zeros in front, no sign; zero is nothing (the DIRF's amounts).
Quantia Centavos(int digitos);
// Two decimals after `separador`, no grouping; `comSinal`: "-" in front of a negative one.
Quantia Decimal(QChar separador, int digitos, bool comSinal);
// At most two decimals after a comma, trailing zeros dropped, "-" in front of a negative one.
Quantia DecimalCompacta(int digitos);

// The integer digits of an amount of the registers (NUMERIC(15,2)) and its decimals: the width
// of the amount fields whose layout sets none.
inline constexpr int kDigitosDoCadastro = 15;

// What an amount is of, as a refusal names it beside its owner: an event of the payroll
// ("evento 001 - SALÁRIO BASE") or a total ("líquido da folha"). Kept as given and worded
// only for a refusal, since every amount of a file carries one.
class Referente {
 public:
  Referente() = default;
  static Referente Evento(const QString& codigo, const QString& nome);
  static Referente Total(const QString& nome);

  QString texto() const;

 private:
  QString codigo_, nome_;
  bool evento_ = false;
};

// One of the entries an amount field sums, with what it is of: each must be one the field
// could carry on its own (a negative entry is no less wrong for a sum that hides it).
struct Parcela {
  Dinheiro valor;
  Referente origem;
};

// The amount as its kind writes it, whether or not its field can carry it ("-" in front of a
// negative one).
QString Escrito(const Quantia& q, Dinheiro valor);

// Why a field `campo` of kind `q` cannot carry the amount `valor` of `origem`: "evento 001 -
// SALÁRIO BASE: valor -99.999,00 negativo, e o campo "Remuneração" não tem sinal"; empty when
// it can.
QString ProblemaDoValor(const Quantia& q, Dinheiro valor, const QString& campo,
                        const Referente& origem);

}  // namespace arquivos
