#include "app/naturezas/Natureza.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace arquivos {

namespace {

bool ehDigito(QChar c) {
  return c >= u'0' && c <= u'9';
}

bool soDigitos(const QString& d, qsizetype n) {
  if (d.size() != n) return false;
  for (const QChar c : d)
    if (!ehDigito(c)) return false;
  return true;
}

// Modulo 11 with the weights given, from the first digit: 11 minus the rest, a rest under 2
// giving 0 (CPF, PIS and CNPJ alike).
int modulo11(const QString& d, const int* pesos, int n) {
  int soma = 0;
  for (int i = 0; i < n; ++i)
    soma += (d[i].unicode() - u'0') * pesos[i];
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

bool digitoEm(const QString& d, int i, int digito) {
  return d[i].unicode() - u'0' == digito;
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
      {u"CPF", true, 11, 11, CpfConfere},
      {u"PIS", true, 11, 11, PisConfere},
      {u"CNPJ", true, 14, 14, CnpjConfere},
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

QString aspas(const QString& v) {
  return u'"' + Citado(v) + u'"';
}

// A number's format drops the zeros in front of a cell or a numeric column: a value of digits
// alone, shorter than its kind's fixed length, gets them back. Anything else is read as it is.
QString zerosDeVolta(const Regra& r, const QString& texto) {
  if (r.minimo == 0 || r.minimo != r.maximo) return texto;
  const QString t = texto.trimmed();
  if (t.isEmpty() || t.size() >= r.minimo) return texto;
  for (const QChar c : t)
    if (!ehDigito(c)) return texto;
  return t.rightJustified(r.minimo, u'0');
}

// An identifier's reading: the digits, with the zeros in front beyond its length taken off.
Leitura leDigitos(const Regra& r, const QString& guardado, const QString& rotulo) {
  Leitura l;
  // The digits gathered in one buffer of the value's size, not a character at a time.
  QString d(guardado.size(), Qt::Uninitialized);
  QChar* proximo = d.data();
  bool letras = false, letra = false;
  for (const QChar c : guardado) {
    if (ehDigito(c))
      *proximo++ = c;
    else if (r.semPontuacao ? !c.isSpace() : c.isLetterOrNumber())
      letras = true;
    letra = letra || (!ehDigito(c) && c.isLetterOrNumber());
  }
  d.truncate(proximo - d.constData());
  // Punctuation alone ("-", "./-") is nothing written, whatever the kind refuses between digits.
  if (d.isEmpty() && !letra) letras = false;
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
    if (r.confere) l.motivo = QStringLiteral("tem letras");
    return l;
  }
  const bool tamanhoErrado = d.size() < r.minimo || (maximo > 0 && d.size() > maximo);
  if (tamanhoErrado || (r.confere && !r.confere(d))) {
    if (r.confere) {
      l.problema = QStringLiteral("%1 %2 inválido").arg(rotulo, aspas(guardado));
      // The PIS has one check digit; the CPF and the CNPJ two, and none of one digit repeated.
      l.motivo =
          tamanhoErrado ? QStringLiteral("tem %1 dígitos, e não %2").arg(d.size()).arg(maximo)
          : d.count(d[0]) == d.size() ? QStringLiteral("tem todos os dígitos iguais")
          : r.confere == PisConfere   ? QStringLiteral("o dígito verificador não confere")
                                      : QStringLiteral("os dígitos verificadores não conferem");
    } else if (r.minimo == r.maximo)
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

// The letters of the known banks, for a check digit whose bank is not known.
QString letrasDeTodos() {
  QString l;
  for (const BancoConhecido& b : BancosConhecidos())
    for (const QChar c : b.letras)
      if (!l.contains(c)) l += c;
  return l;
}

// "números ou X", "números, X ou P", "números".
QString aceita(const QString& letras) {
  if (letras.isEmpty()) return QStringLiteral("números");
  QString t = QStringLiteral("números");
  for (qsizetype i = 0; i < letras.size(); ++i)
    t += (i + 1 == letras.size() ? QStringLiteral(" ou ") : QStringLiteral(", ")) + letras[i];
  return t;
}

// A check digit: digits, or a letter of its bank's; nothing stored reads "0", as the bank
// files write it.
Leitura leDigito(const QString& guardado, const QString& rotulo, const QString& codigoBanco) {
  Leitura l;
  const QString v = SemControles(guardado).trimmed().toUpper();
  if (v.isEmpty()) {
    l.valor = QStringLiteral("0");
    return l;
  }
  const BancoConhecido* banco = BancoDoCodigo(codigoBanco);
  const QString letras = banco ? banco->letras : letrasDeTodos();
  for (const QChar c : v)
    if (!ehDigito(c) && !letras.contains(c)) {
      l.problema =
          banco ? QStringLiteral("%1 %2 não existe %3 %4, que aceita somente %5")
                      .arg(rotulo, aspas(guardado), banco->no, banco->nome, aceita(banco->letras))
                : QStringLiteral("%1 %2 aceita somente %3")
                      .arg(rotulo, aspas(guardado), aceita(letras));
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

bool TemControles(QStringView texto) {
  return std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return ehControle(c.unicode()); });
}

bool ComoFormula(QStringView texto) {
  return !texto.isEmpty() && std::u16string_view(kInicioDeFormula).find(texto.front().unicode()) !=
                                 std::u16string_view::npos;
}

namespace {

bool pedeAspas(QStringView valor, QChar separador) {
  return std::any_of(valor.cbegin(), valor.cend(), [separador](QChar c) {
    return c == u'"' || c == separador || c == u'\n' || c == u'\r';
  });
}

}  // namespace

bool PedeApostrofo(QStringView valor, bool texto) {
  if (!ComoFormula(valor)) return false;
  const QChar primeiro = valor.front();
  if (primeiro != u'-' && primeiro != u'+') return true;
  // A sign alone is no formula and no number; a number's sign is its own.
  return texto && valor.size() > 1;
}

bool MudaNaCelula(QStringView valor, QChar separador, Leitor leitor, bool texto) {
  return (leitor == Leitor::Planilha && PedeApostrofo(valor, texto)) || pedeAspas(valor, separador);
}

QString CelulaCsv(const QString& valor, QChar separador, Leitor leitor, bool texto) {
  const bool apostrofo = leitor == Leitor::Planilha && PedeApostrofo(valor, texto);
  if (!apostrofo && !pedeAspas(valor, separador)) return valor;
  QString r;
  r.reserve(valor.size() + 4);
  r += u'"';
  if (apostrofo) r += u'\'';
  for (const QChar c : valor) {
    r += c;
    if (c == u'"') r += c;
  }
  r += u'"';
  return r;
}

QString SemControles(QString texto) {
  // Read without writing first: a text without controls (nearly every value of every record)
  // is handed back shared, not copied.
  const QChar* inicio = texto.constData();
  const QChar* fim = inicio + texto.size();
  const QChar* p = std::find_if(inicio, fim, [](QChar c) { return ehControle(c.unicode()); });
  if (p == fim) return texto;
  QChar* c = texto.data();
  for (qsizetype i = p - inicio; i < texto.size(); ++i)
    if (ehControle(c[i].unicode())) c[i] = u' ';
  return texto;
}

int DigitosDaNatureza(Natureza natureza) {
  const Regra& r = regra(natureza);
  return r.minimo == r.maximo ? r.maximo : 0;
}

Leitura Le(Natureza natureza, const QString& guardado, const QString& rotulo) {
  return Le(natureza, guardado, Origem{}, rotulo);
}

Leitura Le(Natureza natureza, const QString& texto, const Origem& origem, const QString& rotulo) {
  const Regra& r = regra(natureza);
  const QString nome = rotulo.isEmpty() ? QString::fromUtf16(r.rotulo) : rotulo;
  if (r.digitos) {
    // A value still wrong with its zeros back is named as it came.
    if (origem.forma == Forma::Celula || origem.forma == Forma::ColunaAntiga)
      if (const QString z = zerosDeVolta(r, texto); z != texto)
        if (Leitura l = leDigitos(r, z, nome); l.problema.isEmpty()) return l;
    return leDigitos(r, texto, nome);
  }
  if (natureza == Natureza::Digito) return leDigito(texto, nome, origem.banco);
  const QString& guardado = texto;
  Leitura l;
  l.valor = SemControles(guardado);
  // A name is its text without blanks around it; one without a letter (".  -") names nobody.
  if (natureza == Natureza::Nome) {
    l.valor = l.valor.trimmed();
    if (std::none_of(l.valor.cbegin(), l.valor.cend(), [](QChar c) { return c.isLetter(); }))
      l.valor.clear();
  }
  l.vazio = l.valor.trimmed().isEmpty();
  // A date of zeros, or a date field's mask left blank ("00/00/0000", "  /  /    ",
  // "0000-00-00"), is how a sheet or an older system writes no date.
  if (natureza == Natureza::Data)
    l.vazio = std::all_of(l.valor.cbegin(), l.valor.cend(), [](QChar c) {
      return c == u'0' || c == u'/' || c == u'-' || c == u'.' || c == u'_' || c.isSpace();
    });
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
               QString* problema, const QString& onde) {
  qsizetype zeros = 0;
  while (digitos.size() - zeros > largura && digitos[zeros] == u'0')
    ++zeros;
  if (digitos.size() - zeros <= largura) return digitos.mid(zeros);
  if (problema)
    *problema = QStringLiteral("%1 %2 não cabe nas %3 posições %4")
                    .arg(rotulo, aspas(guardado))
                    .arg(largura)
                    .arg(onde);
  return {};
}

QString Citado(const QString& valor) {
  return SemControles(valor).trimmed();
}

QString NaMascara(const QString& digitos, const QString& mascara) {
  if (digitos.size() != mascara.count(u'#')) return digitos;
  QString r = mascara;
  qsizetype j = 0;
  for (QChar& c : r)
    if (c == u'#') c = digitos[j++];
  return r;
}

QString Pontuado(Natureza natureza, const QString& digitos) {
  if (natureza == Natureza::Cpf) return NaMascara(digitos, QStringLiteral("###.###.###-##"));
  if (natureza == Natureza::Cnpj) return NaMascara(digitos, QStringLiteral("##.###.###/####-##"));
  return digitos;
}

bool CpfConfere(const QString& d) {
  if (!soDigitos(d, 11) || d == QString(11, d[0])) return false;
  static constexpr int kPrimeiro[9] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int kSegundo[10] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  return digitoEm(d, 9, modulo11(d, kPrimeiro, 9)) && digitoEm(d, 10, modulo11(d, kSegundo, 10));
}

bool PisConfere(const QString& d) {
  if (!soDigitos(d, 11)) return false;
  static constexpr int kPesos[10] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  return digitoEm(d, 10, modulo11(d, kPesos, 10));
}

bool CnpjConfere(const QString& d) {
  if (!soDigitos(d, 14) || d == QString(14, d[0])) return false;
  static constexpr int kPrimeiro[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int kSegundo[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  return digitoEm(d, 12, modulo11(d, kPrimeiro, 12)) && digitoEm(d, 13, modulo11(d, kSegundo, 13));
}

const QVector<BancoConhecido>& BancosConhecidos() {
  static const QVector<BancoConhecido> bancos{
      {QStringLiteral("001"), QStringLiteral("Banco do Brasil"), QStringLiteral("no"),
       QStringLiteral("X")},
      {QStringLiteral("104"), QStringLiteral("Caixa Econômica Federal"), QStringLiteral("na"),
       QString()},
      {QStringLiteral("237"), QStringLiteral("Bradesco"), QStringLiteral("no"),
       QStringLiteral("P")},
  };
  return bancos;
}

QString CodigoDoBanco(const QString& texto, QString* problema) {
  constexpr int kDigitosDoBanco = 3;
  const QString t = SemControles(texto).trimmed();
  if (t.isEmpty()) return {};
  for (const QChar c : t)
    if (!ehDigito(c)) return t;
  const QString d = CabeEm(t, kDigitosDoBanco, QStringLiteral("código do banco"), texto, problema,
                           QStringLiteral("do código"));
  return d.isEmpty() ? QString() : d.rightJustified(kDigitosDoBanco, u'0');
}

const BancoConhecido* BancoDoCodigo(const QString& codigo) {
  const QString c = CodigoDoBanco(codigo);
  for (const BancoConhecido& b : BancosConhecidos())
    if (!c.isEmpty() && b.codigo == c) return &b;
  return nullptr;
}

}  // namespace arquivos
