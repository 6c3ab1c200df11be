#include "payroll/Calculo.h"

#include <algorithm>
#include <bitset>

#include "app/dados/uArredondamento.h"
#include "app/esquema/EventosSistema.h"
#include "app/esquema/RegimePrevidencia.h"
#include "app/nucleo/DiasDoMes.h"
#include "app/nucleo/uFormatacao.h"
#include "payroll/Datas.h"
#include "rules/FaixasClasses.h"
#include "rules/RegrasEventos.h"

namespace calculo {

using bd::ArredondaRazao;
using bd::ComCasas;
using bd::Percentual;
using bd::Positivo;
using bd::Proporcao;
using bd::ProporcaoDecimal;

namespace {

const QString kS = QStringLiteral("S");
const QString kDozeAvos = QStringLiteral("12-1/12");
const QDate kInicioProgressivo(2020, 3, 1);

QString formataAliquota(bd::Decimal a) {
  return FormataNumero(QStringLiteral("##0.00"), a) + u'%';
}

QString doisDigitos(int n) {
  return FormataInteiro(QStringLiteral("00"), n);
}

int limita(int v, int minimo, int maximo) {
  return std::clamp(v, minimo, maximo);
}

// The days of D's month, by position (1 to the month's count), that some span takes.
using DiasMarcados = std::bitset<32>;
DiasMarcados marca(const datas::Intervalo& i, const QDate& d, bool mesDe30Dias) {
  DiasMarcados m;
  if (const auto p = datas::PosicoesNoMes(i, d, mesDe30Dias))
    for (int k = p->first; k <= p->second; ++k)
      m.set(std::size_t(k));
  return m;
}

// The days away of D's month in any of the periods: a period without its first day tells none;
// one without its return is still going on.
DiasMarcados afastados(const QVector<Afastamento>& periodos, const QDate& d, bool mesDe30Dias) {
  DiasMarcados m;
  for (const Afastamento& a : periodos)
    if (a.inicio.isValid()) m |= marca(datas::Afastamento(a.inicio, a.retorno), d, mesDe30Dias);
  return m;
}

// The days of D's month that the absences take off the pay: their days away less those the
// employer pays an employee of the general scheme (datas::SemRemuneracao).
DiasMarcados semRemuneracao(const Ficha& f, const QDate& d, bool mesDe30Dias, bool geral) {
  DiasMarcados m;
  for (const Afastamento& a : f.sustados)
    if (a.inicio.isValid())
      m |= marca(datas::SemRemuneracao(a.inicio, a.retorno, a.movimentoSefip, geral), d,
                 mesDe30Dias);
  return m;
}

bool regimeGeral(previdencia::Regime r) {
  return r == previdencia::Regime::Geral;
}
previdencia::Regime regimeDoMes(const Mensal& m) {
  return previdencia::RegimeDoMes(m.descontaInss, m.descontaRpps);
}

// The days of D's month of the employee's bond, and of them those his absences take off the
// pay: the days the month pays are the first less the second.
struct DiasDoVinculo {
  DiasMarcados vinculo, fora;
  int pagos() const { return int((vinculo & ~fora).count()); }
};
DiasDoVinculo diasDoVinculo(const Ficha& f, const QDate& d, bool mesDe30Dias, bool geral) {
  DiasDoVinculo r;
  if (f.admissao > d) return r;
  r.vinculo = marca(datas::Vinculo(f.admissao, f.demissao), d, mesDe30Dias);
  r.fora = semRemuneracao(f, d, mesDe30Dias, geral) & r.vinculo;
  return r;
}

bool eventoDeSalario(const QString& c) {
  return evento::kSalarios.contains(c);
}

// The whole years of service on D, and the days past the last anniversary.
void tempoDeServico(const QDate& admissao, const QDate& d, Fatos& r) {
  if (!admissao.isValid()) return;
  r.anos = AnosEntre(admissao, d);
  r.dias = DiasEntre(MesmoDiaNoAno(admissao, d.year()), d);
}

// The birthday month of an employee with the birthday thirteenth, in a monthly period.
bool aniversario(const Ficha& f, const PeriodoDoCalculo& p) {
  return f.mensal.decimoAniversario && !p.decimo() && f.nascimento.isValid() &&
         f.nascimento.month() == p.folha.mes();
}

}  // namespace

int DiasDoMes(const PeriodoDoCalculo& p) {
  return datas::DiasDoMes(p.dataDasEntradas(), p.mesDe30Dias);
}

Fatos ApuraFatos(Ficha& f, const QDate& d, int diasMes, bool mesDe30Dias) {
  Fatos r;
  // Dependants count whatever else is known.
  for (const Dependente& dep : f.dependentes) {
    if (dep.permanente) {
      ++r.depIn;
      ++r.depRp;
      ++r.depIr;
      continue;
    }
    if (dep.inss.isValid() && dep.inss >= d) ++r.depIn;
    if (dep.rpps.isValid() && dep.rpps >= d) ++r.depRp;
    if (dep.irrf.isValid() && dep.irrf >= d) ++r.depIr;
  }
  if (!f.admissao.isValid()) return r;

  tempoDeServico(f.admissao, d, r);

  // Every day of the month counts by one rule (datas::DiasNoMes), both ends of a span
  // included: the admission and the dismissal days are worked, the first day away is away and
  // the return day worked again. The days away the employer pays are paid as worked.
  const DiasDoVinculo dias = diasDoVinculo(f, d, mesDe30Dias, regimeGeral(regimeDoMes(f.mensal)));
  r.diasAfastado = int(dias.fora.count());
  r.diasTrabalhados = limita(dias.pagos(), 0, diasMes);
  const bool demitidoAntes = f.demissao.isValid() && f.demissao < d;
  if (demitidoAntes)
    r.diasAposDemissao = datas::DiasNoMes({f.demissao.addDays(1), {}}, d, mesDe30Dias);
  if (!f.demissao.isValid())
    f.mensal.situacao =
        r.diasTrabalhados == 0 ? QStringLiteral("SUSTADO") : QStringLiteral("ATIVO");
  else if (demitidoAntes)
    f.mensal.situacao =
        r.diasTrabalhados != 0 ? QStringLiteral("ATIVO") : QStringLiteral("DEMITIDO");

  r.diasMaternidade = limita(int(afastados(f.maternidades, d, mesDe30Dias).count()), 0, diasMes);
  return r;
}

AvosDoDecimo ContaAvosDoDecimo(const Ficha& f, const PeriodoDoCalculo& p, const Fontes& fontes) {
  const int ano = p.anoFolha();
  const previdencia::Regime doPeriodo = regimeDoMes(f.mensal);
  AvosDoDecimo r;
  for (int mes = 1; mes <= 12; ++mes) {
    const QDate fim = QDate(ano, mes, 1).addMonths(1).addDays(-1);
    // The month being calculated by its record as it stands now.
    const std::optional<previdencia::Regime> regime =
        p.folha.mensal() && p.folha.mes() == mes ? doPeriodo : fontes.regimesDoAno[mes - 1];
    // On the calendar: 15 of the month's own days, whatever count the payroll prorates by.
    const DiasDoVinculo dias =
        diasDoVinculo(f, fim, false, regimeGeral(regime.value_or(doPeriodo)));
    r.meses[std::size_t(mes - 1)] = dias.pagos() >= kDiasDeUmAvo;
  }
  return r;
}

// --- Statutory tables ---------------------------------------------------------------------

int FaixaDoValor(const Tabela& t, Dinheiro valor) {
  for (int k = 0; k < t.faixas.size(); ++k) {
    const Faixa& b = t.faixas[k];
    if (b.inicial.zero() && b.final.zero()) continue;
    if (b.inicial <= valor && valor <= b.final) return k;
  }
  return -1;
}

namespace {

// Where the bands with a limit typed start and end; none without one.
std::optional<std::pair<Dinheiro, Dinheiro>> extremos(const Tabela& t) {
  std::optional<std::pair<Dinheiro, Dinheiro>> r;
  for (const Faixa& b : t.faixas) {
    if (b.inicial.zero() && b.final.zero()) continue;
    if (!r)
      r = {b.inicial, b.final};
    else
      r = {std::min(r->first, b.inicial), std::max(r->second, b.final)};
  }
  return r;
}

}  // namespace

Posicao PosicaoNaTabela(const Tabela& t, Dinheiro valor) {
  const auto e = extremos(t);
  if (!e) return Posicao::SemFaixas;
  if (FaixaDoValor(t, valor) >= 0) return Posicao::NaFaixa;
  if (valor < e->first) return Posicao::Abaixo;
  if (valor > e->second) return Posicao::Acima;
  return Posicao::Entre;
}

bool InssProgressivo(const QDate& d) {
  return d >= kInicioProgressivo;
}

entrada::FaixaVazia FaixaVaziaNoCalculo(regras::Tabela t, const QDate& d) {
  return t == regras::Tabela::Inss && InssProgressivo(d) ? entrada::FaixaVazia::Recusada
                                                         : entrada::FaixaVazia::Pulada;
}

namespace {

Dinheiro finalDaFaixa(const Tabela& t, int k) {
  return k < t.faixas.size() ? t.faixas[k].final : Dinheiro();
}

// The ceiling: the upper limit of the last band typed. A table of fewer than four bands
// (the single-rate tables had three) leaves the last ones at zero, and a ceiling of zero
// would take every contribution to nothing.
Dinheiro teto(const Tabela& t) {
  for (int k = std::min(3, int(t.faixas.size()) - 1); k >= 0; --k)
    if (t.faixas[k].final > Dinheiro()) return t.faixas[k].final;
  return Dinheiro();
}

// The base above the ceiling: its share of the base, and the base brought down to the
// ceiling.
void limitaAoTeto(Dinheiro& base, const Tabela& t, ResultadoInss& r) {
  const Dinheiro teto = calculo::teto(t);
  if (base > teto) {
    r.acima = {ArredondaRazao(__int128(base.centavos() - teto.centavos()) * 100 * 1000000,
                              base.centavos()),
               -6};
    base = teto;
  }
  if (base < Dinheiro()) base = Dinheiro();
}

}  // namespace

ResultadoInss CalculaINSS(Dinheiro base, const Tabela& t) {
  ResultadoInss r;
  limitaAoTeto(base, t, r);
  const int k = FaixaDoValor(t, base);
  if (k >= 0) {
    r.contribuicao = Percentual(base, t.faixas[k].aliquota);
    r.aliquota = t.faixas[k].aliquota;
  }
  r.baseLimitada = base;
  return r;
}

ResultadoInss CalculaINSSProgressivo(Dinheiro base, const Tabela& t) {
  ResultadoInss r;
  limitaAoTeto(base, t, r);
  // Each slice takes the part of the base between the previous upper limit and its own; each
  // slice's part is brought to the cent before they are added.
  Dinheiro resto = base, anterior;
  for (int k = 0; k < 4; ++k) {
    const Dinheiro final = finalDaFaixa(t, k);
    const Dinheiro largura = final - anterior;
    Dinheiro fatia;
    if (resto > Dinheiro() && largura > Dinheiro()) fatia = std::min(resto, largura);
    resto -= fatia;
    anterior = final;
    if (fatia > Dinheiro() && final > Dinheiro()) {
      r.contribuicao += Percentual(fatia, t.faixas[k].aliquota);
      r.aliquota = t.faixas[k].aliquota;
    }
    r.baseLimitada += fatia;
  }
  return r;
}

Dinheiro DeducaoDependentes(int dependentes, const Tabela& t) {
  return dependentes > 0 ? t.deducaoDependente * dependentes : Dinheiro();
}

std::optional<Dinheiro> DeducaoDependentesDoLancamento(const Lancamento& e, const Catalogo& c) {
  const bool irrf = e.evento == evento::kIrrf || e.evento == evento::kIrrfDecimo;
  if (!irrf || !e.automatico() || e.referencia.trimmed().isEmpty() || e.depIr <= 0)
    return std::nullopt;
  return DeducaoDependentes(e.depIr, c.irrf(e.data));
}

ResultadoIrrf CalculaIRRF(int dependentes, Dinheiro base, const Tabela& t) {
  ResultadoIrrf r;
  Dinheiro tributavel = base - DeducaoDependentes(dependentes, t);
  if (tributavel < Dinheiro()) tributavel = Dinheiro();
  r.tributavel = tributavel;
  const int k = FaixaDoValor(t, tributavel);
  if (k < 0) return r;
  r.imposto = Percentual(tributavel, t.faixas[k].aliquota) - t.faixas[k].deduzir;
  r.aliquota = t.faixas[k].aliquota;
  if (r.imposto <= Dinheiro()) r = {{}, {0, -2}, tributavel};
  return r;
}

// --- One employee -----------------------------------------------------------------------------

namespace {

class CalculoServidor {
 public:
  CalculoServidor(Ficha& f, const PeriodoDoCalculo& p, const Catalogo& c, const Fontes& fontes)
      : f_(f), p_(p), c_(c), fontes_(fontes), diasMes_(DiasDoMes(p)) {}

