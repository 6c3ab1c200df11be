#include <QDir>
#include <QTest>
#include <cfenv>
#include <cmath>
#include <limits>

#include "app/dados/uArredondamento.h"
#include "app/dados/uDinheiro.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobal.h"
#include "support/FusoHorario.h"

Q_DECLARE_METATYPE(bd::Valor)

// The shared text, money, date and personal-number routines, reached through uGlobal.h as
// every form reaches them.
class TstRotinas : public QObject {
  Q_OBJECT

 private slots:
  // A success message with where the files are: the folder, then the name or the names; a
  // folder of its own for an export of many files.
  void localDosArquivos_data() {
    QTest::addColumn<QStringList>("caminhos");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("um arquivo") << QStringList{"folha/SEFIP.RE"}
                                << "Gerado!\n\nPasta: %1/folha\nArquivo: SEFIP.RE";
    QTest::newRow("dois na mesma pasta")
        << QStringList{"folha/remessa/A.REM", "folha/remessa/B DA SAÚDE.REM"}
        << "Gerado!\n\nPasta: %1/folha/remessa\nArquivos: A.REM, B DA SAÚDE.REM";
    QTest::newRow("duas pastas") << QStringList{"a/X.TXT", "b/Y.TXT", "a/Z.TXT"}
                                 << "Gerado!\n\nPasta: %1/a\nArquivos: X.TXT, Z.TXT\n\nPasta: "
                                    "%1/b\nArquivo: Y.TXT";
  }
  // Relative paths are named from the current folder, as the program folder is.
  void localDosArquivos() {
    QFETCH(QStringList, caminhos);
    QFETCH(QString, esperado);
    QCOMPARE(ComLocalDosArquivos(QStringLiteral("Gerado!"), caminhos),
             esperado.arg(QDir::toNativeSeparators(QDir::currentPath())));
  }
  void localDaPasta() {
    QCOMPARE(ComLocalDaPasta(QStringLiteral("XMLS Gerados com sucesso!"),
                             QStringLiteral("folha/SICAP_2020")),
             QStringLiteral("XMLS Gerados com sucesso!\n\nPasta: %1/folha/SICAP_2020")
                 .arg(QDir::toNativeSeparators(QDir::currentPath())));
  }

