#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <memory>

#include "payroll/Contexto.h"
#include "rules/TabelasLegais.h"

namespace bd {
class Conexao;
}

namespace calculo {

// The payroll period's row (PARAMETROS) as read: its SEFIP competence and source period are
// read as values where they are used.
struct EstadoPeriodo {
  bool existe = false;
  QString situacao, mesSefip, anoSefip, mesInformacao, anoInformacao;
  bool aberto() const { return situacao == QStringLiteral("ABERTA"); }
};
// Throws bd::ErroBanco.
EstadoPeriodo LePeriodo(bd::Conexao& con, const Periodo& periodo);

// The catalogue, fixed bases, percentages, commissions, career-plan references and the
// five statutory tables, each read once, answered in memory. Orders the tables leave open
// are fixed so that a run is reproducible: of rows dated the same day the highest key wins;
// references of one date go in class-code order.
class ContextoBanco : public Catalogo {
 public:
  // The built-in events are those the settings name. Throws bd::ErroBanco.
  static std::unique_ptr<ContextoBanco> Carrega(bd::Conexao& con, const Ajustes& ajustes);
  ~ContextoBanco() override;

  const Evento* evento(const QString& codigo) const override;
  bool naBase(const QString& evento, const QString& listado) const override;
  bool noDesconto(const QString& evento, const QString& listado) const override;
  bool temEventosDeBase(const QString& evento) const override;
  Dinheiro baseFixa(const QString& evento, const QDate& d) const override;
  std::optional<bd::Decimal> percentual(const QString& evento, const QDate& d) const override;
  Dinheiro comissao(const QString& funcao, const QDate& d) const override;
  QVector<Referencia> referencias(const QString& pccs, const QDate& d) const override;
  QString nomeDoPlano(const QString& pccs) const override;
  Tabela inss(const QDate& d) const override;
  Tabela rpps(const QDate& d) const override;
  Tabela irrf(const QDate& d) const override;
  Tabela salarioFamiliaInss(const QDate& d) const override;
  Tabela salarioFamiliaRpps(const QDate& d) const override;
  bool eventoDoSistema(const QString& codigo) const override;

  // Whether a version of the table is in force at the date (without one the calculation
  // reads zeros).
  bool tabelaEmVigor(regras::Tabela t, const QDate& d) const;
  // The version of the table in force at the date, with what it holds that no table means, as
  // the method that computes with it at that date reads it (FaixaVaziaNoCalculo).
  regras::VersaoComProblemas problemasDaTabela(regras::Tabela t, const QDate& d) const;
  // The events the event counts, in its base or its discounts, each once.
  QStringList eventosContados(const QString& evento) const;

 private:
  ContextoBanco();
  struct Dados;
  std::unique_ptr<Dados> d_;
};

}  // namespace calculo
