#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "EntradasTeste.h"
#include "app/admin/Instalacao.h"
#include "app/dados/Linha.h"
#include "app/naturezas/NaturezasCadastro.h"
#include "app/nucleo/uConfiguracoesNumericas.h"
#include "app/nucleo/uGlobal.h"
#include "app/planilha/PlanilhaCsv.h"
#include "consignments/Credores.h"
#include "consignments/ImportacaoConsignados.h"
#include "imports/ImportaServidoresEstagio.h"
#include "imports/ImportaTamaril.h"
#include "imports/NovoOrgao.h"
#include "imports/planilhas/ImportacaoServidores.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/SessaoTeste.h"

using arquivos::Natureza;
using namespace entradas_teste;

// Every path by which an identifier enters the system - the sheets, the older databases, the
// installation tool's options, the installation profile - reads it by the kind of the register
// column it goes into: a value of that kind no file could carry is refused naming the line and
// the column (or the option, or the key), or, where the path stores the old value to be
// corrected in the register, named in its end message with the employee. The columns come from
// each path's own list, so a new column of a listed path is covered without a new test; a path
// that reads a file reads it saved as UTF-16 with its mark as well. (The
// registers' fields, as they are left and when the row is saved, have tests of their own,
// driven by the registers' descriptions.)
namespace {

// A value of each kind that no file can carry, as it could come from outside.
QString ruim(Natureza e) {
  switch (e) {
    case Natureza::Cpf:
      return QStringLiteral("123.456.789-00");
    case Natureza::Pis:
      return QStringLiteral("120.56413.36-5");
    case Natureza::Cnpj:
      return QStringLiteral("11.222.333/0001-91");
    case Natureza::Cep:
      return QStringLiteral("5700-12A");
    case Natureza::Telefone:
      return QStringLiteral("3221-1234");
    case Natureza::Ibge:
      return QStringLiteral("27O4302");
    case Natureza::Titulo:
      return QStringLiteral("1012345678901");
    case Natureza::Agencia:
    case Natureza::Conta:
      return QStringLiteral("12A45");
    case Natureza::Matricula:
      return QStringLiteral("100000007");
    default:
      break;
  }
  return QStringLiteral("?");
}

// One identifier a path reads: where it is (a column, an option, a key), the register column
// it goes into, and whether an agency's or account's check digit comes after it.
struct Entrada {
  QString onde;
  QString tabela, coluna;
  bool comDigito = false;
};

// A path: its identifier entries (its own list), what names a place in its messages, and
// what it answers to `valor` placed at entry `i`: its refusal or its end message's line, empty
// when it took the value in silence.
struct Caminho {
  QString nome;
  colunas::Caminho caminho;  // which files it reads, if any
  QVector<Entrada> entradas;
  std::function<QString(const Entrada&)> lugar;
  std::function<QString(const Entrada&, const QString& valor)> roda;
};

Natureza naturezaDe(const Entrada& e) {
  return *arquivos::NaturezaDaColuna(e.tabela, e.coluna, {});
}

// The wrong values put at an entry: one of its kind; after an account, a sound number with a
// check digit no bank has.
QStringList ruins(const Entrada& e) {
  if (!e.comDigito) return {ruim(naturezaDe(e))};
  return {ruim(naturezaDe(e)) + QStringLiteral("-6"), QStringLiteral("12345-Y")};
}

// The forms of nothing of an entry's kind, as sources write them; none for the registration,
// which names the row. After an account, the whole account of zeros with a zero digit.
QStringList nadas(const Entrada& e) {
  const Natureza n = naturezaDe(e);
  if (n == Natureza::Matricula) return {};
  if (e.comDigito) return {QStringLiteral("00000-0")};
  const int digitos = arquivos::DigitosDaNatureza(n) > 0 ? arquivos::DigitosDaNatureza(n) : 5;
  QStringList r{QString(), QStringLiteral("   "), QStringLiteral("-"), QString(digitos, u'0')};
  if (const QString guardado = arquivos::VazioGuardado(e.tabela, e.coluna);
      !guardado.isEmpty() && !r.contains(guardado))
    r << guardado;
  if (n == Natureza::Pis) r << QStringLiteral("000.00000.00-0");
  if (n == Natureza::Cpf && !r.contains(QStringLiteral("000.000.000-00")))
    r << QStringLiteral("000.000.000-00");
  return r;
}

// --- The sheets ---

QVector<Entrada> daPlanilha(const QVector<planilha::ColunaIdentificador>& colunas) {
  QVector<Entrada> r;
  for (const planilha::ColunaIdentificador& c : colunas)
    r << Entrada{c.letras, c.tabela, c.coluna, !c.colunaDigito.isEmpty()};
  return r;
}

Caminho planilhaDeServidores() {
  Caminho c;
  c.nome = QStringLiteral("planilha de servidores");
  c.caminho = colunas::Caminho::PlanilhaServidores;
  c.entradas = daPlanilha(importacoes::ColunasIdentificadorasServidores());
  c.lugar = [](const Entrada& e) { return QStringLiteral("linha 2, coluna %1").arg(e.onde); };
  c.roda = [](const Entrada& e, const QString& valor) {
    QMap<QString, QString> l{{"A", "12345678909"}, {"B", "7"},       {"C", "ANA"},
                             {"D", "05/03/1980"},  {"AH", "237"},    {"AS", "1"},
                             {"AU", "PROFESSOR"},  {"BJ", "2"},      {"BK", "EDUCACAO"},
                             {"BR", "3"},          {"BS", "ESCOLA"}, {"BT", "150000"}};
    l[e.onde] = valor;
    const QString texto = linhaDaPlanilha({{"A", "CPF"}}, 72) + linhaDaPlanilha(l, 72);
    return emErro([&] { importacoes::LeServidores(PlanilhaDoArquivo(texto)); });
  };
  return c;
}

Caminho planilhaDeConsignados(consignados::Modelo modelo, BancoTeste& banco) {
  Caminho c;
  const bool mensal = modelo == consignados::Modelo::Mensal;
  c.nome = mensal ? QStringLiteral("planilha mensal de consignados")
                  : QStringLiteral("planilha simples de consignados");
  c.caminho = colunas::Caminho::PlanilhaConsignados;
  c.entradas = daPlanilha(consignados::ColunasIdentificadoras(modelo));
  // The borrower's CPF books nothing: it is named at the end, with its line.
  c.lugar = [mensal](const Entrada& e) {
    return e.coluna == u"CPF"
               ? QStringLiteral("Linha %1, coluna %2").arg(mensal ? 2 : 1).arg(e.onde)
               : QStringLiteral("linha %1, coluna %2").arg(mensal ? 2 : 1).arg(e.onde);
  };
  c.roda = [modelo, &banco](const Entrada& e, const QString& valor) {
    QMap<QString, QString> l = LinhaDeConsignado(modelo);
    l[e.onde] = valor;
    consignados::ResultadoImportacao r;
    const QString recusa = emErro(
        [&] { r = ImportaConsignados(banco.conexao(), modelo, PlanilhaDeConsignados(modelo, l)); });
    return recusa.isEmpty() ? r.avisos.join(u'\n') : recusa;
  };
  return c;
}

// --- The older databases ---

QVector<Entrada> doBancoAntigo(const QVector<imp::ColunaAntigaIdentificador>& colunas) {
  QVector<Entrada> r;
  for (const imp::ColunaAntigaIdentificador& c : colunas)
    r << Entrada{c.antiga, QStringLiteral("SERVIDORES"), c.coluna, !c.colunaDigito.isEmpty()};
  return r;
}

Caminho tabelaDeEstagio() {
  Caminho c;
  c.nome = QStringLiteral("tabela IMPORTANDO_SERVIDORES");
  c.caminho = colunas::Caminho::TabelaEstagio;
  c.entradas = doBancoAntigo(imp::ColunasIdentificadorasEstagio());
  // The row is named by its ORD: the ORD itself by the value refused.
  c.lugar = [](const Entrada& e) {
    return e.onde == u"ORD"
               ? QStringLiteral("da tabela IMPORTANDO_SERVIDORES, coluna ORD")
               : QStringLiteral("ORD 15 da tabela IMPORTANDO_SERVIDORES, coluna %1").arg(e.onde);
  };
  c.roda = [](const Entrada& e, const QString& valor) {
    QMap<QString, bd::Valor> l{{"ORD", 15},
                               {"NOME", QStringLiteral("ANA")},
                               {"CPF", QStringLiteral("123.456.789-09")},
                               {"NIT_PIS_PASEP", QStringLiteral("120.56413.36-3")},
                               {"DADOS_BANCARIOS", QStringLiteral("1234 013 00001234-9")}};
    // The bank data carry agency and operation before the account.
    l[e.onde] = e.comDigito ? QStringLiteral("1234 013 ") + valor : valor;
    return imp::ProblemaDoEstagio(linhaAntiga(l, l.keys()));
  };
  return c;
}

Caminho bancoTamaril() {
  Caminho c;
  c.nome = QStringLiteral("banco Tamaril");
  c.caminho = colunas::Caminho::BancoTamaril;
  c.entradas = doBancoAntigo(imp::ColunasIdentificadorasTamaril());
  c.lugar = [](const Entrada&) { return QStringLiteral("00000007 - JOAO: "); };
  c.roda = [](const Entrada& e, const QString& valor) {
    QMap<QString, bd::Valor> l{{"CODFUN", 7},
                               {"NOMFUN", QStringLiteral("JOAO")},
                               {"CPFFUN", QStringLiteral("12345678909")},
                               {"CODCOMP", QStringLiteral("237")},
                               {"AGENCIA", QStringLiteral("1234")},
                               {"CONBPG", QStringLiteral("123456-7")}};
    l[e.onde] = valor;
    const bd::Linha antigo = linhaAntiga(l, ColunasDoTamaril());
    return imp::AvisosDoTamaril(antigo, imp::ServidorDoTamaril(antigo)).join(u'\n');
  };
  return c;
}

Caminho sistemaAntigo() {
  Caminho c;
  c.nome = QStringLiteral("sistema antigo (empresa nova)");
  c.caminho = colunas::Caminho::SistemaAntigo;
  c.entradas = doBancoAntigo(imp::ColunasIdentificadorasNovoOrgao());
  c.lugar = [](const Entrada&) { return QStringLiteral("00000001 - ANA: "); };
  c.roda = [](const Entrada& e, const QString& valor) {
    const QStringList colunas = {"MATRICULA",
                                 "NOME",
                                 "CPF",
                                 "DATANASCIMENTO",
                                 "DATAADMISSAO",
                                 "NOMEPAI",
                                 "NOMEMAE",
                                 "PISPASEP",
                                 "TITULO",
                                 "SECAO",
                                 "ZONA",
                                 "AGENCIA",
                                 "CONTACORRENTE",
                                 "CODVINCULOEMPREGATICIO",
                                 "CODESCOLARIDADE"};
    QMap<QString, bd::Valor> l{{"MATRICULA", 7}, {"NOME", QStringLiteral("ANA")}};
    l[e.onde] = valor;
    QStringList avisos;
    imp::ServidorDoNovoOrgao(linhaAntiga(l, colunas), QStringLiteral("00000001"), avisos);
    return avisos.join(u'\n');
  };
  return c;
}

// --- The installation tool and the profile ---

Caminho ferramentaDeInstalacao() {
  Caminho c;
  c.nome = QStringLiteral("tavor-folha-admin criar");
  c.caminho = colunas::Caminho::Instalacao;
  for (const instalacao::OpcaoIdentificador& o : instalacao::OpcoesIdentificadoras())
    c.entradas << Entrada{QStringLiteral("--") + o.opcao, o.tabela, o.coluna};
  // Its refusal names nothing but the value: one option is given at a time.
  c.lugar = [](const Entrada&) { return QString(); };
  c.roda = [](const Entrada& e, const QString& valor) {
    QTemporaryDir pasta;
    instalacao::OpcoesInstalacao o;
    for (const instalacao::OpcaoIdentificador& i : instalacao::OpcoesIdentificadoras())
      if (QStringLiteral("--") + i.opcao == e.onde) o.*i.campo = valor;
    const QString r = emErro([&] { instalacao::ConfereCriacao(pasta.path(), o); });
    // Nothing is made for a refused value.
    if (!r.isEmpty() && !QDir(pasta.path()).isEmpty()) return QStringLiteral("criou algo");
    return r;
  };
  return c;
}

Caminho perfil() {
  Caminho c;
  c.nome = QStringLiteral("perfis.ini");
  c.caminho = colunas::Caminho::Perfil;
  for (const ChavePerfilIdentificador& k : ChavesIdentificadorasDoPerfil())
    c.entradas << Entrada{k.chave, k.tabela, k.coluna};
  // The unit list's CNPJ, in its line.
  c.entradas << Entrada{QStringLiteral("ListaOrgaos1"), QStringLiteral("CENTROS"),
                        QStringLiteral("CNPJ_UA")};
  c.lugar = [](const Entrada& e) {
    return QStringLiteral("A configuração %1 (seção [perfil_0] de ").arg(e.onde);
  };
  c.roda = [](const Entrada& e, const QString& valor) {
    QTemporaryDir pasta;
    const QString linha =
        e.onde == u"ListaOrgaos1" ? QStringLiteral("0001 - 01 - %1 - FUNDO").arg(valor) : valor;
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("perfis.ini")));
    if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("sem perfis.ini");
    f.write(BytesDoArquivo(QStringLiteral("[perfil_0]\r\n%1=%2\r\n").arg(e.onde, linha)));
    f.close();
    IniciaGlobaisEm(pasta.path());
    return TextoAvisosConfiguracao(Global.AvisosConfiguracao);
  };
  return c;
}

}  // namespace

