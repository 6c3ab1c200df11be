#include <QTest>
#include <algorithm>
#include <optional>

#include "app/dados/Parametros.h"
#include "app/entrada/Conferencia.h"
#include "app/entrada/Gravador.h"
#include "app/naturezas/Colunas.h"
#include "registers/ConjuntoCadastro.h"
#include "support/BancoTeste.h"
#include "support/SessaoTeste.h"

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

// A code of the column's type that names no stored row (the built-in events hold some).
bd::Valor inexistente(bd::Conexao& con, const colunas::Coluna& c) {
  for (const QChar d : QStringLiteral("98765")) {
    const bd::Valor v = c.tipo == colunas::Tipo::Inteiro
                            ? bd::Valor(QString(4, d).toLongLong())
                            : bd::Valor(QString(std::max(1, std::min(c.tamanho, 4)), d));
    if (!con.primeira(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :V").arg(c.nomeiaTabela, c.nomeiaColuna),
            {{QStringLiteral("V"), v}}))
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

// Stores a row of `tabela` whose `coluna` is `valor` (and every column it must have filled,
// each naming a row that is stored in turn), unless there is one.
void garante(bd::Conexao& con, const QString& tabela, const QString& coluna,
             const bd::Valor& valor) {
  const colunas::Tabela& t = *colunas::ProcuraTabela(tabela);
  if (con.primeira(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :V").arg(t.nome, coluna),
                   {{QStringLiteral("V"), valor}}))
    return;
  QStringList nomes, marcas;
  bd::Parametros p;
  for (const colunas::Coluna& x : t.colunas) {
    const bool essa = x.nomeMaiusculo() == coluna.toUpper();
    if (!gravavel(x) || (!essa && !x.naoNula && !t.chave.contains(x.nomeMaiusculo()))) continue;
    const bd::Valor v = essa ? valor : comum(x);
    if (!essa && !x.nomeiaTabela.isEmpty() && x.nomeiaTabela != t.nome)
      garante(con, x.nomeiaTabela, x.nomeiaColuna, v);
    nomes << x.nomeMaiusculo();
    marcas << u':' + x.nomeMaiusculo();
    p(x.nomeMaiusculo(), v);
  }
  con.executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(t.nome, nomes.join(u','), marcas.join(u',')),
               p);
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
      garante(con, x.nomeiaTabela, x.nomeiaColuna, c.valor(x.nomeMaiusculo()));
  }
  periodosValidos(c, t, fora);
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
      garante(con, x.nomeiaTabela, x.nomeiaColuna, v);
    campos << entrada::Campo{x.nomeMaiusculo(), v};
  }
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
      r << QString(p.onde).remove(QStringLiteral("coluna ")) + QStringLiteral(": ") + p.texto;
  if (l.recusada && r.isEmpty()) r << QStringLiteral("recusada");
  return r.join(u'\n');
}

QString falhaDe(cad::Conjunto& c) {
  try {
    c.postar();
    return {};
  } catch (const cad::ErroPostagem& e) {
    return e.coluna().toUpper() + QStringLiteral(": ") + e.mensagem();
  }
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

  void referenciaANada_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    int n = 0;
    for (const colunas::Tabela& t : colunas::Tabelas())
      for (const colunas::Coluna& c : t.colunas)
        if (!c.nomeiaTabela.isEmpty()) {
          QTest::addRow("%s.%s", qPrintable(t.nome), qPrintable(c.nomeMaiusculo()))
              << t.nome << c.nomeMaiusculo();
          ++n;
        }
    QVERIFY(n > 0);
  }
  void referenciaANada() {
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    const colunas::Tabela& t = *colunas::ProcuraTabela(tabela);
    const colunas::Coluna& c = *t.coluna(coluna);
    auto conjunto = conjuntoDe(con(), t);
    preenche(con(), *conjunto, t, coluna);
    conjunto->definir(coluna, inexistente(con(), c));
    const QString nomeado = conjunto->texto(coluna).trimmed();
    const QString falha = falhaDe(*conjunto);
    QCOMPARE(falha, QStringLiteral("%1: \"%2\" não está cadastrado em \"%3\"")
                        .arg(coluna, nomeado, entrada::NomeDoCadastro(c.nomeiaTabela)));
    // The same row naming a row that exists is posted: it was the reference that was refused.
    garante(con(), c.nomeiaTabela, c.nomeiaColuna, conjunto->valor(coluna));
    QCOMPARE(falhaDe(*conjunto), QString());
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
    if (gravador) {
      entrada::Campos campos = camposDe(con(), t);
      defineCampo(campos, mes, valorMes);
      defineCampo(campos, ano, valorAno);
      falha = recusaDoGravador(con(), tabela, campos);
    } else {
      auto conjunto = conjuntoDe(con(), t);
      preenche(con(), *conjunto, t, mes);
      conjunto->definir(mes, valorMes);
      conjunto->definir(ano, valorAno);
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

  // Every name and description the declaration lists (colunas::Inicio), typed beginning as a
  // spreadsheet's formula: a name refuses "=", "+", "-" and "@", a description "=" and "@",
  // naming the column and quoting the value, through the register's Salvar and through the
  // checked writer every import uses; a description's "-" or "+" (a note, a list) is posted.
  // A column is covered by being declared.
  void comecaComoFormula_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("recusado");
    QTest::addColumn<bool>("gravador");
    int n = 0;
    for (const colunas::Tabela& t : colunas::Tabelas())
      for (const colunas::Coluna& c : t.colunas) {
        if (c.inicio == colunas::Inicio::Qualquer) continue;
        ++n;
        for (const QChar inicio : QStringView(u"=+-@"))
          for (const bool gravador : {false, true}) {
            const bool sinal = inicio == u'-' || inicio == u'+';
            const QString valor = inicio + QStringLiteral("2 A");
            QTest::addRow("%s.%s %s, %s", qPrintable(t.nome), qPrintable(c.nomeMaiusculo()),
                          qPrintable(valor), gravador ? "gravador" : "Salvar")
                << t.nome << c.nomeMaiusculo() << valor
                << (c.inicio == colunas::Inicio::Nome || !sinal) << gravador;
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
