#include "reports/uFrm_ResumoPorVinculo.h"

TFrm_ResumoPorVinculo::TFrm_ResumoPorVinculo(bd::Conexao& conexao) : TFrm_Relatorio(conexao) {
  cdsDados.defineSql(QStringLiteral(
      "SELECT A.MES, A.ANO, B.IDVINCULO, C.VINCULO, SUM(A.N_BRUTO) AS VALOR FROM MENSAL A "
      "LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR "
      "LEFT JOIN VINCULO C ON C.IDVINCULO = B.IDVINCULO "
      "WHERE A.ANO = :ANO AND A.SITUACAO = 'ATIVO' "
      "GROUP BY A.MES, A.ANO, B.IDVINCULO, C.VINCULO "
      "ORDER BY B.IDVINCULO, C.VINCULO, A.ANO, A.MES"));
  AdicionaColuna(QStringLiteral("Mês"), QStringLiteral("MES"), 0, 15, rel::Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("Ano"), QStringLiteral("ANO"), 17, 15, rel::Alinhamento::Centro);
  AdicionaColuna(QStringLiteral("Vínculo"), QStringLiteral("VINCULO"), 34, 100);
  constexpr double kXValor = 140, kLValor = 35;
  AdicionaColuna(QStringLiteral("Valor"), QStringLiteral("VALOR"), kXValor, kLValor,
                 rel::Alinhamento::Direita, kMascaraDinheiro);
  ttt1 = &AdicionaTotal(QStringLiteral("ttt1"), QStringLiteral("VALOR"), kXValor, kLValor);
}
