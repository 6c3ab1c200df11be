#include "payroll/ferramentas/Propriedades.h"

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "rules/RegraPrevidencia.h"
#include "rules/ReservaFolha.h"
#include "rules/TravaServidor.h"

namespace ferramentas {

namespace {

// "UPDATE <tabela> SET C1 = :C1, ... WHERE <chave>" over the chosen columns of a fixed list
// (identifiers come only from the lists above; values are bound).
QString sqlAtualiza(const char* tabela, const QStringList& colunas, const char* chave) {
  QStringList sets;
  for (const QString& c : colunas)
    sets << c + QStringLiteral(" = :") + c;
  return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
      .arg(QLatin1String(tabela), sets.join(QStringLiteral(", ")), QLatin1String(chave));
}

}  // namespace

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
  const regras::ReservaFolha reserva(con, p.mes, p.ano, Trabalho::Propriedades);
  bd::Transacao t(con);
  bd::Parametros sel{{QStringLiteral("MES"), p.mes}, {QStringLiteral("ANO"), p.ano}};
  DefineFiltros(sel, p.filtros, false);
  const bd::Linhas servidores = t.consultar(
      QStringLiteral("SELECT B.IDSERVIDOR, B.SERVIDOR, A.IDSERVIDOR FROM SERVIDORES B "
                     "LEFT JOIN MENSAL A ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = :MES AND "
                     "A.ANO = :ANO WHERE 1 = 1") +
          CondicoesFiltros(false, ChaveServidor::DoCadastro) +
          QStringLiteral(" ORDER BY B.IDSERVIDOR"),
      sel);
  r.servidores = int(servidores.size());

  std::optional<bd::Comando> servidor, mensal;
  if (!doServidor.isEmpty())
    servidor.emplace(con, sqlAtualiza("SERVIDORES", doServidor, "IDSERVIDOR = :S"));
  if (!colunasMensal.isEmpty())
    mensal.emplace(
        con, sqlAtualiza("MENSAL", colunasMensal, "IDSERVIDOR = :S AND MES = :MES AND ANO = :ANO"));
  int feitos = 0;
  for (const bd::Linha& l : servidores) {
    const QString id = l[0].texto();
    regras::EscritaDoServidor(
        con, id,
        [&] {
          if (servidor) {
            servidor->limparParametros();
            servidor->definir(QStringLiteral("S"), id);
            for (const QString& c : doServidor)
              servidor->definir(c, p.valores.value(c));
            servidor->executar(t);
          }
          if (mensal) {
            if (l[2].nulo()) {
              r.ignorados.append(
                  {id, l[1].texto(),
                   QStringLiteral("sem registro mensal na folha %1/%2").arg(p.mes, p.ano)});
            } else {
              mensal->limparParametros();
              mensal->definir({{QStringLiteral("S"), id},
                               {QStringLiteral("MES"), p.mes},
                               {QStringLiteral("ANO"), p.ano}});
              for (const QString& c : doMensal)
                mensal->definir(c, p.valores.value(c));
              if (!previdencia.isEmpty())
                mensal->definir(QStringLiteral("PREVIDENCIA"), previdencia);
              mensal->executar(t);
            }
          }
        },
        l[1].texto());
    if (progresso) progresso(++feitos, r.servidores);
  }
  t.confirmar();
  return r;
}

}  // namespace ferramentas
