#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <optional>

#include "CenarioSicap.h"
#include "app/arquivos/Problemas.h"
#include "app/dados/ErroFolha.h"
#include "exports/EscritorSicap.h"
#include "exports/Sicap.h"
#include "support/BancoTeste.h"
#include "support/FalhaNaGravacao.h"
#include "support/FixturasBanco.h"

using namespace sicap;
using cenario_sicap::Le;
using cenario_sicap::Registro;

Q_DECLARE_METATYPE(sicap::Regra)
Q_DECLARE_METATYPE(sicap::Layout)

namespace {

const QByteArray kVazio = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Sicap>\r\n</Sicap>\r\n");

Cabeca CabecaDe(const QString& bimestre, const QString& ano = QStringLiteral("2020")) {
  return {cenario_sicap::kCnpj, cenario_sicap::kUnidade, bimestre, ano};
}

QStringList Valores(const QList<Registro>& registros, const QString& tag) {
  QStringList valores;
  for (const Registro& r : registros)
    valores << cenario_sicap::Valor(r, tag);
  return valores;
}

QSet<QString> Conjunto(const QStringList& valores) {
  return QSet<QString>(valores.begin(), valores.end());
}

}  // namespace

class TstSicap : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  std::optional<QTemporaryDir> saida;

  bd::Conexao& con() { return banco->conexao(); }
  QString arquivo(const QString& nome) const { return saida->filePath(nome + ".xml"); }

 private slots:
  void init() {
    banco.emplace();
    saida.emplace();
  }
  void cleanup() {
    saida.reset();
    banco.reset();
  }

  void coluna2020_data() {
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Regra>("regra");
    QTest::addColumn<bool>("digitos");
    QTest::newRow("cpf da tabela") << "CPF2_M"
                                   << "Cpf" << Regra::Texto << true;
    QTest::newRow("cpf fora da tabela") << "CPF_M"
                                        << "CPF" << Regra::Texto << true;
    QTest::newRow("cbo") << "CBO_M"
                         << "CBO" << Regra::Texto << true;
    QTest::newRow("valor") << "VALOR_N"
                           << "Valor" << Regra::Dinheiro << false;
    QTest::newRow("texto") << "NOMEMAE_C"
                           << "NomeMae" << Regra::Texto << false;
    QTest::newRow("inteiro") << "MATRICULA_I"
                             << "Matricula" << Regra::Texto << false;
  }
  void coluna2020() {
    QFETCH(QString, alias);
    QFETCH(QString, tag);
    QFETCH(Regra, regra);
    QFETCH(bool, digitos);
    QCOMPARE(DaAlias2020(alias), (sicap::Coluna2020{tag, regra, digitos}));
  }

  void valorTexto_data() {
    QTest::addColumn<bd::Valor>("valor");
    QTest::addColumn<Regra>("regra");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("dinheiro nulo") << bd::Valor() << Regra::Dinheiro << "0.00";
    QTest::newRow("dinheiro negativo")
        << bd::Valor(bd::Decimal{-152, -1}) << Regra::Dinheiro << "-15.20";
    QTest::newRow("dinheiro com uma casa")
        << bd::Valor(bd::Decimal{12345, -1}) << Regra::Dinheiro << "1234.50";
    QTest::newRow("centavos negativos")
        << bd::Valor(bd::Decimal{-5, -2}) << Regra::Dinheiro << "-0.05";
    QTest::newRow("data") << bd::Valor(QDate(2020, 3, 5)) << Regra::Texto << "05/03/2020";
  }
  void valorTexto() {
    QFETCH(bd::Valor, valor);
    QFETCH(Regra, regra);
    QFETCH(QString, esperado);
    QCOMPARE(ValorTexto(valor, regra), esperado);
  }

  // The element's tag gives its kind, whatever file carries it: the value as stored, read by
  // the kind (its digits, whatever punctuation), written as the element takes it, and named
  // when the kind refuses it; an element of a code written as its digits only where the
  // layout says so.
  void valorPelaTag_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("soDigitos");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("problema");
    QTest::newRow("cpf com máscara") << "Cpf" << true << "123.456.789-09"
                                     << "12345678909"
                                     << "";
    QTest::newRow("cpf só pontuação") << "CPF" << true << "...-"
                                      << ""
                                      << "CPF \"...-\" inválido";
    QTest::newRow("cpf errado") << "Cpf" << true << "123.456.789-00"
                                << "12345678900"
                                << "CPF \"123.456.789-00\" inválido";
    QTest::newRow("pis sem dígitos") << "PisPasep" << true << ""
                                     << "0"
                                     << "";
    QTest::newRow("pis zeros") << "PISPASEP" << true << "000.00000.00-0"
                               << "0"
                               << "";
    QTest::newRow("pis errado") << "PisPasep" << true << "123.45678.90-1"
                                << "12345678901"
                                << "PIS \"123.45678.90-1\" inválido";
    QTest::newRow("cbo pontuado") << "CBO" << true << "2312-05"
                                  << "231205"
                                  << "";
    QTest::newRow("cbo curto") << "CBO" << true << "2312-5"
                               << "23125"
                               << "CBO do cargo \"2312-5\" deve ter 6 dígitos";
    QTest::newRow("cnpj da unidade") << "CodUndGestora" << true << "12.345.678/0001-95"
                                     << "12345678000195"
                                     << "";
    QTest::newRow("lotação 2018") << "CodLotacao" << true << "00-12"
                                  << "0012"
                                  << "";
    QTest::newRow("lotação 2020") << "CodLotacao" << false << "00-12"
                                  << "00-12"
                                  << "";
    QTest::newRow("nome em branco") << "Nome" << false << "  "
                                    << ""
                                    << "nome não informado";
  }
  void valorPelaTag() {
    QFETCH(QString, tag);
    QFETCH(bool, soDigitos);
    QFETCH(QString, guardado);
    QFETCH(QString, escrito);
    QFETCH(QString, problema);
    const arquivos::LeiauteLista l = LeiauteDe(QStringLiteral("T"), {CampoDaTag(tag, soDigitos)});
    arquivos::RegistroLista r(l,
                              arquivos::Dono::Servidor(QStringLiteral("1"), QStringLiteral("ANA")));
    r.valor(0, guardado);
    QCOMPARE(r.textos(), QStringList{escrito});
    QCOMPARE(
        r.problemas().linhas(arquivos::Gravidade::Aviso),
        problema.isEmpty() ? QStringList() : QStringList{QStringLiteral("1 - ANA: ") + problema});
  }

  void codifica_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("entidades") << "A&B<C>" << QByteArray("A&amp;B&lt;C&gt;");
    QTest::newRow("latin-1") << "Ç" << QByteArray("\xC7");
    QTest::newRow("fora do latin-1") << "A–B€" << QByteArray("A&#8211;B&#8364;");
    QTest::newRow("fora do plano básico") << "😀" << QByteArray("&#128512;");
  }
  void codifica() {
    QFETCH(QString, texto);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Codifica(texto), bytes);
  }

  void bimestreDoMes_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("bimestre");
    QTest::newRow("01") << "01"
                        << "1";
    QTest::newRow("03") << "03"
                        << "2";
    QTest::newRow("04") << "04"
                        << "2";
    QTest::newRow("12") << "12"
                        << "6";
    QTest::newRow("13") << "13"
                        << "";
    QTest::newRow("30") << "30"
                        << "";
  }
  void bimestreDoMes() {
    QFETCH(QString, mes);
    QFETCH(QString, bimestre);
    QCOMPARE(BimestreDoMes(Periodo::LeCampos(mes, QStringLiteral("2020"))), bimestre);
  }

  void mesesDoBimestre_data() {
    QTest::addColumn<QString>("bimestre");
    QTest::addColumn<Meses>("em2020");
    QTest::addColumn<Meses>("em2018");
    QTest::addColumn<Meses>("naUnidade");
    const Meses nenhum{};
    QTest::newRow("0") << "0" << Meses{"00", "01"} << nenhum << nenhum;
    QTest::newRow("2") << "2" << Meses{"03", "04"} << Meses{"03", "04"} << Meses{"03", "04"};
    QTest::newRow("6") << "6" << Meses{"11", "12"} << Meses{"11", "12"} << Meses{"11", "12"};
    QTest::newRow("7") << "7" << Meses{"11", "12"} << Meses{"11", "12"} << nenhum;
    QTest::newRow("8") << "8" << nenhum << nenhum << nenhum;
    QTest::newRow("vírgula") << "," << nenhum << nenhum << nenhum;
  }
  void mesesDoBimestre() {
    QFETCH(QString, bimestre);
    QFETCH(Meses, em2020);
    QFETCH(Meses, em2018);
    QFETCH(Meses, naUnidade);
    QCOMPARE(MesesBimestre2020(bimestre), em2020);
    QCOMPARE(MesesBimestre2018(bimestre), em2018);
    QCOMPARE(MesesBimestreUnidade(bimestre), naUnidade);
  }

  // The voter card is read by its digits, whatever blanks or punctuation it is stored with:
  // padded with zeros to twenty it goes without the padding, a shorter one gets zeros in front
  // up to twelve, a missing one is all zeros; a significant digit beyond twelve is written as
  // stored and named. Both layouts.
  void tituloEleitoralPorDigitos_data() {
    QTest::addColumn<bd::Valor>("titulo");
    QTest::addColumn<QString>("enviado");
    QTest::addColumn<QString>("problema");
    QTest::newRow("preenchido a 20") << bd::Valor("00000000123456781432") << "123456781432"
                                     << "";
    QTest::newRow("12 dígitos") << bd::Valor("123456781432") << "123456781432"
                                << "";
    QTest::newRow("curto") << bd::Valor("1234") << "000000001234"
                           << "";
    QTest::newRow("brancos finais") << bd::Valor("0000000123456781432 ") << "123456781432"
                                    << "";
    QTest::newRow("em grupos") << bd::Valor("0123 4567 8901") << "012345678901"
                               << "";
    QTest::newRow("pontuado") << bd::Valor("0123.4567.8901") << "012345678901"
                              << "";
    QTest::newRow("vazio") << bd::Valor() << "000000000000"
                           << "";
    QTest::newRow("dígito a mais") << bd::Valor("1012345678901") << "1012345678901"
                                   << "título de eleitor \"1012345678901\" não pode ter mais "
                                      "de 12 dígitos";
  }
  void tituloEleitoralPorDigitos() {
    QFETCH(bd::Valor, titulo);
    QFETCH(QString, enviado);
    QFETCH(QString, problema);
    cenario_sicap::Insere(con());
    con().executar(QStringLiteral("UPDATE SERVIDORES SET TITULO = :T"),
                   {{QStringLiteral("T"), titulo}});
    arquivos::ListaProblemas problemas2020, problemas2018;
    GeraSicap2020(con(), saida->path(), CabecaDe("2"), {}, &problemas2020);
    QCOMPARE(Valores(Le(arquivo("Servidores")), "TituloEleitoral"),
             (QStringList{enviado, enviado}));
    QTemporaryDir de2018;
    GeraSicap2018(con(), de2018.path(), CabecaDe("2", "2021"), QStringLiteral("2020"), {},
                  &problemas2018);
    QCOMPARE(Valores(Le(QDir(de2018.path()).filePath(QStringLiteral("Servidores.xml"))),
                     "TituloEleitoral"),
             (QStringList{enviado, enviado}));
    for (const arquivos::ListaProblemas* p : {&problemas2020, &problemas2018})
      QCOMPARE(p->avisos().contains(QStringLiteral("00000001 - ANA & FILHOS <LTDA>: ") + problema),
               !problema.isEmpty());
  }

  // A body without employees: the nine files, those without rows in exactly three lines.
  void sicap2020SemRegistros() {
    int passos = 0;
    GeraSicap2020(con(), saida->path(), CabecaDe("2"), [&] { ++passos; });
    QCOMPARE(passos, kArquivos2020);
    for (const char* nome :
         {"Servidores", "AlteracoesServidores", "OcorrenciasFuncionais",
          "DetalhamentoRemuneracaoServidores", "FolhaPessoal", "LotacoesServidores"})
      QCOMPARE(cenario_sicap::Bytes(arquivo(nome)), kVazio);
    QCOMPARE(QDir(saida->path()).entryList(QDir::Files).size(), kArquivos2020);
  }

  void sicap2020() {
    cenario_sicap::Insere(con());
    GeraSicap2020(con(), saida->path(), CabecaDe("2"));

    const QList<Registro> servidores = Le(arquivo("Servidores"));
    // The same data in both months gives one record; different gross pay does not matter
    // here (the 2020 employee file carries none), so each employee of the unit is there once.
    QCOMPARE(Valores(servidores, "Matricula"), (QStringList{"00000001", "00000002"}));
    const Registro& ana = servidores[0];
    QCOMPARE(ana.mid(0, 5), (Registro{{"CodUndGestora", "12345678000195"},
                                      {"CodigoUA", "0001"},
                                      {"Bimestre", "2"},
                                      {"Exercicio", "2020"},
                                      {"Cpf", "12345678143"}}));
    QCOMPARE(cenario_sicap::Valor(ana, "Nome"), QStringLiteral("ANA & FILHOS <LTDA>"));
    QCOMPARE(cenario_sicap::Valor(ana, "NomeMae"), QStringLiteral("MMANA"));
    QCOMPARE(cenario_sicap::Valor(ana, "TituloEleitoral"), QStringLiteral("000000000123"));
    QCOMPARE(cenario_sicap::Valor(ana, "PisPasep"), QStringLiteral("0"));
    QCOMPARE(cenario_sicap::Valor(ana, "MargemConsignada"), QStringLiteral("0"));
    QCOMPARE(cenario_sicap::Valor(ana, "CBO"), QStringLiteral("231210"));
    QCOMPARE(cenario_sicap::Valor(ana, "DataAdmissao"), QStringLiteral("04/01/2010"));
    QCOMPARE(cenario_sicap::Valor(ana, "CnpjEntidade"), QStringLiteral("00000000000000"));
    QCOMPARE(cenario_sicap::Valor(ana, "NomeEntidade"), QString());
    QCOMPARE(cenario_sicap::Valor(servidores[1], "NomeMae"), QStringLiteral("MAE DESCONHECIDA"));
    QCOMPARE(ana.size(), 28);
    QCOMPARE(Le(arquivo("AlteracoesServidores")), servidores);

    const QByteArray bytes = cenario_sicap::Bytes(arquivo("Servidores"));
    QVERIFY(bytes.contains("<Nome>ANA &amp; FILHOS &lt;LTDA&gt;</Nome>\r\n"));
    QVERIFY(bytes.contains("<Nome>JO\xC3O DA CONCEI\xC7\xC3O</Nome>\r\n"));
    QVERIFY(
        bytes.contains("\r\n<Servidores>\r\n<CodUndGestora>12345678000195</CodUndGestora>\r\n"));
    QVERIFY(!bytes.contains("\n\n"));

    // Months 03 and 04 only, every entry, credits and debits.
    const QList<Registro> detalhe = Le(arquivo("DetalhamentoRemuneracaoServidores"));
    QCOMPARE(detalhe.size(), 8);
    QCOMPARE(Conjunto(Valores(detalhe, "CodMesReferencia")), (QSet<QString>{"03", "04"}));
    QCOMPARE(Conjunto(Valores(detalhe, "Valor")), (QSet<QString>{"1234.50", "-15.20"}));
    QCOMPARE(Conjunto(Valores(detalhe, "CargaHoraria")), QSet<QString>{"38"});
    QCOMPARE(Conjunto(Valores(detalhe, "CPF")), (QSet<QString>{"12345678143", "12345678224"}));
    QCOMPARE(detalhe[0].mid(4).first().first, QStringLiteral("CPF"));
    const QList<Registro> folha = Le(arquivo("FolhaPessoal"));
    QCOMPARE(folha.size(), 8);
    QCOMPARE(folha[0].size(), 7);

    // SICAP "N" and the other unit's employee are in no file.
    for (const QString& nome : QDir(saida->path()).entryList(QDir::Files)) {
      const QByteArray conteudo = cenario_sicap::Bytes(saida->filePath(nome));
      QVERIFY2(!conteudo.contains("00000003") && !conteudo.contains("12345678305"),
               qPrintable(nome));
      QVERIFY2(!conteudo.contains("00000004") && !conteudo.contains("12345678496"),
               qPrintable(nome));
    }

    const QList<Registro> cargos = Le(arquivo("CargosServidores"));
    QCOMPARE(cargos, (QList<Registro>{{{"CodUndGestora", "12345678000195"},
                                       {"CodigoUA", "0001"},
                                       {"Bimestre", "2"},
                                       {"Exercicio", "2020"},
                                       {"CodCargo", "0001"},
                                       {"Descricao", "PROFESSOR"}}}));
    const QList<Registro> rubricas = Le(arquivo("RubricasFolhaServidores"));
    QCOMPARE(rubricas.size(), 20);
    QCOMPARE(rubricas[0].last().first, QStringLiteral("CodTipoRubrica"));
    QCOMPARE(Valores(rubricas, "CodRubricaSal"),
             (QStringList{"100", "101", "102", "103", "191", "192", "193", "194", "200", "887",
                          "888", "897", "898", "991", "994", "995", "996", "997", "998", "999"}));
    QCOMPARE(Valores(rubricas, "CodTipoRubrica"),
             (QStringList{"1", "1", "1", "1", "1", "1", "1", "1", "1", "1",
                          "1", "1", "1", "2", "2", "2", "2", "2", "2", "2"}));
  }

  // A name holding a control character (a vertical tab pasted from elsewhere), a line break or
  // a tab still gives one line per element, in both layouts: each is written as a blank.
  void caractereDeControleNoNome_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("tabulação vertical") << QStringLiteral("JOSE\x0BSILVA") << "JOSE SILVA";
    QTest::newRow("CR LF") << QStringLiteral("JOSE\r\nSILVA") << "JOSE  SILVA";
    QTest::newRow("tabulação") << QStringLiteral("JOSE\tSILVA") << "JOSE SILVA";
  }
  void caractereDeControleNoNome() {
    QFETCH(QString, nome);
    QFETCH(QString, esperado);
    cenario_sicap::Insere(con());
    con().executar(QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N WHERE IDSERVIDOR = "
                                  "'00000002'"),
                   {{QStringLiteral("N"), nome}});
    GeraSicap2020(con(), saida->path(), CabecaDe("2"));
    QCOMPARE(Valores(Le(arquivo("Servidores")), "Nome"),
             (QStringList{"ANA & FILHOS <LTDA>", esperado}));
    QVERIFY(cenario_sicap::Bytes(arquivo("Servidores"))
                .contains("<Nome>" + esperado.toLatin1() + "</Nome>\r\n"));
    QTemporaryDir de2018;
    GeraSicap2018(con(), de2018.path(), CabecaDe("2"), QStringLiteral("2020"));
    QCOMPARE(Valores(Le(de2018.filePath(QStringLiteral("Servidores.xml"))), "Nome"),
             (QStringList{"ANA & FILHOS <LTDA>", esperado}));
  }

  // An employee whose month data differ is written once per month.
  void sicap2020DadosDiferentes() {
    cenario_sicap::Insere(con());
    con().executar(
        QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0002', 'POSTO')"));
    con().executar(
        QStringLiteral("UPDATE MENSAL SET IDLOCACAO = '0002' "
                       "WHERE IDSERVIDOR = '00000002' AND MES = '04'"));
    GeraSicap2020(con(), saida->path(), CabecaDe("2"));
    const QList<Registro> servidores = Le(arquivo("Servidores"));
    QCOMPARE(Conjunto(Valores(servidores, "CodLotacao")), (QSet<QString>{"0001", "0002"}));
    QCOMPARE(Valores(servidores, "Matricula").count("00000002"), 2);
    QCOMPARE(Valores(servidores, "Matricula").count("00000001"), 1);
  }

  // The year of the head chooses the rows of every file.
  void sicap2020AnoDoCabecalho() {
    cenario_sicap::Insere(con());
    GeraSicap2020(con(), saida->path(), CabecaDe("2", "2019"));
    QVERIFY(Le(arquivo("Servidores")).isEmpty());
    QVERIFY(Le(arquivo("FolhaPessoal")).isEmpty());
    QCOMPARE(Valores(Le(arquivo("CargosServidores")), "Exercicio"), QStringList{"2019"});
  }

  void sicap2018() {
    cenario_sicap::Insere(con());
    int passos = 0;
    GeraSicap2018(con(), saida->path(), CabecaDe("2", "2021"), QStringLiteral("2020"),
                  [&] { ++passos; });
    QCOMPARE(passos, kArquivos2018);
    QCOMPARE(QDir(saida->path()).entryList(QDir::Files).size(), kArquivos2018);

    // The second month only: JOÃO's April pay, once.
    const QList<Registro> servidores = Le(arquivo("Servidores"));
    QCOMPARE(Valores(servidores, "Matricula"), (QStringList{"00000001", "00000002"}));
    QCOMPARE(Valores(servidores, "SalarioBruto"), (QStringList{"1234.50", "2000.00"}));
    QCOMPARE(Valores(servidores, "PisPasep"), (QStringList{"0", "0"}));
    QCOMPARE(Valores(servidores, "MargemConsignada"), (QStringList{"0.00", "0.00"}));
    QCOMPARE(Valores(servidores, "Exercicio"), (QStringList{"2021", "2021"}));
    QCOMPARE(Valores(servidores, "CNPJEntidade"),
             (QStringList{"00000000000000", "00000000000000"}));
    QCOMPARE(servidores[0].size(), 28);
    QCOMPARE(servidores[0][4].first, QStringLiteral("Cpf"));
    QCOMPARE(servidores[0].last().first, QStringLiteral("Matricula"));

    // Positive entries of months 03 and 04 only.
    const QList<Registro> detalhe = Le(arquivo("DetalhamentoRemuneracaoServidores"));
    QCOMPARE(detalhe.size(), 4);
    QCOMPARE(Conjunto(Valores(detalhe, "Valor")), QSet<QString>{"1234.50"});
    QCOMPARE(Conjunto(Valores(detalhe, "CodMesReferencia")), (QSet<QString>{"03", "04"}));
    QCOMPARE(cenario_sicap::Bytes(arquivo("OcorrenciasFuncionais")), kVazio);
    QCOMPARE(Valores(Le(arquivo("LotacoesServidores")), "CodLotacao"), QStringList{"0001"});
  }

  // Bimester 7: the positive entries of the session year's thirteenth-salary and
  // complementary periods only, dated by their SEFIP month; the monthly pay (sent with
  // bimesters 1 to 6) and another year's entries stay out.
  void sicap2018Bimestre7() {
    cenario_sicap::Insere(con());
    for (const char* mes : {"12", "13", "14", "30"}) {
      con().executar(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCENTRO) "
                                    "VALUES ('00000001', :M, '2020', 'ATIVO', '0012')"),
                     {{"M", QString::fromLatin1(mes)}});
      con().executar(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, MES_SEFIP, ANO_SEFIP) "
                                    "VALUES (:M, '2020', '12', '2020')"),
                     {{"M", QString::fromLatin1(mes)}});
    }
    con().executar(
        QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, "
                       "N_VALOR) VALUES ('00000001', '13', '2020', '200', 'C', 900)"));
    for (const auto& [mes, valor] : {std::pair{"12", "500,00"}, {"14", "80,00"}, {"30", "30,00"}})
      con().executar(QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, "
                                    "N_VALOR) VALUES ('00000001', :M, '2020', '200', 'C', :V)"),
                     {{"M", QString::fromLatin1(mes)}, {"V", R(valor)}});
    con().executar(
        QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, "
                       "N_VALOR) VALUES ('00000001', '13', '2019', '200', 'C', 700)"));
    GeraSicap2018(con(), saida->path(), CabecaDe("7"), QStringLiteral("2020"));
    const QList<Registro> detalhe = Le(arquivo("DetalhamentoRemuneracaoServidores"));
    QCOMPARE(detalhe.size(), 3);
    QCOMPARE(Conjunto(Valores(detalhe, "Valor")), (QSet<QString>{"900.00", "80.00", "30.00"}));
    QCOMPARE(Conjunto(Valores(detalhe, "CodMesReferencia")), QSet<QString>{"12"});
    QCOMPARE(Valores(Le(arquivo("Servidores")), "Matricula"), QStringList{"00000001"});
  }

  void unidade() {
    cenario_sicap::Insere(con());
    QTemporaryDir de2018;
    GeraSicap2018(con(), de2018.path(), CabecaDe("2"), QStringLiteral("2020"));
    int passos = 0;
    GeraSicapUnidade(con(), saida->path(), CabecaDe("2"), QStringLiteral("2020"),
                     QStringLiteral("0012"), [&] { ++passos; });
    QCOMPARE(passos, kArquivosUnidade);
    QCOMPARE(QDir(saida->path()).entryList(QDir::Files).size(), kArquivosUnidade);
    for (const char* nome :
         {"FuncoesServidores", "CargosServidores", "RubricasFolhaServidores", "LotacoesServidores"})
      QCOMPARE(cenario_sicap::Bytes(arquivo(nome)),
               cenario_sicap::Bytes(de2018.filePath(QString::fromLatin1(nome) + ".xml")));

    const QList<Registro> servidores = Le(arquivo("Servidores"));
    QCOMPARE(Valores(servidores, "Cpf"), (QStringList{"12345678143", "12345678224"}));
    QCOMPARE(Valores(servidores, "CargaHoraria"), (QStringList{"38", "38"}));
    QCOMPARE(Valores(servidores, "PISPASEP"), (QStringList{"0", "0"}));
    QCOMPARE(Valores(servidores, "NomeMae"), (QStringList{"ANA", ""}));
    QCOMPARE(Valores(servidores, "Cedido"), (QStringList{"2", "2"}));
    QCOMPARE(servidores[0].size(), 29);
    const QList<Registro> detalhe = Le(arquivo("DetalhamentoRemuneracaoServidores"));
    QCOMPARE(detalhe.size(), 4);
    QCOMPARE(detalhe[0].size(), 8);
    QCOMPARE(detalhe[0][5].first, QStringLiteral("CodMesReferencia"));
  }

  void unidadeSemCargaHoraria() {
    cenario_sicap::Insere(con());
    con().executar(QStringLiteral("UPDATE CARGOS SET N_CARGA_HORARIA = NULL"));
    GeraSicapUnidade(con(), saida->path(), CabecaDe("7"), QStringLiteral("2020"),
                     QStringLiteral("0012"));
    QVERIFY(Le(arquivo("Servidores")).isEmpty());
    GeraSicapUnidade(con(), saida->path(), CabecaDe("1"), QStringLiteral("2020"),
                     QStringLiteral("0012"));
    QCOMPARE(Valores(Le(arquivo("Servidores")), "CargaHoraria"), (QStringList{"0", "0"}));
  }

  // The court refuses an employee whose CPF is missing or fails its check digits, or whose PIS
  // fails its own: every set is still written with him as the register has him, and the run
  // names him (an employee without PIS is written "0" and is not named).
  void documentosInvalidos_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<bd::Valor>("valor");
    QTest::addColumn<QString>("problema");
    QTest::newRow("CPF curto") << "CPF" << bd::Valor("123") << "CPF \"123\" inválido";
    QTest::newRow("CPF dígito errado")
        << "CPF" << bd::Valor("123.456.781-44") << "CPF \"123.456.781-44\" inválido";
    QTest::newRow("CPF nulo") << "CPF" << bd::Valor() << "CPF não informado";
    QTest::newRow("CPF vazio") << "CPF" << bd::Valor("") << "CPF não informado";
    QTest::newRow("CPF brancos") << "CPF" << bd::Valor("   ") << "CPF não informado";
    QTest::newRow("PIS errado") << "PISPASEP" << bd::Valor("123.45678.90-1")
                                << "PIS \"123.45678.90-1\" inválido";
    QTest::newRow("sem PIS") << "PISPASEP" << bd::Valor() << "";
    QTest::newRow("PIS zeros") << "PISPASEP" << bd::Valor("000.00000.00-0") << "";
  }
  void documentosInvalidos() {
    QFETCH(QString, coluna);
    QFETCH(bd::Valor, valor);
    QFETCH(QString, problema);
    cenario_sicap::Insere(con());
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET %1 = :V WHERE IDSERVIDOR = '00000001'").arg(coluna),
        {{QStringLiteral("V"), valor}});
    const QStringList esperado =
        problema.isEmpty()
            ? QStringList()
            : QStringList{QStringLiteral("00000001 - ANA & FILHOS <LTDA>: ") + problema};
    for (int conjunto = 0; conjunto < 3; ++conjunto) {
      QTemporaryDir pasta;
      arquivos::ListaProblemas pendencias;
      qint64 servidores = 0;
      if (conjunto == 0)
        servidores = GeraSicap2020(con(), pasta.path(), CabecaDe("2"), {}, &pendencias);
      else if (conjunto == 1)
        servidores = GeraSicap2018(con(), pasta.path(), CabecaDe("2"), QStringLiteral("2020"), {},
                                   &pendencias);
      else
        servidores = GeraSicapUnidade(con(), pasta.path(), CabecaDe("2"), QStringLiteral("2020"),
                                      QStringLiteral("0012"), {}, &pendencias);
      QCOMPARE(servidores, 2);
      const QList<Registro> lidos = Le(pasta.filePath(QStringLiteral("Servidores.xml")));
      QCOMPARE(cenario_sicap::Valor(lidos.value(0), QStringLiteral("Nome")),
               QStringLiteral("ANA & FILHOS <LTDA>"));
      QCOMPARE(pendencias.linhas(arquivos::Gravidade::Aviso), esperado);
    }
  }

  // An employee admitted after the bimester his month records are published in is written as
  // the register stands and named in the end message, in every set.
  void admitidoDepoisDoPeriodo() {
    cenario_sicap::Insere(con());
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET D_ADMISSAO = '2020-05-01' WHERE IDSERVIDOR = '00000001'"));
    const QStringList esperado{QStringLiteral(
        "00000001 - ANA & FILHOS <LTDA>: admitido em 01/05/2020, depois do período do arquivo, "
        "até 30/04/2020")};
    for (int conjunto = 0; conjunto < 3; ++conjunto) {
      QTemporaryDir pasta;
      arquivos::ListaProblemas pendencias;
      if (conjunto == 0)
        GeraSicap2020(con(), pasta.path(), CabecaDe("2"), {}, &pendencias);
      else if (conjunto == 1)
        GeraSicap2018(con(), pasta.path(), CabecaDe("2"), QStringLiteral("2020"), {}, &pendencias);
      else
        GeraSicapUnidade(con(), pasta.path(), CabecaDe("2"), QStringLiteral("2020"),
                         QStringLiteral("0012"), {}, &pendencias);
      QCOMPARE(pendencias.linhas(arquivos::Gravidade::Aviso), esperado);
    }
  }

  // A unit CNPJ that fails its check digits is written as chosen and named with the place to
  // correct it: the unit list of the profile, or the cost centres for the cost-centre set.
  void cnpjDaUnidadeInvalido() {
    cenario_sicap::Insere(con());
    con().executar(QStringLiteral("UPDATE CENTROS SET CNPJ_UA = '12.345.678/0001-90'"));
    const Cabeca cabeca{QStringLiteral("12.345.678/0001-90"), cenario_sicap::kUnidade, "2", "2020"};
    arquivos::ListaProblemas daLista, doCentro;
    QCOMPARE(GeraSicap2020(con(), saida->path(), cabeca, {}, &daLista), 2);
    QCOMPARE(cenario_sicap::Valor(Le(arquivo("Servidores")).value(0), "CodUndGestora"),
             QStringLiteral("12345678000190"));
    QCOMPARE(daLista.linhas(arquivos::Gravidade::Aviso),
             QStringList{QStringLiteral("Em \"perfis.ini (ListaOrgaos), unidade autônoma 0001\": "
                                        "CNPJ \"12.345.678/0001-90\" inválido")});
    QTemporaryDir outra;
    GeraSicapUnidade(con(), outra.path(), cabeca, QStringLiteral("2020"), QStringLiteral("0012"),
                     {}, &doCentro);
    QCOMPARE(doCentro.linhas(arquivos::Gravidade::Aviso),
             QStringList{QStringLiteral("Em \"Centros de Custos, unidade autônoma 0001\": CNPJ "
                                        "\"12.345.678/0001-90\" inválido")});
  }

  // The court identifies an employee by his CPF: two people under one CPF are both named in
  // the end message, in every set, and the files are written as the register has them; one
  // person with two bonds (the same name, however typed) is one.
  void umCpfDuasPessoas_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("nomeado");
    QTest::newRow("duas pessoas") << QStringLiteral("BETO") << true;
    QTest::newRow("dois vínculos") << QStringLiteral("joão  da conceicao") << false;
  }
  void umCpfDuasPessoas() {
    QFETCH(QString, nome);
    QFETCH(bool, nomeado);
    cenario_sicap::Insere(con());
    // 00000002's CPF, under a second employee of the unit.
    ::Insere(con(), ServidorTeste{.id = QStringLiteral("00000005"), .nome = nome});
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = '123.456.782-24', SICAP = 'S' "
                       "WHERE IDSERVIDOR = '00000005'"));
    ::Insere(con(), MensalTeste{.servidor = QStringLiteral("00000005"),
                                .mes = QStringLiteral("04"),
                                .cargo = QStringLiteral("0001"),
                                .centro = QStringLiteral("0012"),
                                .locacao = QStringLiteral("0001")});
    const QString linha = QStringLiteral(
        "CPF \"123.456.782-24\" em nomes diferentes (duas pessoas não têm o mesmo CPF): ");
    for (int conjunto = 0; conjunto < 3; ++conjunto) {
      QTemporaryDir pasta;
      arquivos::ListaProblemas problemas;
      qint64 servidores = 0;
      if (conjunto == 0)
        servidores = GeraSicap2020(con(), pasta.path(), CabecaDe("2"), {}, &problemas);
      else if (conjunto == 1)
        servidores = GeraSicap2018(con(), pasta.path(), CabecaDe("2"), QStringLiteral("2020"), {},
                                   &problemas);
      else
        servidores = GeraSicapUnidade(con(), pasta.path(), CabecaDe("2"), QStringLiteral("2020"),
                                      QStringLiteral("0012"), {}, &problemas);
      QCOMPARE(servidores, 3);
      const QStringList linhas = problemas.linhas(arquivos::Gravidade::Aviso);
      QCOMPARE(linhas.size(), nomeado ? 1 : 0);
      if (nomeado)
        QVERIFY2(linhas[0].startsWith(linha) &&
                     linhas[0].contains(QStringLiteral("00000002 - JOÃO DA CONCEIÇÃO")) &&
                     linhas[0].contains(QStringLiteral("00000005 - BETO")),
                 qPrintable(linhas[0]));
      QVERIFY(!problemas.temRecusa());
    }
  }

  // Reading a set without writing it reads the rows its files carry.
  void leituraSemEscrita() {
    cenario_sicap::Insere(con());
    const auto registros = [](const QString& pasta) {
      qint64 n = 0;
      for (const QString& nome : QDir(pasta).entryList(QDir::Files))
        n += Le(QDir(pasta).filePath(nome)).size();
      return n;
    };
    QTemporaryDir de2018, daUnidade;
    GeraSicap2020(con(), saida->path(), CabecaDe("2"));
    GeraSicap2018(con(), de2018.path(), CabecaDe("2"), QStringLiteral("2020"));
    GeraSicapUnidade(con(), daUnidade.path(), CabecaDe("2"), QStringLiteral("2020"),
                     QStringLiteral("0012"));
    QCOMPARE(registros(saida->path()), 43);
    QCOMPARE(registros(de2018.path()), 29);
    QCOMPARE(registros(daUnidade.path()), 29);
    QCOMPARE(LeSicap2020(con(), CabecaDe("2")), 43);
    QCOMPARE(LeSicap2018(con(), CabecaDe("2"), QStringLiteral("2020")), 29);
    QCOMPARE(LeSicapUnidade(con(), CabecaDe("2"), QStringLiteral("2020"), QStringLiteral("0012")),
             29);
  }

  // A failure in the middle of a set leaves the earlier set whole and no temporary file.
  void falhaNaoDeixaMeioConjunto() {
    cenario_sicap::Insere(con());
    GeraSicap2020(con(), saida->path(), CabecaDe("2"));
    const QByteArray antes = cenario_sicap::Bytes(arquivo("Servidores"));
    con().executar(QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = 'OUTRO NOME'"));
    {
      // The last file cannot be made (its folder refuses it).
      FalhaNaGravacao falha(gravacao::Etapa::Abertura, EACCES, QStringLiteral("FolhaPessoal.xml"));
      QVERIFY_THROWS_EXCEPTION(ErroFolha, GeraSicap2020(con(), saida->path(), CabecaDe("2")));
    }
    QCOMPARE(cenario_sicap::Bytes(arquivo("Servidores")), antes);
    QCOMPARE(QDir(saida->path()).entryList(QDir::Files).size(), kArquivos2020);
  }
};

QTEST_GUILESS_MAIN(TstSicap)
#include "tst_sicap.moc"
