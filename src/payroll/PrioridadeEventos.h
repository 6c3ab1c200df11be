#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/dados/Progresso.h"
#include "rules/RegrasEventos.h"

namespace bd {
class Conexao;
}

// The calculation order of the events (EVENTOS.PRIORIDADE, lower first) set from one fixed
// table of codes, with, on request, the catalogue rebuilt first as a new body starts it
// (regras::RefazCatalogoEventos): the built-in events, which find again the base, discount,
// fixed-base and percentage lists the clerk gave them, and the events entries or lists still
// name, kept as they are.
namespace prioridades {

// The priority an event gets from the table (a rule of the event catalogue).
using regras::PrioridadeDaTabela;

struct ResultadoPrioridades {
  int excluidos = 0;      // events deleted by the rebuild
  QStringList recriados;  // built-in events inserted by the rebuild
  QStringList mantidos;   // events the rebuild kept because entries or lists name them
  int eventos = 0;        // events looked at
  int alterados = 0;      // events whose priority changed
  QStringList ignorados;  // codes that are not whole numbers: left as they were
};

// Sets the priorities, after rebuilding the catalogue when `refazOriginais`, all in one
// transaction. Throws bd::ErroBanco; nothing is changed then.
ResultadoPrioridades AjustaPrioridades(bd::Conexao& con, bool refazOriginais,
                                       const Progresso& progresso = {});

}  // namespace prioridades
