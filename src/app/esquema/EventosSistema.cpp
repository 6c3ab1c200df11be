#include "app/esquema/EventosSistema.h"

#include <cassert>

namespace {

struct EventoSistema {
  const char* codigo;
  const char16_t* nome;
  const char* tipo;
};

// The built-in events in their fixed order: thirteen credits, then seven debits.
constexpr EventoSistema kEventosSistema[20] = {
    {"100", u"Salário base", "C"},
    {"101", u"Vencimentos", "C"},
    {"102", u"Subsídios", "C"},
    {"103", u"Comissão de cargo", "C"},
    {"191", u"Anuênio", "C"},
    {"192", u"Triênio", "C"},
    {"193", u"Quinquênio", "C"},
    {"194", u"Decênio", "C"},
    {"200", u"Décimo terceiro", "C"},
    {"887", u"Salário Maternidade - RPPS", "C"},
    {"888", u"Salário Maternidade - INSS", "C"},
    {"897", u"Salário Família - RPPS", "C"},
    {"898", u"Salário Família - INSS", "C"},
    {"991", u"Faltas", "D"},
    {"994", u"RPPS Décimo", "D"},
    {"995", u"INSS Décimo", "D"},
    {"996", u"IRRF Décimo", "D"},
    {"997", u"RPPS", "D"},
    {"998", u"INSS", "D"},
    {"999", u"IRRF", "D"},
};

}  // namespace

TEventoSistema EventoSistemaPadrao(int i) {
  assert(i >= 1 && i <= 20);
  const EventoSistema& e = kEventosSistema[i - 1];
  return {QString::fromLatin1(e.codigo), QString::fromUtf16(e.nome), QString::fromLatin1(e.tipo)};
}
