#pragma once

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>

#include "payroll/Contexto.h"
#include "support/FixturasBanco.h"

// An event catalogue and tables held in the test itself, for the calculation's rules.
class CatalogoTeste : public calculo::Catalogo {
 public:
  QHash<QString, calculo::Evento> eventos;
  QSet<QString> base, descontos;   // "event|listed"
  QHash<QString, Dinheiro> fixas;  // by event, in force at any date
  QHash<QString, bd::Decimal> percentuais;
  QHash<QString, Dinheiro> comissoes;
  QHash<QString, QVector<calculo::Referencia>> planos;
  calculo::Tabela tInss, tRpps, tIrrf, tSfInss, tSfRpps;

  CatalogoTeste() {
    // The built-in events, with their kinds.
    const char* credito[] = {"100", "101", "102", "103", "191", "192", "193",
                             "194", "200", "205", "887", "888", "897", "898"};
    for (const char* c : credito)
      eventos.insert(QString::fromLatin1(c), {QStringLiteral("C"), 0, {}});
    for (const char* d : {"991", "994", "995", "996", "997", "998", "999"})
      eventos.insert(QString::fromLatin1(d), {QStringLiteral("D"), 10, {}});
  }
  void listaNaBase(const char* evento, std::initializer_list<const char*> listados) {
    for (const char* l : listados)
      base.insert(QString::fromLatin1(evento) + u'|' + QString::fromLatin1(l));
  }

  const calculo::Evento* evento(const QString& c) const override {
    auto it = eventos.constFind(c);
    return it == eventos.constEnd() ? nullptr : &*it;
  }
  bool naBase(const QString& e, const QString& l) const override {
    return base.contains(e + u'|' + l);
  }
  bool noDesconto(const QString& e, const QString& l) const override {
    return descontos.contains(e + u'|' + l);
  }
  bool temEventosDeBase(const QString& e) const override {
    return std::any_of(base.begin(), base.end(),
                       [&](const QString& b) { return b.startsWith(e + u'|'); });
  }
  Dinheiro baseFixa(const QString& e, const QDate&) const override { return fixas.value(e); }
  std::optional<bd::Decimal> percentual(const QString& e, const QDate&) const override {
    if (!percentuais.contains(e)) return std::nullopt;
    return percentuais.value(e);
  }
  Dinheiro comissao(const QString& f, const QDate&) const override { return comissoes.value(f); }
  QVector<calculo::Referencia> referencias(const QString& p, const QDate&) const override {
    return planos.value(p);
  }
  calculo::Tabela inss(const QDate&) const override { return tInss; }
  calculo::Tabela rpps(const QDate&) const override { return tRpps; }
  calculo::Tabela irrf(const QDate&) const override { return tIrrf; }
  calculo::Tabela salarioFamiliaInss(const QDate&) const override { return tSfInss; }
  calculo::Tabela salarioFamiliaRpps(const QDate&) const override { return tSfRpps; }
  bool eventoDoSistema(const QString& c) const override {
    static const QSet<QString> sistema = {"100", "101", "102", "103", "191", "192", "193",
                                          "194", "200", "887", "888", "897", "898", "991",
                                          "994", "995", "996", "997", "998", "999"};
    return sistema.contains(c);
  }
};

inline bd::Decimal P(std::int64_t centesimos) {
  return {centesimos, -2};
}
