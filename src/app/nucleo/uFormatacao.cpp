#include "app/nucleo/uFormatacao.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// A number as decimal digits: the integer digits without leading zeros (empty for zero)
// and the known decimal digits.
struct Decimal {
  bool negativo = false;
  QString inteira;
  QString fracao;
};

bool tudoZero(const QString& s) {
  for (QChar c : s)
    if (c != u'0') return false;
  return true;
}

bool ehZero(const Decimal& d) {
  return tudoZero(d.inteira) && tudoZero(d.fracao);
}

// Adds one to a string of digits; returns true when it carries out of the front.
bool incrementa(QString& digitos) {
  for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
    if (digitos[i] == u'9') {
      digitos[i] = u'0';
    } else {
      digitos[i] = QChar(digitos[i].unicode() + 1);
      return false;
    }
  }
  return true;
}

// To `casas` decimals, halves away from zero (the sign is kept aside).
Decimal arredondado(Decimal d, qsizetype casas) {
  if (d.fracao.size() <= casas) return d;
  const bool sobe = d.fracao[casas] >= u'5';
  d.fracao.truncate(casas);
  if (sobe && incrementa(d.fracao) && incrementa(d.inteira)) d.inteira.prepend(u'1');
  if (ehZero(d)) d.negativo = false;
  return d;
}

Decimal deInteiro(std::int64_t valor) {
  Decimal d;
  d.negativo = valor < 0;
  // Magnitude in unsigned arithmetic, so the most negative value has one too.
  const std::uint64_t m = d.negativo ? 0 - static_cast<std::uint64_t>(valor) : valor;
  if (m != 0) d.inteira = QString::number(m);
  return d;
}

// Eighteen significant digits of the value, as the extended type holds it. Only the digits
// of the C library's text are read: its decimal mark follows the process locale.
Decimal deReal(long double valor) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Le", valor);
  Decimal d;
  const char* p = buf;
  if (*p == '-') {
    d.negativo = true;
    ++p;
  }
  QString digitos;
  while (*p && *p != 'e') {
    if (*p >= '0' && *p <= '9') digitos += QLatin1Char(*p);
    ++p;
  }
  const int expoente = *p == 'e' ? std::atoi(p + 1) : 0;
  if (tudoZero(digitos)) {
    d.negativo = false;
    return d;
  }
  const int nInteiros = expoente + 1;
  if (nInteiros <= 0) {
    d.fracao = QString(-nInteiros, u'0') + digitos;
  } else if (nInteiros >= digitos.size()) {
    d.inteira = digitos + QString(nInteiros - digitos.size(), u'0');
  } else {
    d.inteira = digitos.left(nInteiros);
    d.fracao = digitos.mid(nInteiros);
  }
  return d;
}

struct Item {
  enum Tipo { Digito, Ponto, Texto } tipo;
  QString texto;
};

struct Secao {
  std::vector<Item> itens;
  bool milhar = false;
  qsizetype nInteiros = 0, nDecimais = 0;
  qsizetype inteirosObrigatorios = 0;  // from the first "0" before the point
  qsizetype decimaisObrigatorios = 0;  // up to the last "0" after the point
};

Secao analisa(QStringView mascara) {
  Secao s;
  bool depoisDoPonto = false;
  qsizetype primeiroZero = -1;
  for (qsizetype i = 0; i < mascara.size(); ++i) {
    const QChar c = mascara[i];
    if (c == u'0' || c == u'#') {
      const bool zero = c == u'0';
      s.itens.push_back({Item::Digito, {}});
      if (depoisDoPonto) {
        ++s.nDecimais;
        if (zero) s.decimaisObrigatorios = s.nDecimais;
      } else {
        if (zero && primeiroZero < 0) primeiroZero = s.nInteiros;
        ++s.nInteiros;
      }
    } else if (c == u'.') {
      if (!depoisDoPonto) s.itens.push_back({Item::Ponto, {}});
      depoisDoPonto = true;
    } else if (c == u',') {
      s.milhar = true;
    } else if (c == u'\'' || c == u'"') {
      const qsizetype fim = mascara.indexOf(c, i + 1);
      const qsizetype ate = fim < 0 ? mascara.size() : fim;
      s.itens.push_back({Item::Texto, mascara.mid(i + 1, ate - i - 1).toString()});
      i = ate;
    } else {
      s.itens.push_back({Item::Texto, QString(c)});
    }
  }
  if (primeiroZero >= 0) s.inteirosObrigatorios = s.nInteiros - primeiroZero;
  return s;
}

