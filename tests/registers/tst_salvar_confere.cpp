#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "app/dados/Parametros.h"
#include "app/dados/Transacao.h"
#include "app/entrada/Conferencia.h"
#include "app/entrada/Gravador.h"
#include "app/entrada/MesmaPessoa.h"
#include "app/naturezas/Colunas.h"
#include "registers/ConjuntoCadastro.h"
#include "rules/TabelasLegais.h"
#include "support/BancoTeste.h"
#include "support/SessaoTeste.h"
#include "support/TabelasOficiais.h"

// A register's "Salvar" checks a row by the same declaration every inbound path reads: for
// every table with a column naming another register's row, a code naming a row that does not
// exist is refused naming the column and the register it should be in, and the same row naming
// one that exists is posted; for every table with a text column, a control character is
// refused naming the column and showing it; and an employee's CPF that is already another
// person's is refused naming both. A table or column is covered by being declared, with no
// test code of its own.
namespace {

// A value of the column's type for a column the row needs filled.
bd::Valor comum(const colunas::Coluna& c) {
  if (c.natureza == arquivos::Natureza::Cnpj) return QStringLiteral("11222333000181");
  if (c.natureza == arquivos::Natureza::Cpf) return QStringLiteral("52998224725");
  switch (c.tipo) {
    case colunas::Tipo::Inteiro:
      return qint64(1);
    case colunas::Tipo::Numerico:
      return bd::Valor(bd::Decimal{1, 0});
    case colunas::Tipo::Data:
      return QDate(2020, 1, 2);
    default:
      return QStringLiteral("1");
  }
}

// The key of the row that `v` of the naming column `c` names, as the named register keeps it
// (an agreement's bank "999" names "00999").
bd::Valor nomeado(const colunas::Coluna& c, const bd::Valor& v) {
  if (c.formaNomeada == colunas::Forma::Igual || v.nulo()) return v;
  return colunas::ChaveNomeada(c, v.texto());
}

// A code of the column's type that names no stored row (the built-in events hold some).
bd::Valor inexistente(bd::Conexao& con, const colunas::Coluna& c) {
  for (const QChar d : QStringLiteral("98765")) {
    const bd::Valor v = c.tipo == colunas::Tipo::Inteiro
                            ? bd::Valor(QString(4, d).toLongLong())
                            : bd::Valor(QString(std::max(1, std::min(c.tamanho, 4)), d));
    if (!con.primeira(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :V").arg(c.nomeiaTabela, c.nomeiaColuna),
            {{QStringLiteral("V"), nomeado(c, v)}}))
      return v;
  }
  throw std::logic_error("no code free");
}

bool gravavel(const colunas::Coluna& c) {
  return c.tipo != colunas::Tipo::Blob && c.tipo != colunas::Tipo::BlobBinario;
}

// A register over the whole declared table, as a register's window holds it.
std::unique_ptr<cad::Conjunto> conjuntoDe(bd::Conexao& con, const colunas::Tabela& t) {
  cad::DescricaoConjunto d;
  d.tabela = t.nome;
  QStringList nomes;
  for (const colunas::Coluna& x : t.colunas)
    if (gravavel(x)) nomes << x.nomeMaiusculo();
  d.sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(nomes.join(u','), t.nome);
  d.chave = t.chave;
  auto c = std::make_unique<cad::Conjunto>(con, d);
  c->abrir({});
  return c;
}

void garante(bd::Conexao& con, const QString& tabela, const QString& coluna,
             const bd::Valor& valor);

// Stores a row of `tabela` whose columns `cols` hold `valores` (and every column it must have
// filled, each naming a row that is stored in turn), unless there is one.
void garante(bd::Conexao& con, const QString& tabela, const QStringList& cols,
             const QVector<bd::Valor>& valores) {
  const colunas::Tabela& t = *colunas::ProcuraTabela(tabela);
  QStringList onde;
  bd::Parametros busca;
  for (qsizetype i = 0; i < cols.size(); ++i) {
    onde << QStringLiteral("%1 = :V%2").arg(cols[i]).arg(i);
    busca(QStringLiteral("V%1").arg(i), valores[i]);
  }
  if (con.primeira(QStringLiteral("SELECT 1 FROM %1 WHERE %2")
                       .arg(t.nome, onde.join(QStringLiteral(" AND "))),
                   busca))
    return;
  QStringList nomes, marcas;
  bd::Parametros p;
  for (const colunas::Coluna& x : t.colunas) {
    const qsizetype dada = cols.indexOf(x.nomeMaiusculo());
    const bool essa = dada >= 0;
    if (!gravavel(x) || (!essa && !x.naoNula && !t.chave.contains(x.nomeMaiusculo()))) continue;
    const bd::Valor v = essa ? valores[dada] : comum(x);
    if (!essa && !x.nomeiaTabela.isEmpty() && x.nomeiaTabela != t.nome)
      garante(con, x.nomeiaTabela, x.nomeiaColuna, nomeado(x, v));
    nomes << x.nomeMaiusculo();
    marcas << u':' + x.nomeMaiusculo();
    p(x.nomeMaiusculo(), v);
  }
  con.executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(t.nome, nomes.join(u','), marcas.join(u',')),
               p);
}

void garante(bd::Conexao& con, const QString& tabela, const QString& coluna,
             const bd::Valor& valor) {
  garante(con, tabela, QStringList{coluna.toUpper()}, {valor});
}

// The row that the values `valores` of the columns of `r` name, as its register keeps it.
QVector<bd::Valor> nomeada(const colunas::Referencia& r, const QVector<bd::Valor>& valores) {
  QVector<bd::Valor> chave;
  for (qsizetype i = 0; i < valores.size(); ++i)
    chave << (valores[i].nulo() ? valores[i]
                                : bd::Valor(r.chaveNomeada(int(i), valores[i].texto().trimmed())));
  return chave;
}

// Stores every row that a row of `t` names by several columns, as `valor` gives their values,
// but through `fora`'s reference and where a column is empty.
void garanteCompostas(bd::Conexao& con, const colunas::Tabela& t,
                      const std::function<bd::Valor(const QString&)>& valor,
                      const colunas::Referencia* fora = nullptr) {
  for (const colunas::Referencia* r : colunas::CompostasDe(t.nome)) {
    if (r == fora) continue;
    QVector<bd::Valor> valores;
    for (const QString& c : r->colunas)
      valores << valor(c);
    if (std::any_of(valores.cbegin(), valores.cend(),
                    [](const bd::Valor& v) { return v.nulo() || v.texto().trimmed().isEmpty(); }))
      continue;
    garante(con, r->nomeada, r->chave, nomeada(*r, valores));
  }
}

// A valid period in every month and year pair of the row but `fora`'s, as the key of a period
// or a SEFIP competence holds one.
void periodosValidos(cad::Conjunto& c, const colunas::Tabela& t, const QString& fora = {}) {
  for (const colunas::Coluna& x : t.colunas) {
    if (x.anoDoPeriodo.isEmpty() || x.nomeMaiusculo() == fora) continue;
    c.definir(x.nomeMaiusculo(), QStringLiteral("01"));
    c.definir(x.anoDoPeriodo, QStringLiteral("2020"));
  }
}

