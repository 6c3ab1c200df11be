#include "payroll/ExclusaoFolha.h"

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Exclusao.h"
#include "payroll/LogCalculo.h"
#include "rules/ReservaFolha.h"
#include "rules/TravaServidor.h"

namespace exclusao {

ResultadoExclusaoFolha ExcluiFolha(bd::Conexao& con, const Periodo& folha,
                                   const Progresso& progresso) {
  ResultadoExclusaoFolha r;
  const regras::ReservaFolha reserva(con, folha, Trabalho::ExclusaoFolha,
                                     regras::ReservaFolha::SeFechada::Aceita);
  bd::Transacao t(con);
  const bd::Parametros periodo(folha);
  if (t.valor(QStringLiteral("SELECT SITUACAO FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO"),
              periodo)
          .texto() == u"FECHADA") {
    r.folhaFechada = true;
    return r;
  }
  // Employee by employee, entries before month records, so that the progress moves.
  const bd::Linhas servidores = t.consultar(
      QStringLiteral("SELECT IDSERVIDOR, SUM(LANCAMENTOS), SUM(MENSAIS) FROM ("
                     "SELECT IDSERVIDOR, 1 AS LANCAMENTOS, 0 AS MENSAIS FROM FINANCEIRO WHERE "
                     "MES = :MES AND ANO = :ANO UNION ALL "
                     "SELECT IDSERVIDOR, 0, 1 FROM MENSAL WHERE MES = :MES AND ANO = :ANO) "
                     "GROUP BY IDSERVIDOR ORDER BY IDSERVIDOR"),
      periodo);
  int total = 0;
  for (const bd::Linha& l : servidores)
    total += int(l[1].inteiro() + l[2].inteiro());
  int feitos = 0;
  if (progresso) progresso(0, total);
  bd::Comando lancamentos(con, QStringLiteral("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = :S AND "
                                              "MES = :MES AND ANO = :ANO"));
  bd::Comando mensais(con, QStringLiteral("DELETE FROM MENSAL WHERE IDSERVIDOR = :S AND MES = "
                                          ":MES AND ANO = :ANO"));
  for (const bd::Linha& l : servidores) {
    regras::EscritaDoServidor(con, l[0].texto(), [&] {
      // What the declaration says goes with these rows goes; while another row names them,
      // nothing does.
      const bd::Parametros doServidor = bd::Parametros(folha)(QStringLiteral("S"), l[0]);
      for (const char* tabela : {"FINANCEIRO", "MENSAL"})
        entrada::ExcluiOQueVaiJunto(
            t, QString::fromLatin1(tabela),
            QStringLiteral("X.IDSERVIDOR = :S AND X.MES = :MES AND X.ANO = :ANO"), doServidor);
      for (bd::Comando* c : {&lancamentos, &mensais}) {
        c->definir(periodo).definir(QStringLiteral("S"), l[0]);
        const int n = c->executar(t);
        (c == &lancamentos ? r.lancamentos : r.mensais) += n;
        feitos += n;
      }
    });
    if (progresso) progresso(feitos, total);
  }
  t.confirmar();
  qCInfo(lcCalculo).noquote() << QStringLiteral(
                                     "Folha %1/%2 excluída: %3 lançamentos, %4 registros mensais.")
                                     .arg(folha.mm(), folha.aaaa())
                                     .arg(r.lancamentos)
                                     .arg(r.mensais);
  return r;
}

int ExcluiEvento(bd::Conexao& con, const Periodo& periodo, const QString& evento,
                 ServidoresDaExclusao quem, const Progresso& progresso) {
  const QString lancaSalario = quem == ServidoresDaExclusao::Todos ? QStringLiteral("T")
                               : quem == ServidoresDaExclusao::SalarioAutomatico
                                   ? QStringLiteral("S")
                                   : QStringLiteral("N");
  const bd::Parametros p = bd::Parametros(periodo)(QStringLiteral("EVENTO"), evento)(
      QStringLiteral("LANCASALARIO"), lancaSalario);
  const QString escolhidos = QStringLiteral(
      "A.MES = :MES AND A.ANO = :ANO AND A.IDEVENTO = :EVENTO AND "
      "(CAST(:LANCASALARIO AS VARCHAR(1)) = 'T' OR EXISTS (SELECT 1 FROM MENSAL B WHERE "
      "B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = A.MES AND B.ANO = A.ANO AND B.LANCA_SALARIO = "
      "CAST(:LANCASALARIO AS VARCHAR(1))))");
  const regras::ReservaFolha reserva(con, periodo, Trabalho::ExclusaoEvento);
  bd::Transacao t(con);
  const int total =
      int(t.valor(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO A WHERE ") + escolhidos, p)
              .inteiro());
  if (progresso) progresso(0, total);
  entrada::ExcluiOQueVaiJunto(t, QStringLiteral("FINANCEIRO"),
                              QStringLiteral("EXISTS (SELECT 1 FROM FINANCEIRO A WHERE ") +
                                  escolhidos +
                                  QStringLiteral(" AND A.IDSERVIDOR = X.IDSERVIDOR AND A.MES = "
                                                 "X.MES AND A.ANO = X.ANO AND A.IDEVENTO = "
                                                 "X.IDEVENTO)"),
                              p);
  const int excluidos =
      t.executar(QStringLiteral("DELETE FROM FINANCEIRO A WHERE ") + escolhidos, p);
  t.confirmar();
  if (progresso) progresso(total, total);
  qCInfo(lcCalculo).noquote() << QStringLiteral(
                                     "Evento %1 excluído da folha %2/%3: %4 lançamentos.")
                                     .arg(evento, periodo.mm(), periodo.aaaa())
                                     .arg(excluidos);
  return excluidos;
}

}  // namespace exclusao
