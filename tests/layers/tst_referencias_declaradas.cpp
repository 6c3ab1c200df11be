#include <QFile>
#include <QHash>
#include <QSet>
#include <QTest>
#include <optional>

#include "app/naturezas/Colunas.h"

// Every column of the declared catalogue that holds, by its name, the key of another table's
// row is a declared reference (colunas::Referencias), which every delete asks, or is listed with
// its reason in referencias_nao_declaradas.txt ("TABLE.COLUMN+COLUMN|NAMED|why"; "*" for
// whatever table its name suggests). The judgement reads the catalogue: a table or a column
// added tomorrow is judged without a line more of this test.
//
// A row of T is judged to name a row of U when T has, for every column of U's key, a column of
// that name ("IDSERVIDOR"), with "I_" before it ("I_IDSERVIDOR"), or followed by the same word
// for each ("MES_INFORMACAO" and "ANO_INFORMACAO", "IDEVENTO_BASE"); U's own key is none of
// U's references. A column named like a code or an identifier ("ID...", "...COD..."), a
// registration and a month kept with its year are judged too.
namespace {

struct Juizo {
  QString tabela;
  QStringList colunas;
  QString nomeada;  // "*": judged by the column's name alone
  QString porque;
  QString nome() const { return tabela + u'.' + colunas.join(u'+'); }
};

// The columns a row of `t` is found by: its key, or those its words name ("o tipo de
// comprovante {IDTIPO}") when it has none.
QStringList chaveDe(const colunas::Tabela& t) {
  return t.chave.isEmpty() ? colunas::ColunasEntreChaves(t.umaLinha) : t.chave;
}

// What follows the key column `k` in the column `n` ("_INFORMACAO" of "MES_INFORMACAO", ""
// for "I_IDSERVIDOR"); none when `n` is not named after `k`.
std::optional<QString> depoisDa(QString n, const QString& k) {
  if (n.startsWith(u"I_") && !k.startsWith(u"I_")) n = n.mid(2);
  if (n == k) return QString();
  const bool identificador = k.startsWith(u"ID") || k.startsWith(u"I_");
  if (n.startsWith(k) && (identificador || n.at(k.size()) == u'_')) return n.mid(k.size());
  return std::nullopt;
}

QVector<Juizo> juizos() {
  QVector<Juizo> r;
  QSet<QString> vistos;
  const auto junta = [&](const Juizo& j) {
    if (!vistos.contains(j.nome() + u'|' + j.nomeada)) r << j;
    vistos.insert(j.nome() + u'|' + j.nomeada);
  };
  for (const colunas::Tabela& t : colunas::Tabelas()) {
    const QStringList propria = chaveDe(t);
    QSet<QString> nomeando;  // columns judged to name a row of a table by its key's names
    for (const colunas::Tabela& u : colunas::Tabelas()) {
      const QStringList chave = chaveDe(u);
      if (chave.isEmpty()) continue;
      // The words that follow the first key column in some column of t.
      QStringList depois;
      for (const colunas::Coluna& c : t.colunas)
        if (const auto d = depoisDa(c.nomeMaiusculo(), chave.first()); d && !depois.contains(*d))
          depois << *d;
      for (const QString& d : depois) {
        if (&u == &t && d.isEmpty()) continue;  // its own key
        QStringList cols;
        for (const QString& k : chave)
          for (const colunas::Coluna& c : t.colunas)
            if (depoisDa(c.nomeMaiusculo(), k) == d) {
              cols << c.nomeMaiusculo();
              break;
            }
        if (cols.size() != chave.size()) continue;
        junta({t.nome, cols, u.nome,
               QStringLiteral("named after the key of %1 (%2)")
                   .arg(u.nome, chave.join(QStringLiteral(", ")))});
        for (const QString& c : cols)
          nomeando.insert(c);
      }
    }
    for (const colunas::Coluna& c : t.colunas) {
      const QString n = c.nomeMaiusculo();
      if (propria.contains(n)) continue;
      if (!c.anoDoPeriodo.isEmpty())
        junta({t.nome,
               {n, c.anoDoPeriodo.toUpper()},
               QStringLiteral("PARAMETROS"),
               QStringLiteral("a month kept with its year, a payroll period")});
      if (nomeando.contains(n)) continue;
      QString como;
      if (n.startsWith(u"ID") || n.startsWith(u"I_ID"))
        como = QStringLiteral("named as an identifier");
      else if (n.contains(u"COD"))
        como = QStringLiteral("named as a code");
      else if (c.natureza == arquivos::Natureza::Matricula)
        como = QStringLiteral("an employee's registration");
      if (!como.isEmpty()) junta({t.nome, {n}, QStringLiteral("*"), como});
    }
  }
  return r;
}

bool declarado(const Juizo& j) {
  const QSet<QString> cols(j.colunas.cbegin(), j.colunas.cend());
  for (const colunas::Referencia& x : colunas::Referencias()) {
    if (x.tabela != j.tabela) continue;
    const QSet<QString> dela(x.colunas.cbegin(), x.colunas.cend());
    if (j.nomeada == u"*" ? dela.contains(cols) : x.nomeada == j.nomeada && dela == cols)
      return true;
  }
  return false;
}

// "TABLE.COLUMNS|NAMED" -> why.
QHash<QString, QString> lista() {
  QFile f(QStringLiteral(FOLHA_REFERENCIAS_NAO_DECLARADAS));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
    qFatal("no list %s", qPrintable(f.fileName()));
  QHash<QString, QString> r;
  int n = 0;
  for (const QByteArray& bruta : f.readAll().split('\n')) {
    ++n;
    const QString linha = QString::fromUtf8(bruta).trimmed();
    if (linha.isEmpty() || linha.startsWith(u'#')) continue;
    const QStringList partes = linha.split(u'|');
    if (partes.size() != 3 || partes[2].trimmed().isEmpty())
      qFatal("line %d: expected 'TABLE.COLUMNS|NAMED|why', with a reason: %s", n,
             qPrintable(linha));
    r.insert(partes[0].trimmed() + u'|' + partes[1].trimmed(), partes[2].trimmed());
  }
  return r;
}

}  // namespace

