#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

#include "EntradasTeste.h"
#include "app/admin/Instalacao.h"
#include "app/dados/Leituras.h"
#include "app/dados/Linha.h"
#include "app/dados/Transacao.h"
#include "app/dados/uWin1252.h"
#include "app/entrada/Conferencia.h"
#include "app/entrada/Gravador.h"
#include "app/naturezas/Colunas.h"
#include "app/planilha/PlanilhaCsv.h"
#include "consignments/Credores.h"
#include "consignments/ImportacaoConsignados.h"
#include "imports/ImportaServidoresEstagio.h"
#include "imports/ImportaTamaril.h"
#include "imports/planilhas/ImportacaoMensal.h"
#include "imports/planilhas/ImportacaoServidores.h"
#include "imports/planilhas/ImportacaoSiope.h"
#include "registers/ConjuntoCadastro.h"
#include "rules/ImportacaoEventos.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/SessaoTeste.h"

Q_DECLARE_METATYPE(bd::Valor)

// Every inbound path checks every value it writes by the declaration of the column it goes
// into. For each path and each column it writes (each path's own list), the declaration gives
// the wrong values to put there: a character Windows-1252 lacks, an accent written apart from
// its letter, a control character, a text longer than the column, an amount beyond it or negative
// where it takes none, a rate above 100, a date of a year the system does not serve, a register
// row that does not exist. Each is refused naming where it came from (line and column, the option,
// the field), or, where the path's rule cuts it, stored cut and named; an accent apart is composed
// and stored. A name or a description that begins as a spreadsheet's formula is refused, saying
// why. A path that reads a file reads it saved as UTF-16 with its mark as well. A path, or a
// column of a path, is covered by being listed, with no test code of its own.
namespace {

using colunas::Caminho;
using namespace entradas_teste;

// One value a path reads: where it is and the register column it goes into.
struct Entrada {
  QString onde;  // "C", "NOMFUN", "--orgao"
  QString tabela, coluna;
  // The staging table's column it is read from, whose own type limits what it can hold.
  QString origemTabela = {};
};

struct Resposta {
  QString mensagem;                // the refusal, or the end message's lines; empty: silence
  std::optional<QString> gravado;  // what the column holds afterwards; none: nothing written
};

struct Caminho2 {
  QString nome;
  Caminho caminho;
  QVector<Entrada> entradas;
  // The texts by which its messages name the entry (each must be there).
  std::function<QStringList(const Entrada&, const QString& valor)> lugar;
  std::function<Resposta(const Entrada&, const QString& valor)> roda;
};

enum class Esperado { Recusa, Corte, Composto };

struct Falta {
  QString nome, valor;
  Esperado esperado;
  QString motivo = {};  // what the refusal must say, besides where
};

const colunas::Coluna& coluna(const Entrada& e) {
  return *colunas::Procura(e.tabela, e.coluna);
}

// A sound text no ASCII file can carry.
const QString kTextoUnicode = QStringLiteral("AÇÃO");

// A value that names no row of the register the column names.
QString inexistente(const colunas::Coluna& c) {
  const QString nove = QStringLiteral("9").repeated(std::max(1, std::min(c.tamanho, 3)));
  return nove;
}

// The wrong values of a column, as its declaration says, that its path's source can hold.
QVector<Falta> faltas(const Entrada& e, Caminho caminho) {
  const colunas::Coluna& c = coluna(e);
  QVector<Falta> r;
  if (!c.nomeiaTabela.isEmpty()) {
    r << Falta{QStringLiteral("linha que não existe"), inexistente(c), Esperado::Recusa};
    return r;
  }
  const colunas::Coluna* origem =
      e.origemTabela.isEmpty() ? nullptr : colunas::Procura(e.origemTabela, e.onde);
  switch (c.tipo) {
    case colunas::Tipo::Texto:
      // A column of the system's own database holds only Windows-1252 characters.
      if (!origem) {
        r << Falta{QStringLiteral("caractere que o Windows-1252 não tem"), QStringLiteral("A🌸"),
                   Esperado::Recusa};
        r << Falta{QStringLiteral("acento separado da letra"), QStringLiteral("E\u0301"),
                   Esperado::Composto};
      }
      // A tab any source can hold: no column keeps one.
      r << Falta{QStringLiteral("caractere de controle"), QStringLiteral("A\tB"), Esperado::Recusa};
      // A name begins with none of a formula's starts, a description with no "=" or "@".
      if (c.inicio == colunas::Inicio::Nome)
        r << Falta{QStringLiteral("nome que começa como fórmula"), QStringLiteral("-3 SILVA"),
                   Esperado::Recusa, QStringLiteral("planilha leria o texto como fórmula")};
      if (c.inicio == colunas::Inicio::Texto)
        r << Falta{QStringLiteral("texto que começa como fórmula"), QStringLiteral("=SOMA(A1)"),
                   Esperado::Recusa, QStringLiteral("planilha leria o texto como fórmula")};
      if (!origem || origem->tamanho > c.tamanho)
        r << Falta{QStringLiteral("maior que a coluna"), QString(c.tamanho + 1, u'A'),
                   c.corte(caminho) ? Esperado::Corte : Esperado::Recusa};
      break;
    case colunas::Tipo::Numerico:
      r << Falta{QStringLiteral("valor maior que a coluna"),
                 QStringLiteral("1") + QString(c.tamanho - c.escala, u'0') + QStringLiteral(",00"),
                 Esperado::Recusa};
      if (c.sinal != colunas::Sinal::Qualquer)
        r << Falta{QStringLiteral("valor negativo"), QStringLiteral("-1,00"), Esperado::Recusa};
      if (c.percentual)
        r << Falta{QStringLiteral("percentual acima de 100"), QStringLiteral("100,01"),
                   Esperado::Recusa};
      break;
    case colunas::Tipo::Inteiro:
      r << Falta{QStringLiteral("número maior que a coluna"), QStringLiteral("9999999999"),
                 Esperado::Recusa};
      break;
    case colunas::Tipo::Data:
      r << Falta{QStringLiteral("ano que o sistema não atende"), QStringLiteral("05/03/0020"),
                 Esperado::Recusa};
      break;
    default:
      break;
  }
  return r;
}

std::optional<QString> gravado(bd::Conexao& c, const Entrada& e, const QString& onde) {
  const auto l = c.primeira(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                .arg(coluna(e).nomeMaiusculo(), coluna(e).tabela, onde));
  if (!l) return std::nullopt;
  return (*l)[0].texto();
}

planilha::PlanilhaCsv planilhaDe(const QString& texto) {
  return PlanilhaDoArquivo(texto);
}

// --- The sheets ---

Caminho2 planilhaDeServidores(BancoTeste& banco) {
  Caminho2 c{QStringLiteral("planilha de servidores"), Caminho::PlanilhaServidores, {}, {}, {}};
  for (const importacoes::ColunaDaPlanilha& x : importacoes::ColunasDaPlanilhaServidores())
    c.entradas << Entrada{x.letras, x.tabela, x.coluna};
  c.lugar = [](const Entrada& e, const QString&) {
    return QStringList{QStringLiteral("linha 2, coluna %1").arg(e.onde)};
  };
  c.roda = [&banco](const Entrada& e, const QString& valor) {
    QMap<QString, QString> l{{"A", "12345678909"}, {"B", "7"},          {"C", "ANA"},
                             {"D", "05/03/1980"},  {"AE", "1"},         {"AH", "237"},
                             {"AS", "1"},          {"AU", "PROFESSOR"}, {"BJ", "2"},
                             {"BK", "EDUCACAO"},   {"BR", "3"},         {"BS", "ESCOLA"},
                             {"BT", "150000"}};
    l[e.onde] = valor;
    const QString texto = linhaDaPlanilha({{"A", "CPF"}}, 72) + linhaDaPlanilha(l, 72);
    const importacoes::SessaoServidores sessao{Periodo::De(1, 2020), QStringLiteral("MACEIO"),
                                               QStringLiteral("AL")};
    Resposta r;
    QString fim;
    const QString recusa = emErro([&] {
      const auto lidos = importacoes::LeServidores(planilhaDe(texto));
      fim = importacoes::GravaServidores(banco.conexao(), lidos, sessao).cortes.join(u'\n');
    });
    r.mensagem = recusa.isEmpty() ? fim : recusa;
    if (recusa.isEmpty()) r.gravado = gravado(banco.conexao(), e, QStringLiteral("1 = 1"));
    return r;
  };
  return c;
}

Caminho2 planilhaMensal(BancoTeste& banco) {
  Caminho2 c{QStringLiteral("planilha mensal"), Caminho::PlanilhaMensal, {}, {}, {}};
  c.entradas = {{QStringLiteral("E"), QStringLiteral("FINANCEIRO"), QStringLiteral("IDSERVIDOR")},
                {QStringLiteral("O"), QStringLiteral("EVENTOS"), QStringLiteral("EVENTO")},
                {QStringLiteral("P"), QStringLiteral("FINANCEIRO"), QStringLiteral("REFERENCIA")},
                {QStringLiteral("Q"), QStringLiteral("FINANCEIRO"), QStringLiteral("N_VALOR")}};
  // A line rejected names its employee; a refusal or a cut its line and column.
  c.lugar = [](const Entrada& e, const QString& valor) {
    if (e.onde == u"E")
      return QStringList{QStringLiteral("Linha 2 - Servidor : %1").arg(valor, 8, u'0')};
    return QStringList{QStringLiteral("linha 2"), QStringLiteral("coluna %1").arg(e.onde)};
  };
  c.roda = [&banco](const Entrada& e, const QString& valor) {
    QMap<QString, QString> l{{"E", "1"},  {"N", "478"},   {"O", "BONUS"},
                             {"P", "30"}, {"Q", "10,00"}, {"R", "0"}};
    l[e.onde] = valor;
    const QString texto = linhaDaPlanilha({{"A", "ORD"}}, 18) + linhaDaPlanilha(l, 18);
    Resposta r;
    QString fim;
    const QString recusa = emErro([&] {
      const auto m =
          importacoes::GravaMensal(banco.conexao(), planilhaDe(texto), Periodo::De(1, 2020), false);
      fim = m.textos().join(u'\n');
    });
    r.mensagem = recusa.isEmpty() ? fim : recusa;
    const QString onde = e.tabela == u"EVENTOS" ? QStringLiteral("IDEVENTO = '478'")
                                                : QStringLiteral("IDEVENTO = '478'");
    r.gravado = gravado(banco.conexao(), e, onde);
    return r;
  };
  return c;
}

Caminho2 planilhaSiope(const importacoes::TabelaSiope& tabela, BancoTeste& banco) {
  Caminho2 c{QStringLiteral("planilha SIOPE ") + tabela.tabela, Caminho::PlanilhaSiope, {}, {}, {}};
  c.entradas = {{QStringLiteral("A"), tabela.tabela, tabela.chave},
                {QStringLiteral("B"), tabela.tabela, tabela.texto}};
  c.lugar = [](const Entrada& e, const QString&) {
    return e.onde == u"A" ? QStringList{QStringLiteral("linha 1, coluna A")}
                          : QStringList{QStringLiteral("Linha 1")};
  };
  c.roda = [tabela, &banco](const Entrada& e, const QString& valor) {
    QMap<QString, QString> l{{"A", "101"}, {"B", "ESCOLA"}};
    l[e.onde] = valor;
    Resposta r;
    QString fim;
    const QString recusa = emErro([&] {
      const auto lida = importacoes::LeCodigosSiope(planilhaDe(linhaDaPlanilha(l, 2)), tabela);
      fim = importacoes::GravaCodigosSiope(banco.conexao(), tabela, lida.codigos)
                .cortados.join(u'\n');
    });
    r.mensagem = recusa.isEmpty() ? fim : recusa;
    r.gravado = gravado(banco.conexao(), e, QStringLiteral("1 = 1"));
    return r;
  };
  return c;
}

Caminho2 planilhaDeConsignados(consignados::Modelo modelo, BancoTeste& banco) {
  const bool mensal = modelo == consignados::Modelo::Mensal;
  Caminho2 c{mensal ? QStringLiteral("consignados mensal") : QStringLiteral("consignados simples"),
             Caminho::PlanilhaConsignados,
             {},
             {},
             {}};
  c.entradas = {{mensal ? QStringLiteral("G") : QStringLiteral("E"), QStringLiteral("FINANCEIRO"),
                 QStringLiteral("N_VALOR")},
                {mensal ? QStringLiteral("A") : QStringLiteral("B"), QStringLiteral("FINANCEIRO"),
                 QStringLiteral("IDSERVIDOR")}};
  // A rejected line names its employee and why; a refusal its line and column.
  c.lugar = [mensal](const Entrada& e, const QString& valor) {
    if (e.coluna == u"IDSERVIDOR")
      return QStringList{QStringLiteral("Servidor : %1").arg(valor, 8, u'0'),
                         QStringLiteral("servidor não cadastrado")};
    if (valor.startsWith(u'-'))
      return QStringList{QStringLiteral("Servidor : 00000007"), QStringLiteral("valor negativo")};
    return QStringList{QStringLiteral("linha %1, coluna %2").arg(mensal ? 2 : 1).arg(e.onde)};
  };
  c.roda = [modelo, &banco](const Entrada& e, const QString& valor) {
    QMap<QString, QString> l = LinhaDeConsignado(modelo);
    l[e.onde] = valor;
    Resposta r;
    QString fim;
    const QString recusa = emErro([&] {
      fim = ImportaConsignados(banco.conexao(), modelo, PlanilhaDeConsignados(modelo, l))
                .textos()
                .join(u'\n');
    });
    r.mensagem = recusa.isEmpty() ? fim : recusa;
    r.gravado = gravado(banco.conexao(), e, QStringLiteral("IDSERVIDOR = '00000007'"));
    return r;
  };
  return c;
}

// --- The older databases ---

// A value for an older column: a date as a date, anything else as text.
bd::Valor antigo(const Entrada& e, const QString& valor) {
  if (coluna(e).tipo == colunas::Tipo::Data) return leitura::Data(valor);
  return valor;
}

Caminho2 tabelaDeEstagio(BancoTeste& banco) {
  Caminho2 c{QStringLiteral("tabela IMPORTANDO_SERVIDORES"), Caminho::TabelaEstagio, {}, {}, {}};
  for (const imp::ColunaAntiga& x : imp::ColunasDoEstagio())
    c.entradas << Entrada{x.antiga, x.tabela, x.coluna, QStringLiteral("IMPORTANDO_SERVIDORES")};
  c.lugar = [](const Entrada& e, const QString&) {
    return QStringList{QStringLiteral("ORD 15, coluna %1").arg(e.onde)};
  };
  c.roda = [&banco](const Entrada& e, const QString& valor) {
    bd::Conexao& con = banco.conexao();
    con.executar(QStringLiteral("DELETE FROM IMPORTANDO_SERVIDORES"));
    con.executar(
        QStringLiteral("INSERT INTO IMPORTANDO_SERVIDORES (ORD, NOME, IDCARGO, CARGO, IDLOCACAO, "
                       "ORGAO, IDCENTRO, CENTRO) VALUES (15, 'ANA', '1', 'PROFESSOR', '1', "
                       "'ESCOLA', '1', 'EDUCACAO')"));
    con.executar(QStringLiteral("UPDATE IMPORTANDO_SERVIDORES SET %1 = :V").arg(e.onde),
                 {{QStringLiteral("V"), antigo(e, valor)}});
    Resposta r;
    r.mensagem = emErro([&] { imp::ImportaServidoresDoEstagio(con, Periodo::De(1, 2020), false); });
    r.gravado = gravado(con, e, QStringLiteral("1 = 1"));
    return r;
  };
  return c;
}

Caminho2 bancoTamaril(BancoTeste& banco) {
  Caminho2 c{QStringLiteral("banco Tamaril"), Caminho::BancoTamaril, {}, {}, {}};
  for (const imp::ColunaAntiga& x : imp::ColunasDoTamaril())
    // The codes the import maps (schooling, bond) and the identifiers, read by their kinds,
    // have matrices of their own; every other column is here.
    if (x.tabela == u"SERVIDORES" && x.coluna != u"IDESCOLARIDADE" && x.coluna != u"IDVINCULO" &&
        colunas::Procura(x.tabela, x.coluna)->natureza == arquivos::Natureza::Nenhuma &&
        colunas::Procura(x.tabela, x.coluna)->tipo != colunas::Tipo::BlobBinario)
      c.entradas << Entrada{x.antiga, x.tabela, x.coluna};
  // The employee by his code and name (the name as it came, when it is the value at fault).
  c.lugar = [](const Entrada& e, const QString&) {
    return QStringList{QStringLiteral("00000007 - "), QStringLiteral(", coluna %1").arg(e.onde)};
  };
  c.roda = [&banco](const Entrada& e, const QString& valor) {
    QMap<QString, bd::Valor> l{{"CODFUN", 7},
                               {"NOMFUN", QStringLiteral("JOAO")},
                               {"NIVELESC", QStringLiteral("05")},
                               {"SITFUN", QStringLiteral("01")}};
    l[e.onde] = antigo(e, valor);
    imp::LeituraTamaril leitura;
    leitura.servidores << linhaAntiga(l, ColunasDoTamaril());
    Resposta r;
    QString fim;
    const QString recusa = emErro([&] {
      fim = imp::ImportaServidoresTamaril(leitura, banco.conexao(), {}).ressalvas.join(u'\n');
    });
    r.mensagem = recusa.isEmpty() ? fim : recusa;
    r.gravado = gravado(banco.conexao(), e, QStringLiteral("IDSERVIDOR = '00000007'"));
    return r;
  };
  return c;
}

Caminho2 importacaoDeEventos(BancoTeste& banco) {
  Caminho2 c{QStringLiteral("importação de eventos"), Caminho::BancoTamaril, {}, {}, {}};
  c.entradas = {{QStringLiteral("DESTAB"), QStringLiteral("EVENTOS"), QStringLiteral("EVENTO")}};
  c.lugar = [](const Entrada& e, const QString&) {
    return QStringList{QStringLiteral("rubrica 500, coluna %1").arg(e.onde)};
  };
  c.roda = [&banco](const Entrada& e, const QString& valor) {
    const regras::RubricaLegada rubrica{QStringLiteral("500"), valor, Dinheiro::deCentavos(1000),
                                        Dinheiro()};
    Resposta r;
    QString fim;
    const QString recusa = emErro(
        [&] { fim = regras::ImportaEventos(banco.conexao(), {rubrica}).ressalvas.join(u'\n'); });
    r.mensagem = recusa.isEmpty() ? fim : recusa;
    r.gravado = gravado(banco.conexao(), e, QStringLiteral("IDEVENTO = '500'"));
    return r;
  };
  return c;
}

// --- The installation tool ---

Caminho2 ferramentaDeInstalacao() {
  Caminho2 c{QStringLiteral("tavor-folha-admin criar"), Caminho::Instalacao, {}, {}, {}};
  for (const instalacao::OpcaoTexto& o : instalacao::OpcoesDeTexto())
    c.entradas << Entrada{QStringLiteral("--") + o.opcao, o.tabela, o.coluna};
  c.lugar = [](const Entrada& e, const QString&) {
    return QStringList{QStringLiteral("Opção ") + e.onde};
  };
  c.roda = [](const Entrada& e, const QString& valor) {
    QTemporaryDir pasta;
    instalacao::OpcoesInstalacao o;
    Resposta r;
    for (const instalacao::OpcaoTexto& i : instalacao::OpcoesDeTexto())
      if (QStringLiteral("--") + i.opcao == e.onde) o.*i.campo = valor;
    r.mensagem = emErro([&] {
      const instalacao::OpcoesInstalacao conferidas = instalacao::ConfereCriacao(pasta.path(), o);
      for (const instalacao::OpcaoTexto& i : instalacao::OpcoesDeTexto())
        if (QStringLiteral("--") + i.opcao == e.onde) r.gravado = conferidas.*i.campo;
    });
    return r;
  };
  return c;
}

// --- A register's "Salvar" ---

Caminho2 cadastroDeCargos(BancoTeste& banco) {
  Caminho2 c{QStringLiteral("cadastro de cargos"), Caminho::Cadastro, {}, {}, {}};
  for (const char* coluna : {"CARGO", "N_CARGA_HORARIA"})
    c.entradas << Entrada{QString::fromLatin1(coluna), QStringLiteral("CARGOS"),
                          QString::fromLatin1(coluna)};
  c.entradas << Entrada{QStringLiteral("IDPCCS"), QStringLiteral("CARGOS"),
                        QStringLiteral("IDPCCS")};
  c.entradas << Entrada{QStringLiteral("D_DATA"), QStringLiteral("REFERENCIAS"),
                        QStringLiteral("D_DATA")};
  c.entradas << Entrada{QStringLiteral("N_VALOR"), QStringLiteral("REFERENCIAS"),
                        QStringLiteral("N_VALOR")};
  c.lugar = [](const Entrada& e, const QString&) { return QStringList{e.onde}; };
  c.roda = [&banco](const Entrada& e, const QString& valor) {
    cad::DescricaoConjunto d;
    d.tabela = e.tabela;
    const colunas::Tabela& t = *colunas::ProcuraTabela(e.tabela);
    QStringList nomes;
    for (const colunas::Coluna& x : t.colunas)
      if (x.tipo != colunas::Tipo::BlobBinario) nomes << x.nomeMaiusculo();
    d.sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(nomes.join(u','), e.tabela);
    d.chave = t.chave;
    // The plan the key "0001" of a value names.
    banco.conexao().executar(
        QStringLiteral("UPDATE OR INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'PLANO') "
                       "MATCHING (IDPCCS)"));
    cad::Conjunto conjunto(banco.conexao(), d);
    conjunto.abrir({});
    conjunto.novo();
    for (const QString& k : t.chave)
      conjunto.definir(k, QStringLiteral("0001"));
    const colunas::Coluna& col = coluna(e);
    bd::Valor v = valor;
    if (col.tipo == colunas::Tipo::Data) v = leitura::Data(valor);
    if (col.tipo == colunas::Tipo::Numerico) v = *leitura::Valor(valor);
    conjunto.definir(e.coluna, v);
    Resposta r;
    try {
      conjunto.postar();
      r.gravado = conjunto.texto(e.coluna);
    } catch (const cad::ErroPostagem& erro) {
      r.mensagem = erro.coluna() + QStringLiteral(": ") + erro.mensagem();
    }
    return r;
  };
  return c;
}

}  // namespace

