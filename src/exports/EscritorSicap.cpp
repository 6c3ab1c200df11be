/*
 * Turns the rows of an open cursor into one XML file. A column's tag, and for amounts its rule,
 * picks a field from one shared table, and the fields in order make the file's layout.
 * EscreveArquivo then builds a record per row, has the destination accept it, and encodes the
 * accepted texts into a buffer written out in blocks. Layout, rules and cursor columns are matched
 * by position alone, so they must be built in the same order. Problems found on the way gather in
 * the destination's list.
 */
#include "exports/EscritorSicap.h"

#include <QHash>

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/arquivos/DatasVinculo.h"
#include "app/arquivos/ErroArquivo.h"
#include "app/dados/Comando.h"
#include "app/nucleo/uGlobalRotinas.h"

namespace sicap {

namespace {

using arquivos::campo;
using arquivos::CampoLista;
using arquivos::Natureza;

const QByteArray kFimLinha = QByteArrayLiteral("\r\n");
// Opens the Sicap element that kFim closes. The encoding named here has to agree with the bytes
// Codifica produces.
const QByteArray kDeclaracao =
    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Sicap>\r\n");
const QByteArray kFim = QByteArrayLiteral("</Sicap>\r\n");

const QString kNascimento = QStringLiteral("DataNascimento");
const QString kAdmissao = QStringLiteral("DataAdmissao");
// The event of an entry's amount, in the files that detail the remuneration.
const QString kRubrica = QStringLiteral("CodRubricaSal");

// The kind each element carries, whatever file of whatever set it is in. An element not
// listed is of the file's own making (a code, an amount, a constant).
const QHash<QString, CampoLista>& Tabela() {
  // Built on the first call and shared afterwards. Keys are case-sensitive, which is why both
  // spellings of the CPF and PIS tags are entered.
  static const QHash<QString, CampoLista> tabela = [] {
    QHash<QString, CampoLista> t;
    // Works on a copy and sets the name there, so one prepared field can serve two tags.
    const auto poe = [&t](const char* tag, const CampoLista& c) {
      const QString nome = QString::fromLatin1(tag);
      CampoLista f = c;
      f.nome = nome;
      t.insert(nome, f);
    };
    const CampoLista cpf =
        campo({}).de(Natureza::Cpf).chamado(QStringLiteral("CPF")).chaveDaPessoa();
    poe("Cpf", cpf);
    poe("CPF", cpf);
    // An employee without PIS is "0": the layouts take none.
    const CampoLista pis =
        campo({}).de(Natureza::Pis).opcional(QStringLiteral("0")).chamado(QStringLiteral("PIS"));
    poe("PisPasep", pis);
    poe("PISPASEP", pis);
    // Twelve digits, zeros in front; none is all zeros.
    poe("TituloEleitoral", campo({})
                               .de(Natureza::Titulo)
                               .comZeros(12)
                               .opcional(QStringLiteral("000000000000"))
                               .chamado(QStringLiteral("título de eleitor")));
    poe("CodUndGestora", campo({}).de(Natureza::Cnpj).chamado(QStringLiteral("CNPJ")));
    poe("CBO", campo({}).de(Natureza::Cbo).opcional().chamado(QStringLiteral("CBO do cargo")));
    poe("Nome", campo({}).de(Natureza::Nome).chamado(QStringLiteral("nome")));
    poe("NomeMae", campo({}).de(Natureza::Nome).opcional().chamado(QStringLiteral("nome da mãe")));
    poe("NomePai", campo({}).de(Natureza::Nome).opcional().chamado(QStringLiteral("nome do pai")));
    poe("NomeConjuge",
        campo({}).de(Natureza::Nome).opcional().chamado(QStringLiteral("nome do cônjuge")));
    // Dates: a bond's impossible dates are named by the shared check of the record.
    poe("DataNascimento",
        campo({}).de(Natureza::Data).opcional().chamado(QStringLiteral("data de nascimento")));
    poe("DataAdmissao",
        campo({}).de(Natureza::Data).opcional().chamado(QStringLiteral("data de admissão")));
    for (const char* texto : {"Descricao", "DescricaoEscolaridade"})
      poe(texto, campo({}).de(Natureza::Texto).opcional());
    return t;
  }();
  return tabela;
}

// Only the value is encoded here: the tag goes in twice as given, so callers pass it through
// Codifica first.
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

// An index of -1 means the layout lacks the column. It is tested before the cursor is asked, and
// gives the same invalid date as a null.
QDate Data(const bd::Cursor& cursor, int i) {
  return i < 0 || cursor.nulo(i) ? QDate() : cursor.data(i);
}

}  // namespace

CampoLista CampoDaTag(const QString& tag, bool soDigitos, bool dinheiro) {
  // A tag outside the table becomes a plain field of that name.
  CampoLista c = Tabela().value(tag, campo(tag));
  // A kind already made of digits keeps its own rule; the digits-only form is for the others.
  if (soDigitos && !arquivos::DeDigitos(c.natureza)) c = c.soDigitos();
  // Two decimals after a point, "-" in front of a negative one; a null one is zero.
  if (dinheiro) c = c.de(arquivos::Decimal(u'.', arquivos::kDigitosDoCadastro, true));
  return c;
}

bool Dinheiro2018(const QString& tag) {
  static const QStringList quantias{QStringLiteral("SalarioBruto"),
                                    QStringLiteral("SalarioLiquido"),
                                    QStringLiteral("MargemConsignada"), QStringLiteral("Valor")};
  return quantias.contains(tag);
}

Coluna2020 DaAlias2020(const QString& alias) {
  // The underscore must be next to last with a name before it: "ABC_N" gives ABC as money, "ABC_M"
  // gives ABC as digits-only text, while "ABC" and "_N" go whole to the tag table as text.
  if (alias.size() < 3 || alias.at(alias.size() - 2) != QLatin1Char('_'))
    return {NomeTagSicap(alias), Regra::Texto, false};
  const QChar letra = alias.back();
  return {NomeTagSicap(alias.left(alias.size() - 2)),
          letra == QLatin1Char('N') ? Regra::Dinheiro : Regra::Texto, letra == QLatin1Char('M')};
}

bool SoDigitos2018(const QString& tag, Layout layout) {
  static const QStringList comuns{QStringLiteral("CodUndGestora"), QStringLiteral("CodLotacao"),
                                  QStringLiteral("Cpf"),           QStringLiteral("CPF"),
                                  QStringLiteral("CBO"),           QStringLiteral("PisPasep")};
  // The shared elements are answered before the layout is looked at. The comparison is exact, so
  // "PisPasep" is digits in any layout but "PISPASEP" only in the cost-centre one.
  if (comuns.contains(tag)) return true;
  return layout == Layout::Unidade &&
         (tag == QLatin1String("PISPASEP") || tag == QLatin1String("CargaHoraria"));
}

Regra Regra2018(bd::InfoColuna::Tipo tipo) {
  return tipo == bd::InfoColuna::Tipo::Decimal ? Regra::Dinheiro : Regra::Texto;
}

QString ValorTexto(const bd::Valor& valor, Regra regra) {
  if (regra == Regra::Dinheiro)
    return (valor.nulo() ? Dinheiro() : valor.dinheiro()).textoSimples();
  return valor.texto();
}

arquivos::LeiauteLista LeiauteDe(const QString& registro, const QList<CampoLista>& campos) {
  return arquivos::LeiauteLista(registro, arquivos::Formato::Xml,
                                QVector<CampoLista>(campos.begin(), campos.end()),
                                arquivos::Gravidade::Aviso);
}

const arquivos::LeiauteLista& LeiauteCabeca() {
  static const arquivos::LeiauteLista l = LeiauteDe(
      QStringLiteral("Cabeçalho"),
      {CampoDaTag(QStringLiteral("CodUndGestora"), true), campo(QStringLiteral("CodigoUA")),
       campo(QStringLiteral("Bimestre")), campo(QStringLiteral("Exercicio"))});
  return l;
}

arquivos::RegistroLista RegistroCabeca(const Cabeca& cabeca, const arquivos::Dono& dono) {
  arquivos::RegistroLista r(LeiauteCabeca(), dono);
  // Values go in by position, in the field order of LeiauteCabeca; a change to one order needs the
  // same change in the other.
  r.valores({cabeca.cnpj, cabeca.codigoUA, cabeca.bimestre, cabeca.exercicio});
  return r;
}

QByteArray Codifica(QStringView texto) {
  QByteArray saida;
  // One byte per character is the least needed; entities and references make the array grow.
  saida.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const char16_t c = texto[i].unicode();
    if (c == u'&')
      saida += "&amp;";
    else if (c == u'<')
      saida += "&lt;";
    else if (c == u'>')
      saida += "&gt;";
    else if (c <= 0xFF)
      saida += char(c);
    else {
      // Beyond 0xFF the character is written as its decimal code: the en dash, U+2013, comes out
      // as reference 8211.
      char32_t ponto = c;
      if (QChar::isHighSurrogate(c) && i + 1 < texto.size() &&
          QChar::isLowSurrogate(texto[i + 1].unicode())) {
        // Two surrogates make one code point, hence one reference. Skipping the second keeps it
        // from being written again on the next turn.
        ponto = QChar::surrogateToUcs4(c, texto[i + 1].unicode());
        ++i;
      }
      saida += "&#" + QByteArray::number(quint32(ponto)) + ';';
    }
  }
  return saida;
}