  Observacoes executar() {
    Mensal& m = f_.mensal;
    m.rppsAliquota = {0, -2};
    m.inssAliquota = {0, -2};
    m.rppsAcima = {0, -6};
    m.inssAcima = {0, -6};
    substituiAutomaticos(listaAutomaticos());
    if (p_.decimo()) passeDecimo();
    for (int i : ordemDeValoracao()) {
      Lancamento& e = f_.lancamentos[i];
      if (!e.automatico()) continue;
      valora(i);
      // Before the entries valued after it (998, 997, 999) take it as their base.
      if (p_.decimo() && e.evento == evento::kDecimoTerceiro) tiraDecimoPago(e);
    }
    totaliza();
    return observacoes_;
  }

 private:
  struct Item {
    QString evento;
    QString referencia;
    int prazo = 999, prazoTotal = 999;
  };

  QVector<Item> listaAutomaticos() const {
    const Mensal& m = f_.mensal;
    const bool treze = p_.decimo();
    const bool semPrincipal = !f_.temPrincipal();
    QVector<Item> l;
    auto poe = [&](const QString& e, int prazo = 999, int total = 999) {
      l.append({e, {}, prazo, total});
    };
    // a. Automatic entries of other events stay, with their instalments.
    for (const Lancamento& x : f_.lancamentos)
      if (x.automatico() && !c_.eventoDoSistema(x.evento))
        l.append({x.evento, {}, x.prazo, x.prazoTotal});
    if (m.lancaSalario && !treze)
      poe(f_.vinculo == u"3"   ? evento::kSalarioBase
          : f_.vinculo == u"6" ? evento::kSubsidios
                               : evento::kVencimentos);
    if (m.lancaFuncao && !treze)
      poe(f_.vinculo == u"6" ? evento::kSubsidios : evento::kComissaoCargo);
    if (f_.decimo && treze && !DecimoNaRescisao(f_, p_)) {
      poe(evento::kDecimoTerceiro, 1, 1);
      if (m.descontaInss && semPrincipal) poe(evento::kInss);
      if (m.descontaRpps) poe(evento::kRpps);
      if (m.descontaIrrf && semPrincipal) poe(evento::kIrrf);
    }
    if (DecimoNoAniversario(f_, p_)) {
      poe(evento::kDecimoTerceiro, 1, 1);
      if (m.descontaRpps) poe(evento::kRppsDecimo);
      if (m.descontaInss && semPrincipal) poe(evento::kInssDecimo);
      if (m.descontaIrrf && semPrincipal) poe(evento::kIrrfDecimo);
    }
    if (m.descontaInss && !treze) {
      if (!p_.acimaDe12()) poe(evento::kFamiliaInss);
      if (semPrincipal) poe(evento::kInss);
    }
    if (m.descontaRpps && !treze) {
      if (!p_.acimaDe12()) poe(evento::kFamiliaRpps);
      poe(evento::kRpps);
    }
    if (m.descontaIrrf && !treze && semPrincipal) poe(evento::kIrrf);
    if (!treze) {
      if (m.anuenio) poe(evento::kAnuenio);
      if (m.trienio) poe(evento::kTrienio);
      if (m.quinquenio) poe(evento::kQuinquenio);
      if (m.decenio) poe(evento::kDecenio);
    }
    if (Positivo(m.faltas) && !treze) {
      l.append({evento::kFaltas, FormataNumero(QStringLiteral("###,##0.00"), m.faltas), 1, 1});
    }
    // An event is entered once (bond "6" lists 102 for salary and commission).
    QVector<Item> unicos;
    for (const Item& i : l)
      if (std::none_of(unicos.begin(), unicos.end(),
                       [&](const Item& u) { return u.evento == i.evento; }))
        unicos << i;
    return unicos;
  }

