#include "exports/EscritorSicap.h"

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/dados/Comando.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace sicap {

namespace {

const QByteArray kFimLinha = QByteArrayLiteral("\r\n");
const QByteArray kDeclaracao =
    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Sicap>\r\n");
const QByteArray kFim = QByteArrayLiteral("</Sicap>\r\n");

// Elements written as digits only in the 2018 layout, and those of them that are "0" when no
// digit remains.
bool SoDigitos2018(const QString& tag, Layout layout) {
  static const QStringList comuns{QStringLiteral("CodUndGestora"), QStringLiteral("CodLotacao"),
                                  QStringLiteral("Cpf"),           QStringLiteral("CPF"),
                                  QStringLiteral("CBO"),           QStringLiteral("PisPasep")};
  if (comuns.contains(tag)) return true;
  return layout == Layout::Unidade &&
         (tag == QLatin1String("PISPASEP") || tag == QLatin1String("CargaHoraria"));
}

bool ZeroSemDigitos(const QString& tag) {
  return tag == QLatin1String("PisPasep") || tag == QLatin1String("PISPASEP");
}

void AnexaElemento(QByteArray& linha, const QByteArray& tag, QStringView valor) {
  linha += '<';
  linha += tag;
  linha += '>';
  linha += Codifica(valor);
  linha += "</";
  linha += tag;
  linha += '>';
  linha += kFimLinha;
}

}  // namespace

Coluna Coluna2020(const QString& alias) {
  if (alias.size() < 3 || alias.at(alias.size() - 2) != QLatin1Char('_'))
    return {NomeTagSicap(alias), Regra::Texto};
  const QString nome = alias.left(alias.size() - 2);
  const QChar letra = alias.back();
  Regra regra = Regra::Texto;
  if (letra == QLatin1Char('N'))
    regra = Regra::Dinheiro;
  else if (letra == QLatin1Char('M'))
    regra = Regra::Digitos;
  return {NomeTagSicap(nome), regra};
}

Coluna Coluna2018(const QString& tag, bd::InfoColuna::Tipo tipo, Layout layout) {
  if (SoDigitos2018(tag, layout))
    return {tag, ZeroSemDigitos(tag) ? Regra::DigitosOuZero : Regra::Digitos};
  if (tipo == bd::InfoColuna::Tipo::Decimal) return {tag, Regra::Dinheiro};
  return {tag, Regra::Texto};
}

QString ValorTexto(const bd::Valor& valor, Regra regra) {
  switch (regra) {
    case Regra::Texto:
      return valor.texto();
    case Regra::Dinheiro:
      return (valor.nulo() ? Dinheiro() : valor.dinheiro()).textoSimples();
    case Regra::Digitos:
      return SomenteNumeros(valor.texto());
    case Regra::DigitosOuZero: {
      const QString digitos = SomenteNumeros(valor.texto());
      return digitos.isEmpty() ? QStringLiteral("0") : digitos;
    }
  }
  return valor.texto();
}

QByteArray Codifica(QStringView texto) {
  QByteArray saida;
  saida.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const char16_t c = texto[i].unicode();
    if (c == u'&')
      saida += "&amp;";
    else if (c == u'<')
      saida += "&lt;";
    else if (c == u'>')
      saida += "&gt;";
    else if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
      saida += ' ';  // XML 1.0 forbids the other control characters, even as references
    else if (c <= 0xFF)
      saida += char(c);
    else {
      char32_t ponto = c;
      if (QChar::isHighSurrogate(c) && i + 1 < texto.size() &&
          QChar::isLowSurrogate(texto[i + 1].unicode())) {
        ponto = QChar::surrogateToUcs4(c, texto[i + 1].unicode());
        ++i;
      }
      saida += "&#" + QByteArray::number(quint32(ponto)) + ';';
    }
  }
  return saida;
}

QList<Coluna> ColunasCabeca() {
  return {{QStringLiteral("CodUndGestora"), Regra::Digitos},
          {QStringLiteral("CodigoUA"), Regra::Texto},
          {QStringLiteral("Bimestre"), Regra::Texto},
          {QStringLiteral("Exercicio"), Regra::Texto}};
}

qint64 EscreveArquivo(ConjuntoArquivos& destino, const QString& registro, const Cabeca& cabeca,
                      const QList<Coluna>& colunas, bd::Cursor& cursor) {
  destino.novo(registro + QStringLiteral(".xml"));
  destino.grava(kDeclaracao);

  // What every record repeats is encoded once.
  const QByteArray nome = Codifica(registro);
  const QByteArray abre = '<' + nome + '>' + kFimLinha;
  const QByteArray fecha = "</" + nome + '>' + kFimLinha;
  QByteArray cabecaBytes;
  const QList<Coluna> tagsCabeca = ColunasCabeca();
  const QString valoresCabeca[] = {SomenteNumeros(cabeca.cnpj), cabeca.codigoUA, cabeca.bimestre,
                                   cabeca.exercicio};
  for (int i = 0; i < tagsCabeca.size(); ++i)
    AnexaElemento(cabecaBytes, Codifica(tagsCabeca[i].tag), valoresCabeca[i]);
  QList<QByteArray> tags;
  for (const Coluna& c : colunas)
    tags.append(Codifica(c.tag));

  QByteArray bloco;
  constexpr qsizetype kBloco = 1 << 16;
  qint64 registros = 0;
  while (cursor.proximo()) {
    ++registros;
    bloco += abre;
    bloco += cabecaBytes;
    for (int i = 0; i < colunas.size(); ++i)
      AnexaElemento(bloco, tags[i], ValorTexto(cursor.valor(i), colunas[i].regra));
    bloco += fecha;
    if (bloco.size() >= kBloco) {
      destino.grava(bloco);
      bloco.clear();
    }
  }
  bloco += kFim;
  destino.grava(bloco);
  return registros;
}

void EscreveArquivoVazio(ConjuntoArquivos& destino, const QString& registro) {
  destino.novo(registro + QStringLiteral(".xml"));
  destino.grava(kDeclaracao + kFim);
}

}  // namespace sicap
