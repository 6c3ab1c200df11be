#pragma once

#include <QString>
#include <functional>

namespace planilha {
class PlanilhaCsv;
}

namespace importacoes {

// Runs `le` on the sheet at `caminho`, as every sheet import reads its file before it asks
// anything: a file that cannot be read or is not a sheet of the kind is logged and shown as
// incompatible, one whose rows the import refuses is told; both answer false.
bool LePlanilha(const QString& caminho,
                const std::function<void(const planilha::PlanilhaCsv&)>& le);

}  // namespace importacoes
