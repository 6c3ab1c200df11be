#pragma once

namespace bd {

// Seconds an attachment to a database server waits for it to answer before it fails
// (ErroBanco::kConexaoRecusada): a server that accepts the connection and never answers does
// not hold the program for the client's own default of minutes. One value for every
// attachment of the process: the installation's setting.
inline constexpr int kEsperaConexaoPadrao = 15;
inline constexpr int kEsperaConexaoMinima = 1;
inline constexpr int kEsperaConexaoMaxima = 600;
int EsperaConexao();
void DefineEsperaConexao(int segundos);

}  // namespace bd
