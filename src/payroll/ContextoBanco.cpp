#include "payroll/ContextoBanco.h"

#include <QSet>
#include <iterator>
#include <utility>

#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "payroll/Calculo.h"
#include "rules/CatalogoEventos.h"
#include "rules/FaixasClasses.h"
#include "rules/RegrasEventos.h"
#include "rules/SerieDatada.h"
#include "rules/TabelasLegais.h"

namespace calculo {

EstadoPeriodo LePeriodo(bd::Conexao& con, const Periodo& periodo) {
  EstadoPeriodo e;
  const auto l = con.primeira(
      QStringLiteral("SELECT SITUACAO, MES_SEFIP, ANO_SEFIP, MES_INFORMACAO, ANO_INFORMACAO "
                     "FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO"),
      periodo);
  if (!l) return e;
  e.existe = true;
  e.situacao = (*l)[0].texto();
  e.mesSefip = (*l)[1].texto();
  e.anoSefip = (*l)[2].texto();
  e.mesInformacao = (*l)[3].texto();
  e.anoInformacao = (*l)[4].texto();
  return e;
}

namespace {

template <class Faixas>
QVector<Faixa> faixasDe(const Faixas& faixas) {
  QVector<Faixa> r;
  for (const auto& f : faixas) {
    Faixa x;
    x.inicial = f.inicial;
    x.final = f.final;
    if constexpr (requires { f.aliquota; }) x.aliquota = f.aliquota.decimal();
    if constexpr (requires { f.aDeduzir; }) x.deduzir = f.aDeduzir;
    if constexpr (requires { f.valor; }) x.valor = f.valor;
    r << x;
  }
  return r;
}

}  // namespace

struct ContextoBanco::Dados {
  regras::CatalogoEventos catalogo;
  QHash<QString, Evento> eventos;
  regras::TabelasLegais tabelas;
  QSet<QString> eventosSistema;
  QHash<QString, regras::SerieDatada<Dinheiro>> comissoes;
  // Plan -> its references with their class's years, keyed by class and reference.
  QHash<QString, regras::SerieDatada<Referencia, std::pair<QString, QString>>> planos;
  QHash<QString, QString> nomesDosPlanos;
};

ContextoBanco::ContextoBanco() : d_(std::make_unique<Dados>()) {}
ContextoBanco::~ContextoBanco() = default;

std::unique_ptr<ContextoBanco> ContextoBanco::Carrega(bd::Conexao& con, const Ajustes& ajustes) {
  std::unique_ptr<ContextoBanco> c(new ContextoBanco());
  Dados& d = *c->d_;
  d.eventosSistema = QSet<QString>(ajustes.eventosSistema.begin(), ajustes.eventosSistema.end());
  bd::Transacao t(con);
  d.catalogo = regras::CatalogoEventos::Carrega(t);
  for (const regras::Evento& e : d.catalogo.eventos())
    d.eventos.insert(e.codigo, {e.tipo, e.prioridade, e.pensao});
  d.tabelas = regras::TabelasLegais::ler(con);
  for (const bd::Linha& l :
       t.consultar(QStringLiteral("SELECT IDFUNCAO, IDCOMISSAO, D_DATA, N_VALOR FROM COMISSOES")))
    d.comissoes[l[0].texto()].adiciona(l[2].data(), l[1].texto(), l[3].dinheiro());
  for (const bd::Linha& l : t.consultar(QStringLiteral(
           "SELECT R.IDPCCS, R.IDCLASSE, R.IDREFERENCIA, R.D_DATA, R.N_VALOR, "
           "COALESCE(C.I_ANO_INICIAL, 0), COALESCE(C.I_ANO_FINAL, 0), C.CLASSE FROM REFERENCIAS R "
           "LEFT JOIN CLASSES C ON C.IDPCCS = R.IDPCCS AND C.IDCLASSE = R.IDCLASSE")))
    d.planos[l[0].texto()].adiciona(
        l[3].data(), {l[1].texto(), l[2].texto()},
        {l[4].dinheiro(), int(l[5].inteiro()), int(l[6].inteiro()),
         regras::NomeDaClasse(l[1].texto(), l[7].texto()), l[2].texto(), l[3].data()});
  for (const bd::Linha& l : t.consultar(QStringLiteral("SELECT IDPCCS, PCCS FROM PCCS"))) {
    const QString nome = l[1].texto().trimmed();
    d.nomesDosPlanos.insert(
        l[0].texto(), nome.isEmpty() ? l[0].texto() : l[0].texto() + QStringLiteral(" - ") + nome);
  }
  t.confirmar();
  return c;
}

const Evento* ContextoBanco::evento(const QString& codigo) const {
  auto it = d_->eventos.constFind(codigo);
  return it == d_->eventos.constEnd() ? nullptr : &*it;
}
bool ContextoBanco::naBase(const QString& e, const QString& l) const {
  return d_->catalogo.naBase(e, l);
}
bool ContextoBanco::noDesconto(const QString& e, const QString& l) const {
  return d_->catalogo.noDesconto(e, l);
}
QStringList ContextoBanco::eventosContados(const QString& e) const {
  QStringList r = d_->catalogo.eventosDaBase(e) + d_->catalogo.eventosDoDesconto(e);
  r.removeDuplicates();
  return r;
}
Dinheiro ContextoBanco::baseFixa(const QString& e, const QDate& d) const {
  return d_->catalogo.baseFixaEmVigor(e, d);
}
std::optional<bd::Decimal> ContextoBanco::percentual(const QString& e, const QDate& d) const {
  return d_->catalogo.percentualEmVigor(e, d);
}
Dinheiro ContextoBanco::comissao(const QString& funcao, const QDate& d) const {
  auto it = d_->comissoes.constFind(funcao);
  if (it == d_->comissoes.constEnd()) return {};
  const Dinheiro* v = it->valorEmVigor(d);
  return v ? *v : Dinheiro();
}
QVector<Referencia> ContextoBanco::referencias(const QString& pccs, const QDate& d) const {
  QVector<Referencia> r;
  const auto it = d_->planos.constFind(pccs);
  if (it == d_->planos.constEnd()) return r;
  // Newest date first; the references of one date in class and key order.
  const auto linhas = it->ate(d);
  auto fim = linhas.end();
  while (fim != linhas.begin()) {
    auto inicio = fim;
    while (inicio != linhas.begin() && std::prev(inicio)->data == std::prev(fim)->data)
      --inicio;
    for (auto x = inicio; x != fim; ++x)
      r << x->valor;
    fim = inicio;
  }
  return r;
}
QString ContextoBanco::nomeDoPlano(const QString& pccs) const {
  return d_->nomesDosPlanos.value(pccs, pccs);
}
Tabela ContextoBanco::inss(const QDate& d) const {
  const regras::VersaoInss& v = d_->tabelas.inss(d);
  return {faixasDe(v.faixas), v.patronal.decimal(), {}, v.id, v.data};
}
Tabela ContextoBanco::rpps(const QDate& d) const {
  const regras::VersaoRpps& v = d_->tabelas.rpps(d);
  return {faixasDe(v.faixas), v.patronal.decimal(), {}, v.id, v.data};
}
Tabela ContextoBanco::irrf(const QDate& d) const {
  const regras::VersaoIrrf& v = d_->tabelas.irrf(d);
  return {faixasDe(v.faixas), {0, -2}, v.deducaoDependente, v.id, v.data};
}
Tabela ContextoBanco::salarioFamiliaInss(const QDate& d) const {
  const regras::VersaoSalarioFamilia& v = d_->tabelas.salarioFamiliaInss(d);
  return {faixasDe(v.faixas), {0, -2}, {}, v.id, v.data};
}
Tabela ContextoBanco::salarioFamiliaRpps(const QDate& d) const {
  const regras::VersaoSalarioFamilia& v = d_->tabelas.salarioFamiliaRpps(d);
  return {faixasDe(v.faixas), {0, -2}, {}, v.id, v.data};
}
bool ContextoBanco::eventoDoSistema(const QString& codigo) const {
  return d_->eventosSistema.contains(codigo);
}
bool ContextoBanco::tabelaEmVigor(regras::Tabela t, const QDate& d) const {
  return regras::ComTabela(
      t, [&](auto tabela) { return d_->tabelas.emVigor<decltype(tabela)::value>(d).existe(); });
}
regras::VersaoComProblemas ContextoBanco::problemasDaTabela(regras::Tabela t,
                                                            const QDate& d) const {
  return d_->tabelas.problemasEmVigor(t, d, FaixaVaziaNoCalculo(t, d));
}
bool ContextoBanco::temEventosDeBase(const QString& evento) const {
  return !d_->catalogo.eventosDaBase(evento).isEmpty();
}

}  // namespace calculo
