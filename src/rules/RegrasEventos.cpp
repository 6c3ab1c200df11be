#include "rules/RegrasEventos.h"

#include <cmath>

#include "app/esquema/EventosSistema.h"
#include "app/nucleo/uGlobal.h"

namespace regras {

int IndiceEventoSistema(const QString& codigo) {
  for (int i = 1; i <= Global.EventosSistemaCodigos.tamanho(); ++i)
    if (Global.EventosSistemaCodigos[i] == codigo) return i;
  return 0;
}

bool EventoDoSistema(const QString& codigo) {
  return IndiceEventoSistema(codigo) > 0;
}

bool AutomaticoObrigatorio(const QString& codigo) {
  return codigo != evento::kDecimoTerceiro && EventoDoSistema(codigo);
}

int PrioridadeDaTabela(int codigo, std::optional<int> atual) {
  switch (codigo) {
    case 999:
    case 996:
      return 9;
    case 998:
    case 997:
    case 995:
    case 994:
      return 6;
    case 991:
    case 898:
    case 897:
    case 888:
    case 788:
    case 787:
      return 3;
    case 201:
    case 200:
    case 194:
    case 193:
    case 192:
    case 191:
    case 106:
    case 110:
      return 2;
    default:
      return atual.value_or(0);
  }
}

Percentual NormalizaPercentual(const bd::Decimal& d) {
  Percentual p{d.mantissa, d.escala};
  while (p.escala > kEscalaPercentual) {
    p.mantissa *= 10;
    --p.escala;
  }
  while (p.escala < kEscalaPercentual) {
    p.mantissa /= 10;
    ++p.escala;
  }
  return p;
}

void MargemConsignavel::soma(const FlagsConsignacao& e, Dinheiro valor) {
  if (Marcado(e.consignavel)) {
    base_ += valor;
    consignavel_ = true;
  }
  if (Marcado(e.deduzConsig)) {
    if (Desmarcado(e.consignado)) base_ -= valor;
    if (Marcado(e.consignado)) emprestimos_ += valor;
  }
}

Dinheiro MargemConsignavel::margem() const {
  // 30 % of the base in tenths of a cent, brought to the nearest cent exactly.
  const std::int64_t decimos = base_.centavos() * 3;
  const std::int64_t centavos = decimos >= 0 ? (decimos + 5) / 10 : -((-decimos + 5) / 10);
  return Dinheiro::deCentavos(centavos) - emprestimos_;
}

Dinheiro MargemConsignavel::impressa() const {
  const Dinheiro m = margem();
  return m > Dinheiro() ? m : Dinheiro();
}

}  // namespace regras
