#include "payroll/ferramentas/Comum.h"

#include <QRegularExpression>

#include "app/dados/Leituras.h"
#include "app/nucleo/uFormatacao.h"

namespace ferramentas {

QString ResumoIgnorados(const QList<Ignorado>& ignorados) {
  if (ignorados.isEmpty()) return {};
  QString t = QStringLiteral("Atenção, %1 registro(s) não processado(s):").arg(ignorados.size());
  for (const Ignorado& i : ignorados)
    t += QStringLiteral("\n%1 - %2: %3").arg(i.codigo.trimmed(), i.nome.trimmed(), i.motivo);
  return t;
}

std::optional<bd::Decimal> LeDecimal(const QString& texto) {
  QString t = texto.trimmed();
  if (t.contains(u',')) t = t.remove(u'.').replace(u',', u'.');
  static const QRegularExpression numero(QStringLiteral("^(-?)(\\d{1,15})(?:\\.(\\d{0,6}))?$"));
  const auto m = numero.match(t);
  if (!m.hasMatch()) return std::nullopt;
  const QString decimais = m.captured(3);
  // Digits beyond what 64 bits hold are no number read as 0.
  bool cabe = false;
  const std::int64_t mantissa = (m.captured(2) + decimais).toLongLong(&cabe);
  if (!cabe) return std::nullopt;
  return bd::Decimal{m.captured(1).isEmpty() ? mantissa : -mantissa, -int(decimais.size())};
}

bool Positivo(const std::optional<bd::Decimal>& d) {
  return d && d->mantissa > 0;
}

QString TextoPercentual(bd::Decimal percentual) {
  return FormataNumero(QStringLiteral("##0.00"), percentual) + u'%';
}

std::optional<QDate> LeData(const QString& texto) {
  // The tools' date fields take a short year too, of this century.
  const QDate d = leitura::Data(texto, true);
  if (!d.isValid()) return std::nullopt;
  return d;
}

QString PoeBarrasNaData(const QString& texto) {
  if (texto.size() == 6 || texto.size() == 8)
    return texto.left(2) + u'/' + texto.mid(2, 2) + u'/' + texto.mid(4);
  return texto;
}

namespace {

struct Filtro {
  const char* parametro;
  const char* coluna;
};
// After the employee filter, whose column depends on the selection.
constexpr Filtro kFiltros[] = {
    {"PSITUACAO", "A.SITUACAO"}, {"PCARGO", "A.IDCARGO"}, {"PCENTRO", "A.IDCENTRO"},
    {"PLOCACAO", "A.IDLOCACAO"}, {"PPCCS", "A.IDPCCS"},   {"PVINCULO", "B.IDVINCULO"},
    {"PBANCO", "B.IDBANCO"},
};

QString codigoOuZero(const QString& c) {
  return c.trimmed().isEmpty() ? QStringLiteral("0") : c.trimmed();
}

}  // namespace

QString CondicoesFiltros(bool comGrupo, ChaveServidor chave) {
  const QLatin1String idServidor(chave == ChaveServidor::DoMensal ? "A.IDSERVIDOR"
                                                                  : "B.IDSERVIDOR");
  const auto condicao = [](QLatin1String parametro, QLatin1String coluna) {
    return QStringLiteral(
               " AND (CAST(:%1 AS VARCHAR(100)) = CAST('0' AS VARCHAR(100)) OR "
               "CAST(%2 AS VARCHAR(100)) = CAST(:%1 AS VARCHAR(100)))")
        .arg(parametro, coluna);
  };
  QString sql = condicao(QLatin1String("PSERVIDOR"), idServidor);
  for (const Filtro& f : kFiltros)
    sql += condicao(QLatin1String(f.parametro), QLatin1String(f.coluna));
  if (comGrupo)
    sql += QStringLiteral(
               " AND (CAST(:PGRUPOSERVIDORES AS VARCHAR(100)) = CAST('0' AS VARCHAR(100)) OR "
               "%1 IN (SELECT G.IDSERVIDOR FROM GRUPOSSERVIDORES G WHERE "
               "CAST(G.IDGRUPO AS VARCHAR(100)) = CAST(:PGRUPOSERVIDORES AS VARCHAR(100))))")
               .arg(idServidor);
  return sql;
}

void DefineFiltros(bd::Parametros& p, const Filtros& f, bool comGrupo) {
  const QString situacao = f.situacao.trimmed();
  p(QStringLiteral("PSERVIDOR"), codigoOuZero(f.servidor))(
      QStringLiteral("PSITUACAO"), situacao == u"TODOS" ? QStringLiteral("0") : situacao)(
      QStringLiteral("PCARGO"), codigoOuZero(f.cargo))(QStringLiteral("PCENTRO"),
                                                       codigoOuZero(f.centro))(
      QStringLiteral("PLOCACAO"), codigoOuZero(f.locacao))(QStringLiteral("PPCCS"),
                                                           codigoOuZero(f.pccs))(
      QStringLiteral("PVINCULO"), codigoOuZero(f.vinculo))(QStringLiteral("PBANCO"),
                                                           codigoOuZero(f.banco));
  if (comGrupo) p(QStringLiteral("PGRUPOSERVIDORES"), codigoOuZero(f.grupo));
}

}  // namespace ferramentas
