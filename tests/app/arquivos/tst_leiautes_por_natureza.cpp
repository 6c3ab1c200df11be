#include <QHash>
#include <QTest>
#include <algorithm>

#include "app/arquivos/Catalogo.h"
#include "app/arquivos/ErroArquivo.h"
#include "app/arquivos/LinhasWin1252.h"
#include "app/planilha/PlanilhaCsv.h"
#include "bank/Leiautes.h"
#include "consignments/ExportacaoGrupoFasitec.h"
#include "exports/Leiautes.h"
#include "returns/Leiautes.h"

using namespace arquivos;

// Every field of every layout of every file writer, by the kind it declares: a wrong value of
// that kind is refused naming the record's owner and quoting the value (or, in the files that
// publish the register as it stands, written and named); a sound one is written whole; a text
// with a line break or the record's delimiter never splits or shifts the record. The layouts
// come from the writers' own lists, so a new writer or field is covered without a new test.
namespace {

const Dono kDono = Dono::Servidor(QStringLiteral("00000042"), QStringLiteral("FULANO DE TAL"));
// What the amounts under test are of: an event, which every refusal must name.
const Referente kEvento = Referente::Evento(QStringLiteral("001"), QStringLiteral("SALÁRIO BASE"));

struct Amostras {
  QString boa;
  QStringList ruins;
};

const QHash<int, Amostras>& amostras() {
  static const QHash<int, Amostras> a{
      {int(Natureza::Cpf),
       {"123.456.789-09", {"123.456.789-00", "123.456.789-0A", "1123.456.789-09"}}},
      {int(Natureza::Pis), {"120.56413.36-3", {"120.56413.36-5", "1205641336A", "912056413363"}}},
      {int(Natureza::Cnpj), {"11.222.333/0001-81", {"11.222.333/0001-91", "11.222.333/0001-8A"}}},
      {int(Natureza::Cei), {"12.345.67890/12", {"12345678901", "12345678901A"}}},
      {int(Natureza::Cnae), {"8411-6/00", {"84116", "8411-6/0A"}}},
      {int(Natureza::Ibge), {"2704302", {"270430", "27O4302"}}},
      {int(Natureza::Cbo), {"2312-05", {"23125", "2312-0A"}}},
      {int(Natureza::Cep), {"57.000-123", {"5700012", "57000-12A"}}},
      {int(Natureza::Telefone), {"(82)3221-1234", {"3221-1234", "(82)3221-ABCD"}}},
      {int(Natureza::Agencia), {"1234", {"12A4", "123456789012345678"}}},
      // Four digits: Caixa's operation is an account's part of four positions.
      {int(Natureza::Conta), {"1234", {"12A45", "1234567890123456789"}}},
      {int(Natureza::Digito), {"X", {"Y", "#"}}},
      // Longer than the widest field that takes a registration (20 positions).
      {int(Natureza::Matricula), {"00000042", {"0004A2", "123456789012345678901"}}},
      {int(Natureza::Titulo), {"0123 4567 8901", {"1012345678901", "0123 4567 89O1"}}},
      {int(Natureza::Convenio), {"01234", {"0A234", "1234567890123456"}}},
      {int(Natureza::Numero), {"123", {"S/N", "1234567890123456"}}},
      // A name must have a letter.
      {int(Natureza::Nome), {"ANA LIMA", {"", ".  -"}}},
      {int(Natureza::Texto), {"RUA A", {}}},
  };
  return a;
}

// A fixed field's samples: a check digit's by the bank its layout declares (Banco do Brasil's
// "X", Bradesco's "P", a digit for Caixa; another bank's letter refused).
Amostras amostrasDe(const Campo& c) {
  const BancoConhecido* b = BancoDoCodigo(c.banco);
  if (c.natureza != Natureza::Digito || !b) return amostras().value(int(c.natureza));
  return {b->letras.isEmpty() ? QStringLiteral("7") : b->letras,
          {b->letras == u"X" ? QStringLiteral("P") : QStringLiteral("X"), QStringLiteral("#")}};
}

const Catalogo& todos() {
  static const Catalogo c =
      remessa::Leiautes() + retornos::Leiautes() + exportacao::Leiautes() + consignados::Leiautes();
  return c;
}

bool deCadastro(Natureza e) {
  return e != Natureza::Nenhuma && e != Natureza::Data;
}

// --- Fixed-width records ---

// A sound value for every field that is not a constant, so that only the field under test
// can make the record wrong.
Registro preenchido(const Layout& l) {
  Registro r(l, kDono);
  for (const Campo& c : l.campos()) {
    if (c.temFixo) continue;
    if (deCadastro(c.natureza)) {
      r.texto(c.nome, amostrasDe(c).boa);
      continue;
    }
    switch (c.tipo) {
      case Tipo::Numero:
        r.numero(c.nome, QString(c.tamanho, u'1'));
        break;
      case Tipo::Texto:
        r.texto(c.nome, QString(c.tamanho, u'X'));
        break;
      case Tipo::Valor:
        r.valor(c.nome, Dinheiro::deCentavos(1), kEvento);
        break;
      case Tipo::Data:
        r.data(c.nome, QDate(2020, 1, 31));
        break;
    }
  }
  return r;
}

// Where the sound value of a field is expected, as its kind reads it and its field places it
// (as stored, where the field keeps it so and it fits).
QString esperado(const Campo& c, const QString& boa) {
  QString v = Le(c.natureza, boa).valor;
  if (c.guardado && boa.trimmed().size() <= c.tamanho)
    v = boa.trimmed();
  else if (c.parteInicio > 0 || c.parteTamanho > 0)
    v = v.mid(c.parteInicio, c.parteTamanho > 0 ? c.parteTamanho : -1);
  if (c.soDigitos) v.removeIf([](QChar ch) { return ch < u'0' || ch > u'9'; });
  if (DeDigitos(c.natureza))
    while (v.size() > c.tamanho && v.startsWith(u'0'))
      v.remove(0, 1);
  switch (c.preenchimento) {
    case Preenchimento::ZerosAEsquerda:
      return v.rightJustified(c.tamanho, u'0');
    case Preenchimento::ZerosADireita:
      return v.leftJustified(c.tamanho, u'0');
    case Preenchimento::BrancosAEsquerda:
      return v.rightJustified(c.tamanho, u' ');
    case Preenchimento::Padrao:
      break;
  }
  return c.tipo == Tipo::Texto ? v.leftJustified(c.tamanho, u' ')
                               : v.rightJustified(c.tamanho, u'0');
}

QByteArray nomeDaLinha(const LeiauteDeArquivo& a, const QString& layout, const QString& campo,
                       const QString& caso) {
  return QStringLiteral("%1 / %2 / %3 / %4").arg(a.arquivo, layout, campo, caso).toUtf8();
}

// --- Delimited records ---

RegistroLista preenchida(const LeiauteLista& l, const Dono& dono = kDono) {
  RegistroLista r(l, dono);
  for (int i = 0; i < l.campos().size(); ++i) {
    const CampoLista& c = l.campos()[i];
    if (c.natureza == Natureza::Data)
      r.data(c.nome, QDate(2020, 1, 31));
    else if (c.quantia)
      r.valor(i, Dinheiro::deCentavos(1), kEvento);
    else
      r.valor(i,
              deCadastro(c.natureza) ? amostras().value(int(c.natureza)).boa : QStringLiteral("1"));
  }
  return r;
}

QChar delimitador(Formato f) {
  return EmCelulas(f) ? u';' : u'|';
}

bool temLinha(Formato f) {
  return f != Formato::Sql && f != Formato::Xml;
}

// What a register may hold that a spreadsheet or another program must read back in its one
// field: a quote at the start or in the middle, the separator, a line end, the starts a
// spreadsheet takes for a formula, a lone "-" (an unknown parent, an empty agency), a
// telephone with its "+" and an amount kept as text. Each with how a file for a person in a
// spreadsheet reads it back in a text cell (the value kept text: a formula that would run or a
// signed number that would lose its text after an apostrophe); a file another program imports
// reads back the value as stored.
struct TextoHostil {
  const char* caso;
  QString valor;
  QString naPlanilha;
};
const QVector<TextoHostil>& textosHostis() {
  static const QVector<TextoHostil> t{
      {"aspas no início", QStringLiteral("\"ZECA DA SILVA"), QStringLiteral("\"ZECA DA SILVA")},
      {"aspas no meio", QStringLiteral("JOSE \"ZECA\" SILVA"),
       QStringLiteral("JOSE \"ZECA\" SILVA")},
      {"separador", QStringLiteral("SILVA; JOSE"), QStringLiteral("SILVA  JOSE")},
      {"fim de linha", QStringLiteral("ANA\r\nLIMA"), QStringLiteral("ANA  LIMA")},
      {"igual", QStringLiteral("=1+1"), QStringLiteral("'=1+1")},
      {"mais", QStringLiteral("+5 SILVA"), QStringLiteral("'+5 SILVA")},
      {"menos", QStringLiteral("-3 SILVA"), QStringLiteral("'-3 SILVA")},
      {"arroba", QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
      {"hiperligação", QStringLiteral("=HYPERLINK(\"http://x.invalid\",\"JOSE\")"),
       QStringLiteral("'=HYPERLINK(\"http://x.invalid\",\"JOSE\")")},
      {"só o menos", QStringLiteral("-"), QStringLiteral("-")},
      {"telefone com mais", QStringLiteral("+5582999990000"), QStringLiteral("'+5582999990000")},
      {"quantia em texto", QStringLiteral("-12,50"), QStringLiteral("'-12,50")},
  };
  return t;
}

// How a cell whose value is `t` reads back from a file read by `leitor`: for a person in a
// spreadsheet, a text that begins as a formula or as a signed number after an apostrophe (a
// lone sign, and a number's sign, as they stand); for another program, as stored.
QString lidoDe(Leitor leitor, bool texto, const QString& t) {
  if (leitor == Leitor::Programa || t.isEmpty()) return t;
  const QChar c = t.front();
  const bool sinal = c == u'-' || c == u'+';
  const bool formula = c == u'=' || c == u'@' || c == u'\t' || c == u'\r';
  return formula || (sinal && texto && t.size() > 1) ? u'\'' + t : t;
}

// The file of a layout's records under its header, as the ";" files write them.
QByteArray arquivoDe(const LeiauteLista& l, const QVector<const RegistroLista*>& registros) {
  QByteArray bytes;
  LinhasWin1252 linhas([&bytes](const QByteArray& b) { bytes += b; });
  linhas.escreve(l.cabecalho());
  for (const RegistroLista* r : registros)
    r->escreveEm(linhas);
  linhas.descarrega();
  return bytes;
}

// The rows of a test over fields: the layout's index and the field's name, one per field of
// every layout that `fixo` or `lista` picks, named with `caso`.
template <class Fixo, class Lista>
void linhasDosCampos(const QString& caso, Fixo fixo, Lista lista) {
  QTest::addColumn<int>("indice");
  QTest::addColumn<QString>("campo");
  QTest::newRow("sem campo") << -1 << QString();
  for (int i = 0; i < todos().size(); ++i) {
    const LeiauteDeArquivo& a = todos()[i];
    if (a.fixo)
      for (const Campo& c : a.fixo->campos())
        if (fixo(c)) QTest::newRow(nomeDaLinha(a, a.fixo->nome(), c.nome, caso)) << i << c.nome;
    if (a.lista)
      for (const CampoLista& c : a.lista->campos())
        if (lista(c)) QTest::newRow(nomeDaLinha(a, a.lista->nome(), c.nome, caso)) << i << c.nome;
  }
}

}  // namespace

class TstLeiautesPorNatureza : public QObject {
  Q_OBJECT

