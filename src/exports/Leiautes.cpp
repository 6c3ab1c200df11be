/*
 * Gathers the record layouts of the separate exports into one catalogue, starting from the SICAP
 * list and adding the others in a fixed order. Entries hold the address of a layout, so each
 * getter must return a reference to an object that outlives the catalogue.
 */
#include "exports/Leiautes.h"

#include "exports/CadastroCsv.h"
#include "exports/CensoAtuarial.h"
#include "exports/ContrachequeOnline.h"
#include "exports/ScriptsTransparencia.h"
#include "exports/Sicap.h"
#include "exports/Siope.h"
#include "exports/Transparencia.h"

namespace exportacao {

arquivos::Catalogo Leiautes() {
  arquivos::Catalogo c = sicap::Leiautes();
  c.append({QStringLiteral("SIOPE"), nullptr, &siope::LeiauteItem()});
  c.append({QStringLiteral("Transparência mensal"), nullptr, &transparencia::LeiauteMensal()});
  c.append({QStringLiteral("Transparência anual"), nullptr, &transparencia::LeiauteAnual()});
  c.append({QStringLiteral("Script de transparência, modelo I"), nullptr,
            &transparencia::LeiauteScript(transparencia::Modelo::LocacaoI)});
  c.append({QStringLiteral("Script de transparência, modelo II"), nullptr,
            &transparencia::LeiauteScript(transparencia::Modelo::II)});
  c += atuarial::Leiautes();
  c += contracheque::Leiautes();
  c.append({QStringLiteral("Cadastro CSV"), nullptr, &cadastro_csv::Leiaute()});
  return c;
}

}  // namespace exportacao
