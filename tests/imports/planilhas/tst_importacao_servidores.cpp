#include <QMap>
#include <QTest>

#include "app/dados/Conexao.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/ImportacaoServidores.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace importacoes;

namespace {

constexpr int kColunas = 72;  // A .. BT

// A sheet row from its filled cells by column letter.
QString linha(const QMap<QString, QString>& celulas) {
  QStringList campos(kColunas);
  for (auto it = celulas.begin(); it != celulas.end(); ++it)
    campos[planilha::NumeroColuna(it.key()) - 1] = it.value();
  return campos.join(u';') + QStringLiteral("\r\n");
}

QMap<QString, QString> servidor(const QString& matricula, const QString& cargo = "1",
                                const QString& salario = "150000") {
  return {{"A", "12345678901"}, {"B", matricula},   {"C", "JOÃO DA CONCEIÇÃO"},
          {"D", "05/03/1980"},  {"AS", cargo},      {"AU", "PROFESSOR"},
          {"BJ", "2"},          {"BK", "EDUCACAO"}, {"BR", "3"},
          {"BS", "ESCOLA"},     {"BT", salario}};
}

QString planilhaDe(const QList<QMap<QString, QString>>& linhas) {
  QString texto = linha({{"A", "CPF"}, {"B", "MATRICULA"}, {"BT", "SALARIO"}});
  for (const auto& l : linhas)
    texto += linha(l);
  return texto;
}

const SessaoServidores kSessao{QStringLiteral("01"), QStringLiteral("2020"),
                               QStringLiteral("MACEIO"), QStringLiteral("AL"), true};

}  // namespace

