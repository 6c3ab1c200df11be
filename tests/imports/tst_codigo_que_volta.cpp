#include <QDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>

#include "EntradasTeste.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/Nomes.h"
#include "app/entrada/Gravador.h"
#include "app/entrada/MesmaPessoa.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/ImportaServidoresEstagio.h"
#include "imports/ImportaTamaril.h"
#include "imports/NovoOrgao.h"
#include "imports/planilhas/ImportacaoServidores.h"
#include "support/BancoLegadoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/SessaoTeste.h"

// Each inbound path that brings employees, as the declaration lists the paths (colunas::Caminho:
// the switch below names every one and has no default, so a path added there does not build
// until it is placed here), run over a register whose employee 00000007 has a history: seven
// month records, an entry and a consignment line not booked. The path brings the code 7 back as
// the same person (the same CPF; or, where a CPF is missing, zeros or fails its check digits,
// the same name, accents, capitals and blanks aside) and as another (another CPF; no CPF and
// another name). A path that replaces the employees keeps the history of the same person and
// refuses another, naming the code, who it was and who comes, with nothing changed; one that
// numbers the employees from 1 empties every history, so that no one inherits another's. The
// same person takes what his source brings and keeps every other column of the register, and
// what his source writes as nothing never refuses the import. A new import path is a line of
// the switch, not a test of its own.
namespace {

using colunas::Caminho;
using namespace entradas_teste;

// Two CPFs whose check digits hold.
const QString kCpfJose = QStringLiteral("529.982.247-25");
const QString kCpfMaria = QStringLiteral("111.444.777-35");
// A PIS/PASEP whose check digit holds, in the register's form.
const QString kPisMaria = QStringLiteral("120.53856.40.0");

// What a path does with the employees it brings.
enum class Natureza {
  SemServidores,  // brings none (entries, events, codes, settings), or only empties them
  Substitui,      // replaces the register: a code may come back
  Renumera,       // numbers them from 1, after emptying everything that names an employee
};

// Who the import brings as its employee of code 7; the PIS/PASEP and the birth date, where the
// path brings them, as the cell or column holds them (empty: none).
struct Quem {
  QString nome, cpf;
  QString pis = {};
  QString nascimento = QStringLiteral("05/03/1980");  // dd/mm/yyyy
};

// What an import said: its refusal (empty when it ran), and the lines it told of the people who
// came back with nothing where the register holds who they are.
struct Dito {
  QString recusa;
  QStringList doCadastro;
};

struct Importacao {
  QString nome;
  Natureza natureza = Natureza::SemServidores;
  // Runs the import on `banco`.
  std::function<Dito(BancoTeste& banco, const Quem& quem)> roda;
  // The employee's values as the import writes them for the row `roda` read (a path that
  // replaces the employees), each with the source's column it comes from.
  std::function<entrada::Campos(BancoTeste& banco, const Quem& quem)> campos = {};
  // Whether a value's origin is a column of the path's source.
  std::function<bool(const QString& origem)> daFonte = {};
  // Whether the source writes its dates as text (a sheet), not as dates.
  bool datasEmTexto = false;
  // The employee's columns the path's own lists say its source has (its identifiers, its texts
  // and dates).
  std::function<QStringList()> declaradas = {};
  // The rows of the code-and-name registers it replaces that its source brings back (table and
  // code), of which it writes the name (the register's second column) alone.
  QVector<std::pair<QString, QString>> cadastros = {};
};

template <typename Lista>
QStringList doServidor(const Lista& lista) {
  QStringList r;
  for (const auto& x : lista)
    if (x.tabela == u"SERVIDORES") r << x.coluna;
  return r;
}
QStringList identificadoras(const QVector<imp::ColunaAntigaIdentificador>& lista) {
  QStringList r;
  for (const imp::ColunaAntigaIdentificador& x : lista) {
    r << x.coluna;
    if (!x.colunaDigito.isEmpty()) r << x.colunaDigito;
  }
  return r;
}

// The old Tamaril employee the import reads for `q`.
bd::Linha servidorDoTamaril(const Quem& q) {
  const QDate nascimento = QDate::fromString(q.nascimento, QStringLiteral("dd/MM/yyyy"));
  return linhaAntiga({{"CODFUN", 7},
                      {"NOMFUN", q.nome},
                      {"CPFFUN", q.cpf},
                      {"PISFUN", q.pis},
                      // The old system's empty date.
                      {"DTANAS", nascimento.isValid() ? nascimento : imp::kDataZeroTamaril},
                      {"NIVELESC", QStringLiteral("05")},
                      {"SITFUN", QStringLiteral("01")}},
                     ColunasDoTamaril());
}

// The employee sheet with `q` as registration 7, and the session it is imported in.
QString planilhaDe(const Quem& q) {
  const QMap<QString, QString> l{
      {"A", q.cpf},       {"B", "7"},    {"C", q.nome},    {"D", q.nascimento}, {"L", q.pis},
      {"AE", "1"},        {"AH", "237"}, {"AS", "1"},      {"AU", "PROFESSOR"}, {"BJ", "2"},
      {"BK", "EDUCACAO"}, {"BR", "3"},   {"BS", "ESCOLA"}, {"BT", "150000"}};
  return linhaDaPlanilha({{"A", "CPF"}}, 72) + linhaDaPlanilha(l, 72);
}
const importacoes::SessaoServidores kSessao{Periodo::De(1, 2020), QStringLiteral("MACEIO"),
                                            QStringLiteral("AL")};

Dito ditoDe(const std::function<QStringList()>& f) {
  try {
    return {{}, f()};
  } catch (const ErroFolha& e) {
    return {e.texto(), {}};
  }
}

Importacao bancoTamaril() {
  return {QStringLiteral("banco Tamaril"),
          Natureza::Substitui,
          [](BancoTeste& banco, const Quem& q) {
            imp::LeituraTamaril leitura;
            leitura.servidores << servidorDoTamaril(q);
            return ditoDe([&] {
              return imp::ImportaServidoresTamaril(leitura, banco.conexao(), {}).doCadastro;
            });
          },
          [](BancoTeste&, const Quem& q) {
            const bd::Linha l = servidorDoTamaril(q);
            return imp::CamposDoTamaril(l, imp::ServidorDoTamaril(l));
          },
          [](const QString& origem) { return ColunasDoTamaril().contains(origem); },
          false,
          [] {
            return doServidor(imp::ColunasDoTamaril()) +
                   identificadoras(imp::ColunasIdentificadorasTamaril());
          }};
}

Importacao tabelaDeEstagio() {
  return {QStringLiteral("tabela IMPORTANDO_SERVIDORES"),
          Natureza::Substitui,
          [](BancoTeste& banco, const Quem& q) {
            bd::Conexao& c = banco.conexao();
            // The staging table's birth date is not read: the import never brings one.
            c.executar(QStringLiteral(
                           "INSERT INTO IMPORTANDO_SERVIDORES (ORD, NOME, CPF, NIT_PIS_PASEP, "
                           "IDCARGO, CARGO, IDLOCACAO, ORGAO, IDCENTRO, CENTRO) VALUES (7, :N, :C, "
                           ":P, '1', 'PROFESSOR', '1', 'ESCOLA', '1', 'EDUCACAO')"),
                       {{QStringLiteral("N"), q.nome},
                        {QStringLiteral("C"), q.cpf.isEmpty() ? bd::Valor() : bd::Valor(q.cpf)},
                        {QStringLiteral("P"), q.pis.isEmpty() ? bd::Valor() : bd::Valor(q.pis)}});
            return ditoDe([&] {
              return imp::ImportaServidoresDoEstagio(c, Periodo::De(1, 2020), false).doCadastro;
            });
          },
          // The staging row the import read, still there.
          [](BancoTeste& banco, const Quem&) {
            return imp::CamposDoEstagio(*banco.conexao().primeira(
                QStringLiteral("SELECT * FROM IMPORTANDO_SERVIDORES WHERE ORD = 7")));
          },
          [](const QString& origem) {
            return colunas::Procura(QStringLiteral("IMPORTANDO_SERVIDORES"), origem) != nullptr;
          },
          false,
          [] {
            return doServidor(imp::ColunasDoEstagio()) +
                   identificadoras(imp::ColunasIdentificadorasEstagio());
          },
          {{"CARGOS", "1"}, {"CENTROS", "0001"}, {"LOCACOES", "1"}}};
}

Importacao planilhaDeServidores() {
  return {QStringLiteral("planilha de servidores"),
          Natureza::Substitui,
          [](BancoTeste& banco, const Quem& q) {
            return ditoDe([&] {
              const auto lidos = importacoes::LeServidores(PlanilhaDoArquivo(planilhaDe(q)));
              return importacoes::GravaServidores(banco.conexao(), lidos, kSessao).doCadastro;
            });
          },
          [](BancoTeste&, const Quem& q) {
            return importacoes::CamposDoServidor(
                importacoes::LeServidores(PlanilhaDoArquivo(planilhaDe(q))).value(0), kSessao);
          },
          // A column of the sheet's layout.
          [](const QString& origem) {
            return planilha::NumeroColuna(origem) >= 1 && planilha::NumeroColuna(origem) <= 72;
          },
          true,
          [] {
            QStringList r = doServidor(importacoes::ColunasDaPlanilhaServidores());
            for (const planilha::ColunaIdentificador& x :
                 importacoes::ColunasIdentificadorasServidores()) {
              r << x.coluna;
              if (!x.colunaDigito.isEmpty()) r << x.colunaDigito;
            }
            return r;
          },
          {{"CARGOS", "0001"}, {"PCCS", "0001"}, {"CENTROS", "0002"}, {"LOCACOES", "0003"}}};
}

// The old system of a new body: its seventh employee by registration number is the one brought.
Importacao sistemaAntigo() {
  return {QStringLiteral("empresa nova"), Natureza::Renumera, [](BancoTeste& banco, const Quem& q) {
            const QString arquivo = QDir(banco.pasta()).filePath(QStringLiteral("ANTIGO.FDB"));
            BancoLegadoTeste::CriaEm(arquivo, [&](bd::Conexao& a) {
              a.executar(QStringLiteral(
                  "CREATE TABLE CARGOS (CODCARGO VARCHAR(4), DESCRICAO VARCHAR(60))"));
              a.executar(QStringLiteral(
                  "CREATE TABLE LOTACOES (CODLOTACAO VARCHAR(4), DESCRICAO VARCHAR(60))"));
              a.executar(QStringLiteral(
                  "CREATE TABLE SERVIDORES (MATRICULA VARCHAR(6), NOME VARCHAR(60), CPF "
                  "VARCHAR(14), DATANASCIMENTO DATE, DATAADMISSAO DATE, NOMEPAI VARCHAR(60), "
                  "NOMEMAE VARCHAR(60), PISPASEP VARCHAR(14), TITULO VARCHAR(20), SECAO "
                  "VARCHAR(4), ZONA VARCHAR(4), AGENCIA VARCHAR(5), CONTACORRENTE VARCHAR(12), "
                  "CODVINCULOEMPREGATICIO VARCHAR(3), CODESCOLARIDADE VARCHAR(3), CODCARGO "
                  "VARCHAR(4), CODLOTACAO VARCHAR(4), SITUACAO VARCHAR(10))"));
              a.executar(QStringLiteral("INSERT INTO CARGOS VALUES ('12', 'PROFESSOR')"));
              a.executar(QStringLiteral("INSERT INTO LOTACOES VALUES ('3', 'ESCOLA')"));
              for (int i = 1; i <= 7; ++i)
                a.executar(
                    QStringLiteral("INSERT INTO SERVIDORES (MATRICULA, NOME, CPF, "
                                   "CODVINCULOEMPREGATICIO, CODESCOLARIDADE, CODCARGO, "
                                   "CODLOTACAO, SITUACAO) VALUES (:M, :N, :C, '1', '5', "
                                   "'12', '3', 'ATIVO')"),
                    {{QStringLiteral("M"), QStringLiteral("%1").arg(i * 10, 4, 10, QChar(u'0'))},
                     {QStringLiteral("N"), i == 7 ? q.nome : QStringLiteral("SERVIDOR %1").arg(i)},
                     {QStringLiteral("C"),
                      i == 7 && !q.cpf.isEmpty() ? bd::Valor(q.cpf) : bd::Valor()}});
            });
            bd::Conexao antigo;
            bd::ParametrosConexao p;
            p.banco = arquivo;
            antigo.abrir(p);
            return ditoDe([&] {
              imp::NovoOrgao(&antigo, banco.conexao());
              return QStringList();
            });
          }};
}

// The path's import of employees; `existe` false past the last path.
struct Lugar {
  bool existe = true;
  std::optional<Importacao> importacao;
};
Lugar lugarDe(Caminho c) {
  switch (c) {
    case Caminho::PlanilhaServidores:
      return {true, planilhaDeServidores()};
    case Caminho::TabelaEstagio:
      return {true, tabelaDeEstagio()};
    case Caminho::BancoTamaril:
      return {true, bancoTamaril()};
    case Caminho::SistemaAntigo:
      return {true, sistemaAntigo()};
    // No employee comes: a register's Salvar edits the employee the clerk chose, the sheets of
    // entries, codes and loans and the other vendor's entries book on the register's codes,
    // the copy of an older database of this system empties the employees and brings none, the
    // installation tool and the profile write no employee.
    case Caminho::Cadastro:
    case Caminho::PlanilhaMensal:
    case Caminho::PlanilhaSiope:
    case Caminho::PlanilhaConsignados:
    case Caminho::OutroSistema:
    case Caminho::BancoAntigo:
    case Caminho::Instalacao:
    case Caminho::Perfil:
      return {true, std::nullopt};
  }
  return {false, std::nullopt};
}

struct Caso {
  const char* nome;
  Quem cadastro;  // the employee 00000007 stored
  Quem volta;     // the one the import brings as 7
  bool historico = true;
  bool mesma = true;
};

const Caso kCasos[] = {
    {"mesmo CPF, outro nome", {"MARIA DA SILVA", kCpfMaria}, {"MARIA SOUZA", "11144477735"}},
    {"sem CPF, o mesmo nome", {"JOSÉ  DA SILVA", kCpfJose}, {"Jose da Silva", ""}},
    {"CPF de zeros no cadastro, o mesmo nome",
     {"JOSÉ DA SILVA", "000.000.000-00"},
     {"JOSE DA SILVA", kCpfJose}},
    {"CPF que não confere no cadastro, o mesmo nome",
     {"JOSÉ DA SILVA", "123.456.789-00"},
     {"JOSE DA SILVA", kCpfJose}},
    {"outro CPF, o mesmo nome",
     {"JOSÉ DA SILVA", kCpfJose},
     {"JOSÉ DA SILVA", kCpfMaria},
     true,
     false},
    {"sem CPF, outro nome", {"JOSÉ DA SILVA", kCpfJose}, {"MARIA SOUZA", ""}, true, false},
    {"outra pessoa sem histórico",
     {"JOSÉ DA SILVA", kCpfJose},
     {"MARIA SOUZA", kCpfMaria},
     false,
     false},
};

QString texto(const bd::Valor& v) {
  if (v.nulo()) return QStringLiteral("nulo");
  if (v.tipo() == bd::Valor::Tipo::Bytes) return QString::fromLatin1(v.bytes());
  return entrada::TextoDoIdentificador(v);
}

// How the end names a column of the employee register: an identifier by its words, another by
// its name.
QString palavras(const colunas::Coluna& c) {
  for (const entrada::ChaveDaPessoa::Identificador& id :
       entrada::PessoaDoServidor().identificadores)
    if (id.coluna.compare(c.nome, Qt::CaseInsensitive) == 0) return id.rotulo;
  return c.nome;
}

}  // namespace

