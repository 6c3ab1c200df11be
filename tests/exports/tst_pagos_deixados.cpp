/*
 * Runs the export functions directly, without their dialogs, and checks whom each reports as paid
 * but left out. The table in Exportacoes wraps functions of different signatures into one type
 * that takes a connection and a folder and returns the list of problems. One test changes BRUNO by
 * SQL so that an export drops him and expects exactly one line about him; the other runs the
 * unchanged scenario and expects none. Each row builds its own database and folder, and finds its
 * export by the text key of the table.
 */
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "app/arquivos/Problemas.h"
#include "app/dados/Conexao.h"
#include "consignments/ExportacaoGrupoFasitec.h"
#include "exports/CensoAtuarial.h"
#include "exports/ContrachequeOnline.h"
#include "exports/ScriptsTransparencia.h"
#include "exports/Sicap.h"
#include "exports/Siope.h"
#include "exports/Transparencia.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

// Every export that takes some of the employees names, at its end, each employee paid in its
// periods that it leaves out, with the reason; nobody unpaid, nobody it takes, and nobody that
// belongs to another unit's or another population's file.
namespace {

// The number and unit code repeat what Cenario stores for centre 0012, so a change here has to be
// made there as well.
const QString kCnpj = QStringLiteral("12.345.678/0001-95");
const QString kUnidade = QStringLiteral("0001");
const Periodo kMarco = Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));

// March 2020 of unit 0001 (centre 0012, a FUNDEB 60 centre), every flag "S", bond 1, working:
//   00000001 ANA, active and paid: every export takes her.
//   00000002 BRUNO, active and paid: each case changes him so that its export leaves him out.
//   00000003 CARLA, dismissed, every flag "N", paid nothing: nobody names her.
//   00000004 DANI, active and paid in centre 0013 of unit 0002: another unit's.
// Centre 0014 has no unit; career plan 0002 is not marked for SIOPE.
void Cenario(bd::Conexao& con) {
  for (const char* s : {
           "INSERT INTO CARGOS (IDCARGO, CARGO, CBO) VALUES ('0001', 'PROFESSOR', '2312.10')",
           "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'ESCOLA')",
           "INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA, SIOPE) "
           "VALUES ('0012', 'EDUCACAO', '0001', '12.345.678/0001-95', '60')",
           "INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) "
           "VALUES ('0013', 'SAUDE', '0002', '98.765.432/0001-98')",
           "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0014', 'SEM UNIDADE')",
           "INSERT INTO PCCS (IDPCCS, PCCS, SIOPE) VALUES ('0001', 'MAGISTERIO', 'S')",
           "INSERT INTO PCCS (IDPCCS, PCCS, SIOPE) VALUES ('0002', 'GERAL', 'N')",
       })
    con.executar(QString::fromLatin1(s));
  // The texts below are plain ASCII, which is why fromLatin1 is enough to convert them.
  struct Pessoa {
    const char *id, *nome, *cpf, *centro, *situacao, *bruto;
  };
  // The four CPFs have correct check digits, so none of these people brings a CPF problem into the
  // lists. CARLA's zero gross is what makes her unpaid.
  for (const Pessoa& p : {
           Pessoa{"00000001", "ANA", "123.456.781-43", "0012", "ATIVO", "1000,00"},
           Pessoa{"00000002", "BRUNO", "123.456.782-24", "0012", "ATIVO", "1000,00"},
           Pessoa{"00000003", "CARLA", "123.456.783-05", "0012", "DEMITIDO", "0,00"},
           Pessoa{"00000004", "DANI", "123.456.784-96", "0013", "ATIVO", "1000,00"},
       }) {
    const QString id = QString::fromLatin1(p.id);
    Insere(con, ServidorTeste{.id = id, .nome = QString::fromLatin1(p.nome)});
    // The flags follow the status: ATIVO gives S, and CARLA's DEMITIDO gives N.
    const QString marca =
        QString::fromLatin1(p.situacao) == u"ATIVO" ? QStringLiteral("S") : QStringLiteral("N");
    // One bound value fills the three flags, so a case that needs a single flag off has to update
    // that column itself.
    con.executar(QStringLiteral("UPDATE SERVIDORES SET CPF = :CPF, SICAP = :M, HOLERITE = :M, "
                                "TRANSPARENCIA = :M WHERE IDSERVIDOR = :ID"),
                 {{QStringLiteral("CPF"), QString::fromLatin1(p.cpf)},
                  {QStringLiteral("M"), marca},
                  {QStringLiteral("ID"), id}});
    const Dinheiro bruto = R(p.bruto);
    // Net equals gross, so whoever is paid has a net amount above zero as well; the monthly
    // transparency case later sets only the net to zero.
    Insere(con, MensalTeste{.servidor = id,
                            .mes = QStringLiteral("03"),
                            .situacao = QString::fromLatin1(p.situacao),
                            .cargo = QStringLiteral("0001"),
                            .centro = QString::fromLatin1(p.centro),
                            .locacao = QStringLiteral("0001"),
                            .pccs = QStringLiteral("0001"),
                            .bruto = bruto,
                            .liquido = bruto,
                            .situacaoFuncional = QStringLiteral("TRABALHANDO")});
    // Only the paid get a payroll entry: ANA's 1000,00 becomes event 001 of 1000,00, while CARLA
    // has a monthly record of zero and no entry.
    if (bruto > Dinheiro())
      Insere(con, LancamentoTeste{.servidor = id,
                                  .mes = QStringLiteral("03"),
                                  .evento = QStringLiteral("001"),
                                  .valor = bruto});
  }
}