  void substituiAutomaticos(const QVector<Item>& lista) {
    QVector<Lancamento>& ls = f_.lancamentos;
    ls.erase(std::remove_if(ls.begin(), ls.end(),
                            [&](const Lancamento& x) {
                              if (x.automatico()) return true;
                              return std::any_of(lista.begin(), lista.end(), [&](const Item& i) {
                                return i.evento == x.evento;
                              });
                            }),
             ls.end());
    const QDate data = p_.dataDasEntradas();
    ls.reserve(ls.size() + lista.size());
    for (const Item& i : lista) {
      const Evento* e = c_.evento(i.evento);
      if (!e)
        throw ErroCalculo(
            QStringLiteral("O evento %1 não está cadastrado.").arg(i.evento).toStdString());
      Lancamento n;
      n.evento = i.evento;
      n.automatica = kS;
      n.tipo = e->tipo;
      n.referencia = i.referencia;
      n.prazo = i.prazo;
      n.prazoTotal = i.prazoTotal;
      n.prioridade = e->prioridade;
      n.data = data;
      ls.append(n);
    }
  }

  // Entries in PRIORIDADE, IDEVENTO, TIPO order.
  QVector<int> ordemDeValoracao() const {
    QVector<int> o(f_.lancamentos.size());
    for (int i = 0; i < o.size(); ++i)
      o[i] = i;
    const QVector<Lancamento>& ls = f_.lancamentos;
    std::stable_sort(o.begin(), o.end(), [&](int a, int b) {
      const Lancamento& x = ls[a];
      const Lancamento& y = ls[b];
      if (x.prioridade != y.prioridade) return x.prioridade < y.prioridade;
      if (x.evento != y.evento) return x.evento < y.evento;
      return x.tipo < y.tipo;
    });
    return o;
  }

