#include "app/dados/Leituras.h"

#include <QRegularExpression>

#include "app/naturezas/Colunas.h"

namespace leitura {

namespace {

int ultimoMes(Meses meses) {
  return meses == Meses::DoAno ? 12 : 30;
}

QString citado(QStringView texto) {
  return u'"' + texto.trimmed().toString() + u'"';
}

bool anoServido(int ano) {
  return ano >= colunas::kPrimeiroAno && ano <= colunas::kUltimoAno;
}

QString foraDosAnos() {
  return QStringLiteral("fora dos anos que o sistema atende (%1 a %2)")
      .arg(colunas::kPrimeiroAno)
      .arg(colunas::kUltimoAno);
}

}  // namespace

QDate Data(QStringView texto, bool anoCurto) {
  static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})$"));
  const QRegularExpressionMatch m = forma.match(texto.trimmed());
  if (!m.hasMatch()) return {};
  int ano = m.captured(3).toInt();
  if (m.capturedLength(3) == 2) {
    if (!anoCurto) return {};
    ano += 2000;
  }
  return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
}

QString ProblemaDoAno(const QDate& data) {
  if (!data.isValid() || anoServido(data.year())) return {};
  return QStringLiteral("data %1/%2 %3")
      .arg(data.toString(QStringLiteral("dd/MM")))
      .arg(data.year(), 4, 10, QChar(u'0'))
      .arg(foraDosAnos());
}

std::optional<int> LeMes(QStringView texto, Meses meses, QString* problema) {
  static const QRegularExpression forma(QStringLiteral("^\\d{1,2}$"));
  const QStringView t = texto.trimmed();
  const int mes = forma.match(t).hasMatch() ? t.toInt() : 0;
  if (mes >= 1 && mes <= ultimoMes(meses)) return mes;
  if (problema)
    *problema =
        QStringLiteral("mês %1 inválido (de 1 a %2)").arg(citado(texto)).arg(ultimoMes(meses));
  return std::nullopt;
}

std::optional<int> LeAno(QStringView texto, QString* problema) {
  static const QRegularExpression forma(QStringLiteral("^\\d{4}$"));
  const QStringView t = texto.trimmed();
  if (!forma.match(t).hasMatch()) {
    if (problema)
      *problema = QStringLiteral("ano %1 inválido: use quatro dígitos").arg(citado(texto));
    return std::nullopt;
  }
  const int ano = t.toInt();
  if (anoServido(ano)) return ano;
  if (problema) *problema = QStringLiteral("ano %1 %2").arg(citado(texto), foraDosAnos());
  return std::nullopt;
}

namespace {

bool soDigitos(QStringView t) {
  for (QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Thousands groups before a decimal comma: "1", "12", "1.234", "12.345.678".
bool milharesAgrupados(QStringView t) {
  if (!t.contains(u'.')) return soDigitos(t);
  const qsizetype primeiro = t.indexOf(u'.');
  if (primeiro < 1 || primeiro > 3 || !soDigitos(t.left(primeiro))) return false;
  for (qsizetype i = primeiro; i < t.size(); i += 4)
    if (t[i] != u'.' || i + 4 > t.size() || !soDigitos(t.mid(i + 1, 3))) return false;
  return true;
}

// Skips blanks from `i`.
void brancos(QStringView t, qsizetype& i) {
  while (i < t.size() && t[i].isSpace())
    ++i;
}

bool simbolo(QStringView t, qsizetype& i) {
  if (t.mid(i, 2) != u"R$") return false;
  i += 2;
  brancos(t, i);
  return true;
}

}  // namespace

std::optional<Dinheiro> Valor(QStringView texto, SoDigitos comoDigitos) {
  const QStringView t = texto.trimmed();
  // The currency symbol before or after the sign, once; then the number.
  qsizetype i = 0;
  const bool antes = simbolo(t, i);
  bool negativo = false;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
    negativo = t[i] == u'-';
    ++i;
    brancos(t, i);
  }
  if (simbolo(t, i) && antes) return std::nullopt;
  const QStringView numero = t.mid(i);
  if (numero.isEmpty()) return std::nullopt;
  QStringView inteira, fracao;
  if (const qsizetype virgula = numero.indexOf(u','); virgula >= 0) {
    // pt-BR: dots only group thousands before the decimal comma.
    inteira = numero.left(virgula);
    fracao = numero.mid(virgula + 1);
    if (fracao.size() > 2 || !soDigitos(fracao) || !milharesAgrupados(inteira)) return std::nullopt;
  } else if (const qsizetype ponto = numero.indexOf(u'.'); ponto >= 0) {
    inteira = numero.left(ponto);
    fracao = numero.mid(ponto + 1);
    if (fracao.isEmpty() || fracao.size() > 2 || !soDigitos(fracao) || !soDigitos(inteira))
      return std::nullopt;
  } else {
    if (!soDigitos(numero)) return std::nullopt;
    if (comoDigitos == SoDigitos::Reais) {
      inteira = numero;
    } else if (numero.size() == 1) {
      fracao = numero;  // a lone digit is tenths
    } else {
      inteira = numero.chopped(2);
      fracao = numero.right(2);
    }
  }
  if (inteira.isEmpty() && fracao.isEmpty()) return std::nullopt;
  std::int64_t c = 0;
  int algarismos = 0;
  for (QChar ch : inteira) {
    if (ch == u'.') continue;
    // More digits than an int64 of cents holds are no amount of this system.
    if (++algarismos > 16) return std::nullopt;
    c = c * 10 + (ch.unicode() - '0');
  }
  for (int k = 0; k < 2; ++k)
    c = c * 10 + (k < fracao.size() ? fracao[k].unicode() - '0' : 0);
  return Dinheiro::deCentavos(negativo ? -c : c);
}

}  // namespace leitura
