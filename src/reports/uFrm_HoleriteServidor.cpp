#include "reports/uFrm_HoleriteServidor.h"

TFrm_HoleriteServidor::TFrm_HoleriteServidor(bd::Conexao& conexao)
    : TFrm_Holerite(conexao,
                    SqlFuncionarios(QStringLiteral("INFORMACOES.SITUACAO = 'ATIVO' AND "
                                                   "S.IDSERVIDOR = :COD_FUNCIONARIO")),
                    {.holeritePorPagina = true, .holeriteEmBrancoSeVazio = false}) {}
