#include "returns/Leiautes.h"

#include "returns/GeraDirf.h"
#include "returns/GeraManad.h"
#include "returns/GeraRais.h"
#include "returns/ManadCsv.h"
#include "returns/RegistrosSefip.h"

namespace retornos {

arquivos::Catalogo Leiautes() {
  return sefip::Leiautes() + rais::Leiautes() + dirf::Leiautes() + manad::Leiautes() +
         manadcsv::Leiautes();
}

}  // namespace retornos
