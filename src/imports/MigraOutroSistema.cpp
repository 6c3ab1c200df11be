#include "imports/MigraOutroSistema.h"

#include <QDate>

#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/dados/uDinheiro.h"

namespace imp {

namespace {

const QString kContexto = QStringLiteral("Migração de outro sistema");

const QString kOrigem = QStringLiteral(
    "SELECT B.FPA_FUNCIONARIO_ID, "
    "CASE WHEN A.FPD_TIPO = 'D' THEN CAST(A.FPD_VALOR_DESCONTOS AS NUMERIC(15,2)) "
    "WHEN A.FPD_TIPO = 'P' THEN CAST(A.FPD_VALOR_PROVENTOS AS NUMERIC(15,2)) END AS VALOR "
    "FROM SP_DETALHE_FOLHA_PAGAMENTO(1, '09/2015', 'P') A "
    "LEFT JOIN FOLHA_PAGAMENTO B ON A.FPD_FOLHA_PAGAMENTO_ID = B.FPA_CODIGO_ID "
    "WHERE A.FPD_OCORRENCIA_ID = :OCORRENCIA");

QDate dataDaMigracao() {
  const QDate inicio(kAnoMigracao.toInt(), kMesMigracao.toInt(), 1);
  return QDate(inicio.year(), inicio.month(), inicio.daysInMonth());
}

}  // namespace

const QVector<OcorrenciaMigrada>& OcorrenciasMigradas() {
  static const QVector<OcorrenciaMigrada> t = {
      {50, QStringLiteral("460")},   {370, QStringLiteral("461")},  {1050, QStringLiteral("462")},
      {1072, QStringLiteral("463")}, {1075, QStringLiteral("464")}, {1094, QStringLiteral("465")}};
  return t;
}

ResultadoMigracao MigraOutroSistema(bd::Conexao& antigo, bd::Conexao& atual,
                                    const Progresso& progresso) {
  ResultadoMigracao r;
  QVector<bd::Linhas> linhas;
  int total = 0;
  for (const OcorrenciaMigrada& o : OcorrenciasMigradas()) {
    linhas << antigo.consultar(kOrigem, {{QStringLiteral("OCORRENCIA"), o.ocorrencia}});
    total += int(linhas.last().size());
  }
  bd::Transacao t(atual);
  const QDate data = dataDaMigracao();
  int feitos = 0;
  for (int i = 0; i < OcorrenciasMigradas().size(); ++i) {
    const QString& evento = OcorrenciasMigradas()[i].evento;
    const auto dados = t.primeira(
        QStringLiteral("SELECT TIPO, PRIORIDADE, AUTOMATICO FROM EVENTOS WHERE IDEVENTO = :E"),
        {{QStringLiteral("E"), evento}});
    for (const bd::Linha& l : linhas[i]) {
      const QString chave = Zeros(l[0].texto().trimmed(), 8);
      bd::Parametros p{{QStringLiteral("IDSERVIDOR"), chave},
                       {QStringLiteral("MES"), kMesMigracao},
                       {QStringLiteral("ANO"), kAnoMigracao},
                       {QStringLiteral("IDEVENTO"), evento},
                       {QStringLiteral("TIPO"), dados ? (*dados)[0] : bd::Valor()},
                       {QStringLiteral("PRIORIDADE"), dados ? int((*dados)[1].inteiro()) : 0},
                       {QStringLiteral("AUTOMATICA"), dados ? (*dados)[2] : bd::Valor()},
                       {QStringLiteral("N_VALOR"), l[1].dinheiro()},
                       {QStringLiteral("I_PRAZO"), 999},
                       {QStringLiteral("I_PRAZOT"), 999},
                       {QStringLiteral("D_DATA"), data},
                       {QStringLiteral("REFERENCIA"), QString()}};
      for (const char* zero : {"N_BASEESPECIAL", "N_BASE", "N_BASEFIXA", "N_DESCONTO", "N_SALDO",
                               "N_PERCENTUAL", "N_VALORPATRONAL"})
        p(QString::fromLatin1(zero), Dinheiro());
      for (const char* zero : {"I_ANOS", "I_DIAS", "I_DEP_IN", "I_DEP_RP", "I_DEP_IR"})
        p(QString::fromLatin1(zero), 0);
      if (InsereLinha(t, QStringLiteral("FINANCEIRO"), p, kContexto))
        ++r.lancados;
      else
        r.deixados << chave + QStringLiteral(" - evento ") + evento;
      if (progresso) progresso(++feitos, total);
    }
  }
  t.confirmar();
  return r;
}

}  // namespace imp
