#include "app/arquivos/Natureza.h"

#include <algorithm>
#include <array>

#include "app/arquivos/RegistroLista.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace arquivos {

namespace {

// Modulo 11 with the weights given, as the CNPJ's check digits are taken.
int digitoCnpj(const QString& d, const int* pesos, int n) {
  int soma = 0;
  for (int i = 0; i < n; ++i)
    soma += (d[i].unicode() - u'0') * pesos[i];
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

bool cnpjConfere(const QString& d) {
  if (d == QString(d.size(), d[0])) return false;
  static constexpr int kPrimeiro[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int kSegundo[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  return digitoCnpj(d, kPrimeiro, 12) == d[12].unicode() - u'0' &&
         digitoCnpj(d, kSegundo, 13) == d[13].unicode() - u'0';
}

bool cpfConfere(const QString& d) {
  // The check of the digits is the register's, on the mask it keeps.
  return ValidaCPF(Pontuado(Natureza::Cpf, d));
}

bool pisConfere(const QString& d) {
  return ValidaPIS(d);
}

// What a kind of identifier is: how many digits a sound one has (a range; 0 for the upper
// bound: any), and the check its digits must pass.
struct Regra {
  const char16_t* rotulo;
  bool digitos = false;
  int minimo = 0, maximo = 0;
  bool (*confere)(const QString&) = nullptr;
  bool zerosSaoVazio = true;
  bool zerosAFrenteSaem = false;  // the DDD never begins with 0: "082" is "82"
  // Punctuation refused as letters are: an agency or account typed with its check digit after
  // a hyphen ("11111-1") read from its digits would be another account.
  bool semPontuacao = false;
};

const Regra& regra(Natureza e) {
  static const std::array<Regra, 20> regras{{
      {u"valor"},
      {u"CPF", true, 11, 11, cpfConfere},
      {u"PIS", true, 11, 11, pisConfere},
      {u"CNPJ", true, 14, 14, cnpjConfere},
      {u"CEI", true, 12, 12},
      {u"CNAE", true, 7, 7},
      {u"código IBGE", true, 7, 7},
      {u"CBO", true, 6, 6},
      {u"CEP", true, 8, 8},
      {u"telefone", true, 10, 11, nullptr, true, true},
      {u"agência", true, 1, 0, nullptr, true, false, true},
      {u"conta", true, 1, 0, nullptr, true, false, true},
      {u"dígito", false},
      {u"matrícula", true, 1, 0},
      {u"título de eleitor", true, 1, 12},
      {u"número do convênio", true, 1, 0},
      {u"número do endereço", true, 1, 0, nullptr, false},
      {u"nome", false},
      {u"texto", false},
      {u"data", false},
  }};
  return regras[static_cast<std::size_t>(e)];
}

bool ehDigito(QChar c) {
  return c >= u'0' && c <= u'9';
}

QString aspas(const QString& v) {
  return QStringLiteral("\"%1\"").arg(SemControles(v).trimmed());
}

// An identifier's reading: the digits, with the zeros in front beyond its length taken off.
Leitura leDigitos(const Regra& r, const QString& guardado, const QString& rotulo) {
  Leitura l;
  // The digits gathered in one buffer of the value's size, not a character at a time.
  QString d(guardado.size(), Qt::Uninitialized);
  QChar* proximo = d.data();
  bool letras = false;
  for (const QChar c : guardado) {
    if (ehDigito(c))
      *proximo++ = c;
    else if (r.semPontuacao ? !c.isSpace() : c.isLetterOrNumber())
      letras = true;
  }
  d.truncate(proximo - d.constData());
  if (!letras && (d.isEmpty() || (r.zerosSaoVazio && d.count(u'0') == d.size()))) {
    l.vazio = true;
    return l;
  }
  const int maximo = r.maximo;
  qsizetype zeros = 0;
  while (zeros < d.size() && d[zeros] == u'0' &&
         (r.zerosAFrenteSaem || (maximo > 0 && d.size() - zeros > maximo)))
    ++zeros;
  d.remove(0, zeros);
  if (letras) {
    l.problema = r.confere
                     ? QStringLiteral("%1 %2 inválido").arg(rotulo, aspas(guardado))
                     : QStringLiteral("%1 %2 aceita somente números").arg(rotulo, aspas(guardado));
    return l;
  }
  if (d.size() < r.minimo || (maximo > 0 && d.size() > maximo) || (r.confere && !r.confere(d))) {
    if (r.confere)
      l.problema = QStringLiteral("%1 %2 inválido").arg(rotulo, aspas(guardado));
    else if (r.minimo == r.maximo)
      l.problema =
          QStringLiteral("%1 %2 deve ter %3 dígitos").arg(rotulo, aspas(guardado)).arg(r.maximo);
    else if (r.minimo > 1)
      l.problema = QStringLiteral("%1 %2 deve ter de %3 a %4 dígitos")
                       .arg(rotulo, aspas(guardado))
                       .arg(r.minimo)
                       .arg(r.maximo);
    else
      l.problema = QStringLiteral("%1 %2 não pode ter mais de %3 dígitos")
                       .arg(rotulo, aspas(guardado))
                       .arg(r.maximo);
    return l;
  }
  l.valor = d;
  return l;
}

// A check digit: one digit, or "X" (Banco do Brasil); nothing stored reads "0", as the bank
// files write it.
Leitura leDigito(const QString& guardado, const QString& rotulo) {
  Leitura l;
  const QString v = SemControles(guardado).trimmed().toUpper();
  if (v.isEmpty()) {
    l.valor = QStringLiteral("0");
    return l;
  }
  for (const QChar c : v)
    if (!ehDigito(c) && c != u'X') {
      l.problema = QStringLiteral("%1 %2 aceita somente números ou X").arg(rotulo, aspas(guardado));
      return l;
    }
  l.valor = v;
  return l;
}

}  // namespace

QString Rotulo(Natureza natureza) {
  return QString::fromUtf16(regra(natureza).rotulo);
}

bool DeDigitos(Natureza natureza) {
  return regra(natureza).digitos;
}

namespace {

// C0 and C1 controls, DEL, and the Unicode line and paragraph separators.
bool ehControle(char16_t u) {
  return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

}  // namespace

QString SemControles(QString texto) {
  // Read without writing first: a text without controls (nearly every value of every record)
  // is handed back shared, not copied.
  const QChar* inicio = texto.constData();
  const QChar* fim = inicio + texto.size();
  const QChar* p = std::find_if(inicio, fim, [](QChar c) { return ehControle(c.unicode()); });
  if (p == fim) return texto;
  const qsizetype primeiro = p - inicio;
  QChar* c = texto.data();
  for (qsizetype i = primeiro; i < texto.size(); ++i)
    if (ehControle(c[i].unicode())) c[i] = u' ';
  return texto;
}

Leitura Le(Natureza natureza, const QString& guardado, const QString& rotulo) {
  const Regra& r = regra(natureza);
  const QString nome = rotulo.isEmpty() ? QString::fromUtf16(r.rotulo) : rotulo;
  if (r.digitos) return leDigitos(r, guardado, nome);
  if (natureza == Natureza::Digito) return leDigito(guardado, nome);
  Leitura l;
  l.valor = SemControles(guardado);
  l.vazio = l.valor.trimmed().isEmpty();
  if (l.vazio) l.valor.clear();
  return l;
}

QString NaoInformado(const QString& rotulo) {
  return rotulo + QStringLiteral(" não informado");
}

QString Faltando(const QString& rotulo, const QString& guardado) {
  if (SemControles(guardado).trimmed().isEmpty()) return NaoInformado(rotulo);
  return QStringLiteral("%1 %2 inválido").arg(rotulo, aspas(guardado));
}

QString Problema(Natureza natureza, const QString& guardado, const QString& rotulo) {
  const Leitura l = Le(natureza, guardado, rotulo);
  if (l.vazio) return Faltando(rotulo.isEmpty() ? Rotulo(natureza) : rotulo, guardado);
  return l.problema;
}

QString CabeEm(const QString& digitos, int largura, const QString& rotulo, const QString& guardado,
               QString* problema) {
  qsizetype zeros = 0;
  while (digitos.size() - zeros > largura && digitos[zeros] == u'0')
    ++zeros;
  if (digitos.size() - zeros <= largura) return digitos.mid(zeros);
  if (problema)
    *problema = QStringLiteral("%1 %2 não cabe nas %3 posições do arquivo")
                    .arg(rotulo, aspas(guardado))
                    .arg(largura);
  return {};
}

}  // namespace arquivos
