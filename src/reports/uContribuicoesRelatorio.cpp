/*
 * Computes contribution figures as scaled integers and turns them, with the rates of the legal
 * tables, into report text. Amounts and rates become ValorExato, are added and multiplied without
 * loss, and are rounded only on the way to the formatters. A competence's last day can serve as
 * the date that picks the table version.
 */
#include "reports/uContribuicoesRelatorio.h"

#include <algorithm>

#include "app/dados/Conexao.h"
#include "app/dados/uArredondamento.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/uFrm_Relatorio.h"
#include "rules/PeriodoFolha.h"

namespace {

const QString& mascaraDinheiro() {
  static const QString m = kMascaraDinheiro;
  return m;
}

}  // namespace

ValorExato::ValorExato(Dinheiro d) : num_(d.centavos()), casas_(2) {}

// A scale of zero or more is multiplied out, so casas_ is never negative: mantissa 5 with scale 2
// becomes 500 with no decimals, while 1234 with scale -2 keeps its digits and gets casas_ 2.
ValorExato::ValorExato(bd::Decimal d) {
  if (d.escala >= 0) {
    num_ = __int128(d.mantissa) * bd::Potencia10(d.escala);
    casas_ = 0;
  } else {
    num_ = d.mantissa;
    casas_ = -d.escala;
  }
}

ValorExato::ValorExato(regras::Taxa t) : ValorExato(t.decimal()) {}

ValorExato operator+(ValorExato a, ValorExato b) {
  // Both sides are brought to the larger number of decimals first: 1.5 + 0.25 becomes 150 + 25 =
  // 175 with two decimals.
  const int casas = std::max(a.casas_, b.casas_);
  ValorExato r;
  r.num_ = a.num_ * bd::Potencia10(casas - a.casas_) + b.num_ * bd::Potencia10(casas - b.casas_);
  r.casas_ = casas;
  return r;
}

ValorExato operator-(ValorExato a, ValorExato b) {
  b.num_ = -b.num_;
  return a + b;
}

// Decimals add up with each product, so 1000.00 × 9.00 is held as 90000000 with four; centesimo()
// then makes it 90.00. Long chains of factors must still fit the 128-bit num_.
ValorExato operator*(ValorExato a, ValorExato b) {
  ValorExato r;
  r.num_ = a.num_ * b.num_;
  r.casas_ = a.casas_ + b.casas_;
  return r;
}

ValorExato ValorExato::centesimo() const {
  ValorExato r = *this;
  r.casas_ += 2;
  return r;
}

Dinheiro ValorExato::dinheiro() const {
  return Dinheiro::deCentavos(duasCasas().mantissa);
}

// The rounding happens here, once: 12.345 is 12345 with three decimals, so 1234500 / 1000 gives
// 1235, that is 12.35.
bd::Decimal ValorExato::duasCasas() const {
  return {bd::ArredondaRazao(num_ * 100, bd::Potencia10(casas_)), -2};
}

AliquotasTabela AliquotasTabela::Inss(const regras::VersaoInss& v) {
  AliquotasTabela a;
  for (size_t i = 0; i < a.faixas.size(); ++i)
    a.faixas[i] = v.faixas[i].aliquota;
  a.patronal = v.patronal;
  a.rat = v.rat;
  a.fap = v.fap;
  return a;
}

AliquotasTabela AliquotasTabela::Rpps(const regras::VersaoRpps& v) {
  AliquotasTabela a;
  for (size_t i = 0; i < a.faixas.size(); ++i)
    a.faixas[i] = v.faixas[i].aliquota;
  // rat and fap keep their zero defaults, which makes ratFap() zero as well.
  a.patronal = v.patronal;
  return a;
}

AliquotasTabela AliquotasTabela::EmVigor(bd::Conexao& con, bool inss, const QDate& data) {
  if (!data.isValid()) return {};
  if (inss) return Inss(regras::EmVigor<regras::Tabela::Inss>(con, data));
  return Rpps(regras::EmVigor<regras::Tabela::Rpps>(con, data));
}

// Without a date for the month the result is an invalid QDate, for which EmVigor returns zero
// rates without querying.
QDate CompetenciaSefip::ultimoDia() const {
  // The SEFIP month dates itself as any monthly period does.
  return regras::DataDoLancamento(Periodo::LeCampos(mes, ano), {}, {}).value_or(QDate());
}

CompetenciaSefip LeCompetenciaSefip(bd::Conexao& con, const QString& mes, const QString& ano) {
  const bd::Linhas l = con.consultar(
      QStringLiteral("SELECT MES_SEFIP, ANO_SEFIP FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO"),
      {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}});
  if (l.isEmpty()) return {};
  return {l.front()[QStringLiteral("MES_SEFIP")].texto(),
          l.front()[QStringLiteral("ANO_SEFIP")].texto()};
}

QString FormataValor(Dinheiro valor) {
  return rel::FormataMascara(mascaraDinheiro(), valor);
}

QString FormataValor(const ValorExato& valor) {
  return FormataValor(valor.dinheiro());
}

// The rate is already a percentage, not a fraction: 9 prints as "9,00%".
QString FormataPercentual(const ValorExato& taxa) {
  return rel::FormataMascara(mascaraDinheiro() + u'%', taxa.duasCasas());
}

QString FormataTaxa(const ValorExato& taxa) {
  return rel::FormataMascara(mascaraDinheiro(), taxa.duasCasas());
}

QString TextoAliquotasGuia(const AliquotasTabela& a) {
  QString r;
  for (size_t i = 0; i < a.faixas.size(); ++i) {
    if (!a.faixas[i].positiva()) continue;
    // The test is on the bracket's position, not on whether r has text: rates 0, 9 and 11 give "
    // 9,00% 11,00%".
    if (i > 0) r += u' ';
    r += FormataPercentual(a.faixas[i]);
  }
  return r;
}

QString TextoAliquotasDetalhe(const AliquotasTabela& a) {
  QString r;
  // The sign goes before the number here, so 9 and 11 give " %9,00 %11,00".
  for (const regras::Taxa& t : a.faixas)
    if (t.positiva()) r += QStringLiteral(" %") + FormataTaxa(t);
  return r;
}

Dinheiro DinheiroDe(const bd::Linha& linha, const QString& coluna) {
  return linha.tem(coluna) ? linha[coluna].dinheiro() : Dinheiro();
}

QString TextoDe(const bd::Linha& linha, const QString& coluna) {
  return linha.tem(coluna) ? linha[coluna].texto() : QString();
}