// A new row of `t` with every column it must have filled, each code naming a stored row and
// each month with its year a period, but `fora`, left for the test.
void preenche(bd::Conexao& con, cad::Conjunto& c, const colunas::Tabela& t, const QString& fora) {
  c.novo();
  for (const colunas::Coluna& x : t.colunas) {
    if (!gravavel(x) || x.nomeMaiusculo() == fora) continue;
    if (!x.naoNula && !t.chave.contains(x.nomeMaiusculo())) continue;
    c.definir(x.nomeMaiusculo(), comum(x));
    if (!x.nomeiaTabela.isEmpty())
      garante(con, x.nomeiaTabela, x.nomeiaColuna, nomeado(x, c.valor(x.nomeMaiusculo())));
  }
  periodosValidos(c, t, fora);
  garanteCompostas(con, t, [&](const QString& coluna) {
    return coluna == fora ? bd::Valor() : c.valor(coluna);
  });
}

// The same values as a row of the checked writer: the columns the row must have filled, each
// code naming a stored row, and a valid period in every pair.
entrada::Campos camposDe(bd::Conexao& con, const colunas::Tabela& t) {
  const auto ehAno = [&](const colunas::Coluna& x) {
    return std::any_of(t.colunas.cbegin(), t.colunas.cend(), [&](const colunas::Coluna& y) {
      return y.anoDoPeriodo.compare(x.nome, Qt::CaseInsensitive) == 0;
    });
  };
  entrada::Campos campos;
  for (const colunas::Coluna& x : t.colunas) {
    if (!gravavel(x)) continue;
    bd::Valor v;
    if (!x.anoDoPeriodo.isEmpty())
      v = QStringLiteral("01");
    else if (ehAno(x))
      v = QStringLiteral("2020");
    else if (x.naoNula || t.chave.contains(x.nomeMaiusculo()))
      v = comum(x);
    else
      continue;
    if (!x.nomeiaTabela.isEmpty() && x.nomeiaTabela != t.nome)
      garante(con, x.nomeiaTabela, x.nomeiaColuna, nomeado(x, v));
    campos << entrada::Campo{x.nomeMaiusculo(), v};
  }
  garanteCompostas(con, t, [&](const QString& coluna) {
    for (const entrada::Campo& c : campos)
      if (c.coluna == coluna) return c.valor;
    return bd::Valor();
  });
  return campos;
}

void defineCampo(entrada::Campos& campos, const QString& coluna, const bd::Valor& v) {
  for (entrada::Campo& c : campos)
    if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0) {
      c.valor = v;
      return;
    }
  campos << entrada::Campo{coluna, v};
}

// What the checked writer refuses of a row, as "COLUNA: problem" lines.
QString recusaDoGravador(bd::Conexao& con, const QString& tabela, const entrada::Campos& campos) {
  entrada::Problemas problemas;
  entrada::Gravador g(con, colunas::Caminho::BancoAntigo, entrada::Politica::RecusaTudo, problemas);
  const entrada::LinhaConferida l = g.confere(tabela, campos, {});
  QStringList r;
  for (const entrada::Problema& p : problemas.itens())
    if (p.gravidade == entrada::Gravidade::Recusa)
      r << QString(p.onde).remove(QStringLiteral("colunas ")).remove(QStringLiteral("coluna ")) +
               QStringLiteral(": ") + p.texto;
  if (l.recusada && r.isEmpty()) r << QStringLiteral("recusada");
  return r.join(u'\n');
}

// The register over the stored row of `t` whose key column `chave` holds `valor`, as a
// register's window opens it.
std::unique_ptr<cad::Conjunto> conjuntoDaLinha(bd::Conexao& con, const colunas::Tabela& t,
                                               const QString& chave, const QString& valor) {
  cad::DescricaoConjunto d;
  d.tabela = t.nome;
  QStringList nomes;
  for (const colunas::Coluna& x : t.colunas)
    if (gravavel(x)) nomes << x.nomeMaiusculo();
  d.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :UM").arg(nomes.join(u','), t.nome, chave);
  d.chave = t.chave;
  auto c = std::make_unique<cad::Conjunto>(con, d);
  c->abrir({{QStringLiteral("UM"), valor}});
  return c;
}

QString falhaDe(cad::Conjunto& c) {
  try {
    c.postar();
    return {};
  } catch (const cad::ErroPostagem& e) {
    return e.coluna().toUpper() + QStringLiteral(": ") + e.mensagem();
  }
}

// --- The statutory tables ---

// A version of a statutory table: its values by column.
using Valores = QHash<QString, bd::Valor>;

struct Versao {
  QString tabela;
  Valores valores;
};

template <regras::Tabela T>
Versao versaoDe(const regras::Versao<T>& v) {
  return {regras::NomeTabela(T), regras::ValoresDaVersao<T>(v)};
}

// The tables as the law published them, by name, as the registers keep them: the INSS of
// 2019 and of January 2020 in a single rate, the progressive INSS of March 2020, January 2023
// and May 2023, the income tax of 2015, 2023 and 2024, the family allowance of 2015 (two
// bands), 2019, 2020 and 2023 in either regime, and a body's own regime in one rate or in the
// INSS's four bands. Every band starts one cent above the end of the one before.
using Publicada = std::pair<QString, std::function<Versao()>>;
const QVector<Publicada>& publicadas() {
  using regras::Tabela;
  static const QVector<Publicada> todas = [] {
    QVector<Publicada> r{
        {"INSS 2019", [] { return versaoDe<Tabela::Inss>(Inss2019()); }},
        {"INSS 2020", [] { return versaoDe<Tabela::Inss>(Inss2020()); }},
        {"INSS 2020 progressiva", [] { return versaoDe<Tabela::Inss>(Inss2020Progressiva()); }},
        {"INSS 2023", [] { return versaoDe<Tabela::Inss>(Inss2023()); }},
        {"INSS maio 2023", [] { return versaoDe<Tabela::Inss>(Inss2023Maio()); }},
        {"IRRF 2015", [] { return versaoDe<Tabela::Irrf>(Irrf2015()); }},
        {"IRRF maio 2023", [] { return versaoDe<Tabela::Irrf>(Irrf2023()); }},
        {"IRRF 2024", [] { return versaoDe<Tabela::Irrf>(Irrf2024()); }},
        {"RPPS 2020", [] { return versaoDe<Tabela::Rpps>(Rpps2020()); }},
        {"RPPS maio 2023", [] { return versaoDe<Tabela::Rpps>(Rpps2023()); }},
    };
    const std::pair<const char*, regras::VersaoSalarioFamilia (*)()> familias[] = {
        {"2015", SalarioFamilia2015},
        {"2019", SalarioFamilia2019},
        {"2020", SalarioFamilia2020},
        {"2023", SalarioFamilia2023}};
    for (const auto& [ano, versao] : familias) {
      r.append({QStringLiteral("Salário Família INSS ") + QLatin1String(ano),
                [versao] { return versaoDe<Tabela::SalarioFamiliaInss>(versao()); }});
      r.append({QStringLiteral("Salário Família RPPS ") + QLatin1String(ano),
                [versao] { return versaoDe<Tabela::SalarioFamiliaRpps>(versao()); }});
    }
    return r;
  }();
  return todas;
}