  // --- Valuation of one entry ---

  void valora(int i) {
    Lancamento& e = f_.lancamentos[i];
    const QString& c = e.evento;
    const QDate d = e.data;
    const Fatos fatos = ApuraFatos(f_, d, diasMes_, p_.mesDe30Dias);
    ultimosDiasMaternidade_ = fatos.diasMaternidade;
    algumValorado_ = true;

    Dinheiro base, desconto, especial;
    const bool daSefip = p_.acimaDe12() && e.tipo != u"D";
    const QVector<Lancamento>& fonte = daSefip ? fontes_.lancamentosSefip : f_.lancamentos;
    // The SEFIP month's 200 of period "13" is a thirteenth already paid in the year when that
    // month is of the history's year: tiraDecimoPago() takes it off.
    const bool decimoPagoNaFonte = daSefip && p_.decimo() && c == evento::kDecimoTerceiro &&
                                   p_.sefip && p_.sefip->ano() == p_.anoHistorico;
    // The month record of the entries read: the SEFIP month's its own.
    const Mensal& doMes = daSefip && fontes_.mensalSefip ? *fontes_.mensalSefip : f_.mensal;
    for (const Lancamento& r : fonte) {
      if (c_.naBase(c, r.evento) && !ForaDaBaseDoMes(f_, p_, c, r.evento))
        base += c == evento::kDecimoTerceiro ? NaBaseDoDecimo(r, doMes, f_.admissao, c_) : r.valor;
      if (c_.noDesconto(c, r.evento) && !(decimoPagoNaFonte && r.evento == evento::kDecimoTerceiro))
        desconto += r.valor;
    }
    const Dinheiro fixa = c_.baseFixa(c, d);
    const bd::Decimal percentual = c_.percentual(c, d).value_or(regras::kPercentualSemLinha);
    if (const Evento* ev = c_.evento(c))
      for (int k = 0; k < 3; ++k)
        if (ev->pensao[std::size_t(k)] == u"02" && !f_.origemPensao.trimmed().isEmpty() &&
            fontes_.retencaoPensao)
          base += fontes_.retencaoPensao(f_.origemPensao, k);

    // A salary event's special base is the month's whole salary, prorated by the days worked.
    EscolhaDaReferencia escolha;
    especial = BaseEspecialDoSalario(c, f_.mensal, fatos, d, c_, &escolha).value_or(Dinheiro());
    if (evento::kSalariosDoPlano.contains(c)) {
      notaReferenciaIncerta(escolha, fatos);
      if (fatos.diasTrabalhados < diasMes_ && especial > Dinheiro())
        especial = Proporcao(especial, fatos.diasTrabalhados, diasMes_);
    } else if (evento::kSalariosDaFuncao.contains(c)) {
      if (fatos.diasTrabalhados < 30 && especial > Dinheiro())
        especial = Proporcao(especial, fatos.diasTrabalhados, 30);
    }

    if (especial + base + fixa + desconto <= Dinheiro()) return;
    poeComponentes(e, especial, base, fixa, desconto, percentual, fatos);
    if (e.saldo <= Dinheiro()) {
      e.valor = Dinheiro();
      return;
    }
    e.valor = Percentual(e.saldo, percentual);
    regraDoCodigo(e, fatos);
  }

