#include "CenarioContracheque.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/dados/Conexao.h"
#include "support/FixturasBanco.h"

namespace cenario_contracheque {

namespace {

void Evento(bd::Conexao& con, const char* id, const char* nome, const char* tipo,
            const char* consignavel, const char* deduz, const char* consignado) {
  con.executar(QStringLiteral("UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, CONSIGNAVEL, "
                              "DEDUZCONSIG, CONSIGNADO) VALUES (:ID, :NOME, :TIPO, :A, :B, :C) "
                              "MATCHING (IDEVENTO)"),
               {{QStringLiteral("ID"), id},
                {QStringLiteral("NOME"), nome},
                {QStringLiteral("TIPO"), tipo},
                {QStringLiteral("A"), consignavel},
                {QStringLiteral("B"), deduz},
                {QStringLiteral("C"), consignado}});
}

void Servidor(bd::Conexao& con, const char* id, const QString& nome, const char* holerite,
              const char* centro) {
  ::Insere(con, ServidorTeste{.id = QString::fromLatin1(id), .nome = nome});
  con.executar(QStringLiteral("UPDATE SERVIDORES SET HOLERITE = :H, CPF = :CPF, RG = 'RG1' "
                              "WHERE IDSERVIDOR = :ID"),
               {{QStringLiteral("H"), holerite},
                {QStringLiteral("CPF"), QStringLiteral("123.456.789-0") + QLatin1Char(id[7])},
                {QStringLiteral("ID"), id}});
  ::Insere(con, MensalTeste{.servidor = QString::fromLatin1(id),
                            .mes = QStringLiteral("03"),
                            .cargo = QStringLiteral("0001"),
                            .centro = QString::fromLatin1(centro),
                            .locacao = QStringLiteral("0001")});
}

void Linha(bd::Conexao& con, const char* id, const char* evento, const char* tipo,
           const char* valor) {
  ::Insere(con, LancamentoTeste{.servidor = QString::fromLatin1(id),
                                .mes = QStringLiteral("03"),
                                .evento = QString::fromLatin1(evento),
                                .tipo = QString::fromLatin1(tipo),
                                .valor = R(valor),
                                .automatica = QStringLiteral("N")});
}

}  // namespace

void Insere(bd::Conexao& con) {
  for (const char* s : {
           "INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0001', 'AUXILIAR DE SERVIÇOS GERAIS')",
           "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'POSTO CENTRAL')",
           "INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) "
           "VALUES ('0012', 'SAUDE', '0001', '12.345.678/0001-90')",
           "INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) "
           "VALUES ('0013', 'OUTRA', '0002', '98.765.432/0001-10')",
       })
    con.executar(QString::fromUtf8(s));
  Evento(con, "100", "SALARIO BASE", "C", "S", "N", "N");
  Evento(con, "500", "EMPRESTIMO", "D", "N", "S", "S");
  Evento(con, "998", "PREVIDENCIA", "D", "N", "S", "N");
  Evento(con, "101", "GRATIFICACAO", "C", "S", "N", "N");
  Servidor(con, "00000001", QStringLiteral("JOANA D'ARC"), "S", "0012");
  con.executar(
      QStringLiteral("UPDATE SERVIDORES SET D_ADMISSAO = NULL WHERE IDSERVIDOR = "
                     "'00000001'"));
  Servidor(con, "00000002", QStringLiteral("BRUNO"), "S", "0012");
  Servidor(con, "00000003", QStringLiteral("CARLA"), "N", "0012");
  Servidor(con, "00000004", QStringLiteral("DAVI"), "S", "0013");
  Linha(con, "00000001", "100", "C", "2000,00");
  Linha(con, "00000001", "500", "D", "300,00");
  Linha(con, "00000001", "998", "D", "180,00");
  Linha(con, "00000001", "101", "C", "0,00");
  Linha(con, "00000003", "100", "C", "1000,00");
  Linha(con, "00000004", "100", "C", "1000,00");
}

QStringList RodaNoSqlite(const QString& script, const QStringList& colunas,
                         const QString& consulta) {
  QTemporaryDir dir;
  const QString banco = dir.filePath(QStringLiteral("web.db"));
  const QString criar = QStringLiteral("CREATE TABLE retornos (") +
                        colunas.join(QStringLiteral(", ")) + QStringLiteral(");\n.read '") +
                        script + QStringLiteral("'\n") + consulta + QStringLiteral(";\n");
  QProcess p;
  p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), banco});
  p.write(criar.toUtf8());
  p.closeWriteChannel();
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    QTest::qFail(
        qPrintable(QStringLiteral("sqlite3: ") + QString::fromLocal8Bit(p.readAllStandardError())),
        __FILE__, __LINE__);
    return {};
  }
  QString saida = QString::fromLatin1(p.readAllStandardOutput());
  saida.replace(QStringLiteral("\r"), QString());
  return saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace cenario_contracheque
