/*
 * Checks who enters a bank's credit file, who is named as left out of it and why, and how the
 * authorisation listing prints the chosen rows. Most tests insert one employee who can be paid
 * beside others who differ in a single respect, then compare the registrations returned by
 * CarregaSelecao and the text built from CarregaForaDoArquivo. The later tests pass the same rows
 * to the filter label and to the listing, whose bands are read back as text. The database and the
 * Global settings are set up again before each row, so tests share no data through them.
 */
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uGlobal.h"
#include "bank/SelecaoRemessa.h"
#include "bank/janelas/uFrm_RelAutorizacao.h"
#include "reports/engine/JanelaPrevia.h"
#include "support/BancoTeste.h"
#include "support/DocumentoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"

using remessa::FiltroSelecao;
using remessa::TipoFiltro;

namespace {

// An employee of 01/2020 with a month record and an account at a bank.
struct Pago {
  // No default for the registration or the name; the other fields describe someone payable at bank
  // 104, so a test states just what makes its employee different.
  QString id;
  QString nome;
  Dinheiro liquido = R("100,00");
  QString situacao = QStringLiteral("ATIVO");
  QString banco = QStringLiteral("00104");
  QString agencia = QStringLiteral("01234");
  QString conta = QStringLiteral("000000012345");
  QString centro = QStringLiteral("0001");
  QString locacao = QStringLiteral("0001");
};

// Takes the employee through the three fixtures: the person with the bank, the month record and
// the account. Gross equals net, so changing liquido moves both. The leading :: names the
// fixtures' own overloads.
void Insere(bd::Conexao& con, const Pago& p) {
  ::Insere(con, ServidorTeste{.id = p.id, .nome = p.nome, .banco = p.banco});
  ::Insere(con, MensalTeste{.servidor = p.id,
                            .situacao = p.situacao,
                            .centro = p.centro,
                            .locacao = p.locacao,
                            .bruto = p.liquido,
                            .liquido = p.liquido});
  // These values are given by position. The "2" and the "001" show up again after the account and
  // the agency in the listing's detail line, and the last one in the label of the employee filter.
  InsereConta(con, p.id,
              {p.agencia, QStringLiteral("1"), p.conta, QStringLiteral("2"), QStringLiteral("001"),
               QStringLiteral("529.982.247-25")});
}

// Sorted, so comparisons depend on who was selected and not on the order of the rows.
QStringList codigos(const bd::Linhas& linhas) {
  QStringList r;
  for (const bd::Linha& l : linhas)
    r << l[QStringLiteral("COD_FUNCIONARIO")].texto();
  r.sort();
  return r;
}

}  // namespace