  void poeComponentes(Lancamento& e, Dinheiro especial, Dinheiro base, Dinheiro fixa,
                      Dinheiro desconto, bd::Decimal percentual, const Fatos& fatos) const {
    e.baseEspecial = especial;
    e.base = base;
    e.baseFixa = fixa;
    e.desconto = desconto;
    e.percentual = ComCasas(percentual, 2);
    e.saldo = especial + base + fixa - desconto;
    e.anos = fatos.anos;
    e.dias = fatos.dias;
    e.depIn = fatos.depIn;
    e.depRp = fatos.depRp;
    e.depIr = fatos.depIr;
  }

  // A plan's reference the rows do not single out for him is told with the others in force,
  // when it pays him something.
  void notaReferenciaIncerta(const EscolhaDaReferencia& e, const Fatos& fatos) {
    if (e.incerta() && fatos.diasTrabalhados > 0)
      observacoes_.referenciaIncerta =
          ReferenciaIncerta{c_.nomeDoPlano(f_.mensal.idPccs), *e.tomada, e.outras};
  }

  // The thirteenth salary's share of the year: a twelfth for each month the body paid 15 days
  // or more of (ContaAvosDoDecimo); whole for the twelve.
  void decimoProporcional(Lancamento& e) const {
    const int avos = ContaAvosDoDecimo(f_, p_, fontes_).quantos();
    if (avos == 12) {
      e.referencia = kDozeAvos;
      return;
    }
    e.valor = e.valor > Dinheiro() ? Proporcao(e.valor, avos, 12) : Dinheiro();
    e.referencia = doisDigitos(avos) + QStringLiteral(" - 1/12");
  }

  void regraDoCodigo(Lancamento& e, const Fatos& fatos) {
    const QString& c = e.evento;
    if (eventoDeSalario(c)) {
      e.referencia = doisDigitos(fatos.diasTrabalhados);
    } else if (c == evento::kFaltas) {
      e.valor =
          Positivo(f_.mensal.faltas) ? ProporcaoDecimal(e.valor, f_.mensal.faltas, 30) : Dinheiro();
    } else if (c == evento::kAnuenio) {
      if (fatos.anos < 1) {
        e.valor = Dinheiro();
      } else {
        e.valor = Proporcao(e.valor, fatos.anos, 100);
        e.referencia = FormataInteiro(QStringLiteral("000"), fatos.anos);
      }
    } else if (c == evento::kTrienio || c == evento::kQuinquenio || c == evento::kDecenio) {
      const int passo = c == evento::kTrienio ? 3 : c == evento::kQuinquenio ? 5 : 10;
      const int n = fatos.anos / passo;
      if (n > 0) {
        e.valor = Proporcao(e.valor, std::int64_t(n) * passo, 100);
        e.referencia = FormataInteiro(QStringLiteral("000"), n);
      } else {
        e.valor = Dinheiro();
      }
    } else if (c == evento::kFamiliaRpps || c == evento::kFamiliaInss) {
      salarioFamilia(e, c == evento::kFamiliaInss ? e.depIn : e.depRp,
                     c == evento::kFamiliaInss ? c_.salarioFamiliaInss(e.data)
                                               : c_.salarioFamiliaRpps(e.data));
    } else if (c == evento::kDecimoTerceiro) {
      decimoProporcional(e);
    } else if (c == evento::kDecimoCentesimos) {
      if (fatos.anos > 0) {
        e.referencia = kDozeAvos;
      } else {
        const int k = MesesEntre(f_.admissao, QDate(p_.anoFolha(), 12, 31));
        e.valor = e.valor > Dinheiro() && k > 0 ? Proporcao(e.valor, k, 100) : Dinheiro();
        e.referencia = doisDigitos(k) + QStringLiteral(" - 1/12");
      }
    } else if (c == evento::kRppsDecimo || c == evento::kRpps) {
      rpps(e, c == evento::kRpps);
    } else if (c == evento::kInssDecimo || c == evento::kInss) {
      inss(e, c == evento::kInss);
    } else if (c == evento::kIrrfDecimo || c == evento::kIrrf) {
      irrf(e, c == evento::kIrrf);
    }
  }

