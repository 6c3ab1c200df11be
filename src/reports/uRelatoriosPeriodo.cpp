#include "reports/uRelatoriosPeriodo.h"

#include "reports/engine/MascaraExibicao.h"
#include "reports/uFrm_Relatorio.h"

QList<QPair<QString, QString>> ParametrosComFiltros(const ValoresPeriodo& v) {
  return QList<QPair<QString, QString>>{{QStringLiteral("MES"), v.mes},
                                        {QStringLiteral("ANO"), v.ano}} +
         v.filtros.valores();
}

QList<QPair<QString, QString>> ParametrosComFaixa(const ValoresPeriodo& v) {
  return {{QStringLiteral("MES"), v.mes},
          {QStringLiteral("ANO"), v.ano},
          {QStringLiteral("UM"), v.um},
          {QStringLiteral("DOIS"), v.dois}};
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