class TstEntradasPorNatureza : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;

  QVector<Caminho> caminhos() {
    return {planilhaDeServidores(),
            planilhaDeConsignados(consignados::Modelo::Mensal, *banco),
            planilhaDeConsignados(consignados::Modelo::Simples, *banco),
            tabelaDeEstagio(),
            bancoTamaril(),
            sistemaAntigo(),
            ferramentaDeInstalacao(),
            perfil()};
  }

 private slots:
  void init() {
    banco.emplace();
    consignados::CadastraEventos(banco->conexao(),
                                 consignados::Credores({750, 550, 850, 860, 870, 880}), {});
    Insere(banco->conexao(), EventoTeste{.id = consignados::kEventoSimples,
                                         .nome = QStringLiteral("CONSIGNADO"),
                                         .tipo = QStringLiteral("D")});
    banco->conexao().executar(
        QStringLiteral("UPDATE EVENTOS SET CONSIGNADO = 'S' WHERE IDEVENTO = '088'"));
    Insere(banco->conexao(), ServidorTeste{.id = QStringLiteral("00000007")});
    InsereCadastrosDasImportacoes(banco->conexao());
    // The period the consignment sheets are booked into, which their entries name.
    Insere(banco->conexao(), PeriodoTeste{});
  }
  void cleanup() {
    banco.reset();
    GravaArquivosComo(Gravacao::SemMarca);
  }

  // Each path lists its identifiers, so the matrix below reaches them.
  void cadaCaminhoListaSeusIdentificadores() {
    banco.emplace();
    for (const Caminho& c : caminhos())
      QVERIFY2(!c.entradas.isEmpty(), qPrintable(c.nome));
  }

  void valorRuimRecusadoOuNomeado_data() {
    QTest::addColumn<int>("caminho");
    QTest::addColumn<int>("entrada");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("gravacao");
    banco.emplace();
    const QVector<Caminho> todos = caminhos();
    for (int i = 0; i < todos.size(); ++i)
      for (const Gravacao g : GravacoesDe(todos[i].caminho))
        for (int j = 0; j < todos[i].entradas.size(); ++j)
          for (const QString& v : ruins(todos[i].entradas[j]))
            QTest::newRow(qPrintable(
                QStringLiteral("%1 / %2 / %3%4")
                    .arg(todos[i].nome, todos[i].entradas[j].onde, v, NomeDaGravacao(g))))
                << i << j << v << int(g);
    banco.reset();
  }
  void valorRuimRecusadoOuNomeado() {
    QFETCH(int, caminho);
    QFETCH(int, entrada);
    QFETCH(QString, valor);
    QFETCH(int, gravacao);
    GravaArquivosComo(Gravacao(gravacao));
    const Caminho c = caminhos()[caminho];
    const Entrada& e = c.entradas[entrada];
    const QString texto = c.roda(e, valor);
    QVERIFY2(!texto.isEmpty(), "aceito sem uma palavra");
    QVERIFY2(texto.contains(c.lugar(e)), qPrintable(texto));
    // Quoted as it came (a cell whole, after the part its kind refuses).
    QVERIFY2(texto.contains(valor), qPrintable(texto));
  }

  // What says nothing, as every import reads it (blank, blanks, zeros, its mask of zeros, a
  // lone "-"; after an account, zeros with a zero digit), at every identifier an import reads
  // but the registration that names the row: never refused; at most named as saying nothing.
  void nadaNaoERecusado_data() {
    QTest::addColumn<int>("caminho");
    QTest::addColumn<int>("entrada");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("gravacao");
    banco.emplace();
    const QVector<Caminho> todos = caminhos();
    for (int i = 0; i < todos.size(); ++i) {
      // The installation's options and profile are typed, not imported.
      if (todos[i].caminho == colunas::Caminho::Instalacao ||
          todos[i].caminho == colunas::Caminho::Perfil)
        continue;
      for (const Gravacao g : GravacoesDe(todos[i].caminho))
        for (int j = 0; j < todos[i].entradas.size(); ++j)
          for (const QString& v : nadas(todos[i].entradas[j]))
            QTest::newRow(qPrintable(
                QStringLiteral("%1 / %2 / \"%3\"%4")
                    .arg(todos[i].nome, todos[i].entradas[j].onde, v, NomeDaGravacao(g))))
                << i << j << v << int(g);
    }
    banco.reset();
  }
  void nadaNaoERecusado() {
    QFETCH(int, caminho);
    QFETCH(int, entrada);
    QFETCH(QString, valor);
    QFETCH(int, gravacao);
    GravaArquivosComo(Gravacao(gravacao));
    const Caminho c = caminhos()[caminho];
    const QString texto = c.roda(c.entradas[entrada], valor);
    QVERIFY2(texto.isEmpty() || texto.contains(QStringLiteral("nada diz")), qPrintable(texto));
  }

  // A sound value of each entry, written as it comes from outside (without its punctuation,
  // a number cell that lost its zeros in front), enters in silence.
  void valorBomAceito_data() {
    QTest::addColumn<int>("caminho");
    QTest::addColumn<int>("entrada");
    QTest::addColumn<int>("gravacao");
    banco.emplace();
    const QVector<Caminho> todos = caminhos();
    for (int i = 0; i < todos.size(); ++i)
      for (const Gravacao g : GravacoesDe(todos[i].caminho))
        for (int j = 0; j < todos[i].entradas.size(); ++j)
          QTest::newRow(qPrintable(todos[i].nome + QStringLiteral(" / ") +
                                   todos[i].entradas[j].onde + NomeDaGravacao(g)))
              << i << j << int(g);
    banco.reset();
  }
  void valorBomAceito() {
    QFETCH(int, caminho);
    QFETCH(int, entrada);
    QFETCH(int, gravacao);
    GravaArquivosComo(Gravacao(gravacao));
    const Caminho c = caminhos()[caminho];
    const Entrada& e = c.entradas[entrada];
    static const QMap<Natureza, QString> bons{{Natureza::Cpf, QStringLiteral("12345678909")},
                                              {Natureza::Pis, QStringLiteral("12056413363")},
                                              {Natureza::Cnpj, QStringLiteral("11222333000181")},
                                              {Natureza::Cep, QStringLiteral("57000123")},
                                              {Natureza::Telefone, QStringLiteral("8232211234")},
                                              {Natureza::Ibge, QStringLiteral("2704302")},
                                              {Natureza::Titulo, QStringLiteral("012345678901")},
                                              {Natureza::Agencia, QStringLiteral("1234")},
                                              {Natureza::Conta, QStringLiteral("12345")},
                                              {Natureza::Matricula, QStringLiteral("7")}};
    QString bom = bons.value(naturezaDe(e));
    // Bradesco's own letter after an account of the body's bank.
    if (e.comDigito) bom += QStringLiteral("-P");
    QCOMPARE(c.roda(e, bom), QString());
  }
};

QTEST_MAIN(TstEntradasPorNatureza)
#include "tst_entradas_por_natureza.moc"