  void inss(Lancamento& e, bool mensal) {
    Mensal& m = f_.mensal;
    if (mensal && fontes_.creditosOutrosVinculos) e.valor += fontes_.creditosOutrosVinculos(f_);
    const Dinheiro v = e.valor;
    if (v <= Dinheiro()) {
      e.valor = Dinheiro();
      e.referencia.clear();
      m.inssAliquota = {0, -2};
      m.inssAcima = {0, -6};
      return;
    }
    const Tabela t = c_.inss(e.data);
    e.valorPatronal = Percentual(v, t.patronal);
    const bool progressivo = InssProgressivo(e.data);
    const ResultadoInss r = progressivo ? CalculaINSSProgressivo(v, t) : CalculaINSS(v, t);
    // The progressive method takes every base in its slices; the single rate one band's.
    if (!progressivo) notaForaDasFaixas(e, regras::Tabela::Inss, t, r.baseLimitada);
    e.valor = r.contribuicao;
    e.referencia = formataAliquota(r.aliquota);
    m.inssAliquota = ComCasas(r.aliquota, 2);
    m.inssAcima = r.acima;
  }

  void rpps(Lancamento& e, bool mensal) {
    Mensal& m = f_.mensal;
    const Dinheiro v = e.valor;
    if (v <= Dinheiro()) {
      e.valor = Dinheiro();
      if (mensal) {
        e.referencia.clear();
        m.rppsAliquota = {0, -2};
        m.rppsAcima = {0, -6};
      }
      return;
    }
    const Tabela t = c_.rpps(e.data);
    e.valorPatronal = Percentual(v, t.patronal);
    const int k = FaixaDoValor(t, v);
    if (k < 0) {
      notaForaDasFaixas(e, regras::Tabela::Rpps, t, v);
      e.valor = Dinheiro();
      e.referencia.clear();
      if (mensal) m.rppsAliquota = {0, -2};
      return;
    }
    e.valor = Percentual(v, t.faixas[k].aliquota);
    e.referencia = formataAliquota(t.faixas[k].aliquota);
    if (mensal) m.rppsAliquota = ComCasas(t.faixas[k].aliquota, 2);
  }

  void irrf(Lancamento& e, bool mensal) {
    if (mensal && fontes_.creditosOutrosVinculos) e.valor += fontes_.creditosOutrosVinculos(f_);
    if (e.valor <= Dinheiro()) {
      e.valor = Dinheiro();
      e.referencia.clear();
      return;
    }
    const Tabela t = c_.irrf(e.data);
    const ResultadoIrrf r = CalculaIRRF(e.depIr, e.valor, t);
    notaForaDasFaixas(e, regras::Tabela::Irrf, t, r.tributavel);
    e.valor = r.imposto;
    e.referencia = formataAliquota(r.aliquota);
  }

  // An entry whose base is in no band of its table where the law gives no zero: valued at 0,00
  // by a fault of the version, told with the run's warnings. Above the family allowance's last
  // band the law gives nothing, and below the income tax's first where that band starts where
  // the tax starts (its exempt band left untyped).
  void notaForaDasFaixas(const Lancamento& e, regras::Tabela qual, const Tabela& t, Dinheiro base) {
    // No base pays nothing in every table.
    if (base <= Dinheiro()) return;
    const Posicao p = PosicaoNaTabela(t, base);
    if (p == Posicao::NaFaixa || p == Posicao::SemFaixas) return;
    if (p == Posicao::Abaixo && regras::IsentoAbaixoDaPrimeira(qual) && comecaOImposto(t)) return;
    if (p == Posicao::Acima && regras::UltimaFaixaDaLei(qual) == regras::UltimaFaixa::Fecha) return;
    const auto limites = extremos(t);
    observacoes_.foraDasFaixas.append(
        {e.evento, qual, base, p, t.versao, t.data, limites->first, limites->second});
  }

  // Whether the first band typed starts where the income tax starts: its rate on its lower limit
  // less its deduction comes to nothing (a cent, the published tables' rounding); a table whose
  // 7,5 % band is left out too starts where the tax is already due.
  static bool comecaOImposto(const Tabela& t) {
    const Faixa* primeira = nullptr;
    for (const Faixa& b : t.faixas)
      if ((!b.inicial.zero() || !b.final.zero()) && (!primeira || b.inicial < primeira->inicial))
        primeira = &b;
    return !primeira || Percentual(primeira->inicial, primeira->aliquota) - primeira->deduzir <=
                            Dinheiro::deCentavos(1);
  }

  void salarioFamilia(Lancamento& e, int dependentes, const Tabela& t) {
    if (dependentes < 1) {
      e.valor = Dinheiro();
      return;
    }
    const int k = FaixaDoValor(t, e.valor);
    if (k < 0)
      notaForaDasFaixas(e,
                        e.evento == evento::kFamiliaInss ? regras::Tabela::SalarioFamiliaInss
                                                         : regras::Tabela::SalarioFamiliaRpps,
                        t, e.valor);
    e.valor = k >= 0 ? t.faixas[k].valor * dependentes : Dinheiro();
    e.referencia = FormataInteiro(QStringLiteral("000"), dependentes);
  }

  // --- Thirteenth-salary pass ---

  // Only the automatic 200 and 205: a typed one keeps the amount the clerk entered.
  void passeDecimo() {
    for (int i : ordemDeValoracao()) {
      Lancamento& e = f_.lancamentos[i];
      if (!e.automatico()) continue;
      if (e.evento == evento::kDecimoTerceiro)
        passe200(e);
      else if (e.evento == evento::kDecimoAnual)
        passe205(e);
    }
  }

