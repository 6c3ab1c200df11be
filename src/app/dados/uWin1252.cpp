#include "app/dados/uWin1252.h"

#include <algorithm>
#include <array>

namespace win1252 {

namespace {

// Characters of bytes 0x80..0x9F; the undefined ones map to the C1 control of the same
// code.
constexpr std::array<char16_t, 32> kFaixa80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

QString decodificar(const char* dados, qsizetype tamanho) {
  QString r(tamanho, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(r.data());
  for (qsizetype i = 0; i < tamanho; ++i) {
    const auto b = static_cast<unsigned char>(dados[i]);
    out[i] = (b >= 0x80 && b < 0xA0) ? kFaixa80[b - 0x80] : char16_t(b);
  }
  return r;
}

int byteDe(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  if (c >= 0x80 && c < 0xA0) {
    // A C1 control is only representable where the code page leaves its byte undefined.
    return kFaixa80[c - 0x80] == c ? int(c) : -1;
  }
  for (int i = 0; i < 32; ++i)
    if (kFaixa80[i] == c) return 0x80 + i;
  return -1;
}

namespace {

int posicaoNaOrdem(char16_t c) {
  if (c < 0x80) return c;
  const int b = byteDe(c);
  return b >= 0 ? b : 0x100 + c;
}

QStringView semEspacosAoFim(QStringView t) {
  qsizetype n = t.size();
  while (n > 0 && t[n - 1] == u' ')
    --n;
  return t.first(n);
}

}  // namespace

int comparaComoOBanco(QStringView a, QStringView b) {
  a = semEspacosAoFim(a);
  b = semEspacosAoFim(b);
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const int x = posicaoNaOrdem(a[i].unicode());
    const int y = posicaoNaOrdem(b[i].unicode());
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

qsizetype codificar(QStringView texto, char* out) {
  const char16_t* in = texto.utf16();
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const char16_t c = in[i];
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out[i] = char(c);
      continue;
    }
    const int b = byteDe(c);
    if (b < 0) return i;
    out[i] = char(b);
  }
  return -1;
}

qsizetype codificar(QStringView texto, QByteArray& saida) {
  saida.resize(texto.size());
  const qsizetype erro = codificar(texto, saida.data());
  if (erro >= 0) saida.truncate(erro);
  return erro;
}

QString descreveCaractere(QStringView texto, qsizetype posicao) {
  const char16_t c = texto[posicao].unicode();
  const bool par = QChar::isHighSurrogate(c) && posicao + 1 < texto.size() &&
                   QChar::isLowSurrogate(texto[posicao + 1].unicode());
  const char32_t cp = par ? QChar::surrogateToUcs4(c, texto[posicao + 1].unicode()) : c;
  return QStringLiteral("\"%1\" (U+%2, posição %3)")
      .arg(QString::fromUcs4(&cp, 1),
           QString::number(uint(cp), 16).toUpper().rightJustified(4, u'0'))
      .arg(posicao + 1);
}

QString mensagemNaoRepresentavel(QStringView texto, qsizetype posicao) {
  return QStringLiteral(
             "O caractere %1 não existe na codificação Windows-1252 e não pode ser "
             "gravado.")
      .arg(descreveCaractere(texto, posicao));
}

QByteArray codificarOuFalhar(QStringView texto) {
  QByteArray r;
  const qsizetype p = codificar(texto, r);
  if (p >= 0) throw ErroCodificacao(mensagemNaoRepresentavel(texto, p));
  return r;
}

QByteArray codificarSubstituindo(QStringView texto, char substituto) {
  // One byte per character at most: written in place, the common characters (those that
  // keep their code) without a look-up.
  QByteArray r(texto.size(), Qt::Uninitialized);
  char* out = r.data();
  qsizetype n = 0;
  const char16_t* in = texto.utf16();
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const char16_t c = in[i];
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out[n++] = char(c);
      continue;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && QChar::isLowSurrogate(in[i + 1])) {
      out[n++] = substituto;  // one replacement for the whole pair
      ++i;
      continue;
    }
    const int b = byteDe(c);
    out[n++] = b < 0 ? substituto : char(b);
  }
  r.truncate(n);
  return r;
}

bool representavel(QStringView texto) {
  for (QChar c : texto)
    if (byteDe(c.unicode()) < 0) return false;
  return true;
}

}  // namespace win1252
