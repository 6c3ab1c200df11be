#include "TresCalculados.h"

#include "app/dados/Conexao.h"
#include "payroll/Motor.h"
#include "support/FixturasBanco.h"

bool InsereTresCalculados(bd::Conexao& c) {
  const QString mes = QStringLiteral("03"), ano = QStringLiteral("2020");
  Insere(c, PeriodoTeste{mes, ano});
  // The position names a plan the register has, which its month records take.
  c.executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0002', 'PLANO DE TESTE')"));
  c.executar(
      QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO, IDPCCS) VALUES ('0001', "
                     "'CARGO DE TESTE', '0002')"));
  Insere(c, EventoTeste{.id = QStringLiteral("088"),
                        .nome = QStringLiteral("CONSIGNADO"),
                        .tipo = QStringLiteral("D")});
  c.executar(QStringLiteral("UPDATE EVENTOS SET CONSIGNADO = 'S' WHERE IDEVENTO = '088'"));
  Insere(c, EventoTeste{.id = QStringLiteral("601"), .tipo = QStringLiteral("D")});
  for (const char* s : {"00000001", "00000002", "00000003"}) {
    const QString id = QString::fromLatin1(s);
    Insere(c, ServidorTeste{.id = id});
    Insere(c, MensalTeste{.servidor = id, .mes = mes, .cargo = QStringLiteral("0001")});
    Insere(c, LancamentoTeste{.servidor = id,
                              .mes = mes,
                              .evento = QStringLiteral("001"),
                              .valor = R("1000.00"),
                              .automatica = QStringLiteral("N")});
  }
  return calculo::Motor(c).calcula(::Periodo::LeCampos(mes, ano), calculo::Ajustes{}).calculados ==
         3;
}

int TotaisDivergentes(bd::Conexao& c) {
  return int(c.valor(QStringLiteral(
                         "SELECT COUNT(*) FROM MENSAL M WHERE M.MES = '03' AND M.ANO = '2020' "
                         "AND (M.N_BRUTO <> COALESCE((SELECT SUM(F.N_VALOR) FROM FINANCEIRO F "
                         "WHERE F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO "
                         "AND F.TIPO = 'C'), 0) OR M.N_DESCONTOS <> COALESCE((SELECT "
                         "SUM(F.N_VALOR) FROM FINANCEIRO F WHERE F.IDSERVIDOR = M.IDSERVIDOR AND "
                         "F.MES = M.MES AND F.ANO = M.ANO AND F.TIPO <> 'C'), 0))"))
                 .inteiro());
}
