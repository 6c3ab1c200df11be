#include <QTest>

#include "app/arquivos/Problemas.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "returns/RegistrosSefip.h"
#include "support/ArquivoTeste.h"

using namespace sefip;

namespace {

Orgao orgao() {
  Orgao o;
  o.cnpj = QStringLiteral("12.345.678/0001-95");
  o.nomeEmpresa = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ");
  o.endereco = QStringLiteral("RUA DO COMÉRCIO, 100");
  o.bairro = QStringLiteral("CENTRO");
  o.cidade = QStringLiteral("MACEIÓ");
  o.uf = QStringLiteral("AL");
  o.cep = QStringLiteral("57000-123");
  o.telefone = QStringLiteral("(82)3333-4444");
  o.fpas = QStringLiteral("582 - PADRÃO P/ORGÃOS PÚBLICOS");
  o.cnae = QStringLiteral("8411600");
  o.tipoInscricaoResponsavel = QStringLiteral("1 - CNPJ");
  o.inscricaoResponsavel = QStringLiteral("12.345.678/0001-95");
  o.nomeResponsavel = QStringLiteral("JOÃO DA SILVA");
  o.contatoResponsavel = QStringLiteral("MARIA");
  o.enderecoResponsavel = QStringLiteral("RUA B, 2");
  o.bairroResponsavel = QStringLiteral("FAROL");
  o.cepResponsavel = QStringLiteral("57051-000");
  o.cidadeResponsavel = QStringLiteral("MACEIÓ");
  o.ufResponsavel = QStringLiteral("AL");
  o.telefoneResponsavel = QStringLiteral("(82)9999-8888");
  o.emailResponsavel = QStringLiteral("rh@exemplo.al.gov.br");
  o.rat = QStringLiteral("15");
  return o;
}

Trabalhador trabalhador() {
  Trabalhador t;
  t.idServidor = QStringLiteral("00000001");
  t.nome = QStringLiteral("JOSÉ  DOS   SANTOS");
  t.pis = QStringLiteral("123.45678.90.0");
  t.categoria = QStringLiteral("01 - EMPREGADO");
  t.carteira = QStringLiteral("12345");
  t.serie = QStringLiteral("001");
  t.ocorrencia = QStringLiteral("5");
  t.cbo = QStringLiteral("4110.10");
  t.admissao = QDate(2010, 1, 4);
  t.opcaoFgts = QDate(2010, 2, 1);
  t.nascimento = QDate(1980, 5, 6);
  t.base = Dinheiro::deCentavos(123450);
  t.decimo = Dinheiro::deCentavos(5000);
  return t;
}

// Positions from 1, both included.
}  // namespace

class TstRegistrosSefip : public QObject {
  Q_OBJECT

 private slots:
  void todoRegistroTem360ComAsterisco_data() {
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("tipo");
    const Cabecalho c;
    QTest::newRow("00") << Registro00(orgao(), c, Periodo::De(3, 2020), Forma::Mensal)
                        << QStringLiteral("00");
    QTest::newRow("10") << Registro10(orgao(), Forma::Mensal, {}, {}) << QStringLiteral("10");
    QTest::newRow("12") << Registro12(orgao()) << QStringLiteral("12");
    QTest::newRow("30") << Registro30(orgao(), trabalhador(), Forma::Mensal)
                        << QStringLiteral("30");
    QTest::newRow("32") << Registro32(orgao(), trabalhador(), QStringLiteral("Q1"),
                                      QDate(2020, 3, 2))
                        << QStringLiteral("32");
    QTest::newRow("90") << Registro90() << QStringLiteral("90");
  }
  void todoRegistroTem360ComAsterisco() {
    QFETCH(QString, linha);
    QFETCH(QString, tipo);
    QCOMPARE(linha.size(), 360);
    QCOMPARE(linha.back(), QChar(u'*'));
    QCOMPARE(linha.left(2), tipo);
  }