// A version the cases start from, by its name: a published table as the registers keep it,
// or "nova <TABELA>", a new version before anything is typed (every figure 0).
Versao versaoDoCaso(const QString& nome) {
  using regras::Tabela;
  for (const auto& [publicada, versao] : publicadas())
    if (nome == publicada) return versao();
  for (const Tabela t : regras::kTabelas)
    if (nome == QStringLiteral("nova ") + regras::NomeTabela(t)) {
      Valores v = regras::ValoresNovaVersao(t);
      v.insert(regras::ColunaChave(t), QStringLiteral("0009"));
      v.insert(QStringLiteral("D_DATA"), QDate(2020, 1, 1));
      return {regras::NomeTabela(t), v};
    }
  throw std::invalid_argument("no such version: " + nome.toStdString());
}

// "N_FINAL1=3.000,00": a figure typed as the clerk types it.
void muda(Valores& v, const QStringList& mudancas) {
  for (const QString& m : mudancas) {
    const QString coluna = m.section(u'=', 0, 0), texto = m.section(u'=', 1);
    const std::optional<Dinheiro> d = Dinheiro::deTexto(texto);
    if (!d) throw std::invalid_argument("not an amount: " + texto.toStdString());
    v.insert(coluna, bd::Valor(*d));
  }
}

// What a path refuses of a version, as "COLUMN: problem" lines (the first only through Salvar,
// which stops at it); empty when it is stored. The checked writer names the row first.
QString recusaDaVersao(bd::Conexao& con, const Versao& v, bool gravador) {
  const colunas::Tabela& t = *colunas::ProcuraTabela(v.tabela);
  if (!gravador) {
    auto conjunto = conjuntoDe(con, t);
    conjunto->novo();
    for (auto it = v.valores.cbegin(); it != v.valores.cend(); ++it)
      conjunto->definir(it.key(), it.value());
    return falhaDe(*conjunto);
  }
  entrada::Problemas problemas;
  entrada::Gravador g(con, colunas::Caminho::BancoAntigo, entrada::Politica::DeixaDeFora,
                      problemas);
  entrada::Campos campos;
  for (auto it = v.valores.cbegin(); it != v.valores.cend(); ++it)
    campos << entrada::Campo{it.key(), it.value()};
  const QString onde = QStringLiteral("%1 0009").arg(v.tabela);
  const entrada::LinhaConferida l = g.confere(v.tabela, campos, onde);
  QStringList r;
  for (const entrada::Problema& p : problemas.itens()) {
    if (p.gravidade != entrada::Gravidade::Recusa) continue;
    // The row named, then the column; the version left out whole, never stored without it.
    if (!p.onde.startsWith(onde + QStringLiteral(", coluna ")) ||
        !p.texto.endsWith(QStringLiteral("; a linha não foi importada")))
      return QStringLiteral("mal nomeada: ") + p.onde + QStringLiteral(": ") + p.texto;
    r << p.onde.mid(onde.size() + 9) + QStringLiteral(": ") +
             p.texto.chopped(QStringLiteral("; a linha não foi importada").size());
  }
  if (l.recusada != !r.isEmpty()) return QStringLiteral("recusada sem palavra");
  if (r.isEmpty()) {
    bd::Transacao tr(con);
    g.insere(tr, l);
    tr.confirmar();
  }
  return r.join(u'\n');
}

}  // namespace

