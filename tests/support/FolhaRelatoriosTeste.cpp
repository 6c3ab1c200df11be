#include "support/FolhaRelatoriosTeste.h"

#include "app/dados/Conexao.h"
#include "support/FixturasBanco.h"

namespace {

struct Servidor {
  const char* id;
  const char* nome;
  const char* situacao;
  const char* locacao;
  const char* centro;
  const char* conta;  // nullptr: null
};

}  // namespace

void InsereEventoFolhaRelatorios(bd::Conexao& con, const char* id, const char* nome,
                                 const char* tipo, const char* consignavel, const char* deduz,
                                 const char* consignado) {
  con.executar(QStringLiteral("UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, CONSIGNAVEL, "
                              "DEDUZCONSIG, CONSIGNADO) VALUES (:I, :N, :T, :C, :D, :O) "
                              "MATCHING (IDEVENTO)"),
               {{QStringLiteral("I"), id},
                {QStringLiteral("N"), nome},
                {QStringLiteral("T"), tipo},
                {QStringLiteral("C"), consignavel},
                {QStringLiteral("D"), deduz},
                {QStringLiteral("O"), consignado}});
}

namespace {

void lanca(bd::Conexao& con, const char* servidor, const char* evento, const char* tipo,
           const char* valor, int prazo = 999, int prazoTotal = 999) {
  con.executar(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, "
                              "N_VALOR, I_PRAZO, I_PRAZOT, AUTOMATICA) VALUES (:S, '01', '2020', "
                              ":E, :T, :V, :P, :PT, 'N')"),
               {{QStringLiteral("S"), servidor},
                {QStringLiteral("E"), evento},
                {QStringLiteral("T"), tipo},
                {QStringLiteral("V"), R(valor)},
                {QStringLiteral("P"), prazo},
                {QStringLiteral("PT"), prazoTotal}});
}

}  // namespace

void InsereFolhaRelatorios(bd::Conexao& con) {
  Insere(con, OrgaoTeste{});
  Insere(con, PeriodoTeste{.mesSefip = QStringLiteral("01"), .anoSefip = QStringLiteral("2020")});
  con.executar(
      QStringLiteral("UPDATE PARAMETROS SET MENSAGEM = 'MENSAGEM DO MES', MENSAGEM_ANIVERSARIO = "
                     "'FELIZ ANIVERSARIO' WHERE MES = '01' AND ANO = '2020'"));
  for (const char* s : {"INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0001', 'PROFESSOR')",
                        "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'ESCOLA')",
                        "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0002', 'POSTO')",
                        "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0003', 'SECRETARIA')",
                        "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0010', 'EDUCACAO')",
                        "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0020', 'SAUDE')",
                        "INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('1', 'EFETIVO')",
                        "INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'BANCO UM')"})
    con.executar(QString::fromLatin1(s));
  InsereEventoFolhaRelatorios(con, "101", "SALARIO", "C", "S", "N", "N");
  InsereEventoFolhaRelatorios(con, "998", "INSS", "D", "N", "S", "N");
  InsereEventoFolhaRelatorios(con, "300", "EMPRESTIMO", "D", "N", "S", "S");
  const Servidor servidores[] = {
      {"00000001", "ANA", "ATIVO", "0001", "0010", "000000012345"},
      {"00000002", "BRUNO", "ATIVO", "0002", "0020", nullptr},
      {"00000003", "CARLA", "ATIVO", "0003", "0020", "000000000000"},
      {"00000004", "DANIEL", "SUSTADO", "0001", "0010", "000000054321"},
      {"00000005", "EVA", "ATIVO", "0002", "0010", ""},
  };
  for (const Servidor& s : servidores) {
    Insere(con,
           ServidorTeste{.id = QString::fromLatin1(s.id), .nome = QString::fromLatin1(s.nome)});
    con.executar(
        QStringLiteral("UPDATE SERVIDORES SET BANCO_CONTA = :C WHERE IDSERVIDOR = :I"),
        {{QStringLiteral("C"), s.conta ? bd::Valor(QString::fromLatin1(s.conta)) : bd::Valor()},
         {QStringLiteral("I"), s.id}});
    Insere(con, MensalTeste{.servidor = QString::fromLatin1(s.id),
                            .situacao = QString::fromLatin1(s.situacao),
                            .cargo = QStringLiteral("0001"),
                            .centro = QString::fromLatin1(s.centro),
                            .locacao = QString::fromLatin1(s.locacao)});
  }
  Insere(con, ServidorTeste{.id = QStringLiteral("00000006"), .nome = QStringLiteral("FABIO")});
  con.executar(QStringLiteral(
      "UPDATE SERVIDORES SET D_NASCIMENTO = '1980-01-15', CPF = '529.982.247-25', RG = "
      "'12.345.678-90', PISPASEP = '123.45678.90-1' WHERE IDSERVIDOR = '00000001'"));
  lanca(con, "00000001", "101", "C", "2000.00");
  lanca(con, "00000001", "998", "D", "200.00");
  lanca(con, "00000001", "300", "D", "100.00", 3, 24);
  lanca(con, "00000002", "101", "C", "1500.00");
  lanca(con, "00000002", "998", "D", "150.00");
  lanca(con, "00000003", "101", "C", "1000.00");
  lanca(con, "00000003", "300", "D", "400.00", 1, 10);
  lanca(con, "00000004", "101", "C", "1200.00");
  lanca(con, "00000005", "101", "C", "900.00");
  AtualizaTotaisFolhaRelatorios(con);
}

void AtualizaTotaisFolhaRelatorios(bd::Conexao& con) {
  con.executar(QStringLiteral(
      "UPDATE MENSAL M SET "
      "N_BRUTO = COALESCE((SELECT SUM(F.N_VALOR) FROM FINANCEIRO F WHERE F.IDSERVIDOR = "
      "M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO AND F.TIPO = 'C'), 0), "
      "N_DESCONTOS = COALESCE((SELECT SUM(F.N_VALOR) FROM FINANCEIRO F WHERE F.IDSERVIDOR = "
      "M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO AND F.TIPO = 'D'), 0) "
      "WHERE M.MES = '01' AND M.ANO = '2020'"));
  con.executar(
      QStringLiteral("UPDATE MENSAL SET N_LIQUIDO = N_BRUTO - N_DESCONTOS WHERE MES = '01' AND "
                     "ANO = '2020'"));
}
