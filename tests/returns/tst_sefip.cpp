#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/esquema/MovimentosAfastamento.h"
#include "returns/GeraSefip.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace sefip;

Q_DECLARE_METATYPE(retornos::Licenca)

namespace {

// A valid PIS ("123.4567d.90-c") of its own for each last digit of a registration.
QString PisValido(const QString& id) {
  const QString dez = QStringLiteral("1234567") + id.right(1) + QStringLiteral("90");
  static constexpr int kPesos[10] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  int soma = 0;
  for (int i = 0; i < 10; ++i)
    soma += (dez[i].unicode() - u'0') * kPesos[i];
  const int d = 11 - soma % 11;
  return QStringLiteral("%1.%2.%3-%4")
      .arg(dez.left(3), dez.mid(3, 5), dez.mid(8, 2))
      .arg(d >= 10 ? 0 : d);
}

const QString kCnpj = QStringLiteral("12.345.678/0001-95");

// An employee reported to the SEFIP, with what record 30 needs.
struct Empregado {
  QString id;
  QString nome = QStringLiteral("SERVIDOR DE TESTE");
  QString pis = {};  // empty: PisValido
  QString mes = QStringLiteral("03");
  QString fgts = QStringLiteral("N");
  QString categoria = QStringLiteral("12 - DEMAIS AGENTE PÚBLICO");
  QString situacao = QStringLiteral("ATIVO");
  QDate nascimento = QDate(1980, 5, 6);  // invalid: NULL
};

// The refusal of the file, naming every register and employee at fault.
QString TextoRecusado(const QStringList& linhas) {
  return QStringLiteral("Atenção, arquivo SEFIP.RE não gerado. Corrija e gere de novo:\n") +
         linhas.join(u'\n');
}

// The refusal of the employees the SEFIP cannot declare.
QString Impossiveis(const QStringList& linhas) {
  return TextoRecusado(QStringList{QStringLiteral("No cadastro do servidor:")} + linhas);
}

}  // namespace

