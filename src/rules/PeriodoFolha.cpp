#include "rules/PeriodoFolha.h"

#include "app/dados/Conexao.h"

namespace regras {

std::optional<QDate> DataDoLancamento(bd::Conexao& con, const QString& mes, const QString& ano) {
  QString m = mes, a = ano;
  // Periods are compared as texts: "13" to "30" are the thirteenth and complementary payrolls,
  // dated by their SEFIP competence.
  if (mes > QStringLiteral("12")) {
    const auto linha = con.primeira(
        QStringLiteral(
            "SELECT MES_SEFIP, ANO_SEFIP FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO"),
        {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}});
    if (!linha) return std::nullopt;
    m = linha->valores().value(0).texto().trimmed();
    a = linha->valores().value(1).texto().trimmed();
  }
  const QDate primeiro(a.toInt(), m.toInt(), 1);
  if (!primeiro.isValid()) return std::nullopt;
  return QDate(primeiro.year(), primeiro.month(), primeiro.daysInMonth());
}

QString MensagemSemCompetenciaSefip(const QString& mes, const QString& ano) {
  return QStringLiteral(
             "Atenção, procedimento cancelado! Informe em Parâmetros a competência SEFIP da "
             "folha %1/%2.")
      .arg(mes, ano);
}

bool FolhaFechada(bd::Conexao& con, const QString& mes, const QString& ano) {
  return con.valor(
                QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO"),
                {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}})
             .texto() == u"FECHADA";
}

QString MensagemFolhaFechada() {
  return QStringLiteral("Atenção, procedimento cancelado, Folha Fechada!");
}

}  // namespace regras
