#include <QMap>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTest>
#include <functional>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/dados/uWin1252.h"
#include "app/planilha/Leiautes.h"
#include "app/planilha/PlanilhaCsv.h"
#include "consignments/Credores.h"
#include "consignments/ImportacaoConsignados.h"
#include "imports/planilhas/ImportacaoMensal.h"
#include "imports/planilhas/ImportacaoServidores.h"
#include "imports/planilhas/ImportacaoSiope.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/SessaoTeste.h"

// Every sheet fault, over every import that reads a sheet: a quote inside a cell, a quoted cell
// left open to the end, text after a closing quote, a short and a long line, a last line cut
// without its line end, two encodings in one file, a byte-order mark in the middle, UTF-16 with
// and without its mark (and with half a character), control characters and an empty file. Each
// faulty sheet is refused naming the faulty line (or, for a quote inside a cell, read line by
// line as the bytes say), and nothing is written from it: every table the import writes reads
// the same after. The faults are made from each import's layout (planilha::Leiautes) and three
// good lines of its sheet; a layout no import here reads fails the test, so a new sheet import
// is covered by listing its path.
namespace {

using Celulas = QMap<QString, QString>;

// One import that reads a sheet.
struct Caminho {
  QString nome;
  const planilha::Leiaute* leiaute;
  QString colunaTexto;                // a cell the import stores as written
  std::function<Celulas(int)> linha;  // the good data line i (1 to 3)
  std::function<void(bd::Conexao&)> prepara;
  // Runs the import on the file's bytes; the rows it stored. Throws ErroFolha when refused.
  std::function<int(bd::Conexao&, const QByteArray&)> importa;
  QStringList tabelas;  // what it writes
};

// A CPF of nine digits and its two check digits.
QString cpf(const QString& nove) {
  QString d = nove;
  for (int n = 0; n < 2; ++n) {
    int soma = 0;
    for (int i = 0; i < d.size(); ++i)
      soma += d[i].digitValue() * (d.size() + 1 - i);
    const int resto = soma % 11;
    d += QString::number(resto < 2 ? 0 : 11 - resto);
  }
  return d;
}

QString matricula(int i) {
  return QString::number(i);
}

planilha::PlanilhaCsv planilhaDe(const QByteArray& bytes) {
  return planilha::PlanilhaCsv::deBytes(bytes, QStringLiteral("planilha.csv"));
}

Caminho siope(const importacoes::TabelaSiope& tabela, const QString& primeiroCodigo) {
  return Caminho{QStringLiteral("SIOPE ") + tabela.tabela,
                 &planilha::kLeiauteSiope,
                 QStringLiteral("B"),
                 [primeiroCodigo](int i) {
                   return Celulas{{"A", QString::number(primeiroCodigo.toInt() + i)},
                                  {"B", QStringLiteral("ESCOLA %1").arg(i)}};
                 },
                 [tabela](bd::Conexao& c) {
                   c.executar(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (9, 'ANTIGO')")
                                  .arg(tabela.tabela, tabela.chave, tabela.texto));
                 },
                 [tabela](bd::Conexao& c, const QByteArray& bytes) {
                   const auto lida = importacoes::LeCodigosSiope(planilhaDe(bytes), tabela);
                   return importacoes::GravaCodigosSiope(c, tabela, lida.codigos).gravados;
                 },
                 {tabela.tabela}};
}

void servidores(bd::Conexao& c) {
  for (const char* s : {"00000001", "00000002", "00000003", "00000009"})
    Insere(c, ServidorTeste{.id = QString::fromLatin1(s)});
}

QVector<Caminho> caminhos() {
  const Periodo periodo = Periodo::De(1, 2020);
  QVector<Caminho> r{siope(importacoes::kSiopeLocais, QStringLiteral("100")),
                     siope(importacoes::kSiopeTiposCategoria, QStringLiteral("0")),
                     siope(importacoes::kSiopeCategorias, QStringLiteral("0"))};
  r << Caminho{
      QStringLiteral("planilha mensal"),
      &planilha::kLeiauteMensal,
      QStringLiteral("O"),
      [](int i) {
        return Celulas{{"E", matricula(i)}, {"N", "10"}, {"O", "BONUS"}, {"Q", "1,00"}, {"R", "0"}};
      },
      [](bd::Conexao& c) {
        servidores(c);
        Insere(c, LancamentoTeste{.servidor = "00000009",
                                  .mes = "01",
                                  .ano = "2020",
                                  .evento = "100",
                                  .valor = R("9,00")});
      },
      [periodo](bd::Conexao& c, const QByteArray& bytes) {
        return importacoes::GravaMensal(c, planilhaDe(bytes), periodo, false).lancamentos;
      },
      {QStringLiteral("FINANCEIRO"), QStringLiteral("EVENTOS")}};
  r << Caminho{QStringLiteral("planilha de servidores"),
               &planilha::kLeiauteServidores,
               QStringLiteral("C"),
               [](int i) {
                 return Celulas{{"A", cpf(QStringLiteral("12345678%1").arg(i))},
                                {"B", matricula(i)},
                                {"C", QStringLiteral("SERVIDOR %1").arg(i)},
                                {"D", "05/03/1980"},
                                {"X", "57000-000"},
                                {"AE", "1"},
                                {"AH", "237"},
                                {"AS", "1"},
                                {"AU", "PROFESSOR"},
                                {"BJ", "2"},
                                {"BK", "EDUCACAO"},
                                {"BR", "3"},
                                {"BS", "ESCOLA"},
                                {"BT", "150000"}};
               },
               [](bd::Conexao& c) {
                 InsereCadastrosDasImportacoes(c);
                 Insere(c, ServidorTeste{.id = "00000009"});
               },
               [periodo](bd::Conexao& c, const QByteArray& bytes) {
                 const importacoes::SessaoServidores sessao{periodo, QStringLiteral("MACEIO"),
                                                            QStringLiteral("AL")};
                 const auto lidos = importacoes::LeServidores(planilhaDe(bytes));
                 importacoes::ConfereServidores(c, lidos, sessao);
                 return importacoes::GravaServidores(c, lidos, sessao).servidores;
               },
               {QStringLiteral("SERVIDORES"), QStringLiteral("MENSAL"), QStringLiteral("CARGOS"),
                QStringLiteral("PCCS"), QStringLiteral("CENTROS"), QStringLiteral("LOCACOES"),
                QStringLiteral("CLASSES"), QStringLiteral("REFERENCIAS")}};
  const auto credores = consignados::Credores({750, 550, 850, 860, 870, 880});
  r << Caminho{
      QStringLiteral("planilha de consignados"),
      &planilha::kLeiauteConsignados,
      QStringLiteral("H"),
      [](int i) {
        return Celulas{{"A", matricula(i)}, {"B", "1"},
                       {"C", "2020"},       {"D", "001"},
                       {"E", "3"},          {"F", "24"},
                       {"G", "100,00"},     {"H", cpf(QStringLiteral("98765432%1").arg(i))}};
      },
      [credores](bd::Conexao& c) {
        servidores(c);
        consignados::CadastraEventos(c, credores, {});
        Insere(c, LancamentoTeste{.servidor = "00000009",
                                  .mes = "01",
                                  .ano = "2020",
                                  .evento = "751",
                                  .tipo = "D",
                                  .valor = R("9,00")});
      },
      [periodo, credores](bd::Conexao& c, const QByteArray& bytes) {
        return consignados::ImportaMensal(c, planilhaDe(bytes), periodo, credores).importados;
      },
      {QStringLiteral("FINANCEIRO"), QStringLiteral("RUBRI_CONSIGNADOS")}};
  r << Caminho{QStringLiteral("planilha simples de consignados"),
               &planilha::kLeiauteConsignadosSimples,
               QStringLiteral("C"),
               [](int i) {
                 return Celulas{{"B", matricula(i)},
                                {"C", cpf(QStringLiteral("98765432%1").arg(i))},
                                {"E", "100,00"}};
               },
               [](bd::Conexao& c) {
                 servidores(c);
                 Insere(c, EventoTeste{.id = consignados::kEventoSimples,
                                       .nome = QStringLiteral("CONSIGNADO"),
                                       .tipo = QStringLiteral("D")});
                 c.executar(QStringLiteral("UPDATE EVENTOS SET CONSIGNADO = 'S'"));
                 Insere(c, LancamentoTeste{.servidor = "00000009",
                                           .mes = "01",
                                           .ano = "2020",
                                           .evento = consignados::kEventoSimples,
                                           .tipo = "D",
                                           .valor = R("9,00")});
               },
               [periodo](bd::Conexao& c, const QByteArray& bytes) {
                 return consignados::ImportaSimples(c, planilhaDe(bytes), periodo).importados;
               },
               {QStringLiteral("FINANCEIRO"), QStringLiteral("RUBRI_CONSIGNADOS")}};
  return r;
}

// The columns a sheet of the layout is written with.
int colunasDe(const planilha::Leiaute& l) {
  return std::max(l.largura, l.lidas);
}

// A line of the cells, `colunas` wide (more when a cell lies further).
QStringList celulasDaLinha(const Celulas& celulas, int colunas) {
  QStringList campos(colunas);
  for (auto it = celulas.begin(); it != celulas.end(); ++it) {
    const int n = planilha::NumeroColuna(it.key());
    while (campos.size() < n)
      campos << QString();
    campos[n - 1] = it.value();
  }
  return campos;
}

// What a case does to the good sheet, and what it must end in.
enum class Fim {
  Lida,         // read: the three lines stored
  Recusada,     // refused naming the faulty line
  LinhaOuLida,  // read line by line (three stored), or refused naming the line
  Vazia,        // no line: refused, or read as none where the layout takes that
  NaoTexto,     // refused as no text
};

struct Caso {
  QString nome;
  Fim fim;
  // The sheet's bytes from the path and the rows of its lines (heading first, if any): the
  // faulty line is the second data line, unless the case says otherwise.
  std::function<QByteArray(const Caminho&, QVector<QStringList>&)> bytes;
  int linhaErrada = 2;  // which data line the refusal names (1 to 4)
};

QByteArray juntas(const QVector<QStringList>& linhas, const QString& fimDeLinha) {
  QString t;
  for (const QStringList& l : linhas)
    t += l.join(u';') + fimDeLinha;
  return t.toUtf8();
}

// The rows of the good sheet: heading (if the layout has one) and three data lines.
QVector<QStringList> linhasBoas(const Caminho& c) {
  QVector<QStringList> r;
  const int colunas = colunasDe(*c.leiaute);
  if (c.leiaute->primeira > 1) r << celulasDaLinha({{"A", "CABECALHO"}}, colunas);
  for (int i = 1; i <= 3; ++i)
    r << celulasDaLinha(c.linha(i), colunas);
  return r;
}

QStringList& dados(const Caminho& c, QVector<QStringList>& linhas, int i) {
  return linhas[c.leiaute->primeira - 2 + i];
}

QString& texto(const Caminho& c, QVector<QStringList>& linhas, int i) {
  return dados(c, linhas, i)[planilha::NumeroColuna(c.colunaTexto) - 1];
}

QByteArray utf16(const QString& texto, QStringEncoder::Encoding e, bool marca) {
  QStringEncoder enc(e, marca ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
  return enc.encode(texto);
}

QVector<Caso> casos() {
  const QString crlf = QStringLiteral("\r\n");
  QVector<Caso> r;
  r << Caso{QStringLiteral("bem formada"), Fim::Lida,
            [crlf](const Caminho&, QVector<QStringList>& l) { return juntas(l, crlf); }};
  r << Caso{QStringLiteral("só LF"), Fim::Lida, [](const Caminho&, QVector<QStringList>& l) {
              return juntas(l, QStringLiteral("\n"));
            }};
  r << Caso{QStringLiteral("UTF-16 com marca"), Fim::Lida,
            [crlf](const Caminho&, QVector<QStringList>& l) {
              return utf16(QString::fromUtf8(juntas(l, crlf)), QStringEncoder::Utf16LE, true);
            }};
  r << Caso{QStringLiteral("UTF-16 big endian com marca"), Fim::Lida,
            [crlf](const Caminho&, QVector<QStringList>& l) {
              return utf16(QString::fromUtf8(juntas(l, crlf)), QStringEncoder::Utf16BE, true);
            }};
  r << Caso{QStringLiteral("aspas dentro de uma célula sem aspas"), Fim::LinhaOuLida,
            [crlf](const Caminho& c, QVector<QStringList>& l) {
              texto(c, l, 2).insert(2, u'"');
              return juntas(l, crlf);
            }};
  r << Caso{QStringLiteral("aspas abertas até o fim do arquivo"), Fim::Recusada,
            [crlf](const Caminho& c, QVector<QStringList>& l) {
              texto(c, l, 2).prepend(u'"');
              return juntas(l, crlf);
            }};
  r << Caso{QStringLiteral("texto depois das aspas que fecham"), Fim::Recusada,
            [crlf](const Caminho& c, QVector<QStringList>& l) {
              QString& t = texto(c, l, 2);
              t = u'"' + t.left(2) + u'"' + t.mid(2);
              return juntas(l, crlf);
            }};
  r << Caso{QStringLiteral("linha curta"), Fim::Recusada,
            [crlf](const Caminho& c, QVector<QStringList>& l) {
              // Short of the cells every line has, or, where a line may end after any cell,
              // short of everything but its first cell.
              QStringList& d = dados(c, l, 2);
              int primeira = 1;
              while (primeira < d.size() && d[primeira - 1].isEmpty())
                ++primeira;
              d = d.mid(0, std::max(c.leiaute->minimo - 1, primeira));
              return juntas(l, crlf);
            }};
  r << Caso{QStringLiteral("linha longa"), Fim::Recusada,
            [crlf](const Caminho& c, QVector<QStringList>& l) {
              QStringList& d = dados(c, l, 2);
              while (d.size() < colunasDe(*c.leiaute))
                d << QString();
              d << QStringLiteral("36");
              return juntas(l, crlf);
            }};
  // The last line cut in the middle of the last cell it has that the import reads.
  Caso cortada{QStringLiteral("última linha cortada, sem fim de linha"), Fim::Recusada,
               [crlf](const Caminho& c, QVector<QStringList>& l) {
                 QStringList& d = dados(c, l, 3);
                 int k = std::min(int(d.size()), c.leiaute->lidas);
                 while (k > 1 && d[k - 1].isEmpty())
                   --k;
                 d = d.mid(0, k);
                 d.last() = d.last().left(std::max<qsizetype>(1, d.last().size() / 2));
                 const QByteArray b = juntas(l, crlf);
                 return b.left(b.size() - 2);
               }};
  cortada.linhaErrada = 3;
  r << cortada;
  r << Caso{QStringLiteral("UTF-8 com uma linha em Windows-1252"), Fim::Recusada,
            [crlf](const Caminho& c, QVector<QStringList>& l) {
              texto(c, l, 1) = QStringLiteral("JOSÉ");
              texto(c, l, 2) = QStringLiteral("\x01");  // marks the line's place
              texto(c, l, 3) = QStringLiteral("JOSÉ");
              QByteArray b = juntas(l, crlf);
              return b.replace('\x01', win1252::codificarOuFalhar(QStringLiteral("JOSÉ")));
            }};
  r << Caso{QStringLiteral("marca de UTF-8 no meio"), Fim::Recusada,
            [crlf](const Caminho& c, QVector<QStringList>& l) {
              dados(c, l, 2)[0].prepend(QChar(0xFEFF));
              return juntas(l, crlf);
            }};
  r << Caso{QStringLiteral("UTF-16 com metade de uma letra"), Fim::Recusada,
            [crlf](const Caminho& c, QVector<QStringList>& l) {
              texto(c, l, 2) += QChar(u'§');
              QByteArray b =
                  utf16(QString::fromUtf8(juntas(l, crlf)), QStringEncoder::Utf16LE, true);
              return b.replace(QByteArray("\xA7\x00", 2), QByteArray("\x3D\xD8", 2));
            }};
  r << Caso{QStringLiteral("UTF-16 sem marca"), Fim::NaoTexto,
            [crlf](const Caminho&, QVector<QStringList>& l) {
              return utf16(QString::fromUtf8(juntas(l, crlf)), QStringEncoder::Utf16LE, false);
            }};
  r << Caso{QStringLiteral("caractere de controle"), Fim::Recusada,
            [crlf](const Caminho& c, QVector<QStringList>& l) {
              texto(c, l, 2).insert(1, QChar(0x0C));
              return juntas(l, crlf);
            }};
  r << Caso{QStringLiteral("byte que o Windows-1252 não tem"), Fim::Recusada,
            [crlf](const Caminho& c, QVector<QStringList>& l) {
              texto(c, l, 2).insert(1, QChar(0x01));
              return juntas(l, crlf).replace('\x01', '\x81');
            }};
  r << Caso{QStringLiteral("arquivo vazio"), Fim::Vazia,
            [](const Caminho&, QVector<QStringList>&) { return QByteArray(); }};
  r << Caso{QStringLiteral("só linhas em branco"), Fim::Vazia,
            [crlf](const Caminho& c, QVector<QStringList>& l) {
              for (int i = 1; i <= 3; ++i)
                for (QString& t : dados(c, l, i))
                  t = QStringLiteral(" ");
              return juntas(l, crlf);
            }};
  return r;
}

QStringList conteudo(bd::Conexao& c, const QStringList& tabelas) {
  QStringList r;
  for (const QString& t : tabelas)
    for (const bd::Linha& l : c.consultar(QStringLiteral("SELECT * FROM ") + t)) {
      QStringList v;
      for (int i = 0; i < l.quantidade(); ++i)
        v << (l[i].nulo() ? QStringLiteral("<null>") : l[i].texto());
      r << t + u':' + v.join(u'|');
    }
  r.sort();
  return r;
}

}  // namespace

class TstPlanilhasMalformadas : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PreparaSessaoTeste(); }

  // Every layout the system declares is read by a path of the matrix.
  void todoLeiauteTemCaminho() {
    for (const planilha::Leiaute* l : planilha::Leiautes()) {
      bool coberto = false;
      for (const Caminho& c : caminhos())
        coberto = coberto || c.leiaute == l;
      QVERIFY2(coberto, qPrintable(l->nome));
    }
  }

  void matriz_data() {
    QTest::addColumn<int>("caminho");
    QTest::addColumn<int>("caso");
    const QVector<Caminho> cs = caminhos();
    const QVector<Caso> ks = casos();
    for (int i = 0; i < cs.size(); ++i)
      for (int k = 0; k < ks.size(); ++k)
        QTest::addRow("%s / %s", qPrintable(cs[i].nome), qPrintable(ks[k].nome)) << i << k;
  }
  void matriz() {
    QFETCH(int, caminho);
    QFETCH(int, caso);
    const Caminho c = caminhos()[caminho];
    const Caso k = casos()[caso];
    BancoTeste banco;
    // The period the sheets are booked into, which their rows name.
    Insere(banco.conexao(), PeriodoTeste{});
    c.prepara(banco.conexao());
    const QStringList antes = conteudo(banco.conexao(), c.tabelas);
    QVector<QStringList> linhas = linhasBoas(c);
    const QByteArray bytes = k.bytes(c, linhas);
    QString erro;
    int gravados = -1;
    try {
      gravados = c.importa(banco.conexao(), bytes);
    } catch (const ErroFolha& e) {
      erro = e.texto();
    }
    const QStringList depois = conteudo(banco.conexao(), c.tabelas);
    const int linhaErrada = c.leiaute->primeira - 1 + k.linhaErrada;
    const QRegularExpression nomeiaLinha(QStringLiteral("\\b[Ll]inha %1\\b").arg(linhaErrada));
    switch (k.fim) {
      case Fim::Lida:
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(gravados, 3);
        return;
      case Fim::LinhaOuLida:
        if (erro.isEmpty()) {
          QCOMPARE(gravados, 3);
          return;
        }
        break;
      case Fim::Vazia:
        if (c.leiaute->semDados) {
          // The layout's Part empties the registers on a sheet without a line, as the
          // question before it says: nothing is stored from it.
          QVERIFY2(erro.isEmpty(), qPrintable(erro));
          QCOMPARE(gravados, 0);
          return;
        }
        QCOMPARE(erro, planilha::kPlanilhaSemDados);
        QCOMPARE(depois, antes);
        return;
      case Fim::NaoTexto:
        QVERIFY2(erro.contains(QStringLiteral("não é um arquivo de texto")), qPrintable(erro));
        QCOMPARE(depois, antes);
        return;
      case Fim::Recusada:
        break;
    }
    QVERIFY2(!erro.isEmpty(), qPrintable(QStringLiteral("lida: %1 linhas gravadas").arg(gravados)));
    QVERIFY2(nomeiaLinha.match(erro).hasMatch(), qPrintable(erro));
    QVERIFY2(erro.endsWith(QStringLiteral("Nada foi importado.")), qPrintable(erro));
    QCOMPARE(depois, antes);
  }
};

QTEST_GUILESS_MAIN(TstPlanilhasMalformadas)
#include "tst_planilhas_malformadas.moc"
