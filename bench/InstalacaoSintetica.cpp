#include "../bench/InstalacaoSintetica.h"

#include "app/admin/Instalacao.h"
#include "app/dados/Conexao.h"

namespace bench {

void AbreInstalacaoNova(const QString& pasta, bd::Conexao& con) {
  instalacao::CriaInstalacao(pasta, QStringLiteral("BENCH"));
  bd::ParametrosConexao p = instalacao::ParametrosLocais(pasta);
  p.escritaForcada = false;
  con.abrir(p);
}

}  // namespace bench