  // What an entry of the history gives 200's base (NaBaseDoDecimo): a salary event's by its
  // month's record; one whose period holds no record of him, its value.
  Dinheiro naBaseDoDecimo(const LancamentoHistorico& h) const {
    if (!h.salario) return h.valor;
    return NaBaseDoDecimo(h.salario->lancamento, h.salario->mensal, f_.admissao, c_);
  }

  // Sums of the history for an event: its base and discounts, in twelfths of a cent to stay
  // exact. 205's base takes its entries' values whole. 200's takes each entry as every
  // valuation of it does (NaBaseDoDecimo): the plan's salary (100, 101) once, that of the latest
  // month of the calendar whose salary comes above 0 (the history goes from December back; a
  // complementary period's is a difference of some month's pay, not a month's salary, and
  // counts nothing), every other credit it lists in twelfths. Where 200 takes the post's value
  // whole as its special base (`funcaoNaEspecial`), the post's salary events (102, 103) of the
  // history add nothing: that value is their salary once, as the plan's is 100's and 101's.
  void somaHistorico(const QString& evento, bool avos, __int128& base12, Dinheiro& desconto,
                     bool funcaoNaEspecial = false) const {
    bool salario = false;
    for (const LancamentoHistorico& h : fontes_.historico) {
      if (c_.naBase(evento, h.evento)) {
        if (!avos) {
          base12 += __int128(h.valor.centavos()) * 12;
        } else if (funcaoNaEspecial && evento::kSalariosDaFuncao.contains(h.evento)) {
          // Taken whole in the special base.
        } else if (evento::kSalariosDoPlano.contains(h.evento)) {
          if (!salario && DoMesDoCalendario(h)) {
            if (const Dinheiro v = naBaseDoDecimo(h); v > Dinheiro()) {
              base12 += __int128(v.centavos()) * 12;
              salario = true;
            }
          }
        } else {
          base12 += __int128(naBaseDoDecimo(h).centavos());
        }
      }
      // The thirteenth already paid is taken off once, by tiraDecimoPago().
      if (c_.noDesconto(evento, h.evento) &&
          !(evento == evento::kDecimoTerceiro && DecimoJaPago(h)))
        desconto += h.valor;
    }
  }

  void passe200(Lancamento& e) {
    const Fatos fatos = ApuraFatos(f_, e.data, diasMes_, p_.mesDe30Dias);
    ultimosDiasMaternidade_ = fatos.diasMaternidade;
    algumValorado_ = true;
    // The post's value in force, whole: the thirteenth of its salary events.
    const Dinheiro especial = c_.comissao(f_.mensal.idFuncao, e.data);
    __int128 base12 = 0;
    Dinheiro desconto;
    somaHistorico(e.evento, true, base12, desconto, especial > Dinheiro());
    const Dinheiro base = Dinheiro::deCentavos(ArredondaRazao(base12, 12));
    const Dinheiro fixa = c_.baseFixa(e.evento, e.data);
    const bd::Decimal percentual =
        c_.percentual(e.evento, e.data).value_or(regras::kPercentualSemLinha);
    if (especial + base + fixa + desconto <= Dinheiro()) return;
    poeComponentes(e, especial, base, fixa, desconto, percentual, fatos);
    if (e.saldo <= Dinheiro()) {
      e.valor = Dinheiro();
      return;
    }
    e.valor = Percentual(e.saldo, percentual);
    decimoProporcional(e);
  }

  void passe205(Lancamento& e) {
    __int128 base12 = 0;
    Dinheiro desconto;
    somaHistorico(e.evento, false, base12, desconto);
    const Dinheiro base = Dinheiro::deCentavos(ArredondaRazao(base12, 12));
    const bd::Decimal percentual =
        c_.percentual(e.evento, e.data).value_or(regras::kPercentualSemLinha);
    if (base + desconto <= Dinheiro()) return;
    poeComponentes(e, {}, base, {}, desconto, percentual, Fatos{});
    e.valor = e.saldo > Dinheiro() ? Percentual(e.saldo, percentual) : Dinheiro();
  }

  // Period "13" pays what the year's thirteenth salary (its 200 valued) leaves after the
  // thirteenth already paid in the year (the birthday month's), never below 0,00: the
  // discounts carry what was taken off, and the balance and the value follow.
  void tiraDecimoPago(Lancamento& e) {
    const Dinheiro pago = DecimoPagoNoAno(fontes_);
    if (pago <= Dinheiro()) return;
    const Dinheiro doAno = std::max(e.valor, Dinheiro());
    const Dinheiro tirado = std::min(pago, doAno);
    e.desconto += tirado;
    e.saldo -= tirado;
    e.valor -= tirado;
    if (pago > doAno) observacoes_.decimoExcedido = DecimoExcedido{doAno, pago};
  }

  // --- Totals ---

  void totaliza() {
    Mensal& m = f_.mensal;
    Dinheiro bruto, descontos, baseMaternidade;
    for (const Lancamento& x : f_.lancamentos) {
      if (x.tipo == u"C") {
        bruto += x.valor;
        if (x.evento != evento::kFamiliaRpps && x.evento != evento::kFamiliaInss &&
            x.evento != evento::kMaternidadeRpps && x.evento != evento::kMaternidadeInss)
          baseMaternidade += x.valor;
      } else {
        descontos += x.valor;
      }
    }
    m.bruto = bruto;
    m.descontos = descontos;
    m.liquido = bruto - descontos;
    m.diasMaternidade = algumValorado_ ? ultimosDiasMaternidade_ : 0;
    const int dias = m.diasMaternidade;
    m.valorMaternidade = dias == 30 ? baseMaternidade
                         : dias > 0 ? Proporcao(baseMaternidade, dias, 30)
                                    : Dinheiro();
  }