  void registro00() {
    Cabecalho c;
    c.fgts = u'2';
    c.dataFgts = QDate(2020, 4, 15);
    c.previdencia = u'2';
    c.dataPrevidencia = QDate(2020, 4, 20);
    c.modalidade = u'1';
    const QString l = Registro00(orgao(), c, Periodo::De(3, 2020), Forma::Mensal);
    QCOMPARE(Trecho(l, 3, 53), QString(51, u' '));
    QCOMPARE(Trecho(l, 54, 55), QStringLiteral("11"));
    QCOMPARE(Trecho(l, 56, 69), QStringLiteral("12345678000195"));
    QCOMPARE(Trecho(l, 70, 99), QStringLiteral("JOAO DA SILVA").leftJustified(30));
    QCOMPARE(Trecho(l, 190, 197), QStringLiteral("57051000"));
    QCOMPARE(Trecho(l, 198, 217), QStringLiteral("MACEIO").leftJustified(20));
    QCOMPARE(Trecho(l, 220, 231), QStringLiteral("  8299998888"));
    QCOMPARE(Trecho(l, 292, 300), QStringLiteral("202003115"));
    QCOMPARE(Trecho(l, 301, 319), QStringLiteral("2115042020220042020"));
    QCOMPARE(Trecho(l, 327, 341), QStringLiteral("112345678000195"));
    // On time: no dates.
    const QString noPrazo = Registro00(orgao(), Cabecalho{}, Periodo::De(3, 2020), Forma::Mensal);
    QCOMPARE(Trecho(noPrazo, 301, 319), QStringLiteral("1         1        "));
  }

  void registro10() {
    const QString l = Registro10(orgao(), Forma::Mensal, Dinheiro::deCentavos(5000),
                                 Dinheiro::deCentavos(123450));
    QCOMPARE(Trecho(l, 3, 17), QStringLiteral("112345678000195"));
    QCOMPARE(Trecho(l, 18, 53), QString(36, u'0'));
    QCOMPARE(Trecho(l, 54, 93),
             QStringLiteral("PREFEITURA MUNICIPAL DE SAO JOSE").leftJustified(40));
    QCOMPARE(Trecho(l, 164, 171), QStringLiteral("57000123"));
    QCOMPARE(Trecho(l, 192, 205), QStringLiteral("AL  8233334444"));
    QCOMPARE(Trecho(l, 206, 229), QStringLiteral("N8411600A1501582") + QStringLiteral("00002402"));
    QCOMPARE(Trecho(l, 235, 249), QStringLiteral("000000000005000"));
    QCOMPARE(Trecho(l, 250, 264), QStringLiteral("000000000123450"));
    QCOMPARE(Registro10(orgao(), Forma::Misto, {}, {}).at(213), QChar(u'N'));
  }

  void registro30() {
    const QString l = Registro30(orgao(), trabalhador(), Forma::Mensal);
    QCOMPARE(Trecho(l, 33, 43), QStringLiteral("12345678900"));
    QCOMPARE(Trecho(l, 44, 53), QStringLiteral("0401201001"));
    QCOMPARE(Trecho(l, 54, 123), QStringLiteral("JOSE DOS SANTOS").leftJustified(70));
    QCOMPARE(Trecho(l, 124, 134), QStringLiteral("00000000001"));
    QCOMPARE(Trecho(l, 135, 146), QStringLiteral("001234500001"));
    QCOMPARE(Trecho(l, 147, 167), QStringLiteral("010220100605198004110"));
    QCOMPARE(Trecho(l, 168, 182), QStringLiteral("000000000123450"));
    QCOMPARE(Trecho(l, 183, 197), QStringLiteral("000000000005000"));
    QCOMPARE(Trecho(l, 198, 201), QStringLiteral("   5"));
    QCOMPARE(Trecho(l, 202, 261), QString(60, u'0'));
  }

  void categoriaSemCarteiraNemOpcao() {
    Trabalhador t = trabalhador();
    t.categoria = QStringLiteral("12 - DEMAIS AGENTE PÚBLICO");
    const QString l = Registro30(orgao(), t, Forma::Mensal);
    QCOMPARE(Trecho(l, 52, 53), QStringLiteral("12"));
    QCOMPARE(Trecho(l, 135, 154), QString(20, u' '));
    t.categoria = QStringLiteral("01");
    t.carteira.clear();
    t.serie.clear();
    QCOMPARE(Trecho(Registro30(orgao(), t, Forma::Mensal), 135, 154),
             QString(12, u' ') + QStringLiteral("01022010"));
  }

