/*
 * Copies payroll detail lines of another database into FINANCEIRO as entries of one fixed period.
 * A single column table builds the source SELECT, names the grid's titles and says how each value
 * is stored, so rows are read by position in that table. The source is read completely before the
 * reservation and the transaction on the current database begin. Then, one occurrence at a time,
 * lines are matched to the register, completed with their event's data, checked and inserted, and
 * everything is confirmed together at the end.
 */
#include "imports/MigraOutroSistema.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/dados/uDinheiro.h"
#include "app/entrada/Gravador.h"
#include "app/naturezas/Colunas.h"
#include "rules/ReservaFolha.h"

namespace imp {

namespace {

const QString kContexto = QStringLiteral("Migração de outro sistema");

// The one period the migration books into, as a value.
Periodo periodoDaMigracao() {
  return Periodo::LeCampos(kMesMigracao, kAnoMigracao);
}

// How a source value is stored in its entry's column.
enum class Copia { Texto, Chave, Numero, Inteiro };

// Chave passes the id through MatriculaDoBancoAntigo, because the result is compared as text with
// the register's IDSERVIDOR. Texto leaves the switch and hands the value back unchanged.
bd::Valor copiado(const bd::Valor& v, Copia c) {
  switch (c) {
    case Copia::Chave:
      return MatriculaDoBancoAntigo(v.texto());
    case Copia::Numero:
      return v.dinheiro();  // no amount (a line of another type): 0
    case Copia::Inteiro:
      return v.inteiro();
    case Copia::Texto:
      break;
  }
  return v;
}

// The source statement's columns, in the order they fill an entry: the expression, its name
// in the result (the grid's title), the entry's column it fills and how.
struct ColunaDaOrigem {
  QString expressao;
  QString nome;
  QString destino;
  Copia copia = Copia::Texto;
};

// Order matters here: values are taken by position, and the migration reads the employee's key
// from the first item, so IDSERVIDOR must stay at the top. The CASTs give the parameters a type,
// which a bare parameter in a select list lacks.
const QVector<ColunaDaOrigem>& colunasDaOrigem() {
  static const QVector<ColunaDaOrigem> t = {
      {QStringLiteral("B.FPA_FUNCIONARIO_ID"), QStringLiteral("FPA_FUNCIONARIO_ID"),
       QStringLiteral("IDSERVIDOR"), Copia::Chave},
      {QStringLiteral("CAST(:MES AS VARCHAR(2))"), QStringLiteral("MES"), QStringLiteral("MES")},
      {QStringLiteral("CAST(:ANO AS VARCHAR(4))"), QStringLiteral("ANO"), QStringLiteral("ANO")},
      {QStringLiteral("CAST(:EVENTO AS VARCHAR(3))"), QStringLiteral("IDEVENTO"),
       QStringLiteral("IDEVENTO")},
      {QStringLiteral("CASE WHEN A.FPD_TIPO = 'D' THEN CAST(A.FPD_VALOR_DESCONTOS AS "
                      "NUMERIC(15,2)) WHEN A.FPD_TIPO = 'P' THEN CAST(A.FPD_VALOR_PROVENTOS AS "
                      "NUMERIC(15,2)) END"),
       QStringLiteral("VALOR"), QStringLiteral("N_VALOR"), Copia::Numero},
      {QStringLiteral("999"), QStringLiteral("I_PRAZO"), QStringLiteral("I_PRAZO"), Copia::Inteiro},
      {QStringLiteral("999"), QStringLiteral("I_PRAZOT"), QStringLiteral("I_PRAZOT"),
       Copia::Inteiro}};
  return t;
}

QStringList nomesDaOrigem() {
  QStringList r;
  for (const ColunaDaOrigem& c : colunasDaOrigem())
    r << c.nome;
  return r;
}

// The payroll detail lines of one occurrence, as the entries they become.
QString comandoDaOrigem() {
  // Each column becomes "expression AS name", for example "999 AS I_PRAZO". The period read,
  // 09/2015, is fixed in the text, while :MES and :ANO carry the period booked, 10/2015. The LEFT
  // JOIN keeps a detail line that has no payroll header, with a null employee id.
  QStringList lista;
  for (const ColunaDaOrigem& c : colunasDaOrigem())
    lista << c.expressao + QStringLiteral(" AS ") + c.nome;
  return QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) +
         QStringLiteral(
             " FROM SP_DETALHE_FOLHA_PAGAMENTO(1, '09/2015', 'P') A "
             "LEFT JOIN FOLHA_PAGAMENTO B ON A.FPD_FOLHA_PAGAMENTO_ID = B.FPA_CODIGO_ID "
             "WHERE A.FPD_OCORRENCIA_ID = :OCORRENCIA");
}

// Every column of the entries of the migrated period, for the grid.
LinhasLidas lancamentosDoPeriodo(bd::Transacao& t) {
  // Titles and SELECT share one column list, so they can't drift apart. Reading through the
  // caller's transaction shows entries inserted but not yet confirmed.
  LinhasLidas r{ColunasDaTabela(t, QStringLiteral("FINANCEIRO")), {}};
  r.linhas = t.consultar(
      QStringLiteral("SELECT %1 FROM FINANCEIRO WHERE MES = :M AND ANO = :A ORDER BY "
                     "IDSERVIDOR, IDEVENTO")
          .arg(r.colunas.join(QStringLiteral(", "))),
      bd::Parametros().periodo(periodoDaMigracao(), QStringLiteral("M"), QStringLiteral("A")));
  return r;
}

QDate dataDaMigracao() {
  return periodoDaMigracao().ultimoDia();
}

}  // namespace

