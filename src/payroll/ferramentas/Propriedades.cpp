#include "payroll/ferramentas/Propriedades.h"

#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Gravador.h"
#include "rules/RegraPrevidencia.h"
#include "rules/ReservaFolha.h"
#include "rules/TravaServidor.h"

namespace ferramentas {

ResultadoPropriedades AplicaPropriedades(bd::Conexao& con, const PedidoPropriedades& p,
                                         const Progresso& progresso) {
  QStringList doServidor, doMensal;
  for (const QString& c : ColunasServidor())
    if (p.valores.contains(c)) doServidor << c;
  QString previdencia;
  for (const QString& c : ColunasMensal())
    if (p.valores.contains(c)) {
      doMensal << c;
      // INSS is written before RPPS: when both change, RPPS decides, as in the register.
      const QString regime = regras::PrevidenciaAposMudanca(c, p.valores.value(c));
      if (!regime.isEmpty()) previdencia = regime;
    }
  QStringList colunasMensal = doMensal;
  if (!previdencia.isEmpty()) colunasMensal << QStringLiteral("PREVIDENCIA");

  ResultadoPropriedades r;
  const regras::ReservaFolha reserva(con, p.periodo, Trabalho::Propriedades);
  bd::Transacao t(con);
  bd::Parametros sel(p.periodo);
  DefineFiltros(sel, p.filtros, false);
  const bd::Linhas servidores = t.consultar(
      QStringLiteral("SELECT B.IDSERVIDOR, B.SERVIDOR, A.IDSERVIDOR FROM SERVIDORES B "
                     "LEFT JOIN MENSAL A ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = :MES AND "
                     "A.ANO = :ANO WHERE 1 = 1") +
          CondicoesFiltros(false, ChaveServidor::DoCadastro) +
          QStringLiteral(" ORDER BY B.IDSERVIDOR"),
      sel);
  r.servidores = int(servidores.size());

  // The values come from fixed lists, and are set through the writer every clerk's value enters
  // by (one statement for each table and column list).
  entrada::Problemas problemas;
  entrada::Gravador gravador(con, colunas::Caminho::Cadastro, entrada::Politica::RecusaTudo,
                             problemas);
  int feitos = 0;
  for (const bd::Linha& l : servidores) {
    const QString id = l[0].texto();
    regras::EscritaDoServidor(
        con, id,
        [&] {
          if (!doServidor.isEmpty()) {
            entrada::Gravador::Valores valores;
            for (const QString& c : doServidor)
              valores.append({c, p.valores.value(c)});
            gravador.atualiza(t, QStringLiteral("SERVIDORES"), valores,
                              {{QStringLiteral("IDSERVIDOR"), id}});
          }
          if (colunasMensal.isEmpty()) return;
          if (l[2].nulo()) {
            r.ignorados.append({id, l[1].texto(),
                                QStringLiteral("sem registro mensal na folha %1/%2")
                                    .arg(p.periodo.mm(), p.periodo.aaaa())});
            return;
          }
          entrada::Gravador::Valores valores;
          for (const QString& c : doMensal)
            valores.append({c, p.valores.value(c)});
          if (!previdencia.isEmpty()) valores.append({QStringLiteral("PREVIDENCIA"), previdencia});
          gravador.atualiza(
              t, QStringLiteral("MENSAL"), valores,
              bd::Parametros{{QStringLiteral("IDSERVIDOR"), id}}.periodo(p.periodo).itens());
        },
        l[1].texto());
    if (progresso) progresso(++feitos, r.servidores);
  }
  t.confirmar();
  return r;
}

}  // namespace ferramentas
