#include "app/arquivos/HorasSemanais.h"

#include <algorithm>

#include "app/dados/uArredondamento.h"
#include "app/nucleo/uFormatacao.h"

namespace arquivos {

HorasSemanais HorasSemanaisDoArquivo(bd::Decimal horas) {
  const bd::Decimal inteiras = bd::ComCasas(horas, 0);
  const std::int64_t h = inteiras.mantissa;
  HorasSemanais r;
  r.horas = int(std::clamp<std::int64_t>(h, kHorasSemanaisMinimas, kHorasSemanaisMaximas));
  const bool fracao = bd::ComCasas(horas, 2).mantissa % 100 != 0;
  const QString digitadas =
      FormataNumero(fracao ? QStringLiteral("###,##0.00") : QStringLiteral("###,##0"), horas);
  if (h > kHorasSemanaisMaximas)
    r.motivo = QStringLiteral("carga horária semanal %1 acima de %2")
                   .arg(digitadas)
                   .arg(kHorasSemanaisMaximas);
  else if (h < kHorasSemanaisMinimas)
    r.motivo = QStringLiteral("carga horária semanal %1 abaixo de %2")
                   .arg(digitadas)
                   .arg(kHorasSemanaisMinimas);
  else if (fracao)
    r.motivo = QStringLiteral("carga horária semanal %1 não é de horas inteiras").arg(digitadas);
  return r;
}

}  // namespace arquivos
