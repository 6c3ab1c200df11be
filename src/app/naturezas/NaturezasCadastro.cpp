/*
 * Puts the kinds' reading rules to work on the register's columns, named by table and column. A
 * lookup first gives a column its kind and stored form; values are then read by that kind,
 * checked, and written back with the column's mask or width in zeros. One column has no fixed
 * kind: its kind depends on a type code held elsewhere in the same record, so callers pass a
 * function that fetches a sibling column's value. The same function supplies the bank a check
 * digit is judged by.
 */
#include "app/naturezas/NaturezasCadastro.h"

namespace arquivos {

namespace {

// True for empty text and for punctuation alone, such as "-" or a blank mask "  /  /  "; a zero
// counts as something written, so "000" is not without value.
bool semValor(const QString& v) {
  for (const QChar c : v)
    if (c.isLetterOrNumber()) return false;
  return true;
}

// What the register keeps for none: the mask or the width in zeros ("000.000.000-00"), "0"
// for a check digit, nothing where it keeps the digits alone.
QString vazioGuardado(const ColunaComNatureza& c) {
  // The check digit is decided before the form is looked at; a column with neither mask nor width
  // falls to the last line, where a width of 0 gives an empty string.
  if (c.natureza == Natureza::Digito) return QStringLiteral("0");
  if (!c.forma.mascara.isEmpty())
    return NaMascara(QString(c.forma.mascara.count(u'#'), u'0'), c.forma.mascara);
  return QString(c.forma.zeros, u'0');
}

}  // namespace

QString VazioGuardado(const QString& tabela, const QString& coluna) {
  const auto c = ColunaDoCadastro(tabela, coluna);
  return c ? vazioGuardado(*c) : QString();
}

// The same code means different kinds in the two lists: "3" is a CPF in the first and a CEI in the
// second, so a code must be read with the list of its own column.
const QVector<TipoDeInscricao>& TiposDeInscricao(const QString& coluna) {
  static const QVector<TipoDeInscricao> sefip{
      {u'1', Natureza::Cnpj}, {u'2', Natureza::Cei}, {u'3', Natureza::Cpf}};
  static const QVector<TipoDeInscricao> rais{
      {u'1', Natureza::Cnpj}, {u'3', Natureza::Cei}, {u'4', Natureza::Cpf}};
  static const QVector<TipoDeInscricao> nenhum;
  const QString c = coluna.trimmed().toUpper();
  if (c == u"TIPO_INSC_RESPONSAVEL_SEFIP") return sefip;
  if (c == u"TIPO_INSC_RESPONSAVEL") return rais;
  return nenhum;
}

QString TextoDoTipo(const TipoDeInscricao& tipo) {
  return QStringLiteral("%1 - %2").arg(tipo.codigo).arg(Rotulo(tipo.natureza));
}

QStringList TextosDosTipos(const QString& coluna) {
  QStringList textos;
  for (const TipoDeInscricao& t : TiposDeInscricao(coluna))
    textos << TextoDoTipo(t);
  return textos;
}

std::optional<Natureza> NaturezaDaInscricao(const QString& tipo,
                                            const QVector<TipoDeInscricao>& tipos) {
  const QString t = SemControles(tipo).trimmed();
  if (t.isEmpty()) return std::nullopt;
  // Only the first character counts, so a bare "1" and the full text TextoDoTipo makes ("1 -
  // CNPJ") give the same kind.
  for (const TipoDeInscricao& ti : tipos)
    if (ti.codigo == t.front()) return ti.natureza;
  return std::nullopt;
}

std::optional<ColunaComNatureza> ColunaDoCadastro(
    const QString& tabela, const QString& coluna,
    const std::function<QString(const QString&)>& outraColuna) {
  const QString t = tabela.trimmed().toUpper(), c = coluna.trimmed().toUpper();
  if (t == u"ORGAO" && c == u"INSCRICAO_RESPONSAVEL" && outraColuna) {
    // The SEFIP's type first; the annual returns' when the SEFIP's is not chosen.
    std::optional<Natureza> e;
    for (const QString& tipo :
         {QStringLiteral("TIPO_INSC_RESPONSAVEL_SEFIP"), QStringLiteral("TIPO_INSC_RESPONSAVEL")})
      if (!e) e = NaturezaDaInscricao(outraColuna(tipo), TiposDeInscricao(tipo));
    // With neither type chosen the kind is unknown, and ParaOCadastro then keeps the text trimmed
    // and unchecked.
    if (!e) return std::nullopt;
    ColunaComNatureza r;
    r.natureza = *e;
    return r;
  }
  const colunas::Coluna* d = colunas::Procura(t, c);
  if (!d || d->natureza == Natureza::Nenhuma) return std::nullopt;
  return ColunaComNatureza{d->natureza, d->forma, d->colunaBanco};
}

std::optional<Natureza> NaturezaDaColuna(
    const QString& tabela, const QString& coluna,
    const std::function<QString(const QString&)>& outraColuna) {
  const auto c = ColunaDoCadastro(tabela, coluna, outraColuna);
  if (!c) return std::nullopt;
  return c->natureza;
}

// Padding never cuts: digits longer than the width come back whole, so ParaOCadastro runs CabeEm
// first. A mask wins over a width.
QString NaFormaGuardada(const ColunaComNatureza& c, const QString& digitos) {
  if (!c.forma.mascara.isEmpty()) return NaMascara(digitos, c.forma.mascara);
  return c.forma.zeros > 0 ? digitos.rightJustified(c.forma.zeros, u'0') : digitos;
}

ParaGuardar ParaOCadastro(const QString& tabela, const QString& coluna, const QString& texto,
                          const Origem& origem, const QString& rotulo,
                          const std::function<QString(const QString&)>& outraColuna) {
  ParaGuardar r;
  const auto c = ColunaDoCadastro(tabela, coluna, outraColuna);
  if (!c) {
    r.valor = texto.trimmed();
    r.vazio = r.valor.isEmpty();
    return r;
  }
  Origem o = origem;
  // A bank that came with the value wins; the record's own bank column is asked only when there is
  // none.
  if (o.banco.isEmpty() && !c->colunaBanco.isEmpty() && outraColuna)
    o.banco = outraColuna(c->colunaBanco);
  const QString nome = rotulo.isEmpty() ? Rotulo(c->natureza) : rotulo;
  // Tested on the typed text, before Le, which drops punctuation from most identifiers and would
  // let "12-3" through as "123".
  if (c->forma.soDigitos)
    for (const QChar ch : texto.trimmed())
      if (ch < u'0' || ch > u'9') {
        r.problema = QStringLiteral("%1 \"%2\" aceita somente números").arg(nome, Citado(texto));
        return r;
      }
  const Leitura l = Le(c->natureza, texto, o, nome);
  if (l.vazio) {
    // Zeros are "none" where the register keeps the column zero-filled (an account), and in
    // what an import reads, a sheet's cell or an older database's column, which write none
    // so; a CPF of zeros typed in a field is no CPF.
    const bool zerosSaoNada =
        c->forma.zeros > 0 || o.forma == Forma::ColunaAntiga || o.forma == Forma::Celula;
    if (!semValor(texto) && !zerosSaoNada) {
      r.problema = Faltando(nome, texto);
      return r;
    }
    r.vazio = true;
    r.valor = vazioGuardado(*c);
    return r;
  }
  if (!l.problema.isEmpty()) {
    r.problema = l.problema;
    return r;
  }
  QString digitos = l.valor;
  // With a width of 5, "0001234" loses two zeros and is kept as "01234", "123" becomes "00123",
  // and "1234567" is refused.
  if (c->forma.zeros > 0) {
    digitos =
        CabeEm(l.valor, c->forma.zeros, nome, texto, &r.problema, QStringLiteral("do cadastro"));
    if (!r.problema.isEmpty()) return r;
  }
  // Without a form of its own the register keeps the value as it was typed.
  r.valor = c->forma.mascara.isEmpty() && c->forma.zeros == 0 ? texto.trimmed()
                                                              : NaFormaGuardada(*c, digitos);
  return r;
}

QString ProblemaNoCadastro(const QString& tabela, const QString& coluna, const QString& valor,
                           bool zerosSaoVazio,
                           const std::function<QString(const QString&)>& outraColuna) {
  if (semValor(valor)) return {};
  const auto c = ColunaDoCadastro(tabela, coluna, outraColuna);
  if (!c) return {};
  const ParaGuardar p =
      ParaOCadastro(tabela, coluna, valor, Origem{Forma::Digitada}, {}, outraColuna);
  // Blank text has already returned, so a value read as empty here is zeros in a zero-filled
  // column, and only there does `zerosSaoVazio` decide. A typed CPF of zeros in a column without a
  // width comes back through `problema` whatever the flag.
  if (p.vazio) return zerosSaoVazio ? QString() : Faltando(Rotulo(c->natureza), valor);
  return p.problema;
}

// The last character is taken as the check digit, hyphen or not: "1.234-5" and "12345" both give
// "1234" and "5". A single character is all digit and leaves the number empty.
ComDigito SeparaDigito(const QString& texto) {
  QString t = SemControles(texto).trimmed();
  if (t.isEmpty()) return {};
  ComDigito r;
  r.digito = t.back().toUpper();
  t.chop(1);
  while (t.endsWith(u'-') || t.endsWith(u' ') || t.endsWith(u'.'))
    t.chop(1);
  // Dots only group the digits ("1.234-5"); any other mark is left for the kind to refuse.
  r.numero = t.remove(u'.').trimmed();
  return r;
}

}  // namespace arquivos
