#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/planilha/PlanilhaCsv.h"
#include "returns/ManadCsv.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace manadcsv;

namespace {

const QString kCnpj = QStringLiteral("12.345.678/0001-95");

}  // namespace

// The MANAD remuneration list on a real database.
class TstManadCsv : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  QTemporaryDir pasta;
  bd::Conexao& con() { return banco->conexao(); }
  QString caminho(const QString& mes = QStringLiteral("03")) const {
    return Caminho(pasta.path(), Periodo::LeCampos(mes, QStringLiteral("2020")));
  }

  void evento(const QString& id, const QString& classe) {
    Insere(con(), EventoTeste{.id = id});
    con().executar(QStringLiteral("UPDATE EVENTOS SET MANAD = :M WHERE IDEVENTO = :ID"),
                   {{QStringLiteral("M"), classe}, {QStringLiteral("ID"), id}});
  }
  void lancamento(const QString& servidor, const QString& evento, const char* valor,
                  const QString& tipo = QStringLiteral("D")) {
    Insere(con(), LancamentoTeste{.servidor = servidor,
                                  .mes = QStringLiteral("03"),
                                  .evento = evento,
                                  .tipo = tipo,
                                  .valor = R(valor)});
  }
  QStringList gera(const QString& mes = QStringLiteral("03")) {
    const Resultado r =
        Gera(con(), Periodo::LeCampos(mes, QStringLiteral("2020")), kCnpj, caminho(mes));
    if (!r.gravado) qWarning() << r.mensagem;
    return LinhasArquivo(caminho(mes));
  }

 private slots:
  void init() {
    banco.emplace();
    InsereCadastrosDoServidor(con());
    evento(QStringLiteral("801"), QStringLiteral("F - Faltas"));
    evento(QStringLiteral("802"), QStringLiteral("I - Indenizatórias"));
    evento(QStringLiteral("803"), {});
  }
  void cleanup() { banco.reset(); }

  void caminhoDoPeriodo() {
    QCOMPARE(Caminho(QStringLiteral("pasta"), Periodo::De(3, 2020)),
             QStringLiteral("pasta/Exportar_MANAD/MANAD_202003.csv"));
  }

  // A line break kept in a name becomes a blank, as in every ";" file: the line stays whole.
  void quebraDeLinhaNoNome() {
    Insere(con(),
           ServidorTeste{.id = QStringLiteral("000004"), .nome = QStringLiteral("ANA\r\nMARIA")});
    const QStringList l = gera();
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[1].split(u';')[2], QStringLiteral("ANA  MARIA"));
  }

  void remuneracao_data() {
    QTest::addColumn<QString>("bruto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("F e I descontados") << "3000.00"
                                       << "2650";
    QTest::newRow("meio real") << "3000.50"
                               << "3000,5";
    QTest::newRow("negativa") << "100.00"
                              << "-250";
  }
  void remuneracao() {
    QFETCH(QString, bruto);
    QFETCH(QString, esperado);
    const QString id = QStringLiteral("000001");
    Insere(con(), ServidorTeste{.id = id, .nome = QStringLiteral("ANA")});
    Insere(con(), MensalTeste{.servidor = id,
                              .mes = QStringLiteral("03"),
                              .cargo = QStringLiteral("0001"),
                              .bruto = *Dinheiro::deTexto(bruto)});
    if (bruto != u"3000.50") {
      lancamento(id, QStringLiteral("801"), "150.00");
      lancamento(id, QStringLiteral("802"), "200.00", QStringLiteral("C"));
    }
    lancamento(id, QStringLiteral("803"), "999.00");  // no class: no change
    const QStringList l = gera();
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0], kCabecalho);
    const QStringList campos = l[1].split(u';');
    QCOMPARE(campos.size(), 13);
    QCOMPARE(campos[0], QStringLiteral("202003"));
    QCOMPARE(campos[1], id);
    QCOMPARE(campos[2], QStringLiteral("ANA"));
    QCOMPARE(campos[5], QStringLiteral("PROFESSOR"));
    QCOMPARE(campos[6], QStringLiteral("04/01/2010"));
    QCOMPARE(campos[9], esperado);
    QCOMPARE(campos[10], QStringLiteral("0"));
    QCOMPARE(campos[11], kCnpj);
    QCOMPARE(campos[12], QString());
  }

  void cabecalhoExato() {
    const QStringList l = gera();
    QCOMPARE(l, QStringList{QStringLiteral(
                    "COMPETENCIA;IDSERVIDOR;NOME;PISPASEP;VINCULO;CARGO;D_ADMISSAO;AFASTAMENTO;"
                    "CODAFASTAMENTO;REMUNERACAO;DECIMO;CNPJ;")});
  }

  void semRegistroDoMes() {
    Insere(con(), ServidorTeste{.id = QStringLiteral("000002"), .nome = QStringLiteral("BIA")});
    const QStringList l = gera();
    QCOMPARE(l.size(), 2);
    const QStringList campos = l[1].split(u';');
    QCOMPARE(campos[5], QString());
    QCOMPARE(campos[9], QStringLiteral("0"));
    QCOMPARE(campos[10], QStringLiteral("0"));
  }

  void decimoTerceiro() {
    Insere(con(), ServidorTeste{.id = QStringLiteral("000002"), .nome = QStringLiteral("BIA")});
    Insere(con(), MensalTeste{.servidor = QStringLiteral("000002"),
                              .mes = QStringLiteral("13"),
                              .bruto = R("1000.00")});
    const QStringList l = gera(QStringLiteral("13"));
    QVERIFY(caminho(QStringLiteral("13")).endsWith(QStringLiteral("MANAD_202013.csv")));
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[1],
             QStringLiteral("202013;000002;BIA;;EFETIVO;;04/01/2010;;;1000;0;12.345.678/0001-95;"));
  }

  // The list writes DECIMO 0 and AFASTAMENTO and CODAFASTAMENTO empty on every line; an
  // employee paid a thirteenth salary in the period (event 200, inside the remuneration) or away
  // some day of the period's month is named at the end with what the register says, never a
  // plain success. A leave that ended before the month, or began after it, is not.
  void naoDeclaradosNomeados_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("nomeado");  // after "000001 - ANA: "; empty: nobody
    QTest::newRow("nada") << "nada" << QString();
    QTest::newRow("décimo no mês") << "decimo"
                                   << "13º salário de 1.500,00 pago na folha, dentro da "
                                      "REMUNERACAO";
    QTest::newRow("auxílio-doença") << "P1"
                                    << "auxílio-doença (P1) desde 10/03/2020, sem retorno";
    QTest::newRow("licença-maternidade")
        << "maternidade"
        << "licença-maternidade desde 05/01/2020, retorno em 04/05/2020";
    QTest::newRow("outro afastamento")
        << "R"
        << "afastamento (movimentação SEFIP R) desde 01/02/2020, retorno em 15/03/2020";
    QTest::newRow("só o primeiro dia do mês")
        << "primeiro"
        << "auxílio-doença (P1) desde 20/02/2020, retorno em 02/03/2020";
    QTest::newRow("saiu no último dia do mês")
        << "ultimo"
        << "auxílio-doença (P1) desde 31/03/2020, sem retorno";
    QTest::newRow("voltou antes do mês") << "antes" << QString();
    QTest::newRow("saiu depois do mês") << "depois" << QString();
  }
  void naoDeclaradosNomeados() {
    QFETCH(QString, caso);
    QFETCH(QString, nomeado);
    const QString id = QStringLiteral("000001");
    Insere(con(), ServidorTeste{.id = id, .nome = QStringLiteral("ANA")});
    Insere(con(), MensalTeste{.servidor = id, .mes = QStringLiteral("03"), .bruto = R("4500.00")});
    const auto sustado = [&](const char* movimento, const char* saida, const char* volta) {
      con().executar(
          QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, "
                         "MOVIMENTO_SEFIP, D_AFASTAMENTO) VALUES (:ID, '01', :M, :S)"),
          {{QStringLiteral("ID"), id},
           {QStringLiteral("M"), QString::fromLatin1(movimento)},
           {QStringLiteral("S"), QDate::fromString(QString::fromLatin1(saida), Qt::ISODate)}});
      if (volta)
        con().executar(
            QStringLiteral("UPDATE SUSTADO SET D_RETORNO = :V"),
            {{QStringLiteral("V"), QDate::fromString(QString::fromLatin1(volta), Qt::ISODate)}});
    };
    if (caso == u"decimo") lancamento(id, QStringLiteral("200"), "1500.00", QStringLiteral("C"));
    if (caso == u"P1") sustado("P1", "2020-03-10", nullptr);
    if (caso == u"R") sustado("R", "2020-02-01", "2020-03-15");
    if (caso == u"primeiro") sustado("P1", "2020-02-20", "2020-03-02");
    if (caso == u"ultimo") sustado("P1", "2020-03-31", nullptr);
    if (caso == u"antes") sustado("P1", "2020-01-10", "2020-03-01");
    if (caso == u"depois") sustado("P1", "2020-04-01", nullptr);
    if (caso == u"maternidade")
      con().executar(QStringLiteral("INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, "
                                    "D_AFASTAMENTO, D_RETORNO) VALUES (:ID, '01', '2020-01-05', "
                                    "'2020-05-04')"),
                     {{QStringLiteral("ID"), id}});
    const Resultado r = Gera(con(), Periodo::De(3, 2020), kCnpj, caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(r.mensagem, QStringLiteral("Procedimento concluído com sucesso!"));
    const QStringList campos = LinhasArquivo(caminho()).value(1).split(u';');
    QCOMPARE(campos[7], QString());
    QCOMPARE(campos[8], QString());
    QCOMPARE(campos[9], QStringLiteral("4500"));
    QCOMPARE(campos[10], QStringLiteral("0"));
    QCOMPARE(r.pendencias,
             nomeado.isEmpty()
                 ? QString()
                 : QStringLiteral("Atenção, a lista declara DECIMO 0 e AFASTAMENTO e "
                                  "CODAFASTAMENTO vazios em toda linha; o cadastro diz mais "
                                  "destes servidores:\n000001 - ANA: ") +
                       nomeado);
  }

  // A ";" inside a text is a blank, as every ";" file writes it: the columns stay in place.
  void pontoEVirgulaNoNome() {
    Insere(con(), ServidorTeste{.id = QStringLiteral("000003"), .nome = QStringLiteral("A;B")});
    const QStringList l = gera();
    QCOMPARE(l[1].split(u';').size(), 13);
    QCOMPARE(l[1].split(u';')[2], QStringLiteral("A B"));
  }

  // A name as a register may hold it: the list read back as RFC 4180 reads it has the header
  // and a record for each employee, each with the header's count of fields, and the name in
  // its field as stored: another program imports the list, and an apostrophe would be part of
  // the name.
  void nomeLidoComoRfc4180_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("lido");
    QTest::newRow("aspas no início") << "\"ZECA O FILHO"
                                     << "\"ZECA O FILHO";
    QTest::newRow("aspas no meio") << "JOSE \"ZECA\" SILVA"
                                   << "JOSE \"ZECA\" SILVA";
    QTest::newRow("mais") << "+5 SILVA"
                          << "+5 SILVA";
    QTest::newRow("menos") << "-3 SILVA"
                           << "-3 SILVA";
    QTest::newRow("arroba") << "@SUM(A1)"
                            << "@SUM(A1)";
  }
  void nomeLidoComoRfc4180() {
    QFETCH(QString, nome);
    QFETCH(QString, lido);
    Insere(con(), ServidorTeste{.id = QStringLiteral("000002"), .nome = QStringLiteral("BIA")});
    Insere(con(), ServidorTeste{.id = QStringLiteral("000003"), .nome = nome});
    QCOMPARE(gera().size(), 3);
    const planilha::PlanilhaCsv p = planilha::PlanilhaCsv::abre(caminho());
    QCOMPARE(p.ultimaLinha(), 3);
    QStringList nomes;
    for (int l = 1; l <= 3; ++l) {
      QCOMPARE(p.colunas(l), 13);
      nomes << p.celula(l, 3);
    }
    QVERIFY2(nomes.contains(lido), qPrintable(nomes.join(u'|')));
  }

  // The body's CNPJ, a PIS that is there but wrong, or a name missing refuse the list naming
  // what to correct, with the value as stored; a PIS not there is an empty column, and so is an
  // admission date not there, named after the list is written. The PIS and the CNPJ are
  // written as the registers keep them.
  void identificadores_data() {
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("pis");
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QString>("mensagem");
    const QString recusa =
        QStringLiteral("Atenção, arquivo MANAD_202003.csv não gerado. Corrija e gere de novo:\n");
    const QString perfil = recusa + QStringLiteral("Em \"perfis.ini, perfil da instalação\": ");
    const QString servidor = recusa + QStringLiteral("No cadastro do servidor:\n000001 - ANA: ");
    QTest::newRow("certos") << kCnpj << "120.56413.36-3"
                            << ""
                            << "";
    QTest::newRow("sem PIS") << kCnpj << ""
                             << ""
                             << "";
    QTest::newRow("PIS sem máscara") << kCnpj << "12056413363"
                                     << ""
                                     << "";
    QTest::newRow("PIS curto") << kCnpj << "12345"
                               << "" << servidor + "PIS \"12345\" inválido";
    QTest::newRow("CNPJ errado") << "12.345.678/0001-90"
                                 << "120.56413.36-3"
                                 << "" << perfil + "OrgaoCNPJ \"12.345.678/0001-90\" inválido";
    QTest::newRow("CNPJ vazio") << ""
                                << "120.56413.36-3"
                                << "" << perfil + "OrgaoCNPJ não informado";
    QTest::newRow("sem admissão") << kCnpj << ""
                                  << "D_ADMISSAO = NULL"
                                  << "";
    QTest::newRow("tudo de uma vez")
        << ""
        << "12345"
        << "D_ADMISSAO = NULL"
        << perfil +
               "OrgaoCNPJ não informado\nNo cadastro do servidor:\n000001 - ANA: PIS \"12345\" "
               "inválido";
    const QString semNome = recusa + QStringLiteral(
                                         "No cadastro do servidor:\n000001: nome não "
                                         "informado");
    QTest::newRow("nome em branco") << kCnpj << ""
                                    << "SERVIDOR = ' '" << semNome;
    QTest::newRow("nome só quebra de linha")
        << kCnpj << ""
        << "SERVIDOR = ASCII_CHAR(13) || ASCII_CHAR(10)" << semNome;
  }
  void identificadores() {
    QFETCH(QString, cnpj);
    QFETCH(QString, pis);
    QFETCH(QString, mudanca);
    QFETCH(QString, mensagem);
    Insere(con(), ServidorTeste{.id = QStringLiteral("000001"), .nome = QStringLiteral("ANA")});
    con().executar(QStringLiteral("UPDATE SERVIDORES SET PISPASEP = :P"),
                   {{QStringLiteral("P"), pis}});
    if (!mudanca.isEmpty()) con().executar(QStringLiteral("UPDATE SERVIDORES SET ") + mudanca);
    QVERIFY(QDir().mkpath(QFileInfo(caminho()).absolutePath()));
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = Gera(con(), Periodo::De(3, 2020), cnpj, caminho());
    QCOMPARE(r.gravado, mensagem.isEmpty());
    QCOMPARE(r.recusado, !mensagem.isEmpty());
    if (!mensagem.isEmpty()) {
      QCOMPARE(r.mensagem, mensagem);
      QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
    } else {
      const QStringList campos = LinhasArquivo(caminho()).value(1).split(u';');
      QCOMPARE(campos.value(3), pis);
      QCOMPARE(campos.value(11), cnpj);
      const bool semAdmissao = mudanca == u"D_ADMISSAO = NULL";
      QCOMPARE(campos.value(6), semAdmissao ? QString() : QStringLiteral("04/01/2010"));
      QCOMPARE(r.pendencias.startsWith(QStringLiteral(
                   "Atenção, o arquivo foi gravado com estes dados como estão no cadastro; "
                   "corrija-os e gere o arquivo de novo:\n000001 - ANA: data de admissão não "
                   "informada: D_ADMISSAO vazia na lista")),
               semAdmissao);
    }
  }

  void ordemPorNome() {
    Insere(con(), ServidorTeste{.id = QStringLiteral("000001"), .nome = QStringLiteral("ZECA")});
    Insere(con(), ServidorTeste{.id = QStringLiteral("000002"), .nome = QStringLiteral("ANA")});
    const QStringList l = gera();
    QCOMPARE(l.size(), 3);
    QCOMPARE(l[1],
             QStringLiteral("202003;000002;ANA;;EFETIVO;;04/01/2010;;;0;0;12.345.678/0001-95;"));
    QCOMPARE(l[2],
             QStringLiteral("202003;000001;ZECA;;EFETIVO;;04/01/2010;;;0;0;12.345.678/0001-95;"));
  }
};

QTEST_GUILESS_MAIN(TstManadCsv)
#include "tst_manad_csv.moc"
