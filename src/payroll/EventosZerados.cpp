#include "payroll/EventosZerados.h"

#include <QSet>
#include <algorithm>

#include "app/dados/uArredondamento.h"
#include "app/esquema/EventosSistema.h"
#include "app/nucleo/uFormatacao.h"
#include "payroll/Calculo.h"
#include "payroll/Datas.h"
#include "rules/FaixasClasses.h"

namespace calculo {

namespace {

QString data(const QDate& d) {
  return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString contagem(std::int64_t n, const char16_t* um, const char16_t* varios) {
  return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf16(n == 1 ? um : varios));
}

bool eventoEm(const QString& e, std::initializer_list<const QString*> codigos) {
  return std::any_of(codigos.begin(), codigos.end(), [&](const QString* c) { return *c == e; });
}

bool salario(const QString& e) {
  return evento::kSalariosDoPlano.contains(e);
}
bool comissao(const QString& e) {
  return evento::kSalariosDaFuncao.contains(e);
}
bool tempoDeServico(const QString& e) {
  return eventoEm(e,
                  {&evento::kAnuenio, &evento::kTrienio, &evento::kQuinquenio, &evento::kDecenio});
}
bool familia(const QString& e) {
  return eventoEm(e, {&evento::kFamiliaInss, &evento::kFamiliaRpps});
}
bool decimoDeContribuicao(const QString& e) {
  return eventoEm(e, {&evento::kInssDecimo, &evento::kRppsDecimo, &evento::kIrrfDecimo});
}
bool contribuicao(const QString& e) {
  return decimoDeContribuicao(e) || eventoEm(e, {&evento::kInss, &evento::kRpps, &evento::kIrrf});
}

// The years a service-time bonus asks: one, three, five or ten.
int passoDoTempo(const QString& e) {
  return e == evento::kAnuenio ? 1 : e == evento::kTrienio ? 3 : e == evento::kQuinquenio ? 5 : 10;
}

// A table of which no version is in force reads as bands all zero.
bool semVersao(const Tabela& t) {
  return std::all_of(t.faixas.begin(), t.faixas.end(),
                     [](const Faixa& f) { return f.inicial.zero() && f.final.zero(); });
}

// The statutory table an event is taken on, with the name a message gives it.
struct TabelaDoEvento {
  Tabela tabela;
  QString nome;
};
std::optional<TabelaDoEvento> tabelaDoEvento(const QString& e, const QDate& d, const Catalogo& c) {
  const auto com = [](const Tabela& t, regras::Tabela qual) {
    return TabelaDoEvento{t, regras::NomeLegal(qual)};
  };
  if (e == evento::kInss || e == evento::kInssDecimo) return com(c.inss(d), regras::Tabela::Inss);
  if (e == evento::kRpps || e == evento::kRppsDecimo) return com(c.rpps(d), regras::Tabela::Rpps);
  if (e == evento::kIrrf || e == evento::kIrrfDecimo) return com(c.irrf(d), regras::Tabela::Irrf);
  if (e == evento::kFamiliaInss)
    return com(c.salarioFamiliaInss(d), regras::Tabela::SalarioFamiliaInss);
  if (e == evento::kFamiliaRpps)
    return com(c.salarioFamiliaRpps(d), regras::Tabela::SalarioFamiliaRpps);
  return std::nullopt;
}

QString quantia(Dinheiro v) {
  return FormataNumero(kMascaraDinheiro, v);
}

class Verificacao {
 public:
  Verificacao(const Ficha& f, const PeriodoDoCalculo& p, const Catalogo& c, const Fontes& fontes,
              const Observacoes& obs)
      : f_(f), p_(p), c_(c), fontes_(fontes), obs_(obs) {}

  std::optional<EventoZerado> verifica(const Lancamento& e) const {
    const std::optional<QString> razao = razaoPara(e);
    // A base in no band is the calculation's own finding: named whatever the base was made of
    // (a fixed base, credits of another bond), not only when the employee's credits ask for it.
    if (!razao) return foraDasFaixas(e);
    std::optional<EventoZerado> z = porque(e);
    if (z && z->razao.isEmpty()) z->razao = *razao;
    return z;
  }