// `valor` already rounded to the section's decimals.
QString escreve(const Secao& s, const Decimal& valor, bool comSinal) {
  // The integer digits, with the zeros the mask requires in front.
  const qsizetype nValor = valor.inteira.size();
  const qsizetype n = std::max(nValor, s.inteirosObrigatorios);
  const auto digito = [&](qsizetype p) {  // at place p (1 = units)
    return p <= nValor ? valor.inteira[nValor - p] : QChar(u'0');
  };

  qsizetype significativos = valor.fracao.size();
  while (significativos > 0 && valor.fracao[significativos - 1] == u'0')
    --significativos;
  const qsizetype decimais =
      std::max(s.decimaisObrigatorios, std::min(significativos, s.nDecimais));

  // Reports format every amount of every line: the text is put together on the stack and
  // made once, rather than grown character by character.
  QVarLengthArray<QChar, 64> saida;
  if (comSinal && valor.negativo) saida.append(u'-');
  // Integer digit at place p, followed by the thousands point it needs.
  auto digitoInteiro = [&](qsizetype p) {
    saida.append(digito(p));
    if (s.milhar && p > 1 && (p - 1) % 3 == 0) saida.append(u'.');
  };
  bool excessoEscrito = false;
  auto escreveExcesso = [&] {
    if (excessoEscrito) return;
    for (qsizetype p = n; p > s.nInteiros; --p)
      digitoInteiro(p);
    excessoEscrito = true;
  };

  bool depoisDoPonto = false;
  qsizetype lugar = s.nInteiros;  // place of the next integer placeholder
  qsizetype decimal = 0;          // decimal placeholders seen
  for (const Item& item : s.itens) {
    switch (item.tipo) {
      case Item::Texto:
        saida.append(item.texto.constData(), item.texto.size());
        break;
      case Item::Ponto:
        escreveExcesso();
        if (decimais > 0) saida.append(u',');
        depoisDoPonto = true;
        break;
      case Item::Digito:
        if (!depoisDoPonto) {
          escreveExcesso();
          if (lugar <= n) digitoInteiro(lugar);
          --lugar;
        } else if (++decimal <= decimais) {
          saida.append(decimal <= valor.fracao.size() ? valor.fracao[decimal - 1] : QChar(u'0'));
        }
        break;
    }
  }
  return saida.isEmpty() ? QString() : QString(saida.constData(), saida.size());
}

// The mask's sections, split at ";" outside quoted text.
std::vector<QStringView> secoes(QStringView mascara) {
  std::vector<QStringView> r;
  qsizetype inicio = 0;
  QChar aspa;
  for (qsizetype i = 0; i < mascara.size(); ++i) {
    const QChar c = mascara[i];
    if (!aspa.isNull()) {
      if (c == aspa) aspa = QChar();
    } else if (c == u'\'' || c == u'"') {
      aspa = c;
    } else if (c == u';') {
      r.push_back(mascara.mid(inicio, i - inicio));
      inicio = i + 1;
    }
  }
  r.push_back(mascara.mid(inicio));
  return r;
}

// A mask taken apart: each of its sections analysed.
struct Mascara {
  QString texto;
  std::vector<Secao> secoes;
  std::vector<bool> vazias;
};