  void cboEOcorrencia_data() {
    QTest::addColumn<QString>("cbo");
    QTest::addColumn<QString>("ocorrencia");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("CBO com ponto") << "4110.10"
                                   << "5"
                                   << "04110|   5";
    QTest::newRow("CBO de seis") << "411010"
                                 << "05"
                                 << "04110|  05";
    QTest::newRow("vazios") << ""
                            << ""
                            << "00000|    ";
  }
  void cboEOcorrencia() {
    QFETCH(QString, cbo);
    QFETCH(QString, ocorrencia);
    QFETCH(QString, esperado);
    Trabalhador t = trabalhador();
    t.cbo = cbo;
    t.ocorrencia = ocorrencia;
    const QString l = Registro30(orgao(), t, Forma::Mensal);
    QCOMPARE(Trecho(l, 163, 167) + u'|' + Trecho(l, 198, 201), esperado);
  }

  void nomeLongoCortadoEm70() {
    Trabalhador t = trabalhador();
    t.nome = QString(80, u'A');
    const QString l = Registro30(orgao(), t, Forma::Mensal);
    QCOMPARE(l.size(), 360);
    QCOMPARE(Trecho(l, 54, 123), QString(70, u'A'));
  }

  void formaDecimo() {
    const QString r00 = Registro00(orgao(), Cabecalho{}, Periodo::De(13, 2020), Forma::Decimo);
    QCOMPARE(Trecho(r00, 292, 297), QStringLiteral("202013"));
    QCOMPARE(r00.at(300), QChar(u' '));
    const QString r10 =
        Registro10(orgao(), Forma::Decimo, Dinheiro::deCentavos(5000), Dinheiro::deCentavos(700));
    QCOMPARE(r10.at(213), QChar(u'N'));
    QCOMPARE(Trecho(r10, 235, 264), QString(30, u'0'));
    const QString r30 = Registro30(orgao(), trabalhador(), Forma::Decimo);
    QCOMPARE(Trecho(r30, 168, 197), QString(30, u'0'));
    QCOMPARE(Trecho(r30, 232, 246), QStringLiteral("000000000123450"));
    // The thirteenth's names as the month's: the layout takes single blanks only.
    QCOMPARE(Trecho(r30, 54, 123), QStringLiteral("JOSE DOS SANTOS").leftJustified(70));
  }

  void registros32e90() {
    const QString l = Registro32(orgao(), trabalhador(), QStringLiteral("Z1"), QDate(2020, 3, 2));
    QCOMPARE(Trecho(l, 124, 133), QStringLiteral("Z102032020"));
    QCOMPARE(Trecho(l, 134, 359), QString(226, u' '));
    const QString r90 = Registro90();
    QCOMPARE(Trecho(r90, 1, 53), QStringLiteral("90") + QString(51, u'9'));
    QCOMPARE(Trecho(r90, 54, 359), QString(306, u' '));
  }

  // The CNPJ is written as its digits whether the register keeps it masked or not.
  void cnpjMascaradoOuNao_data() {
    QTest::addColumn<QString>("cnpj");
    QTest::newRow("mascarado") << "12.345.678/0001-95";
    QTest::newRow("só dígitos") << "12345678000195";
    QTest::newRow("com brancos") << " 12.345.678/0001-95 ";
  }
  void cnpjMascaradoOuNao() {
    QFETCH(QString, cnpj);
    Orgao o = orgao();
    o.cnpj = cnpj;
    for (const QString& l : {Registro10(o, Forma::Mensal, {}, {}), Registro12(o),
                             Registro30(o, trabalhador(), Forma::Mensal),
                             Registro32(o, trabalhador(), QStringLiteral("Q1"), QDate(2020, 3, 1))})
      QCOMPARE(Trecho(l, 4, 17), QStringLiteral("12345678000195"));
  }

