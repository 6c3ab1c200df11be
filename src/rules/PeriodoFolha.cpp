#include "rules/PeriodoFolha.h"

#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"

namespace regras {

std::optional<QDate> DataDoLancamento(const Periodo& periodo, QStringView mesSefip,
                                      QStringView anoSefip) {
  const auto competencia = periodo.competenciaSefip(mesSefip, anoSefip);
  if (!competencia) return std::nullopt;
  return competencia->ultimoDia();
}

std::optional<QDate> DataDoLancamento(bd::Conexao& con, const Periodo& periodo) {
  if (!periodo.acimaDe12()) return DataDoLancamento(periodo, {}, {});
  const auto linha = con.primeira(
      QStringLiteral("SELECT MES_SEFIP, ANO_SEFIP FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO"),
      periodo);
  if (!linha) return std::nullopt;
  return DataDoLancamento(periodo, linha->valores().value(0).texto(),
                          linha->valores().value(1).texto());
}

QString MensagemSemCompetenciaSefip(const Periodo& periodo) {
  return QStringLiteral(
             "Atenção, procedimento cancelado! Informe em Parâmetros a competência SEFIP da "
             "folha %1.")
      .arg(periodo.texto());
}

QString MensagemSemFolhaInformacao(const Periodo& periodo, const Periodo& informacao) {
  const QString recusa =
      QStringLiteral("Atenção, procedimento cancelado! Folha Informação não existe!\n\n");
  // The captions of the two fields as the Parâmetros register shows them.
  if (!informacao.valido())
    return recusa + QStringLiteral(
                        "Informe em Parâmetros, na folha %1, os campos \"Mês Informação\" e "
                        "\"Ano Informação\": a folha de onde vêm os servidores desta.")
                        .arg(periodo.texto());
  return recusa + QStringLiteral(
                      "A folha %2, que a folha %1 tem em Parâmetros nos campos \"Mês "
                      "Informação\" e \"Ano Informação\", não tem servidores: gere-a antes ou "
                      "corrija esses campos.")
                      .arg(periodo.texto(), informacao.texto());
}

bool FolhaFechada(bd::Conexao& con, const Periodo& periodo) {
  return con.valor(
                QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO"),
                periodo)
             .texto() == u"FECHADA";
}

QString MensagemFolhaFechada() {
  return QStringLiteral("Atenção, procedimento cancelado, Folha Fechada!");
}

QString MensagemFolhaFechadaAoGravar(const Periodo& periodo) {
  return MensagemFolhaFechada() +
         QStringLiteral(
             " A folha %1 foi fechada em outra estação de trabalho depois que esta "
             "janela foi aberta; nada foi gravado.")
             .arg(periodo.texto());
}

std::optional<Periodo> FolhaFechadaComLancamentos(bd::Transacao& t) {
  const auto linha = t.primeira(
      QStringLiteral("SELECT FIRST 1 P.MES, P.ANO FROM PARAMETROS P WHERE P.SITUACAO = 'FECHADA' "
                     "AND EXISTS (SELECT 1 FROM FINANCEIRO F WHERE F.MES = P.MES AND F.ANO = "
                     "P.ANO) ORDER BY P.ANO, P.MES"));
  if (!linha) return std::nullopt;
  QString problema;
  const Periodo periodo = Periodo::LeCampos((*linha)[0].texto(), (*linha)[1].texto(),
                                            leitura::Meses::DaFolha, &problema);
  // A closed row that is no period still holds entries: refused all the same, naming it.
  if (!periodo.valido())
    throw Recusa(
        MensagemFolhaFechada() +
        QStringLiteral(" Parâmetros tem uma folha fechada com lançamentos cujo %1.").arg(problema));
  return periodo;
}

QString MensagemFolhaFechadaComLancamentos(const Periodo& periodo) {
  return MensagemFolhaFechada() +
         QStringLiteral(
             " A folha %1 está fechada e tem lançamentos, que seriam excluídos com "
             "os de todas as folhas.")
             .arg(periodo.texto());
}

}  // namespace regras
