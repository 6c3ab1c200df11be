#include "app/esquema/EsquemaBase.h"

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/esquema/EventosSistema.h"
#include "app/naturezas/Colunas.h"

namespace esquema {

namespace {

// The primary keys already serve an employee's periods; the payroll and its reports also read
// whole periods, and the event audit reads one event's entries of a period.
constexpr const char* kIndices[] = {
    "CREATE INDEX IX_FINANCEIRO_PERIODO ON FINANCEIRO (ANO, MES, IDSERVIDOR)",
    "CREATE INDEX IX_FINANCEIRO_EVENTO ON FINANCEIRO (IDEVENTO, ANO, MES)",
    "CREATE INDEX IX_MENSAL_PERIODO ON MENSAL (ANO, MES, IDSERVIDOR)",
};

}  // namespace

const QStringList& ComandosEsquemaBase() {
  static const QStringList comandos = [] {
    QStringList r;
    for (const colunas::Tabela& t : colunas::Tabelas())
      if (t.base) r.append(t.criacaoSql());
    for (const char* c : kIndices)
      r.append(QString::fromLatin1(c));
    return r;
  }();
  return comandos;
}

void CriaEsquemaBase(bd::Conexao& conexao) {
  for (const QString& c : ComandosEsquemaBase())
    conexao.executar(c);
}

void InsereLinhasBase(bd::Conexao& conexao) {
  bd::Transacao t(conexao);
  bd::Comando insere(conexao, kInsercaoEventoSistema);
  for (int i = 1; i <= 20; ++i) {
    insere.definir(ParametrosEventoSistema(EventoSistemaPadrao(i), 0));
    insere.executar(t);
  }
  t.confirmar();
}

}  // namespace esquema
