#include "payroll/PrioridadeEventos.h"

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "payroll/LogCalculo.h"
#include "rules/ImportacaoEventos.h"

namespace prioridades {

ResultadoPrioridades AjustaPrioridades(bd::Conexao& con, bool refazOriginais,
                                       const Progresso& progresso) {
  ResultadoPrioridades r;
  bd::Transacao t(con);
  if (refazOriginais) {
    const regras::CatalogoRefeito refeito = regras::RefazCatalogoEventos(t);
    r.excluidos = refeito.excluidos;
    r.recriados = refeito.recriados;
    r.mantidos = refeito.mantidos;
  }
  const bd::Linhas eventos =
      t.consultar(QStringLiteral("SELECT IDEVENTO, PRIORIDADE FROM EVENTOS ORDER BY IDEVENTO"));
  r.eventos = int(eventos.size());
  bd::Comando altera(con, QStringLiteral("UPDATE EVENTOS SET PRIORIDADE = :P WHERE IDEVENTO = :E"));
  int feitos = 0;
  if (progresso) progresso(0, r.eventos);
  for (const bd::Linha& l : eventos) {
    const QString codigo = l[0].texto();
    bool numero = false;
    const int n = codigo.trimmed().toInt(&numero);
    if (!numero) {
      r.ignorados << codigo;
    } else {
      const std::optional<int> atual =
          l[1].nulo() ? std::nullopt : std::optional<int>(int(l[1].inteiro()));
      const int nova = PrioridadeDaTabela(n, atual);
      if (atual != nova) {
        altera.definir(QStringLiteral("P"), nova).definir(QStringLiteral("E"), codigo);
        altera.executar(t);
        ++r.alterados;
      }
    }
    if (progresso) progresso(++feitos, r.eventos);
  }
  t.confirmar();
  qCInfo(lcCalculo).noquote() << QStringLiteral(
                                     "Prioridades dos eventos: %1 excluídos, %2 recriados, %6 "
                                     "mantidos, %3 alterados de %4, %5 com código não numérico.")
                                     .arg(r.excluidos)
                                     .arg(r.recriados.size())
                                     .arg(r.alterados)
                                     .arg(r.eventos)
                                     .arg(r.ignorados.size())
                                     .arg(r.mantidos.size());
  return r;
}

}  // namespace prioridades