class TstReferenciasDeclaradas : public QObject {
  Q_OBJECT

 private slots:
  // Each judgement is a declared reference or a listed one; each listed one is still judged
  // and still undeclared, so that the list stays the truth.
  void cadaColunaQueNomeia() {
    const QHash<QString, QString> listados = lista();
    QSet<QString> usados;
    QStringList faltam;
    int julgados = 0;
    for (const Juizo& j : juizos()) {
      ++julgados;
      // Listed for that table, or for whatever table its name suggests ("*").
      const QString propria = j.nome() + u'|' + j.nomeada;
      const QString chave = listados.contains(propria) ? propria : j.nome() + QStringLiteral("|*");
      const bool listado = listados.contains(chave);
      if (declarado(j)) {
        if (listados.contains(propria))
          faltam << propria + QStringLiteral(": listed, but declared");
        continue;
      }
      if (listado) usados.insert(chave);
      if (!listado)
        faltam << QStringLiteral("%1 (%2) names a row of %3, and is neither declared nor listed")
                      .arg(j.nome(), j.porque,
                           j.nomeada == u"*" ? QStringLiteral("a table") : j.nomeada);
    }
    for (auto it = listados.cbegin(); it != listados.cend(); ++it)
      if (!usados.contains(it.key()))
        faltam << it.key() + QStringLiteral(": listed, but judged no more");
    for (const QString& f : faltam)
      qWarning().noquote() << f;
    QVERIFY2(faltam.isEmpty(), qPrintable(QStringLiteral("%1 columns above").arg(faltam.size())));
    // The judgement sees the references everyone knows.
    QVERIFY(julgados > 40);
  }

  // A reference compares its columns with the named key as they are only where both keep them
  // alike: the same type and width. Another form (an INTEGER naming a text key, a narrower
  // text) is declared by its number, which every delete, every write and every check compares.
  void cadaReferenciaComparaComoGuarda_data() {
    QTest::addColumn<int>("indice");
    const QVector<colunas::Referencia>& todas = colunas::Referencias();
    for (int i = 0; i < todas.size(); ++i)
      QTest::newRow(qPrintable(todas[i].nome() + QStringLiteral(" -> ") + todas[i].nomeada)) << i;
  }
  void cadaReferenciaComparaComoGuarda() {
    QFETCH(int, indice);
    const colunas::Referencia& r = colunas::Referencias()[indice];
    QCOMPARE(r.colunas.size(), r.chave.size());
    for (int i = 0; i < r.colunas.size(); ++i) {
      const colunas::Coluna* quem = colunas::Procura(r.tabela, r.colunas[i]);
      const colunas::Coluna* nomeada = colunas::Procura(r.nomeada, r.chave[i]);
      QVERIFY2(quem && nomeada, qPrintable(r.nome()));
      const bool iguais = quem->tipo == nomeada->tipo && quem->tamanho == nomeada->tamanho;
      if (r.forma == colunas::Forma::Igual) {
        QVERIFY2(iguais, qPrintable(r.nome() + QStringLiteral(": ") + quem->tipoSql() +
                                    QStringLiteral(" names ") + nomeada->tipoSql() +
                                    QStringLiteral(" as it is")));
      } else {
        for (const colunas::Coluna* c : {quem, nomeada})
          QVERIFY2(c->tipo == colunas::Tipo::Inteiro || c->tipo == colunas::Tipo::Texto,
                   qPrintable(r.nome()));
        // Both ways: "00237" is named "237", and "237" names "00237".
        const QString chave = nomeada->tipo == colunas::Tipo::Inteiro
                                  ? QStringLiteral("7")
                                  : QString(nomeada->tamanho - 1, u'0') + u'7';
        const QString valor = r.valorQueNomeia(i, chave);
        QVERIFY2(!valor.isEmpty(), qPrintable(r.nome()));
        QCOMPARE(r.chaveNomeada(i, valor), chave);
        QCOMPARE(r.valorQueNomeia(i, QStringLiteral("0")), QString());
      }
    }
  }
};

QTEST_MAIN(TstReferenciasDeclaradas)
#include "tst_referencias_declaradas.moc"