  void somenteNumeros_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("CPF com máscara") << "529.982.247-25"
                                     << "52998224725";
    QTest::newRow("PIS com máscara") << "120.34567.81-3"
                                     << "12034567813";
    QTest::newRow("vazio") << ""
                           << "";
    QTest::newRow("sem dígitos") << "Rua A, nº -"
                                 << "";
    QTest::newRow("dígitos de outra escrita") << QStringLiteral("١٢ 3") << "3";
  }
  void somenteNumeros() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(SomenteNumeros(texto), esperado);
  }

  void somenteLetras_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("acentos e dígitos") << QStringLiteral("Ano 2020 - Décimo") << "AnoDcimo";
    QTest::newRow("Y maiúsculo") << "Yara"
                                 << "ara";
    QTest::newRow("fim dos alfabetos") << "wxyzWXYZ"
                                       << "wxzWXZ";
    QTest::newRow("vazio") << ""
                           << "";
  }
  void somenteLetras() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(SomenteLetras(texto), esperado);
  }

  void tiraAcentos_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("frase") << QStringLiteral("Ação Pública nº 1") << "Acao Publica no 1";
    QTest::newRow("Ñ fica") << QStringLiteral("Ñandú") << QStringLiteral("Ñandu");
    QTest::newRow("ordinais") << QStringLiteral("1ª 2º") << "1a 2o";
    QTest::newRow("maiúsculas") << QStringLiteral("ÀÁÂÃÄ Ç ÈÉÊË ÌÍÎÏ ÒÓÔÕÖ ÙÚÛÜ")
                                << "AAAAA C EEEE IIII OOOOO UUUU";
    QTest::newRow("minúsculas") << QStringLiteral("àáâãä ç èéêë ìíîï òóôõö ùúûü")
                                << "aaaaa c eeee iiii ooooo uuuu";
    QTest::newRow("fora da tabela")
        << QStringLiteral("ÅåÑñÝýÿÆØ×÷") << QStringLiteral("ÅåÑñÝýÿÆØ×÷");
    QTest::newRow("vazio") << ""
                           << "";
  }
  void tiraAcentos() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(TiraAcentos(texto), esperado);
  }

  void completaEspacos_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("curto") << "12" << 5 << "   12";
    QTest::newRow("longo") << "123456" << 5 << "123456";
    QTest::newRow("exato") << "12345" << 5 << "12345";
    QTest::newRow("sem aparar") << " a " << 5 << "   a ";
    QTest::newRow("vazio") << "" << 3 << "   ";
  }
  void completaEspacos() {
    QFETCH(QString, texto);
    QFETCH(int, tamanho);
    QFETCH(QString, esperado);
    QCOMPARE(CompletaEspacos(texto, tamanho), esperado);
  }

  void completaComCaracter_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("preenchimento");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("lado");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("zeros na frente") << " 42 "
                                     << "0" << 5 << "E"
                                     << "00042";
    QTest::newRow("brancos no fim") << " 42 "
                                    << " " << 5 << "d"
                                    << "42   ";
    QTest::newRow("mais longo") << " 42 "
                                << "0" << 1 << "E"
                                << "42";
    QTest::newRow("primeiro caractere") << "7"
                                        << "0x" << 3 << "D"
                                        << "700";
    QTest::newRow("outro lado") << "7"
                                << "0" << 3 << "x"
                                << "007";
    QTest::newRow("lado vazio") << "7"
                                << "0" << 3 << ""
                                << "007";
    QTest::newRow("controles aparados") << "\t42\r\n"
                                        << "0" << 4 << "E"
                                        << "0042";
    QTest::newRow("só enchimento") << ""
                                   << "0" << 3 << "E"
                                   << "000";
  }
  void completaComCaracter() {
    QFETCH(QString, texto);
    QFETCH(QString, preenchimento);
    QFETCH(int, tamanho);
    QFETCH(QString, lado);
    QFETCH(QString, esperado);
    QCOMPARE(CompletaComCaracter(texto, preenchimento, tamanho, lado), esperado);
  }

  void removeEspacosDuplos_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("dois e três") << "JOSE  DA   SILVA"
                                 << "JOSE DA SILVA";
    QTest::newRow("pontas") << "  JOSE    "
                            << " JOSE ";
    QTest::newRow("um só") << " A B "
                           << " A B ";
    QTest::newRow("vazio") << ""
                           << "";
  }
  void removeEspacosDuplos() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(RemoveEspacosDuplos(texto), esperado);
  }

  void nomeDeArquivo_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("comum") << "SAÚDE - PSF"
                           << "SAÚDE - PSF";
    QTest::newRow("barras e dois-pontos") << "A/B\\C:D"
                                          << "A_B_C_D";
    QTest::newRow("aspas e curingas") << "\"X\"*?<>|"
                                      << "_X______";
    QTest::newRow("controle") << QString("A\tB\nC") << "A_B_C";
  }
  void nomeDeArquivo() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(NomeDeArquivo(texto), esperado);
  }

  void trocaTexto_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("procurado");
    QTest::addColumn<QString>("substituto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("só a primeira") << "  WHERE MES = '001' AND X = '001'  "
                                   << "001"
                                   << "05"
                                   << "WHERE MES = '05' AND X = '001'";
    QTest::newRow("maiúsculas contam") << "abc ABC"
                                       << "ABC"
                                       << "x"
                                       << "abc x";
    QTest::newRow("ausente") << " abc "
                             << "z"
                             << "y"
                             << "abc";
    QTest::newRow("procurado vazio") << " abc "
                                     << ""
                                     << "y"
                                     << "abc";
    QTest::newRow("no início") << ":COD_FUNCIONARIO = 1"
                               << ":COD_FUNCIONARIO"
                               << "2"
                               << "2 = 1";
  }
  void trocaTexto() {
    QFETCH(QString, texto);
    QFETCH(QString, procurado);
    QFETCH(QString, substituto);
    QFETCH(QString, esperado);
    QCOMPARE(TrocaTexto(texto, procurado, substituto), esperado);
  }

  void nomeTagSicap_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("primeira") << "CODUNDGESTORA"
                              << "CodUndGestora";
    QTest::newRow("CPF2") << "CPF2"
                          << "Cpf";
    QTest::newRow("sigla") << "CODIGOUA"
                           << "CodigoUA";
    QTest::newRow("longa") << "CODREGIMEPREVIDENCIARIO"
                           << "CodRegimePrevidenciario";
    QTest::newRow("última") << "VALOR"
                            << "Valor";
    QTest::newRow("minúsculas") << "cpf2"
                                << "cpf2";
    QTest::newRow("fora da tabela") << "CPF"
                                    << "CPF";
    QTest::newRow("vazio") << ""
                           << "";
  }
  void nomeTagSicap() {
    QFETCH(QString, coluna);
    QFETCH(QString, esperado);
    QCOMPARE(NomeTagSicap(coluna), esperado);
  }

  // An exact amount to the cent, halves away from zero: the digits decide, never a binary
  // neighbour of them.
  void truncaCentavos_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("0,125") << "0.125" << qint64(13);
    QTest::newRow("-0,125") << "-0.125" << qint64(-13);
    QTest::newRow("2,675") << "2.675" << qint64(268);
    QTest::newRow("-2,675") << "-2.675" << qint64(-268);
    QTest::newRow("1,115") << "1.115" << qint64(112);
    QTest::newRow("1,1149999") << "1.1149999" << qint64(111);
    QTest::newRow("0,005") << "0.005" << qint64(1);
    QTest::newRow("0,0049") << "0.0049" << qint64(0);
    QTest::newRow("-0,0049") << "-0.0049" << qint64(0);
    QTest::newRow("10") << "10" << qint64(1000);
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("grande") << "123456789.125" << qint64(12345678913);
  }
  void truncaCentavos() {
    QFETCH(QString, valor);
    QFETCH(qint64, centavos);
    const auto d = bd::DecimalDeTexto(valor);
    QVERIFY(d);
    QCOMPARE(TruncaCentavos(*d).centavos(), centavos);
  }

  // Half-cent cases at the rates of the contributions: base x rate / 100 lands exactly on
  // half a cent and goes up, away from zero.
  void percentualMeioCentavo_data() {
    QTest::addColumn<qint64>("base");
    QTest::addColumn<qint64>("aliquota");  // hundredths of a point
    QTest::addColumn<qint64>("centavos");
    // 1.502,50 x 11 % = 165,275
    QTest::newRow("1.502,50 a 11%") << qint64(150250) << qint64(1100) << qint64(16528);
    // 22,30 x 5 % = 1,115
    QTest::newRow("22,30 a 5%") << qint64(2230) << qint64(500) << qint64(112);
    // 4.999,90 x 5 % = 249,995
    QTest::newRow("4.999,90 a 5%") << qint64(499990) << qint64(500) << qint64(25000);
    // 0,10 x 5 % = 0,005
    QTest::newRow("0,10 a 5%") << qint64(10) << qint64(500) << qint64(1);
    // 1.000,25 x 14 % = 140,035
    QTest::newRow("1.000,25 a 14%") << qint64(100025) << qint64(1400) << qint64(14004);
    // 3.750,75 x 14 % = 525,105
    QTest::newRow("3.750,75 a 14%") << qint64(375075) << qint64(1400) << qint64(52511);
    // -22,30 x 5 % = -1,115
    QTest::newRow("-22,30 a 5%") << qint64(-2230) << qint64(500) << qint64(-112);
  }
  void percentualMeioCentavo() {
    QFETCH(qint64, base);
    QFETCH(qint64, aliquota);
    QFETCH(qint64, centavos);
    QCOMPARE(bd::Percentual(Dinheiro::deCentavos(base), {aliquota, -2}).centavos(), centavos);
  }

  // A result the exact arithmetic cannot hold is refused, never wrapped into another number:
  // a rounded result beyond the 64 bits of cents, a product beyond 128 bits, a power of ten
  // beyond 10^38. Right at the edge it is still exact.
  void foraDoAlcance_data() {
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<qint64>("mantissa");
    QTest::addColumn<int>("escala");
    QTest::addColumn<bool>("cabe");
    // 100.000,00 x 999.999.999.999.999 % = 999.999.999.999.999.000,00: no amount holds it.
    QTest::newRow("percentual enorme") << qint64(10000000) << qint64(999999999999999) << 0 << false;
    QTest::newRow("percentual negativo enorme")
        << qint64(10000000) << qint64(-999999999999999) << 0 << false;
    // A decimal of a positive scale: 1 x 10^30 % of 1,00.
    QTest::newRow("potência além de 128 bits") << qint64(100) << qint64(1) << 40 << false;
    QTest::newRow("produto além de 128 bits")
        << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::max() << 2 << false;
    // 92.233.720.368.547.758,07 x 100 %: the largest amount there is.
    QTest::newRow("no limite") << std::numeric_limits<qint64>::max() << qint64(100) << 0 << true;
  }
  void foraDoAlcance() {
    QFETCH(qint64, centavos);
    QFETCH(qint64, mantissa);
    QFETCH(int, escala);
    QFETCH(bool, cabe);
    const auto calcula = [&] {
      return bd::Percentual(Dinheiro::deCentavos(centavos), {mantissa, escala});
    };
    if (cabe) {
      QCOMPARE(calcula().centavos(), centavos);
      return;
    }
    QVERIFY_THROWS_EXCEPTION(bd::ForaDoAlcance, calcula());
    try {
      calcula();
    } catch (const bd::ForaDoAlcance& e) {
      QVERIFY(e.recusa());
      QCOMPARE(e.texto(), QStringLiteral("o valor calculado é grande demais para o sistema "
                                         "guardar"));
    }
  }

  void decimalDeTexto_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<qint64>("mantissa");
    QTest::addColumn<int>("escala");
    QTest::newRow("2,5") << "2,5" << true << qint64(25) << -1;
    QTest::newRow("1.234,50") << "1.234,50" << true << qint64(12345) << -1;
    QTest::newRow("-0.125") << "-0.125" << true << qint64(-125) << -3;
    QTest::newRow("10") << "10" << true << qint64(10) << 0;
    QTest::newRow("vazio") << "" << false << qint64(0) << 0;
    QTest::newRow("letras") << "1,5a" << false << qint64(0) << 0;
    QTest::newRow(",5") << ",5" << true << qint64(5) << -1;
    QTest::newRow("-,25") << "-,25" << true << qint64(-25) << -2;
    QTest::newRow("virgula sozinha") << "," << false << qint64(0) << 0;
    QTest::newRow("sinal sozinho") << "-" << false << qint64(0) << 0;
  }

  // Grids and report data sets order numbers by exact value: 0,10 equals 0,1 and 1, and the
  // difference of a cent at the edge of 18 digits still counts.
  void comparaNumeros_data() {
    QTest::addColumn<bd::Valor>("a");
    QTest::addColumn<bd::Valor>("b");
    QTest::addColumn<int>("esperado");
    QTest::newRow("escalas diferentes")
        << bd::Valor(bd::Decimal{10, -2}) << bd::Valor(bd::Decimal{1, -1}) << 0;
    QTest::newRow("inteiro e decimal")
        << bd::Valor(qint64(1)) << bd::Valor(bd::Decimal{100, -2}) << 0;
    QTest::newRow("um centavo em 18 digitos")
        << bd::Valor(bd::Decimal{999999999999999998, -2})
        << bd::Valor(bd::Decimal{999999999999999999, -2}) << -1;
    QTest::newRow("negativo") << bd::Valor(bd::Decimal{-1, -2}) << bd::Valor(qint64(0)) << -1;
    QTest::newRow("maior") << bd::Valor(bd::Decimal{30, -2}) << bd::Valor(bd::Decimal{29, -2}) << 1;
    QTest::newRow("real") << bd::Valor(0.5) << bd::Valor(bd::Decimal{5, -1}) << 0;
  }
  void comparaNumeros() {
    QFETCH(bd::Valor, a);
    QFETCH(bd::Valor, b);
    QFETCH(int, esperado);
    QCOMPARE(bd::ComparaNumeros(a, b), esperado);
    QCOMPARE(bd::ComparaNumeros(b, a), -esperado);
  }
  // Grids and report data sets order dates by day, then time, with no time zone between: on
  // a São Paulo workstation the day daylight saving time began (no local midnight) still
  // sorts between its neighbours, and a date alone is that day at midnight.
  void comparaDatas_data() {
    QTest::addColumn<bd::Valor>("a");
    QTest::addColumn<bd::Valor>("b");
    QTest::addColumn<int>("esperado");
    const QDate inicioDoHorario(1999, 10, 3);
    QTest::newRow("vespera") << bd::Valor(inicioDoHorario.addDays(-1)) << bd::Valor(inicioDoHorario)
                             << -1;
    QTest::newRow("dia seguinte") << bd::Valor(inicioDoHorario.addDays(1))
                                  << bd::Valor(inicioDoHorario) << 1;
    QTest::newRow("mesmo dia") << bd::Valor(inicioDoHorario) << bd::Valor(inicioDoHorario) << 0;
    QTest::newRow("data e meia-noite") << bd::Valor(QDate(2020, 3, 5))
                                       << bd::Valor(QDateTime(QDate(2020, 3, 5), QTime(0, 0))) << 0;
    QTest::newRow("data e hora do dia")
        << bd::Valor(QDate(2020, 3, 5)) << bd::Valor(QDateTime(QDate(2020, 3, 5), QTime(8, 30)))
        << -1;
    QTest::newRow("data e vespera com hora")
        << bd::Valor(QDate(2020, 3, 5)) << bd::Valor(QDateTime(QDate(2020, 3, 4), QTime(23, 59)))
        << 1;
  }
  void comparaDatas() {
    QFETCH(bd::Valor, a);
    QFETCH(bd::Valor, b);
    QFETCH(int, esperado);
    const teste::FusoHorario fuso(teste::kSaoPaulo);
    QCOMPARE(bd::ComparaDatas(a, b), esperado);
    QCOMPARE(bd::ComparaDatas(b, a), -esperado);
  }
  void decimalDeTexto() {
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QFETCH(qint64, mantissa);
    QFETCH(int, escala);
    const auto d = bd::DecimalDeTexto(texto);
    QCOMPARE(bool(d), valido);
    if (d) QCOMPARE(*d, (bd::Decimal{mantissa, escala}));
  }

  // A DOUBLE PRECISION column read as money is judged on the double it holds (2,675 is
  // stored just below the half), whatever rounding mode the process is in.
  void arredondadoDeReal_data() {
    QTest::addColumn<int>("modo");
    QTest::newRow("para cima") << FE_UPWARD;
    QTest::newRow("para zero") << FE_TOWARDZERO;
    QTest::newRow("mais próximo") << FE_TONEAREST;
    QTest::newRow("para baixo") << FE_DOWNWARD;
  }
  void arredondadoDeReal() {
    QFETCH(int, modo);
    std::fesetround(modo);
    const Dinheiro r = Dinheiro::arredondado(2.675);
    const Dinheiro s = Dinheiro::arredondado(0.125);
    const int depois = std::fegetround();
    std::fesetround(FE_TONEAREST);
    QCOMPARE(depois, modo);
    QCOMPARE(r.centavos(), qint64(267));
    QCOMPARE(s.centavos(), qint64(13));
  }

  void teclas_data() {
    QTest::addColumn<int>("tecla");
    QTest::addColumn<bool>("numerica");
    QTest::addColumn<bool>("valor");
    QTest::newRow("0") << int('0') << true << true;
    QTest::newRow("5") << int('5') << true << true;
    QTest::newRow("9") << int('9') << true << true;
    QTest::newRow("Backspace") << 8 << true << true;
    QTest::newRow("Enter") << 13 << true << true;
    QTest::newRow("vírgula") << int(',') << false << true;
    QTest::newRow("ponto") << int('.') << false << false;
    QTest::newRow("menos") << int('-') << false << false;
    QTest::newRow("letra") << int('a') << false << false;
    QTest::newRow("branco") << int(' ') << false << false;
    QTest::newRow("Tab") << 9 << false << false;
    QTest::newRow("Esc") << 27 << false << false;
    QTest::newRow("dígito árabe") << 0x0661 << false << false;
  }
  void teclas() {
    QFETCH(int, tecla);
    QFETCH(bool, numerica);
    QFETCH(bool, valor);
    const QChar c(tecla);
    QCOMPARE(TeclaNumerica(c), numerica ? c : QChar(0));
    QCOMPARE(TeclaValor(c), valor ? c : QChar(0));
  }

  void diasNoMes_data() {
    QTest::addColumn<QDate>("data");
    QTest::addColumn<int>("dias");
    QTest::newRow("fev 2020 início") << QDate(2020, 2, 1) << 29;
    QTest::newRow("fev 2020 fim") << QDate(2020, 2, 29) << 29;
    QTest::newRow("fev 2021") << QDate(2021, 2, 15) << 28;
    QTest::newRow("fev 1900") << QDate(1900, 2, 1) << 28;
    QTest::newRow("fev 2000") << QDate(2000, 2, 10) << 29;
    QTest::newRow("dez primeiro") << QDate(2020, 12, 1) << 31;
    QTest::newRow("dez último") << QDate(2019, 12, 31) << 31;
    QTest::newRow("abril") << QDate(2020, 4, 10) << 30;
    QTest::newRow("janeiro") << QDate(2020, 1, 31) << 31;
  }
  void diasNoMes() {
    QFETCH(QDate, data);
    QFETCH(int, dias);
    QCOMPARE(DiasNoMes(data), dias);
  }

  void nomeDoMes_data() {
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("abreviado");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("janeiro") << 1 << false << "janeiro";
    QTest::newRow("jan") << 1 << true << "jan";
    QTest::newRow("fev") << 2 << true << "fev";
    QTest::newRow("março") << 3 << false << QStringLiteral("março");
    QTest::newRow("mar") << 3 << true << "mar";
    QTest::newRow("setembro") << 9 << false << "setembro";
    QTest::newRow("dezembro") << 12 << false << "dezembro";
    QTest::newRow("dez") << 12 << true << "dez";
    QTest::newRow("zero") << 0 << false << "";
    QTest::newRow("treze") << 13 << true << "";
  }
  void nomeDoMes() {
    QFETCH(int, mes);
    QFETCH(bool, abreviado);
    QFETCH(QString, esperado);
    QCOMPARE(NomeDoMes(mes, abreviado), esperado);
  }

  void dataPorExtenso_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("março") << "Palmas (TO)" << QDate(2020, 3, 5)
                           << QStringLiteral("Palmas (TO), 5 de março de 2020.");
    QTest::newRow("dezembro") << "" << QDate(2019, 12, 25)
                              << QStringLiteral(", 25 de dezembro de 2019.");
  }
  void dataPorExtenso() {
    QFETCH(QString, texto);
    QFETCH(QDate, data);
    QFETCH(QString, esperado);
    QCOMPARE(DataPorExtenso(texto, data), esperado);
  }

  void dataOuVazio_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("máscara vazia") << "  /  /    "
                                   << "";
    QTest::newRow("esqueleto") << "/  /"
                               << "";
    QTest::newRow("data com brancos") << " 05/03/2020 "
                                      << " 05/03/2020 ";
    QTest::newRow("meio preenchida") << "05/  /    "
                                     << "05/  /    ";
    QTest::newRow("vazio") << ""
                           << "";
  }
  void dataOuVazio() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(DataOuVazio(texto), esperado);
  }

  // Check digits by the official rule (weights 10..2 and 11..2, remainder below 2 gives 0).
  void validaCPF_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::newRow("válido 1") << "529.982.247-25" << true;
    QTest::newRow("válido 2") << "111.444.777-35" << true;
    QTest::newRow("válido 3") << "123.456.789-09" << true;
    QTest::newRow("válido 4") << "987.654.321-00" << true;
    QTest::newRow("zeros à esquerda") << "000.000.001-91" << true;
    QTest::newRow("resto 1 no primeiro") << "100.000.001-08" << true;
    QTest::newRow("resto 0 no primeiro") << "100.000.006-04" << true;
    QTest::newRow("separadores quaisquer") << "529x982y247z25" << true;
    QTest::newRow("separadores brancos") << "529 982 247 25" << true;
    QTest::newRow("além do 14º") << "529.982.247-25 fim" << true;
    QTest::newRow("repetido 1") << "111.111.111-11" << false;
    QTest::newRow("repetido 0") << "000.000.000-00" << false;
    QTest::newRow("repetido 9") << "999.999.999-99" << false;
    QTest::newRow("segundo dígito") << "529.982.247-24" << false;
    QTest::newRow("primeiro dígito") << "529.982.247-15" << false;
    QTest::newRow("trocados") << "529.982.247-52" << false;
    QTest::newRow("sem máscara") << "52998224725" << false;
    QTest::newRow("curto") << "529.982.247-2" << false;
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("máscara vazia") << "   .   .   -  " << false;
    QTest::newRow("branco num dígito") << "529.982.24 -25" << false;
    QTest::newRow("letra num dígito") << "529.98a.247-25" << false;
  }
  void validaCPF() {
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidaCPF(texto), valido);
  }

  // Check digit by the official rule (weights 3,2,9..2; 11 - remainder, 10 and 11 give 0).
  void validaPIS_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::newRow("válido 1") << "12034567813" << true;
    QTest::newRow("válido 2") << "17002158692" << true;
    QTest::newRow("válido 3") << "12345678900" << true;
    QTest::newRow("resto 0") << "10000000040" << true;
    QTest::newRow("resto 1") << "10000000130" << true;
    QTest::newRow("da máscara") << SomenteNumeros("120.34567.81-3") << true;
    QTest::newRow("além do 11º") << "120345678139" << true;
    QTest::newRow("vazio") << "" << true;
    QTest::newRow("brancos") << "   " << true;
    QTest::newRow("dígito errado") << "12034567812" << false;
    QTest::newRow("outro errado") << "12345678901" << false;
    QTest::newRow("resto 1 errado") << "10000000131" << false;
    QTest::newRow("dez dígitos") << "1203456781" << false;
    QTest::newRow("com máscara") << "120.34567.81-3" << false;
    QTest::newRow("letra") << "1203456781a" << false;
    QTest::newRow("branco na frente") << " 12034567813" << false;
  }
  void validaPIS() {
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidaPIS(texto), valido);
  }
};

QTEST_APPLESS_MAIN(TstRotinas)
#include "tst_rotinas.moc"
