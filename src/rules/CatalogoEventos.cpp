#include "rules/CatalogoEventos.h"

#include <functional>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "rules/LogRegras.h"

namespace regras {

namespace {

// Runs a query and hands each row's cursor to `linha`.
void percorre(bd::Transacao& t, const QString& sql, const std::function<void(bd::Cursor&)>& linha) {
  bd::Comando c(t.conexao(), sql);
  bd::Cursor cur = c.abrir(t);
  while (cur.proximo())
    linha(cur);
}

// Reads one of the lists (event, listed code) into its per-event lists and its set of pairs.
void leLista(bd::Transacao& t, const QString& sql, QHash<QString, QStringList>& listas,
             QSet<QPair<QString, QString>>* pares) {
  percorre(t, sql, [&](bd::Cursor& c) {
    const QString evento = c.texto(0), codigo = c.texto(1);
    listas[evento] << codigo;
    if (pares) pares->insert({evento, codigo});
  });
  // Codes compared as text, whatever the database's collation.
  for (QStringList& l : listas)
    l.sort();
}

Percentual percentualDaLinha(const bd::Valor& v) {
  // A row in force whose percentage is empty reads as 0, as the row's field does.
  return v.nulo() ? Percentual{0, kEscalaPercentual} : NormalizaPercentual(v.decimal());
}

}  // namespace

CatalogoEventos CatalogoEventos::Carrega(bd::Conexao& c) {
  bd::Transacao t(c);
  CatalogoEventos r = Carrega(t);
  t.confirmar();
  return r;
}

CatalogoEventos CatalogoEventos::Carrega(bd::Transacao& t) {
  CatalogoEventos r;
  percorre(t,
           QStringLiteral(
               "SELECT IDEVENTO, EVENTO, TIPO, CONSIGNADO, CONSIGNAVEL, DEDUZCONSIG, AUTOMATICO, "
               "PRAZADO, PRIORIDADE, VINCULACAO_DIRF, TIRASEFIP, TRANSPARENCIA, RESUMO, SIOPE, "
               "DEDUZSEFIP, BASEHORAEXTRA, PENSAO_TIPO, PENSAO_TIPO_02, PENSAO_TIPO_03, MANAD "
               "FROM EVENTOS"),
           [&r](bd::Cursor& c) {
             Evento e;
             int i = 0;
             for (QString* s : {&e.codigo, &e.nome, &e.tipo, &e.consignado, &e.consignavel,
                                &e.deduzConsig, &e.automatico, &e.prazado})
               *s = c.texto(i++);
             e.prioridade = int(c.inteiro(i++));
             for (QString* s : {&e.vinculacaoDirf, &e.tiraSefip, &e.transparencia, &e.resumo,
                                &e.siope, &e.deduzSefip, &e.baseHoraExtra, &e.pensao[0],
                                &e.pensao[1], &e.pensao[2], &e.manad})
               *s = c.texto(i++);
             r.eventos_.append(std::move(e));
           });
  std::sort(r.eventos_.begin(), r.eventos_.end(),
            [](const Evento& a, const Evento& b) { return a.codigo < b.codigo; });
  for (int i = 0; i < r.eventos_.size(); ++i)
    r.indices_.insert(r.eventos_[i].codigo, i);

  leLista(t, QStringLiteral("SELECT IDEVENTO, IDEVENTO_BASE FROM EVENTOS_BASE"), r.bases_,
          &r.paresBase_);
  leLista(t, QStringLiteral("SELECT IDEVENTO, IDEVENTO_DESCONTO FROM EVENTOS_DESCONTO"),
          r.descontos_, &r.paresDesconto_);
  leLista(t, QStringLiteral("SELECT IDEVENTO, IDBASE_FIXA FROM EVENTOS_BASEFIXA"), r.basesFixas_,
          nullptr);
  for (auto it = r.basesFixas_.cbegin(); it != r.basesFixas_.cend(); ++it)
    if (it.value().size() > 1)
      qCWarning(lcRegras).noquote()
          << QStringLiteral("O evento %1 lista %2 bases de cálculo fixas; conta só a %3.")
                 .arg(it.key())
                 .arg(it.value().size())
                 .arg(it.value().first());

  percorre(
      t,
      QStringLiteral("SELECT IDEVENTO, IDPERCENTUAL, D_DATA, N_PERCENTUAL FROM EVENTOS_PERCENTUAL"),
      [&r](bd::Cursor& c) {
        r.percentuais_[c.texto(0)].adiciona(c.data(2), c.texto(1), percentualDaLinha(c.valor(3)));
      });
  percorre(t, QStringLiteral("SELECT IDBASE_FIXA, IDFIXA, D_DATA, N_VALOR FROM FIXAS"),
           [&r](bd::Cursor& c) {
             r.valoresFixos_[c.texto(0)].adiciona(c.data(2), c.texto(1), c.dinheiro(3));
           });
  return r;
}

const Evento* CatalogoEventos::evento(const QString& codigo) const {
  const auto it = indices_.constFind(codigo);
  return it == indices_.constEnd() ? nullptr : &eventos_[*it];
}

bool CatalogoEventos::naBase(const QString& evento, const QString& outro) const {
  return paresBase_.contains({evento, outro});
}

bool CatalogoEventos::noDesconto(const QString& evento, const QString& outro) const {
  return paresDesconto_.contains({evento, outro});
}

QString CatalogoEventos::baseFixa(const QString& evento) const {
  const auto it = basesFixas_.constFind(evento);
  return it == basesFixas_.constEnd() || it->isEmpty() ? QString() : it->first();
}

Percentual CatalogoEventos::percentualEmVigor(const QString& evento, const QDate& data) const {
  const auto it = percentuais_.constFind(evento);
  if (it == percentuais_.constEnd()) return kPercentualSemLinha;
  const Percentual* p = it->valorEmVigor(data);
  return p ? *p : kPercentualSemLinha;
}

Dinheiro CatalogoEventos::valorFixoEmVigor(const QString& base, const QDate& data) const {
  const auto it = valoresFixos_.constFind(base);
  if (it == valoresFixos_.constEnd()) return {};
  const Dinheiro* v = it->valorEmVigor(data);
  return v ? *v : Dinheiro();
}

Dinheiro CatalogoEventos::baseFixaEmVigor(const QString& evento, const QDate& data) const {
  const QString base = baseFixa(evento);
  return base.isEmpty() ? Dinheiro() : valorFixoEmVigor(base, data);
}

// The single answers read the owner's rows up to the day and ask the same series the
// catalogue keeps.
Percentual PercentualEmVigor(bd::Transacao& t, const QString& evento, const QDate& data) {
  SerieDatada<Percentual> serie;
  for (const bd::Linha& l : t.consultar(
           QStringLiteral("SELECT IDPERCENTUAL, D_DATA, N_PERCENTUAL FROM "
                          "EVENTOS_PERCENTUAL WHERE IDEVENTO = :EVENTO AND D_DATA <= :DATA"),
           {{QStringLiteral("EVENTO"), evento}, {QStringLiteral("DATA"), data}}))
    serie.adiciona(l[1].data(), l[0].texto(), percentualDaLinha(l[2]));
  const Percentual* p = serie.valorEmVigor(data);
  return p ? *p : kPercentualSemLinha;
}

Dinheiro ValorFixoEmVigor(bd::Transacao& t, const QString& base, const QDate& data) {
  SerieDatada<Dinheiro> serie;
  for (const bd::Linha& l :
       t.consultar(QStringLiteral("SELECT IDFIXA, D_DATA, N_VALOR FROM FIXAS "
                                  "WHERE IDBASE_FIXA = :BASE AND D_DATA <= :DATA"),
                   {{QStringLiteral("BASE"), base}, {QStringLiteral("DATA"), data}}))
    serie.adiciona(l[1].data(), l[0].texto(), l[2].dinheiro());
  const Dinheiro* v = serie.valorEmVigor(data);
  return v ? *v : Dinheiro();
}

QString BaseFixaDoEvento(bd::Transacao& t, const QString& evento) {
  return t
      .valor(
          QStringLiteral("SELECT MIN(IDBASE_FIXA) FROM EVENTOS_BASEFIXA WHERE IDEVENTO = :EVENTO"),
          {{QStringLiteral("EVENTO"), evento}})
      .texto();
}

int EventosComBaseFixa(bd::Transacao& t, const QString& base) {
  // A list row left behind by an event that no longer exists uses nothing.
  return int(t.valor(QStringLiteral("SELECT COUNT(DISTINCT L.IDEVENTO) FROM EVENTOS_BASEFIXA L "
                                    "JOIN EVENTOS E ON E.IDEVENTO = L.IDEVENTO "
                                    "WHERE L.IDBASE_FIXA = :BASE"),
                     {{QStringLiteral("BASE"), base}})
                 .inteiro());
}

}  // namespace regras
