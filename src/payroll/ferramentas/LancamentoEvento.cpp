#include "payroll/ferramentas/LancamentoEvento.h"

#include <QHash>
#include <QSet>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Transacao.h"
#include "app/dados/uArredondamento.h"
#include "app/entrada/Gravador.h"
#include "app/nucleo/uFormatacao.h"
#include "payroll/ColunasFicha.h"
#include "payroll/ContextoBanco.h"
#include "payroll/Datas.h"
#include "rules/PeriodoFolha.h"
#include "rules/ReservaFolha.h"
#include "rules/TravaServidor.h"

namespace ferramentas {

namespace {

// The selected month records with the employee's name, in key order.
QString sqlSelecao(const PedidoLancamento& p) {
  if (p.porLocacao)
    return QStringLiteral(
        "SELECT A.IDSERVIDOR, B.SERVIDOR FROM MENSAL A "
        "LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR "
        "WHERE A.MES = :MES AND A.ANO = :ANO AND A.IDLOCACAO >= :LOCA1 AND A.IDLOCACAO <= :LOCA2 "
        "ORDER BY A.IDSERVIDOR");
  return QStringLiteral(
             "SELECT A.IDSERVIDOR, B.SERVIDOR FROM MENSAL A "
             "LEFT JOIN SERVIDORES B ON B.IDSERVIDOR = A.IDSERVIDOR "
             "WHERE A.MES = :MES AND A.ANO = :ANO") +
         CondicoesFiltros(true, ChaveServidor::DoMensal) + QStringLiteral(" ORDER BY A.IDSERVIDOR");
}

}  // namespace

ResultadoLancamento LancaEvento(bd::Conexao& con, const PedidoLancamento& p,
                                const Progresso& progresso) {
  const auto data = regras::DataDoLancamento(con, p.periodo);
  if (!data) throw ErroFolha(regras::MensagemSemCompetenciaSefip(p.periodo));
  const bool modoValor = p.valor > Dinheiro();
  const bool modoPercentual = !modoValor && p.percentual.mantissa > 0;
  QSet<QString> bases;
  for (const QString& b : p.bases)
    if (b.trimmed().toInt() != 0) bases.insert(b.trimmed());

  ResultadoLancamento r;
  const regras::ReservaFolha reserva(con, p.periodo, Trabalho::LancarEvento);
  bd::Transacao t(con);
  const auto prioridade =
      t.valor(QStringLiteral("SELECT PRIORIDADE FROM EVENTOS WHERE IDEVENTO = :EVENTO"),
              {{QStringLiteral("EVENTO"), p.evento}});

  bd::Parametros sel(p.periodo);
  if (p.porLocacao)
    sel(QStringLiteral("LOCA1"), p.locacaoInicial)(QStringLiteral("LOCA2"), p.locacaoFinal);
  else
    DefineFiltros(sel, p.filtros, true);
  const bd::Linhas selecionados = t.consultar(sqlSelecao(p), sel);
  r.selecionados = int(selecionados.size());

  // Who has the event in the period already, and each employee's base in the base month,
  // read once for the whole launch.
  QSet<QString> jaLancados;
  for (const bd::Linha& l : t.consultar(
           QStringLiteral("SELECT IDSERVIDOR FROM FINANCEIRO WHERE MES = :MES AND ANO = :ANO "
                          "AND IDEVENTO = :EVENTO"),
           bd::Parametros(p.periodo)(QStringLiteral("EVENTO"), p.evento)))
    jaLancados.insert(l[0].texto());
  QHash<QString, Dinheiro> basesPorServidor;
  if (modoPercentual)
    for (const bd::Linha& e :
         t.consultar(QStringLiteral("SELECT IDSERVIDOR, IDEVENTO, N_VALOR FROM FINANCEIRO WHERE "
                                    "MES = :MES AND ANO = :ANO"),
                     p.base))
      if (bases.contains(e[1].texto().trimmed())) basesPorServidor[e[0].texto()] += e[2].dinheiro();
  // Each entry through the checked writer, as every value a person supplies: the typed value
  // or the one worked out of the typed percentage, the instalments, the date, the event and
  // the period by their columns' declarations. Every entry is checked before any is written.
  entrada::Problemas problemas;
  entrada::Gravador gravador(con, colunas::Caminho::Cadastro, entrada::Politica::RecusaTudo,
                             problemas);
  const QString referencia = modoPercentual ? TextoPercentual(p.percentual) : QString();
  const bd::Parametros chaveDoPeriodo(p.periodo);
  struct Entrada {
    QString servidor, nome;
    entrada::LinhaConferida linha;
  };
  QVector<Entrada> entradas;
  int feitos = 0;
  for (const bd::Linha& l : selecionados) {
    const QString servidor = l[0].texto();
    Dinheiro valor, base;
    if (modoValor) {
      valor = p.valor;
    } else if (modoPercentual) {
      base = basesPorServidor.value(servidor);
      if (base > Dinheiro()) {
        try {
          valor = bd::Percentual(base, p.percentual);
        } catch (const bd::ForaDoAlcance&) {
          problemas.recusa(
              QStringLiteral("%1 - %2").arg(servidor.trimmed(), l[1].texto().trimmed()),
              QStringLiteral("o percentual %1 de %2 dá um valor que não cabe no "
                             "sistema")
                  .arg(TextoPercentual(p.percentual), FormataNumero(kMascaraDinheiro, base)));
          base = Dinheiro();
        }
      }
    }
    if (valor > Dinheiro() || (modoPercentual && base > Dinheiro())) {
      if (jaLancados.contains(servidor)) {
        r.ignorados.append({servidor, l[1].texto(), QStringLiteral("evento já lançado na folha")});
      } else {
        // A typed entry: what the calculation works out (bases other than the percentage's,
        // balance, facts) starts at zero and is filled by the next calculation.
        calculo::Lancamento x;
        x.evento = p.evento;
        x.automatica = p.automatica;
        x.tipo = p.tipo;
        x.referencia = referencia;
        x.valor = valor;
        x.prazo = p.prazo;
        x.prazoTotal = p.prazoTotal;
        x.base = base;
        x.data = *data;
        x.prioridade = int(prioridade.inteiro());
        entrada::Campos campos{{QStringLiteral("IDSERVIDOR"), servidor}};
        for (const auto& [coluna, v] : chaveDoPeriodo.itens())
          campos << entrada::Campo{coluna, v};
        calculo::ParaCadaColuna(x, calculo::ColunasLancamento(),
                                [&](const QString& c, const bd::Valor& v) {
                                  campos << entrada::Campo{c, v};
                                });
        entradas << Entrada{servidor, l[1].texto(),
                            gravador.confere(QStringLiteral("FINANCEIRO"), campos,
                                             QStringLiteral("%1 - %2").arg(
                                                 servidor.trimmed(), l[1].texto().trimmed()))};
        jaLancados.insert(servidor);
      }
    }
    if (progresso) progresso(++feitos, r.selecionados);
  }
  if (problemas.temRecusa())
    throw Recusa(problemas.textoRecusa(QStringLiteral("o lançamento"), {},
                                       QStringLiteral("Nenhum lançamento foi gravado.")));
  // Each employee's month record is locked before his entry is written, as the run and the
  // register lock it: a save of his under way is waited for, and one that comes meanwhile
  // waits for this launch (or, past the bounded wait, is told that it holds him).
  bd::Comando trava(con, regras::SqlTravaMensal(QStringLiteral("MES")));
  trava.definir(p.periodo);
  for (const Entrada& e : entradas) {
    regras::EscritaDoServidor(
        con, e.servidor,
        [&] {
          trava.definir(QStringLiteral("S"), e.servidor).consultar(t);
          gravador.insere(t, e.linha);
        },
        e.nome);
    ++r.lancados;
  }
  t.confirmar();
  return r;
}

}  // namespace ferramentas
