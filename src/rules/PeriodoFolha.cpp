#include "rules/PeriodoFolha.h"

#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"

namespace regras {

std::optional<QDate> DataDoLancamento(const QString& mes, const QString& ano,
                                      const QString& mesSefip, const QString& anoSefip) {
  const bool sefip = Periodo{mes, ano}.acimaDe12();
  const int m = (sefip ? mesSefip : mes).trimmed().toInt();
  const int a = (sefip ? anoSefip : ano).trimmed().toInt();
  if (m < 1 || m > 12 || a < 1) return std::nullopt;
  const QDate primeiro(a, m, 1);
  return QDate(a, m, primeiro.daysInMonth());
}

std::optional<QDate> DataDoLancamento(bd::Conexao& con, const QString& mes, const QString& ano) {
  if (!Periodo{mes, ano}.acimaDe12()) return DataDoLancamento(mes, ano, QString(), QString());
  const auto linha = con.primeira(
      QStringLiteral("SELECT MES_SEFIP, ANO_SEFIP FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO"),
      {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}});
  if (!linha) return std::nullopt;
  return DataDoLancamento(mes, ano, linha->valores().value(0).texto(),
                          linha->valores().value(1).texto());
}

QString MensagemSemCompetenciaSefip(const QString& mes, const QString& ano) {
  return QStringLiteral(
             "Atenção, procedimento cancelado! Informe em Parâmetros a competência SEFIP da "
             "folha %1/%2.")
      .arg(mes, ano);
}

QString MensagemSemFolhaInformacao(const QString& mes, const QString& ano,
                                   const QString& mesInformacao, const QString& anoInformacao) {
  const QString recusa =
      QStringLiteral("Atenção, procedimento cancelado! Folha Informação não existe!\n\n");
  // The captions of the two fields as the Parâmetros register shows them.
  if (mesInformacao.trimmed().isEmpty() || anoInformacao.trimmed().isEmpty())
    return recusa + QStringLiteral(
                        "Informe em Parâmetros, na folha %1/%2, os campos \"Mês Informação\" e "
                        "\"Ano Informação\": a folha de onde vêm os servidores desta.")
                        .arg(mes, ano);
  return recusa + QStringLiteral(
                      "A folha %3/%4, que a folha %1/%2 tem em Parâmetros nos campos \"Mês "
                      "Informação\" e \"Ano Informação\", não tem servidores: gere-a antes ou "
                      "corrija esses campos.")
                      .arg(mes, ano, mesInformacao.trimmed(), anoInformacao.trimmed());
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

QString MensagemFolhaFechadaAoGravar(const QString& mes, const QString& ano) {
  return MensagemFolhaFechada() +
         QStringLiteral(
             " A folha %1/%2 foi fechada em outra estação de trabalho depois que esta "
             "janela foi aberta; nada foi gravado.")
             .arg(mes, ano);
}

std::optional<std::pair<QString, QString>> FolhaFechadaComLancamentos(bd::Transacao& t) {
  const auto linha = t.primeira(
      QStringLiteral("SELECT FIRST 1 P.MES, P.ANO FROM PARAMETROS P WHERE P.SITUACAO = 'FECHADA' "
                     "AND EXISTS (SELECT 1 FROM FINANCEIRO F WHERE F.MES = P.MES AND F.ANO = "
                     "P.ANO) ORDER BY P.ANO, P.MES"));
  if (!linha) return std::nullopt;
  return std::pair{(*linha)[0].texto(), (*linha)[1].texto()};
}

QString MensagemFolhaFechadaComLancamentos(const QString& mes, const QString& ano) {
  return MensagemFolhaFechada() +
         QStringLiteral(
             " A folha %1/%2 está fechada e tem lançamentos, que seriam excluídos com "
             "os de todas as folhas.")
             .arg(mes, ano);
}

}  // namespace regras
