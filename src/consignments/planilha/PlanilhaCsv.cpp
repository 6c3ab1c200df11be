#include "consignments/planilha/PlanilhaCsv.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

#include "app/dados/uWin1252.h"

namespace planilha {

namespace {

const QByteArray kMarcaUtf8("\xEF\xBB\xBF", 3);

QString decodifica(const QByteArray& bytes) {
  if (bytes.startsWith(kMarcaUtf8)) return QString::fromUtf8(bytes.mid(kMarcaUtf8.size()));
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString texto = utf8.decode(bytes);
  if (!utf8.hasError()) return texto;
  return win1252::decodificar(bytes);
}

// The delimiter the first line uses most, outside quotes; ";" when it uses none.
QChar achaDelimitador(const QString& texto) {
  int pontoVirgula = 0, virgula = 0, tab = 0;
  bool aspas = false;
  for (QChar c : texto) {
    if (c == u'"') aspas = !aspas;
    if (aspas) continue;
    if (c == u'\n' || c == u'\r') break;
    if (c == u';') ++pontoVirgula;
    if (c == u',') ++virgula;
    if (c == u'\t') ++tab;
  }
  if (pontoVirgula >= virgula && pontoVirgula >= tab) return u';';
  return tab >= virgula ? QChar(u'\t') : QChar(u',');
}

// RFC 4180: a field in quotes may hold the delimiter, line ends and doubled quotes; records
// end at CR LF, LF or CR.
QList<QStringList> separa(const QString& texto, QChar delimitador) {
  QList<QStringList> linhas;
  QStringList linha;
  QString campo;
  bool aspas = false;
  bool algo = false;  // the record has begun
  const qsizetype n = texto.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = texto[i];
    if (aspas) {
      if (c == u'"') {
        if (i + 1 < n && texto[i + 1] == u'"') {
          campo += u'"';
          ++i;
        } else {
          aspas = false;
        }
      } else {
        campo += c;
      }
      continue;
    }
    if (c == u'"') {
      aspas = true;
      algo = true;
    } else if (c == delimitador) {
      linha << campo;
      campo.clear();
      algo = true;
    } else if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n') ++i;
      linha << campo;
      linhas << linha;
      linha.clear();
      campo.clear();
      algo = false;
    } else {
      campo += c;
      algo = true;
    }
  }
  if (algo || !campo.isEmpty()) {
    linha << campo;
    linhas << linha;
  }
  return linhas;
}

}  // namespace

int NumeroColuna(QStringView letras) {
  if (letras.isEmpty() || letras.size() > 3) return 0;
  int n = 0;
  for (QChar c : letras) {
    const char16_t u = c.toUpper().unicode();
    if (u < u'A' || u > u'Z') return 0;
    n = n * 26 + (u - u'A' + 1);
  }
  return n;
}

PlanilhaCsv PlanilhaCsv::abre(const QString& caminho) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) throw ErroPlanilha(arquivo.errorString());
  const QByteArray bytes = arquivo.readAll();
  if (arquivo.error() != QFileDevice::NoError) throw ErroPlanilha(arquivo.errorString());
  return deBytes(bytes);
}

PlanilhaCsv PlanilhaCsv::deBytes(const QByteArray& bytes) {
  PlanilhaCsv p;
  const QString texto = decodifica(bytes);
  p.delimitador_ = achaDelimitador(texto);
  p.linhas_ = separa(texto, p.delimitador_);
  for (int i = int(p.linhas_.size()); i >= 1; --i) {
    if (!p.linhaVazia(i)) {
      p.ultimaLinha_ = i;
      break;
    }
  }
  return p;
}

QString PlanilhaCsv::celula(int linha, QStringView coluna) const {
  return celula(linha, NumeroColuna(coluna));
}

QString PlanilhaCsv::celula(int linha, int coluna) const {
  if (linha < 1 || linha > linhas_.size() || coluna < 1) return {};
  const QStringList& campos = linhas_[linha - 1];
  return coluna <= campos.size() ? campos[coluna - 1] : QString();
}

bool PlanilhaCsv::linhaVazia(int linha) const {
  if (linha < 1 || linha > linhas_.size()) return true;
  for (const QString& c : linhas_[linha - 1])
    if (!c.isEmpty()) return false;
  return true;
}

bool PlanilhaCsv::temDados(int primeira) const {
  for (int linha = std::max(primeira, 1); linha <= ultimaLinha_; ++linha)
    for (const QString& c : linhas_[linha - 1])
      if (!c.trimmed().isEmpty()) return true;
  return false;
}

void ExigeLinhaDeDados(const PlanilhaCsv& planilha, int primeira) {
  if (!planilha.temDados(primeira)) throw ErroImportacao(kPlanilhaSemDados);
}

std::optional<Dinheiro> ValorDaPlanilha(QStringView texto) {
  const QString t = texto.trimmed().toString();
  // Dots before a decimal comma must group thousands ("1.234.567,89"), never stand elsewhere.
  static const QRegularExpression milhares(QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+,"));
  if (t.contains(u',') && t.contains(u'.') && !milhares.match(t).hasMatch()) return std::nullopt;
  return Dinheiro::deTexto(t);
}

}  // namespace planilha