  // Names and addresses as the layout takes them: upper case, no accents, trimmed, single
  // blanks; the same in every form of the file.
  void textosEmMaiusculas_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("minúsculas") << "joao da silva sauro"
                                << "JOAO DA SILVA SAURO";
    QTest::newRow("branco à frente") << " MARIA D'ARC"
                                     << "MARIA D'ARC";
    QTest::newRow("brancos repetidos") << "  ana   de  souza  "
                                       << "ANA DE SOUZA";
    QTest::newRow("acentos") << "joão conceição"
                             << "JOAO CONCEICAO";
    QTest::newRow("tabulação") << "ANA\tLIMA"
                               << "ANA LIMA";
  }
  void textosEmMaiusculas() {
    QFETCH(QString, nome);
    QFETCH(QString, esperado);
    Trabalhador t = trabalhador();
    t.nome = nome;
    for (const Forma forma : {Forma::Mensal, Forma::Decimo})
      QCOMPARE(Trecho(Registro30(orgao(), t, forma), 54, 123), esperado.leftJustified(70));
    QCOMPARE(Trecho(Registro32(orgao(), t, QStringLiteral("Q1"), QDate(2020, 3, 1)), 54, 123),
             esperado.leftJustified(70));
    Orgao o = orgao();
    o.nomeEmpresa = nome;
    o.nomeResponsavel = nome;
    QCOMPARE(Trecho(Registro10(o, Forma::Mensal, {}, {}), 54, 93), esperado.leftJustified(40));
    QCOMPARE(Trecho(Registro00(o, Cabecalho{}, Periodo::De(3, 2020), Forma::Mensal), 70, 99),
             esperado.leftJustified(30));
  }

  // Identifiers are read from their digits, whatever punctuation they are stored with: the
  // mask the register keeps gives the same digits, another mask no cut digit.
  void digitosDoValorGuardado_data() {
    QTest::addColumn<QString>("cep");
    QTest::addColumn<QString>("telefone");
    QTest::addColumn<QString>("cepEscrito");
    QTest::addColumn<QString>("telefoneEscrito");
    QTest::newRow("máscaras do cadastro") << "57000-123"
                                          << "(82)3333-4444"
                                          << "57000123"
                                          << "  8233334444";
    QTest::newRow("outra pontuação") << "57.000-123"
                                     << "(82)99876-5432"
                                     << "57000123"
                                     << " 82998765432";
    QTest::newRow("só dígitos") << "57000123"
                                << "82998765432"
                                << "57000123"
                                << " 82998765432";
  }
  void digitosDoValorGuardado() {
    QFETCH(QString, cep);
    QFETCH(QString, telefone);
    QFETCH(QString, cepEscrito);
    QFETCH(QString, telefoneEscrito);
    Orgao o = orgao();
    o.cep = o.cepResponsavel = cep;
    o.telefone = o.telefoneResponsavel = telefone;
    const QString r00 = Registro00(o, Cabecalho{}, Periodo::De(3, 2020), Forma::Mensal);
    const QString r10 = Registro10(o, Forma::Mensal, {}, {});
    QCOMPARE(Trecho(r00, 190, 197), cepEscrito);
    QCOMPARE(Trecho(r10, 164, 171), cepEscrito);
    QCOMPARE(Trecho(r00, 220, 231), telefoneEscrito);
    QCOMPARE(Trecho(r10, 194, 205), telefoneEscrito);
  }

  // The responsible's inscription is read and checked by the kind its type says.
  void inscricaoPeloTipo_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("inscricao");
    QTest::addColumn<QString>("escrito");  // empty: refused
    QTest::addColumn<QString>("problema");
    QTest::newRow("CNPJ") << "1 - CNPJ"
                          << "12.345.678/0001-95"
                          << "112345678000195"
                          << "";
    QTest::newRow("CEI") << "2 - CEI"
                         << "12.345.67890/12"
                         << "2  123456789012"
                         << "";
    QTest::newRow("CPF") << "3 - CPF"
                         << "123.456.789-09"
                         << "3   12345678909"
                         << "";
    QTest::newRow("CEI curto") << "2 - CEI"
                               << "12.345.67890/1"
                               << ""
                               << "Número de inscrição do responsável \"12.345.67890/1\" deve "
                                  "ter 12 dígitos";
    QTest::newRow("CPF errado") << "3 - CPF"
                                << "123.456.789-00"
                                << ""
                                << "Número de inscrição do responsável \"123.456.789-00\" "
                                   "inválido";
    QTest::newRow("CNPJ de um CPF") << "1 - CNPJ"
                                    << "123.456.789-09"
                                    << ""
                                    << "Número de inscrição do responsável \"123.456.789-09\" "
                                       "inválido";
  }
  void inscricaoPeloTipo() {
    QFETCH(QString, tipo);
    QFETCH(QString, inscricao);
    QFETCH(QString, escrito);
    QFETCH(QString, problema);
    Orgao o = orgao();
    o.tipoInscricaoResponsavel = tipo;
    o.inscricaoResponsavel = inscricao;
    const arquivos::Registro r = Monta00(o, Cabecalho{}, Periodo::De(3, 2020), Forma::Mensal);
    if (escrito.isEmpty()) {
      QVERIFY(r.recusado());
      // Named once, under the responsible's tab, with the value as stored.
      QCOMPARE(r.problemas().linhas(arquivos::Gravidade::Recusa),
               QStringList{"Em \"Órgão Público, aba Responsável SEFIP\": " + problema});
      return;
    }
    const QString l = r.montar();
    QCOMPARE(Trecho(l, 55, 69), escrito);
    QCOMPARE(Trecho(l, 327, 341), escrito);
  }

  // What a worker's record finds wrong is named under him, the body's CNPJ under the body (the
  // missing category is the writer's to name).
  void faltasDoTrabalhadorNomeiamNo() {
    Orgao o = orgao();
    o.cnpj = QStringLiteral("12.345.678/0001-90");
    Trabalhador t = trabalhador();
    t.idServidor = QStringLiteral("0000001A");
    t.nome = QStringLiteral("   ");
    t.categoria.clear();
    const arquivos::Registro r = Monta30(o, t, Forma::Mensal);
    QCOMPARE(r.problemas().linhas(arquivos::Gravidade::Recusa),
             (QStringList{"Em \"Órgão Público\": CNPJ do órgão \"12.345.678/0001-90\" inválido",
                          "0000001A: Nome do trabalhador não informado; Matrícula \"0000001A\" "
                          "aceita somente números"}));
  }

  // The work card's digits, zero-filled; a digit that does not fit is not cut.
  void carteira_data() {
    QTest::addColumn<QString>("carteira");
    QTest::addColumn<QString>("escrito");  // empty: refused
    QTest::newRow("com pontuação") << "123.45"
                                   << "0012345";
    QTest::newRow("zeros a mais") << "0001234567"
                                  << "1234567";
    QTest::newRow("um dígito a mais") << "12345678"
                                      << "";
    QTest::newRow("letra") << "12A45"
                           << "";
  }
  void carteira() {
    QFETCH(QString, carteira);
    QFETCH(QString, escrito);
    Trabalhador t = trabalhador();
    t.carteira = carteira;
    const arquivos::Registro r = Monta30(orgao(), t, Forma::Mensal);
    QCOMPARE(r.recusado(), escrito.isEmpty());
    if (!escrito.isEmpty()) QCOMPARE(Trecho(r.montar(), 135, 141), escrito);
  }

  void rat_data() {
    QTest::addColumn<qint64>("mantissa");
    QTest::addColumn<int>("escala");
    QTest::addColumn<bool>("cabe");
    QTest::addColumn<QString>("digitos");
    QTest::newRow("1,50") << qint64(150) << -2 << true << "15";
    QTest::newRow("2") << qint64(2) << 0 << true << "20";
    QTest::newRow("zero") << qint64(0) << -2 << true << "00";
    QTest::newRow("dez") << qint64(1000) << -2 << false << "";
  }
  void rat() {
    QFETCH(qint64, mantissa);
    QFETCH(int, escala);
    QFETCH(bool, cabe);
    QFETCH(QString, digitos);
    const bd::Decimal d{mantissa, escala};
    QCOMPARE(RatCabe(d), cabe);
    if (cabe) QCOMPARE(RatDigitos(d), digitos);
  }

  void removeEspacosDuplos() {
    QCOMPARE(RemoveEspacosDuplos(QStringLiteral(" ANA  DE   SOUZA ")),
             QStringLiteral(" ANA DE SOUZA "));
  }
};

QTEST_GUILESS_MAIN(TstRegistrosSefip)
#include "tst_registros_sefip.moc"