class TstCodigoQueVolta : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  bd::Conexao& con() { return banco->conexao(); }
  int conta(const QString& sql) { return int(con().valor(sql).inteiro()); }

  // The employee 00000007 as stored, with his history or with only a consignment line not
  // booked, which tells of him and holds nothing.
  void cadastro(const Quem& q, bool historico) {
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000007"), .nome = q.nome});
    con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = :C WHERE IDSERVIDOR = '00000007'"),
                   {{QStringLiteral("C"), q.cpf}});
    con().executar(
        QStringLiteral("INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, "
                       "N_VALOR, CPF) VALUES (7, 3, 2019, 0, 150, :C)"),
        {{QStringLiteral("C"), q.cpf}});
    if (!historico) return;
    for (int mes = 1; mes <= 7; ++mes) {
      const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QChar(u'0'));
      Insere(con(), PeriodoTeste{.mes = mm, .ano = QStringLiteral("2019")});
      Insere(con(),
             MensalTeste{
                 .servidor = QStringLiteral("00000007"), .mes = mm, .ano = QStringLiteral("2019")});
    }
    Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000007"),
                                  .ano = QStringLiteral("2019"),
                                  .evento = QStringLiteral("100"),
                                  .valor = R("1500.00")});
  }

  QString nomeDo7() {
    return con()
        .valor(QStringLiteral("SELECT SERVIDOR FROM SERVIDORES WHERE IDSERVIDOR = '00000007'"))
        .texto()
        .trimmed();
  }
  int historicoDo7() {
    return conta(QStringLiteral(
               "SELECT COUNT(*) FROM MENSAL WHERE IDSERVIDOR = '00000007' AND ANO = '2019'")) +
           conta(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE IDSERVIDOR = '00000007' "
                                "AND ANO = '2019'"));
  }
  int consignadosDo7() {
    return conta(QStringLiteral("SELECT COUNT(*) FROM RUBRI_CONSIGNADOS WHERE I_IDSERVIDOR = 7"));
  }

 private slots:
  void initTestCase() { PreparaSessaoTeste(); }
  void init() {
    banco.emplace();
    InsereCadastrosDasImportacoes(con());
    // The session's period, which the month records the imports make name.
    Insere(con(), PeriodoTeste{});
  }
  void cleanup() { banco.reset(); }

  // Every path is placed, and at least those known to bring employees do.
  void cadaCaminhoEstaNaMatriz() {
    int caminhos = 0, comServidores = 0;
    for (int i = 0; lugarDe(Caminho(i)).existe; ++i) {
      ++caminhos;
      comServidores += lugarDe(Caminho(i)).importacao.has_value();
    }
    QVERIFY(caminhos >= 12);
    QCOMPARE(comServidores, 4);
  }

  void codigoQueVolta_data() {
    QTest::addColumn<int>("caminho");
    QTest::addColumn<int>("caso");
    for (int i = 0; lugarDe(Caminho(i)).existe; ++i)
      if (const auto imp = lugarDe(Caminho(i)).importacao)
        for (int k = 0; k < int(std::size(kCasos)); ++k)
          QTest::newRow(
              qPrintable(imp->nome + QStringLiteral(" / ") + QString::fromUtf8(kCasos[k].nome)))
              << i << k;
  }
  void codigoQueVolta() {
    QFETCH(int, caminho);
    QFETCH(int, caso);
    const Importacao imp = *lugarDe(Caminho(caminho)).importacao;
    const Caso& c = kCasos[caso];
    cadastro(c.cadastro, c.historico);
    const int antes = historicoDo7();
    const QString recusa = imp.roda(*banco, c.volta).recusa;

    if (imp.natureza == Natureza::Renumera) {
      // Nothing of the old body's 7 is left for the new 7, whoever he is.
      QVERIFY2(recusa.isEmpty(), qPrintable(recusa));
      QCOMPARE(nomeDo7(), c.volta.nome);
      QCOMPARE(historicoDo7(), 0);
      QCOMPARE(consignadosDo7(), 0);
      return;
    }
    if (c.mesma || !c.historico) {
      QVERIFY2(recusa.isEmpty(), qPrintable(recusa));
      QCOMPARE(arquivos::NomeComparavel(nomeDo7()), arquivos::NomeComparavel(c.volta.nome));
      // The same person keeps his history and the line that tells of him; another person's
      // code, with no history to take, comes without the line that told of the one before.
      QCOMPARE(historicoDo7(), antes);
      QCOMPARE(consignadosDo7(), c.mesma ? 1 : 0);
      return;
    }
    // Refused before anything was deleted or written: the code, who it is, who comes, and what
    // names him, in the clerk's words.
    QVERIFY2(recusa.startsWith(QStringLiteral("Atenção, importação cancelada! Nada foi gravado.")),
             qPrintable(recusa));
    const entrada::ChaveDaPessoa& p = entrada::PessoaDoServidor();
    const QString era =
        entrada::TextoDaIdentidade(p, entrada::IdentidadeDe(p, c.cadastro.cpf, c.cadastro.nome));
    QVERIFY2(recusa.contains(QStringLiteral("O servidor 00000007 é %1 e volta como ").arg(era)),
             qPrintable(recusa));
    QVERIFY2(arquivos::NomeComparavel(recusa).contains(arquivos::NomeComparavel(c.volta.nome)),
             qPrintable(recusa));
    QVERIFY2(recusa.contains(c.volta.cpf.isEmpty() ? QStringLiteral("(sem CPF)") : kCpfMaria),
             qPrintable(recusa));
    QVERIFY2(recusa.contains(QStringLiteral("tem o mês 01/2019 (7 ao todo)")), qPrintable(recusa));
    QVERIFY2(recusa.contains(QStringLiteral("tem o lançamento do evento 100 em 01/2019")),
             qPrintable(recusa));
    QCOMPARE(nomeDo7(), c.cadastro.nome);
    QCOMPARE(historicoDo7(), antes);
    QCOMPARE(consignadosDo7(), 1);
  }

  // A returning employee whose row brings nothing where the register holds his CPF, PIS/PASEP,
  // birth date or name (an empty cell or column, or what means nothing: zeros, the CPF's mask of
  // zeros, a "-"), in every import that replaces the employees: the register keeps each value,
  // and the import names him with each one kept. Never a stored identifier replaced by nothing
  // in silence, and never such a value the reason to refuse the file.
  void identificadorQueFalta_data() {
    QTest::addColumn<int>("caminho");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("pis");
    QTest::addColumn<QString>("nascimento");
    QTest::addColumn<QStringList>("mantidos");
    struct Caso {
      const char* caso;
      const char16_t *nome, *cpf, *pis, *nascimento;
      QStringList mantidos;
    };
    const QString cpf = QStringLiteral("o CPF ") + kCpfMaria;
    const QString pis = QStringLiteral("o PIS/PASEP ") + kPisMaria;
    const QString nascimento = QStringLiteral("a data de nascimento 05/03/1980");
    const Caso casos[] = {
        {"sem CPF", u"MARIA DA SILVA", u"", u"120.53856.40.0", u"05/03/1980", {cpf}},
        {"CPF de zeros",
         u"MARIA DA SILVA",
         u"000.000.000-00",
         u"120.53856.40.0",
         u"05/03/1980",
         {cpf}},
        {"CPF com traço", u"MARIA DA SILVA", u"-", u"120.53856.40.0", u"05/03/1980", {cpf}},
        {"sem PIS", u"MARIA DA SILVA", u"111.444.777-35", u"", u"05/03/1980", {pis}},
        {"PIS de zeros",
         u"MARIA DA SILVA",
         u"111.444.777-35",
         u"000.00000.00.0",
         u"05/03/1980",
         {pis}},
        {"sem nascimento",
         u"MARIA DA SILVA",
         u"111.444.777-35",
         u"120.53856.40.0",
         u"",
         {nascimento}},
        {"nome com traço",
         u"-",
         u"111.444.777-35",
         u"120.53856.40.0",
         u"05/03/1980",
         {QStringLiteral("o nome MARIA DA SILVA")}},
        {"nada disso", u"Maria da Silva", u"", u"", u"", {cpf, pis, nascimento}},
        // Nothing as sheets and older systems write it, masked or not.
        {"PIS de zeros com traço",
         u"MARIA DA SILVA",
         u"111.444.777-35",
         u"000.00000.00-0",
         u"05/03/1980",
         {pis}},
        {"PIS de zeros sem máscara",
         u"MARIA DA SILVA",
         u"111.444.777-35",
         u"00000000000",
         u"05/03/1980",
         {pis}},
        {"CPF de zeros sem máscara",
         u"MARIA DA SILVA",
         u"00000000000",
         u"120.53856.40.0",
         u"05/03/1980",
         {cpf}},
        {"CPF em branco", u"MARIA DA SILVA", u"   ", u"120.53856.40.0", u"05/03/1980", {cpf}},
        {"nascimento de zeros",
         u"MARIA DA SILVA",
         u"111.444.777-35",
         u"120.53856.40.0",
         u"00/00/0000",
         {nascimento}},
        {"nascimento com a máscara em branco",
         u"MARIA DA SILVA",
         u"111.444.777-35",
         u"120.53856.40.0",
         u"  /  /    ",
         {nascimento}},
    };
    for (int i = 0; lugarDe(Caminho(i)).existe; ++i)
      if (const auto imp = lugarDe(Caminho(i)).importacao;
          imp && imp->natureza == Natureza::Substitui)
        for (const Caso& c : casos)
          QTest::newRow(qPrintable(imp->nome + QStringLiteral(" / ") + QString::fromUtf8(c.caso)))
              << i << QString::fromUtf16(c.nome) << QString::fromUtf16(c.cpf)
              << QString::fromUtf16(c.pis) << QString::fromUtf16(c.nascimento) << c.mantidos;
  }
  void identificadorQueFalta() {
    QFETCH(int, caminho);
    QFETCH(QString, nome);
    QFETCH(QString, cpf);
    QFETCH(QString, pis);
    QFETCH(QString, nascimento);
    QFETCH(QStringList, mantidos);
    const Importacao imp = *lugarDe(Caminho(caminho)).importacao;
    cadastro({QStringLiteral("MARIA DA SILVA"), kCpfMaria}, true);
    con().executar(QStringLiteral("UPDATE SERVIDORES SET PISPASEP = :P, D_NASCIMENTO = :N WHERE "
                                  "IDSERVIDOR = '00000007'"),
                   {{QStringLiteral("P"), kPisMaria}, {QStringLiteral("N"), QDate(1980, 3, 5)}});
    const int antes = historicoDo7();
    const Dito dito = imp.roda(*banco, {nome, cpf, pis, nascimento});
    const bd::Linha guardado = *con().primeira(QStringLiteral(
        "SELECT SERVIDOR, CPF, PISPASEP, D_NASCIMENTO FROM SERVIDORES WHERE IDSERVIDOR = "
        "'00000007'"));
    // Kept, or never replaced: the register's values stay.
    QCOMPARE(arquivos::NomeComparavel(guardado[0].texto()), QStringLiteral("MARIA DA SILVA"));
    QCOMPARE(entrada::DigitosDoDocumento(guardado[1].texto()),
             entrada::DigitosDoDocumento(kCpfMaria));
    QCOMPARE(entrada::DigitosDoDocumento(guardado[2].texto()),
             entrada::DigitosDoDocumento(kPisMaria));
    QCOMPARE(guardado[3].data(), QDate(1980, 3, 5));
    QCOMPARE(historicoDo7(), antes);
    // Nothing is nothing on the way in too: never the reason to refuse the file.
    QVERIFY2(dito.recusa.isEmpty(), qPrintable(dito.recusa));
    // Named: the employee and every value kept.
    const QStringList linhas =
        dito.doCadastro.filter(QStringLiteral("o servidor 00000007"), Qt::CaseInsensitive);
    QCOMPARE(linhas.size(), 1);
    for (const QString& m : mantidos)
      QVERIFY2(linhas.front().contains(m), qPrintable(linhas.front()));
  }

  // Every column of the employee register, in every import that replaces the employees: the
  // same person who comes back takes what his source brings (each value the import's own
  // declaration says comes from a column of its source) and keeps every other column as the
  // register holds it: one its source has no field for, the path's own for a new employee (a
  // flag, the session's city, a stamp), and one its source brings as nothing, which the end
  // names. A column added to the register, or an import added to the switch, is covered
  // without a word more.
  void colunaQueAFonteNaoTraz_data() {
    QTest::addColumn<int>("caminho");
    for (int i = 0; lugarDe(Caminho(i)).existe; ++i)
      if (const auto imp = lugarDe(Caminho(i)).importacao;
          imp && imp->natureza == Natureza::Substitui)
        QTest::newRow(qPrintable(imp->nome)) << i;
  }
  void colunaQueAFonteNaoTraz() {
    QFETCH(int, caminho);
    const Importacao imp = *lugarDe(Caminho(caminho)).importacao;
    QVERIFY2(imp.campos && imp.daFonte && imp.declaradas,
             "a path that replaces the employees gives its values");
    const Quem quem{QStringLiteral("MARIA DA SILVA"), kCpfMaria, kPisMaria};
    cadastro({quem.nome, kCpfMaria}, true);
    const colunas::Tabela& tabela = *colunas::ProcuraTabela(QStringLiteral("SERVIDORES"));
    // A value in every column, none an import writes, and none that says nothing; who she is
    // as she comes back.
    MarcaALinha(con(), tabela.nome, QStringLiteral("IDSERVIDOR"), QStringLiteral("00000007"),
                {{QStringLiteral("CPF"), quem.cpf},
                 {QStringLiteral("SERVIDOR"), quem.nome},
                 {QStringLiteral("PISPASEP"), quem.pis},
                 {QStringLiteral("D_NASCIMENTO"), QDate(1980, 3, 5)}});
    const auto linhaDe = [&](const QString& tabela, const QString& codigo) {
      const colunas::Tabela& t = *colunas::ProcuraTabela(tabela);
      return *con().primeira(
          QStringLiteral("SELECT * FROM %1 WHERE %2 = :C").arg(t.nome, t.chave.value(0)),
          {{QStringLiteral("C"), codigo}});
    };
    QVector<bd::Linha> cadastrosAntes;
    for (const auto& [t, codigo] : imp.cadastros) {
      MarcaALinha(con(), t, colunas::ProcuraTabela(t)->chave.value(0), codigo);
      cadastrosAntes << linhaDe(t, codigo);
    }
    const auto linhaDo7 = [&] {
      return *con().primeira(
          QStringLiteral("SELECT * FROM SERVIDORES WHERE IDSERVIDOR = '00000007'"));
    };
    const bd::Linha antes = linhaDo7();
    const int historico = historicoDo7();
    const Dito dito = imp.roda(*banco, quem);
    QVERIFY2(dito.recusa.isEmpty(), qPrintable(dito.recusa));
    const entrada::Campos campos = imp.campos(*banco, quem);
    const bd::Linha depois = linhaDo7();
    const QString linhaDoFim =
        dito.doCadastro.filter(QStringLiteral("o servidor 00000007"), Qt::CaseInsensitive).value(0);
    QStringList falhas;
    for (const colunas::Coluna& c : tabela.colunas) {
      if (tabela.chave.contains(c.nomeMaiusculo())) continue;
      const auto campo = std::find_if(campos.cbegin(), campos.cend(), [&](const entrada::Campo& x) {
        return x.coluna.compare(c.nome, Qt::CaseInsensitive) == 0;
      });
      const bool daFonte = campo != campos.cend() && campo->vinda != entrada::Vinda::Caminho;
      if (daFonte && !imp.daFonte(campo->origem))
        falhas
            << QStringLiteral("%1: vem de \"%2\", que a origem não tem").arg(c.nome, campo->origem);
      const bool toma = daFonte && campo->vinda == entrada::Vinda::Origem &&
                        !entrada::NadaDiz(tabela.nome, c.nome, campo->valor);
      const bd::Valor esperado = toma ? campo->valor : antes[c.nomeMaiusculo()];
      if (!MesmoValorNaLinha(depois[c.nomeMaiusculo()], esperado))
        falhas << QStringLiteral("%1: \"%2\", e não \"%3\" (%4)")
                      .arg(c.nome, texto(depois[c.nomeMaiusculo()]), texto(esperado),
                           toma ? QStringLiteral("a origem o traz")
                                : QStringLiteral("a origem não o traz"));
      // What the source brings as nothing is kept, and named.
      if (daFonte && !toma && !linhaDoFim.contains(palavras(c)))
        falhas << QStringLiteral("%1: mantido sem ser nomeado (%2)").arg(c.nome, linhaDoFim);
    }
    // A position, centre or work place that comes back takes its name, and keeps the rest.
    for (qsizetype i = 0; i < imp.cadastros.size(); ++i) {
      const auto& [t, codigo] = imp.cadastros[i];
      const colunas::Tabela& cadastro = *colunas::ProcuraTabela(t);
      const bd::Linha agora = linhaDe(t, codigo);
      for (qsizetype k = 2; k < cadastro.colunas.size(); ++k) {
        const QString coluna = cadastro.colunas[k].nomeMaiusculo();
        if (!cadastro.chave.contains(coluna) &&
            !MesmoValorNaLinha(agora[coluna], cadastrosAntes[i][coluna]))
          falhas << QStringLiteral("%1 %2, %3: \"%4\", e não \"%5\"")
                        .arg(t, codigo, coluna, texto(agora[coluna]),
                             texto(cadastrosAntes[i][coluna]));
      }
    }
    // What the path's own lists say its source has, it writes as its source's.
    for (const QString& coluna : imp.declaradas()) {
      const auto campo = std::find_if(campos.cbegin(), campos.cend(), [&](const entrada::Campo& x) {
        return x.coluna.compare(coluna, Qt::CaseInsensitive) == 0;
      });
      if (campo == campos.cend() || campo->vinda == entrada::Vinda::Caminho)
        falhas << QStringLiteral("%1: a origem o tem, e a importação não o escreve como dela")
                      .arg(coluna);
    }
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
    QCOMPARE(historicoDo7(), historico);
  }

  // A new employee whose source writes nothing in an identifier (zeros, masked or not; a date
  // of zeros or a blank mask where the source writes dates as text), in every import that
  // replaces the employees and reads that identifier: stored without it, never refused, and
  // named with what was written.
  void nadaDeQuemChega_data() {
    QTest::addColumn<int>("caminho");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("escrito");
    struct Caso {
      const char *caso, *coluna;
      const char16_t* escrito;
    };
    const Caso casos[] = {
        {"PIS de zeros com traço", "PISPASEP", u"000.00000.00-0"},
        {"PIS de zeros", "PISPASEP", u"00000000000"},
        {"CPF de zeros", "CPF", u"000.000.000-00"},
        {"CPF de zeros sem máscara", "CPF", u"00000000000"},
        {"nascimento de zeros", "D_NASCIMENTO", u"00/00/0000"},
        {"nascimento com a máscara em branco", "D_NASCIMENTO", u"  /  /    "},
    };
    for (int i = 0; lugarDe(Caminho(i)).existe; ++i)
      if (const auto imp = lugarDe(Caminho(i)).importacao;
          imp && imp->natureza == Natureza::Substitui)
        for (const Caso& c : casos)
          if (c.coluna != QLatin1String("D_NASCIMENTO") || imp->datasEmTexto)
            QTest::newRow(qPrintable(imp->nome + QStringLiteral(" / ") + QString::fromUtf8(c.caso)))
                << i << QString::fromLatin1(c.coluna) << QString::fromUtf16(c.escrito);
  }
  void nadaDeQuemChega() {
    QFETCH(int, caminho);
    QFETCH(QString, coluna);
    QFETCH(QString, escrito);
    const Importacao imp = *lugarDe(Caminho(caminho)).importacao;
    Quem q{QStringLiteral("MARIA DA SILVA"), kCpfMaria, kPisMaria};
    (coluna == u"CPF" ? q.cpf : coluna == u"PISPASEP" ? q.pis : q.nascimento) = escrito;
    const Dito dito = imp.roda(*banco, q);
    QVERIFY2(dito.recusa.isEmpty(), qPrintable(dito.recusa));
    const bd::Valor guardado = con().valor(
        QStringLiteral("SELECT %1 FROM SERVIDORES WHERE IDSERVIDOR = '00000007'").arg(coluna));
    QVERIFY2(entrada::NadaDiz(entrada::PessoaDoServidor(), coluna, guardado),
             qPrintable(guardado.texto()));
    const QStringList linhas =
        dito.doCadastro.filter(QStringLiteral("o servidor 00000007"), Qt::CaseInsensitive);
    QCOMPARE(linhas.size(), 1);
    QVERIFY2(linhas.front().contains(QStringLiteral("ficou sem")), qPrintable(linhas.front()));
    QVERIFY2(linhas.front().contains(QStringLiteral("\"%1\"").arg(escrito.trimmed())),
             qPrintable(linhas.front()));
  }

  // An employee the import does not bring again, named only by a consignment line not booked,
  // is not kept for it: he goes, and the line with him.
  void soOConsignadoNaoSegura_data() {
    QTest::addColumn<int>("caminho");
    for (int i = 0; lugarDe(Caminho(i)).existe; ++i)
      if (const auto imp = lugarDe(Caminho(i)).importacao)
        QTest::newRow(qPrintable(imp->nome)) << i;
  }
  void soOConsignadoNaoSegura() {
    QFETCH(int, caminho);
    const Importacao imp = *lugarDe(Caminho(caminho)).importacao;
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000008")});
    con().executar(
        QStringLiteral("INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, "
                       "N_VALOR) VALUES (8, 3, 2019, 0, 150)"));
    const QString recusa = imp.roda(*banco, {QStringLiteral("MARIA SOUZA"), kCpfMaria}).recusa;
    QVERIFY2(recusa.isEmpty(), qPrintable(recusa));
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM SERVIDORES WHERE IDSERVIDOR = '00000008'")),
             0);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM RUBRI_CONSIGNADOS")), 0);
  }

  // The rule, case by case: the document decides where both have one; a name, where either
  // lacks one and both have a name; where nothing contradicts, the same person.
  void mesmaPessoa_data() {
    QTest::addColumn<QString>("cpfA");
    QTest::addColumn<QString>("nomeA");
    QTest::addColumn<QString>("cpfB");
    QTest::addColumn<QString>("nomeB");
    QTest::addColumn<bool>("mesma");
    QTest::newRow("mesmo CPF, pontuado ou não") << kCpfJose << "JOSÉ"
                                                << "52998224725"
                                                << "JOSEFA" << true;
    QTest::newRow("CPF sem o zero da frente") << "012.345.678-90"
                                              << "ANA"
                                              << "1234567890"
                                              << "BIA" << true;
    QTest::newRow("outro CPF, mesmo nome") << kCpfJose << "JOSÉ" << kCpfMaria << "JOSÉ" << false;
    QTest::newRow("sem CPF, nome com acento, caixa e espaços")
        << ""
        << " José  da   Silva " << kCpfJose << "JOSE DA SILVA" << true;
    QTest::newRow("CPF de zeros, mesmo nome") << "000.000.000-00"
                                              << "ANA" << kCpfJose << "ANA" << true;
    QTest::newRow("CPF que não confere, mesmo nome") << "111.111.111-11"
                                                     << "ANA" << kCpfJose << "ANA" << true;
    QTest::newRow("CPF que não confere, outro nome") << "123.456.789-00"
                                                     << "ANA"
                                                     << "123.456.789-00"
                                                     << "BIA" << false;
    QTest::newRow("sem CPF, outro nome") << ""
                                         << "ANA"
                                         << ""
                                         << "ANA PAULA" << false;
    // A missing value is missing, not another person's: nothing contradicts.
    QTest::newRow("sem CPF nem nome") << ""
                                      << ""
                                      << ""
                                      << "" << true;
    QTest::newRow("sem nome nem CPF no cadastro, com os dois na importação")
        << ""
        << "" << kCpfJose << "JOSÉ" << true;
    QTest::newRow("só CPF de um lado, só nome do outro") << kCpfJose << ""
                                                         << ""
                                                         << "JOSÉ" << true;
  }
  void mesmaPessoa() {
    QFETCH(QString, cpfA);
    QFETCH(QString, nomeA);
    QFETCH(QString, cpfB);
    QFETCH(QString, nomeB);
    QFETCH(bool, mesma);
    const entrada::ChaveDaPessoa& p = entrada::PessoaDoServidor();
    const entrada::Identidade a = entrada::IdentidadeDe(p, cpfA, nomeA);
    const entrada::Identidade b = entrada::IdentidadeDe(p, cpfB, nomeB);
    QCOMPARE(entrada::MesmaPessoa(a, b), mesma);
    QCOMPARE(entrada::MesmaPessoa(b, a), mesma);
  }
};

QTEST_MAIN(TstCodigoQueVolta)
#include "tst_codigo_que_volta.moc"
