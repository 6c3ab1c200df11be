#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/planilha/PlanilhaCsv.h"
#include "consignments/ExportacaoGrupoFasitec.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FalhaNaGravacao.h"
#include "support/FixturasBanco.h"

using namespace consignados;

// The consignment manager's three files, written from a real database.
class TstExportacaoFasitec : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  std::optional<QTemporaryDir> saida;
  bd::Conexao& con() { return banco->conexao(); }

  ParametrosExportacao parametros(bool porUnidade) {
    return {QStringLiteral("0012"), QStringLiteral("CÂMARA; DE TESTE"),
            QStringLiteral("0001"), QStringLiteral("12.345.678/0001-90"),
            Periodo::De(1, 2020),   porUnidade};
  }

 private slots:
  void init() {
    banco.emplace();
    saida.emplace();
    con().executar(QStringLiteral(
        "INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) VALUES ('0001', 'A', '0001', "
        "'12.345.678/0001-90')"));
    con().executar(QStringLiteral(
        "INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) VALUES ('0002', 'B', '0002', "
        "'98.765.432/0001-10')"));
    con().executar(QStringLiteral(
        "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0007', 'SECRETARIA; CENTRAL')"));
    con().executar(
        QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO, CBO) VALUES ('0003', "
                       "'AUXILIAR', '4110.10')"));
    Insere(con(), ServidorTeste{.id = "00000005", .nome = "ANA"});
    Insere(con(), ServidorTeste{.id = "00000006", .nome = "BRUNO"});
    Insere(con(), ServidorTeste{.id = "00000007", .nome = "CARLA"});
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET CPF = '123.456.789-01', DDD_FONE = '82', FONE = '3333-0000', "
        "CEP = '57000-000', D_NASCIMENTO = '1980-05-02', RG = '12.345', BANCO_AGENCIA = '1234', "
        "BANCO_AGENCIA_DIGITO = '5', BANCO_CONTA = '998877', BANCO_CONTA_DIGITO = 'X', "
        "PISPASEP = '123.45678.90.1' WHERE IDSERVIDOR = '00000005'"));
    Insere(con(), MensalTeste{.servidor = "00000005",
                              .cargo = "0003",
                              .centro = "0001",
                              .locacao = "0007",
                              .bruto = R("1.500,00"),
                              .liquido = R("1.200,00")});
    Insere(con(), MensalTeste{.servidor = "00000006", .centro = "0002"});
    Insere(con(), MensalTeste{.servidor = "00000007", .situacao = "SUSTADO", .centro = "0001"});
    con().executar(
        QStringLiteral("UPDATE EVENTOS SET EVENTO = 'SALARIO; BASE' WHERE IDEVENTO = "
                       "'100'"));
    con().executar(
        QStringLiteral("UPDATE EVENTOS SET TRANSPARENCIA = '01 - SALARIO' WHERE "
                       "IDEVENTO IN ('100', '101')"));
    Insere(con(), LancamentoTeste{.servidor = "00000005", .evento = "101", .valor = R("1.000,00")});
    Insere(con(), LancamentoTeste{.servidor = "00000005", .evento = "100", .valor = R("500,00")});
    Insere(con(), LancamentoTeste{
                      .servidor = "00000005", .evento = "998", .tipo = "D", .valor = R("300,00")});
  }
  void cleanup() {
    saida.reset();
    banco.reset();
  }

  void arquivosDaUnidade() {
    const ArquivosExportados a = ExportaGrupoFasitec(con(), parametros(true), saida->path());
    QCOMPARE(a.servidoresExportados, 1);
    QCOMPARE(a.empresas, saida->filePath("GrupoFasitec_EMPRESAS_012020_0012_CÂMARA; DE TESTE.txt"));
    QCOMPARE(a.fpdtm, saida->filePath("GrupoFasitec_FPDTM_012020_0012_CÂMARA; DE TESTE.txt"));
    QCOMPARE(LinhasArquivo(a.empresas), QStringList({"12;CÂMARA  DE TESTE"}));
    const QStringList servidores = LinhasArquivo(a.servidores);
    QCOMPARE(servidores.size(), 1);
    const QStringList s = servidores[0].split(u';');
    QCOMPARE(s.size(), 25);
    QCOMPARE(s.mid(0, 4), QStringList({"CÂMARA  DE TESTE", "12345678901", "00000005", "ANA"}));
    QCOMPARE(s[10], QStringLiteral("57000000"));
    QCOMPARE(s[11], QStringLiteral("8233330000"));
    QCOMPARE(s[14], QStringLiteral("02/05/1980"));
    QCOMPARE(s[20], QStringLiteral("12"));
    QCOMPARE(s[21], QStringLiteral("AUXILIAR"));

    const QStringList fpdtm = LinhasArquivo(a.fpdtm);
    QStringList tipos;
    for (const QString& l : fpdtm)
      tipos << l.left(1) + QString::number(l.split(u';').size());
    QCOMPARE(tipos, QStringList({"F24", "P9", "P9", "D9", "T19", "M10"}));
    const QStringList f = fpdtm[0].split(u';');
    QCOMPARE(f.mid(0, 9), QStringList({"F", "12", "0007", "12345678901", "00000005", "ANA",
                                       "411010", "CÂMARA  DE TESTE", "SECRETARIA  CENTRAL"}));
    QCOMPARE(f[11], QStringLiteral("01/2020"));
    QCOMPARE(f.mid(18, 4), QStringList({"1234-5", "998877-X", "12345678901", "12345"}));
    QCOMPARE(fpdtm[1],
             QStringLiteral("P;12;0007;12345678901;00000005;0012100;SALARIO  BASE;;500.00"));
    QCOMPARE(fpdtm[3].section(u';', 5, 5), QStringLiteral("0012998"));
    QCOMPARE(fpdtm[4], QStringLiteral("T;12;0007;12345678901;00000005;1500.00;;1200.00;500.00;"
                                      "1500.00;0.00;0.00;1500.00;0.00;;;;;"));
    QCOMPARE(fpdtm[5], QStringLiteral("M;12;0007;12345678901;00000005;;;;;"));
  }

  void arquivosGerais() {
    const ArquivosExportados a = ExportaGrupoFasitec(con(), parametros(false), saida->path());
    QCOMPARE(a.servidoresExportados, 2);
    const QStringList fpdtm = LinhasArquivo(a.fpdtm);
    // BRUNO: no work place, no entries, no base salary, and neither agency nor account: each
    // a lone "-", as the manager reads it.
    QCOMPARE(fpdtm.last(), QStringLiteral("M;12;;;00000006;;;;;"));
    QCOMPARE(fpdtm[fpdtm.size() - 2].section(u';', 8, 8), QStringLiteral("0.00"));
    const QStringList f = fpdtm[fpdtm.size() - 3].split(u';');
    QCOMPARE(f.mid(0, 6), QStringList({"F", "12", "", "", "00000006", "BRUNO"}));
    QCOMPARE(f.mid(18, 2), QStringList({"-", "-"}));
  }

  // The three files are one set: the last one failing leaves the earlier run's three as they
  // were and no temporary file; a killed run's temporary file goes at the next run.
  void tresArquivosOuNenhum() {
    const ArquivosExportados antes = ExportaGrupoFasitec(con(), parametros(false), saida->path());
    const QStringList empresas = LinhasArquivo(antes.empresas),
                      servidores = LinhasArquivo(antes.servidores),
                      fpdtm = LinhasArquivo(antes.fpdtm);
    QFile resto(antes.servidores + QStringLiteral(".q4w8z1.gravando"));
    QVERIFY(resto.open(QIODevice::WriteOnly));
    resto.close();
    con().executar(QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = 'OUTRO NOME'"));
    try {
      // The last file cannot be made (its folder refuses it).
      FalhaNaGravacao falha(gravacao::Etapa::Abertura, EACCES, QFileInfo(antes.fpdtm).fileName());
      ExportaGrupoFasitec(con(), parametros(false), saida->path());
      QFAIL("o conjunto foi gravado");
    } catch (const ErroFolha& e) {
      QVERIFY2(e.texto().contains(QDir::toNativeSeparators(antes.fpdtm)), qPrintable(e.texto()));
    }
    QCOMPARE(LinhasArquivo(antes.empresas), empresas);
    QCOMPARE(LinhasArquivo(antes.servidores), servidores);
    QCOMPARE(LinhasArquivo(antes.fpdtm), fpdtm);
    QCOMPARE(QDir(saida->path()).entryList(QDir::Files).size(), 3);
  }

  // The files carry the register as it stands: what a value's kind refuses is written as
  // stored and named, each employee once for all his records; a text's line break, tab or ";"
  // is a blank, so no record is split or shifted.
  void valoresDoCadastroNomeados() {
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET ENDERECO = 'RUA A;\r\nCASA\t2', "
                       "CEP = '5700-000' WHERE IDSERVIDOR = '00000005'"));
    const ArquivosExportados a = ExportaGrupoFasitec(con(), parametros(true), saida->path());
    const QStringList s = LinhasArquivo(a.servidores).value(0).split(u';');
    QCOMPARE(s.size(), 25);
    QCOMPARE(s[4], QStringLiteral("RUA A   CASA 2"));
    QCOMPARE(s[10], QStringLiteral("5700000"));
    QCOMPARE(a.problemas.linhas(arquivos::Gravidade::Aviso),
             QStringList{QStringLiteral(
                 "00000005 - ANA: CPF \"123.456.789-01\" inválido; CEP \"5700-000\" deve ter 8 "
                 "dígitos; PIS \"123.45678.90.1\" inválido")});
    QCOMPARE(LinhasArquivo(a.fpdtm).size(), 6);
  }

  // The manager identifies the employee by his CPF: two people under one are named, both,
  // and written as the register has them; one person with two bonds (the same name, however
  // typed) is one.
  void umCpfDuasPessoas_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("nomeado");
    QTest::newRow("duas pessoas") << QStringLiteral("BRUNO") << true;
    QTest::newRow("dois vínculos") << QStringLiteral(" ana ") << false;
  }
  void umCpfDuasPessoas() {
    QFETCH(QString, nome);
    QFETCH(bool, nomeado);
    con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = '738.098.933-23', PISPASEP = NULL"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N WHERE IDSERVIDOR = '00000006'"),
        {{QStringLiteral("N"), nome}});
    const ArquivosExportados a = ExportaGrupoFasitec(con(), parametros(false), saida->path());
    QCOMPARE(a.servidoresExportados, 2);
    QCOMPARE(a.problemas.linhas(arquivos::Gravidade::Aviso),
             nomeado ? QStringList{QStringLiteral(
                           "CPF \"738.098.933-23\" em nomes diferentes (duas pessoas não têm o "
                           "mesmo CPF): 00000005 - ANA; 00000006 - BRUNO")}
                     : QStringList());
    QCOMPARE(LinhasArquivo(a.servidores).size(), 2);
  }

  // A name and an event's name as a register may hold them: the files read back as RFC 4180
  // reads them have one record for each line written, each with its record type's count of
  // fields, and the name in its field as stored: the manager's program imports them, and an
  // apostrophe would be part of the name.
  void nomeLidoComoRfc4180_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("lido");
    QTest::newRow("aspas no início") << "\"ANA LIMA"
                                     << "\"ANA LIMA";
    QTest::newRow("aspas no meio") << "ANA \"NINA\" LIMA"
                                   << "ANA \"NINA\" LIMA";
    QTest::newRow("separador") << "ANA; LIMA"
                               << "ANA  LIMA";
    QTest::newRow("fim de linha") << "ANA\r\nLIMA"
                                  << "ANA  LIMA";
    QTest::newRow("mais") << "+5 ANA"
                          << "+5 ANA";
    QTest::newRow("menos") << "-3 ANA"
                           << "-3 ANA";
    QTest::newRow("arroba") << "@SUM(A1)"
                            << "@SUM(A1)";
    QTest::newRow("igual com letra") << "=A1+1"
                                     << "=A1+1";
  }
  void nomeLidoComoRfc4180() {
    QFETCH(QString, nome);
    QFETCH(QString, lido);
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N WHERE IDSERVIDOR = '00000005'"),
        {{QStringLiteral("N"), nome}});
    con().executar(QStringLiteral("UPDATE EVENTOS SET EVENTO = :N WHERE IDEVENTO = '100'"),
                   {{QStringLiteral("N"), nome}});
    const ArquivosExportados a = ExportaGrupoFasitec(con(), parametros(true), saida->path());
    const planilha::PlanilhaCsv servidores = planilha::PlanilhaCsv::abre(a.servidores);
    QCOMPARE(servidores.ultimaLinha(), 1);
    QCOMPARE(servidores.colunas(1), 25);
    QCOMPARE(servidores.celula(1, 4), lido);
    const planilha::PlanilhaCsv folha = planilha::PlanilhaCsv::abre(a.fpdtm);
    const QHash<QString, int> campos{{"F", 24}, {"P", 9}, {"D", 9}, {"T", 19}, {"M", 10}};
    QCOMPARE(folha.ultimaLinha(), 6);
    QStringList rubricas;
    for (int l = 1; l <= 6; ++l) {
      QCOMPARE(folha.colunas(l), campos.value(folha.celula(l, 1)));
      if (folha.celula(l, 1) == u"F") QCOMPARE(folha.celula(l, 6), lido);
      if (folha.celula(l, 6) == u"0012100") rubricas << folha.celula(l, 7);
    }
    QCOMPARE(rubricas, QStringList{lido});
  }

  void nomeDeArquivo() {
    ParametrosExportacao p = parametros(false);
    p.nome = QStringLiteral("FUNDO A/B: \"X\"");
    QCOMPARE(NomeArquivoExportacao(QStringLiteral("GrupoFasitec_SERVIDORES_"), p),
             QStringLiteral("GrupoFasitec_SERVIDORES_012020_0012_FUNDO A_B_ _X_.txt"));
  }

  void mes_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mes");  // empty: "Mês inválido!"
    QTest::newRow("um dígito") << "1"
                               << "01";
    QTest::newRow("dez") << "10"
                         << "10";
    QTest::newRow("zero") << "0"
                          << "";
    QTest::newRow("dois zeros") << "00"
                                << "";
    QTest::newRow("treze") << "13"
                           << "";
    QTest::newRow("texto") << "ab"
                           << "";
    QTest::newRow("negativo") << "-1"
                              << "";
  }
  void mes() {
    QFETCH(QString, texto);
    QFETCH(QString, mes);
    QCOMPARE(MesDaExportacao(texto).value_or(QString()), mes);
  }
};

QTEST_GUILESS_MAIN(TstExportacaoFasitec)
#include "tst_exportacao_fasitec.moc"