  Ficha& f_;
  const PeriodoDoCalculo& p_;
  const Catalogo& c_;
  const Fontes& fontes_;
  const int diasMes_;
  int ultimosDiasMaternidade_ = 0;
  bool algumValorado_ = false;
  Observacoes observacoes_;
};

}  // namespace

std::optional<Dinheiro> SalarioDasClasses(const QVector<Referencia>& refs, int anos, int dias) {
  const EscolhaDaReferencia e = EscolheReferencia(refs, anos, dias);
  if (e.foraDasClasses) return std::nullopt;
  return e.valor();
}

std::optional<Dinheiro> BaseEspecialDoSalario(const QString& evento, const Mensal& m,
                                              const Fatos& fatos, const QDate& d, const Catalogo& c,
                                              EscolhaDaReferencia* escolha) {
  if (evento::kSalariosDoPlano.contains(evento)) {
    const EscolhaDaReferencia e =
        EscolheReferencia(c.referencias(m.idPccs, d), fatos.anos, fatos.dias);
    if (escolha) *escolha = e;
    if (e.foraDasClasses) return std::nullopt;
    return e.valor();
  }
  if (evento::kSalariosDaFuncao.contains(evento)) return c.comissao(m.idFuncao, d);
  return Dinheiro();
}

std::optional<Dinheiro> SalarioDoMesInteiro(const Lancamento& e, const Mensal& doMes,
                                            const QDate& admissao, const Catalogo& c) {
  if (!e.automatico()) return e.valor;
  if (!e.data.isValid()) return std::nullopt;
  // The years of service on the entry's date; the month's days do not matter here.
  Fatos fatos;
  tempoDeServico(admissao, e.data, fatos);
  const std::optional<Dinheiro> especial = BaseEspecialDoSalario(e.evento, doMes, fatos, e.data, c);
  if (!especial) return std::nullopt;
  // As the valuation takes its components and its percentage in force (valora): an entry the
  // month left at 0 (away all month) stored neither.
  const Dinheiro saldo = *especial + e.base + e.baseFixa - e.desconto;
  const bd::Decimal percentual =
      c.percentual(e.evento, e.data).value_or(regras::kPercentualSemLinha);
  return saldo > Dinheiro() ? Percentual(saldo, percentual) : Dinheiro();
}

std::optional<Dinheiro> SalarioDoMesInteiro(const Lancamento& e, const Ficha& f,
                                            const Catalogo& c) {
  return SalarioDoMesInteiro(e, f.mensal, f.admissao, c);
}

Dinheiro NaBaseDoDecimo(const Lancamento& e, const Mensal& doMes, const QDate& admissao,
                        const Catalogo& c) {
  if (!eventoDeSalario(e.evento)) return e.valor;
  return SalarioDoMesInteiro(e, doMes, admissao, c).value_or(e.valor);
}

bool PeriodoDevePagar(const Ficha& f, const PeriodoDoCalculo& p) {
  const QDate fim = p.dataDasEntradas();
  if (!fim.isValid() || p.folha.complementar()) return false;
  if (f.admissao.isValid() && f.admissao > fim) return false;
  if (p.decimo()) return f.decimo && !DecimoNaRescisao(f, p);
  return !f.demissao.isValid() || f.demissao >= QDate(fim.year(), fim.month(), 1);
}

bool DecimoNaRescisao(const Ficha& f, const PeriodoDoCalculo& p) {
  if (!f.demissao.isValid() || f.demissao > p.dataDasEntradas()) return false;
  return (f.decimo && p.decimo()) || aniversario(f, p);
}

bool DecimoNoAniversario(const Ficha& f, const PeriodoDoCalculo& p) {
  return aniversario(f, p) && !DecimoNaRescisao(f, p);
}

bool ForaDaBaseDoMes(const Ficha& f, const PeriodoDoCalculo& p, const QString& evento,
                     const QString& listado) {
  return listado == evento::kDecimoTerceiro &&
         (evento == evento::kInss || evento == evento::kRpps || evento == evento::kIrrf) &&
         DecimoNoAniversario(f, p);
}

bool DoMesDoCalendario(const LancamentoHistorico& h) {
  // The history's months as stored, "01" to "30": those of the calendar are "01" to "12".
  const QStringView mes(h.mes);
  return mes.size() == 2 && mes.compare(u"01") >= 0 && mes.compare(u"12") <= 0;
}

bool DecimoJaPago(const LancamentoHistorico& h) {
  return h.evento == evento::kDecimoTerceiro && DoMesDoCalendario(h);
}

Dinheiro DecimoPagoNoAno(const Fontes& fontes) {
  Dinheiro soma;
  for (const LancamentoHistorico& h : fontes.historico)
    if (DecimoJaPago(h)) soma += h.valor;
  return soma;
}

Observacoes CalculaServidor(Ficha& f, const PeriodoDoCalculo& p, const Catalogo& c,
                            const Fontes& fontes) {
  return CalculoServidor(f, p, c, fontes).executar();
}

}  // namespace calculo
