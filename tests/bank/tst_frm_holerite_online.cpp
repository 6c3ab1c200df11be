/*
 * Drives the payslip dialog through its own widgets and checks what the clerk would see: field
 * texts, grid rows, recorded messages and the file left on disk. Before each test and each data
 * row, init builds a new database with one employee and two batches of 03/2020, number 1 without a
 * transmission date and number 2 with one, then opens the dialog. It also puts a callback in place
 * of the file dialog's answer, so a test decides the path, or a cancel, through a member. A
 * typical test starts the message recorder, picks a batch in the lookup, clicks a button and
 * compares the results.
 */
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <optional>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/uGlobal.h"
#include "bank/janelas/RegistraBanco.h"
#include "bank/janelas/uFrm_HoleriteONLINE.h"
#include "registers/RegistraCadastros.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/ProcuraTeste.h"

using controles::clica;

// The payslip-service dialog on a real database: the batch picked in its lookup, the
// refusals before anything is written, the file written where the clerk chose, and the
// situation filter that starts "ATIVO".
class TstFrmHoleriteOnline : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Valid only between init and cleanup, since modulo is empty outside them.
  bd::Conexao& con() { return modulo->conexao(); }
  std::unique_ptr<TFrm_HoleriteONLINE> janela;
  // Read when the callback runs, not when it is installed, so a test can still change it after
  // init. Empty stands for a cancelled dialog.
  QString escolhido;  // the path the file dialog answers

  TFrm_HoleriteONLINE& f() { return *janela; }
  QLineEdit* e(const char* nome) { return controles::edicao(janela.get(), nome); }
  QString caminho() { return modulo->pasta() + QStringLiteral("/HOLERITEBRADESCO.REM"); }

  // A null transmissao leaves D_TRANSMISSAO NULL, which is what makes a batch count as not yet
  // sent. Month and year are fixed at 03/2020 to meet the month record that init inserts, and type
  // 001 is the row init adds just before.
  void lote(const QString& numero, const bd::Valor& transmissao) {
    con().executar(QStringLiteral("INSERT INTO LOTESHOLERITES (IDLOTE, DESCRICAO, IDTIPO, MES, "
                                  "ANO, D_TRANSMISSAO) VALUES (:L, 'MARÇO', '001', '03', '2020', "
                                  ":D)"),
                   {{QStringLiteral("L"), numero}, {QStringLiteral("D"), transmissao}});
  }
  void escolheLote(const QString& numero) {
    // The lookup is modal, so its answer has to be arranged before the click that opens it. A
    // short number is enough: "1" finds batch 000000001.
    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraLotesHolerites"), numero);
    clica(janela.get(), "SpeedButton5");
  }

 private slots:
  void initTestCase() {
    // Both registrations come before any init, because init creates the dialog by its class name.
    RegistraJanelasCadastros();
    RegistraJanelasBanco();
  }
  void init() {
    modulo.emplace();
    // Global outlives the dialog and the database, so its values are set again for every row.
    // Without this, the wrong CNPJ of recusadoAntesDoCaminho would carry over into the tests that
    // follow.
    Global.OrgaoCNPJ = QStringLiteral("12.345.678/0001-95");
    Global.CodigoEmpresaHolerite = QStringLiteral("000000123");
    con().executar(
        QStringLiteral("INSERT INTO TIPOCOMPROVANTE (IDTIPO, TIPO) VALUES ('001', 'MENSAL')"));
    lote(QStringLiteral("000000001"), {});
    lote(QStringLiteral("000000002"), QDate(2020, 4, 1));
    ::Insere(con(), ServidorTeste{.id = QStringLiteral("00000001")});
    // With no WHERE this reaches the only employee there is. It marks the employee for payslips
    // and fills the CPF, agency and account, without which the file would be refused.
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET HOLERITE = 'S', CPF = '123.456.789-09', "
                       "BANCO_AGENCIA = '1', BANCO_CONTA = '2'"));
    ::Insere(con(), MensalTeste{.servidor = QStringLiteral("00000001"), .mes = "03"});
    // The cast is unchecked, so the name must stay that of this very type. With no parent given,
    // janela is the sole owner.
    janela.reset(static_cast<TFrm_HoleriteONLINE*>(
        RegistroDeJanelas::criaJanela(QStringLiteral("TFrm_HoleriteONLINE"), nullptr)));
    escolhido = caminho();
    // A proposal with another file name is answered "?", so nothing would appear at caminho() and
    // the tests expecting a file there would fail.
    f().escolheCaminho = [this](const QString& proposto) {
      return proposto.endsWith(QStringLiteral("HOLERITEBRADESCO.REM")) ? escolhido
                                                                       : QStringLiteral("?");
    };
    f().show();
  }
  void cleanup() {
    // The dialog goes first, as it works on the connection that modulo holds.
    janela.reset();
    modulo.reset();
  }

  void abreComHojeEAtivo() {
    QCOMPARE(f().windowTitle(), QStringLiteral("Holerite ON-LINE - Bradesco"));
    QCOMPARE(e("Dia")->text(), QDate::currentDate().toString(QStringLiteral("dd")));
    QCOMPARE(e("Ano")->text(), QDate::currentDate().toString(QStringLiteral("yyyy")));
    QCOMPARE(e("CSituacao")->text(), QStringLiteral("ATIVO"));
    QCOMPARE(e("DSituacao")->text(), QStringLiteral("ATIVO"));
    QCOMPARE(controles::achar<QComboBox>(janela.get(), "TipoRemessa")->currentText(),
             QStringLiteral("I - Inclusão"));
  }

  void semLoteNadaAcontece_data() {
    QTest::addColumn<QString>("botao");
    QTest::newRow("ativa") << "Botao_Ativar";
    QTest::newRow("gera") << "Botao_Gerar";
  }
  void semLoteNadaAcontece() {
    QFETCH(QString, botao);
    GravadorMensagens msgs;
    clica(janela.get(), botao.toLatin1().constData());
    QCOMPARE(msgs.textos(), QStringList{"Atenção, Selecione Lote de Holerites para transmissão."});
    QVERIFY(!QFile::exists(caminho()));
  }

  void loteEscolhidoEAtivado() {
    GravadorMensagens msgs;
    escolheLote(QStringLiteral("1"));
    QCOMPARE(e("NumeroLote")->text(), QStringLiteral("000000001"));
    QCOMPARE(e("DescricaoLote")->text(), QStringLiteral("MARÇO"));
    QCOMPARE(e("ComprovanteLote")->text(), QStringLiteral("001 - MENSAL"));
    QCOMPARE(e("LoteMes")->text(), QStringLiteral("03"));
    QCOMPARE(e("LoteAno")->text(), QStringLiteral("2020"));
    // Batch 1 has a NULL transmission date, shown as empty text.
    QCOMPARE(e("TransmissaoLote")->text(), QString());
    clica(janela.get(), "Botao_Ativar");
    QCOMPARE(controles::achar<QTableView>(janela.get(), "DBGrid1")->model()->rowCount(), 1);
    // The situation cleared matches no month record.
    clica(janela.get(), "Botao_LimpaCSituacao");
    clica(janela.get(), "Botao_Ativar");
    QCOMPARE(controles::achar<QTableView>(janela.get(), "DBGrid1")->model()->rowCount(), 0);
    // Neither the filled selection nor the empty one shows a message.
    QCOMPARE(msgs.textos(), QStringList());
  }

  // A transmitted batch refuses "I", nothing written; "A" and a batch without date write.
  void geracao_data() {
    QTest::addColumn<QString>("lote");
    // The index in TipoRemessa: 0 is "I", 1 is "A".
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("transmitido, inclusão")
        << "2" << 0
        << "Atenção, procedimento cancelado!\r  Este lote já foi enviado, por este motivo não "
           "pode ser utilizado \"I-Inclusão\" no Tipo de Remessa do Lote";
    QTest::newRow("transmitido, acerto") << "2" << 1 << "Arquivo gerado com sucesso!";
    QTest::newRow("sem data, inclusão") << "1" << 0 << "Arquivo gerado com sucesso!";
  }
  void geracao() {
    QFETCH(QString, lote);
    QFETCH(int, tipo);
    QFETCH(QString, mensagem);
    GravadorMensagens msgs;
    escolheLote(lote);
    controles::achar<QComboBox>(janela.get(), "TipoRemessa")->setCurrentIndex(tipo);
    clica(janela.get(), "Botao_Gerar");
    // The expected message decides the rest: a success begins with "Arquivo", the refusal with
    // "Atenção". A new row whose text breaks this pattern would be checked against the wrong
    // outcome.
    const bool gravado = mensagem.startsWith(QStringLiteral("Arquivo"));
    QCOMPARE(msgs.textos(),
             QStringList{gravado ? ComLocalDoArquivo(mensagem, caminho()) : mensagem});
    QCOMPARE(QFile::exists(caminho()), gravado);
    // A file written is an information; a refusal, a warning.
    QCOMPARE(msgs.ultimoTipo(), gravado ? TipoMensagem::Informacao : TipoMensagem::Atencao);
    // One employee without entries gives header, block of 8 and trailer, so 1 + 8 + 1 = 10
    // records. Each has 250 characters plus CR LF, which makes 2520 bytes.
    if (gravado) QCOMPARE(QFileInfo(caminho()).size(), qint64(10 * 252));
    QVERIFY(controles::achar<QPushButton>(janela.get(), "Botao_Fechar")->isEnabled());
  }

  // A PIS that fails its check digit is only printed on the payslip: the file is written for
  // everyone, and its end names the employee, the PIS as stored and why it is wrong.
  void pisErradoNomeadoNoFim() {
    // The weighted sum of 1234567890 is 231, a multiple of 11, so the right check digit is 0 and
    // the 1 here fails.
    con().executar(QStringLiteral("UPDATE SERVIDORES SET PISPASEP = '123.45678.90-1'"));
    GravadorMensagens msgs;
    escolheLote(QStringLiteral("1"));
    clica(janela.get(), "Botao_Gerar");
    QVERIFY(QFile::exists(caminho()));
    QCOMPARE(QFileInfo(caminho()).size(), qint64(10 * 252));
    QCOMPARE(msgs.textos(),
             QStringList{
                 ComLocalDoArquivo(QStringLiteral("Arquivo gerado com sucesso!"), caminho()) +
                 QStringLiteral("\n\nAtenção, o arquivo foi gravado com estes dados como estão no "
                                "cadastro; corrija-os e gere o arquivo de novo:\n00000001 - "
                                "SERVIDOR DE TESTE: PIS \"123.45678.90-1\" inválido: o dígito "
                                "verificador não confere")});
    // Read, not only a success: a warning.
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Atencao);
  }

  // The situation cleared matches nobody: a payslip file of nobody is refused before the
  // file dialog, and nothing is written.
  void ninguemSelecionado() {
    GravadorMensagens msgs;
    escolheLote(QStringLiteral("1"));
    clica(janela.get(), "Botao_LimpaCSituacao");
    bool perguntado = false;
    // Replaces the callback from init to notice whether the path is asked for. It answers a usable
    // path, so asking too early would also leave a file behind. It holds references to locals, so
    // nothing may trigger it after the test returns.
    f().escolheCaminho = [&](const QString&) {
      perguntado = true;
      return caminho();
    };
    clica(janela.get(), "Botao_Gerar");
    QCOMPARE(msgs.textos(),
             QStringList{"Atenção, arquivo não gerado: nenhuma pessoa da folha 03/2020 entraria "
                         "nele com as escolhas feitas."});
    QVERIFY(!perguntado);
    QVERIFY(!QFile::exists(caminho()));
    QVERIFY(controles::achar<QPushButton>(janela.get(), "Botao_Gerar")->isEnabled());
  }

  // Whatever refuses the file (the body's CNPJ, an employee's data) is said before the file
  // dialog, and nothing is written.
  void recusadoAntesDoCaminho_data() {
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("mensagem");
    // The check digits of 12.345.678/0001 are 95, so 90 fails on the second one.
    QTest::newRow("CNPJ do órgão") << "12.345.678/0001-90" << QString()
                                   << "Em \"Órgão Público\": CNPJ \"12.345.678/0001-90\" "
                                      "inválido";
    QTest::newRow("nome em branco") << "12.345.678/0001-95"
                                    << "UPDATE SERVIDORES SET SERVIDOR = NULL"
                                    << "nome não informado";
  }
  void recusadoAntesDoCaminho() {
    QFETCH(QString, cnpj);
    QFETCH(QString, sql);
    QFETCH(QString, mensagem);
    // The window was opened under the valid CNPJ, so the refusal also shows that the value is not
    // fixed at opening.
    Global.OrgaoCNPJ = cnpj;
    if (!sql.isEmpty()) con().executar(sql);
    GravadorMensagens msgs;
    escolheLote(QStringLiteral("1"));
    bool perguntado = false;
    f().escolheCaminho = [&](const QString&) {
      perguntado = true;
      return caminho();
    };
    clica(janela.get(), "Botao_Gerar");
    QCOMPARE(msgs.textos().size(), 1);
    // Only the end is compared, because a heading, and for an employee the registration, comes
    // before the fault.
    QVERIFY2(msgs.ultimo().endsWith(mensagem), qPrintable(msgs.ultimo()));
    QVERIFY(!perguntado);
    QVERIFY(!QFile::exists(caminho()));
  }

  void caminhoCancelado() {
    GravadorMensagens msgs;
    escolheLote(QStringLiteral("1"));
    // The callback from init now returns an empty path, which the dialog takes as a cancel.
    escolhido.clear();
    clica(janela.get(), "Botao_Gerar");
    QCOMPARE(msgs.textos(), QStringList{"Atenção, geração cancelada!"});
    QVERIFY(controles::achar<QPushButton>(janela.get(), "Botao_Gerar")->isEnabled());
  }

  void dataDaRemessa_data() {
    QTest::addColumn<QString>("edicao");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QStringList>("mensagens");
    // A single digit is padded to two, and a short year is completed from 2000: 9 becomes 2009 and
    // 21 becomes 2021. A value out of range is reported but stays in the field, padded too, as 0
    // becomes "00".
    QTest::newRow("dia 5") << "Dia"
                           << "5"
                           << "05" << QStringList{};
    QTest::newRow("dia 32") << "Dia"
                            << "32"
                            << "32" << QStringList{"Dia Inválido !!!"};
    QTest::newRow("mês 0") << "Mes"
                           << "0"
                           << "00" << QStringList{"Mês Inválido !!!"};
    QTest::newRow("ano 9") << "Ano"
                           << "9"
                           << "2009" << QStringList{};
    QTest::newRow("ano 21") << "Ano"
                            << "21"
                            << "2021" << QStringList{};
  }
  void dataDaRemessa() {
    QFETCH(QString, edicao);
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(QStringList, mensagens);
    GravadorMensagens msgs;
    QLineEdit* ed = e(edicao.toLatin1().constData());
    Digita(ed, digitado);
    QCOMPARE(ed->text(), mostrado);
    QCOMPARE(msgs.textos(), mensagens);
  }
};

// Supplies main with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstFrmHoleriteOnline)
#include "tst_frm_holerite_online.moc"
