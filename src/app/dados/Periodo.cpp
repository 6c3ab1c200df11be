#include "app/dados/Periodo.h"

#include <QRegularExpression>

#include "app/naturezas/Colunas.h"

namespace {

// Each form's pattern, the month and the year captured by name, and how the clerk is told to
// write it.
struct Molde {
  QRegularExpression forma;
  const char16_t* comoEscrever;
};

const Molde& moldeDe(Periodo::Forma forma) {
  using F = Periodo::Forma;
  static const Molde barra{
      QRegularExpression(QStringLiteral("^(?<mes>\\d{1,2})/(?<ano>\\d+)$")), u"MM/AAAA"};
  static const Molde junto{QRegularExpression(QStringLiteral("^(?<mes>\\d{2})(?<ano>\\d{4})$")),
                           u"MMAAAA"};
  static const Molde iso{QRegularExpression(QStringLiteral("^(?<ano>\\d{4})-(?<mes>\\d{2})$")),
                         u"AAAA-MM"};
  static const Molde anoMes{
      QRegularExpression(QStringLiteral("^(?<ano>\\d{4})(?<mes>\\d{2})$")), u"AAAAMM"};
  static const Molde legenda{
      QRegularExpression(QStringLiteral("^(?<mes>\\d{1,2})\\s*/\\s*(?<ano>\\d+)$")),
      u"MM / AAAA"};
  switch (forma) {
    case F::Livre:
    case F::Barra:
      return barra;
    case F::Junto:
      return junto;
    case F::Iso:
      return iso;
    case F::AnoMes:
      return anoMes;
    case F::Legenda:
      return legenda;
  }
  return barra;
}

// What a person types: the month first with any of the usual separators, or a four-digit year
// first ("2020/03", "2020-03").
QRegularExpressionMatch casaLivre(QStringView t) {
  static const QRegularExpression mesAno(
      QStringLiteral("^(?<mes>\\d{1,2})\\s*[/.\\- ]\\s*(?<ano>\\d+)$"));
  static const QRegularExpression anoMes(
      QStringLiteral("^(?<ano>\\d{4})\\s*[/.\\-]\\s*(?<mes>\\d{1,2})$"));
  if (auto m = mesAno.match(t); m.hasMatch()) return m;
  return anoMes.match(t);
}

QString citado(QStringView texto) {
  return u'"' + texto.trimmed().toString() + u'"';
}

}  // namespace

Periodo Periodo::De(int mes, int ano, leitura::Meses meses) {
  const int ultimo = meses == leitura::Meses::DoAno ? kUltimoMesDoAno : kUltimoComplementar;
  if (mes < 1 || mes > ultimo) return {};
  if (ano < colunas::kPrimeiroAno || ano > colunas::kUltimoAno) return {};
  return Periodo(mes, ano);
}

Periodo Periodo::DaData(const QDate& dia) {
  if (!dia.isValid()) return {};
  return De(dia.month(), dia.year(), leitura::Meses::DoAno);
}

Periodo Periodo::Le(QStringView texto, leitura::Meses meses, Forma forma, QString* problema) {
  const QStringView t = texto.trimmed();
  const QRegularExpressionMatch m =
      forma == Forma::Livre ? casaLivre(t) : moldeDe(forma).forma.match(t);
  if (!m.hasMatch()) {
    if (problema)
      *problema = QStringLiteral("período %1 inválido: use %2")
                      .arg(citado(texto), QString::fromUtf16(moldeDe(forma).comoEscrever));
    return {};
  }
  QString porque;
  const auto mes = leitura::LeMes(m.capturedView(u"mes"), meses, &porque);
  const auto ano = mes ? leitura::LeAno(m.capturedView(u"ano"), &porque) : std::nullopt;
  if (!mes || !ano) {
    if (problema) *problema = QStringLiteral("período %1 inválido: %2").arg(citado(texto), porque);
    return {};
  }
  return Periodo(*mes, *ano);
}

Periodo Periodo::LeCampos(QStringView mes, QStringView ano, leitura::Meses meses,
                          QString* problema) {
  QString porque;
  const auto m = leitura::LeMes(mes, meses, &porque);
  const auto a = m ? leitura::LeAno(ano, &porque) : std::nullopt;
  if (!m || !a) {
    if (problema)
      *problema = QStringLiteral("período \"%1/%2\" inválido: %3")
                      .arg(mes.trimmed().toString(), ano.trimmed().toString(), porque);
    return {};
  }
  return Periodo(*m, *a);
}

QString Periodo::mm() const {
  if (!valido()) return {};
  return QStringLiteral("%1").arg(mes_, 2, 10, QChar(u'0'));
}

QString Periodo::aaaa() const {
  if (!valido()) return {};
  return QString::number(ano_);
}

QString Periodo::texto(Forma forma) const {
  if (!valido()) return {};
  switch (forma) {
    case Forma::Livre:
    case Forma::Barra:
      return mm() + u'/' + aaaa();
    case Forma::Junto:
      return mm() + aaaa();
    case Forma::Iso:
      return aaaa() + u'-' + mm();
    case Forma::AnoMes:
      return aaaa() + mm();
    case Forma::Legenda:
      return mm() + QStringLiteral(" / ") + aaaa();
  }
  return {};
}

QDate Periodo::primeiroDia() const {
  if (!mensal()) return {};
  return QDate(ano_, mes_, 1);
}

QDate Periodo::ultimoDia() const {
  if (!mensal()) return {};
  const QDate primeiro = primeiroDia();
  return QDate(ano_, mes_, primeiro.daysInMonth());
}

std::optional<Periodo> Periodo::competenciaSefip(QStringView mesSefip,
                                                 QStringView anoSefip) const {
  if (!valido()) return std::nullopt;
  if (mensal()) return *this;
  const Periodo competencia = LeCampos(mesSefip, anoSefip, leitura::Meses::DoAno);
  if (!competencia.valido()) return std::nullopt;
  return competencia;
}

Periodo Periodo::anterior() const {
  if (!valido()) return {};
  if (acimaDe12()) return De(kUltimoMesDoAno, ano_);
  if (mes_ == 1) return De(kUltimoMesDoAno, ano_ - 1);
  return De(mes_ - 1, ano_);
}

Periodo Periodo::seguinte() const {
  if (!valido()) return {};
  if (mes_ >= kUltimoMesDoAno) return De(1, ano_ + 1);
  return De(mes_ + 1, ano_);
}
