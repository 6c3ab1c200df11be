#include "payroll/ferramentas/Reajuste.h"

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/dados/uArredondamento.h"

namespace ferramentas {

namespace {

const QString kFiltroPlano = QStringLiteral(
    "(CAST(:PPCCS AS VARCHAR(100)) = CAST('0' AS VARCHAR(100)) OR "
    "CAST(R.IDPCCS AS VARCHAR(100)) = CAST(:PPCCS AS VARCHAR(100)))");

QString planoOuTodos(const QString& pccs) {
  return pccs.trimmed().isEmpty() ? QStringLiteral("0") : pccs.trimmed();
}

}  // namespace

ResultadoReajuste AplicaReajuste(bd::Conexao& con, const QString& pccs, bd::Decimal percentual,
                                 const QDate& data) {
  ResultadoReajuste r;
  bd::Transacao t(con);
  // Every reference of the chosen classes, each class's latest-dated first.
  const bd::Linhas linhas = t.consultar(
      QStringLiteral("SELECT R.IDPCCS, R.IDCLASSE, R.IDREFERENCIA, R.N_VALOR, C.CLASSE "
                     "FROM REFERENCIAS R JOIN CLASSES C ON C.IDPCCS = R.IDPCCS AND "
                     "C.IDCLASSE = R.IDCLASSE WHERE ") +
          kFiltroPlano +
          QStringLiteral(" ORDER BY R.IDPCCS, R.IDCLASSE, R.D_DATA DESC, R.IDREFERENCIA DESC"),
      {{QStringLiteral("PPCCS"), planoOuTodos(pccs)}});
  bd::Comando insere(con, QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, "
                                         "IDREFERENCIA, N_VALOR, D_DATA) VALUES (:P, :C, :R, "
                                         ":VALOR, :DATA)"));
  int inicio = 0;
  const int n = int(linhas.size());
  while (inicio < n) {
    int fim = inicio;
    const auto chave = [&](int i) { return linhas[i][0].texto() + u'|' + linhas[i][1].texto(); };
    while (fim < n && chave(fim) == chave(inicio))
      ++fim;
    const bd::Linha& ultima = linhas[inicio];
    int maior = 0;
    bool numeros = true;
    for (int i = inicio; i < fim; ++i) {
      bool ok = false;
      maior = std::max(maior, int(linhas[i][2].texto().trimmed().toInt(&ok)));
      numeros = numeros && ok;
    }
    if (!numeros || maior >= 9999) {
      r.ignorados.append({ultima[0].texto().trimmed() + u'/' + ultima[1].texto().trimmed(),
                          ultima[4].texto(),
                          QStringLiteral("numeração das referências não numérica ou esgotada")});
    } else {
      const Dinheiro antigo = ultima[3].dinheiro();
      insere.definir(
          {{QStringLiteral("P"), ultima[0].texto()},
           {QStringLiteral("C"), ultima[1].texto()},
           {QStringLiteral("R"), QStringLiteral("%1").arg(maior + 1, 4, 10, QChar(u'0'))},
           {QStringLiteral("VALOR"), antigo + bd::Percentual(antigo, percentual)},
           {QStringLiteral("DATA"), data}});
      insere.executar(t);
      ++r.referencias;
    }
    inicio = fim;
  }
  t.confirmar();
  return r;
}

ResultadoReajuste ExcluiReajuste(bd::Conexao& con, const QString& pccs, const QDate& data) {
  ResultadoReajuste r;
  bd::Transacao t(con);
  r.referencias = t.executar(
      QStringLiteral("DELETE FROM REFERENCIAS R WHERE R.D_DATA = :DATA AND ") + kFiltroPlano,
      {{QStringLiteral("DATA"), data}, {QStringLiteral("PPCCS"), planoOuTodos(pccs)}});
  t.confirmar();
  return r;
}

}  // namespace ferramentas