// The helpers fix the month at 01/2020 and the bank at 104 unless told otherwise, which are also
// the defaults of Pago.
class TstSelecaoRemessa : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  bd::Conexao& con() { return banco->conexao(); }

  // Without an argument the filter is the default one, which lets in all of the bank's payable
  // employees.
  bd::Linhas seleciona(const FiltroSelecao& f = {}) {
    return remessa::CarregaSelecao(con(), Periodo::De(1, 2020), QStringLiteral("104"), f);
  }
  // The bank is that of the dialog asking. It decides whether an employee with no account is named
  // there, as the tests below show.
  bd::Linhas fora(const QString& bancoConvenio = QStringLiteral("104")) {
    return remessa::CarregaForaDoArquivo(con(), Periodo::De(1, 2020), bancoConvenio, {});
  }
  // An agreement with each bank.
  void convenios(const QStringList& bancos) {
    // Numbers the agreements from 1 in three digits: for the list 104, 001 the codes are 001 for
    // bank 104 and 002 for bank 001.
    int n = 0;
    for (const QString& b : bancos)
      con().executar(QStringLiteral("INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO, "
                                    "EMPRESA_BANCO_CODIGO) VALUES (:C, 'FOLHA', :B)"),
                     {{QStringLiteral("C"), QStringLiteral("%1").arg(++n, 3, 10, QChar(u'0'))},
                      {QStringLiteral("B"), b}});
  }

 private slots:
  void init() {
    banco.emplace();
    // Global outlives the test object's database, so it is emptied before its fields are set. The
    // organisation's name and the system folder are read back from the listing's header and title.
    Global = {};
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("01"), QStringLiteral("2020"));
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
    Global.PastaSistema = QStringLiteral("/opt/folha");
  }
  void cleanup() { banco.reset(); }

  // Only active employees with positive net pay and a real account at the agreement's bank.
  void deixaDeFora_data() {
    // The number picks a branch of the switch in the test; the row's name says what that branch
    // changes.
    QTest::addColumn<int>("caso");
    QTest::newRow("líquido zero") << 0;
    QTest::newRow("SUSTADO") << 1;
    QTest::newRow("DEMITIDO") << 2;
    QTest::newRow("conta de doze zeros") << 3;
    QTest::newRow("agência 0000") << 4;
    QTest::newRow("agência 00000") << 5;
    QTest::newRow("outro banco") << 6;
  }
  void deixaDeFora() {
    QFETCH(int, caso);
    // ANA is payable in all the cases, so a selection that came back empty for some other reason
    // would fail too.
    Insere(con(), Pago{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    Pago p{.id = QStringLiteral("00000002"), .nome = QStringLiteral("BIA")};
    switch (caso) {
      case 0:
        p.liquido = Dinheiro();
        break;
      case 1:
        p.situacao = QStringLiteral("SUSTADO");
        break;
      case 2:
        p.situacao = QStringLiteral("DEMITIDO");
        break;
      case 3:
        // As wide as the account column, so this is neither null nor empty but still no account.
        p.conta = QStringLiteral("000000000000");
        break;
      case 4:
        // Zeros count as no agency whatever their number: this case has four, the next has five.
        p.agencia = QStringLiteral("0000");
        break;
      case 5:
        p.agencia = QStringLiteral("00000");
        break;
      case 6:
        p.banco = QStringLiteral("00001");
        break;
    }
    Insere(con(), p);
    // BIA differs from ANA in one field, so her absence can be put down to that field.
    QCOMPARE(codigos(seleciona()), QStringList{QStringLiteral("00000001")});
  }

  // An agency or account that is null, empty, blank or zeros only is no account: the
  // employee is left out of the selection and named among those left out; a real account
  // is in, and an employee of another bank is neither.
  void semContaFicaDeForaENomeado_data() {
    QTest::addColumn<bool>("agencia");
    QTest::addColumn<bool>("nula");
    QTest::addColumn<QString>("valor");
    // Five forms of a missing value for each of the two fields, ten rows in all. The separate flag
    // for null is needed to bind NULL and an empty string as different cases.
    for (const bool agencia : {true, false}) {
      const char* campo = agencia ? "agência" : "conta";
      QTest::addRow("%s NULL", campo) << agencia << true << QString();
      QTest::addRow("%s vazia", campo) << agencia << false << QStringLiteral("");
      QTest::addRow("%s em branco", campo) << agencia << false << QStringLiteral("   ");
      QTest::addRow("%s 0", campo) << agencia << false << QStringLiteral("0");
      // As wide as the column: 5 for the agency, 12 for the account.
      QTest::addRow("%s de zeros", campo) << agencia << false << QString(agencia ? 5 : 12, u'0');
    }
  }
  void semContaFicaDeForaENomeado() {
    QFETCH(bool, agencia);
    QFETCH(bool, nula);
    QFETCH(QString, valor);
    Insere(con(), Pago{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    Pago p{.id = QStringLiteral("00000002"), .nome = QStringLiteral("BIA")};
    (agencia ? p.agencia : p.conta) = nula ? QString() : valor;
    Insere(con(), p);
    // CAIO lacks the same field as BIA, but his bank 001 has an agreement of its own, so it is not
    // for the dialog of bank 104 to name him.
    Pago outro{.id = QStringLiteral("00000003"),
               .nome = QStringLiteral("CAIO"),
               .banco = QStringLiteral("00001")};
    (agencia ? outro.agencia : outro.conta) = nula ? QString() : valor;
    Insere(con(), outro);
    // Both banks need an agreement here; without the one for 001, CAIO would be reported for
    // having none.
    convenios({QStringLiteral("104"), QStringLiteral("001")});
    QCOMPARE(codigos(seleciona()), QStringList{QStringLiteral("00000001")});
    const bd::Linhas semConta = fora();
    QCOMPARE(codigos(semConta), QStringList{QStringLiteral("00000002")});
    QCOMPARE(remessa::MensagemForaDoArquivo(semConta),
             QStringLiteral("Servidores fora do arquivo:\n00000002 - BIA: sem agência ou conta "
                            "bancária informada"));
    // No rows give an empty text, without the heading, so a caller can tell that there is nothing
    // to show.
    QCOMPARE(remessa::MensagemForaDoArquivo(bd::Linhas{}), QString());
  }

  // An employee without a bank, or whose bank has no agreement, is in no bank file: every
  // bank's dialog names him, with the others left out, in one list.
  void semBancoOuConvenioNomeado_data() {
    QTest::addColumn<bool>("nulo");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("banco NULL") << true << QString() << "sem banco informado";
    QTest::newRow("banco vazio") << false << ""
                                 << "sem banco informado";
    QTest::newRow("banco em branco") << false << "   "
                                     << "sem banco informado";
    QTest::newRow("banco de zeros") << false << "00000"
                                    << "sem banco informado";
    // This is a real bank code but with no agreement in the test, and the reason shows it as
    // stored, with its five digits.
    QTest::newRow("banco sem convênio") << false << "00341"
                                        << "sem convênio para o banco 00341";
  }
  // Four employees, one for each outcome: ANA is in the file, BIA has the bank under test, CAIO
  // belongs to the other agreement and DUDA has a bank but no account.
  void semBancoOuConvenioNomeado() {
    QFETCH(bool, nulo);
    QFETCH(QString, banco);
    QFETCH(QString, motivo);
    convenios({QStringLiteral("104"), QStringLiteral("001")});
    Insere(con(), Pago{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    Insere(con(), Pago{.id = QStringLiteral("00000002"), .nome = QStringLiteral("BIA")});
    // The bank is written after the insert so that the NULL row can bind an empty Valor, apart
    // from the row with an empty string.
    con().executar(QStringLiteral("UPDATE SERVIDORES SET IDBANCO = :B WHERE IDSERVIDOR = "
                                  "'00000002'"),
                   {{QStringLiteral("B"), nulo ? bd::Valor() : bd::Valor(banco)}});
    // Paid by the other agreement's bank: that dialog's file pays him.
    Insere(con(), Pago{.id = QStringLiteral("00000003"),
                       .nome = QStringLiteral("CAIO"),
                       .banco = QStringLiteral("00001")});
    // DUDA keeps the default bank 104, so the missing account is named in that bank's dialog and
    // not in the one of bank 001.
    Insere(
        con(),
        Pago{.id = QStringLiteral("00000004"), .nome = QStringLiteral("DUDA"), .conta = QString()});
    QCOMPARE(codigos(seleciona()), QStringList{QStringLiteral("00000001")});
    // One heading serves both reasons, with one line per employee; CAIO appears nowhere in it.
    const QString esperado = QStringLiteral("Servidores fora do arquivo:\n00000002 - BIA: ") +
                             motivo +
                             QStringLiteral(
                                 "\n00000004 - DUDA: sem agência ou conta bancária "
                                 "informada");
    QCOMPARE(remessa::MensagemForaDoArquivo(fora()), esperado);
    // The other bank's dialog names the one without a bank or agreement too, and not the
    // employee without an account at Caixa.
    QCOMPARE(remessa::MensagemForaDoArquivo(fora(QStringLiteral("001"))),
             QStringLiteral("Servidores fora do arquivo:\n00000002 - BIA: ") + motivo);
  }

  // A month record DEMITIDO or SUSTADO with net pay is in no bank file, whatever the bank:
  // every bank's dialog names him with his situation; one without net pay is not named.
  void pagoForaDeAtivoNomeado_data() {
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("DEMITIDO") << "DEMITIDO"
                              << "situação DEMITIDO na folha do mês";
    QTest::newRow("SUSTADO") << "SUSTADO"
                             << "situação SUSTADO na folha do mês";
    QTest::newRow("sem situação") << ""
                                  << "sem situação na folha do mês";
  }
  // BIA is at bank 001 and CAIO at 104, both with the situation under test. BIA has net pay and
  // must appear in both dialogs; CAIO has none and must appear in neither.
  void pagoForaDeAtivoNomeado() {
    QFETCH(QString, situacao);
    QFETCH(QString, motivo);
    convenios({QStringLiteral("104"), QStringLiteral("001")});
    Insere(con(), Pago{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    Insere(con(), Pago{.id = QStringLiteral("00000002"),
                       .nome = QStringLiteral("BIA"),
                       .situacao = situacao,
                       .banco = QStringLiteral("00001")});
    Insere(con(), Pago{.id = QStringLiteral("00000003"),
                       .nome = QStringLiteral("CAIO"),
                       .liquido = Dinheiro(),
                       .situacao = situacao});
    QCOMPARE(codigos(seleciona()), QStringList{QStringLiteral("00000001")});
    // Asked from both banks because the situation, unlike a missing account, does not depend on
    // whose dialog is open.
    for (const QString& banco : {QStringLiteral("104"), QStringLiteral("001")})
      QCOMPARE(remessa::MensagemForaDoArquivo(fora(banco)),
               QStringLiteral("Servidores fora do arquivo:\n00000002 - BIA: ") + motivo);
  }

  // A negative net pay cannot be credited: the employee is left out of every bank's file and
  // named with his net, never dropped without a word; a net of zero is no one to pay.
  void liquidoNegativoNomeado() {
    convenios({QStringLiteral("104"), QStringLiteral("001")});
    Insere(con(), Pago{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    // The amount comes back in the message with its sign and a thousands point, as -99.999,00.
    // BIA's account at 104 is in order, so the net pay is the sole reason.
    Insere(con(), Pago{.id = QStringLiteral("00000002"),
                       .nome = QStringLiteral("BIA"),
                       .liquido = R("-99999,00")});
    Insere(con(), Pago{.id = QStringLiteral("00000003"),
                       .nome = QStringLiteral("CAIO"),
                       .liquido = Dinheiro()});
    QCOMPARE(codigos(seleciona()), QStringList{QStringLiteral("00000001")});
    for (const QString& banco : {QStringLiteral("104"), QStringLiteral("001")})
      QCOMPARE(remessa::MensagemForaDoArquivo(fora(banco)),
               QStringLiteral("Servidores fora do arquivo:\n00000002 - BIA: líquido negativo na "
                              "folha do mês (-99.999,00)"));
  }

  // Bank codes are one bank by their digits: "1", "001" and "00001" are the agreement's "001".
  void bancoPelosDigitos_data() {
    // The forms differ in zeros in front and in blanks around, which do not count. A zero at the
    // end does: "10" is bank 10, not bank 1.
    QTest::addColumn<QString>("banco");
    QTest::addColumn<bool>("pago");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("001") << "001" << true;
    QTest::newRow("00001") << "00001" << true;
    QTest::newRow("com brancos") << " 001 " << true;
    QTest::newRow("00104") << "00104" << false;
    QTest::newRow("10") << "10" << false;
  }
  void bancoPelosDigitos() {
    QFETCH(QString, banco);
    QFETCH(bool, pago);
    convenios({QStringLiteral("001"), QStringLiteral("104")});
    Insere(con(),
           Pago{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA"), .banco = banco});
    // Calls CarregaSelecao directly because seleciona() is tied to bank 104.
    const bd::Linhas s =
        remessa::CarregaSelecao(con(), Periodo::De(1, 2020), QStringLiteral("001"), {});
    QCOMPARE(s.size(), pago ? 1 : 0);
    // Paid or not, he is not said to be without an agreement: "1" is bank 001's.
    const QString aviso = remessa::MensagemForaDoArquivo(fora(QStringLiteral("001")));
    // Of these codes, "10" alone has no agreement. The row with 00104 is not paid by bank 001 but
    // has the agreement of 104, so nothing is said of it either.
    QCOMPARE(aviso.contains(QStringLiteral("convênio")), banco == u"10");
  }

  // Each filter replaces the one before: a centre then a work place leaves only the work
  // place's clause, bound rather than written into the text.
  void filtroSubstituiOAnterior() {
    // The two employees have different centres and work places, so each of the filters below can
    // match one of them and not the other.
    Insere(con(), Pago{.id = QStringLiteral("00000001"),
                       .nome = QStringLiteral("ANA"),
                       .centro = QStringLiteral("0001"),
                       .locacao = QStringLiteral("0009")});
    Insere(con(), Pago{.id = QStringLiteral("00000002"),
                       .nome = QStringLiteral("BIA"),
                       .centro = QStringLiteral("0002"),
                       .locacao = QStringLiteral("0008")});
    QCOMPARE(codigos(seleciona({TipoFiltro::Centro, QStringLiteral("0001")})),
             QStringList{QStringLiteral("00000001")});
    QCOMPARE(codigos(seleciona({TipoFiltro::Locacao, QStringLiteral("0008")})),
             QStringList{QStringLiteral("00000002")});
    // The SQL is built from the kind of filter alone; the code to look for is not an argument here
    // and reaches the query through :FILTRO.
    const QString sql = remessa::SqlSelecao(TipoFiltro::Locacao);
    QVERIFY(sql.contains(QStringLiteral("A.IDLOCACAO = :FILTRO")));
    QVERIFY(!sql.contains(QStringLiteral("IDCENTRO")));
    QCOMPARE(codigos(seleciona({TipoFiltro::Servidor, QStringLiteral("00000002")})),
             QStringList{QStringLiteral("00000002")});
    // A quote in a code is a value, not SQL.
    QVERIFY(seleciona({TipoFiltro::Centro, QStringLiteral("1'--")}).isEmpty());
  }

  // Membership is held in a table of its own, not in the month record. Both employees are payable,
  // and BIA alone is in group 001, so she is the one returned.
  void filtroPorGrupo() {
    Insere(con(), Pago{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    Insere(con(), Pago{.id = QStringLiteral("00000002"), .nome = QStringLiteral("BIA")});
    con().executar(QStringLiteral(
        "INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('001', '00000002')"));
    QCOMPARE(codigos(seleciona({TipoFiltro::Grupo, QStringLiteral("001")})),
             QStringList{QStringLiteral("00000002")});
  }

  // The numbers are cast to TipoFiltro and are also the ones that open the label, so changing the
  // enum's values would change what the rows test.
  void rotuloDoFiltro_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("comLinha");
    QTest::addColumn<QString>("rotulo");
    QTest::newRow("nenhum") << 0 << false << QStringLiteral("Filtro");
    QTest::newRow("centro") << 1 << false << QStringLiteral("1 - Centro de Custo : 0001 - SAUDE");
    QTest::newRow("locação") << 2 << false << QStringLiteral("2 - Locação : 0001 - SAUDE");
    // For an employee the label takes the registration, name and document from the selected row
    // and ignores the code and description passed in. With no row the three places stay blank but
    // the separators remain, as in the next case.
    QTest::newRow("matrícula") << 3 << true
                               << QStringLiteral("3 - Matricula : 00000001 - ANA - 529.982.247-25");
    QTest::newRow("matrícula sem ninguém")
        << 3 << false << QStringLiteral("3 - Matricula :  -  - ");
    QTest::newRow("grupo") << 4 << false
                           << QStringLiteral("4 - Grupo de Servidores : 0001 - SAUDE");
  }
  void rotuloDoFiltro() {
    QFETCH(int, tipo);
    QFETCH(bool, comLinha);
    QFETCH(QString, rotulo);
    Insere(con(), Pago{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    const bd::Linhas linhas = comLinha ? seleciona() : bd::Linhas();
    QCOMPARE(remessa::RotuloFiltro({TipoFiltro(tipo), QStringLiteral("0001")},
                                   QStringLiteral("SAUDE"), linhas),
             rotulo);
  }

  // The listing prints the selection's rows by name, alternating colours, with the count
  // and the total of the transfers.
  void autorizacaoContaESoma() {
    // Inserted as CARLA, ANA, BRUNO, so neither the insertion nor the registration order is the
    // alphabetical one that the listing must print.
    Insere(con(), Pago{.id = QStringLiteral("00000001"),
                       .nome = QStringLiteral("CARLA"),
                       .liquido = R("100,00")});
    Insere(con(), Pago{.id = QStringLiteral("00000002"),
                       .nome = QStringLiteral("ANA"),
                       .liquido = R("200,50")});
    Insere(con(), Pago{.id = QStringLiteral("00000003"),
                       .nome = QStringLiteral("BRUNO"),
                       .liquido = R("0,75")});
    TFrm_RelAutorizacao f(FamiliaAutorizacao::CNAB240_NSGD);
    // Abre hands over the rows and the title's texts, and Prepara then builds the document, which
    // is read here without showing a window.
    f.Abre(seleciona(),
           {ContaAutorizacao(QStringLiteral("000100012345"), QStringLiteral("6")),
            DataAutorizacao(FamiliaAutorizacao::CNAB240_NSGD, QStringLiteral("05"),
                            QStringLiteral("02"), QStringLiteral("2020"), QStringLiteral("000012")),
            QStringLiteral("1 - Centro de Custo : 0001 - SAUDE"), Periodo::De(1, 2020)});
    const rel::Documento d = f.Prepara();
    const QStringList detalhes = TextosDasBandas(d, QStringLiteral("DetailBand1"));
    QCOMPARE(detalhes.size(), 3);
    // The columns are registration, name, agency, account with its digit, and net pay; the bars
    // come from the helper that joins a band's texts.
    QVERIFY2(detalhes[0].startsWith(QStringLiteral("00000002|ANA|01234-001|000000012345-2|200,50")),
             qPrintable(detalhes[0]));
    QVERIFY(detalhes[1].contains(QStringLiteral("BRUNO")));
    QVERIFY(detalhes[2].contains(QStringLiteral("CARLA")));
    // Colours are collected for the detail bands alone. The size check above has already ended the
    // test if there are not three, so the indexes below exist.
    std::vector<QColor> cores;
    for (const BandaLida& b : BandasLidas(d))
      if (b.nome == u"DetailBand1") cores.push_back(b.cor);
    QCOMPARE(cores[0], QColor(0xE3, 0xE3, 0xE3));
    QCOMPARE(cores[1], QColor(Qt::white));
    QCOMPARE(cores[2], QColor(0xE3, 0xE3, 0xE3));
    const QString resumo = TextosDasBandas(d, QStringLiteral("SummaryBand1")).join(u'|');
    // The count is zero-filled to six digits and the total is 200,50 + 0,75 + 100,00 = 301,25.
    QVERIFY2(resumo.contains(QStringLiteral("Transferencias : 000003|301,25")), qPrintable(resumo));
    const QString titulo = TextosDasBandas(d, QStringLiteral("TitleBand1")).join(u'|');
    QVERIFY2(titulo.contains(QStringLiteral("000100012345 - 6")), qPrintable(titulo));
    QVERIFY(titulo.contains(QStringLiteral("05/02/2020, Padrão CNAB 240 - NSGD. NSA : 000012")));
    // The title drops the "1 - " that the filter label starts with; the bars on both sides prove
    // that nothing is left in front.
    QVERIFY(titulo.contains(QStringLiteral("|Centro de Custo : 0001 - SAUDE|")));
    QVERIFY(titulo.contains(QStringLiteral("Folha de Pagamento :|01/2020|/opt/folha")));
    const QString cabecalho = TextosDasBandas(d, QStringLiteral("PageHeaderBand1")).join(u'|');
    QVERIFY(cabecalho.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
    QVERIFY(cabecalho.contains(QStringLiteral("A  U  T  O  R  I  Z  A  Ç  Ã  O")));
  }

  // An empty list is still a valid document: the summary is printed with the count 000000 and the
  // total 0,00. Refusing an empty list is left to VisualizaAutorizacao, tested below.
  void autorizacaoVaziaContaZero() {
    TFrm_RelAutorizacao f(FamiliaAutorizacao::CNABSIACC240);
    f.Abre({}, {QStringLiteral("1 - 2"), QStringLiteral("05/02/2020"), QStringLiteral("Filtro")});
    const rel::Documento d = f.Prepara();
    const QString resumo = TextosDasBandas(d, QStringLiteral("SummaryBand1")).join(u'|');
    QVERIFY2(resumo.contains(QStringLiteral("Transferencias : 000000|0,00")), qPrintable(resumo));
  }

  void autorizacaoRecusa_data() {
    QTest::addColumn<bool>("comLinhas");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<bool>("aceitaGrupo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem servidores") << false << QStringLiteral("1 - Centro") << false
                                    << QStringLiteral("Atenção, informe Servidores!");
    // "Filtro" is the label RotuloFiltro gives when no filter is chosen, so it counts here as
    // having none.
    QTest::newRow("sem filtro") << true << QStringLiteral("Filtro") << false
                                << QStringLiteral("Atenção, informe Filtro!");
    // This row and the next have the same label and differ in aceitaGrupo alone: false refuses the
    // group as if no filter were given, true lets it through.
    QTest::newRow("grupo fora do Banco do Brasil")
        << true << QStringLiteral("4 - Grupo de Servidores : 001") << false
        << QStringLiteral("Atenção, informe Filtro!");
    QTest::newRow("grupo no Banco do Brasil")
        << true << QStringLiteral("4 - Grupo de Servidores : 001") << true << QString();
  }
  // An empty expected message means that the listing is shown, so one column settles all three
  // checks: the returned value, whether the viewer was reached, and the last message recorded.
  void autorizacaoRecusa() {
    QFETCH(bool, comLinhas);
    QFETCH(QString, filtro);
    QFETCH(bool, aceitaGrupo);
    QFETCH(QString, mensagem);
    Insere(con(), Pago{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    GravadorMensagens gravador;
    bool visto = false;
    // The viewer is replaced by a function that just notes that it was called, so no window opens.
    rel::InstalaVisualizador([&visto](const rel::Documento&) { visto = true; });
    const bd::Linhas linhas = comLinhas ? seleciona() : bd::Linhas();
    const bool mostrou =
        VisualizaAutorizacao(FamiliaAutorizacao::CNABSIACC240, linhas,
                             {QStringLiteral("1 - 2"), QStringLiteral("x"), filtro}, aceitaGrupo);
    // Removed before the checks, not after: a failed QCOMPARE returns at once and would leave
    // installed a function that refers to the local visto.
    rel::InstalaVisualizador({});
    QCOMPARE(mostrou, mensagem.isEmpty());
    QCOMPARE(visto, mensagem.isEmpty());
    QCOMPARE(gravador.ultimo(), mensagem);
  }
};

// The meta-object code is included below because the class is declared in this .cpp; Qt Test needs
// it to find the slots to run.
QTEST_MAIN(TstSelecaoRemessa)
#include "tst_selecao_remessa.moc"
