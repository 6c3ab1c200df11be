#pragma once

#include <QString>

namespace bd {
class Conexao;
}

namespace bench {

// A new installation in `pasta` (user password "BENCH"), its database opened on `con`
// without forced writes, as the benchmarks of a synthetic body start.
void AbreInstalacaoNova(const QString& pasta, bd::Conexao& con);

}  // namespace bench
