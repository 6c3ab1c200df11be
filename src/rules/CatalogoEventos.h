#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "rules/RegrasEventos.h"
#include "rules/SerieDatada.h"

namespace bd {
class Conexao;
class Transacao;
}  // namespace bd

namespace regras {

// One row of EVENTOS, with the texts as stored (flags "S"/"N" or empty; read them with
// Marcado/Desmarcado) and an empty priority read as 0.
struct Evento {
  QString codigo, nome, tipo;
  QString consignado, consignavel, deduzConsig, automatico, prazado;
  int prioridade = 0;
  QString vinculacaoDirf, tiraSefip, transparencia, resumo, siope, deduzSefip, baseHoraExtra;
  // PENSAO_TIPO, PENSAO_TIPO_02, PENSAO_TIPO_03: "01" retention, "02" payment, or empty.
  std::array<QString, 3> pensao;
  QString manad;

  bool credito() const { return tipo == u"C"; }
  bool automaticoMarcado() const { return Marcado(automatico); }
  FlagsConsignacao flagsConsignacao() const { return {consignavel, deduzConsig, consignado}; }
};

// The whole event catalogue of a run, read once (one query per table, in one transaction so
// that the picture is consistent) and answered in memory: the events, their base and
// discount lists, their fixed base with its dated values and their dated percentages.
class CatalogoEventos {
 public:
  static CatalogoEventos Carrega(bd::Transacao& t);
  static CatalogoEventos Carrega(bd::Conexao& c);

  // Every event, in code order.
  const QVector<Evento>& eventos() const { return eventos_; }
  // Null when no event has the code.
  const Evento* evento(const QString& codigo) const;

  // Codes of the events added into (subtracted from) an event's base, in code order.
  QStringList eventosDaBase(const QString& evento) const { return bases_.value(evento); }
  QStringList eventosDoDesconto(const QString& evento) const { return descontos_.value(evento); }
  bool naBase(const QString& evento, const QString& outro) const;
  bool noDesconto(const QString& evento, const QString& outro) const;

  // Every fixed base the event lists, in code order.
  QStringList basesFixas(const QString& evento) const { return basesFixas_.value(evento); }
  // The fixed base that counts for the event: the lowest code it lists; empty when none.
  QString baseFixa(const QString& evento) const;

  // The event's percentage in force at the date (100 % without a row in force).
  Percentual percentualEmVigor(const QString& evento, const QDate& data) const;
  // A fixed base's value in force at the date (0 without a row in force, or when the row's
  // value is empty).
  Dinheiro valorFixoEmVigor(const QString& base, const QDate& data) const;
  // The value in force of the fixed base that counts for the event (0 when it has none).
  Dinheiro baseFixaEmVigor(const QString& evento, const QDate& data) const;

 private:
  QVector<Evento> eventos_;
  QHash<QString, int> indices_;
  QHash<QString, QStringList> bases_, descontos_, basesFixas_;
  QSet<QPair<QString, QString>> paresBase_, paresDesconto_;
  QHash<QString, SerieDatada<Percentual>> percentuais_;
  QHash<QString, SerieDatada<Dinheiro>> valoresFixos_;
};

// Single answers straight from the database, each one bound query, for a caller that needs
// one value rather than the whole catalogue. Same rules as the catalogue's.
Percentual PercentualEmVigor(bd::Transacao& t, const QString& evento, const QDate& data);
Dinheiro ValorFixoEmVigor(bd::Transacao& t, const QString& base, const QDate& data);
// The fixed base that counts for the event: the lowest code it lists; empty when none.
QString BaseFixaDoEvento(bd::Transacao& t, const QString& evento);
// How many existing events list the fixed base.
int EventosComBaseFixa(bd::Transacao& t, const QString& base);

}  // namespace regras