 private slots:
  // Every library that writes files lists its layouts, so the matrix below reaches them.
  void cadaEscritorListaSeusLeiautes() {
    QVERIFY(!remessa::Leiautes().isEmpty());
    QVERIFY(!retornos::Leiautes().isEmpty());
    QVERIFY(!exportacao::Leiautes().isEmpty());
    QVERIFY(!consignados::Leiautes().isEmpty());
  }

  void valorRuimRecusadoNomeandoODono_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("ruim");
    // A table without rows would stop the program: one row then says there is nothing to check.
    QTest::newRow("sem campo") << -1 << QString() << QString();
    for (int i = 0; i < todos().size(); ++i) {
      const LeiauteDeArquivo& a = todos()[i];
      if (a.fixo)
        for (const Campo& c : a.fixo->campos()) {
          if (!deCadastro(c.natureza)) continue;
          for (const QString& ruim : amostrasDe(c).ruins)
            if (!(c.podeFaltar && Le(c.natureza, ruim).vazio))
              QTest::newRow(nomeDaLinha(a, a.fixo->nome(), c.nome, ruim)) << i << c.nome << ruim;
        }
      if (a.lista)
        for (const CampoLista& c : a.lista->campos()) {
          if (!deCadastro(c.natureza)) continue;
          for (const QString& ruim : amostras().value(int(c.natureza)).ruins)
            if (!(c.podeFaltar && Le(c.natureza, ruim).vazio))
              QTest::newRow(nomeDaLinha(a, a.lista->nome(), c.nome, ruim)) << i << c.nome << ruim;
        }
    }
  }
  void valorRuimRecusadoNomeandoODono() {
    QFETCH(int, indice);
    QFETCH(QString, campo);
    QFETCH(QString, ruim);
    if (indice < 0) return;
    const LeiauteDeArquivo& a = todos()[indice];
    const QString dono = kDono.nomeia();
    const QString citado = ruim.isEmpty() ? QString() : QStringLiteral("\"%1\"").arg(ruim);
    if (a.fixo) {
      Registro r = preenchido(*a.fixo);
      QVERIFY2(!r.recusado(), qPrintable(r.problemas().recusa(QString())));
      r.texto(campo, ruim);
      const auto declarado = std::find_if(a.fixo->campos().cbegin(), a.fixo->campos().cend(),
                                          [&campo](const Campo& c) { return c.nome == campo; });
      QVERIFY(declarado != a.fixo->campos().cend());
      if (declarado->seErrado == Gravidade::Recusa) {
        QVERIFY(r.recusado());
        const QString recusa = r.problemas().recusa(QString());
        QVERIFY2(recusa.contains(dono + QStringLiteral(": ")) && recusa.contains(citado),
                 qPrintable(recusa));
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, r.montar());
        return;
      }
      // A value the file's reader only shows: written, and named with what was stored.
      QVERIFY2(!r.recusado(), qPrintable(r.problemas().recusa(QString())));
      const QString avisos = r.problemas().avisos();
      QVERIFY2(avisos.contains(dono + QStringLiteral(": ")) && avisos.contains(citado),
               qPrintable(avisos));
      (void)r.montar();
      return;
    }
    RegistroLista r = preenchida(*a.lista);
    QVERIFY2(!r.problemas().temRecusa() && !r.problemas().temAviso(),
             qPrintable(r.problemas().recusa(QString()) + r.problemas().avisos()));
    r.valor(campo, ruim);
    if (a.lista->seErrado() == Gravidade::Recusa) {
      QVERIFY(r.problemas().temRecusa());
      const QString recusa = r.problemas().recusa(QString());
      QVERIFY2(recusa.contains(dono + QStringLiteral(": ")) && recusa.contains(citado),
               qPrintable(recusa));
      QVERIFY_THROWS_EXCEPTION(ErroArquivo, r.textos());
    } else {
      QVERIFY(!r.problemas().temRecusa());
      const QString avisos = r.problemas().avisos();
      QVERIFY2(avisos.contains(dono + QStringLiteral(": ")) && avisos.contains(citado),
               qPrintable(avisos));
      (void)r.textos();
    }
  }

  // A sound value, or one with zeros in front beyond its kind's length, is written whole in
  // its field's place, however it was punctuated.
  void valorBomEscritoInteiro_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("boa");
    QTest::newRow("sem campo") << -1 << QString() << QString();
    for (int i = 0; i < todos().size(); ++i) {
      const LeiauteDeArquivo& a = todos()[i];
      if (!a.fixo) continue;
      for (const Campo& c : a.fixo->campos()) {
        if (!deCadastro(c.natureza)) continue;
        const QString boa = amostrasDe(c).boa;
        QTest::newRow(nomeDaLinha(a, a.fixo->nome(), c.nome, boa)) << i << c.nome << boa;
        if (DeDigitos(c.natureza))
          QTest::newRow(nomeDaLinha(a, a.fixo->nome(), c.nome, QStringLiteral("000") + boa))
              << i << c.nome << QStringLiteral("000") + boa;
      }
    }
  }
  void valorBomEscritoInteiro() {
    QFETCH(int, indice);
    QFETCH(QString, campo);
    QFETCH(QString, boa);
    if (indice < 0) return;
    const Layout& l = *todos()[indice].fixo;
    const Campo& c = l.campos()[l.indice(campo)];
    Registro r = preenchido(l);
    r.texto(campo, boa);
    QVERIFY2(!r.recusado(), qPrintable(r.problemas().recusa(QString())));
    const QString linha = r.montar();
    QCOMPARE(linha.size(), l.tamanho());
    QCOMPARE(linha.mid(c.inicio - 1, c.tamanho), esperado(c, boa));
  }

  // Every text field of every record: a line break, a tab or the record's delimiter inside a
  // value never splits the record or shifts its columns.
  void textoComQuebraEDelimitador_data() {
    const auto texto = [](Natureza e) {
      return e == Natureza::Nenhuma || e == Natureza::Nome || e == Natureza::Texto;
    };
    linhasDosCampos(
        QStringLiteral("CR LF"),
        [&](const Campo& c) {
          return !c.temFixo && c.tipo == Tipo::Texto && texto(c.natureza) && c.tamanho >= 5 &&
                 c.excesso != Excesso::Exato;
        },
        [&](const CampoLista& c) { return !c.quantia && texto(c.natureza); });
  }
  void textoComQuebraEDelimitador() {
    QFETCH(int, indice);
    QFETCH(QString, campo);
    if (indice < 0) return;
    const LeiauteDeArquivo& a = todos()[indice];
    if (a.fixo) {
      Registro r = preenchido(*a.fixo);
      r.texto(campo, QStringLiteral("A\r\nB\tC|D;E"));
      if (r.recusado()) QSKIP("o campo só aceita números");
      const QString linha = r.montar();
      QCOMPARE(linha.size(), a.fixo->tamanho());
      QVERIFY(!linha.contains(u'\r') && !linha.contains(u'\n') && !linha.contains(u'\t'));
      return;
    }
    RegistroLista r = preenchida(*a.lista);
    const QChar d = delimitador(a.lista->formato());
    r.valor(campo, QStringLiteral("A\r\nB\tC") + d + QStringLiteral("D"));
    for (const QString& t : r.textos())
      QVERIFY2(!t.contains(u'\r') && !t.contains(u'\n') && !t.contains(u'\t') &&
                   (!temLinha(a.lista->formato()) || !t.contains(d)),
               qPrintable(t));
    if (temLinha(a.lista->formato())) {
      const bool entre = a.lista->formato() == Formato::BarrasEntre ||
                         a.lista->formato() == Formato::PlanilhaEntre ||
                         a.lista->formato() == Formato::ProgramaEntre;
      const qsizetype esperados = a.lista->campos().size() - (entre ? 1 : 0);
      QCOMPARE(r.linha().count(d), esperados);
    }
  }

  // Every amount field of every layout, by its kind: a negative amount where the layout has
  // no sign, and one wider than the field, are refused naming the owner and what the amount
  // is of (or, in the files that publish the register as it stands, written and named); a
  // negative one where the layout has a sign is written with it.
  void valorQueOCampoNaoLeva_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("sem campo") << -1 << QString() << qint64(0);
    const auto linhas = [](int i, const LeiauteDeArquivo& a, const QString& layout,
                           const QString& campo, int digitos) {
      QTest::newRow(nomeDaLinha(a, layout, campo, QStringLiteral("-99.999,00")))
          << i << campo << qint64(-9999900);
      qint64 largo = 1;
      for (int d = 0; d < digitos; ++d)
        largo *= 10;
      QTest::newRow(nomeDaLinha(a, layout, campo, QStringLiteral("largo demais")))
          << i << campo << largo;
    };
    for (int i = 0; i < todos().size(); ++i) {
      const LeiauteDeArquivo& a = todos()[i];
      if (a.fixo)
        for (const Campo& c : a.fixo->campos())
          if (c.tipo == Tipo::Valor && !c.temFixo)
            linhas(i, a, a.fixo->nome(), c.nome, c.quantia.digitos);
      if (a.lista)
        for (const CampoLista& c : a.lista->campos())
          if (c.quantia) linhas(i, a, a.lista->nome(), c.nome, c.quantia->digitos);
    }
  }
  void valorQueOCampoNaoLeva() {
    QFETCH(int, indice);
    QFETCH(QString, campo);
    QFETCH(qint64, centavos);
    if (indice < 0) return;
    const LeiauteDeArquivo& a = todos()[indice];
    const Dinheiro valor = Dinheiro::deCentavos(centavos);
    const QString dono = kDono.nomeia() + QStringLiteral(": ");
    const QString evento = QStringLiteral("evento 001 - SALÁRIO BASE");
    if (a.fixo) {
      const Campo& c = a.fixo->campos()[a.fixo->indice(campo)];
      QCOMPARE(c.quantia.digitos, c.tamanho);
      QVERIFY(!c.quantia.comSinal);
      Registro r = preenchido(*a.fixo);
      QVERIFY2(!r.recusado(), qPrintable(r.problemas().recusa(QString())));
      r.valor(campo, valor, kEvento);
      const QString recusa = r.problemas().recusa(QString());
      QVERIFY2(recusa.contains(dono) && recusa.contains(evento) && recusa.contains(campo),
               qPrintable(recusa));
      QVERIFY_THROWS_EXCEPTION(ErroArquivo, r.montar());
      // An entry the field sums is refused alike, though its sum may hide it.
      Registro s = preenchido(*a.fixo);
      s.parcela(campo, valor, kEvento);
      QVERIFY(s.problemas().recusa(QString()).contains(evento));
      return;
    }
    const CampoLista& c = a.lista->campos()[a.lista->indice(campo)];
    RegistroLista r = preenchida(*a.lista);
    QVERIFY2(!r.problemas().temRecusa() && !r.problemas().temAviso(),
             qPrintable(r.problemas().recusa(QString()) + r.problemas().avisos()));
    r.valor(campo, valor, kEvento);
    if (centavos < 0 && c.quantia->comSinal) {
      QVERIFY2(r.problemas().vazia(), qPrintable(r.problemas().avisos()));
      QVERIFY(r.textos().at(a.lista->indice(campo)).startsWith(QStringLiteral("-99999")));
      return;
    }
    const bool publica = a.lista->seErrado() != Gravidade::Recusa;
    const QString texto = publica ? r.problemas().avisos() : r.problemas().recusa(QString());
    QVERIFY2(texto.contains(dono) && texto.contains(evento) && texto.contains(campo),
             qPrintable(texto));
    if (publica)
      QVERIFY(!r.textos().at(a.lista->indice(campo)).isEmpty());
    else
      QVERIFY_THROWS_EXCEPTION(ErroArquivo, r.textos());
  }

  // A name is written without the blanks around it, in every file.
  void nomeSemBrancosEmVolta_data() {
    linhasDosCampos(
        QStringLiteral("brancos"),
        [](const Campo& c) {
          return c.natureza == Natureza::Nome && c.preenchimento == Preenchimento::Padrao &&
                 !c.guardado;
        },
        [](const CampoLista& c) {
          return c.natureza == Natureza::Nome && c.saida != Saida::Guardado;
        });
  }
  void nomeSemBrancosEmVolta() {
    QFETCH(int, indice);
    QFETCH(QString, campo);
    if (indice < 0) return;
    const LeiauteDeArquivo& a = todos()[indice];
    const QString nome = QStringLiteral("   ANA LIMA  ");
    if (a.fixo) {
      const Campo& c = a.fixo->campos()[a.fixo->indice(campo)];
      Registro r = preenchido(*a.fixo);
      r.texto(campo, nome);
      QVERIFY(r.montar().mid(c.inicio - 1).startsWith(QStringLiteral("ANA")));
      return;
    }
    RegistroLista r = preenchida(*a.lista);
    r.valor(campo, nome);
    const QString t = r.textos().at(a.lista->indice(campo));
    QVERIFY2(t.contains(QStringLiteral("ANA LIMA")) && !t.contains(QStringLiteral(" ANA")) &&
                 !t.contains(QStringLiteral("LIMA ")),
             qPrintable(t));
  }

  // Every field but the amounts of every layout of a ";" file, given each text a register may
  // hold, with every amount that may be negative negative: the file, read back by the system's
  // own RFC 4180 reader of sheets, holds the header and the records written, each with the
  // header's count of fields, and every field reads back by the file's declared reader. In a
  // file a person opens in a spreadsheet, a text that a spreadsheet would run or read as a
  // signed number reads after an apostrophe, a lone "-" and a number's sign as they stand, and
  // no text cell begins as a formula; in a file another program imports, every value reads
  // back as stored, with no apostrophe. A record the value's kind refuses is never written.
  void linhaLidaComoRfc4180_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("naPlanilha");
    QTest::newRow("sem campo") << -1 << QString() << QString() << QString();
    for (int i = 0; i < todos().size(); ++i) {
      const LeiauteDeArquivo& a = todos()[i];
      if (!a.lista || !a.lista->emCelulas()) continue;
      for (const CampoLista& c : a.lista->campos())
        if (!c.quantia)
          for (const TextoHostil& h : textosHostis())
            QTest::newRow(nomeDaLinha(a, a.lista->nome(), c.nome, QString::fromUtf8(h.caso)))
                << i << c.nome << h.valor << h.naPlanilha;
    }
  }
  void linhaLidaComoRfc4180() {
    QFETCH(int, indice);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, naPlanilha);
    if (indice < 0) return;
    const LeiauteLista& l = *todos()[indice].lista;
    RegistroLista r = preenchida(l);
    // An amount that may be negative is: it stays a number with its sign.
    for (int j = 0; j < l.campos().size(); ++j)
      if (l.campos()[j].quantia && l.campos()[j].quantia->comSinal)
        r.valor(j, Dinheiro::deCentavos(-123456), kEvento);
    r.valor(campo, valor);
    if (r.problemas().temRecusa()) {
      QVERIFY_THROWS_EXCEPTION(ErroArquivo, r.linha());
      return;
    }
    const RegistroLista seguinte = preenchida(l);
    const planilha::PlanilhaCsv p =
        planilha::PlanilhaCsv::deBytes(arquivoDe(l, {&r, &seguinte}), l.nome());
    QCOMPARE(p.delimitador(), QChar(u';'));
    QCOMPARE(p.ultimaLinha(), 3);
    const int campos = p.colunas(1);
    QVERIFY(campos >= l.campos().size());
    QCOMPARE(p.colunas(2), campos);
    QCOMPARE(p.colunas(3), campos);
    const QStringList textos = r.textos();
    const int sob = l.indice(campo);
    for (int j = 0; j < l.campos().size(); ++j) {
      const QString& t = textos[j];
      const QString lido = p.celula(2, j + 1);
      QCOMPARE(lido, lidoDe(l.leitor(), l.celulaDeTexto(j), t));
      if (l.leitor() == Leitor::Planilha && l.celulaDeTexto(j))
        QVERIFY2(!ComoFormula(lido) || lido == u"-" || lido == u"+", qPrintable(lido));
      if (l.campos()[j].quantia && l.campos()[j].quantia->comSinal)
        QVERIFY2(lido.startsWith(QStringLiteral("-1")), qPrintable(lido));
      QCOMPARE(p.celula(3, j + 1), seguinte.textos()[j]);
    }
    // The value under test, where its field writes it as given (no kind changed it), reads
    // back as stated for the file's reader.
    const QString limpo =
        QString(valor).replace(u';', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    if (textos[sob] == limpo && l.celulaDeTexto(sob))
      QCOMPARE(p.celula(2, sob + 1), l.leitor() == Leitor::Planilha ? naPlanilha : limpo);
  }

  // A record that names its person by a document: two people under one are refused (or, in
  // a publication, named), both named; one person with two bonds is one.
  void umDocumentoDuasPessoas_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("outraPessoa");
    QTest::newRow("sem chave") << -1 << false;
    for (int i = 0; i < todos().size(); ++i) {
      const LeiauteDeArquivo& a = todos()[i];
      bool temChave = false;
      if (a.fixo)
        for (const Campo& c : a.fixo->campos())
          temChave = temChave || c.chave;
      if (a.lista)
        for (const CampoLista& c : a.lista->campos())
          temChave = temChave || c.chave;
      if (!temChave) continue;
      const QString nome = a.fixo ? a.fixo->nome() : a.lista->nome();
      QTest::newRow(nomeDaLinha(a, nome, QStringLiteral("chave"), QStringLiteral("duas pessoas")))
          << i << true;
      QTest::newRow(nomeDaLinha(a, nome, QStringLiteral("chave"), QStringLiteral("dois vínculos")))
          << i << false;
    }
  }
  void umDocumentoDuasPessoas() {
    QFETCH(int, indice);
    QFETCH(bool, outraPessoa);
    if (indice < 0) return;
    const LeiauteDeArquivo& a = todos()[indice];
    const Dono outro =
        Dono::Servidor(QStringLiteral("00000043"),
                       outraPessoa ? QStringLiteral("BELTRANO") : QStringLiteral("Fulano  de Tal"));
    ListaProblemas arquivo;
    if (a.fixo) {
      arquivo.junta(preenchido(*a.fixo).problemas());
      Registro segundo = preenchido(*a.fixo);
      segundo.dono(outro);
      for (const Campo& c : a.fixo->campos())
        if (deCadastro(c.natureza)) segundo.texto(c.nome, amostrasDe(c).boa);
      arquivo.junta(segundo.problemas());
    } else {
      arquivo.junta(preenchida(*a.lista).problemas());
      arquivo.junta(preenchida(*a.lista, outro).problemas());
    }
    // Named where the key's field makes two people a warning (a publication), else refused.
    bool publica = false;
    if (a.lista)
      for (const CampoLista& c : a.lista->campos())
        if (c.chave) publica = c.gravidadeDaChave(a.lista->seErrado()) == Gravidade::Aviso;
    const QString texto = publica ? arquivo.avisos() : arquivo.recusa(QString());
    QCOMPARE(!texto.isEmpty(), outraPessoa);
    if (outraPessoa)
      QVERIFY2(texto.contains(kDono.nomeia()) && texto.contains(outro.nomeia()), qPrintable(texto));
  }
};

QTEST_GUILESS_MAIN(TstLeiautesPorNatureza)
#include "tst_leiautes_por_natureza.moc"