 private:
  // What the employee has that asks for the event, when he has something.
  std::optional<QString> razaoPara(const Lancamento& e) const {
    const QString& c = e.evento;
    // Taken on the month's pay: one who earned nothing (dismissed before the month, away the
    // whole of it) has none of them by law.
    if ((c == evento::kFaltas || tempoDeServico(c) || familia(c)) && !ganhou(e))
      return std::nullopt;
    if (c == evento::kFaltas) {
      if (!bd::Positivo(f_.mensal.faltas)) return std::nullopt;
      const QString faltas = FormataNumero(QStringLiteral("###,##0.00"), f_.mensal.faltas);
      return faltas + (faltas == u"1,00" ? QStringLiteral(" falta") : QStringLiteral(" faltas"));
    }
    if (tempoDeServico(c)) {
      if (!f_.admissao.isValid()) return std::nullopt;
      const int anos = AnosEntre(f_.admissao, e.data);
      if (anos < passoDoTempo(c)) return std::nullopt;
      return contagem(anos, u"ano de serviço", u"anos de serviço");
    }
    if (familia(c)) {
      const Fatos fatos = fatosEm(e.data);
      const int n = c == evento::kFamiliaInss ? fatos.depIn : fatos.depRp;
      if (n < 1) return std::nullopt;
      return contagem(n, u"dependente", u"dependentes");
    }
    if (c == evento::kDecimoTerceiro) {
      if (!f_.admissao.isValid() || f_.admissao > e.data) return std::nullopt;
      // Period "13" took off what was paid in the year; more paid than due is named apart.
      if (p_.decimo() && DecimoPagoNoAno(fontes_) > Dinheiro()) return std::nullopt;
      return QStringLiteral("décimo terceiro lançado");
    }
    if (contribuicao(c)) {
      const Dinheiro creditos = creditosTributaveis(c);
      // Pay that the debits its discounts list (the absences) take whole has none by law.
      if (creditos - debitosDescontados(c) <= Dinheiro()) return std::nullopt;
      return QStringLiteral("créditos de ") + FormataNumero(kMascaraDinheiro, creditos);
    }
    if (salario(c) || comissao(c)) {
      const int dias = fatosEm(e.data).diasTrabalhados;
      if (dias < 1) return std::nullopt;
      return contagem(dias, u"dia trabalhado", u"dias trabalhados");
    }
    return std::nullopt;
  }

  Fatos fatosEm(const QDate& d) const {
    // The facts also set the month's situation, which is not this check's to change.
    Ficha copia = f_;
    return ApuraFatos(copia, d, DiasDoMes(p_), p_.mesDe30Dias);
  }

  // The credits a contribution or the tax is taken on: the thirteenth salary for the
  // thirteenth's events and in period "13", else every credit but the family allowance and
  // those the calculation leaves out of its base (the birthday thirteenth in its month).
  Dinheiro creditosTributaveis(const QString& c) const {
    Dinheiro soma;
    const bool soDecimo = decimoDeContribuicao(c) || p_.decimo();
    for (const Lancamento& x : f_.lancamentos) {
      if (x.tipo != u"C" || familia(x.evento)) continue;
      if (soDecimo && x.evento != evento::kDecimoTerceiro) continue;
      if (ForaDaBaseDoMes(f_, p_, c, x.evento)) continue;
      soma += x.valor;
    }
    return soma;
  }

  // The employee's debits that the event's discounts list (the absences, a contribution).
  Dinheiro debitosDescontados(const QString& c) const {
    Dinheiro soma;
    for (const Lancamento& x : f_.lancamentos)
      if (x.tipo != u"C" && c_.noDesconto(c, x.evento)) soma += x.valor;
    return soma;
  }

  // Whether the employee earned something in the entries the event's base is read from: a
  // credit with a value, the family allowance aside.
  bool ganhou(const Lancamento& e) const {
    const QStringList creditos = creditosDaFonte(e);
    return std::any_of(creditos.begin(), creditos.end(),
                       [](const QString& x) { return !familia(x); });
  }

  // The credits of the entries the event's base was read from, with a value, each once.
  QStringList creditosDaFonte(const Lancamento& e) const {
    QSet<QString> r;
    const bool historico = p_.decimo() && e.evento == evento::kDecimoTerceiro;
    if (historico) {
      for (const LancamentoHistorico& h : fontes_.historico)
        if (const Evento* ev = c_.evento(h.evento);
            ev && ev->tipo == u"C" && h.valor > Dinheiro() && h.evento != e.evento)
          r.insert(h.evento);
    } else {
      const QVector<Lancamento>& fonte =
          p_.acimaDe12() && e.tipo != u"D" ? fontes_.lancamentosSefip : f_.lancamentos;
      for (const Lancamento& x : fonte)
        if (x.tipo == u"C" && x.valor > Dinheiro() && x.evento != e.evento) r.insert(x.evento);
    }
    QStringList l(r.begin(), r.end());
    l.sort();
    return l;
  }