using Exportacao = std::function<arquivos::ListaProblemas(bd::Conexao&, const QString& pasta)>;

// The same request serves the three models, with unit 0001 and centre 0012 filled in for each;
// only the model changes.
contracheque::Pedido Contracheque(contracheque::Modelo modelo) {
  contracheque::Pedido p;
  p.modelo = modelo;
  p.periodo = kMarco;
  p.unidade = {QStringLiteral("01"), QStringLiteral("CAMARA"), kUnidade, kCnpj};
  p.centros = {QStringLiteral("0012")};
  p.orgao.nome = QStringLiteral("CAMARA MUNICIPAL");
  p.orgao.cnpj = kCnpj;
  return p;
}

// The population is captured by value because the returned function is kept in a static table,
// long after this call has ended.
Exportacao Censo(atuarial::Populacao populacao) {
  return [populacao](bd::Conexao& con, const QString& pasta) {
    arquivos::ListaProblemas l;
    // The problems come back through the last argument; the list is local to each run, so nothing
    // carries over from another export.
    atuarial::Gera(con, pasta, populacao, atuarial::Escolhas(populacao),
                   {kMarco, kCnpj, QStringLiteral("CAMARA MUNICIPAL"), {}}, atuarial::Orgao::Corpo,
                   {}, &l);
    return l;
  };
}

// Unlike its neighbours, this export hands its problems back inside its result, so no list is
// passed in.
Exportacao Fasitec(bool porUnidade) {
  return [porUnidade](bd::Conexao& con, const QString& pasta) {
    consignados::ParametrosExportacao p;
    p.idEmpresa = QStringLiteral("0001");
    p.nome = QStringLiteral("CAMARA");
    p.codigoUA = kUnidade;
    p.cnpjUA = kCnpj;
    p.periodo = kMarco;
    p.porUnidade = porUnidade;
    return consignados::ExportaGrupoFasitec(con, p, pasta).problemas;
  };
}

// Wraps the three transparency script models, which differ only in the model argument, for the
// payroll of March 2020.
Exportacao Script(transparencia::Modelo modelo) {
  return [modelo](bd::Conexao& con, const QString& pasta) {
    arquivos::ListaProblemas l;
    transparencia::GeraScript(con, pasta, modelo, kMarco, {}, &l);
    return l;
  };
}

// Builds the request anew on each run, from the model captured by value.
Exportacao Contracheques(contracheque::Modelo modelo) {
  return [modelo](bd::Conexao& con, const QString& pasta) {
    arquivos::ListaProblemas l;
    contracheque::GeraScript(con, pasta, Contracheque(modelo), {}, &l);
    return l;
  };
}

