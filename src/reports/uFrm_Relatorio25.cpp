#include "reports/uFrm_Relatorio25.h"

TFrm_Relatorio25::TFrm_Relatorio25(bd::Conexao& conexao)
    : TFrm_Holerite(conexao,
                    SqlFuncionarios(QStringLiteral("INFORMACOES.SITUACAO = 'ATIVO' AND "
                                                   "S.IDSERVIDOR = :COD_FUNCIONARIO")),
                    {.holeritePorPagina = true, .holeriteEmBrancoSeVazio = false}) {}