  std::optional<EventoZerado> porque(const Lancamento& e) const {
    const QString& c = e.evento;
    const QDate& d = e.data;
    auto zerado = [&](CausaZero causa, const QString& motivo) {
      return std::optional<EventoZerado>(EventoZerado{c, causa, motivo, {}});
    };
    if (e.saldo <= Dinheiro()) {
      const Dinheiro somada = e.baseEspecial + e.base + e.baseFixa;
      if (somada > Dinheiro() && e.desconto > Dinheiro())
        return zerado(CausaZero::DescontosMaiores,
                      QStringLiteral("os descontos da base do evento %1 (\"Descontos ( - )\" em "
                                     "\"Eventos\") são iguais ou maiores que ela")
                          .arg(c));
      if (salario(c) && !c_.temEventosDeBase(c)) {
        const QString& pccs = f_.mensal.idPccs;
        if (pccs.trimmed().isEmpty())
          return zerado(CausaZero::SemPlano,
                        QStringLiteral("o servidor não tem PCCS no mês; informe-o no cadastro "
                                       "do servidor"));
        const QVector<Referencia> refs = c_.referencias(pccs, d);
        const Fatos fatos = fatosEm(d);
        if (!refs.isEmpty() && !SalarioDasClasses(refs, fatos.anos, fatos.dias))
          return foraDasClasses(c, pccs, refs, fatos, d, f_.admissao);
        return zerado(CausaZero::SemReferencia,
                      QStringLiteral("o PCCS %1 não tem referência com data até %2 (\"PCCS - "
                                     "Plano de Cargos, Carreiras e Salários\", aba "
                                     "\"Referências\")")
                          .arg(pccs, data(d)));
      }
      if (comissao(c) && !c_.temEventosDeBase(c)) {
        const QString& funcao = f_.mensal.idFuncao;
        if (funcao.trimmed().isEmpty())
          return zerado(CausaZero::SemFuncao,
                        QStringLiteral("o servidor não tem função no mês; informe-a no "
                                       "cadastro do servidor"));
        return zerado(CausaZero::SemComissao,
                      QStringLiteral("a função %1 não tem valor em vigor em %2 (\"Cargos em "
                                     "Comissão\")")
                          .arg(funcao, data(d)));
      }
      if (!c_.temEventosDeBase(c) && c_.baseFixa(c, d).zero())
        return zerado(CausaZero::SemBase,
                      QStringLiteral("o evento %1 não tem base de cálculo; informe-a em "
                                     "\"Eventos\", aba \"Base de Cálculo ( + )\"")
                          .arg(c));
      const QStringList creditos = creditosDaFonte(e);
      return zerado(
          CausaZero::BaseSemCreditos,
          QStringLiteral("a base do evento %1 (\"Base de Cálculo ( + )\" em "
                         "\"Eventos\") não inclui nenhum dos créditos do servidor%2")
              .arg(c, creditos.isEmpty()
                          ? QString()
                          : QStringLiteral(" (") + creditos.join(QStringLiteral(", ")) + u')'));
    }
    if (const auto pc = c_.percentual(c, d); pc && !bd::Positivo(*pc))
      return zerado(CausaZero::PercentualZero,
                    QStringLiteral("o percentual do evento %1 em vigor em %2 é 0 (\"Eventos\")")
                        .arg(c, data(d)));
    if (const auto t = tabelaDoEvento(c, d, c_)) {
      if (semVersao(t->tabela))
        return zerado(CausaZero::SemTabela,
                      QStringLiteral("nenhuma tabela de %1 em vigor em %2").arg(t->nome, data(d)));
      return foraDasFaixas(e);
    }
    return std::nullopt;
  }

  // The entry's base lay in no band where the calculation found it so and the law gives no
  // zero (an exempt pay, a family allowance above the table are the law's).
  std::optional<EventoZerado> foraDasFaixas(const Lancamento& e) const {
    for (const ForaDasFaixas& x : obs_.foraDasFaixas)
      if (x.evento == e.evento)
        return EventoZerado{e.evento, CausaZero::ForaDaTabela, MotivoForaDasFaixas(x, e.data),
                            QStringLiteral("base de ") + quantia(x.base)};
    return std::nullopt;
  }

  // His years, the plan and the classes whose years miss them.
  static EventoZerado foraDasClasses(const QString& codigo, const QString& pccs,
                                     const QVector<Referencia>& refs, const Fatos& fatos,
                                     const QDate& d, const QDate& admissao) {
    QVector<regras::FaixaClasse> faixas;
    for (const Referencia& r : refs)
      faixas.append({r.classe, r.anoInicial, r.anoFinal});
    EventoZerado z;
    z.evento = codigo;
    z.causa = CausaZero::ForaDasClasses;
    z.motivo = QStringLiteral(
                   "nenhuma classe do PCCS %1 com referência até %2 cobre os anos de "
                   "serviço do servidor (%3); classes vizinhas partilham o ano da "
                   "divisa, que conta só no dia do aniversário: 0 a 2, 2 a 4 (\"PCCS "
                   "- Plano de Cargos, Carreiras e Salários\", aba \"Classes / "
                   "Faixas\")")
                   .arg(pccs, data(d), regras::DescreveFaixas(faixas));
    z.razao = contagem(fatos.anos, u"ano de serviço", u"anos de serviço") +
              QStringLiteral(" em %1 (admissão %2)").arg(data(d), data(admissao));
    return z;
  }