// Every export that selects employees, as its dialog writes it for March 2020 (bimester 2) of
// unit 0001.
const QHash<QString, Exportacao>& Exportacoes() {
  // Static so that the lambdas below can use it without capturing it and it lives as long as the
  // table. Bimester 2 of 2020 is March and April, which is why a SICAP reason can name both
  // payrolls.
  static const sicap::Cabeca cabeca{kCnpj, kUnidade, QStringLiteral("2"), QStringLiteral("2020")};
  // An export added here is picked up by semNinguemDeixadoNadaDiz through the keys, but
  // nomeiaOPagoQueDeixa needs a case written by hand. The keys are matched exactly, accents
  // included.
  static const QHash<QString, Exportacao> e{
      {QStringLiteral("SICAP 2020"),
       [](bd::Conexao& con, const QString& pasta) {
         arquivos::ListaProblemas l;
         sicap::GeraSicap2020(con, pasta, cabeca, {}, &l);
         return l;
       }},
      {QStringLiteral("SICAP 2018"),
       [](bd::Conexao& con, const QString& pasta) {
         arquivos::ListaProblemas l;
         sicap::GeraSicap2018(con, pasta, cabeca, QStringLiteral("2020"), {}, &l);
         return l;
       }},
      {QStringLiteral("SICAP centro de custo"),
       [](bd::Conexao& con, const QString& pasta) {
         arquivos::ListaProblemas l;
         sicap::GeraSicapUnidade(con, pasta, cabeca, QStringLiteral("2020"), QStringLiteral("0012"),
                                 {}, &l);
         return l;
       }},
      {QStringLiteral("SIOPE"),
       [](bd::Conexao& con, const QString& pasta) {
         arquivos::ListaProblemas l;
         // The bimester is passed as the text of the dialog's list, not as a number.
         siope::GeraSiope(con, pasta, QStringLiteral("02 - Bimestre"), QStringLiteral("2020"), {},
                          {}, &l);
         return l;
       }},
      {QStringLiteral("Transparência mensal"),
       [](bd::Conexao& con, const QString& pasta) {
         arquivos::ListaProblemas l;
         transparencia::GeraMensal(con, pasta, kMarco, {}, &l);
         return l;
       }},
      {QStringLiteral("Transparência anual"),
       [](bd::Conexao& con, const QString& pasta) {
         arquivos::ListaProblemas l;
         // Covers the whole of 2020, though the scenario pays people only in March.
         transparencia::GeraAnual(con, pasta, QStringLiteral("2020"), {}, &l);
         return l;
       }},
      {QStringLiteral("Transparência Locação"), Script(transparencia::Modelo::LocacaoI)},
      {QStringLiteral("Transparência Secretaria"), Script(transparencia::Modelo::SecretariaI)},
      {QStringLiteral("Transparência Modelo II"), Script(transparencia::Modelo::II)},
      {QStringLiteral("Contracheque on-line"), Contracheques(contracheque::Modelo::Geral)},
      {QStringLiteral("Contracheque por centro"), Contracheques(contracheque::Modelo::Centros)},
      {QStringLiteral("Holerites portal"), Contracheques(contracheque::Modelo::Portal)},
      {QStringLiteral("Censo Ativos"), Censo(atuarial::Populacao::Ativos)},
      {QStringLiteral("Censo Aposentados"), Censo(atuarial::Populacao::Aposentados)},
      {QStringLiteral("Censo Pensionistas"), Censo(atuarial::Populacao::Pensionistas)},
      {QStringLiteral("Grupo Fasitec da unidade"), Fasitec(true)},
      {QStringLiteral("Grupo Fasitec do órgão"), Fasitec(false)},
  };
  return e;
}

// Changes the status and leaves the amounts alone: BRUNO has to remain paid, or no export would
// have a reason to name him.
const QString kDemitido =
    QStringLiteral("UPDATE MENSAL SET SITUACAO = 'DEMITIDO' WHERE IDSERVIDOR = '00000002'");
// The start of the expected line; the reason of each case is appended to it.
const QString kBruno = QStringLiteral("00000002 - BRUNO: ");

}  // namespace

class TstPagosDeixados : public QObject {
  Q_OBJECT

