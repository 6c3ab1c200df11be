#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "bank/HoleriteBradesco.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using holerite::ArquivoHolerite;

namespace {

// An employee marked for payslips, with a month record of 03/2020 unless `semMensal`.
struct Marcado {
  QString id;
  QString nome = QStringLiteral("JOSÉ DA SILVA");
  QString cpf = QStringLiteral("123.456.789-09");
  bool semMensal = false;
  QString situacao = QStringLiteral("ATIVO");
};

void Insere(bd::Conexao& con, const Marcado& m) {
  ::Insere(con, ServidorTeste{.id = m.id, .nome = m.nome, .admissao = QDate(2010, 1, 4)});
  con.executar(QStringLiteral("UPDATE SERVIDORES SET HOLERITE = 'S', CPF = :CPF, BANCO_AGENCIA = "
                              "'1234', BANCO_CONTA = '98765', BANCO_CONTA_DIGITO = '7', PISPASEP = "
                              "'123.45678.90-0', RG = '12.345-6 SSP', CARTEIRA_PROFISSIONAL = "
                              "'4321' WHERE IDSERVIDOR = :ID"),
               {{QStringLiteral("CPF"), m.cpf.isEmpty() ? bd::Valor() : bd::Valor(m.cpf)},
                {QStringLiteral("ID"), m.id}});
  if (!m.semMensal)
    ::Insere(con, MensalTeste{.servidor = m.id,
                              .mes = QStringLiteral("03"),
                              .situacao = m.situacao,
                              .cargo = QStringLiteral("0001")});
}

void Lanca(bd::Conexao& con, const QString& id, const QString& evento, const QString& tipo,
           Dinheiro valor) {
  ::Insere(con, LancamentoTeste{.servidor = id,
                                .mes = QStringLiteral("03"),
                                .evento = evento,
                                .tipo = tipo,
                                .valor = valor});
}

}  // namespace

