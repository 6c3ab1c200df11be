#include "reports/uRelatoriosPeriodo.h"

#include "reports/engine/MascaraExibicao.h"
#include "reports/uFrm_Relatorio.h"

bd::Parametros ParametrosComFiltros(const ValoresPeriodo& v) {
  bd::Parametros p(v.periodo);
  for (const auto& [nome, valor] : v.filtros.valores())
    p(nome, valor);
  return p;
}

bd::Parametros ParametrosComFaixa(const ValoresPeriodo& v) {
  return bd::Parametros(v.periodo)(QStringLiteral("UM"), v.um)(QStringLiteral("DOIS"), v.dois);
}

QString TextoFaixa(const ValoresPeriodo& v) {
  return v.um + QStringLiteral(" - ") + v.nomeUm + QStringLiteral(" a ") + v.dois +
         QStringLiteral(" - ") + v.nomeDois;
}

QString TituloComFaixa(const QString& titulo, const ValoresPeriodo& v) {
  return titulo + QStringLiteral(" | ") + TextoFaixa(v);
}

const bd::Valor& ValorDe(const bd::Linha& linha, const QString& coluna) {
  static const bd::Valor nulo;
  const bd::Valor* v = linha.procura(coluna);
  return v ? *v : nulo;
}

QString FormataDinheiro(Dinheiro valor) {
  return rel::FormataMascara(kMascaraDinheiro, valor);
}

QString FormataSeisDigitos(std::int64_t quantidade) {
  return rel::FormataMascara(QStringLiteral("000000"), quantidade);
}
