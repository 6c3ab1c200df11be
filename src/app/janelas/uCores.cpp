#include "app/janelas/uCores.h"

#include <QHash>
#include <array>

namespace {

struct CorNomeada {
  const char* nome;  // without the "cl" prefix, lower case
  QRgb rgb;
  bool transparente = false;
};

// Standard colours of the interface library, and its system colours as the standard
// Windows scheme paints them.
const CorNomeada kCores[] = {
    {"black", 0x000000},         {"maroon", 0x800000},
    {"green", 0x008000},         {"olive", 0x808000},
    {"navy", 0x000080},          {"purple", 0x800080},
    {"teal", 0x008080},          {"gray", 0x808080},
    {"grey", 0x808080},          {"silver", 0xC0C0C0},
    {"red", 0xFF0000},           {"lime", 0x00FF00},
    {"yellow", 0xFFFF00},        {"blue", 0x0000FF},
    {"fuchsia", 0xFF00FF},       {"aqua", 0x00FFFF},
    {"white", 0xFFFFFF},         {"moneygreen", 0xC0DCC0},
    {"skyblue", 0xA6CAF0},       {"cream", 0xFFFBF0},
    {"medgray", 0xA0A0A4},       {"ltgray", 0xC0C0C0},
    {"dkgray", 0x808080},        {"3dlight", 0xE3E3E3},
    {"3ddkshadow", 0x696969},    {"btnface", 0xF0F0F0},
    {"btnshadow", 0xA0A0A0},     {"btnhighlight", 0xFFFFFF},
    {"btntext", 0x000000},       {"window", 0xFFFFFF},
    {"windowtext", 0x000000},    {"windowframe", 0x646464},
    {"highlight", 0x0078D7},     {"highlighttext", 0xFFFFFF},
    {"infobk", 0xFFFFE1},        {"infotext", 0x000000},
    {"graytext", 0x6D6D6D},      {"menu", 0xF0F0F0},
    {"menutext", 0x000000},      {"scrollbar", 0xC8C8C8},
    {"appworkspace", 0xABABAB},  {"background", 0x000000},
    {"activeborder", 0xB4B4B4},  {"inactiveborder", 0xF4F7FC},
    {"activecaption", 0x99B4D1}, {"inactivecaption", 0xBFCDDB},
    {"captiontext", 0x000000},   {"inactivecaptiontext", 0x000000},
    {"none", 0, true},           {"default", 0, true},
};

const QHash<QString, const CorNomeada*>& tabela() {
  static const QHash<QString, const CorNomeada*> t = [] {
    QHash<QString, const CorNomeada*> h;
    for (const CorNomeada& c : kCores)
      h.insert(QString::fromLatin1(c.nome), &c);
    return h;
  }();
  return t;
}

// "$00BBGGRR" or a decimal number: the library's TColor, blue in the high byte.
std::optional<QColor> corNumerica(const QString& texto) {
  bool ok = false;
  qlonglong n = 0;
  if (texto.startsWith(u'$'))
    n = texto.mid(1).toLongLong(&ok, 16);
  else
    n = texto.toLongLong(&ok, 10);
  if (!ok || n < 0 || n > 0xFFFFFF) return std::nullopt;
  const int r = int(n & 0xFF), g = int((n >> 8) & 0xFF), b = int((n >> 16) & 0xFF);
  return QColor(r, g, b);
}

}  // namespace

std::optional<QColor> CorPorNome(const QString& nome) {
  QString t = nome.trimmed();
  if (t.isEmpty()) return std::nullopt;
  if (t.startsWith(u'$') || t.front().isDigit()) return corNumerica(t);
  t = t.toLower();
  if (t.startsWith(QLatin1String("cl"))) {
    const auto it = tabela().constFind(t.mid(2));
    if (it != tabela().constEnd()) {
      if ((*it)->transparente) return QColor();
      return QColor::fromRgb((*it)->rgb);
    }
  }
  const auto it = tabela().constFind(t);
  if (it == tabela().constEnd()) return std::nullopt;
  if ((*it)->transparente) return QColor();
  return QColor::fromRgb((*it)->rgb);
}

QColor CorOuPadrao(const QString& nome, const QColor& padrao) {
  // Reports colour every line from the two stripe settings: the last names read are kept,
  // per thread, so that a line does not parse its colour's name again.
  struct Lida {
    bool usada = false;
    QString nome;
    std::optional<QColor> cor;
  };
  thread_local std::array<Lida, 4> lidas;
  thread_local std::size_t proxima = 0;
  for (const Lida& l : lidas)
    if (l.usada && l.nome == nome) return l.cor.value_or(padrao);
  Lida& nova = lidas[proxima];
  proxima = (proxima + 1) % lidas.size();
  nova.usada = true;
  nova.nome = nome;
  nova.cor = CorPorNome(nome);
  return nova.cor.value_or(padrao);
}