qint64 EscreveArquivo(ConjuntoArquivos& destino, const arquivos::RegistroLista& cabeca,
                      const arquivos::LeiauteLista& leiaute, const QList<Regra>& regras,
                      const DonoDasLinhas& donos, bd::Cursor& cursor) {
  const int colunas = int(leiaute.campos().size());
  const bool doServidor = donos.cadastro.isEmpty();
  // Checked before the file is started, so a mismatch throws without leaving one begun. With 10
  // fields, an employee file needs 12 cursor columns and a register's file exactly 10.
  if (regras.size() != colunas || cursor.quantidadeColunas() != colunas + (doServidor ? 2 : 0))
    throw arquivos::ErroArquivo(
        QStringLiteral("Layout %1: a consulta não traz as colunas do arquivo").arg(leiaute.nome()));
  const QString& registro = leiaute.nome();
  destino.novo(registro + QStringLiteral(".xml"));
  destino.grava(kDeclaracao);

  // What every record repeats is encoded once.
  const QByteArray nome = Codifica(registro);
  const QByteArray abre = '<' + nome + '>' + kFimLinha;
  const QByteArray fecha = "</" + nome + '>' + kFimLinha;
  // The names come from LeiauteCabeca by index, so the head record must be one made by
  // RegistroCabeca.
  QByteArray cabecaBytes;
  const QStringList textosCabeca = cabeca.textos();
  for (int i = 0; i < textosCabeca.size(); ++i)
    AnexaElemento(cabecaBytes, Codifica(LeiauteCabeca().campos()[i].nome), textosCabeca[i]);
  QList<QByteArray> tags;
  for (const CampoLista& c : leiaute.campos())
    tags.append(Codifica(c.nome));
  // A record that carries a bond's dates has them checked as every file that carries them does.
  int nascimento = -1, admissao = -1, rubrica = -1;
  // An index left at -1 switches off the checks that need that column. The event column is matched
  // in either case, the date columns exactly.
  for (int i = 0; i < colunas; ++i) {
    if (leiaute.campos()[i].nome == kNascimento) nascimento = i;
    if (leiaute.campos()[i].nome == kAdmissao) admissao = i;
    if (leiaute.campos()[i].nome.compare(kRubrica, Qt::CaseInsensitive) == 0) rubrica = i;
  }
  // An amount is of the row's event where the file has one, else of its element.
  QList<arquivos::Referente> totais;
  for (const CampoLista& c : leiaute.campos())
    totais.append(arquivos::Referente::Total(c.nome));
  const arquivos::Dono doCadastro = arquivos::Dono::Cadastro(donos.cadastro);

  QByteArray bloco;
  // The buffer is emptied only between records, once it reaches 65536 bytes, so memory stays near
  // one block plus one record however many rows come.
  constexpr qsizetype kBloco = 1 << 16;
  qint64 registros = 0;
  while (cursor.proximo()) {
    // Columns count from zero, so index `colunas` is the first one past the layout: the
    // registration, followed by the name.
    const arquivos::Dono dono =
        doServidor ? arquivos::Dono::Servidor(cursor.texto(colunas), cursor.texto(colunas + 1))
                   : doCadastro;
    arquivos::RegistroLista r(leiaute, dono);
    for (int i = 0; i < colunas; ++i) {
      // Amounts enter as money, a null as zero, together with what they refer to; the rule list is
      // used only for the other fields.
      if (!leiaute.campos()[i].quantia) {
        r.valor(i, ValorTexto(cursor.valor(i), regras[i]));
        continue;
      }
      r.valor(i, cursor.nulo(i) ? Dinheiro() : cursor.dinheiro(i),
              rubrica >= 0 ? arquivos::Referente::Evento(cursor.texto(rubrica), {}) : totais[i]);
    }
    // The date checks run before the record is accepted, so a row that is then refused still has
    // its date problems noted.
    if (nascimento >= 0 && admissao >= 0)
      for (const QString& p :
           arquivos::ProblemasDatas({Data(cursor, nascimento), Data(cursor, admissao), {}}, false))
        destino.problemas().anota(dono, p, arquivos::Gravidade::Aviso);
    if (admissao >= 0)
      destino.problemas().anota(dono, arquivos::AdmitidoDepois(Data(cursor, admissao), donos.fim),
                                arquivos::Gravidade::Aviso);
    // A refused record is neither written nor counted, so the answer matches the records in the
    // file.
    if (!destino.aceita(r)) continue;
    ++registros;
    const QStringList textos = r.textos();
    bloco += abre;
    bloco += cabecaBytes;
    for (int i = 0; i < colunas; ++i)
      AnexaElemento(bloco, tags[i], textos[i]);
    bloco += fecha;
    if (bloco.size() >= kBloco) {
      destino.grava(bloco);
      bloco.clear();
    }
  }
  // The closing line joins whatever is left in the buffer. A cursor without rows thus gives the
  // same bytes as EscreveArquivoVazio, and the answer 0.
  bloco += kFim;
  destino.grava(bloco);
  return registros;
}

// Needs no cursor or layout, for a file that has no query to run.
void EscreveArquivoVazio(ConjuntoArquivos& destino, const QString& registro) {
  destino.novo(registro + QStringLiteral(".xml"));
  destino.grava(kDeclaracao + kFim);
}

}  // namespace sicap