// The legacy employee sheet: its cells as read, and the registers written on a real database.
class TstImportacaoServidores : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  bd::Conexao& con() { return banco->conexao(); }

  ResultadoServidores importa(const QList<QMap<QString, QString>>& linhas,
                              const SessaoServidores& sessao = kSessao) {
    return GravaServidores(
        con(), LeServidores(planilha::PlanilhaCsv::deBytes(planilhaDe(linhas).toUtf8())), sessao);
  }
  QString coluna(const QString& tabela, const QString& col, const QString& onde) {
    const auto l =
        con().primeira(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(col, tabela, onde));
    if (!l) return QStringLiteral("<nenhuma>");
    return (*l)[0].nulo() ? QStringLiteral("<null>") : (*l)[0].texto();
  }
  int contagem(const char* tabela) {
    return int(con()
                   .valor(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela))
                   .inteiro());
  }

 private slots:
  void init() { banco.emplace(); }
  void cleanup() { banco.reset(); }

  void mascara_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("texto");
    QTest::newRow("cpf") << "01234567890"
                         << "###.###.###-##"
                         << "012.345.678-90";
    QTest::newRow("pis") << "12345678901"
                         << "###.#####.##.#"
                         << "123.45678.90.1";
    QTest::newRow("curto") << "123"
                           << "###.###"
                           << "123.000";
    QTest::newRow("longo") << "12345"
                           << "##-#"
                           << "12-345";
  }
  void mascara() {
    QFETCH(QString, valor);
    QFETCH(QString, mascara);
    QFETCH(QString, texto);
    QCOMPARE(AplicaMascara(valor, mascara), texto);
  }

  void cadastroPelasColunas_data() {
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::newRow("cpf de dez dígitos") << "A"
                                        << "1234567890"
                                        << "CPF"
                                        << "012.345.678-90";
    QTest::newRow("cpf com máscara") << "A"
                                     << "123.456.789-01"
                                     << "CPF"
                                     << "123.456.789-01";
    QTest::newRow("nome sem acentos") << "C"
                                      << "JOÃO DA CONCEIÇÃO"
                                      << "SERVIDOR"
                                      << "JOAO DA CONCEICAO";
    QTest::newRow("nascimento") << "D"
                                << "05/03/1980"
                                << "D_NASCIMENTO"
                                << "05/03/1980";
    QTest::newRow("nascimento inválido") << "D"
                                         << "31/02/1980"
                                         << "D_NASCIMENTO"
                                         << "<null>";
    QTest::newRow("nascimento texto") << "D"
                                      << "ignorado"
                                      << "D_NASCIMENTO"
                                      << "<null>";
    QTest::newRow("carteira") << "J"
                              << "123"
                              << "CARTEIRA_PROFISSIONAL"
                              << "0000123";
    QTest::newRow("pis") << "L"
                         << "1234567890"
                         << "PISPASEP"
                         << "012.34567.89.0";
    QTest::newRow("título vazio") << "M"
                                  << ""
                                  << "TITULO"
                                  << "00000000000000000000";
    QTest::newRow("zona vazia") << "N"
                                << ""
                                << "TITULOZONA"
                                << "0000";
    QTest::newRow("seção vazia") << "O"
                                 << ""
                                 << "TITULOSECAO"
                                 << "0000";
    QTest::newRow("uf do rg") << "S"
                              << "AL"
                              << "RGUF"
                              << "AL";
    QTest::newRow("uf") << "S"
                        << "AL"
                        << "UF"
                        << "AL";
    QTest::newRow("banco") << "AH"
                           << "1"
                           << "IDBANCO"
                           << "00001";
    QTest::newRow("agência") << "AI"
                             << "12345"
                             << "BANCO_AGENCIA"
                             << "01234";
    QTest::newRow("dígito da agência") << "AI"
                                       << "12345"
                                       << "BANCO_AGENCIA_DIGITO"
                                       << "5";
    QTest::newRow("agência com traço") << "AI"
                                       << "1234-5"
                                       << "BANCO_AGENCIA"
                                       << "01234";
    QTest::newRow("dígito com traço") << "AI"
                                      << "1234-5"
                                      << "BANCO_AGENCIA_DIGITO"
                                      << "5";
    QTest::newRow("agência vazia") << "AI"
                                   << ""
                                   << "BANCO_AGENCIA"
                                   << "<null>";
    QTest::newRow("dígito vazio") << "AI"
                                  << ""
                                  << "BANCO_AGENCIA_DIGITO"
                                  << "<null>";
    QTest::newRow("conta") << "AJ"
                           << "123456-7"
                           << "BANCO_CONTA"
                           << "00000123456-";
    QTest::newRow("dígito da conta") << "AJ"
                                     << "123456-7"
                                     << "BANCO_CONTA_DIGITO"
                                     << "7";
    QTest::newRow("operação") << "AK"
                              << "13"
                              << "BANCO_OPERACAO"
                              << "013";
    QTest::newRow("admissão") << "AP"
                              << "01/02/2019"
                              << "D_ADMISSAO"
                              << "01/02/2019";
    QTest::newRow("endereço cortado")
        << "U" << QString(120, u'R') << "ENDERECO" << QString(100, u'R');
  }
  void cadastroPelasColunas() {
    QFETCH(QString, letra);
    QFETCH(QString, celula);
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    auto l = servidor("123");
    l[letra] = celula;
    importa({l});
    QCOMPARE(this->coluna("SERVIDORES", coluna, "IDSERVIDOR = '00000123'"), valor);
  }

  void valoresFixosEMensal() {
    importa({servidor("")});
    const QString chave = QStringLiteral("IDSERVIDOR = '00000000'");
    QCOMPARE(coluna("SERVIDORES", "CIDADE || '/' || NATURALIDADE || '/' || NATURALIDADEUF", chave),
             QStringLiteral("MACEIO/MACEIO/AL"));
    QCOMPARE(
        coluna("SERVIDORES", "RAIS || DIRF || SEFIP || SICAP || DECIMO || IDESCOLARIDADE", chave),
        QStringLiteral("SSSSS1"));
    QCOMPARE(coluna("SERVIDORES", "FONE", chave), QString());
    QCOMPARE(coluna("SERVIDORES", "CEP", chave), QStringLiteral("<null>"));
    QCOMPARE(coluna("MENSAL",
                    "MES || ANO || IDCARGO || IDPCCS || IDCENTRO || IDLOCACAO || PREVIDENCIA || "
                    "LANCA_SALARIO || LANCA_FUNCAO || FGTS || DESCONTA_INSS || SITUACAOFUNCIONAL "
                    "|| DECIMO_ANIV",
                    chave),
             QStringLiteral("01202000010001000200032SNNNTRABALHANDOS"));
    QCOMPARE(coluna("MENSAL", "N_BRUTO", chave), QStringLiteral("0,00"));
    QCOMPARE(coluna("MENSAL", "SITUACAO", chave), QStringLiteral("<null>"));
  }

  void decimoAniversarioDaConfiguracao() {
    SessaoServidores s = kSessao;
    s.decimoAniversario = false;
    importa({servidor("1")}, s);
    QCOMPARE(coluna("MENSAL", "DECIMO_ANIV", "IDSERVIDOR = '00000001'"), QStringLiteral("N"));
  }

  void cadastrosDoCargoPrimeiroGanha() {
    auto segundo = servidor("2", "1", "999999");
    segundo["AU"] = "OUTRO NOME";
    importa({servidor("1", "1", "5"), segundo, servidor("3", "7", "123456")});
    QCOMPARE(contagem("CARGOS"), 2);
    QCOMPARE(coluna("CARGOS", "CARGO", "IDCARGO = '0001'"), QStringLiteral("PROFESSOR"));
    QCOMPARE(coluna("PCCS", "PCCS", "IDPCCS = '0001'"), QStringLiteral("PROFESSOR"));
    QCOMPARE(coluna("CLASSES", "CLASSE || I_ANO_INICIAL || '-' || I_ANO_FINAL",
                    "IDPCCS = '0001' AND IDCLASSE = '0001'"),
             QStringLiteral("PROFESSOR0-35"));
    QCOMPARE(coluna("REFERENCIAS", "N_VALOR || ' ' || D_DATA",
                    "IDPCCS = '0001' AND IDREFERENCIA = '0001'"),
             QStringLiteral("0.50 2019-07-01"));
    QCOMPARE(coluna("REFERENCIAS", "N_VALOR", "IDPCCS = '0007'"), QStringLiteral("1234,56"));
    QCOMPARE(coluna("CENTROS", "CENTRO", "IDCENTRO = '0002'"), QStringLiteral("EDUCACAO"));
    QCOMPARE(coluna("LOCACOES", "LOCACAO", "IDLOCACAO = '0003'"), QStringLiteral("ESCOLA"));
    QCOMPARE(contagem("SERVIDORES"), 3);
  }

  void esvaziaCadastrosEMantemOResto() {
    Insere(con(), ServidorTeste{.id = "00000099"});
    Insere(con(), MensalTeste{.servidor = "00000001", .cargo = "0050"});
    con().executar(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0050', 'VELHO')"));
    importa({servidor("1"), servidor("1", "9")});
    QCOMPARE(contagem("SERVIDORES"), 1);
    QCOMPARE(coluna("CARGOS", "COUNT(*)", "IDCARGO = '0050'"), QStringLiteral("0"));
    // The month record kept from before wins.
    QCOMPARE(coluna("MENSAL", "IDCARGO", "IDSERVIDOR = '00000001'"), QStringLiteral("0050"));
    importa({servidor("1")});
    QCOMPARE(contagem("CLASSES"), 2);
    QCOMPARE(contagem("REFERENCIAS"), 2);
  }

  void celulaRuimNomeiaACelula_data() {
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("salário sem dígitos") << "BT"
                                         << "R$"
                                         << "linha 2, coluna BT da planilha: salário inválido";
    QTest::newRow("salário vazio") << "BT"
                                   << ""
                                   << "linha 2, coluna BT da planilha: salário inválido";
    QTest::newRow("matrícula longa") << "B"
                                     << "123456789"
                                     << "linha 2, coluna B da planilha: matrícula inválida";
    QTest::newRow("cargo longo") << "AS"
                                 << "12345"
                                 << "linha 2, coluna AS da planilha: código inválido";
  }
  void celulaRuimNomeiaACelula() {
    QFETCH(QString, letra);
    QFETCH(QString, celula);
    QFETCH(QString, mensagem);
    auto l = servidor("1");
    l[letra] = celula;
    try {
      LeServidores(planilha::PlanilhaCsv::deBytes(planilhaDe({l}).toUtf8()));
      QFAIL("a planilha foi aceita");
    } catch (const ErroImportacao& e) {
      QVERIFY2(e.texto().contains(mensagem), qPrintable(e.texto()));
    }
  }
};

QTEST_GUILESS_MAIN(TstImportacaoServidores)
#include "tst_importacao_servidores.moc"