// Reports format every amount of every line with the same few masks: the last masks taken
// apart are kept, per thread, and not analysed again.
const Mascara& mascaraAnalisada(const QString& texto) {
  thread_local std::array<std::optional<Mascara>, 4> analisadas;
  thread_local std::size_t proxima = 0;
  for (const std::optional<Mascara>& m : analisadas)
    if (m && m->texto == texto) return *m;
  std::optional<Mascara>& nova = analisadas[proxima];
  proxima = (proxima + 1) % analisadas.size();
  nova.emplace();
  nova->texto = texto;
  for (const QStringView parte : secoes(nova->texto)) {
    nova->secoes.push_back(analisa(parte));
    nova->vazias.push_back(parte.isEmpty());
  }
  return *nova;
}

QString formata(const QString& mascara, const Decimal& valor) {
  // Without a mask, the value as it is, up to fifteen decimals.
  const Mascara& m =
      mascaraAnalisada(mascara.isEmpty() ? QStringLiteral("0.###############") : mascara);
  const bool propriaNegativa = valor.negativo && m.secoes.size() >= 2 && !m.vazias[1];
  const Secao& s = m.secoes[propriaNegativa ? 1 : 0];
  const Decimal r = arredondado(valor, s.nDecimais);
  if (m.secoes.size() >= 3 && !m.vazias[2] && ehZero(r)) {
    const Secao& z = m.secoes[2];
    return escreve(z, arredondado(valor, z.nDecimais), false);
  }
  return escreve(s, r, !propriaNegativa);
}

}  // namespace

QString FormataNumero(const QString& mascara, long double valor) {
  if (std::isnan(valor)) return QStringLiteral("NAN");
  if (std::isinf(valor)) return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  return formata(mascara, deReal(valor));
}

QString FormataNumero(const QString& mascara, double valor) {
  return FormataNumero(mascara, static_cast<long double>(valor));
}

QString FormataNumero(const QString& mascara, Dinheiro valor) {
  // Reports print the same amounts over and over (a salary, a fixed deduction, on every
  // slip): the texts of the amounts last formatted are kept, per thread, by amount, and
  // shared by whatever prints them.
  struct Formatado {
    QString mascara;
    std::int64_t centavos = 0;
    QString texto;
  };
  thread_local std::array<Formatado, 1024> formatados;
  Formatado& f =
      formatados[std::size_t((std::uint64_t(valor.centavos()) * 0x9E3779B97F4A7C15u) >> 54)];
  if (!f.texto.isNull() && f.centavos == valor.centavos() && f.mascara == mascara) return f.texto;

  Decimal d = deInteiro(valor.centavos() / 100);
  d.negativo = valor.centavos() < 0;
  const std::int64_t c = valor.centavos() % 100;
  const auto centavos = char16_t(c < 0 ? -c : c);
  const QChar digitos[] = {QChar(char16_t(u'0' + centavos / 10)),
                           QChar(char16_t(u'0' + centavos % 10))};
  d.fracao = QString(digitos, 2);
  QString texto = formata(mascara, d);
  f = Formatado{mascara, valor.centavos(), texto};
  return texto;
}

QString FormataNumero(const QString& mascara, bd::Decimal valor) {
  Decimal d;
  d.negativo = valor.mantissa < 0;
  const std::uint64_t m =
      d.negativo ? 0 - static_cast<std::uint64_t>(valor.mantissa) : valor.mantissa;
  QString digitos = QString::number(m);
  if (valor.escala >= 0) {
    digitos.append(QString(valor.escala, u'0'));
  } else {
    const qsizetype casas = -valor.escala;
    if (digitos.size() <= casas) digitos.prepend(QString(casas + 1 - digitos.size(), u'0'));
    d.fracao = digitos.right(casas);
    digitos.chop(casas);
  }
  if (!tudoZero(digitos)) d.inteira = digitos;
  return formata(mascara, d);
}

QString FormataInteiro(const QString& mascara, std::int64_t valor) {
  return formata(mascara, deInteiro(valor));
}