class TstEntradasPorColuna : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;

  QVector<Caminho2> caminhos() {
    return {planilhaDeServidores(*banco),
            planilhaMensal(*banco),
            planilhaSiope(importacoes::kSiopeLocais, *banco),
            planilhaSiope(importacoes::kSiopeTiposCategoria, *banco),
            planilhaSiope(importacoes::kSiopeCategorias, *banco),
            planilhaDeConsignados(consignados::Modelo::Mensal, *banco),
            planilhaDeConsignados(consignados::Modelo::Simples, *banco),
            tabelaDeEstagio(*banco),
            bancoTamaril(*banco),
            importacaoDeEventos(*banco),
            ferramentaDeInstalacao(),
            cadastroDeCargos(*banco)};
  }

 private slots:
  void initTestCase() { PreparaSessaoTeste(); }
  void init() {
    banco.emplace();
    bd::Conexao& c = banco->conexao();
    consignados::CadastraEventos(c, consignados::Credores({750, 550, 850, 860, 870, 880}), {});
    Insere(c, EventoTeste{.id = consignados::kEventoSimples,
                          .nome = QStringLiteral("CONSIGNADO"),
                          .tipo = QStringLiteral("D")});
    c.executar(QStringLiteral("UPDATE EVENTOS SET CONSIGNADO = 'S' WHERE IDEVENTO = '088'"));
    for (const char* s : {"00000001", "00000007"})
      Insere(c, ServidorTeste{.id = QString::fromLatin1(s)});
    InsereCadastrosDasImportacoes(c);
    // The session's period, which the rows the sheets book name.
    Insere(c, PeriodoTeste{});
  }
  void cleanup() {
    banco.reset();
    GravaArquivosComo(Gravacao::SemMarca);
  }

  // Each path lists what it writes, each listed column is one the schema declares, and each
  // path has wrong values to meet (a staging column holds only what its own column can, which
  // may leave it none).
  void cadaCaminhoListaSuasColunas() {
    banco.emplace();
    for (const Caminho2& c : caminhos()) {
      QVERIFY2(!c.entradas.isEmpty(), qPrintable(c.nome));
      int n = 0;
      for (const Entrada& e : c.entradas) {
        QVERIFY2(colunas::Procura(e.tabela, e.coluna), qPrintable(e.tabela + u'.' + e.coluna));
        n += int(faltas(e, c.caminho).size());
      }
      QVERIFY2(n > 0, qPrintable(c.nome));
    }
  }

  // A birth on or after the admission, as the employee's columns declare their order: the
  // sheet refuses the line; the older database's employee is stored as it was and named.
  void datasForaDeOrdem_data() {
    QTest::addColumn<QString>("nascimento");
    QTest::addColumn<QString>("admissao");
    QTest::newRow("nascimento depois") << "02/01/1990"
                                       << "01/01/1990";
    QTest::newRow("no mesmo dia") << "01/01/1990"
                                  << "01/01/1990";
  }
  void datasForaDeOrdem() {
    QFETCH(QString, nascimento);
    QFETCH(QString, admissao);
    const QString problema = QStringLiteral("nascimento em %1, que não é antes da admissão em %2")
                                 .arg(nascimento, admissao);
    imp::LeituraTamaril leitura;
    leitura.servidores << linhaAntiga({{"CODFUN", 7},
                                       {"NOMFUN", QStringLiteral("JOAO")},
                                       {"NIVELESC", QStringLiteral("05")},
                                       {"SITFUN", QStringLiteral("01")},
                                       {"DTANAS", leitura::Data(nascimento)},
                                       {"DTAADM", leitura::Data(admissao)}},
                                      ColunasDoTamaril());
    const imp::ResultadoTamaril r = imp::ImportaServidoresTamaril(leitura, banco->conexao(), {});
    QCOMPARE(r.servidores, 1);
    QVERIFY2(r.ressalvas.join(u'\n').contains(QStringLiteral("00000007 - JOAO: ") + problema),
             qPrintable(r.ressalvas.join(u'\n')));
    QCOMPARE(*gravado(banco->conexao(),
                      {QStringLiteral("DTANAS"), QStringLiteral("SERVIDORES"),
                       QStringLiteral("D_NASCIMENTO")},
                      QStringLiteral("IDSERVIDOR = '00000007'")),
             nascimento);
  }

  // A staging ORD below one is no registration: refused naming it, and no employee nor month
  // record is written under it.
  void ordQueNaoEhMatricula() {
    bd::Conexao& con = banco->conexao();
    con.executar(
        QStringLiteral("INSERT INTO IMPORTANDO_SERVIDORES (ORD, NOME, IDCARGO, CARGO, IDLOCACAO, "
                       "ORGAO, IDCENTRO, CENTRO) VALUES (-5, 'ANA', '1', 'PROFESSOR', '1', "
                       "'ESCOLA', '1', 'EDUCACAO')"));
    const QString recusa =
        emErro([&] { imp::ImportaServidoresDoEstagio(con, Periodo::De(1, 2020), false); });
    QVERIFY2(recusa.contains(QStringLiteral("ORD -5")), qPrintable(recusa));
    QCOMPARE(con.valor(QStringLiteral("SELECT COUNT(*) FROM SERVIDORES WHERE IDSERVIDOR "
                                      "NOT IN ('00000001', '00000007')"))
                 .inteiro(),
             0);
    QCOMPARE(con.valor(QStringLiteral("SELECT COUNT(*) FROM MENSAL")).inteiro(), 0);
  }

  // A dependant of an employee code the old register lacks is left out, named: never stored
  // under an employee nobody has.
  void dependenteSemServidor() {
    imp::LeituraTamaril leitura;
    leitura.servidores << linhaAntiga({{"CODFUN", 7},
                                       {"NOMFUN", QStringLiteral("JOAO")},
                                       {"NIVELESC", QStringLiteral("05")},
                                       {"SITFUN", QStringLiteral("01")}},
                                      ColunasDoTamaril());
    leitura.dependentes << linhaAntiga(
        {{"ORDEM", 1},
         {"CODFUN", 99},
         {"NOMDEP", QStringLiteral("FILHA")},
         {"DTANAS", QDate(2010, 3, 15)}},
        {"ORDEM", "CODFUN", "NOMDEP", "DTANAS", "LOCAL", "CARTORIO", "REGISTRO", "LIVRO", "FOLHA"});
    const imp::ResultadoTamaril r = imp::ImportaServidoresTamaril(leitura, banco->conexao(), {});
    QCOMPARE(r.dependentes, 0);
    QCOMPARE(banco->conexao().valor(QStringLiteral("SELECT COUNT(*) FROM DEPENDENTES")).inteiro(),
             0);
    const QString ressalvas = r.ressalvas.join(u'\n');
    QVERIFY2(ressalvas.contains(QStringLiteral("Dependente 00000099-001 (FILHA), coluna CODFUN")) &&
                 ressalvas.contains(QStringLiteral("\"00000099\" não está cadastrado em "
                                                   "\"Servidores\"")),
             qPrintable(ressalvas));
  }

  // Zeros are "none" only in a column that may be empty (a bank of "00000"): in one that
  // must name a row (an entry's employee) they name a row that must exist like any other.
  void zerosQueNomeiam_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("recusado");
    QTest::newRow("servidor do lançamento") << "FINANCEIRO"
                                            << "IDSERVIDOR"
                                            << "00000000" << true;
    QTest::newRow("servidor do dependente") << "DEPENDENTES"
                                            << "IDSERVIDOR"
                                            << "0" << true;
    QTest::newRow("banco vazio do servidor") << "SERVIDORES"
                                             << "IDBANCO"
                                             << "00000" << false;
  }
  void zerosQueNomeiam() {
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(bool, recusado);
    entrada::Problemas problemas;
    entrada::Gravador g(banco->conexao(), Caminho::BancoAntigo, entrada::Politica::DeixaDeFora,
                        problemas);
    g.confere(tabela, {{coluna, valor}}, QStringLiteral("linha 1"));
    const QString esperado =
        QStringLiteral("Linha 1, coluna %1: \"%2\" não está cadastrado em").arg(coluna, valor);
    const QString achado = problemas.linhas(entrada::Gravidade::Recusa).join(u'\n');
    QCOMPARE(achado.startsWith(esperado), recusado);
  }

  // A row whose key a row the writer wrote holds already is named with both, in the
  // writer's words, never as the database's key refusal; where the path lets the first count
  // (insereSeNovo) it is not written, and the transaction goes on.
  void chaveRepetidaNomeiaAsDuasLinhas() {
    entrada::Problemas problemas;
    entrada::Gravador g(banco->conexao(), Caminho::PlanilhaSiope, entrada::Politica::RecusaTudo,
                        problemas);
    g.esvazia(QStringLiteral("CATEGORIATIPO"));
    const auto linha = [&](const char* onde, const char* texto) {
      return g.confere(QStringLiteral("CATEGORIATIPO"),
                       {{QStringLiteral("I_TIPO"), 7}, {QStringLiteral("TIPO"), texto}},
                       QString::fromUtf8(onde));
    };
    const entrada::LinhaConferida primeira = linha("linha 1", "A"), segunda = linha("linha 3", "B");
    QCOMPARE(segunda.chave(), QStringList{"7"});
    bd::Transacao t(banco->conexao());
    g.insere(t, primeira);
    QVERIFY(!g.insereSeNovo(t, segunda));
    try {
      g.insere(t, segunda);
      QFAIL("a chave repetida foi gravada");
    } catch (const entrada::ErroChaveRepetida& e) {
      QCOMPARE(e.texto(), QStringLiteral("Atenção, linha 1 e linha 3 dão a mesma chave (7) à "
                                         "tabela CATEGORIATIPO, que guarda uma só linha de cada. "
                                         "Nada foi gravado."));
    }
  }

  // A number an older database keeps with decimals enters a column of whole numbers only when
  // it is one: 1,5 is refused, never stored as 1.
  void inteiroComFracao_data() {
    QTest::addColumn<bd::Valor>("valor");
    QTest::addColumn<qint64>("gravado");  // -1: refused
    QTest::newRow("1,5") << bd::Valor(bd::Decimal{15, -1}) << qint64(-1);
    QTest::newRow("0,01") << bd::Valor(bd::Decimal{1, -2}) << qint64(-1);
    QTest::newRow("2,00") << bd::Valor(bd::Decimal{200, -2}) << qint64(2);
    QTest::newRow("real 2.5") << bd::Valor(2.5) << qint64(-1);
    QTest::newRow("real 3.0") << bd::Valor(3.0) << qint64(3);
    QTest::newRow("texto 4") << bd::Valor(QStringLiteral(" 4 ")) << qint64(4);
  }
  void inteiroComFracao() {
    QFETCH(bd::Valor, valor);
    QFETCH(qint64, gravado);
    const entrada::Conferido c =
        entrada::Confere(QStringLiteral("RUBRI_CONSIGNADOS"), QStringLiteral("I_PRAZO"), valor,
                         Caminho::BancoTamaril);
    if (gravado < 0) {
      QVERIFY2(c.recusa.endsWith(QStringLiteral("não é um número inteiro")), qPrintable(c.recusa));
    } else {
      QVERIFY2(!c.recusado(), qPrintable(c.recusa));
      QCOMPARE(c.valor.inteiro(), gravado);
    }
  }

  // A date given as text to the check every path makes: one written as none is none, whatever
  // the path; a text that is no date is refused as such.
  void dataEmTexto_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("gravada");  // invalid: none; 01/01/1800: refused
    QTest::newRow("zeros") << "00/00/0000" << QDate();
    QTest::newRow("máscara em branco") << "  /  /    " << QDate();
    QTest::newRow("zeros curtos") << "0/0/00" << QDate();
    QTest::newRow("data") << "05/03/1980" << QDate(1980, 3, 5);
    QTest::newRow("dia que não existe") << "31/02/1980" << QDate(1800, 1, 1);
  }
  void dataEmTexto() {
    QFETCH(QString, texto);
    QFETCH(QDate, gravada);
    for (int i = 0; i <= int(Caminho::Perfil); ++i) {
      const entrada::Conferido c = entrada::Confere(
          QStringLiteral("SERVIDORES"), QStringLiteral("D_NASCIMENTO"), texto, Caminho(i));
      if (gravada == QDate(1800, 1, 1)) {
        QVERIFY2(c.recusado(), qPrintable(texto));
        continue;
      }
      QVERIFY2(!c.recusado(), qPrintable(c.recusa));
      QCOMPARE(c.valor.nulo(), !gravada.isValid());
      if (gravada.isValid()) QCOMPARE(c.valor.data(), gravada);
    }
  }

  // A sound text with letters beyond ASCII, in a file saved as UTF-16 with its mark, is read
  // and stored as the same file saved without one, and answered alike: never as bytes of
  // another code page.
  void arquivoUnicodeLidoComoSemMarca_data() {
    QTest::addColumn<int>("caminho");
    QTest::addColumn<int>("entrada");
    banco.emplace();
    const QVector<Caminho2> todos = caminhos();
    for (int i = 0; i < todos.size(); ++i)
      for (int j = 0; j < todos[i].entradas.size(); ++j) {
        const colunas::Coluna& col = coluna(todos[i].entradas[j]);
        if (LeArquivo(todos[i].caminho) && col.tipo == colunas::Tipo::Texto &&
            col.nomeiaTabela.isEmpty() && col.tamanho >= kTextoUnicode.size())
          QTest::newRow(
              qPrintable(todos[i].nome + QStringLiteral(" / ") + todos[i].entradas[j].onde))
              << i << j;
      }
    banco.reset();
  }
  void arquivoUnicodeLidoComoSemMarca() {
    QFETCH(int, caminho);
    QFETCH(int, entrada);
    const auto roda = [&](Gravacao g) {
      init();
      GravaArquivosComo(g);
      const Caminho2 c = caminhos()[caminho];
      return c.roda(c.entradas[entrada], kTextoUnicode);
    };
    const Resposta semMarca = roda(Gravacao::SemMarca);
    // Stored (the names of the employee sheet with their accents taken off, by that sheet's
    // rule).
    QVERIFY2(semMarca.gravado, qPrintable(semMarca.mensagem));
    const Resposta utf16 = roda(Gravacao::Utf16);
    QCOMPARE(utf16.mensagem, semMarca.mensagem);
    QCOMPARE(utf16.gravado, semMarca.gravado);
  }

  // What real registers hold in a name is stored as it came on every path that writes one:
  // the "-" of a father, mother or spouse not known (alone, with blanks, repeated), a name
  // after a "-". Nothing refused, nothing cut, nothing said.
  void nomesDosRegistrosReais_data() {
    QTest::addColumn<int>("caminho");
    QTest::addColumn<int>("entrada");
    QTest::addColumn<QString>("valor");
    banco.emplace();
    const QVector<Caminho2> todos = caminhos();
    int n = 0;
    for (int i = 0; i < todos.size(); ++i)
      for (int j = 0; j < todos[i].entradas.size(); ++j) {
        if (coluna(todos[i].entradas[j]).inicio != colunas::Inicio::Nome) continue;
        ++n;
        for (const char* valor : {"-", "- ", "- -", "---", "-JOAO", "- ANA D'AVILA"})
          QTest::newRow(qPrintable(
              QStringLiteral("%1 / %2 / %3")
                  .arg(todos[i].nome, todos[i].entradas[j].onde, QString::fromLatin1(valor))))
              << i << j << QString::fromLatin1(valor);
      }
    banco.reset();
    QVERIFY(n >= 3);
  }
  void nomesDosRegistrosReais() {
    QFETCH(int, caminho);
    QFETCH(int, entrada);
    QFETCH(QString, valor);
    const Caminho2 c = caminhos()[caminho];
    const Resposta r = c.roda(c.entradas[entrada], valor);
    QCOMPARE(r.mensagem, QString());
    QVERIFY(r.gravado);
    QCOMPARE(r.gravado->trimmed(), valor.trimmed());
  }

  // A date written as nothing, as sheets write it ("00/00/0000", "  /  /    "), in every date
  // column a path reads from a file, and a name written as nothing ("-"): never refused, stored
  // as no date (the name as the register's mark of one not known).
  void nadaNaColuna_data() {
    QTest::addColumn<int>("caminho");
    QTest::addColumn<int>("entrada");
    QTest::addColumn<QString>("valor");
    banco.emplace();
    const QVector<Caminho2> todos = caminhos();
    for (int i = 0; i < todos.size(); ++i)
      for (int j = 0; j < todos[i].entradas.size(); ++j) {
        const colunas::Coluna& c = coluna(todos[i].entradas[j]);
        QStringList nadas;
        if (c.tipo == colunas::Tipo::Data && LeArquivo(todos[i].caminho))
          nadas << QStringLiteral("00/00/0000") << QStringLiteral("  /  /    ")
                << QStringLiteral("0/0/0000") << QStringLiteral("00/00/00");
        if (c.inicio == colunas::Inicio::Nome) nadas << QStringLiteral("-");
        for (const QString& v : nadas)
          QTest::newRow(qPrintable(
              QStringLiteral("%1 / %2 / \"%3\"").arg(todos[i].nome, todos[i].entradas[j].onde, v)))
              << i << j << v;
      }
    banco.reset();
  }
  void nadaNaColuna() {
    QFETCH(int, caminho);
    QFETCH(int, entrada);
    QFETCH(QString, valor);
    const Caminho2 c = caminhos()[caminho];
    const Entrada& e = c.entradas[entrada];
    const Resposta r = c.roda(e, valor);
    QVERIFY2(r.mensagem.isEmpty(), qPrintable(r.mensagem));
    if (coluna(e).tipo == colunas::Tipo::Data && r.gravado)
      QVERIFY2(r.gravado->isEmpty(), qPrintable(*r.gravado));
  }

  void valorQueAColunaNaoGuarda_data() {
    QTest::addColumn<int>("caminho");
    QTest::addColumn<int>("entrada");
    QTest::addColumn<int>("falta");
    QTest::addColumn<int>("gravacao");
    banco.emplace();
    const QVector<Caminho2> todos = caminhos();
    for (int i = 0; i < todos.size(); ++i)
      for (const Gravacao g : GravacoesDe(todos[i].caminho))
        for (int j = 0; j < todos[i].entradas.size(); ++j) {
          const QVector<Falta> f = faltas(todos[i].entradas[j], todos[i].caminho);
          for (int k = 0; k < f.size(); ++k)
            QTest::newRow(qPrintable(
                QStringLiteral("%1 / %2 / %3%4")
                    .arg(todos[i].nome, todos[i].entradas[j].onde, f[k].nome, NomeDaGravacao(g))))
                << i << j << k << int(g);
        }
    banco.reset();
  }
  void valorQueAColunaNaoGuarda() {
    QFETCH(int, caminho);
    QFETCH(int, entrada);
    QFETCH(int, falta);
    QFETCH(int, gravacao);
    GravaArquivosComo(Gravacao(gravacao));
    const Caminho2 c = caminhos()[caminho];
    const Entrada& e = c.entradas[entrada];
    const Falta f = faltas(e, c.caminho)[falta];
    const colunas::Coluna& col = coluna(e);
    const Resposta r = c.roda(e, f.valor);
    switch (f.esperado) {
      case Esperado::Recusa:
        QVERIFY2(!r.mensagem.isEmpty(), "aceito sem uma palavra");
        for (const QString& l : c.lugar(e, f.valor) + QStringList{f.motivo})
          QVERIFY2(r.mensagem.contains(l, Qt::CaseInsensitive),
                   qPrintable(l + QStringLiteral(" em: ") + r.mensagem));
        // Never stored as it came.
        QVERIFY2(!r.gravado || r.gravado->trimmed() != f.valor,
                 qPrintable(QStringLiteral("gravado: ") + *r.gravado));
        break;
      case Esperado::Corte:
        for (const QString& l : c.lugar(e, f.valor))
          QVERIFY2(r.mensagem.contains(l, Qt::CaseInsensitive),
                   qPrintable(l + QStringLiteral(" em: ") + r.mensagem));
        QVERIFY(r.gravado);
        QCOMPARE(r.gravado->size(), col.tamanho);
        break;
      case Esperado::Composto:
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        QVERIFY2(win1252::representavel(*r.gravado) && !r.gravado->contains(QChar(0x301)),
                 qPrintable(*r.gravado));
        break;
    }
  }
};

QTEST_MAIN(TstEntradasPorColuna)
#include "tst_entradas_por_coluna.moc"
