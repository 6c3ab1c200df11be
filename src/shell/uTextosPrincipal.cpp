/*
 * Composes the main window's texts by joining fields of Global with the time or the period the
 * caller passes in. The clock is not read here, so the same arguments and session state give the
 * same text. TextoStatusPrincipal ends with what TextoHoje returns.
 */
#include "shell/uTextosPrincipal.h"

#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace {

// Indexed by QDate::dayOfWeek() - 1 (Monday first).
constexpr const char16_t* kDiasDaSemana[7] = {
    u"segunda-feira", u"terça-feira", u"quarta-feira", u"quinta-feira",
    u"sexta-feira",   u"sábado",      u"domingo",
};

// The width is a minimum: 5 becomes "05", while a longer number is not cut.
QString doisDigitos(int n) {
  return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString TextoHoje(const QDateTime& agora) {
  const QDate d = agora.date();
  const QTime t = agora.time();
  // Hours 0 and 12 both show as 12, and 15 shows as 3; the AM or PM at the end tells them apart.
  const int hora12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
  // The date must be valid: dayOfWeek() then runs from 1 to 7, which the subtraction turns into
  // the table's 0 to 6.
  return QStringLiteral("Hoje é ") + QString::fromUtf16(kDiasDaSemana[d.dayOfWeek() - 1]) +
         QStringLiteral(", ") + doisDigitos(d.day()) + QStringLiteral(" de ") +
         NomeDoMes(d.month(), false) + QStringLiteral(" de ") +
         QString::number(d.year()).rightJustified(4, u'0') + QStringLiteral(" as ") +
         doisDigitos(hora12) + u':' + doisDigitos(t.minute()) + u':' + doisDigitos(t.second()) +
         (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString TextoStatusPrincipal(const QDateTime& agora) {
  return Global.TituloSistema + QStringLiteral(" | ") + QStringLiteral("Usuário : ") +
         Global.CPFUsuario + u'-' + Global.NomeUsuario + QStringLiteral(" | ") + TextoHoje(agora);
}

QString TextoStatusEmpresa(const Periodo& periodo) {
  // The dash belongs to the prefix, so an empty id leaves no stray separator before the CNPJ.
  const QString prefixo =
      Global.OrgaoIdEmpresa.isEmpty() ? QString() : Global.OrgaoIdEmpresa + QStringLiteral(" - ");
  QString t = QStringLiteral("Órgão : ") + prefixo + Global.OrgaoCNPJ + u' ' + Global.OrgaoNome;
  // Before the login the separator stands alone.
  const QString doPeriodo =
      QStringLiteral(" - ") + (periodo.valido() ? periodo.texto() : QStringLiteral("/"));
  // ModoRede is tested first and wins if both modes are set. The on-line form leaves the period
  // out.
  if (Global.ModoRede)
    t += QStringLiteral("  -  Rede") + doPeriodo;
  else if (Global.ModoWeb)
    t += QStringLiteral("  -  ON-LINE");
  else
    t += doPeriodo;
  return t;
}

QString LegendaPrincipal() {
  return Global.TituloSistema + QStringLiteral(" | ") + Global.OrgaoNome;
}

QString TextoLabelEmpresa(const Periodo& periodo) {
  // Before the login the separator stands alone.
  return QStringLiteral("| Folha : ") +
         (periodo.valido() ? periodo.texto(Periodo::Forma::Legenda) : QStringLiteral(" / ")) +
         QStringLiteral(" | ") + Global.OrgaoCNPJ + QStringLiteral(" | ") + Global.OrgaoCodigoUA +
         QStringLiteral(" |");
}

QString TextoLabelEmpresa2() {
  return QStringLiteral("| ") + Global.OrgaoNome + QStringLiteral(" |");
}

QString TextoLabelAno2() {
  // Same precedence as in TextoStatusEmpresa, so the label and the status bar name the same mode.
  if (Global.ModoRede) return QStringLiteral("rede");
  if (Global.ModoWeb) return QStringLiteral("on-line");
  return QString();
}