 private slots:
  void nomeiaOPagoQueDeixa_data() {
    QTest::addColumn<QString>("exportacao");
    QTest::addColumn<QStringList>("mudancas");  // what leaves BRUNO out
    QTest::addColumn<QString>("motivo");
    // Names the row after the export and the change, as in "SICAP 2020, demitido". The texts
    // arrive as const char* for the %s format and are decoded as UTF-8 because they contain
    // accents.
    const auto caso = [](const char* exportacao, const char* como, QStringList mudancas,
                         const char* motivo) {
      QTest::addRow("%s, %s", exportacao, como)
          << QString::fromUtf8(exportacao) << mudancas << QString::fromUtf8(motivo);
    };
    caso("SICAP 2020", "demitido", {kDemitido}, "situação DEMITIDO na folha 03/2020");
    caso("SICAP 2020", "marcado N",
         {QStringLiteral("UPDATE SERVIDORES SET SICAP = 'N' WHERE IDSERVIDOR = '00000002'")},
         "marcado N para o SICAP");
    // Centre 0014 belongs to no unit, so BRUNO is in nobody's file and has to be named. DANI,
    // whose centre belongs to unit 0002, is not.
    caso("SICAP 2020", "sem unidade",
         {QStringLiteral("UPDATE MENSAL SET IDCENTRO = '0014' WHERE IDSERVIDOR = '00000002'")},
         "centro de custo 0014 sem unidade autônoma na folha 03/2020");
    // Two reasons in one line: the same status in March and April is merged into "nas folhas
    // 03/2020 e 04/2020", and the flag follows after a semicolon. The inserted April record needs
    // a gross amount, here 10, to be a paid month.
    caso("SICAP 2020", "demitido nos dois meses e marcado N",
         {kDemitido,
          QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCENTRO, N_BRUTO) "
                         "VALUES ('00000002', '04', '2020', 'DEMITIDO', '0012', 10)"),
          QStringLiteral("UPDATE SERVIDORES SET SICAP = 'N' WHERE IDSERVIDOR = '00000002'")},
         "situação DEMITIDO nas folhas 03/2020 e 04/2020; marcado N para o SICAP");
    caso("SICAP 2018", "demitido", {kDemitido}, "situação DEMITIDO na folha 03/2020");
    // The flag is NULL here, not N, and the reason changes with it: "não marcado" in place of
    // "marcado N".
    caso("SICAP centro de custo", "marcado N",
         {QStringLiteral("UPDATE SERVIDORES SET SICAP = NULL WHERE IDSERVIDOR = '00000002'")},
         "não marcado para o SICAP");
    caso("SIOPE", "sustado",
         {QStringLiteral("UPDATE MENSAL SET SITUACAO = 'SUSTADO' WHERE IDSERVIDOR = '00000002'")},
         "situação SUSTADO na folha 03/2020");
    // The mark belongs to the career plan, not to the employee: plan 0002 has SIOPE set to N, so
    // the reason cites the plan and the payroll.
    caso("SIOPE", "PCCS marcado N",
         {QStringLiteral("UPDATE MENSAL SET IDPCCS = '0002' WHERE IDSERVIDOR = '00000002'")},
         "PCCS 0002 marcado N para o SIOPE na folha 03/2020");
    // Only the net amount goes to zero. The gross stays at 1000,00, so BRUNO still counts as paid
    // and his absence has to be explained.
    caso("Transparência mensal", "líquido zero",
         {QStringLiteral("UPDATE MENSAL SET N_LIQUIDO = 0 WHERE IDSERVIDOR = '00000002'")},
         "líquido 0,00 na folha 03/2020");
    caso("Transparência anual", "marcado N",
         {QStringLiteral("UPDATE SERVIDORES SET TRANSPARENCIA = 'N' WHERE IDSERVIDOR = "
                         "'00000002'")},
         "marcado N para a Transparência");
    for (const char* script :
         {"Transparência Locação", "Transparência Secretaria", "Transparência Modelo II"})
      caso(script, "demitido", {kDemitido}, "situação DEMITIDO na folha 03/2020");
    caso("Contracheque on-line", "marcado N",
         {QStringLiteral("UPDATE SERVIDORES SET HOLERITE = 'N' WHERE IDSERVIDOR = '00000002'")},
         "marcado N para o Holerite ON-Line");
    // A NULL status has its own wording, since there is no value to quote.
    caso("Contracheque por centro", "sem situação",
         {QStringLiteral("UPDATE MENSAL SET SITUACAO = NULL WHERE IDSERVIDOR = '00000002'")},
         "sem situação na folha 03/2020");
    caso("Holerites portal", "demitido", {kDemitido}, "situação DEMITIDO na folha 03/2020");
    caso("Censo Ativos", "sem situação funcional",
         {QStringLiteral("UPDATE MENSAL SET SITUACAOFUNCIONAL = NULL WHERE IDSERVIDOR = "
                         "'00000002'")},
         "sem situação funcional na folha 03/2020");
    // Needs both statements: the first moves BRUNO to bond 2, the second adds the contribution
    // that the reason mentions.
    caso("Censo Ativos", "outro vínculo com RPPS",
         {QStringLiteral("UPDATE SERVIDORES SET IDVINCULO = '2' WHERE IDSERVIDOR = '00000002'"),
          QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) "
                         "VALUES ('00000002', '03', '2020', '997', 'D', 110)")},
         "vínculo 2 com contribuição ao RPPS no mês: o censo leva só o vínculo 1");
    // The scenario's TRABALHANDO also keeps BRUNO out of these two files, but he then belongs to
    // another population's file and is not named. CEDIDO is what makes the difference: it fits
    // none of them, so both exports report it.
    for (const char* censo : {"Censo Aposentados", "Censo Pensionistas"})
      caso(censo, "situação funcional de nenhum arquivo",
           {QStringLiteral("UPDATE MENSAL SET SITUACAOFUNCIONAL = 'CEDIDO' WHERE IDSERVIDOR = "
                           "'00000002'")},
           "situação funcional CEDIDO na folha 03/2020");
    caso("Grupo Fasitec da unidade", "demitido", {kDemitido}, "situação DEMITIDO na folha 03/2020");
    caso("Grupo Fasitec do órgão", "demitido", {kDemitido}, "situação DEMITIDO na folha 03/2020");
  }

  void nomeiaOPagoQueDeixa() {
    QFETCH(QString, exportacao);
    QFETCH(QStringList, mudancas);
    QFETCH(QString, motivo);
    // Without this check a mistyped key would yield an empty std::function, and calling that
    // throws instead of failing with the name.
    QVERIFY2(Exportacoes().contains(exportacao), qPrintable(exportacao));
    BancoTeste banco;
    Cenario(banco.conexao());
    // Applied after the scenario, since most of the statements update rows that it inserts, and in
    // the order listed.
    for (const QString& sql : mudancas)
      banco.conexao().executar(sql);
    QTemporaryDir pasta;
    const arquivos::ListaProblemas l =
        Exportacoes().value(exportacao)(banco.conexao(), pasta.path());
    // The whole list is compared: one line for BRUNO with all his reasons, and nothing about ANA,
    // CARLA or DANI.
    QCOMPARE(l.linhas(arquivos::Gravidade::Fora), QStringList{kBruno + motivo});
    // The end message says it after its heading, before what is written as the register stands.
    const QString fim = l.pendencias();
    // The headings vary from export to export, so only the fragment they share is searched for.
    QVERIFY2(fim.contains(QStringLiteral(" que não estão n")), qPrintable(fim));
    // The line break in front requires BRUNO's entry to begin a line of its own under the heading.
    QVERIFY2(fim.contains(u'\n' + kBruno + motivo), qPrintable(fim));
  }

  // With nobody left out, nothing is said of it.
  void semNinguemDeixadoNadaDiz_data() {
    QTest::addColumn<QString>("exportacao");
    // QHash returns its keys in no fixed order; sorting them keeps the rows in the same order from
    // run to run.
    QStringList nomes = Exportacoes().keys();
    nomes.sort();
    for (const QString& e : nomes)
      QTest::newRow(qPrintable(e)) << e;
  }
  void semNinguemDeixadoNadaDiz() {
    QFETCH(QString, exportacao);
    BancoTeste banco;
    // No change is applied, so BRUNO stays active, flagged and paid like ANA. DANI must not be
    // named either, whether an export is bound to unit 0001 or takes her along with the rest.
    Cenario(banco.conexao());
    QTemporaryDir pasta;
    const arquivos::ListaProblemas l =
        Exportacoes().value(exportacao)(banco.conexao(), pasta.path());
    // Looks only at the people left out; problems of another severity do not fail this test.
    QCOMPARE(l.linhas(arquivos::Gravidade::Fora), QStringList());
  }
};

// No widget is used here, so the test runs with the core application object and needs no display.
QTEST_GUILESS_MAIN(TstPagosDeixados)
#include "tst_pagos_deixados.moc"
