#include "app/esquema/CriaBanco.h"

#include "app/dados/ErroBanco.h"
#include "app/esquema/AtualizacaoBanco.h"
#include "app/esquema/EsquemaBase.h"

namespace esquema {

void CriaBancoNovo(bd::Conexao& conexao, const bd::ParametrosConexao& parametros,
                   const bd::OpcoesCriacao& opcoes, const Progresso& passo) {
  // Built with synchronous writes off, which makes the two hundred and more committed
  // statements ten times faster; a file cut short by a crash is thrown away anyway. The
  // database gets the mode asked for once it is complete.
  bd::OpcoesCriacao rapida = opcoes;
  rapida.escritaForcada = false;
  conexao.criarBanco(parametros, rapida);
  MontaBancoNovo(conexao, passo);
  if (opcoes.escritaForcada) {
    bd::ParametrosConexao p = parametros;
    p.escritaForcada = true;
    conexao.abrir(p);
  }
}

void MontaBancoNovo(bd::Conexao& conexao, const Progresso& passo) {
  CriaEsquemaBase(conexao);
  AtualizacaoBanco atualizacao(conexao);
  const QList<FalhaComando> falhas = atualizacao.executarTodos(passo);
  // A lost connection stays one, and a fault of the machine the engine's own error: the caller
  // tells each by its cause, not as a fault of the list.
  if (!falhas.isEmpty() && falhas.last().maquina) throw *falhas.last().maquina;
  if (AtualizacaoInterrompida(falhas)) throw bd::ErroBanco::ConexaoPerdida(DescreveFalhas(falhas));
  if (!falhas.isEmpty())
    throw bd::ErroBanco(QStringLiteral("A atualização do banco de dados novo falhou.\n") +
                        DescreveFalhas(falhas));
  InsereLinhasBase(conexao);
}

}  // namespace esquema