class TstSefip : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  QTemporaryDir pasta;
  bd::Conexao& con() { return banco->conexao(); }
  QString caminho() const { return QDir(pasta.path()).filePath(kNomeArquivo); }

  void orgao() {
    Insere(con(), OrgaoTeste{.cnpj = kCnpj});
    con().executar(QStringLiteral(
        "UPDATE ORGAO SET EMPRESA = 'PREFEITURA DE TESTE', ENDERECO = 'RUA A, 1', "
        "BAIRRO = 'CENTRO', CIDADE = 'MACEIO', UF = 'AL', CEP_EMPRESA = '57000-123', "
        "TELEFONE_EMPRESA = '(82)3333-4444', CODIGO_FPAS = '582 - PADRÃO P/ORGÃOS PÚBLICOS', "
        "CODIGO_CNAE = '8411600', TIPO_INSC_RESPONSAVEL_SEFIP = '1 - CNPJ', "
        "INSCRICAO_RESPONSAVEL = '12345678000195', NOME_RESPONSAVEL = 'JOAO', "
        "NOME_CONTATO_RESP = 'MARIA', ENDERECO_RESPONSAVEL = 'RUA B, 2', "
        "BAIRRO_RESPONSAVEL = 'FAROL', CEP_RESPONSAVEL = '57051-000', "
        "CIDADE_RESPONSAVEL = 'MACEIO', UF_RESPONSAVEL = 'AL', "
        "TELEFONE_RESPONSAVEL = '(82)9999-8888', EMAIL_RESPONSAVEL = 'rh@teste.al.gov.br'"));
    con().executar(
        QStringLiteral("INSERT INTO INSS (IDINSS, D_DATA, N_INSS_RAT) VALUES "
                       "('0001', '2019-01-01', 1.50)"));
  }

  void empregado(const Empregado& e) {
    Insere(con(), ServidorTeste{.id = e.id, .nome = e.nome, .sefip = QStringLiteral("S")});
    Insere(con(), MensalTeste{.servidor = e.id, .mes = e.mes, .situacao = e.situacao});
    con().executar(QStringLiteral("UPDATE SERVIDORES SET PISPASEP = :PIS, D_NASCIMENTO = :NASC, "
                                  "CATEGORIA_SEFIP = :CAT, OCORRENCIA = '' WHERE IDSERVIDOR = :ID"),
                   {{QStringLiteral("PIS"), e.pis.isEmpty() ? PisValido(e.id) : e.pis},
                    {QStringLiteral("NASC"), e.nascimento},
                    {QStringLiteral("CAT"), e.categoria},
                    {QStringLiteral("ID"), e.id}});
    con().executar(QStringLiteral("UPDATE MENSAL SET FGTS = :F, D_OPCAOFGTS = '2010-02-01' "
                                  "WHERE IDSERVIDOR = :ID"),
                   {{QStringLiteral("F"), e.fgts}, {QStringLiteral("ID"), e.id}});
  }

  void lancamento(const QString& id, const QString& evento, const char* valor,
                  const QString& tipo = QStringLiteral("C"), const QString& mes = "03") {
    Insere(con(),
           LancamentoTeste{
               .servidor = id, .mes = mes, .evento = evento, .tipo = tipo, .valor = R(valor)});
  }

  // Credits of 1.000,00 of which 50,00 of family allowance.
  void fixturaPadrao(const QString& mes = QStringLiteral("03")) {
    orgao();
    empregado({.id = QStringLiteral("00000001"), .mes = mes});
    lancamento(QStringLiteral("00000001"), QStringLiteral("101"), "950,00", "C", mes);
    lancamento(QStringLiteral("00000001"), QStringLiteral("898"), "50,00", "C", mes);
  }

  Pedido pedido(const QString& mes = QStringLiteral("03"), int percentual = 100) {
    Pedido p;
    p.periodo = Periodo::LeCampos(mes, QStringLiteral("2020"));
    p.percentual = percentual;
    return p;
  }

  Resultado gera(const Pedido& p) { return GeraPeriodo(con(), p, caminho()); }

  QStringList registros30() {
    QStringList r;
    for (const QString& l : LinhasArquivo(caminho()))
      if (l.startsWith(u"30")) r << l;
    return r;
  }

 private slots:
  void init() {
    banco.emplace();
    QFile::remove(caminho());
  }
  void cleanup() { banco.reset(); }

  void selecaoVaziaQuatroRegistros() {
    orgao();
    const Resultado r = gera(pedido());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(r.mensagem, QStringLiteral("Arquivo SEFIP.RE gerado com sucesso!"));
    const QStringList l = LinhasArquivo(caminho());
    QCOMPARE(l.size(), 4);
    QStringList tipos;
    for (const QString& x : l) {
      QCOMPARE(x.size(), 360);
      QCOMPARE(x.back(), QChar(u'*'));
      tipos << x.left(2);
    }
    QCOMPARE(tipos, QStringList({"00", "10", "12", "90"}));
  }

  void basePeloPercentual_data() {
    QTest::addColumn<int>("percentual");
    QTest::addColumn<QString>("base");
    QTest::newRow("100 %") << 100 << "000000000095000";
    QTest::newRow("50 %") << 50 << "000000000045000";
  }
  void basePeloPercentual() {
    QFETCH(int, percentual);
    QFETCH(QString, base);
    fixturaPadrao();
    // Kept out of the SEFIP: counts nowhere.
    Insere(con(), EventoTeste{.id = QStringLiteral("150")});
    con().executar(QStringLiteral("UPDATE EVENTOS SET TIRASEFIP = 'S' WHERE IDEVENTO = '150'"));
    lancamento(QStringLiteral("00000001"), QStringLiteral("150"), "300,00");
    const Resultado r = gera(pedido(QStringLiteral("03"), percentual));
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    const QStringList l = LinhasArquivo(caminho());
    QCOMPARE(Trecho(l[1], 235, 249), QStringLiteral("000000000005000"));
    QCOMPARE(Trecho(registros30().value(0), 168, 182), base);
  }

  void deducaoBaixaSoAMensal() {
    Insere(con(), EventoTeste{.id = QStringLiteral("401"), .tipo = QStringLiteral("D")});
    con().executar(QStringLiteral("UPDATE EVENTOS SET DEDUZSEFIP = 'S' WHERE IDEVENTO = '401'"));
    fixturaPadrao();
    lancamento(QStringLiteral("00000001"), QStringLiteral("401"), "100,00", "D");
    QVERIFY(gera(pedido()).gravado);
    QCOMPARE(Trecho(registros30().value(0), 168, 182), QStringLiteral("000000000085000"));

    // The thirteenth-salary file over the same lines of period 13.
    empregado({.id = QStringLiteral("00000002"), .mes = QStringLiteral("13")});
    lancamento(QStringLiteral("00000002"), QStringLiteral("200"), "1000,00", "C", "13");
    lancamento(QStringLiteral("00000002"), QStringLiteral("401"), "100,00", "D", "13");
    const Resultado r = gera(pedido(QStringLiteral("13")));
    QCOMPARE(r.mensagem, QStringLiteral("Arquivo SEFIP.RE Décimo, gerado com sucesso!"));
    const QString l30 = registros30().value(0);
    QCOMPARE(Trecho(l30, 168, 197), QString(30, u'0'));
    QCOMPARE(Trecho(l30, 232, 246), QStringLiteral("000000000100000"));
  }

  void decimoTerceiroDoMes() {
    fixturaPadrao();
    lancamento(QStringLiteral("00000001"), QStringLiteral("200"), "400,00");
    QVERIFY(gera(pedido()).gravado);
    QCOMPARE(Trecho(registros30().value(0), 183, 197), QStringLiteral("000000000040000"));
  }

  // The month's file declares the lines of every payroll whose SEFIP month is its
  // competence: the thirteenth salary period 13 paid (its SEFIP month 12) goes into the
  // thirteenth-salary amount of December's record 30, a complementary payroll's pay into its
  // remuneration; a payroll of another competence changes nothing.
  void linhasDasFolhasDaCompetencia_data() {
    QTest::addColumn<QString>("periodo");
    QTest::addColumn<QString>("mesSefip");
    QTest::addColumn<QString>("remuneracao");  // positions 168-182
    QTest::addColumn<QString>("decimo");       // positions 183-197
    QTest::newRow("13 of competence 12") << "13"
                                         << "12"
                                         << "000000000095000"
                                         << "000000000100000";
    QTest::newRow("14 of competence 12") << "14"
                                         << "12"
                                         << "000000000125000"
                                         << "000000000100000";
    QTest::newRow("14 of competence 11") << "14"
                                         << "11"
                                         << "000000000095000"
                                         << "000000000000000";
  }
  void linhasDasFolhasDaCompetencia() {
    QFETCH(QString, periodo);
    QFETCH(QString, mesSefip);
    QFETCH(QString, remuneracao);
    QFETCH(QString, decimo);
    const QString id = QStringLiteral("00000001"), dezembro = QStringLiteral("12");
    fixturaPadrao(dezembro);
    QVERIFY(gera(pedido(dezembro)).gravado);
    const QString antes = registros30().value(0);
    QCOMPARE(Trecho(antes, 168, 182), QStringLiteral("000000000095000"));
    QCOMPARE(Trecho(antes, 183, 197), QString(15, u'0'));

    Insere(con(), PeriodoTeste{.mes = periodo,
                               .mesInformacao = dezembro,
                               .anoInformacao = QStringLiteral("2020"),
                               .mesSefip = mesSefip,
                               .anoSefip = QStringLiteral("2020")});
    Insere(con(), MensalTeste{.servidor = id, .mes = periodo});
    lancamento(id, QStringLiteral("200"), "1000,00", "C", periodo);
    lancamento(id, QStringLiteral("995"), "80,00", "D", periodo);
    if (periodo != u"13") lancamento(id, QStringLiteral("101"), "300,00", "C", periodo);
    QFile::remove(caminho());
    QVERIFY(gera(pedido(dezembro)).gravado);
    const QString depois = registros30().value(0);
    QCOMPARE(Trecho(depois, 168, 182), remuneracao);
    QCOMPARE(Trecho(depois, 183, 197), decimo);
  }

  // The movements of one register row, by its kind, code and dates, in the file of a
  // competence: "código data" as the file writes them, in order.
  void movimentosDoRegistro_data() {
    QTest::addColumn<int>("ordem");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QDate>("retorno");
    QTest::addColumn<QDate>("competencia");
    QTest::addColumn<QStringList>("esperados");
    QTest::addColumn<QString>("aviso");  // the start of what the end names; empty: nothing
    using D = QDate;
    const D out19(2019, 10, 31), nov19(2019, 11, 30), nov20(2020, 11, 30), dez20(2020, 12, 31);
    QTest::newRow("licença-maternidade")
        << 1 << "Q1" << D(2019, 10, 1) << D() << out19 << QStringList{"Q1 30092019"} << "";
    QTest::newRow("volta da licença-maternidade")
        << 2 << "Z1" << D(2019, 10, 20) << D() << out19 << QStringList{"Z1 19102019"} << "";
    QTest::newRow("P3 de 10 dias") << 3 << "P3" << D(2019, 10, 5) << D(2019, 10, 15) << out19
                                   << QStringList{"P3 04102019"} << "";
    QTest::newRow("volta do P3") << 4 << "P3" << D(2019, 10, 15) << D() << out19
                                 << QStringList{"Z5 14102019"} << "";
    // 30 days typed "P3": the payroll paid 15 and the INSS the rest, which "P3" does not say.
    QTest::newRow("P3 de 30 dias")
        << 3 << "P3" << D(2019, 10, 1) << D(2019, 10, 31) << out19 << QStringList{"P3 30092019"}
        << "afastamento 01 de 01/10/2019 a 30/10/2019 (30 dias) declarado \"P3\", que é de até "
           "15 dias, mas passa deles: o INSS paga desde 16/10/2019";
    QTest::newRow("P3 de 30 dias, num arquivo depois dele")
        << 3 << "P3" << D(2019, 10, 1) << D(2019, 10, 31) << nov19 << QStringList{"P3 30092019"}
        << "";
    // Away from 20/10: the employer pays 20/10 to 03/11, the INSS from 04/11.
    QTest::newRow("P1 de 40 dias, no arquivo de outubro")
        << 3 << "P1" << D(2019, 10, 20) << D(2019, 11, 29) << out19 << QStringList{} << "";
    QTest::newRow("P1 de 40 dias, no arquivo de novembro")
        << 3 << "P1" << D(2019, 10, 20) << D(2019, 11, 29) << nov19 << QStringList{"P1 03112019"}
        << "";
    QTest::newRow("P1 sem retorno")
        << 3 << "P1" << D(2019, 10, 1) << D() << out19 << QStringList{"P1 15102019"} << "";
    QTest::newRow("P1 de 15 dias")
        << 3 << "P1" << D(2019, 10, 1) << D(2019, 10, 16) << out19 << QStringList{"P1 30092019"}
        << "afastamento 01 de 01/10/2019 a 15/10/2019 (15 dias) declarado \"P1\", que é de mais "
           "de 15 dias, mas o empregador pagou todos eles";
    QTest::newRow("P1 desde novembro de 2020")
        << 3 << "P1" << D(2020, 11, 5) << D(2020, 12, 10) << nov20
        << QStringList{"P3 04112020", "Z5 19112020", "P1 19112020"} << "";
    // By the sickness's own dates, every file alike: its employer's days end in November 2020.
    QTest::newRow("P1 de outubro a novembro de 2020")
        << 3 << "P1" << D(2020, 10, 20) << D(2020, 12, 10) << dez20
        << QStringList{"P3 19102020", "Z5 03112020", "P1 03112020"} << "";
    QTest::newRow("P1 de outubro de 2020, num arquivo de dezembro")
        << 3 << "P1" << D(2020, 10, 1) << D(2020, 11, 10) << dez20 << QStringList{"P1 15102020"}
        << "";
    QTest::newRow("volta do P1") << 4 << "P1" << D(2020, 12, 10) << D() << dez20
                                 << QStringList{"Z5 09122020"} << "";
    for (const char* c : {"P2", "X", "Y"})
      QTest::newRow(c) << 3 << QString::fromLatin1(c) << D(2020, 11, 5) << D(2020, 12, 10) << nov20
                       << QStringList{QStringLiteral("%1 04112020").arg(QString::fromLatin1(c))}
                       << "";
  }
  void movimentosDoRegistro() {
    QFETCH(int, ordem);
    QFETCH(QString, codigo);
    QFETCH(QDate, data);
    QFETCH(QDate, retorno);
    QFETCH(QDate, competencia);
    QFETCH(QStringList, esperados);
    QFETCH(QString, aviso);
    QStringList feitos, avisos;
    for (const sefip::Movimento& m : sefip::MovimentosDoRegistro(
             ordem, codigo, data, retorno, QStringLiteral("01"), competencia)) {
      feitos << m.codigo + u' ' + m.data.toString(QStringLiteral("ddMMyyyy"));
      if (!m.aviso.isEmpty()) avisos << m.aviso;
    }
    QCOMPARE(feitos, esperados);
    if (aviso.isEmpty()) {
      QCOMPARE(avisos, QStringList());
    } else {
      QCOMPARE(avisos.size(), 1);
      QVERIFY2(avisos[0].startsWith(aviso), qPrintable(avisos[0]));
    }
  }

  // A month's file declares the leaves of its competence only: a maternity leave still running
  // at its end; not one of an earlier year, nor a sickness that ended the month before.
  void movimentos() {
    fixturaPadrao();
    con().executar(QStringLiteral(
        "INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES "
        "('00000001', '01', '2018-02-01', '2018-06-01')"));
    con().executar(QStringLiteral(
        "INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES "
        "('00000001', '02', '2020-03-10', '2020-07-08')"));
    con().executar(QStringLiteral(
        "INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, MOVIMENTO_SEFIP) "
        "VALUES ('00000001', '01', '2020-01-05', '2020-02-04', 'P1')"));
    QVERIFY(gera(pedido()).gravado);
    QStringList movs;
    const QStringList l = LinhasArquivo(caminho());
    for (const QString& x : l)
      if (x.startsWith(u"32")) movs << Trecho(x, 124, 133);
    // Dated the day before the register's date, as the SEFIP takes a start: the last day worked.
    QCOMPARE(movs, QStringList({"Q109032020"}));
    QCOMPARE(l.size(), 4 + 1 + 1);
    QVERIFY(l[3].startsWith(u"30"));
  }

  // What each file declares of one leave of each kind the register keeps (every absence's
  // movement, and the maternity leave), away from 20/10/2020 and back on 10/01/2021: nothing
  // before its start; its start in October and repeated in every month after while it goes on;
  // its return in January; nothing in February. A sickness the INSS pays after the employer's
  // 15 days (20/10 to 03/11) declares them first apart ("P3" and "Z5"), in the files of their
  // own days.
  void movimentosDaCompetencia_data() {
    QTest::addColumn<retornos::Licenca>("licenca");
    QTest::addColumn<QStringList>("meses");  // from September 2020 to February 2021, "|" apart
    const QDate inicio(2020, 10, 20), retorno(2021, 1, 10);
    const auto linha = [&](const QString& nome, const retornos::Licenca& l, const QString& ini,
                           const QString& volta) {
      QTest::newRow(qPrintable(nome))
          << l
          << QStringList{QString(), ini, ini, ini, ini + u' ' + volta + QStringLiteral(" 09012021"),
                         QString()};
    };
    for (const afastamento::Movimento& m : afastamento::Movimentos()) {
      const retornos::Licenca l{false, m.codigo, QStringLiteral("01"), inicio, retorno};
      if (m.sefipDiasDoEmpregador.isEmpty()) {
        linha(m.codigo, l, m.codigo + QStringLiteral(" 19102020"), m.retornoSefip);
        continue;
      }
      const QString doEmpregador =
          m.sefipDiasDoEmpregador + QStringLiteral(" 19102020 ") + m.retornoSefip + u' ';
      const QString inss = m.codigo + QStringLiteral(" 03112020");
      QTest::newRow(qPrintable(m.codigo))
          << l
          << QStringList{QString(),
                         m.sefipDiasDoEmpregador + QStringLiteral(" 19102020"),
                         doEmpregador + QStringLiteral("03112020 ") + inss,
                         inss,
                         inss + u' ' + m.retornoSefip + QStringLiteral(" 09012021"),
                         QString()};
    }
    const afastamento::Maternidade& q = afastamento::LicencaMaternidade();
    linha(QStringLiteral("licença-maternidade"), {true, {}, QStringLiteral("01"), inicio, retorno},
          q.codigoSefip + QStringLiteral(" 19102020"), q.retornoSefip);
  }
  void movimentosDaCompetencia() {
    QFETCH(retornos::Licenca, licenca);
    QFETCH(QStringList, meses);
    Periodo competencia = Periodo::De(9, 2020);
    for (const QString& esperado : meses) {
      QStringList feitos;
      for (const sefip::Movimento& m : MovimentosDaCompetencia(licenca, competencia.ultimoDia()))
        feitos << m.codigo + u' ' + m.data.toString(QStringLiteral("ddMMyyyy"));
      QCOMPARE(feitos.join(u' '), esperado);
      competencia = competencia.seguinte();
    }
  }

  // Three months' files of the same workers, as the payroll leaves them: each carries what its
  // competence needs. ANA, away sick from 10/06 (the employer paid to 24/06, the INSS from
  // 25/06) and back on 20/08: her start in June, July and August, July "SUSTADO" without pay and
  // declared all the same, her return in August. BIA, with a maternity leave of 2018 and a leave
  // without pay of 2019 that no file declares, and a sickness of 10 days within July (start and
  // return in July's file alone). CAIO, "SUSTADO" in July with pay and no leave: left out and
  // named.
  void movimentosDeTresCompetencias() {
    orgao();
    const QStringList meses{QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08")};
    const QString ana = QStringLiteral("00000001"), bia = QStringLiteral("00000002"),
                  caio = QStringLiteral("00000003");
    for (const auto& [id, nome] : {std::pair{ana, "ANA"}, {bia, "BIA"}, {caio, "CAIO"}}) {
      empregado({.id = id, .nome = QString::fromLatin1(nome), .mes = meses[0]});
      for (const QString& mes : meses.mid(1))
        Insere(con(), MensalTeste{.servidor = id,
                                  .mes = mes,
                                  .situacao = mes == u"07" && id != bia ? QStringLiteral("SUSTADO")
                                                                        : QStringLiteral("ATIVO")});
      for (const QString& mes : meses)
        if (id != ana || mes != u"07") lancamento(id, QStringLiteral("101"), "1000,00", "C", mes);
    }
    for (const char* sql :
         {"INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, "
          "MOVIMENTO_SEFIP) VALUES ('00000001', '01', '2020-06-10', '2020-08-20', 'P1')",
          "INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES "
          "('00000002', '01', '2018-02-01', '2018-06-01')",
          "INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, "
          "MOVIMENTO_SEFIP) VALUES ('00000002', '01', '2019-03-01', '2019-05-01', 'X')",
          "INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, "
          "MOVIMENTO_SEFIP) VALUES ('00000002', '02', '2020-07-06', '2020-07-16', 'P3')"})
      con().executar(QString::fromLatin1(sql));
    const QString pago = QStringLiteral("000000000100000"), zero = QString(15, u'0');
    const QMap<QString, QStringList> esperados{
        {meses[0], {"ANA " + pago, "P1 24062020", "BIA " + pago, "CAIO " + pago}},
        {meses[1], {"ANA " + zero, "P1 24062020", "BIA " + pago, "P3 05072020", "Z5 15072020"}},
        {meses[2], {"ANA " + pago, "P1 24062020", "Z5 19082020", "BIA " + pago, "CAIO " + pago}}};
    for (const QString& mes : meses) {
      QFile::remove(caminho());
      const Resultado r = gera(pedido(mes));
      QVERIFY2(r.gravado, qPrintable(r.mensagem));
      QStringList declarados;
      for (const QString& l : LinhasArquivo(caminho())) {
        if (l.startsWith(u"30"))
          declarados << Trecho(l, 54, 123).trimmed() + u' ' + Trecho(l, 168, 182);
        if (l.startsWith(u"32")) declarados << Trecho(l, 124, 125) + u' ' + Trecho(l, 126, 133);
      }
      QCOMPARE(declarados, esperados[mes]);
      QCOMPARE(r.deixados, mes == u"07" ? QStringList{"00000003 - CAIO: situação SUSTADO na "
                                                      "folha, sem afastamento na competência"}
                                        : QStringList());
    }
  }

  // The thirteenth's file (competence 13) declares the thirteenth salary and no movement: a
  // worker away sick all December, whose thirteenth's month is "SUSTADO", is in it with the
  // thirteenth paid him; one paid none is not, nor named.
  void decimoDoAfastadoSemMovimentos() {
    orgao();
    const QString mes = QStringLiteral("13");
    empregado({.id = QStringLiteral("00000001"),
               .nome = QStringLiteral("ANA"),
               .mes = mes,
               .situacao = QStringLiteral("SUSTADO")});
    lancamento(QStringLiteral("00000001"), QStringLiteral("200"), "1000,00", "C", mes);
    empregado({.id = QStringLiteral("00000002"),
               .nome = QStringLiteral("BIA"),
               .mes = mes,
               .situacao = QStringLiteral("SUSTADO")});
    for (const char* sql :
         {"INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, MOVIMENTO_SEFIP) VALUES "
          "('00000001', '01', '2020-11-20', 'P1')",
          "INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, MOVIMENTO_SEFIP) VALUES "
          "('00000002', '01', '2020-10-01', 'X')"})
      con().executar(QString::fromLatin1(sql));
    const Resultado r = gera(pedido(mes));
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QVERIFY(r.deixados.isEmpty());
    const QStringList l = LinhasArquivo(caminho());
    QCOMPARE(l.size(), 4 + 1);
    const QString ana = registros30().value(0);
    QCOMPARE(Trecho(ana, 54, 56), QStringLiteral("ANA"));
    QCOMPARE(Trecho(ana, 232, 246), QStringLiteral("000000000100000"));
  }

  // An absence without its SEFIP movement code would be a record 32 with a blank code: the
  // run is refused naming the employee and the absence, and an earlier file stays.
  void afastamentoSemCodigoRecusa_data() {
    QTest::addColumn<QString>("codigo");
    QTest::newRow("nulo") << QString();
    QTest::newRow("vazio") << QStringLiteral("");
    QTest::newRow("em branco") << QStringLiteral("  ");
  }
  void afastamentoSemCodigoRecusa() {
    QFETCH(QString, codigo);
    orgao();
    empregado({.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    con().executar(
        QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, "
                       "MOVIMENTO_SEFIP) VALUES ('00000001', '02', '2020-01-05', NULL, :C)"),
        {{QStringLiteral("C"), codigo.isNull() ? bd::Valor() : bd::Valor(codigo)}});
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = gera(pedido());
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem, Impossiveis({"00000001 - ANA: afastamento 02 de 05/01/2020 sem código "
                                      "de movimentação SEFIP"}));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // The worker's name keeps to printable ASCII.
  // The worker's name keeps to printable ASCII, in upper case, trimmed, with single blanks,
  // in the month's file and in the thirteenth's.
  void nomeComoOLeiautePede_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("fora do leiaute") << "03"
                                     << "NUÑEZ D’AVILA – FILHO"
                                     << "NUNEZ D'AVILA - FILHO";
    QTest::newRow("minúsculas") << "03"
                                << "joao da silva sauro"
                                << "JOAO DA SILVA SAURO";
    QTest::newRow("branco à frente") << "03"
                                     << " MARIA D'ARC"
                                     << "MARIA D'ARC";
    QTest::newRow("décimo, brancos e acentos") << "13"
                                               << "  joão   da  conceição "
                                               << "JOAO DA CONCEICAO";
  }
  void nomeComoOLeiautePede() {
    QFETCH(QString, mes);
    QFETCH(QString, nome);
    QFETCH(QString, esperado);
    orgao();
    empregado({.id = QStringLiteral("00000001"), .nome = nome, .mes = mes});
    const Resultado r = gera(pedido(mes));
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(Trecho(registros30().value(0), 54, 123), esperado.leftJustified(70));
  }

  // A PIS that is missing or fails its check digit refuses the run naming each employee;
  // nothing is written as zeros, and an earlier file stays.
  void pisRecusado_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("pis");
    QTest::addColumn<QString>("problema");
    QTest::newRow("nulo") << "03" << QString() << "PIS não informado";
    QTest::newRow("vazio") << "03"
                           << ""
                           << "PIS não informado";
    QTest::newRow("brancos") << "03"
                             << "   "
                             << "PIS não informado";
    QTest::newRow("curto") << "03"
                           << "12345"
                           << "PIS \"12345\" inválido";
    QTest::newRow("dígito errado") << "03"
                                   << "123.45671.90-1"
                                   << "PIS \"123.45671.90-1\" inválido";
    QTest::newRow("zeros, mensal") << "03"
                                   << "000.00000.00.0"
                                   << "PIS \"000.00000.00.0\" inválido";
    QTest::newRow("zeros, décimo") << "13"
                                   << "000.00000.00.0"
                                   << "PIS \"000.00000.00.0\" inválido";
    QTest::newRow("curto, décimo") << "13"
                                   << "12345"
                                   << "PIS \"12345\" inválido";
  }
  void pisRecusado() {
    QFETCH(QString, mes);
    QFETCH(QString, pis);
    QFETCH(QString, problema);
    orgao();
    empregado({.id = QStringLiteral("00000001"), .mes = mes});
    for (const char* id : {"00000002", "00000003"}) {
      empregado({.id = QString::fromLatin1(id), .nome = QStringLiteral("BIA"), .mes = mes});
      con().executar(QStringLiteral("UPDATE SERVIDORES SET PISPASEP = :P WHERE IDSERVIDOR = :ID"),
                     {{QStringLiteral("P"), pis.isNull() ? bd::Valor() : bd::Valor(pis)},
                      {QStringLiteral("ID"), QString::fromLatin1(id)}});
    }
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = gera(pedido(mes));
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem,
             Impossiveis({"00000002 - BIA: " + problema, "00000003 - BIA: " + problema}));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // The file is in the order of the PIS's digits, however each was typed: a PIS kept without
  // its mask ("12300000000") comes before "123.45671.90-6", as its digits say.
  void ordemPelosDigitosDoPis() {
    orgao();
    empregado({.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    empregado({.id = QStringLiteral("00000002"),
               .nome = QStringLiteral("BIA"),
               .pis = QStringLiteral("12300000000")});
    empregado({.id = QStringLiteral("00000003"),
               .nome = QStringLiteral("CAIO"),
               .pis = QStringLiteral("120.56413.36-3")});
    const Resultado r = gera(pedido());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QStringList ordem;
    for (const QString& l : registros30())
      ordem << Trecho(l, 33, 43) + u' ' + Trecho(l, 54, 57).trimmed();
    QCOMPARE(ordem, QStringList({"12056413363 CAIO", "12300000000 BIA", "12345671906 ANA"}));
  }

  // The body's CNPJ and the responsible's inscription are checked before anything is
  // written, naming where they are corrected.
  void inscricoesDoOrgao_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("mensagem");
    const QString orgao = QStringLiteral("Em \"Órgão Público\": ");
    const QString responsavel = QStringLiteral("Em \"Órgão Público, aba Responsável SEFIP\": ");
    QTest::newRow("CNPJ vazio") << "UPDATE ORGAO SET IDORGAO = ''"
                                << TextoRecusado({orgao + "CNPJ do órgão não informado"});
    QTest::newRow("CNPJ em branco") << "UPDATE ORGAO SET IDORGAO = '   '"
                                    << TextoRecusado({orgao + "CNPJ do órgão não informado"});
    QTest::newRow("CNPJ com dígito errado")
        << "UPDATE ORGAO SET IDORGAO = '12.345.678/0001-90'"
        << TextoRecusado({orgao + "CNPJ do órgão \"12.345.678/0001-90\" inválido"});
    QTest::newRow("CNPJ zeros") << "UPDATE ORGAO SET IDORGAO = '00.000.000/0000-00'"
                                << TextoRecusado(
                                       {orgao + "CNPJ do órgão \"00.000.000/0000-00\" inválido"});
    QTest::newRow("responsável CNPJ errado")
        << "UPDATE ORGAO SET INSCRICAO_RESPONSAVEL = '12345678000190'"
        << TextoRecusado(
               {responsavel + "Número de inscrição do responsável \"12345678000190\" inválido"});
    QTest::newRow("responsável CPF errado")
        << "UPDATE ORGAO SET TIPO_INSC_RESPONSAVEL_SEFIP = '3 - CPF', "
           "INSCRICAO_RESPONSAVEL = '123.456.789-00'"
        << TextoRecusado(
               {responsavel + "Número de inscrição do responsável \"123.456.789-00\" inválido"});
    QTest::newRow("responsável CEI curto")
        << "UPDATE ORGAO SET TIPO_INSC_RESPONSAVEL_SEFIP = '2 - CEI', "
           "INSCRICAO_RESPONSAVEL = '12.345.67890/1'"
        << TextoRecusado(
               {responsavel +
                "Número de inscrição do responsável \"12.345.67890/1\" deve ter 12 dígitos"});
    QTest::newRow("responsável sem tipo")
        << "UPDATE ORGAO SET TIPO_INSC_RESPONSAVEL_SEFIP = NULL"
        << TextoRecusado({responsavel + "Tipo de inscrição do responsável não informado"});
    QTest::newRow("responsável de outro tipo")
        << "UPDATE ORGAO SET TIPO_INSC_RESPONSAVEL_SEFIP = '4 - CPF'"
        << TextoRecusado(
               {responsavel +
                "Tipo de inscrição do responsável \"4 - CPF\" não é 1 - CNPJ, 2 - CEI ou 3 - "
                "CPF"});
  }
  void inscricoesDoOrgao() {
    QFETCH(QString, sql);
    QFETCH(QString, mensagem);
    orgao();
    empregado({.id = QStringLiteral("00000001")});
    con().executar(sql);
    QVERIFY(GravaAnterior(caminho()));
    for (const char* mes : {"03", "13"}) {
      const Resultado r = gera(pedido(QString::fromLatin1(mes)));
      QVERIFY(!r.gravado);
      QCOMPARE(r.mensagem, mensagem);
    }
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // Dates that make an employee impossible refuse the run, naming each employee and every
  // fault he has.
  void datasImpossiveis_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("problema");
    QTest::newRow("admissão nula") << "UPDATE SERVIDORES SET D_ADMISSAO = NULL"
                                   << "data de admissão não informada";
    QTest::newRow("demissão antes da admissão")
        << "UPDATE SERVIDORES SET D_DEMISSAO = '2009-12-31'"
        << "data de demissão 31/12/2009 anterior à admissão 04/01/2010";
    QTest::newRow("nascimento nulo") << "UPDATE SERVIDORES SET D_NASCIMENTO = NULL"
                                     << "data de nascimento não informada";
    QTest::newRow("nascimento e PIS")
        << "UPDATE SERVIDORES SET D_NASCIMENTO = NULL, PISPASEP = NULL"
        << "data de nascimento não informada; PIS não informado";
    QTest::newRow("admissão nula e sem nascimento")
        << "UPDATE SERVIDORES SET D_ADMISSAO = NULL, D_NASCIMENTO = NULL"
        << "data de admissão não informada; data de nascimento não informada";
  }
  void datasImpossiveis() {
    QFETCH(QString, sql);
    QFETCH(QString, problema);
    orgao();
    empregado({.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    empregado({.id = QStringLiteral("00000002"), .nome = QStringLiteral("BIA")});
    lancamento(QStringLiteral("00000002"), QStringLiteral("101"), "950,00");
    con().executar(sql + QStringLiteral(" WHERE IDSERVIDOR = '00000002'"));
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = gera(pedido());
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem, Impossiveis({"00000002 - BIA: " + problema}));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // What the file cannot carry of a worker refuses it naming him, with the value as stored:
  // born on or after the admission, without a SEFIP category (blank positions 52-53), a
  // registration with a letter.
  void trabalhadorImpossivel_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QString>("problema");
    QTest::newRow("nascido depois da admissão")
        << "00000002"
        << "D_NASCIMENTO = '2011-05-06'"
        << "00000002 - BIA: data de nascimento 06/05/2011 não é anterior à admissão 04/01/2010";
    QTest::newRow("nascido no dia da admissão")
        << "00000002"
        << "D_NASCIMENTO = '2010-01-04'"
        << "00000002 - BIA: data de nascimento 04/01/2010 não é anterior à admissão 04/01/2010";
    QTest::newRow("categoria nula") << "00000002"
                                    << "CATEGORIA_SEFIP = NULL"
                                    << "00000002 - BIA: Código da categoria SEFIP não informado";
    QTest::newRow("categoria em branco")
        << "00000002"
        << "CATEGORIA_SEFIP = '  '"
        << "00000002 - BIA: Código da categoria SEFIP não informado";
    QTest::newRow("matrícula com letra")
        << "0000002A"
        << "SEFIP = 'S'"
        << "0000002A - BIA: Matrícula \"0000002A\" aceita somente números";
    QTest::newRow("nome e categoria")
        << "00000002"
        << "SERVIDOR = '', CATEGORIA_SEFIP = NULL"
        << "00000002: Código da categoria SEFIP não informado; Nome do trabalhador não informado";
  }
  void trabalhadorImpossivel() {
    QFETCH(QString, id);
    QFETCH(QString, ajuste);
    QFETCH(QString, problema);
    orgao();
    empregado({.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    empregado({.id = id, .nome = QStringLiteral("BIA"), .pis = PisValido(QStringLiteral("2"))});
    con().executar(QStringLiteral("UPDATE SERVIDORES SET %1 WHERE IDSERVIDOR = :ID").arg(ajuste),
                   {{QStringLiteral("ID"), id}});
    // The thirteenth's file over the same employees.
    for (const QString& servidor : {QStringLiteral("00000001"), id})
      Insere(con(), MensalTeste{.servidor = servidor, .mes = QStringLiteral("13")});
    QVERIFY(GravaAnterior(caminho()));
    for (const char* mes : {"03", "13"}) {
      const Resultado r = gera(pedido(QString::fromLatin1(mes)));
      QVERIFY(!r.gravado);
      QCOMPARE(r.mensagem, Impossiveis({problema}));
    }
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // The file identifies a worker by his PIS: two people under one (a typing error) are refused
  // naming both; one person's two bonds (the same name, however typed) are both declared.
  void umPisDuasPessoas_data() {
    QTest::addColumn<QString>("nome2");
    QTest::addColumn<bool>("recusa");
    QTest::newRow("duas pessoas") << "BIA SOUZA" << true;
    QTest::newRow("uma pessoa, dois vínculos") << " Ana  Líma " << false;
  }
  void umPisDuasPessoas() {
    QFETCH(QString, nome2);
    QFETCH(bool, recusa);
    orgao();
    const QString pis = PisValido(QStringLiteral("1"));
    empregado({.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA LIMA"), .pis = pis});
    empregado({.id = QStringLiteral("00000002"), .nome = nome2, .pis = QString(pis).remove(u'.')});
    const Resultado r = gera(pedido());
    if (!recusa) {
      QVERIFY2(r.gravado, qPrintable(r.mensagem));
      QCOMPARE(registros30().size(), 2);
      return;
    }
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem,
             TextoRecusado({QStringLiteral("PIS \"%1\" em nomes diferentes (duas pessoas não têm o "
                                           "mesmo PIS): 00000001 - ANA LIMA; 00000002 - BIA SOUZA")
                                .arg(PisValido(QStringLiteral("1")))}));
    QVERIFY(!QFile::exists(caminho()));
  }

  // Dismissed before the competence and paid in it: not declared, and named with the reason;
  // one dismissed within the competence is declared.
  void demitidoAntesDaCompetencia() {
    orgao();
    const auto pago = [&](const QString& id) { lancamento(id, QStringLiteral("101"), "1000,00"); };
    for (const char* id : {"00000001", "00000002", "00000003"}) {
      empregado({.id = QString::fromLatin1(id), .nome = QStringLiteral("SERVIDOR %1").arg(id)});
      pago(QString::fromLatin1(id));
    }
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET D_DEMISSAO = '2020-02-29' WHERE IDSERVIDOR = '00000002'"));
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET D_DEMISSAO = '2020-03-01' WHERE IDSERVIDOR = '00000003'"));
    const Resultado r = gera(pedido());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(registros30().size(), 2);
    QCOMPARE(r.deixados, QStringList{"00000002 - SERVIDOR 00000002: demitido em 29/02/2020, "
                                     "antes da competência"});
  }

  // Dismissed within the competence: declared with his pay and without the dismissal movement,
  // whose code (the cause of the dismissal) the register does not keep; the file names him for
  // the clerk to type it in the SEFIP program. A dismissal after the competence is no
  // movement of its month.
  void demitidoNaCompetenciaNomeado_data() {
    QTest::addColumn<QDate>("demissao");
    QTest::addColumn<bool>("nomeado");
    QTest::newRow("primeiro dia") << QDate(2020, 3, 1) << true;
    QTest::newRow("no meio") << QDate(2020, 3, 22) << true;
    QTest::newRow("último dia") << QDate(2020, 3, 31) << true;
    QTest::newRow("mês seguinte") << QDate(2020, 4, 1) << false;
  }
  void demitidoNaCompetenciaNomeado() {
    QFETCH(QDate, demissao);
    QFETCH(bool, nomeado);
    fixturaPadrao();
    empregado({.id = QStringLiteral("00000002"), .nome = QStringLiteral("JOSE")});
    lancamento(QStringLiteral("00000002"), QStringLiteral("101"), "1000,00");
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = :D WHERE IDSERVIDOR = '00000002'"),
        {{QStringLiteral("D"), demissao}});
    const Resultado r = gera(pedido());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(r.trabalhadores, 2);
    QVERIFY(r.deixados.isEmpty());
    const QString data = demissao.toString(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(r.ressalvas,
             nomeado ? QStringList{QStringLiteral(
                                       "00000002 - JOSE: demitido em %1: o arquivo declara a "
                                       "remuneração do mês sem a movimentação da rescisão, cujo "
                                       "código é o motivo da demissão, que o cadastro não "
                                       "guarda; informe no programa SEFIP a movimentação (o "
                                       "código do motivo e a data %1) antes de transmitir")
                                       .arg(data)}
                     : QStringList());
    // His pay is declared all the same.
    QCOMPARE(Trecho(registros30().value(1), 168, 182), QStringLiteral("000000000100000"));
  }

  // The body's CEP and telephone are read from their digits, whatever punctuation they were
  // stored with: the mask's positions of another punctuation would cut them.
  void cepETelefoneDeOutraPontuacao() {
    orgao();
    con().executar(QStringLiteral(
        "UPDATE ORGAO SET CEP_EMPRESA = '57.000-123', CEP_RESPONSAVEL = '57.051-000', "
        "TELEFONE_EMPRESA = '(82)99876-5432', TELEFONE_RESPONSAVEL = '82 3333 4444'"));
    QVERIFY(gera(pedido()).gravado);
    const QStringList l = LinhasArquivo(caminho());
    QCOMPARE(Trecho(l[0], 190, 197), QStringLiteral("57051000"));
    QCOMPARE(Trecho(l[0], 220, 231), QStringLiteral("  8233334444"));
    QCOMPARE(Trecho(l[1], 164, 171), QStringLiteral("57000123"));
    QCOMPARE(Trecho(l[1], 194, 205), QStringLiteral(" 82998765432"));
  }

  // A later payroll whose competence typed is no month was left out of every month's file in
  // silence: the month's file is written, and its end message names the period and quotes
  // what its row holds.
  void competenciaQueNaoEMes() {
    fixturaPadrao();
    Insere(con(), PeriodoTeste{.mes = QStringLiteral("14"),
                               .mesSefip = QStringLiteral("13"),
                               .anoSefip = QStringLiteral("2020")});
    Insere(con(), MensalTeste{.servidor = QStringLiteral("00000001"), .mes = QStringLiteral("14")});
    lancamento(QStringLiteral("00000001"), QStringLiteral("101"), "300,00", "C",
               QStringLiteral("14"));
    const Resultado r = gera(pedido());
    QVERIFY(r.gravado);
    QCOMPARE(r.deixados.size(), 1);
    QVERIFY2(r.deixados[0].contains(QStringLiteral(
                 "a folha 14/2020 não tem competência SEFIP em Parâmetros: \"Mês SEFIP\" "
                 "\"13\" e \"Ano SEFIP\" \"2020\" não são um mês")),
             qPrintable(r.deixados[0]));
    QCOMPARE(Trecho(registros30().value(0), 168, 182), QStringLiteral("000000000095000"));
  }

  // Paid in the period and left out on purpose: the file is written and every such employee is
  // named with the reason; one left out without pay is not.
  void deixadosComRemuneracao() {
    orgao();
    const auto pago = [&](const QString& id) { lancamento(id, QStringLiteral("101"), "1000,00"); };
    empregado({.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    pago(QStringLiteral("00000001"));
    empregado({.id = QStringLiteral("00000002"), .nome = QStringLiteral("BIA")});
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET D_ADMISSAO = '2020-04-15' WHERE IDSERVIDOR = '00000002'"));
    pago(QStringLiteral("00000002"));
    empregado({.id = QStringLiteral("00000003"), .nome = QStringLiteral("CAIO")});
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SEFIP = 'N' WHERE IDSERVIDOR = '00000003'"));
    pago(QStringLiteral("00000003"));
    empregado({.id = QStringLiteral("00000004"),
               .nome = QStringLiteral("DORA"),
               .situacao = QStringLiteral("SUSTADO")});
    pago(QStringLiteral("00000004"));
    empregado({.id = QStringLiteral("00000005"),
               .nome = QStringLiteral("EDU"),
               .situacao = QStringLiteral("DEMITIDO")});
    pago(QStringLiteral("00000005"));
    // Left out, not paid (no line, or a line kept out of the SEFIP): not named.
    empregado({.id = QStringLiteral("00000006"),
               .nome = QStringLiteral("FABIO"),
               .situacao = QStringLiteral("DEMITIDO")});
    Insere(con(), EventoTeste{.id = QStringLiteral("150")});
    con().executar(QStringLiteral("UPDATE EVENTOS SET TIRASEFIP = 'S' WHERE IDEVENTO = '150'"));
    lancamento(QStringLiteral("00000006"), QStringLiteral("150"), "300,00");
    // Not declared, and with dates the file could not take: left out, not refused.
    empregado({.id = QStringLiteral("00000007"),
               .nome = QStringLiteral("GIL"),
               .pis = QStringLiteral("12345"),
               .nascimento = QDate()});
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SEFIP = NULL WHERE IDSERVIDOR = '00000007'"));
    pago(QStringLiteral("00000007"));

    const Resultado r = gera(pedido());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(r.mensagem, QStringLiteral("Arquivo SEFIP.RE gerado com sucesso!"));
    QCOMPARE(r.trabalhadores, 1);
    QCOMPARE(registros30().size(), 1);
    const QStringList esperados = {
        "00000002 - BIA: admitido em 15/04/2020, depois da competência",
        "00000003 - CAIO: não declarado à SEFIP no cadastro (campo SEFIP)",
        "00000004 - DORA: situação SUSTADO na folha, sem afastamento na competência",
        "00000005 - EDU: situação DEMITIDO na folha",
        "00000007 - GIL: não declarado à SEFIP no cadastro (campo SEFIP)"};
    QCOMPARE(r.deixados, esperados);
    QCOMPARE(AvisoDeixados(r.deixados, Periodo::De(3, 2020)),
             "\n\nAtenção, servidores com remuneração na folha 03/2020 que não entraram no "
             "arquivo:\n" +
                 esperados.join(u'\n'));
    QCOMPARE(AvisoDeixados({}, Periodo::De(3, 2020)), QString());
  }

  // A month that pays the own scheme and not the INSS, marked for the SEFIP, is declared as
  // marked (the register's choice) and named by the end message; one that also pays the INSS,
  // or pays only the INSS, is not.
  void regimeProprioMarcadoParaSefip() {
    orgao();
    for (const auto& [id, nome, inss, rpps] :
         {std::tuple{"00000001", "ANA", "N", "S"}, std::tuple{"00000002", "BIA", "S", "S"},
          std::tuple{"00000003", "CAIO", "S", "N"}, std::tuple{"00000004", "DORA", "", "S"}}) {
      empregado({.id = QString::fromLatin1(id), .nome = QString::fromLatin1(nome)});
      con().executar(QStringLiteral("UPDATE MENSAL SET DESCONTA_INSS = :I, DESCONTA_RPPS = :R "
                                    "WHERE IDSERVIDOR = :ID"),
                     {{QStringLiteral("I"), QString::fromLatin1(inss)},
                      {QStringLiteral("R"), QString::fromLatin1(rpps)},
                      {QStringLiteral("ID"), QString::fromLatin1(id)}});
      lancamento(QString::fromLatin1(id), QStringLiteral("101"), "1000,00");
    }
    const Resultado r = gera(pedido());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(r.trabalhadores, 4);
    QCOMPARE(r.regimeProprio, QStringList({"00000001 - ANA", "00000004 - DORA"}));
    QCOMPARE(AvisoRegimeProprio(r.regimeProprio),
             QStringLiteral("\n\nAtenção, estes servidores entraram no arquivo: cada um "
                            "desconta RPPS e não desconta INSS (regime próprio) e está "
                            "marcado para a SEFIP, que calcula INSS sobre o que declara; se é "
                            "do regime próprio, desmarque SEFIP no cadastro do servidor e gere "
                            "o arquivo de novo:\n00000001 - ANA\n00000004 - DORA"));
    QCOMPARE(AvisoRegimeProprio({}), QString());
  }

  void nomeEmBrancoRecusaEGuardaOArquivoAnterior() {
    orgao();
    for (int i = 1; i <= 3; ++i)
      empregado({.id = QStringLiteral("0000000%1").arg(i),
                 .nome = i == 3 ? QStringLiteral("   ") : QStringLiteral("SERVIDOR")});
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = gera(pedido());
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem, Impossiveis({"00000003: Nome do trabalhador não informado"}));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  void dataDaPrevidencia_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("mensagem");
    const QString base = TextoRecusado({QStringLiteral(
        "Em \"Gerar Arquivo SEFIP\": Data para recolhimento da Previdência Social deve ser "
        "posterior a ")});
    QTest::newRow("mensal dia 10") << "12" << QDate(2021, 1, 10) << base + "10/01/2021";
    QTest::newRow("mensal dia 11") << "12" << QDate(2021, 1, 11) << "";
    QTest::newRow("décimo 20/12") << "13" << QDate(2020, 12, 20) << base + "20/12/2020";
    QTest::newRow("décimo 21/12") << "13" << QDate(2020, 12, 21) << "";
  }
  void dataDaPrevidencia() {
    QFETCH(QString, mes);
    QFETCH(QDate, data);
    QFETCH(QString, mensagem);
    orgao();
    Pedido p = pedido(mes);
    p.cabecalho.previdencia = u'2';
    p.cabecalho.dataPrevidencia = data;
    const Resultado r = gera(p);
    QCOMPARE(r.gravado, mensagem.isEmpty());
    if (!mensagem.isEmpty()) QCOMPARE(r.mensagem, mensagem);
  }

  void datasDoDialogo() {
    Pedido p = pedido(QStringLiteral("13"));
    QVERIFY(!ConfereDatas(p));
    p.cabecalho.fgts = u'2';
    QCOMPARE(ConfereDatas(p)->mensagem,
             QStringLiteral("Atenção, informe data para recolhimento do FGTS"));
    p.cabecalho.dataFgts = QDate(2020, 12, 31);
    QCOMPARE(ConfereDatas(p)->mensagem,
             QStringLiteral("Atenção, data para recolhimento do FGTS inválida. A data informada "
                            "deve ser maior que a competência."));
    p.cabecalho.dataFgts = QDate(2021, 1, 1);
    QVERIFY(!ConfereDatas(p));
    p.cabecalho.previdencia = u'3';
    QCOMPARE(ConfereDatas(p)->mensagem,
             QStringLiteral("Atenção, informe data para recolhimento da PREVIDÊNCIA SOCIAL"));
    QVERIFY(ConfereDatas(p)->previdencia);
  }

  // A refusal of the responsible says where it is kept.
  void recusasDoOrgao_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("mensagem");
    const QString orgao = QStringLiteral("Em \"Órgão Público\": ");
    const QString responsavel = QStringLiteral("Em \"Órgão Público, aba Responsável SEFIP\": ");
    QTest::newRow("inscrição")
        << "UPDATE ORGAO SET INSCRICAO_RESPONSAVEL = '..'"
        << "03"
        << TextoRecusado({responsavel + "Número de inscrição do responsável \"..\" inválido"});
    QTest::newRow("contato décimo")
        << "UPDATE ORGAO SET NOME_CONTATO_RESP = ' '"
        << "13" << TextoRecusado({responsavel + "Nome do contato do responsável não informado"});
    QTest::newRow("CEP responsável")
        << "UPDATE ORGAO SET CEP_RESPONSAVEL = '57051-00'"
        << "03"
        << TextoRecusado({responsavel + "CEP do responsável \"57051-00\" deve ter 8 dígitos"});
    // Every fault at once.
    QTest::newRow("órgão sem responsável")
        << "UPDATE ORGAO SET INSCRICAO_RESPONSAVEL = NULL, NOME_RESPONSAVEL = NULL, "
           "NOME_CONTATO_RESP = NULL, ENDERECO_RESPONSAVEL = NULL, BAIRRO_RESPONSAVEL = NULL, "
           "CEP_RESPONSAVEL = NULL, CIDADE_RESPONSAVEL = NULL, EMAIL_RESPONSAVEL = NULL"
        << "03"
        << TextoRecusado(
               {responsavel +
                "Número de inscrição do responsável não informado; Nome do responsável não "
                "informado; Nome do contato do responsável não informado; Endereço do "
                "responsável não informado; Bairro do responsável não informado; CEP do "
                "responsável não informado; Nome da cidade do responsável não informado; "
                "E-mail do responsável não informado"});
    QTest::newRow("CEP empresa") << "UPDATE ORGAO SET CEP_EMPRESA = NULL"
                                 << "03" << TextoRecusado({orgao + "CEP da empresa não informado"});
    QTest::newRow("FPAS") << "UPDATE ORGAO SET CODIGO_FPAS = NULL"
                          << "03" << TextoRecusado({orgao + "FPAS não informado"});
    // A CNAE the RAIS refuses is not written in the SEFIP either.
    QTest::newRow("CNAE de cinco dígitos")
        << "UPDATE ORGAO SET CODIGO_CNAE = '84116'"
        << "03" << TextoRecusado({orgao + "CNAE \"84116\" deve ter 7 dígitos"});
    QTest::newRow("responsável e empresa")
        << "UPDATE ORGAO SET CEP_RESPONSAVEL = '5705', BAIRRO = NULL"
        << "13"
        << TextoRecusado({responsavel + "CEP do responsável \"5705\" deve ter 8 dígitos",
                          orgao + "Bairro da empresa não informado"});
  }
  void recusasDoOrgao() {
    QFETCH(QString, sql);
    QFETCH(QString, mes);
    QFETCH(QString, mensagem);
    orgao();
    con().executar(sql);
    const Resultado r = gera(pedido(mes));
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem, mensagem);
    QVERIFY(!QFile::exists(caminho()));
  }

  void ratDeDezRecusado() {
    orgao();
    con().executar(QStringLiteral("UPDATE INSS SET N_INSS_RAT = 10"));
    const Resultado r = gera(pedido());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.contains(u"RAT"), qPrintable(r.mensagem));
  }

  void baseNegativaRecusada() {
    fixturaPadrao();
    const Resultado r = gera(pedido(QStringLiteral("03"), 0));
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.startsWith(Impossiveis({"00000001 - SERVIDOR DE TESTE: "})),
             qPrintable(r.mensagem));
    QVERIFY2(r.mensagem.contains(QStringLiteral("base de remuneração: valor -50,00 negativo, e o "
                                                "campo \"Remuneração sem 13º\" não tem sinal")),
             qPrintable(r.mensagem));
  }

  // A negative entry is refused naming the employee and its event, though the base that sums
  // it is still positive: leaving it out would change the base in silence. In the month's file
  // and in the thirteenth's alike.
  void lancamentoNegativoRecusado() {
    for (const char* mes : {"03", "13"}) {
      init();
      const QString m = QString::fromLatin1(mes);
      fixturaPadrao(m);
      Insere(con(), EventoTeste{.id = QStringLiteral("777"), .nome = QStringLiteral("ESTORNO")});
      lancamento(QStringLiteral("00000001"), QStringLiteral("777"), "-99,00", "C", m);
      QVERIFY(GravaAnterior(caminho()));
      const Resultado r = gera(pedido(m));
      QVERIFY(!r.gravado);
      const QString campo = m == u"13" ? QStringLiteral("Base de cálculo 13º")
                                       : QStringLiteral("Remuneração sem 13º");
      QCOMPARE(r.mensagem,
               Impossiveis({QStringLiteral("00000001 - SERVIDOR DE TESTE: evento 777 - ESTORNO: "
                                           "valor -99,00 negativo, e o campo \"%1\" não tem sinal")
                                .arg(campo)}));
      QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
    }
  }

  // The category is the code that begins the register's choice, two digits whatever was typed:
  // a bare "1" is the employee's "01" (with his FGTS option date); a code with a letter is
  // refused.
  void categoriaPeloCodigo_data() {
    QTest::addColumn<QString>("categoria");
    QTest::addColumn<QString>("escrita");  // empty: refused
    QTest::newRow("da lista") << "01 - EMPREGADO"
                              << "01";
    QTest::newRow("só o código") << "1"
                                 << "01";
    QTest::newRow("código sem zero e nome") << "1 - EMPREGADO"
                                            << "01";
    QTest::newRow("dois dígitos") << "12"
                                  << "12";
    QTest::newRow("com letra") << "A1 - EMPREGADO" << QString();
    QTest::newRow("três dígitos") << "101" << QString();
  }
  void categoriaPeloCodigo() {
    QFETCH(QString, categoria);
    QFETCH(QString, escrita);
    orgao();
    empregado({.id = QStringLiteral("00000001"), .categoria = categoria});
    lancamento(QStringLiteral("00000001"), QStringLiteral("101"), "950,00");
    const Resultado r = gera(pedido());
    QCOMPARE(r.gravado, !escrita.isEmpty());
    if (escrita.isEmpty()) {
      QVERIFY2(r.mensagem.contains(QStringLiteral("00000001 - SERVIDOR DE TESTE: Código da "
                                                  "categoria SEFIP \"%1\"")
                                       .arg(CodigoDaEscolha(categoria))),
               qPrintable(r.mensagem));
      return;
    }
    const QString r30 = registros30().value(0);
    QCOMPARE(r30.mid(51, 2), escrita);
    // The FGTS option date goes with the employee's category, however it was typed.
    QCOMPARE(r30.mid(146, 8), escrita == u"01" ? QStringLiteral("01022010") : QString(8, u' '));
  }

  // The FPAS is the three digits that begin the register's choice.
  void fpasDeTresDigitos_data() {
    QTest::addColumn<QString>("fpas");
    QTest::addColumn<bool>("gravado");
    QTest::newRow("da lista") << "582 - PADRÃO P/ORGÃOS PÚBLICOS" << true;
    QTest::newRow("só o código") << "582" << true;
    QTest::newRow("com letra") << "58A - PADRÃO" << false;
    QTest::newRow("dois dígitos") << "58 - PADRÃO" << false;
  }
  void fpasDeTresDigitos() {
    QFETCH(QString, fpas);
    QFETCH(bool, gravado);
    fixturaPadrao();
    con().executar(QStringLiteral("UPDATE ORGAO SET CODIGO_FPAS = :F"),
                   {{QStringLiteral("F"), fpas}});
    const Resultado r = gera(pedido());
    QCOMPARE(r.gravado, gravado);
    if (gravado)
      QCOMPARE(LinhasArquivo(caminho()).value(1).mid(218, 3), QStringLiteral("582"));
    else
      QCOMPARE(r.mensagem, TextoRecusado({QStringLiteral("Em \"Órgão Público\": FPAS \"%1\" "
                                                         "inválido")
                                              .arg(fpas)}));
  }

  // The file declares the collection code 115 and the GPS code 2402 whatever the body's
  // register keeps; a different code kept there is named, with what the file declares, and
  // the end message is a warning. The same code however typed, or none, is not named.
  void codigosDoOrgaoNomeados_data() {
    QTest::addColumn<QString>("recolhimento");
    QTest::addColumn<QString>("gps");
    QTest::addColumn<QStringList>("ressalvas");
    const QString r150 = QStringLiteral(
        "o cadastro do órgão diz Código de Recolhimento \"150\"; o arquivo declara 115 "
        "(recolhimento ao FGTS e informações à Previdência Social), o único que o sistema gera: "
        "se o código é outro, corrija-o no programa SEFIP; se é 115, corrija o cadastro");
    const QString g2100 = QStringLiteral(
        "o cadastro do órgão diz Código GPS \"2100\"; o arquivo declara 2402 (código de "
        "pagamento da GPS), o único que o sistema gera: se o código é outro, corrija-o no "
        "programa SEFIP; se é 2402, corrija o cadastro");
    const QString orgao = QStringLiteral("Em \"Órgão Público\": ");
    QTest::newRow("nenhum") << QString() << QString() << QStringList();
    QTest::newRow("os do arquivo, da lista")
        << "115 - RECOLHIMENTO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL."
        << "2402 - PADRÃO" << QStringList();
    QTest::newRow("os do arquivo, só o código") << "0115"
                                                << " 2402 " << QStringList();
    QTest::newRow("recolhimento outro")
        << "150 - RECOLHIMENTO AO FGTS E INFORMACOES A PREVIDENCIA SOCIAL DE EMPRESA"
        << "2402 - PADRÃO" << QStringList{orgao + r150};
    QTest::newRow("GPS outro") << ""
                               << "2100" << QStringList{orgao + g2100};
    QTest::newRow("os dois outros")
        << "150"
        << "2100 - EMPRESAS EM GERAL" << QStringList{orgao + r150 + "; " + g2100};
  }
  void codigosDoOrgaoNomeados() {
    QFETCH(QString, recolhimento);
    QFETCH(QString, gps);
    QFETCH(QStringList, ressalvas);
    fixturaPadrao();
    con().executar(QStringLiteral("UPDATE ORGAO SET CODIGO_RECOLHIMENTO = :R, CODIGO_GPS = :G"),
                   {{QStringLiteral("R"), recolhimento}, {QStringLiteral("G"), gps}});
    for (const Periodo& periodo : {Periodo::De(3, 2020), Periodo::De(13, 2020)}) {
      if (periodo.decimo()) {
        Insere(con(), MensalTeste{.servidor = QStringLiteral("00000001"), .mes = "13"});
        lancamento(QStringLiteral("00000001"), QStringLiteral("200"), "950,00", "C", "13");
      }
      Pedido p = pedido();
      p.periodo = periodo;
      const Resultado r = gera(p);
      QVERIFY2(r.gravado, qPrintable(r.mensagem));
      QCOMPARE(r.ressalvas, ressalvas);
      const QStringList l = LinhasArquivo(caminho());
      QCOMPARE(Trecho(l.value(0), 298, 300), kCodigoRecolhimento);
      QCOMPARE(Trecho(l.value(1), 226, 229), kCodigoGps);
      QCOMPARE(AvisoRessalvas(r.ressalvas),
               ressalvas.isEmpty()
                   ? QString()
                   : QStringLiteral("\n\nAtenção, o arquivo declara o que o cadastro contradiz "
                                    "ou não completa; confira antes de transmitir:\n") +
                         ressalvas.join(u'\n'));
    }
  }

  // A worker of more than one bond (occurrence 05 to 08) is one whose contribution withheld the
  // SEFIP asks; the file writes zeros there, and names him. Any other occurrence is not named.
  void ocorrenciaDeMaisDeUmVinculo_data() {
    QTest::addColumn<QString>("ocorrencia");
    QTest::addColumn<QString>("codigo");  // empty: not named
    QTest::addColumn<QString>("escrita");
    QTest::newRow("vazia") << "" << QString() << "  ";
    QTest::newRow("02") << "02" << QString() << "02";
    QTest::newRow("05") << "05"
                        << "05"
                        << "05";
    QTest::newRow("8 sem zero") << "8"
                                << "08"
                                << " 8";
  }
  void ocorrenciaDeMaisDeUmVinculo() {
    QFETCH(QString, ocorrencia);
    QFETCH(QString, codigo);
    QFETCH(QString, escrita);
    fixturaPadrao();
    con().executar(QStringLiteral("UPDATE SERVIDORES SET OCORRENCIA = :O"),
                   {{QStringLiteral("O"), ocorrencia}});
    const Resultado r = gera(pedido());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    const QString r30 = registros30().value(0);
    QCOMPARE(Trecho(r30, 200, 201), escrita);
    QCOMPARE(Trecho(r30, 202, 216), QString(15, u'0'));
    QCOMPARE(r.ressalvas,
             codigo.isEmpty()
                 ? QStringList()
                 : QStringList{QStringLiteral(
                                   "00000001 - SERVIDOR DE TESTE: ocorrência \"%1\" no cadastro "
                                   "(trabalhador com mais de um vínculo): o arquivo declara 0,00 "
                                   "de valor descontado do segurado, que a SEFIP pede nessa "
                                   "ocorrência; informe no programa SEFIP o INSS descontado dele")
                                   .arg(codigo)});
  }

  void opcaoFgtsObrigatoria() {
    orgao();
    empregado({.id = QStringLiteral("00000001"), .categoria = QStringLiteral("01")});
    con().executar(QStringLiteral("UPDATE MENSAL SET D_OPCAOFGTS = NULL"));
    const Resultado r = gera(pedido());
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem, Impossiveis({"00000001 - SERVIDOR DE TESTE: data de opção do FGTS não "
                                      "informada (a categoria 01 a leva)"}));
  }

  void fgtsEscolheOMisto() {
    orgao();
    empregado({.id = QStringLiteral("00000001")});
    QVERIFY(gera(pedido()).gravado);
    QCOMPARE(LinhasArquivo(caminho()).value(1).at(213), QChar(u'A'));
    empregado({.id = QStringLiteral("00000002"), .fgts = QStringLiteral("S")});
    QVERIFY(gera(pedido()).gravado);
    QCOMPARE(LinhasArquivo(caminho()).value(1).at(213), QChar(u'N'));
  }

  void filtros() {
    orgao();
    empregado({.id = QStringLiteral("00000001")});
    empregado({.id = QStringLiteral("00000002")});
    con().executar(
        QStringLiteral("UPDATE MENSAL SET IDLOCACAO = '0005' WHERE IDSERVIDOR = '00000002'"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET IDVINCULO = '2' WHERE IDSERVIDOR = '00000001'"));
    Pedido p = pedido();
    QCOMPARE(CarregaSelecao(con(), p, false).trabalhadores.size(), 2);
    p.filtros.vinculo = QStringLiteral("2");
    QCOMPARE(CarregaSelecao(con(), p, false).trabalhadores.size(), 1);
    p.filtros = {};
    // An empty end takes the start: the range of one place.
    p.filtros.locacaoInicial = QStringLiteral("5");
    const auto s = CarregaSelecao(con(), p, false).trabalhadores;
    QCOMPARE(s.size(), 1);
    QCOMPARE(s[0].dados["IDSERVIDOR"].texto(), QStringLiteral("00000002"));
    // A value that would break a spliced query is only a value.
    p.filtros = {};
    p.filtros.unidade = QStringLiteral("0001");
    p.filtros.cnpjUnidade = QStringLiteral("1' OR '1'='1");
    QCOMPARE(CarregaSelecao(con(), p, false).trabalhadores.size(), 0);
  }

  // The SEFIP 8.4 record positions as the federal layout publishes them, written here on
  // their own: a written file is read back through them.
  void posicoesDoLeiautePublico() {
    fixturaPadrao();
    con().executar(QStringLiteral(
        "INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES "
        "('00000001', '01', '2020-03-10', NULL)"));
    QVERIFY(gera(pedido()).gravado);
    const QStringList l = LinhasArquivo(caminho());
    QCOMPARE(l.size(), 6);
    struct Campo {
      int registro;  // line of the file
      int inicio, fim;
      const char* esperado;
    };
    const Campo campos[] = {
        // Header of the file: responsible.
        {0, 1, 2, "00"},
        {0, 54, 54, "1"},  // type of remittance
        {0, 55, 55, "1"},  // responsible's inscription type
        {0, 56, 69, "12345678000195"},
        {0, 190, 197, "57051000"},  // CEP
        {0, 292, 297, "202003"},    // competence
        {0, 298, 300, "115"},       // collection code
        {0, 301, 301, "1"},         // FGTS indicator
        {0, 311, 311, "1"},         // social-security indicator
        {0, 360, 360, "*"},
        // Company header.
        {1, 1, 2, "10"},
        {1, 3, 3, "1"},
        {1, 4, 17, "12345678000195"},
        {1, 164, 171, "57000123"},
        {1, 207, 213, "8411600"},          // CNAE
        {1, 215, 216, "15"},               // RAT
        {1, 217, 217, "0"},                // centralisation
        {1, 218, 218, "1"},                // SIMPLES
        {1, 219, 221, "582"},              // FPAS
        {1, 226, 229, "2402"},             // GPS payment code
        {1, 235, 249, "000000000005000"},  // family allowance
        {1, 360, 360, "*"},
        // Additional company information.
        {2, 1, 2, "12"},
        {2, 4, 17, "12345678000195"},
        // Worker.
        {3, 1, 2, "30"},
        {3, 33, 43, "12345671906"},        // PIS
        {3, 44, 51, "04012010"},           // admission
        {3, 52, 53, "12"},                 // category
        {3, 155, 162, "06051980"},         // birth
        {3, 168, 182, "000000000095000"},  // remuneration without 13th
        {3, 360, 360, "*"},
        // Worker movement.
        {4, 1, 2, "32"},
        {4, 33, 43, "12345671906"},
        {4, 124, 125, "Q1"},
        {4, 126, 133, "09032020"},  // the day before the leave's first day, 10/03/2020
        // Trailer.
        {5, 1, 2, "90"},
        {5, 3, 53, "999999999999999999999999999999999999999999999999999"},
        {5, 54, 54, " "},
        {5, 360, 360, "*"},
    };
    for (const Campo& c : campos)
      QCOMPARE(Trecho(l[c.registro], c.inicio, c.fim), QString::fromLatin1(c.esperado));
  }
};

QTEST_GUILESS_MAIN(TstSefip)
#include "tst_sefip.moc"