  const Ficha& f_;
  const PeriodoDoCalculo& p_;
  const Catalogo& c_;
  const Fontes& fontes_;
  const Observacoes& obs_;
};

}  // namespace

QString MotivoForaDasFaixas(const ForaDasFaixas& x, const QDate& d) {
  const QString tabela = QStringLiteral("da tabela de %1 em vigor em %2 (Sequência %3, de %4)")
                             .arg(regras::NomeLegal(x.tabela), data(d), x.versao, data(x.data));
  const QString corrija = QStringLiteral(" em \"Parâmetros\" > \"%1\" e calcule a folha de novo")
                              .arg(regras::ItemDoMenu(x.tabela));
  switch (x.posicao) {
    case Posicao::Acima:
      // The own regime's limit is the body's law: only the income tax's is told as the law's.
      return QStringLiteral(
                 "sua base passa do fim da última faixa %1, %2%3; digite a faixa que "
                 "falta, ou o Valor Final %4 na última,")
                 .arg(tabela, quantia(x.fim),
                      regras::UltimaFaixaDaLei(x.tabela) == regras::UltimaFaixa::SemLimite
                          ? QStringLiteral(", e a lei não põe limite na última faixa")
                          : QString(),
                      quantia(regras::kSemLimite)) +
             corrija;
    case Posicao::Abaixo:
      // The income tax's exempt band may be left untyped, not the first band taxed.
      return (regras::IsentoAbaixoDaPrimeira(x.tabela)
                  ? QStringLiteral(
                        "sua base fica abaixo do começo da primeira faixa %1, %2, onde o imposto "
                        "já é devido (a faixa de 7,5 %, que começa onde o imposto começa, ficou "
                        "de fora); digite as faixas que faltam")
                  : QStringLiteral(
                        "sua base fica abaixo do começo da primeira faixa %1, %2, e a primeira "
                        "faixa começa em 0,00; corrija-a"))
                 .arg(tabela, quantia(x.inicio)) +
             corrija;
    case Posicao::Entre:
    case Posicao::NaFaixa:
    case Posicao::SemFaixas:
      break;
  }
  return QStringLiteral("sua base cai entre duas faixas %1, e nenhuma a cobre; corrija-as")
             .arg(tabela) +
         corrija;
}

QVector<EventoZerado> EventosZerados(const Ficha& f, const PeriodoDoCalculo& p, const Catalogo& c,
                                     const Fontes& fontes, const Observacoes& obs) {
  QVector<EventoZerado> r;
  const Verificacao v(f, p, c, fontes, obs);
  for (const Lancamento& e : f.lancamentos) {
    if (!e.automatico() || !e.valor.zero() || !c.eventoDoSistema(e.evento)) continue;
    if (auto z = v.verifica(e)) r.append(*z);
  }
  return r;
}

bool EventoDeContribuicao(const QString& codigo) {
  return contribuicao(codigo);
}

QStringList AvisosZerados(const QVector<ZeradoDoServidor>& zerados) {
  // Each event and why once, with its employees, in the order first met.
  QVector<std::pair<QString, QStringList>> grupos;
  for (const ZeradoDoServidor& z : zerados) {
    const QString& e = z.zerado.evento;
    const QString nome = NomeEventoSistema(e);
    const QString cabeca =
        QStringLiteral(
            "Atenção, o evento %1%2 ficou 0,00 para estes servidores, que têm motivo "
            "para ele: %3.")
            .arg(e, nome.isEmpty() ? QString() : QStringLiteral(" (") + nome + u')',
                 z.zerado.motivo);
    auto g = std::find_if(grupos.begin(), grupos.end(),
                          [&](const auto& x) { return x.first == cabeca; });
    if (g == grupos.end()) {
      grupos.append({cabeca, {}});
      g = std::prev(grupos.end());
    }
    g->second << QStringLiteral("%1 - %2: %3").arg(z.servidor, z.nome, z.zerado.razao);
  }
  QStringList r;
  for (const auto& [cabeca, servidores] : grupos)
    r << cabeca + u'\n' + servidores.join(u'\n');
  return r;
}

QString NomeEventoSistema(const QString& codigo) {
  for (int i = 1; i <= 20; ++i)
    if (const TEventoSistema e = EventoSistemaPadrao(i); e.Codigo == codigo) return e.Nome;
  return {};
}

}  // namespace calculo
