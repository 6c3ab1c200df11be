#include "rules/TabelasLegais.h"

#include <type_traits>

#include "app/dados/Conexao.h"
#include "app/dados/Linha.h"
#include "app/dados/Transacao.h"
#include "app/dados/uArredondamento.h"
#include "app/entrada/Conferencia.h"
#include "app/naturezas/Colunas.h"
#include "app/nucleo/uFormatacao.h"

namespace regras {

namespace {

bd::Valor ValorDe(Dinheiro d) {
  return bd::Valor(d);
}
bd::Valor ValorDe(Taxa t) {
  return bd::Valor(t.decimal());
}

void Le(const bd::Valor& v, Dinheiro& d) {
  d = v.dinheiro();
}
void Le(const bd::Valor& v, Taxa& t) {
  t = Taxa::deValor(v);
}

// "A.IDINSS, A.N_INICIAL1, ..., A.D_DATA FROM INSS A"
QString SelecaoDe(Tabela t) {
  QStringList colunas = Colunas(t);
  for (QString& c : colunas)
    c.prepend(QStringLiteral("A."));
  return colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + NomeTabela(t) +
         QStringLiteral(" A");
}

}  // namespace

QString NomeTabela(Tabela t) {
  static const QString nomes[] = {QStringLiteral("IRRF"), QStringLiteral("INSS"),
                                  QStringLiteral("RPPS"), QStringLiteral("SFAMILIA_INSS"),
                                  QStringLiteral("SFAMILIA_RPPS")};
  return nomes[std::size_t(t)];
}

QString NomeLegal(Tabela t) {
  static const QString nomes[] = {QStringLiteral("IRRF"), QStringLiteral("INSS"),
                                  QStringLiteral("RPPS"), QStringLiteral("Salário Família - INSS"),
                                  QStringLiteral("Salário Família - RPPS")};
  return nomes[std::size_t(t)];
}

QString ItemDoMenu(Tabela t) {
  return t == Tabela::SalarioFamiliaInss || t == Tabela::SalarioFamiliaRpps
             ? NomeLegal(t)
             : QStringLiteral("Tabela - ") + NomeLegal(t);
}

UltimaFaixa UltimaFaixaDaLei(Tabela t) {
  switch (t) {
    case Tabela::Irrf:
      return UltimaFaixa::SemLimite;
    case Tabela::Rpps:
      return UltimaFaixa::DoOrgao;
    case Tabela::Inss:
      return UltimaFaixa::Teto;
    case Tabela::SalarioFamiliaInss:
    case Tabela::SalarioFamiliaRpps:
      break;
  }
  return UltimaFaixa::Fecha;
}

bool IsentoAbaixoDaPrimeira(Tabela t) {
  return t == Tabela::Irrf;
}

QString AvisoDaUltimaFaixa(Tabela t, const bd::Linha& versao) {
  const UltimaFaixa lei = UltimaFaixaDaLei(t);
  if (lei != UltimaFaixa::SemLimite && lei != UltimaFaixa::DoOrgao) return {};
  return ComTabela(t, [&](auto tabela) -> QString {
    const Versao<decltype(tabela)::value> v = LeVersao<decltype(tabela)::value>(versao);
    int ultima = -1;
    for (int k = 0; k < int(v.faixas.size()); ++k)
      if (!v.faixas[std::size_t(k)].inicial.zero() || !v.faixas[std::size_t(k)].final.zero())
        ultima = k;
    if (ultima < 0) return {};
    const Dinheiro fim = v.faixas[std::size_t(ultima)].final;
    if (fim >= kAlemDaRemuneracao) return {};
    const QString valor = FormataNumero(kMascaraDinheiro, fim);
    const QString semLimite = FormataNumero(kMascaraDinheiro, kSemLimite);
    const QString inicio = QStringLiteral(
                               "Atenção, a última faixa desta tabela de %1, a faixa %2, termina "
                               "no Valor Final %3")
                               .arg(NomeLegal(t))
                               .arg(ultima + 1)
                               .arg(valor);
    const QString acima =
        QStringLiteral(
            "uma base acima de %1 não estaria em nenhuma faixa e pagaria 0,00 de %2 (o cálculo "
            "da folha nomeia cada servidor assim).")
            .arg(valor,
                 t == Tabela::Irrf ? QStringLiteral("imposto") : QStringLiteral("contribuição"));
    const QString salvar = QStringLiteral("\n\nSalvar assim mesmo?");
    // The own regime's limit is the body's law: the question says what the calculation does.
    if (lei == UltimaFaixa::DoOrgao)
      return inicio + QStringLiteral(": ") + acima +
             QStringLiteral(
                 " Se a contribuição dos servidores não tem limite, digite a faixa que falta, ou "
                 "o Valor Final %1 na última.")
                 .arg(semLimite) +
             salvar;
    return inicio +
           QStringLiteral(", e a lei não põe limite na última faixa do %1: ").arg(NomeLegal(t)) +
           acima +
           QStringLiteral(" Digite a faixa que falta, ou o Valor Final %1 na última.")
               .arg(semLimite) +
           salvar;
  });
}

QString ColunaChave(Tabela t) {
  static const QString chaves[] = {QStringLiteral("IDIRRF"), QStringLiteral("IDINSS"),
                                   QStringLiteral("IDRPPS"), QStringLiteral("IDSFINSS"),
                                   QStringLiteral("IDSFRPPS")};
  return chaves[std::size_t(t)];
}

QStringList ColunasNumericas(Tabela t) {
  return ComTabela(t, [](auto tabela) {
    QStringList r;
    Versao<decltype(tabela)::value> v;
    ParaCadaColuna(v, [&](const QString& coluna, auto&) { r << coluna; });
    return r;
  });
}

QStringList Colunas(Tabela t) {
  return QStringList{ColunaChave(t)} + ColunasNumericas(t) + QStringList{QStringLiteral("D_DATA")};
}

QHash<QString, bd::Valor> ValoresNovaVersao(Tabela t) {
  return ComTabela(t, [](auto tabela) {
    QHash<QString, bd::Valor> r;
    const Versao<decltype(tabela)::value> v;
    ParaCadaColuna(
        v, [&](const QString& coluna, const auto& membro) { r.insert(coluna, ValorDe(membro)); });
    return r;
  });
}

Dinheiro TetoInss(Dinheiro finalFaixa4, Taxa aliquotaFaixa4) {
  if (finalFaixa4 <= Dinheiro() || !aliquotaFaixa4.positiva()) return {};
  return bd::Percentual(finalFaixa4, aliquotaFaixa4.decimal());
}

bool MudaTetoInss(const QString& coluna) {
  return coluna.compare(QStringLiteral("N_FINAL4"), Qt::CaseInsensitive) == 0 ||
         coluna.compare(QStringLiteral("N_ALIQUOTA4"), Qt::CaseInsensitive) == 0;
}

template <Tabela T>
Versao<T> LeVersao(const bd::Linha& linha) {
  Versao<T> v;
  v.id = linha[ColunaChave(T)].texto();
  v.data = linha["D_DATA"].data();
  ParaCadaColuna(v, [&](const QString& coluna, auto& membro) { Le(linha[coluna], membro); });
  return v;
}

template <Tabela T>
QHash<QString, bd::Valor> ValoresDaVersao(const Versao<T>& v) {
  QHash<QString, bd::Valor> r;
  r.insert(ColunaChave(T), v.id);
  r.insert(QStringLiteral("D_DATA"), v.data);
  ParaCadaColuna(
      v, [&](const QString& coluna, const auto& membro) { r.insert(coluna, ValorDe(membro)); });
  return r;
}

namespace {

template <Tabela T>
void AdicionaVersoes(SerieDatada<Versao<T>>& serie, const bd::Linhas& linhas) {
  for (const bd::Linha& l : linhas) {
    Versao<T> v = LeVersao<T>(l);
    const QDate data = v.data;
    const QString id = v.id;
    serie.adiciona(data, id, std::move(v));
  }
}

}  // namespace

template <Tabela T>
Versao<T> EmVigor(bd::Conexao& con, const QDate& data) {
  // Only the versions up to the day are read; the series picks the one in force.
  SerieDatada<Versao<T>> serie;
  AdicionaVersoes<T>(serie, con.consultar(QStringLiteral("SELECT ") + SelecaoDe(T) +
                                              QStringLiteral(" WHERE A.D_DATA <= :DATA"),
                                          {{QStringLiteral("DATA"), data}}));
  const Versao<T>* v = serie.valorEmVigor(data);
  return v ? *v : Versao<T>{};
}

TabelasLegais TabelasLegais::ler(bd::Conexao& con) {
  TabelasLegais r;
  bd::Transacao tr(con);
  auto le = [&](auto tabela) {
    constexpr Tabela T = decltype(tabela)::value;
    AdicionaVersoes<T>(std::get<std::size_t(T)>(r.versoes_),
                       tr.consultar(QStringLiteral("SELECT ") + SelecaoDe(T)));
  };
  for (Tabela t : kTabelas)
    ComTabela(t, le);
  tr.confirmar();
  return r;
}

template <Tabela T>
QStringList ProblemasDaVersao(const Versao<T>& v, entrada::FaixaVazia vazia) {
  const colunas::Tabela* tabela = colunas::ProcuraTabela(NomeTabela(T));
  if (!tabela) return {};
  const QHash<QString, bd::Valor> valores = ValoresDaVersao<T>(v);
  QStringList r;
  for (const QString& coluna : ColunasNumericas(T))
    if (const colunas::Coluna* c = tabela->coluna(coluna)) {
      const entrada::Conferido conferido =
          entrada::Confere(*c, valores.value(coluna), colunas::Caminho::Cadastro);
      if (conferido.recusado()) r << conferido.recusa;
    }
  const auto naVersao = [&](const QString& coluna) -> std::optional<bd::Valor> {
    const auto it = valores.constFind(coluna);
    if (it == valores.constEnd()) return std::nullopt;
    return *it;
  };
  for (const entrada::ProblemaDaLinha& p : entrada::ProblemasDaLinha(*tabela, naVersao, vazia))
    r << p.texto;
  return r;
}

VersaoComProblemas TabelasLegais::problemasEmVigor(Tabela t, const QDate& d,
                                                   entrada::FaixaVazia vazia) const {
  return ComTabela(t, [&](auto tabela) {
    constexpr Tabela T = decltype(tabela)::value;
    const Versao<T>& v = emVigor<T>(d);
    if (!v.existe()) return VersaoComProblemas{};
    return VersaoComProblemas{v.id, v.data, ProblemasDaVersao<T>(v, vazia)};
  });
}

template <Tabela T>
const Versao<T>& TabelasLegais::emVigor(const QDate& data) const {
  static const Versao<T> nenhuma;
  const Versao<T>* v = std::get<std::size_t(T)>(versoes_).valorEmVigor(data);
  return v ? *v : nenhuma;
}

#define FOLHA_INSTANCIA_TABELA(T)                                                   \
  template Versao<T> LeVersao<T>(const bd::Linha&);                                 \
  template QHash<QString, bd::Valor> ValoresDaVersao<T>(const Versao<T>&);          \
  template Versao<T> EmVigor<T>(bd::Conexao&, const QDate&);                        \
  template QStringList ProblemasDaVersao<T>(const Versao<T>&, entrada::FaixaVazia); \
  template const Versao<T>& TabelasLegais::emVigor<T>(const QDate&) const;
FOLHA_INSTANCIA_TABELA(Tabela::Irrf)
FOLHA_INSTANCIA_TABELA(Tabela::Inss)
FOLHA_INSTANCIA_TABELA(Tabela::Rpps)
FOLHA_INSTANCIA_TABELA(Tabela::SalarioFamiliaInss)
FOLHA_INSTANCIA_TABELA(Tabela::SalarioFamiliaRpps)
#undef FOLHA_INSTANCIA_TABELA

}  // namespace regras
