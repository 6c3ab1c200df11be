#include "payroll/GeracaoPeriodo.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Gravador.h"
#include "app/naturezas/Colunas.h"
#include "payroll/ColunasFicha.h"
#include "payroll/LogCalculo.h"
#include "rules/MensalDaFolha.h"
#include "rules/ReservaFolha.h"

namespace geracao {

namespace {

// The month record as a generation writes it, as every copy of one does.
const QStringList& kColunasMensal = regras::ColunasDaCopiaDoMensal();

// Every entry column but the priority, which a copied entry takes from its event as it is now.
const QStringList kColunasLancamento = [] {
  QStringList c =
      QStringList{QStringLiteral("IDSERVIDOR"), QStringLiteral("MES"), QStringLiteral("ANO")} +
      calculo::Nomes(calculo::ColunasLancamento());
  c.removeAll(QStringLiteral("PRIORIDADE"));
  return c;
}();

constexpr int kPermanente = 999;

QString insercao(const QString& tabela, const QStringList& colunas) {
  QStringList marcas;
  for (qsizetype i = 0; i < colunas.size(); ++i)
    marcas << QStringLiteral("?");
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

// Binds the cursor's row to the insertion, column by column: the period's month and year, the
// columns `trocas` gives a value of their own, and every other column as it was read (a date
// left empty stays empty).
void copiaLinha(const bd::Cursor& c, const QStringList& colunas, bd::Comando& insere,
                const Periodo& periodo, const QHash<QString, bd::Valor>& trocas) {
  for (int i = 0; i < colunas.size(); ++i) {
    const QString& coluna = colunas[i];
    if (coluna == u"MES")
      insere.definirPosicao(i, periodo.mm());
    else if (coluna == u"ANO")
      insere.definirPosicao(i, periodo.aaaa());
    else
      insere.definirPosicao(i, trocas.value(coluna, c.valor(i)));
  }
}

int contagem(bd::Transacao& t, const char* tabela, const Periodo& periodo) {
  return int(t.valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MES = :MES AND ANO = :ANO")
                         .arg(QString::fromLatin1(tabela)),
                     periodo)
                 .inteiro());
}

// Whether the rows the generation writes into `periodo` name rows that exist (the period's
// own), as the declaration's check of every row written asks it.
bool nomeiaOQueExiste(bd::Conexao& con, const Periodo& periodo) {
  const auto doPeriodo = [&](const QString& coluna) -> std::optional<bd::Valor> {
    if (coluna == u"MES") return bd::Valor(periodo.mm());
    if (coluna == u"ANO") return bd::Valor(periodo.aaaa());
    return std::nullopt;
  };
  for (const char* tabela : {"MENSAL", "FINANCEIRO"})
    if (!entrada::ProblemasDasReferencias(*colunas::ProcuraTabela(QString::fromLatin1(tabela)),
                                          doPeriodo, entrada::ExisteLinhaGuardada(con))
             .isEmpty())
      return false;
  return true;
}

}  // namespace

const QStringList& ColunasMensal() {
  return kColunasMensal;
}

QStringList ColunasZeradas(TipoGeracao tipo) {
  return regras::ColunasZeradasNaCopia(tipo);
}

std::optional<int> ParcelaSeguinte(const bd::Valor& prazo, const bd::Valor& prazoTotal) {
  const int atual = prazo.nulo() ? 0 : int(prazo.inteiro());
  const int total = prazoTotal.nulo() ? 0 : int(prazoTotal.inteiro());
  if (atual == kPermanente) return atual;
  if (atual >= total) return std::nullopt;
  return atual + 1;
}

ResultadoGeracao GeraPeriodo(bd::Conexao& con, TipoGeracao tipo, const Periodo& periodo,
                             const Periodo& periodoOrigem, const Progresso& progresso) {
  using Situacao = ResultadoGeracao::Situacao;
  ResultadoGeracao r;
  const regras::ReservaFolha reserva(con, periodo, Trabalho::Geracao);
  if (!nomeiaOQueExiste(con, periodo)) {
    r.situacao = Situacao::SemPeriodo;
    return r;
  }
  bd::Transacao t(con);
  const int mensaisOrigem = contagem(t, "MENSAL", periodoOrigem);
  if (mensaisOrigem == 0) {
    r.situacao = Situacao::SemOrigem;
    return r;
  }
  if (contagem(t, "MENSAL", periodo) > 0) {
    r.situacao = Situacao::DestinoExiste;
    return r;
  }
  const bool mensal = tipo == TipoGeracao::Mensal;
  const int total = mensaisOrigem + (mensal ? contagem(t, "FINANCEIRO", periodoOrigem) : 0);
  int feitos = 0;
  auto avanca = [&] {
    ++feitos;
    if (progresso) progresso(feitos, total);
  };
  if (progresso) progresso(0, total);
  const bd::Parametros origem(periodoOrigem);

  QHash<QString, bd::Valor> trocasMensal;
  for (const QString& coluna : ColunasZeradas(tipo))
    trocasMensal.insert(coluna, regras::ValorZeradoNaCopia(coluna));
  {
    bd::Comando le(con, QStringLiteral("SELECT %1 FROM MENSAL WHERE MES = :MES AND ANO = :ANO "
                                       "ORDER BY IDSERVIDOR")
                            .arg(kColunasMensal.join(QStringLiteral(", "))));
    bd::Comando insere(con, insercao(QStringLiteral("MENSAL"), kColunasMensal));
    le.definir(origem);
    bd::Cursor c = le.abrir(t);
    while (c.proximo()) {
      copiaLinha(c, kColunasMensal, insere, periodo, trocasMensal);
      insere.executar(t);
      ++r.mensais;
      avanca();
    }
  }

  if (mensal) {
    // Entries already in the period (brought in before the generation) stay as they are.
    QSet<QString> existentes;
    for (const bd::Linha& l :
         t.consultar(QStringLiteral("SELECT IDSERVIDOR, IDEVENTO FROM FINANCEIRO WHERE MES = "
                                    ":MES AND ANO = :ANO"),
                     periodo))
      existentes.insert(l[0].texto() + u'|' + l[1].texto());

    QStringList lidas;
    for (const QString& coluna : kColunasLancamento)
      lidas << QStringLiteral("F.") + coluna;
    // The calculation orders an employee's entries by priority: a copied entry takes the one
    // its event has now.
    bd::Comando le(
        con, QStringLiteral("SELECT %1, COALESCE(E.PRIORIDADE, 0) FROM FINANCEIRO F LEFT JOIN "
                            "EVENTOS E ON E.IDEVENTO = F.IDEVENTO WHERE F.MES = :MES AND F.ANO = "
                            ":ANO ORDER BY F.IDSERVIDOR, F.IDEVENTO")
                 .arg(lidas.join(QStringLiteral(", "))));
    bd::Comando insere(con,
                       insercao(QStringLiteral("FINANCEIRO"),
                                kColunasLancamento + QStringList{QStringLiteral("PRIORIDADE")}));
    const int colunaPrazo = int(kColunasLancamento.indexOf(QStringLiteral("I_PRAZO")));
    const int colunaPrazoTotal = int(kColunasLancamento.indexOf(QStringLiteral("I_PRAZOT")));
    const int colunaEvento = int(kColunasLancamento.indexOf(QStringLiteral("IDEVENTO")));
    const int quantidade = int(kColunasLancamento.size());
    le.definir(origem);
    bd::Cursor c = le.abrir(t);
    while (c.proximo()) {
      const std::optional<int> parcela =
          ParcelaSeguinte(c.valor(colunaPrazo), c.valor(colunaPrazoTotal));
      if (!parcela) {
        ++r.encerrados;
      } else if (existentes.contains(c.texto(0) + u'|' + c.texto(colunaEvento))) {
        ++r.existentes;
      } else {
        copiaLinha(c, kColunasLancamento, insere, periodo, {{QStringLiteral("I_PRAZO"), *parcela}});
        insere.definirPosicao(quantidade, c.valor(quantidade));
        insere.executar(t);
        ++r.lancamentos;
      }
      avanca();
    }
  }
  t.confirmar();
  qCInfo(lcCalculo).noquote() << QStringLiteral(
                                     "Folha %1/%2 gerada de %3/%4: %5 registros mensais, %6 "
                                     "lançamentos (%7 encerrados, %8 já existentes).")
                                     .arg(periodo.mm(), periodo.aaaa(), periodoOrigem.mm(),
                                          periodoOrigem.aaaa())
                                     .arg(r.mensais)
                                     .arg(r.lancamentos)
                                     .arg(r.encerrados)
                                     .arg(r.existentes);
  return r;
}

}  // namespace geracao