const QVector<OcorrenciaMigrada>& OcorrenciasMigradas() {
  // The position of a pair is also the index of its rows in MigraOutroSistema: the second pair
  // turns occurrence 370, kept in linhas[1], into event 461.
  static const QVector<OcorrenciaMigrada> t = {
      {50, QStringLiteral("460")},   {370, QStringLiteral("461")},  {1050, QStringLiteral("462")},
      {1072, QStringLiteral("463")}, {1075, QStringLiteral("464")}, {1094, QStringLiteral("465")}};
  return t;
}

ResultadoMigracao MigraOutroSistema(bd::Conexao& antigo, bd::Conexao& atual,
                                    const Progresso& progresso, const MostraLinhas& grades) {
  ResultadoMigracao r;
  const QString comando = comandoDaOrigem();
  QVector<bd::Linhas> linhas;
  int total = 0;
  // One result is appended per occurrence, even an empty one, which keeps the indexes aligned.
  // Reading everything first also gives the progress its total before the first entry.
  for (const OcorrenciaMigrada& o : OcorrenciasMigradas()) {
    LeDoBancoAntigo(kOutroSistema, [&] {
      linhas << antigo.consultar(
          comando, bd::Parametros(periodoDaMigracao())(QStringLiteral("EVENTO"), o.evento)(
                       QStringLiteral("OCORRENCIA"), o.ocorrencia));
    });
    total += int(linhas.last().size());
  }
  // Declared before the transaction, so it outlives it: locals are destroyed in reverse order.
  const regras::ReservaFolha reserva(atual, Periodo::LeCampos(kMesMigracao, kAnoMigracao),
                                     Trabalho::MigracaoOutroSistema);
  entrada::Problemas problemas;
  entrada::Gravador g(atual, colunas::Caminho::OutroSistema, entrada::Politica::DeixaDeFora,
                      problemas);
  const QHash<QString, QString> origens{{QStringLiteral("N_VALOR"), QStringLiteral("VALOR")},
                                        {QStringLiteral("IDEVENTO"), QStringLiteral("EVENTO")}};
  bd::Transacao t(atual);
  // Loaded once, so each line costs a set lookup instead of a query.
  QSet<QString> cadastrados;
  for (const bd::Linha& l : t.consultar(QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES")))
    cadastrados.insert(l[0].texto());
  const QDate data = dataDaMigracao();
  const QVector<ColunaDaOrigem>& colunas = colunasDaOrigem();
  int feitos = 0;
  for (int i = 0; i < OcorrenciasMigradas().size(); ++i) {
    if (grades.origem) grades.origem({nomesDaOrigem(), linhas[i]});
    const QString& evento = OcorrenciasMigradas()[i].evento;
    // The event is looked up once per occurrence. When it isn't found, its lines still go on to
    // the check, with an empty kind and priority 0.
    const auto dados = t.primeira(
        QStringLiteral("SELECT TIPO, PRIORIDADE, AUTOMATICO FROM EVENTOS WHERE IDEVENTO = :E"),
        {{QStringLiteral("E"), evento}});
    for (const bd::Linha& l : linhas[i]) {
      bd::Parametros p;
      for (int c = 0; c < colunas.size(); ++c)
        p(colunas[c].destino, copiado(l[c], colunas[c].copia));
      const QString chave = p.itens().first().second.texto();  // IDSERVIDOR, the first
      // A skipped line still advances the progress, so the count ends at the total.
      if (!cadastrados.contains(chave)) {
        r.naoCadastrados << chave + QStringLiteral(" - evento ") + evento;
        if (progresso) progresso(++feitos, total);
        continue;
      }
      p(QStringLiteral("TIPO"), dados ? (*dados)[0] : bd::Valor());
      p(QStringLiteral("PRIORIDADE"), dados ? int((*dados)[1].inteiro()) : 0);
      p(QStringLiteral("AUTOMATICA"), dados ? (*dados)[2] : bd::Valor());
      p(QStringLiteral("D_DATA"), data);
      p(QStringLiteral("REFERENCIA"), QString());
      for (const char* zero : {"N_BASEESPECIAL", "N_BASE", "N_BASEFIXA", "N_DESCONTO", "N_SALDO",
                               "N_PERCENTUAL", "N_VALORPATRONAL"})
        p(QString::fromLatin1(zero), Dinheiro());
      for (const char* zero : {"I_ANOS", "I_DIAS", "I_DEP_IN", "I_DEP_RP", "I_DEP_IR"})
        p(QString::fromLatin1(zero), 0);
      const entrada::LinhaConferida linha =
          g.confere(QStringLiteral("FINANCEIRO"), entrada::CamposDe(p.itens(), origens),
                    chave + QStringLiteral(" - evento ") + evento);
      // Three outcomes: a refused line is already in `problemas`, an inserted one is counted, and
      // one that insereSeNovo turns down is listed in `deixados` while the loop goes on.
      if (linha.recusada) {
        // Named in the list of what was not stored.
      } else if (g.insereSeNovo(t, linha)) {
        ++r.lancados;
      } else {
        r.deixados << chave + QStringLiteral(" - evento ") + evento;
      }
      if (progresso) progresso(++feitos, total);
    }
    // Shows the whole period so far, including entries of earlier occurrences and those that were
    // there before.
    if (grades.destino) grades.destino(lancamentosDoPeriodo(t));
  }
  r.ressalvas = Ressalvas(problemas);
  // An exception thrown earlier leaves the function without reaching this, so no part of the
  // migration is confirmed alone.
  t.confirmar();
  return r;
}

}  // namespace imp