class TstSalvarConfere : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  bd::Conexao& con() { return banco->conexao(); }

 private slots:
  void initTestCase() { PreparaSessaoTeste(); }
  void init() { banco.emplace(); }
  void cleanup() { banco.reset(); }

  // Every declared reference, of one column or of several (a period by its month and year, a
  // class within its plan), through the register's Salvar and through the checked writer every
  // import uses.
  void referenciaANada_data() {
    QTest::addColumn<int>("referencia");  // in colunas::Referencias()
    QTest::addColumn<bool>("gravador");
    int compostas = 0;
    for (int i = 0; i < colunas::Referencias().size(); ++i) {
      const colunas::Referencia& r = colunas::Referencias()[i];
      compostas += r.colunas.size() > 1;
      for (const bool gravador : {false, true})
        QTest::addRow("%s, %s", qPrintable(r.nome()), gravador ? "gravador" : "Salvar")
            << i << gravador;
    }
    QVERIFY(compostas > 0);
  }
  void referenciaANada() {
    QFETCH(int, referencia);
    QFETCH(bool, gravador);
    const colunas::Referencia& r = colunas::Referencias()[referencia];
    const colunas::Tabela& t = *colunas::ProcuraTabela(r.tabela);
    // A value of each column that, with the others, names no stored row: a month and its year
    // a period, a code of the column's type.
    QVector<bd::Valor> valores;
    for (const QString& nome : r.colunas) {
      const colunas::Coluna& c = *t.coluna(nome);
      const bool ehMes = !c.anoDoPeriodo.isEmpty();
      const bool ehAno = std::any_of(t.colunas.cbegin(), t.colunas.cend(), [&](const auto& x) {
        return x.anoDoPeriodo.compare(nome, Qt::CaseInsensitive) == 0;
      });
      const QString periodo = ehMes ? QStringLiteral("11") : QStringLiteral("2031");
      valores << (r.colunas.size() == 1 ? inexistente(con(), c)
                  : !ehMes && !ehAno    ? bd::Valor(QString(std::min(c.tamanho, 4), u'9'))
                  : c.tipo == colunas::Tipo::Inteiro ? bd::Valor(periodo.toLongLong())
                                                     : bd::Valor(periodo));
    }
    // A column of several that names a row alone (a class's plan) names a stored one: the
    // row they name together is the one missing.
    if (r.colunas.size() > 1)
      for (qsizetype i = 0; i < valores.size(); ++i)
        if (const colunas::Coluna& c = *t.coluna(r.colunas[i]); !c.nomeiaTabela.isEmpty())
          garante(con(), c.nomeiaTabela, c.nomeiaColuna, nomeado(c, valores[i]));
    QString falha, onde;
    std::unique_ptr<cad::Conjunto> conjunto;
    entrada::Campos campos;
    const auto naLinha = [&](const QString& coluna) -> bd::Valor {
      if (conjunto) return conjunto->valor(coluna);
      for (const entrada::Campo& c : campos)
        if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0) return c.valor;
      return {};
    };
    if (gravador) {
      campos = camposDe(con(), t);
      for (qsizetype i = 0; i < valores.size(); ++i)
        defineCampo(campos, r.colunas[i], valores[i]);
      falha = recusaDoGravador(con(), t.nome, campos);
      onde = r.colunas.size() == 1
                 ? r.colunas.first()
                 : r.colunas.mid(0, r.colunas.size() - 1).join(QStringLiteral(", ")) +
                       QStringLiteral(" e ") + r.colunas.last();
    } else {
      conjunto = conjuntoDe(con(), t);
      preenche(con(), *conjunto, t, r.colunas.first());
      for (qsizetype i = 0; i < valores.size(); ++i)
        conjunto->definir(r.colunas[i], valores[i]);
      falha = falhaDe(*conjunto);
      onde = r.colunas.first();
    }
    // A code kept as its source gave it (a consignment line not booked) is written as it is.
    if (r.comoVeio) {
      QCOMPARE(falha, QString());
      return;
    }
    QStringList digitado;
    for (qsizetype i = 0; i < valores.size(); ++i)
      digitado << (conjunto ? conjunto->texto(r.colunas[i]) : valores[i].texto()).trimmed();
    QCOMPARE(falha, QStringLiteral("%1: \"%2\" não está cadastrado em \"%3\"")
                        .arg(onde, digitado.join(u'/'), entrada::NomeDoCadastro(r.nomeada)));
    // The same row naming a row that exists is written: it was the reference that was
    // refused.
    garante(con(), r.nomeada, r.chave, nomeada(r, valores));
    garanteCompostas(con(), t, naLinha);
    QCOMPARE(gravador ? recusaDoGravador(con(), t.nome, campos) : falhaDe(*conjunto), QString());
  }

  void caractereDeControle_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("visto");
    const QVector<std::pair<QString, QString>> controles{
        {QStringLiteral("A\tB"), QStringLiteral("\"A\\x09B\" tem o caractere de controle \\x09 "
                                                "(posição 2)")},
        {QStringLiteral("A\r\nB"), QStringLiteral("\"A\\x0D\\x0AB\" tem o caractere de controle "
                                                  "\\x0D (posição 2)")},
        {QStringLiteral("AB") + QChar(0), QStringLiteral("\"AB\\x00\" tem o caractere de "
                                                         "controle \\x00 (posição 3)")},
        {QStringLiteral("A") + QChar(0x7F), QStringLiteral("\"A\\x7F\" tem o caractere de "
                                                           "controle \\x7F (posição 2)")}};
    for (const colunas::Tabela& t : colunas::Tabelas()) {
      // A text column of its own (no key, no code, no kind reading it), at least 3 wide.
      const colunas::Coluna* texto = nullptr;
      for (const colunas::Coluna& c : t.colunas)
        if (!texto && c.tipo == colunas::Tipo::Texto && c.tamanho >= 4 &&
            c.nomeiaTabela.isEmpty() && !t.chave.contains(c.nomeMaiusculo()) &&
            c.natureza == arquivos::Natureza::Nenhuma && c.forma.mascara.isEmpty() &&
            c.forma.zeros == 0)
          texto = &c;
      if (!texto) continue;
      for (const auto& [valor, visto] : controles)
        QTest::addRow("%s.%s %s", qPrintable(t.nome), qPrintable(texto->nomeMaiusculo()),
                      qPrintable(visto.section(u' ', 0, 0)))
            << t.nome << texto->nomeMaiusculo() << valor << visto;
    }
  }
  void caractereDeControle() {
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(QString, visto);
    const colunas::Tabela& t = *colunas::ProcuraTabela(tabela);
    auto conjunto = conjuntoDe(con(), t);
    preenche(con(), *conjunto, t, coluna);
    conjunto->definir(coluna, valor);
    QCOMPARE(falhaDe(*conjunto), coluna + QStringLiteral(": ") + visto);
  }

  // One person, one CPF: a registration of another name is refused naming both; another
  // registration of the same person (the name as the files compare it) keeps it.
  void cpfDeOutraPessoa_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("falha");
    QTest::newRow("outra pessoa") << "JOAO CARLOS SOUZA"
                                  << "529.982.247-25"
                                  << "CPF: CPF \"529.982.247-25\" já é de 00000002 - ANA PAULA "
                                     "LIMA, e não de JOAO CARLOS SOUZA (duas pessoas não têm o "
                                     "mesmo CPF)";
    QTest::newRow("outro vínculo da mesma pessoa") << "Ana  Paula Lima"
                                                   << "529.982.247-25"
                                                   << "";
    QTest::newRow("outro CPF") << "JOAO CARLOS SOUZA"
                               << "111.444.777-35"
                               << "";
    // Zeros are no CPF, nobody's: the kind refuses them, never as another person's.
    QTest::newRow("zeros, que são nenhum") << "JOAO CARLOS SOUZA"
                                           << "000.000.000-00"
                                           << "CPF: CPF \"000.000.000-00\" inválido";
  }
  void cpfDeOutraPessoa() {
    QFETCH(QString, nome);
    QFETCH(QString, cpf);
    QFETCH(QString, falha);
    try {
      garante(con(), QStringLiteral("SERVIDORES"), QStringLiteral("IDSERVIDOR"),
              QStringLiteral("00000002"));
      con().executar(QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = 'ANA PAULA LIMA', CPF = :CPF "
                                    "WHERE IDSERVIDOR = '00000002'"),
                     {{QStringLiteral("CPF"),
                       cpf == u"000.000.000-00" ? cpf : QStringLiteral("529.982.247-25")}});
      const colunas::Tabela& t = *colunas::ProcuraTabela(QStringLiteral("SERVIDORES"));
      auto conjunto = conjuntoDe(con(), t);
      preenche(con(), *conjunto, t, QStringLiteral("CPF"));
      conjunto->definir(QStringLiteral("IDSERVIDOR"), QStringLiteral("00000003"));
      conjunto->definir(QStringLiteral("SERVIDOR"), nome);
      conjunto->definir(QStringLiteral("CPF"), cpf);
      QCOMPARE(falhaDe(*conjunto), falha);
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
  }

  // A month kept with its year is a period, on every path and wherever the declaration pairs
  // them: a month or year that makes no period ("14" as a SEFIP month, "31" as a payroll
  // period's, "00", a year "0020") is refused naming the column at fault and quoting the
  // period, through the register's Salvar and through the checked writer every import uses; a
  // real one passes. Every pair the declaration has is covered by being declared.
  void periodoDeclarado_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("valorMes");
    QTest::addColumn<QString>("valorAno");
    QTest::addColumn<QString>("culpada");  // the column refused; empty: none
    QTest::addColumn<bool>("gravador");
    for (const colunas::Tabela& t : colunas::Tabelas())
      for (const colunas::Coluna& c : t.colunas) {
        if (c.anoDoPeriodo.isEmpty()) continue;
        const QString mes = c.nomeMaiusculo(), ano = c.anoDoPeriodo.toUpper();
        const QString ultimo = c.soMesesDoAno ? QStringLiteral("12") : QStringLiteral("30");
        const QString alem = c.soMesesDoAno ? QStringLiteral("14") : QStringLiteral("31");
        for (const bool gravador : {false, true}) {
          const char* caminho = gravador ? "gravador" : "Salvar";
          const auto linha = [&](const QString& m, const QString& a, const QString& culpada) {
            QTest::addRow("%s.%s %s/%s, %s", qPrintable(t.nome), qPrintable(mes), qPrintable(m),
                          qPrintable(a), caminho)
                << t.nome << mes << m << a << culpada << gravador;
          };
          linha(alem, QStringLiteral("2020"), mes);
          linha(QStringLiteral("00"), QStringLiteral("2020"), mes);
          linha(ultimo, QStringLiteral("0020"), ano);
          linha(ultimo, QStringLiteral("2020"), QString());
        }
      }
  }
  void periodoDeclarado() {
    QFETCH(QString, tabela);
    QFETCH(QString, mes);
    QFETCH(QString, valorMes);
    QFETCH(QString, valorAno);
    QFETCH(QString, culpada);
    QFETCH(bool, gravador);
    const colunas::Tabela& t = *colunas::ProcuraTabela(tabela);
    const QString ano = t.coluna(mes)->anoDoPeriodo.toUpper();
    QString falha;
    // A real period that a row names (a month record's, a payslip batch's) is a stored one.
    const auto guardaOPeriodo = [&](const std::function<bd::Valor(const QString&)>& valor) {
      if (culpada.isEmpty()) garanteCompostas(con(), t, valor);
    };
    if (gravador) {
      entrada::Campos campos = camposDe(con(), t);
      defineCampo(campos, mes, valorMes);
      defineCampo(campos, ano, valorAno);
      guardaOPeriodo([&](const QString& coluna) {
        for (const entrada::Campo& c : campos)
          if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0) return c.valor;
        return bd::Valor();
      });
      falha = recusaDoGravador(con(), tabela, campos);
    } else {
      auto conjunto = conjuntoDe(con(), t);
      preenche(con(), *conjunto, t, mes);
      conjunto->definir(mes, valorMes);
      conjunto->definir(ano, valorAno);
      guardaOPeriodo([&](const QString& coluna) { return conjunto->valor(coluna); });
      falha = falhaDe(*conjunto);
    }
    if (culpada.isEmpty()) {
      QCOMPARE(falha, QString());
      return;
    }
    // Quoted as the row holds it (a column of whole numbers holds "00" as 0).
    QVERIFY2(falha.startsWith(culpada + QStringLiteral(": período \"")), qPrintable(falha));
    QVERIFY2(falha.contains(QStringLiteral("\" inválido: ")), qPrintable(falha));
  }

  // The statutory tables keep their meaning, through the register's Salvar and through the
  // checked writer any file that brings them uses: a rate from 0 to 100, no negative amount,
  // bands in order, neither overlapping nor leaving a gap. Each refusal names the field (its
  // column, and in the text the band and the register's caption) and quotes the value. The
  // tables as the law publishes them are stored (publicadas(): every one of every table),
  // and so are the ways a clerk types them: single-rate INSS 2019 with its last band left
  // empty or the ceiling alone as band 4, the income tax's "acima de 4.664,68" typed from
  // 4.664,68, a band starting at the end of the one before.
  void tabelasLegais_data() {
    QTest::addColumn<QString>("versao");
    QTest::addColumn<QStringList>("mudancas");
    QTest::addColumn<QString>("recusa");  // "COLUMN: problem"; empty: stored
    QTest::addColumn<bool>("gravador");
    const auto caso = [](const char* nome, const char* versao, const QStringList& mudancas,
                         const char* recusa) {
      for (const bool gravador : {false, true})
        QTest::addRow("%s, %s", nome, gravador ? "gravador" : "Salvar")
            << QString::fromUtf8(versao) << mudancas << QString::fromUtf8(recusa) << gravador;
    };
    // The law's tables.
    for (const auto& [nome, versao] : publicadas())
      for (const bool gravador : {false, true})
        QTest::addRow("%s, %s", qPrintable(nome), gravador ? "gravador" : "Salvar")
            << nome << QStringList() << QString() << gravador;
    caso("INSS 2019 em três faixas", "INSS 2019", {"N_INICIAL4=0", "N_FINAL4=0", "N_ALIQUOTA4=0"},
         "");
    caso("INSS 2019 com o teto como última faixa", "INSS 2019",
         {"N_INICIAL4=5.839,45", "N_FINAL4=5.839,45"}, "");
    caso("IRRF com a última faixa acima de 4.664,68", "IRRF 2015", {"N_INICIAL5=4.664,68"}, "");
    caso("versão nova, toda em zero", "nova IRRF", {}, "");
    caso("faixa que começa no fim da anterior", "Salário Família INSS 2019",
         {"N_INICIAL2=907,77", "N_FINAL2=1.200,00", "N_SF2=10,00"}, "");
    caso("alíquota de 100", "RPPS 2020", {"N_ALIQUOTA1=100"}, "");
    caso("só a última faixa, do zero ao teto", "nova INSS", {"N_FINAL4=6.101,06", "N_ALIQUOTA4=14"},
         "");
    // What no table means.
    caso("alíquota negativa", "INSS 2019", {"N_ALIQUOTA2=-7,50"},
         "N_ALIQUOTA2: valor -7,50 negativo, e o campo Aliquota da faixa 2 não aceita negativo");
    caso("alíquota acima de 100", "INSS 2020 progressiva", {"N_ALIQUOTA4=150"},
         "N_ALIQUOTA4: valor 150,00 acima de 100, e o campo Aliquota da faixa 4 é um "
         "percentual (de 0 a 100)");
    caso("patronal acima de 100", "RPPS 2020", {"N_RPPS_PATRONAL=100,01"},
         "N_RPPS_PATRONAL: valor 100,01 acima de 100, e a coluna N_RPPS_PATRONAL é um "
         "percentual (de 0 a 100)");
    caso("faixa invertida", "RPPS 2020", {"N_INICIAL1=2.000,00", "N_FINAL1=1.000,00"},
         "N_FINAL1: faixa 1: Valor Final 1.000,00 abaixo do Valor Inicial 2.000,00");
    caso("faixas sobrepostas", "nova IRRF",
         {"N_FINAL1=3.000,00", "N_INICIAL2=2.000,00", "N_FINAL2=4.000,00", "N_ALIQUOTA2=7,5",
          "N_ADEDUZIR2=142,80"},
         "N_INICIAL2: faixa 2: Valor Inicial 2.000,00 abaixo do Valor Final 3.000,00 da faixa 1 "
         "(as faixas se sobrepõem)");
    caso("salário família negativo", "Salário Família INSS 2019", {"N_SF1=-46,54"},
         "N_SF1: valor -46,54 negativo, e o campo Salário Família da faixa 1 não aceita "
         "negativo");
    caso("parcela a deduzir negativa", "IRRF 2015", {"N_ADEDUZIR3=-354,80"},
         "N_ADEDUZIR3: valor -354,80 negativo, e o campo Parcela a Deduzir da faixa 3 não "
         "aceita negativo");
    caso("dedução por dependente negativa", "IRRF 2015", {"N_DEDUCAODEPENDENTE=-189,59"},
         "N_DEDUCAODEPENDENTE: valor -189,59 negativo, e a coluna N_DEDUCAODEPENDENTE não "
         "aceita negativo");
    caso("última faixa sem fim", "IRRF 2015", {"N_FINAL5=0"},
         "N_FINAL5: faixa 5: Valor Final 0,00 numa faixa preenchida (a última faixa, sem "
         "limite, vai até 999.999.999,99)");
    caso("alíquota sem faixa", "nova RPPS", {"N_ALIQUOTA1=14"},
         "N_FINAL1: faixa 1: Valor Final 0,00 numa faixa preenchida (a última faixa, sem "
         "limite, vai até 999.999.999,99)");
    caso("faixa depois de uma vazia", "INSS 2020 progressiva",
         {"N_INICIAL3=0", "N_FINAL3=0", "N_ALIQUOTA3=0"},
         "N_INICIAL4: faixa 4: preenchida depois da faixa 3, vazia (as faixas vão em ordem, da "
         "primeira)");
    caso("última faixa que repete a anterior com outra alíquota", "INSS 2019", {"N_ALIQUOTA4=14"},
         "N_INICIAL4: faixa 4: Valor Inicial 2.919,73 abaixo do Valor Final 5.839,45 da faixa 3 "
         "(as faixas se sobrepõem)");
    // The 7,5 % band left out, the next one typed in its place: a taxable base of 2.295,96
    // would be in no band, and pay nothing where the law takes 29,40.
    caso("faixa deixada de fora", "IRRF 2015",
         {"N_INICIAL2=2.826,66", "N_FINAL2=3.751,05", "N_ALIQUOTA2=15", "N_ADEDUZIR2=354,80",
          "N_INICIAL3=3.751,06", "N_FINAL3=4.664,68", "N_ALIQUOTA3=22,5", "N_ADEDUZIR3=636,13",
          "N_INICIAL4=4.664,69", "N_FINAL4=999.999.999,99", "N_ALIQUOTA4=27,5",
          "N_ADEDUZIR4=869,36", "N_INICIAL5=0", "N_FINAL5=0", "N_ALIQUOTA5=0", "N_ADEDUZIR5=0"},
         "N_INICIAL2: faixa 2: Valor Inicial 2.826,66 deixa sem faixa os valores de 1.903,99 a "
         "2.826,65, depois do Valor Final 1.903,98 da faixa 1 (uma faixa começa 0,01 acima do "
         "fim da anterior)");
    caso("lacuna de um centavo", "INSS 2020 progressiva", {"N_INICIAL3=2.089,62"},
         "N_INICIAL3: faixa 3: Valor Inicial 2.089,62 deixa sem faixa os valores de 2.089,61 a "
         "2.089,61, depois do Valor Final 2.089,60 da faixa 2 (uma faixa começa 0,01 acima do "
         "fim da anterior)");
    caso("faixa de salário família deixada de fora", "Salário Família RPPS 2015",
         {"N_INICIAL2=1.000,00"},
         "N_INICIAL2: faixa 2: Valor Inicial 1.000,00 deixa sem faixa os valores de 725,03 a "
         "999,99, depois do Valor Final 725,02 da faixa 1 (uma faixa começa 0,01 acima do fim "
         "da anterior)");
  }
  void tabelasLegais() {
    QFETCH(QString, versao);
    QFETCH(QStringList, mudancas);
    QFETCH(QString, recusa);
    QFETCH(bool, gravador);
    Versao v = versaoDoCaso(versao);
    muda(v.valores, mudancas);
    QCOMPARE(recusaDaVersao(con(), v, gravador), recusa);
    if (gravador) return;
    // A version stored before these checks (an older database, a statement of its own) is
    // named by the payroll in the same words.
    QStringList nomes, marcas;
    bd::Parametros p;
    for (auto it = v.valores.cbegin(); it != v.valores.cend(); ++it) {
      nomes << it.key();
      marcas << u':' + it.key();
      p(it.key(), it.value());
    }
    con().executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(v.tabela, nomes.join(u','), marcas.join(u',')),
                   p);
    const regras::Tabela tabela =
        *std::find_if(regras::kTabelas.begin(), regras::kTabelas.end(),
                      [&](regras::Tabela t) { return regras::NomeTabela(t) == v.tabela; });
    const regras::VersaoComProblemas guardada =
        regras::TabelasLegais::ler(con()).problemasEmVigor(tabela, QDate(2099, 12, 31));
    QCOMPARE(guardada.problemas.isEmpty(), recusa.isEmpty());
    if (!recusa.isEmpty())
      QCOMPARE(guardada.problemas.first(), recusa.section(QStringLiteral(": "), 1));
  }

  // Every table declared in bands has tables as the law publishes them among those the cases
  // store.
  void tabelasPublicadasDeCadaTabela() {
    QSet<QString> comPublicadas;
    for (const auto& [nome, versao] : publicadas())
      comPublicadas.insert(versao().tabela);
    for (const colunas::Tabela& t : colunas::Tabelas())
      if (!t.faixas().isEmpty())
        QVERIFY2(comPublicadas.contains(t.nome),
                 qPrintable(t.nome + QStringLiteral(": nenhuma publicada")));
  }

  // Every band of every table kept in bands, as its declaration gives them: a band whose upper
  // limit is below its lower one, one that starts below the end of the band before, and one
  // that starts further than one cent above it (a gap), are refused naming the band, its
  // caption and the values, on both paths; the same bands one cent apart are stored, and so
  // is a band that starts at the end of the one before. A table declared in bands is covered
  // by being declared.
  void faixasDeclaradas_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<int>("faixa");
    // "invertida", "sobreposta", "lacuna", "no fim da anterior" or "" (one cent apart)
    QTest::addColumn<QString>("erro");
    QTest::addColumn<bool>("gravador");
    int n = 0;
    for (const colunas::Tabela& t : colunas::Tabelas())
      for (const colunas::FaixaDaTabela& f : t.faixas()) {
        ++n;
        for (const char* erro : {"", "invertida", "sobreposta", "lacuna", "no fim da anterior"}) {
          if (f.numero == 1 && erro != std::string_view("") &&
              erro != std::string_view("invertida"))
            continue;
          for (const bool gravador : {false, true})
            QTest::addRow("%s faixa %d %s, %s", qPrintable(t.nome), f.numero, erro,
                          gravador ? "gravador" : "Salvar")
                << t.nome << f.numero << QString::fromLatin1(erro) << gravador;
        }
      }
    QVERIFY(n >= 21);
  }
  void faixasDeclaradas() {
    QFETCH(QString, tabela);
    QFETCH(int, faixa);
    QFETCH(QString, erro);
    QFETCH(bool, gravador);
    const colunas::Tabela& t = *colunas::ProcuraTabela(tabela);
    Versao v{t.nome, {}};
    v.valores.insert(t.chave.first(), QStringLiteral("0009"));
    v.valores.insert(QStringLiteral("D_DATA"), QDate(2020, 1, 1));
    // Bands 1 to `faixa` of 1.000,00 each, one cent apart, each giving 1,00.
    for (const colunas::FaixaDaTabela& f : t.faixas()) {
      if (f.numero > faixa) break;
      const qint64 fim = f.numero * 100000;
      v.valores.insert(f.inicio->nomeMaiusculo(), bd::Decimal{fim - 99999, -2});
      v.valores.insert(f.fim->nomeMaiusculo(), bd::Decimal{fim, -2});
      for (const colunas::Coluna* c : f.valores)
        v.valores.insert(c->nomeMaiusculo(), bd::Decimal{100, -2});
    }
    const colunas::FaixaDaTabela& f = t.faixas()[faixa - 1];
    const QString inicio = f.inicio->nomeMaiusculo(), fim = f.fim->nomeMaiusculo();
    QString esperada;
    if (erro == u"invertida") {
      v.valores.insert(inicio, bd::Decimal{faixa * 100000 + 1, -2});
      esperada = QStringLiteral("%1: faixa %2: Valor Final %3 abaixo do Valor Inicial %4")
                     .arg(fim)
                     .arg(faixa)
                     .arg(bd::Valor(bd::Decimal{faixa * 100000, -2}).texto(),
                          bd::Valor(bd::Decimal{faixa * 100000 + 1, -2}).texto());
    } else if (erro == u"sobreposta") {
      v.valores.insert(inicio, bd::Decimal{(faixa - 1) * 100000 - 1, -2});
      esperada = QStringLiteral(
                     "%1: faixa %2: Valor Inicial %3 abaixo do Valor Final %4 da faixa %5 "
                     "(as faixas se sobrepõem)")
                     .arg(inicio)
                     .arg(faixa)
                     .arg(bd::Valor(bd::Decimal{(faixa - 1) * 100000 - 1, -2}).texto(),
                          bd::Valor(bd::Decimal{(faixa - 1) * 100000, -2}).texto())
                     .arg(faixa - 1);
    } else if (erro == u"lacuna") {
      // Half of the band before's width left out.
      v.valores.insert(inicio, bd::Decimal{(faixa - 1) * 100000 + 50001, -2});
      const auto valor = [](qint64 centavos) {
        return bd::Valor(bd::Decimal{centavos, -2}).texto();
      };
      esperada = QStringLiteral(
                     "%1: faixa %2: Valor Inicial %3 deixa sem faixa os valores de %4 a %5, "
                     "depois do Valor Final %6 da faixa %7 (uma faixa começa 0,01 acima do fim "
                     "da anterior)")
                     .arg(inicio)
                     .arg(faixa)
                     .arg(valor((faixa - 1) * 100000 + 50001), valor((faixa - 1) * 100000 + 1),
                          valor((faixa - 1) * 100000 + 50000), valor((faixa - 1) * 100000))
                     .arg(faixa - 1);
    } else if (erro == u"no fim da anterior") {
      v.valores.insert(inicio, bd::Decimal{(faixa - 1) * 100000, -2});
    }
    // As the clerk reads an amount: thousands grouped.
    esperada.replace(QRegularExpression(QStringLiteral("(\\d)(\\d{3}),")),
                     QStringLiteral("\\1.\\2,"));
    QCOMPARE(recusaDaVersao(con(), v, gravador), esperada);
  }

  // One person, one CPF, compared by its digits on every path and in every register of people
  // (employees and users): a CPF stored in any form (its mask, its digits, a third form) is
  // found when another person types it in either form, through the register's Salvar and
  // through the checked writer every import and the installation tool use, naming who holds it.
  void cpfEmQualquerForma_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("gravador");
    for (const entrada::ChaveDaPessoa& p : entrada::RegistrosDePessoas())
      for (const char* guardado : {"944.266.942-72", "94426694272", "944266942-72"})
        for (const char* digitado : {"944.266.942-72", "94426694272"})
          for (const bool gravador : {false, true})
            QTest::addRow("%s: %s guardado, %s digitado, %s", qPrintable(p.tabela), guardado,
                          digitado, gravador ? "gravador" : "Salvar")
                << p.tabela << QString::fromLatin1(guardado) << QString::fromLatin1(digitado)
                << gravador;
  }
  void cpfEmQualquerForma() {
    QFETCH(QString, tabela);
    QFETCH(QString, guardado);
    QFETCH(QString, digitado);
    QFETCH(bool, gravador);
    const entrada::ChaveDaPessoa& p = *entrada::PessoaDe(tabela);
    const colunas::Tabela& t = *colunas::ProcuraTabela(tabela);
    const int largura = colunas::Largura(tabela, p.chave);
    const QString dono = QStringLiteral("2").rightJustified(largura, u'0');
    const QString novo = QStringLiteral("3").rightJustified(largura, u'0');
    garante(con(), tabela, p.chave, dono);
    con().executar(QStringLiteral("UPDATE %1 SET %2 = 'ANA PAULA LIMA', %3 = :CPF WHERE %4 = :K")
                       .arg(p.tabela, p.nome, p.documento, p.chave),
                   {{QStringLiteral("CPF"), guardado}, {QStringLiteral("K"), dono}});
    QString falha;
    if (gravador) {
      entrada::Campos campos = camposDe(con(), t);
      defineCampo(campos, p.chave, novo);
      defineCampo(campos, p.nome, QStringLiteral("JOAO CARLOS SOUZA"));
      defineCampo(campos, p.documento, digitado);
      falha = recusaDoGravador(con(), tabela, campos);
    } else {
      auto conjunto = conjuntoDe(con(), t);
      preenche(con(), *conjunto, t, p.documento);
      conjunto->definir(p.chave, novo);
      conjunto->definir(p.nome, QStringLiteral("JOAO CARLOS SOUZA"));
      conjunto->definir(p.documento, digitado);
      falha = falhaDe(*conjunto);
    }
    QCOMPARE(falha, QStringLiteral("%1: CPF \"%2\" já é de %3 - ANA PAULA LIMA, e não de JOAO "
                                   "CARLOS SOUZA (%4)")
                        .arg(p.documento, digitado, dono, p.regra));
  }

  // Another bond of the same person keeps the CPF, whatever form the first keeps it in; a user
  // is one person: the same name does not make a second user of one CPF.
  void mesmaPessoaEmOutraForma_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<bool>("aceito");
    for (const entrada::ChaveDaPessoa& p : entrada::RegistrosDePessoas())
      QTest::newRow(qPrintable(p.tabela)) << p.tabela << p.variasLinhas;
  }
  void mesmaPessoaEmOutraForma() {
    QFETCH(QString, tabela);
    QFETCH(bool, aceito);
    const entrada::ChaveDaPessoa& p = *entrada::PessoaDe(tabela);
    const colunas::Tabela& t = *colunas::ProcuraTabela(tabela);
    const int largura = colunas::Largura(tabela, p.chave);
    const QString dono = QStringLiteral("2").rightJustified(largura, u'0');
    garante(con(), tabela, p.chave, dono);
    con().executar(QStringLiteral("UPDATE %1 SET %2 = 'ANA PAULA LIMA', %3 = '944266942-72' "
                                  "WHERE %4 = :K")
                       .arg(p.tabela, p.nome, p.documento, p.chave),
                   {{QStringLiteral("K"), dono}});
    auto conjunto = conjuntoDe(con(), t);
    preenche(con(), *conjunto, t, p.documento);
    conjunto->definir(p.chave, QStringLiteral("3").rightJustified(largura, u'0'));
    conjunto->definir(p.nome, QStringLiteral("Ana Paula  Lima"));
    conjunto->definir(p.documento, QStringLiteral("944.266.942-72"));
    QCOMPARE(falhaDe(*conjunto).isEmpty(), aceito);
  }

  // A stored person with a history stays that person through a register's Salvar, in every
  // register of people, the history being any row the declaration says names him (an
  // employee's month record or dependant, a user's cost centre): changed into another (the
  // document and the name both other) the save is refused, naming who it is, who it would
  // be, what names him and what to do, and nothing is written; a name changed under the same
  // document (a marriage, or a row without one), a document corrected under the same name (one
  // that failed its check digits, or another sound one), or another person on a row nothing
  // names, is saved.
  void outraPessoaNoLugar_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("cpfGuardado");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<bool>("historico");
    QTest::addColumn<bool>("recusado");
    struct Caso {
      const char* nome;
      const char16_t *cpfGuardado, *novoNome, *novoCpf;
      bool historico, recusado;
    };
    static const Caso kCasos[] = {
        {"outra pessoa", u"111.444.777-35", u"JOSÉ DA SILVA", u"529.982.247-25", true, true},
        {"nome de casada", u"111.444.777-35", u"Maria  Souza", u"111.444.777-35", true, false},
        {"CPF corrigido", u"111.444.777-35", u"MARIA DA SILVA", u"529.982.247-25", true, false},
        {"CPF que não conferia corrigido", u"123.456.789-00", u"Maria da Silva", u"529.982.247-25",
         true, false},
        {"CPF que não conferia, outro nome", u"123.456.789-00", u"JOSÉ DA SILVA", u"529.982.247-25",
         true, true},
        {"outra pessoa sem histórico", u"111.444.777-35", u"JOSÉ DA SILVA", u"529.982.247-25",
         false, false},
        // Without a CPF, the name alone may change; a CPF typed with another name is another
        // person.
        {"sem CPF, outro nome", u"", u"MARIA SOUZA", u"", true, false},
        {"sem CPF, outro nome e um CPF", u"", u"JOSÉ DA SILVA", u"529.982.247-25", true, true},
    };
    for (const entrada::ChaveDaPessoa& p : entrada::RegistrosDePessoas())
      for (const Caso& c : kCasos)
        QTest::addRow("%s: %s", qPrintable(p.tabela), c.nome)
            << p.tabela << QString::fromUtf16(c.cpfGuardado) << QString::fromUtf16(c.novoNome)
            << QString::fromUtf16(c.novoCpf) << c.historico << c.recusado;
  }
  void outraPessoaNoLugar() {
    QFETCH(QString, tabela);
    QFETCH(QString, cpfGuardado);
    QFETCH(QString, nome);
    QFETCH(QString, cpf);
    QFETCH(bool, historico);
    QFETCH(bool, recusado);
    const entrada::ChaveDaPessoa& p = *entrada::PessoaDe(tabela);
    const colunas::Tabela& t = *colunas::ProcuraTabela(tabela);
    const QString codigo =
        QStringLiteral("7").rightJustified(colunas::Largura(tabela, p.chave), u'0');
    garante(con(), tabela, p.chave, codigo);
    con().executar(QStringLiteral("UPDATE %1 SET %2 = 'MARIA DA SILVA', %3 = :CPF WHERE %4 = :K")
                       .arg(p.tabela, p.nome, p.documento, p.chave),
                   {{QStringLiteral("CPF"), cpfGuardado}, {QStringLiteral("K"), codigo}});
    // His history: a row of each register the declaration says names him and goes with him or
    // holds his deletion back (not one that only tells of him), by his code as it is.
    QStringList historia;
    if (historico)
      for (const colunas::Referencia* r : colunas::ReferenciasA(tabela)) {
        if (r->tabela == t.nome || r->aoExcluir == colunas::AoExcluir::Acompanha ||
            r->colunas.size() != 1 || r->forma != colunas::Forma::Igual)
          continue;
        garante(con(), r->tabela, r->colunas.front(), codigo);
        historia << r->tabela;
      }
    QVERIFY(!historico || !historia.isEmpty());
    auto conjunto = conjuntoDaLinha(con(), t, p.chave, codigo);
    QCOMPARE(conjunto->quantidade(), 1);
    conjunto->alterar();
    conjunto->definir(p.nome, nome);
    conjunto->definir(p.documento, cpf);
    QCOMPARE(falhaDe(*conjunto), QString());
    QString recusa;
    try {
      const std::optional<bd::ErroBanco> erro = conjunto->aplicar();
      QVERIFY2(!erro, erro ? qPrintable(erro->texto()) : "");
    } catch (const cad::RecusaAplicacao& e) {
      recusa = e.texto();
    }
    const bd::Linha guardada = *con().primeira(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :K")
                                                   .arg(p.nome, p.documento, p.tabela, p.chave),
                                               {{QStringLiteral("K"), codigo}});
    if (!recusado) {
      QCOMPARE(recusa, QString());
      QCOMPARE(guardada[0].texto().trimmed(), nome.trimmed());
      return;
    }
    // Who it is, who it would be, each register of his history, and what to do.
    const entrada::Identidade era =
        entrada::IdentidadeDe(p, cpfGuardado, QStringLiteral("MARIA DA SILVA"));
    const entrada::Identidade vem = entrada::IdentidadeDe(p, cpf, nome);
    QVERIFY2(recusa.startsWith(QStringLiteral("Atenção, gravação cancelada! Nada foi gravado.")),
             qPrintable(recusa));
    QVERIFY2(recusa.contains(
                 QStringLiteral(" é %1 e passaria a ser %2, outra pessoa")
                     .arg(entrada::TextoDaIdentidade(p, era), entrada::TextoDaIdentidade(p, vem))),
             qPrintable(recusa));
    QVERIFY2(recusa.contains(codigo), qPrintable(recusa));
    QVERIFY2(recusa.contains(p.codigoNovo), qPrintable(recusa));
    bd::Transacao tr(con());
    const entrada::Impedimentos quem = entrada::HistoricoDaPessoa(tr, p, codigo);
    tr.confirmar();
    QCOMPARE(quem.size(), historia.size());
    QVERIFY2(recusa.contains(entrada::PredicadosDosImpedimentos(quem)), qPrintable(recusa));
    QCOMPARE(guardada[0].texto().trimmed(), QStringLiteral("MARIA DA SILVA"));
    QCOMPARE(guardada[1].texto().trimmed(), cpfGuardado);
  }

  // Every name and description the declaration lists (colunas::Inicio), typed beginning as a
  // spreadsheet's formula: a name refuses "=", "+" and "@", and a "-" before what a
  // spreadsheet computes (a number, a cell, a function), a description "=" and "@", naming the
  // column and quoting the value, through the register's Salvar and through the checked
  // writer every import uses. What real registers hold is posted as typed: the "-" of a
  // father, mother or spouse not known, alone or with blanks, a name after a "-", and a
  // description's "-" or "+" (a note, a list). A column is covered by being declared.
  void comecaComoFormula_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("recusado");
    QTest::addColumn<bool>("gravador");
    struct Caso {
      const char16_t* valor;
      bool recusadoNoNome, recusadoNoTexto;
    };
    const Caso casos[] = {
        {u"=2 A", true, true},
        {u"+2 A", true, false},
        {u"-2 A", true, false},
        {u"@2 A", true, true},
        {u"-A1", true, false},
        {u"-SOMA(A1)", true, false},
        {u"- 3", true, false},
        {u"-", false, false},
        {u"- ", false, false},
        {u"- -", false, false},
        {u"---", false, false},
        {u"-JOÃO", false, false},
        {u"- ANA D'ÁVILA", false, false},
    };
    int n = 0;
    for (const colunas::Tabela& t : colunas::Tabelas())
      for (const colunas::Coluna& c : t.colunas) {
        if (c.inicio == colunas::Inicio::Qualquer) continue;
        ++n;
        for (const Caso& caso : casos) {
          const QString valor = QString::fromUtf16(caso.valor);
          if (c.tamanho > 0 && valor.size() > c.tamanho) continue;
          for (const bool gravador : {false, true})
            QTest::addRow("%s.%s %s, %s", qPrintable(t.nome), qPrintable(c.nomeMaiusculo()),
                          qPrintable(valor), gravador ? "gravador" : "Salvar")
                << t.nome << c.nomeMaiusculo() << valor
                << (c.inicio == colunas::Inicio::Nome ? caso.recusadoNoNome : caso.recusadoNoTexto)
                << gravador;
        }
      }
    QVERIFY(n > 0);
  }
  void comecaComoFormula() {
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(bool, recusado);
    QFETCH(bool, gravador);
    const colunas::Tabela& t = *colunas::ProcuraTabela(tabela);
    QString falha;
    if (gravador) {
      entrada::Campos campos = camposDe(con(), t);
      defineCampo(campos, coluna, valor);
      falha = recusaDoGravador(con(), tabela, campos);
    } else {
      auto conjunto = conjuntoDe(con(), t);
      preenche(con(), *conjunto, t, coluna);
      conjunto->definir(coluna, valor);
      falha = falhaDe(*conjunto);
      // Posted as typed.
      if (!recusado) QCOMPARE(conjunto->texto(coluna).trimmed(), valor.trimmed());
    }
    QCOMPARE(falha, recusado
                        ? QStringLiteral("%1: \"%2\" começa com \"%3\", e uma planilha leria o "
                                         "texto como fórmula")
                              .arg(coluna, valor, valor.left(1))
                        : QString());
  }
};

QTEST_GUILESS_MAIN(TstSalvarConfere)
#include "tst_salvar_confere.moc"