// The payslip-service file byte by byte on a real database: the records of each block,
// their counts and sequence numbers, amounts in cents, the selection's situation filter,
// the batch already transmitted, and the refusals of values that do not fit.
class TstHoleriteBradesco : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  std::optional<QTemporaryDir> pasta;
  bd::Conexao& con() { return banco->conexao(); }

  ArquivoHolerite arquivo() {
    ArquivoHolerite a;
    a.lote = {QStringLiteral("000000012"), QStringLiteral("001"), Periodo::De(3, 2020), QString()};
    a.filtros.situacao = QStringLiteral("ATIVO");
    a.dataRemessa = QDate(2020, 4, 5);
    a.codigoEmpresa = QStringLiteral("123456789");
    a.cnpj = QStringLiteral("12.345.678/0001-95");
    a.mensagem = QStringLiteral("BOM TRABALHO");
    return a;
  }
  QString caminho() { return pasta->filePath(holerite::NomeArquivoHolerite()); }
  // The file's lines, each checked to be 250 characters followed by CR LF.
  QStringList gera(const ArquivoHolerite& a) {
    const arquivos::ResultadoArquivo r = holerite::GeraHoleriteBradesco(con(), a, caminho());
    if (!r.gravado) qWarning() << r.erro;
    if (!r.gravado) return {};
    return LinhasDeLargura(caminho(), 250);
  }

  // The position and the events the blocks print.
  void cadastros() {
    con().executar(
        QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0001', "
                       "'AGENTE ADMINISTRATIVO DE SERVIÇOS GERAIS DO MUNICÍPIO')"));
    ::Insere(con(),
             EventoTeste{.id = QStringLiteral("301"), .nome = QStringLiteral("SALÁRIO BASE")});
    ::Insere(con(), EventoTeste{.id = QStringLiteral("302"),
                                .nome = QStringLiteral("GRATIFICAÇÃO DE FUNÇÃO COMISSIONADA")});
    ::Insere(con(), EventoTeste{.id = QStringLiteral("501"),
                                .nome = QStringLiteral("INSS"),
                                .tipo = QStringLiteral("D")});
    ::Insere(con(), EventoTeste{.id = QStringLiteral("502"),
                                .nome = QStringLiteral("IRRF"),
                                .tipo = QStringLiteral("D")});
  }

 private slots:
  void init() {
    banco.emplace();
    pasta.emplace();
    try {
      cadastros();
    } catch (const std::exception& e) {
      QFAIL(qPrintable(TextoDoErro(e)));
    }
  }
  void cleanup() {
    pasta.reset();
    banco.reset();
  }

  void semServidoresDoisRegistros() {
    const QStringList l = gera(arquivo());
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0], QStringLiteral("0REMESSA HPAG EMPRESA1234567890000000120123456780001950504"
                                  "2020I00777") +
                       QString(177, u' ') + QStringLiteral("00001"));
    QCOMPARE(l[1], QStringLiteral("900002") + QString(239, u' ') + QStringLiteral("00002"));
  }

  // Every employee's block: n credits and m debits give n + m + 8 records, the trailer
  // counting n + m + 6.
  void blocoDoServidor_data() {
    QTest::addColumn<int>("creditos");
    QTest::addColumn<int>("debitos");
    QTest::newRow("sem lançamentos") << 0 << 0;
    QTest::newRow("um crédito") << 1 << 0;
    QTest::newRow("dois créditos e dois débitos") << 2 << 2;
  }
  void blocoDoServidor() {
    QFETCH(int, creditos);
    QFETCH(int, debitos);
    Insere(con(), Marcado{.id = QStringLiteral("00000001")});
    const char* c[] = {"301", "302"};
    const char* d[] = {"501", "502"};
    for (int i = 0; i < creditos; ++i)
      Lanca(con(), QStringLiteral("00000001"), QString::fromLatin1(c[i]), QStringLiteral("C"),
            R("100,00"));
    for (int i = 0; i < debitos; ++i)
      Lanca(con(), QStringLiteral("00000001"), QString::fromLatin1(d[i]), QStringLiteral("D"),
            R("10,00"));
    const QStringList l = gera(arquivo());
    const int bloco = creditos + debitos + 8;
    QCOMPARE(l.size(), bloco + 2);
    for (int i = 0; i < l.size(); ++i)
      QCOMPARE(l[i].right(5), QStringLiteral("%1").arg(i + 1, 5, 10, QChar(u'0')));
    QCOMPARE(l[bloco].left(6),
             QStringLiteral("5%1").arg(creditos + debitos + 6, 5, 10, QChar(u'0')));
    QCOMPARE(l.last().left(6), QStringLiteral("9%1").arg(bloco + 2, 5, 10, QChar(u'0')));
    // The filler lines and the totals.
    const QString filler = QStringLiteral("20S  ") + QString(20, u' ') + QString(12, u'0');
    QCOMPARE(l[2 + creditos], filler + u'1' + QString(207, u' ') + l[2 + creditos].right(5));
    QCOMPARE(
        l[3 + creditos].left(37),
        QStringLiteral("2----TOTAL DOS CREDITOS  %1").arg(creditos * 10000, 12, 10, QChar(u'0')));
    QCOMPARE(l[3 + creditos].mid(37, 1), QStringLiteral("2"));
    QCOMPARE(l[4 + creditos + debitos],
             filler + u'3' + QString(207, u' ') + l[4 + creditos + debitos].right(5));
    QCOMPARE(l[bloco - 2].left(38),
             QStringLiteral("2----TOTAL LIQUIDO       %1")
                     .arg(creditos * 10000 - debitos * 1000, 12, 10, QChar(u'0')) +
                 u'5');
    QCOMPARE(l[bloco - 1], QStringLiteral("3BOM TRABALHO") + QString(28, u' ') +
                               QString(204, u' ') + l[bloco - 1].right(5));
  }

  // The employee record field by field: accents kept, name and position cut, the RG's
  // digits, the account digit and documents right-aligned.
  void registroDoServidor() {
    Insere(con(), Marcado{.id = QStringLiteral("00000001"),
                          .nome = QStringLiteral("JOSÉ DA SILVA SAURO DE ALBUQUERQUE MARANHÃO")});
    Lanca(con(), QStringLiteral("00000001"), QStringLiteral("302"), QStringLiteral("C"),
          R("1.234,56"));
    const QStringList l = gera(arquivo());
    QCOMPARE(l.size(), 11);
    const QString esperado =
        QStringLiteral("1I001032020050420200237012340000000098765 7123456789") +
        QStringLiteral("09") + QStringLiteral("123.45678.90-0") + QStringLiteral("       123456") +
        QStringLiteral("     4321") + QStringLiteral("JOSÉ DA SILVA SAURO DE ALBUQUE") +
        QStringLiteral("00000001    ") +
        QStringLiteral("AGENTE ADMINISTRATIVO DE SERVIÇOS GERAIS") + QStringLiteral("04012010") +
        QString(65, u' ') + QStringLiteral("00002");
    QCOMPARE(l[1], esperado);
    QCOMPARE(l[2].left(38), QStringLiteral("20302GRATIFICAÇÃO DE FUNÇ0000001234561"));
  }

  void valoresEmCentavos_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("campo");
    QTest::newRow("cinco centavos") << "0,05"
                                    << "000000000005";
    QTest::newRow("uma casa decimal") << "10,5"
                                      << "000000001050";
  }
  void valoresEmCentavos() {
    QFETCH(QString, valor);
    QFETCH(QString, campo);
    Insere(con(), Marcado{.id = QStringLiteral("00000001")});
    Lanca(con(), QStringLiteral("00000001"), QStringLiteral("301"), QStringLiteral("C"),
          *Dinheiro::deTexto(valor));
    const QStringList l = gera(arquivo());
    QCOMPARE(l[2].mid(25, 12), campo);
  }

  // "TODOS" takes employees without a month record; an empty situation matches none.
  void situacao_data() {
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<int>("blocos");
    QTest::newRow("ativo") << "ATIVO" << 1;
    QTest::newRow("todos") << "TODOS" << 3;
    QTest::newRow("vazia") << "" << 0;
  }
  void situacao() {
    QFETCH(QString, situacao);
    QFETCH(int, blocos);
    Insere(con(), Marcado{.id = QStringLiteral("00000001")});
    Insere(con(),
           Marcado{.id = QStringLiteral("00000002"), .situacao = QStringLiteral("AFASTADO")});
    Insere(con(), Marcado{.id = QStringLiteral("00000003"), .semMensal = true});
    // Not marked for payslips.
    ::Insere(con(), ServidorTeste{.id = QStringLiteral("00000004")});
    ArquivoHolerite a = arquivo();
    a.filtros.situacao = situacao;
    const QStringList l = gera(a);
    QCOMPARE(l.size(), 2 + 8 * blocos);
    if (situacao == u"TODOS") QCOMPARE(l[17].mid(132, 40), QString(40, u' '));
  }

  // Employees without a CPF would be written with zeros: the run is refused naming each one,
  // and nothing is written.
  void semCpfRecusa() {
    Insere(con(), Marcado{.id = QStringLiteral("00000001"), .cpf = QString()});
    Insere(con(), Marcado{.id = QStringLiteral("00000002"), .cpf = QString()});
    Insere(con(), Marcado{.id = QStringLiteral("00000003")});
    const arquivos::ResultadoArquivo r =
        holerite::GeraHoleriteBradesco(con(), arquivo(), caminho());
    QVERIFY(!r.gravado);
    QVERIFY(!QFile::exists(caminho()));
    const QStringList linhas = r.erro.split(u'\n');
    QCOMPARE(linhas.mid(1),
             (QStringList{"No cadastro do servidor:", "00000001 - JOSÉ DA SILVA: CPF não informado",
                          "00000002 - JOSÉ DA SILVA: CPF não informado"}));
  }

  // A transmitted batch refuses "I" and accepts "A" and "S".
  void loteTransmitido_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("inclusão") << "I" << false;
    QTest::newRow("acerto") << "A" << true;
    QTest::newRow("substituição") << "S" << true;
  }
  void loteTransmitido() {
    QFETCH(QString, tipo);
    QFETCH(bool, aceito);
    ArquivoHolerite a = arquivo();
    a.lote.transmissao = QStringLiteral("01/04/2020");
    a.tipoRemessa = tipo[0];
    const arquivos::ResultadoArquivo r = holerite::GeraHoleriteBradesco(con(), a, caminho());
    QCOMPARE(r.gravado, aceito);
    QCOMPARE(QFile::exists(caminho()), aceito);
    if (!aceito)
      QCOMPARE(r.erro, QStringLiteral("Atenção, procedimento cancelado!\r  Este lote já foi "
                                      "enviado, por este motivo não pode ser utilizado "
                                      "\"I-Inclusão\" no Tipo de Remessa do Lote"));
    else
      QCOMPARE(gera(a).first().mid(62, 1), tipo);
  }

  // Values that do not fit refuse the run, naming every employee concerned and what each
  // amount is of (a negative entry, a total wider than its field, a negative net); no file.
  void valoresQueNaoCabem() {
    Insere(con(), Marcado{.id = QStringLiteral("00000001")});
    Lanca(con(), QStringLiteral("00000001"), QStringLiteral("501"), QStringLiteral("D"),
          R("10,00"));
    Insere(con(), Marcado{.id = QStringLiteral("00000002"), .cpf = QStringLiteral("123.456.789")});
    Insere(con(), Marcado{.id = QStringLiteral("00000003")});
    Lanca(con(), QStringLiteral("00000003"), QStringLiteral("301"), QStringLiteral("C"),
          Dinheiro::deCentavos(1'000'000'000'000));
    Insere(con(), Marcado{.id = QStringLiteral("00000004")});
    // A negative entry was left out of the file without a word: it is named with its event.
    Insere(con(), Marcado{.id = QStringLiteral("00000005")});
    Lanca(con(), QStringLiteral("00000005"), QStringLiteral("302"), QStringLiteral("C"),
          R("-5,00"));
    const arquivos::ResultadoArquivo r =
        holerite::GeraHoleriteBradesco(con(), arquivo(), caminho());
    QVERIFY(!r.gravado);
    QVERIFY(!QFile::exists(caminho()));
    const QStringList linhas = r.erro.split(u'\n').mid(1);
    QCOMPARE(linhas.size(), 5);
    QCOMPARE(linhas[1], QStringLiteral("00000001 - JOSÉ DA SILVA: total líquido: valor -10,00 "
                                       "negativo, e o campo \"Valor\" não tem sinal"));
    QVERIFY2(linhas[2].startsWith(QStringLiteral("00000002 - JOSÉ DA SILVA: CPF")),
             qPrintable(r.erro));
    QVERIFY2(linhas[3].startsWith(QStringLiteral("00000003 - JOSÉ DA SILVA: evento 301 - SALÁRIO "
                                                 "BASE")) &&
                 linhas[3].contains(QStringLiteral(
                     "valor 10.000.000.000,00 não cabe no campo \"Valor\" (12 posições)")),
             qPrintable(r.erro));
    QVERIFY2(linhas[4].startsWith(QStringLiteral("00000005 - JOSÉ DA SILVA: evento 302 - "
                                                 "GRATIFICAÇÃO DE FUNÇÃO COMISSIONADA: valor "
                                                 "-5,00 negativo")),
             qPrintable(r.erro));
  }

  // The body's CNPJ goes into the header: missing or failing its check digits, the file is
  // refused naming where to correct it.
  void cnpjDoOrgao_data() {
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("problema");
    QTest::newRow("vazio") << ""
                           << "CNPJ não informado";
    QTest::newRow("dígito errado") << "12.345.678/0001-90"
                                   << "CNPJ \"12.345.678/0001-90\" inválido";
    QTest::newRow("curto") << "12.345.678/0001"
                           << "CNPJ \"12.345.678/0001\" inválido";
  }
  void cnpjDoOrgao() {
    QFETCH(QString, cnpj);
    QFETCH(QString, problema);
    Insere(con(), Marcado{.id = QStringLiteral("00000001")});
    ArquivoHolerite a = arquivo();
    a.cnpj = cnpj;
    const QString mensagem =
        QStringLiteral(
            "Atenção, arquivo não gerado. Corrija e gere de novo:\nEm \"Órgão Público\": ") +
        problema;
    QCOMPARE(holerite::RecusaHolerite(con(), a), mensagem);
    const arquivos::ResultadoArquivo r = holerite::GeraHoleriteBradesco(con(), a, caminho());
    QVERIFY(!r.gravado);
    QCOMPARE(r.erro, mensagem);
    QVERIFY(!QFile::exists(caminho()));
  }

  // The bank finds a payslip's owner by name, CPF and account: a blank name, an agency or
  // account missing, not digits or wider than its field refuse the file naming each one.
  void dadosBancarios_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<bool>("nulo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("problema");
    QTest::newRow("nome nulo") << "SERVIDOR" << true << QString() << "nome não informado";
    QTest::newRow("nome em branco") << "SERVIDOR" << false << "   "
                                    << "nome não informado";
    QTest::newRow("agência nula") << "BANCO_AGENCIA" << true << QString()
                                  << "agência não informado";
    QTest::newRow("conta de zeros") << "BANCO_CONTA" << false << "00000"
                                    << "conta \"00000\" inválido";
    QTest::newRow("conta com hífen") << "BANCO_CONTA" << false << "11111-1"
                                     << "conta \"11111-1\" aceita somente números";
  }
  void dadosBancarios() {
    QFETCH(QString, coluna);
    QFETCH(bool, nulo);
    QFETCH(QString, valor);
    QFETCH(QString, problema);
    // Three people, so that a name left out is not taken for another person's under one CPF.
    Insere(con(),
           Marcado{.id = QStringLiteral("00000001"), .cpf = QStringLiteral("529.982.247-25")});
    Insere(con(), Marcado{.id = QStringLiteral("00000002")});
    Insere(con(),
           Marcado{.id = QStringLiteral("00000003"), .cpf = QStringLiteral("111.444.777-35")});
    for (const char* id : {"00000001", "00000003"})
      con().executar(
          QStringLiteral("UPDATE SERVIDORES SET %1 = :V WHERE IDSERVIDOR = :I").arg(coluna),
          {{QStringLiteral("V"), nulo ? bd::Valor() : bd::Valor(valor)},
           {QStringLiteral("I"), QString::fromLatin1(id)}});
    const arquivos::ResultadoArquivo r =
        holerite::GeraHoleriteBradesco(con(), arquivo(), caminho());
    QVERIFY(!r.gravado);
    QVERIFY(!QFile::exists(caminho()));
    const QStringList linhas = r.erro.split(u'\n').mid(1);
    QCOMPARE(linhas.size(), 3);
    for (int i : {1, 2}) {
      QVERIFY2(
          linhas[i].startsWith(i == 1 ? QStringLiteral("00000001") : QStringLiteral("00000003")),
          qPrintable(r.erro));
      QVERIFY2(linhas[i].endsWith(u' ' + problema), qPrintable(r.erro));
    }
  }

  // Every value of a person the employee record carries, each wrong in two of three employees:
  // what the bank finds the payslip's owner by (CPF, agency, account and its digit, name)
  // refuses the file naming each of them; what it only prints (the PIS) is written as the
  // register keeps it, and the end names each of them with the value and why it is wrong. A PIS
  // of zeros is none: blanks, nothing named.
  void identificadoresDoServidor_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("recusa");
    QTest::addColumn<QString>("problema");  // each one's line ends with it; empty: none
    QTest::addColumn<int>("de");            // the field's positions in the employee record
    QTest::addColumn<int>("ate");
    QTest::addColumn<QString>("escrito");  // what a file written carries there
    QTest::newRow("CPF com dígito errado")
        << "CPF"
        << "123.456.789-00" << true << "CPF \"123.456.789-00\" inválido" << 44 << 54 << QString();
    QTest::newRow("agência com letra")
        << "BANCO_AGENCIA"
        << "12A4" << true << "agência \"12A4\" aceita somente números" << 24 << 28 << QString();
    QTest::newRow("conta com hífen")
        << "BANCO_CONTA"
        << "11111-1" << true << "conta \"11111-1\" aceita somente números" << 29 << 41 << QString();
    QTest::newRow("dígito da conta de outro banco")
        << "BANCO_CONTA_DIGITO"
        << "X" << true
        << "dígito da conta \"X\" não existe no Bradesco, que aceita somente números ou P" << 42
        << 43 << QString();
    QTest::newRow("nome em branco")
        << "SERVIDOR"
        << "  " << true << "nome não informado" << 91 << 120 << QString();
    QTest::newRow("PIS com dígito errado")
        << "PISPASEP"
        << "123.45678.90-1" << false
        << "PIS \"123.45678.90-1\" inválido: o dígito verificador não confere" << 55 << 68
        << "123.45678.90-1";
    QTest::newRow("PIS curto") << "PISPASEP"
                               << "1234567890" << false
                               << "PIS \"1234567890\" inválido: tem 10 dígitos, e não 11" << 55
                               << 68 << "    1234567890";
    QTest::newRow("PIS com letra")
        << "PISPASEP"
        << "123.4567X.90-0" << false << "PIS \"123.4567X.90-0\" inválido: tem letras" << 55 << 68
        << "123.4567X.90-0";
    QTest::newRow("PIS de zeros") << "PISPASEP"
                                  << "000.00000.00-0" << false << QString() << 55 << 68
                                  << QString(14, u' ');
  }
  void identificadoresDoServidor() {
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(bool, recusa);
    QFETCH(QString, problema);
    QFETCH(int, de);
    QFETCH(int, ate);
    QFETCH(QString, escrito);
    Insere(con(),
           Marcado{.id = QStringLiteral("00000001"), .cpf = QStringLiteral("529.982.247-25")});
    Insere(con(), Marcado{.id = QStringLiteral("00000002")});
    Insere(con(),
           Marcado{.id = QStringLiteral("00000003"), .cpf = QStringLiteral("111.444.777-35")});
    for (const char* id : {"00000001", "00000003"})
      con().executar(
          QStringLiteral("UPDATE SERVIDORES SET %1 = :V WHERE IDSERVIDOR = :I").arg(coluna),
          {{QStringLiteral("V"), valor}, {QStringLiteral("I"), QString::fromLatin1(id)}});
    const QString ensaio = holerite::RecusaHolerite(con(), arquivo());
    const arquivos::ResultadoArquivo r =
        holerite::GeraHoleriteBradesco(con(), arquivo(), caminho());
    QCOMPARE(r.gravado, !recusa);
    QCOMPARE(QFile::exists(caminho()), !recusa);
    QCOMPARE(ensaio, r.erro);
    // Those named: each line ends with the fault; the first line is the heading.
    const QString nomeados = recusa ? r.erro : r.problemas.pendencias();
    const QStringList linhas = nomeados.split(u'\n', Qt::SkipEmptyParts);
    if (problema.isEmpty()) {
      QCOMPARE(nomeados, QString());
    } else {
      QCOMPARE(linhas.size(), recusa ? 4 : 3);
      QCOMPARE(linhas[0],
               recusa ? QStringLiteral("Atenção, arquivo não gerado. Corrija e gere de novo:")
                      : QStringLiteral("Atenção, o arquivo foi gravado com estes dados como "
                                       "estão no cadastro; corrija-os e gere o arquivo de novo:"));
      const QStringList donos = linhas.mid(recusa ? 2 : 1);
      QCOMPARE(donos.size(), 2);
      // The registration and the name as the register keeps them (a blank one: none).
      for (int i : {0, 1}) {
        const QString quem = coluna == u"SERVIDOR"
                                 ? QStringLiteral("0000000%1").arg(1 + 2 * i)
                                 : QStringLiteral("0000000%1 - JOSÉ DA SILVA").arg(1 + 2 * i);
        QCOMPARE(donos[i], quem + QStringLiteral(": ") + problema);
      }
    }
    if (recusa) return;
    // Everyone's payslip is written; the wrong value as the register keeps it.
    const QStringList l = LinhasDeLargura(caminho(), 250);
    QCOMPARE(l.size(), 2 + 3 * 8);
    for (int bloco : {0, 2})
      QCOMPARE(Trecho(l[1 + 8 * bloco], de, ate), escrito);
    QCOMPARE(Trecho(l[9], 55, 68), QStringLiteral("123.45678.90-0"));
  }

  // A work card wider than its field (an older register's) is only printed on the payslip:
  // written cut to the field and named, not refusing the file.
  void carteiraMaiorQueOCampo() {
    const arquivos::Layout* servidor = nullptr;
    for (const arquivos::Layout* l : holerite::Leiautes())
      if (l->nome() == QStringLiteral("Holerite Bradesco - servidor")) servidor = l;
    QVERIFY(servidor);
    arquivos::Registro r(
        *servidor, arquivos::Dono::Servidor(QStringLiteral("00000001"), QStringLiteral("ANA")));
    r.texto(QStringLiteral("carteira profissional"), QStringLiteral("1234567 00012"));
    QVERIFY(!r.recusado());
    QCOMPARE(r.problemas().avisos().section(u'\n', 1),
             QStringLiteral("00000001 - ANA: carteira profissional \"1234567 00012\" não cabe "
                            "nas 9 posições do arquivo"));
  }

  // The bank finds the payslip's owner by the CPF: two people under one CPF are refused
  // naming both; one person with two registrations gets a block for each.
  void umCpfDuasPessoas_data() {
    QTest::addColumn<QString>("segundoNome");
    QTest::addColumn<bool>("recusado");
    QTest::newRow("duas pessoas") << "MARIA SOUZA" << true;
    QTest::newRow("dois vínculos") << "José  da Silva" << false;
  }
  void umCpfDuasPessoas() {
    QFETCH(QString, segundoNome);
    QFETCH(bool, recusado);
    Insere(con(), Marcado{.id = QStringLiteral("00000001")});
    Insere(con(), Marcado{.id = QStringLiteral("00000002"),
                          .nome = segundoNome,
                          .cpf = QStringLiteral("12345678909")});
    const arquivos::ResultadoArquivo r =
        holerite::GeraHoleriteBradesco(con(), arquivo(), caminho());
    QCOMPARE(r.gravado, !recusado);
    if (!recusado) {
      QCOMPARE(LinhasDeLargura(caminho(), 250).size(), 2 + 2 * 8);
      return;
    }
    QVERIFY(!QFile::exists(caminho()));
    QVERIFY2(r.erro.endsWith(QStringLiteral(
                 "CPF \"123.456.789-09\" em nomes diferentes (duas pessoas não têm o mesmo CPF): "
                 "00000001 - JOSÉ DA SILVA; 00000002 - MARIA SOUZA")),
             qPrintable(r.erro));
    QCOMPARE(holerite::RecusaHolerite(con(), arquivo()), r.erro);
  }

  // The documents as the layout takes them: the PIS read by its kind and written as the
  // register keeps it (none: blanks), the RG's digits, the work card as stored.
  void documentosDoServidor_data() {
    QTest::addColumn<QString>("pis");
    QTest::addColumn<QString>("rg");
    QTest::addColumn<QString>("esperado");  // positions 55-90
    QTest::newRow("máscara do cadastro") << "123.45678.90.0"
                                         << "12.345-6 SSP"
                                         << "123.45678.90.0       123456     4321";
    QTest::newRow("sem máscara") << "12345678900"
                                 << "MG-12.345.678"
                                 << "   12345678900     12345678     4321";
    QTest::newRow("sem PIS nem RG") << ""
                                    << "" << QString(27, u' ') + QStringLiteral("     4321");
  }
  void documentosDoServidor() {
    QFETCH(QString, pis);
    QFETCH(QString, rg);
    QFETCH(QString, esperado);
    Insere(con(), Marcado{.id = QStringLiteral("00000001")});
    con().executar(QStringLiteral("UPDATE SERVIDORES SET PISPASEP = :P, RG = :R"),
                   {{QStringLiteral("P"), pis.isEmpty() ? bd::Valor() : bd::Valor(pis)},
                    {QStringLiteral("R"), rg.isEmpty() ? bd::Valor() : bd::Valor(rg)}});
    const QStringList l = gera(arquivo());
    QCOMPARE(l.size(), 10);
    QCOMPARE(Trecho(l[1], 55, 90), esperado);
  }

  // A line break inside a name, a position, an event's description or the message never
  // splits a record nor shifts its columns.
  void quebraDeLinhaNosTextos() {
    con().executar(QStringLiteral("UPDATE CARGOS SET CARGO = :C"),
                   {{QStringLiteral("C"), QStringLiteral("AGENTE\r\nADMINISTRATIVO")}});
    con().executar(QStringLiteral("UPDATE EVENTOS SET EVENTO = :E WHERE IDEVENTO = '301'"),
                   {{QStringLiteral("E"), QStringLiteral("SALÁRIO\r\nBASE")}});
    Insere(con(), Marcado{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA\nLIMA")});
    Lanca(con(), QStringLiteral("00000001"), QStringLiteral("301"), QStringLiteral("C"),
          R("10,00"));
    ArquivoHolerite a = arquivo();
    a.mensagem = QStringLiteral("BOM\r\nTRABALHO");
    const QStringList l = gera(a);
    QCOMPARE(l.size(), 11);
    QCOMPARE(Trecho(l[1], 91, 120), QStringLiteral("ANA LIMA").leftJustified(30));
    QCOMPARE(Trecho(l[1], 133, 172), QStringLiteral("AGENTE  ADMINISTRATIVO").leftJustified(40));
    QCOMPARE(Trecho(l[2], 6, 25), QStringLiteral("SALÁRIO  BASE").leftJustified(20));
    QCOMPARE(Trecho(l[8], 2, 41), QStringLiteral("BOM  TRABALHO").leftJustified(40));
  }

  // An account check digit left empty is written as "0", as the other bank files write it.
  void digitoDaContaVazio_data() {
    QTest::addColumn<bool>("nulo");
    QTest::newRow("NULL") << true;
    QTest::newRow("vazio") << false;
  }
  void digitoDaContaVazio() {
    QFETCH(bool, nulo);
    Insere(con(), Marcado{.id = QStringLiteral("00000001")});
    con().executar(QStringLiteral("UPDATE SERVIDORES SET BANCO_CONTA_DIGITO = :D"),
                   {{QStringLiteral("D"), nulo ? bd::Valor() : bd::Valor(QStringLiteral(""))}});
    const QStringList l = gera(arquivo());
    QCOMPARE(l.size(), 10);
    QCOMPARE(Trecho(l[1], 42, 43), QStringLiteral(" 0"));
  }
};

QTEST_MAIN(TstHoleriteBradesco)
#include "tst_holerite_bradesco.moc"
