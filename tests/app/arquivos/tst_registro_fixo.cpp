#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "BytesArquivo.h"

#include "app/arquivos/ArquivoRegistros.h"
#include "app/arquivos/RegistroFixo.h"
#include "support/FusoHorario.h"

using namespace arquivos;

Q_DECLARE_METATYPE(arquivos::Campo)

namespace {

// A small layout of 40 positions with one field of each kind and policy.
const Layout& layoutTeste() {
  static const Layout l(QStringLiteral("Teste"), 40,
                        {
                            fixoNumero(1, 3, QStringLiteral("104")),
                            numero(QStringLiteral("Agência"), 4, 5),
                            texto(QStringLiteral("Nome"), 9, 10, Excesso::Padrao, true),
                            valor(QStringLiteral("Valor"), 19, 8),
                            data(QStringLiteral("Pagamento"), 27, 8, QStringLiteral("ddMMyyyy")),
                            texto(QStringLiteral("Dígito"), 35, 1, Excesso::Exato),
                            numero(QStringLiteral("Conta"), 36, 4, Excesso::Corta),
                            fixoTexto(40, 1),
                        });
  return l;
}

const Dono kDono = Dono::Servidor(QStringLiteral("00000042"), QStringLiteral("ANA LIMA"));
const Referente kOrigem = Referente::Total(QStringLiteral("líquido da folha"));

Registro completo() {
  Registro r(layoutTeste(), kDono);
  r.numero(QStringLiteral("Agência"), QStringLiteral("12"))
      .texto(QStringLiteral("Nome"), QStringLiteral("José"))
      .valor(QStringLiteral("Valor"), Dinheiro::deCentavos(123456), kOrigem)
      .data(QStringLiteral("Pagamento"), QDate(2020, 3, 5))
      .texto(QStringLiteral("Dígito"), QStringLiteral("X"))
      .numero(QStringLiteral("Conta"), QStringLiteral("77"));
  return r;
}

}  // namespace

class TstRegistroFixo : public QObject {
  Q_OBJECT

 private slots:
  void montaCadaTipoNoSeuLugar() {
    const QString linha = completo().montar();
    QCOMPARE(linha.size(), 40);
    QCOMPARE(linha, QStringLiteral("10400012Jose      0012345605032020X0077 "));
  }

  // A field filled its own way: zeros or blanks on the side the layout says.
  void preenchimentoDoCampo_data() {
    QTest::addColumn<arquivos::Campo>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("texto com zeros à esquerda")
        << preenchido(texto(QStringLiteral("C"), 1, 6), Preenchimento::ZerosAEsquerda) << "S/N"
        << "000S/N";
    QTest::newRow("número com zeros à direita")
        << preenchido(numero(QStringLiteral("C"), 1, 6), Preenchimento::ZerosADireita) << "123"
        << "123000";
    QTest::newRow("texto com brancos à esquerda")
        << preenchido(texto(QStringLiteral("C"), 1, 6), Preenchimento::BrancosAEsquerda) << "AB"
        << "    AB";
    QTest::newRow("padrão do número") << numero(QStringLiteral("C"), 1, 6) << "123"
                                      << "000123";
    QTest::newRow("padrão do texto") << texto(QStringLiteral("C"), 1, 6) << "AB"
                                     << "AB    ";
  }
  void preenchimentoDoCampo() {
    QFETCH(arquivos::Campo, campo);
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    const Layout l(QStringLiteral("Teste"), 6, {campo});
    Registro r(l, kDono);
    r.texto(QStringLiteral("C"), valor);
    QCOMPARE(r.montar(), esperado);
  }

  void valorEmCentavosPreenchido_data() {
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("1.234,56") << qint64(123456) << QStringLiteral("00123456");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("00000000");
    QTest::newRow("um centavo") << qint64(1) << QStringLiteral("00000001");
    QTest::newRow("largura cheia") << qint64(99999999) << QStringLiteral("99999999");
  }
  void valorEmCentavosPreenchido() {
    QFETCH(qint64, centavos);
    QFETCH(QString, esperado);
    Registro r = completo();
    r.valor(QStringLiteral("Valor"), Dinheiro::deCentavos(centavos), kOrigem);
    QCOMPARE(r.montar().mid(18, 8), esperado);
  }

  // A value wider than its field is cut where the file says so and refused otherwise; it
  // never lengthens the record, and a refused record names its owner, the field and the value.
  void excessoCortaOuRecusa_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("recusa");  // empty: the record is built
    QTest::addColumn<QString>("trecho");  // the field's positions when it is built
    QTest::newRow("texto cortado")
        << QStringLiteral("Nome") << QStringLiteral("Conceição Aparecida") << QString()
        << QStringLiteral("Conceicao ");
    QTest::newRow("número cortado quando pedido")
        << QStringLiteral("Conta") << QStringLiteral("123456") << QString()
        << QStringLiteral("1234");
    QTest::newRow("número recusado") << QStringLiteral("Agência") << QStringLiteral("123456")
                                     << QStringLiteral("Agência \"123456\" não cabe") << QString();
    QTest::newRow("número com letra")
        << QStringLiteral("Agência") << QStringLiteral("12A")
        << QStringLiteral("Agência \"12A\" aceita somente números") << QString();
    QTest::newRow("exato mais curto")
        << QStringLiteral("Dígito") << QString()
        << QStringLiteral("Dígito \"\" deve ter 1 posições") << QString();
    QTest::newRow("exato mais longo") << QStringLiteral("Dígito") << QStringLiteral("12")
                                      << QStringLiteral("Dígito \"12\" não cabe") << QString();
  }
  void excessoCortaOuRecusa() {
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, recusa);
    QFETCH(QString, trecho);
    Registro r = completo();
    r.texto(campo, valor);
    QCOMPARE(r.recusado(), !recusa.isEmpty());
    if (!recusa.isEmpty()) {
      try {
        r.montar();
        QFAIL("o registro recusado foi montado");
      } catch (const ErroArquivo& e) {
        QVERIFY2(e.texto().contains(QStringLiteral("00000042 - ANA LIMA: ") + recusa),
                 qPrintable(e.texto()));
      }
      return;
    }
    const Campo& c = layoutTeste().campos()[layoutTeste().indice(campo)];
    const QString linha = r.montar();
    QCOMPARE(linha.size(), 40);
    QCOMPARE(linha.mid(c.inicio - 1, c.tamanho), trecho);
  }

  // Every fault of one record is named at once, each once, under its owner.
  void todasAsFaltasDoRegistroDeUmaVez() {
    Registro r = completo();
    r.numero(QStringLiteral("Agência"), QStringLiteral("12A"))
        .valor(QStringLiteral("Valor"), Dinheiro::deCentavos(-5), kOrigem)
        .numero(QStringLiteral("Agência"), QStringLiteral("12A"));
    QVERIFY(r.recusado());
    const QStringList linhas = r.problemas().linhas(Gravidade::Recusa);
    QCOMPARE(linhas.size(), 1);
    QVERIFY2(linhas.first().startsWith(QStringLiteral("00000042 - ANA LIMA: Agência \"12A\"")),
             qPrintable(linhas.first()));
    QCOMPARE(linhas.first().count(QStringLiteral("Agência")), 1);
    QVERIFY2(linhas.first().contains(QStringLiteral("Valor")), qPrintable(linhas.first()));
  }

  // A record reused for the next employee forgets what was wrong with the last one.
  void novoDonoComecaSemFaltas() {
    Registro r = completo();
    r.numero(QStringLiteral("Agência"), QStringLiteral("12A"));
    QVERIFY(r.recusado());
    r.dono(Dono::Servidor(QStringLiteral("00000043"), QStringLiteral("BIA")))
        .numero(QStringLiteral("Agência"), QStringLiteral("12"));
    QVERIFY(!r.recusado());
    QCOMPARE(r.montar(), completo().montar());
  }

  // A value of another owner than the record's (the body's CNPJ in a worker's record): its
  // fault is named under its owner, once for every record that repeats it, and the record's
  // own faults stay under the record's owner.
  void valorDeOutroDono() {
    static const Layout l(QStringLiteral("Outro dono"), 26,
                          {texto(QStringLiteral("CNPJ"), 1, 14).de(Natureza::Cnpj),
                           numero(QStringLiteral("PIS"), 15, 11).de(Natureza::Pis),
                           texto(QStringLiteral("Livre"), 26, 1)});
    const Dono orgao = Dono::Cadastro(QStringLiteral("Órgão Público"));
    ListaProblemas arquivo;
    for (const char* matricula : {"00000042", "00000043"}) {
      Registro r(l, Dono::Servidor(QString::fromLatin1(matricula), QStringLiteral("ANA")));
      r.texto(QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-91"), orgao)
          .texto(QStringLiteral("PIS"), QStringLiteral("123"))
          .texto(QStringLiteral("Livre"), QStringLiteral("X"));
      QVERIFY(r.recusado());
      QCOMPARE(r.dono().matricula, QString::fromLatin1(matricula));
      arquivo.junta(r.problemas());
    }
    QCOMPARE(arquivo.linhas(Gravidade::Recusa),
             (QStringList{"Em \"Órgão Público\": CNPJ \"11.222.333/0001-91\" inválido",
                          "00000042 - ANA: PIS \"123\" inválido",
                          "00000043 - ANA: PIS \"123\" inválido"}));
    Registro bom(l, kDono);
    bom.texto(QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-81"), orgao)
        .texto(QStringLiteral("PIS"), QStringLiteral("120.56413.36-3"))
        .texto(QStringLiteral("Livre"), QStringLiteral("X"));
    QCOMPARE(bom.montar(), QStringLiteral("1122233300018112056413363X"));
    // A field without a kind takes no value of the registers.
    QVERIFY_THROWS_EXCEPTION(ErroArquivo,
                             bom.texto(QStringLiteral("Livre"), QStringLiteral("X"), orgao));
  }

  void valorNegativoOuLargoRecusado_data() {
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("negativo") << qint64(-1);
    QTest::newRow("nove dígitos") << qint64(123456789);
  }
  void valorNegativoOuLargoRecusado() {
    QFETCH(qint64, centavos);
    Registro r = completo();
    r.valor(QStringLiteral("Valor"), Dinheiro::deCentavos(centavos), kOrigem);
    QVERIFY(r.recusado());
    // Named under the owner with what the amount is of.
    QVERIFY2(r.problemas().recusa(QString()).contains(QStringLiteral("00000042 - ANA LIMA: líquido "
                                                                     "da folha: valor")),
             qPrintable(r.problemas().recusa(QString())));
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, r.montar());
  }

  void campoSemValorImpedeORegistro() {
    Registro r(layoutTeste(), kDono);
    r.numero(QStringLiteral("Agência"), 1);
    try {
      r.montar();
      QFAIL("o registro incompleto foi aceito");
    } catch (const ErroArquivo& e) {
      QVERIFY2(e.texto().contains(QStringLiteral("Nome")), qPrintable(e.texto()));
    }
  }

  // A value of another type than its field's is a fault of the file's code: refused at once.
  void valorDeOutroTipoRecusado() {
    Registro r = completo();
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, r.texto(QStringLiteral("Valor"), QStringLiteral("12")));
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, r.numero(QStringLiteral("Nome"), 12));
    QVERIFY_THROWS_EXCEPTION(
        ErroArquivo, r.valor(QStringLiteral("Pagamento"), Dinheiro::deCentavos(1), kOrigem));
    QCOMPARE(r.montar(), completo().montar());
  }

  // A document the layout takes as the register keeps it is still read and checked by its
  // kind; one too wide for the field as stored goes in as its digits.
  void documentoComoGuardado_data() {
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("escrito");  // empty: refused
    QTest::newRow("com a máscara do cadastro") << "120.56413.36.3"
                                               << "120.56413.36.3";
    QTest::newRow("sem máscara") << " 12056413363 "
                                 << "   12056413363";
    QTest::newRow("largo com zeros") << "000120.56413.36-3"
                                     << "   12056413363";
    QTest::newRow("dígito errado") << "120.56413.36-5" << QString();
  }
  void documentoComoGuardado() {
    QFETCH(QString, guardado);
    QFETCH(QString, escrito);
    const Layout l(QStringLiteral("PIS"), 14,
                   {preenchido(texto(QStringLiteral("PIS"), 1, 14, Excesso::Recusa),
                               Preenchimento::BrancosAEsquerda)
                        .de(Natureza::Pis)
                        .comoGuardado()});
    Registro r(l, kDono);
    r.texto(QStringLiteral("PIS"), guardado);
    QCOMPARE(r.recusado(), escrito.isEmpty());
    if (escrito.isEmpty())
      QVERIFY2(r.problemas().recusa(QString()).contains(QStringLiteral("\"%1\"").arg(guardado)),
               qPrintable(r.problemas().recusa(QString())));
    else
      QCOMPARE(r.montar(), escrito);
  }

  // A document typed with its issuer's letters gives the layout that asks for it only its
  // digits.
  void textoSomenteDigitos() {
    const Layout l(QStringLiteral("RG"), 13,
                   {preenchido(texto(QStringLiteral("RG"), 1, 13), Preenchimento::BrancosAEsquerda)
                        .de(Natureza::Texto)
                        .opcional()
                        .somenteDigitos()});
    Registro r(l, kDono);
    QCOMPARE(r.texto(QStringLiteral("RG"), QStringLiteral("12.345-6 SSP/AL")).montar(),
             QStringLiteral("       123456"));
    QCOMPARE(r.texto(QStringLiteral("RG"), QString()).montar(), QString(13, u' '));
  }

  // Two fields that take parts of one document name it alike: its fault is said once.
  void partesDeUmDocumentoNomeadasUmaVez() {
    const Layout l(QStringLiteral("CPF"), 11,
                   {numero(QStringLiteral("CPF"), 1, 9).de(Natureza::Cpf).parte(0, 9),
                    numero(QStringLiteral("Dígitos do CPF"), 10, 2)
                        .de(Natureza::Cpf)
                        .parte(9, 2)
                        .comRotulo(QStringLiteral("CPF"))});
    Registro r(l, kDono);
    r.texto(QStringLiteral("CPF"), QStringLiteral("123.456.789-09"))
        .texto(QStringLiteral("Dígitos do CPF"), QStringLiteral("123.456.789-09"));
    QCOMPARE(r.montar(), QStringLiteral("12345678909"));
    for (const QString& cpf : {QStringLiteral("123.456.789-00"), QString()}) {
      r.texto(QStringLiteral("CPF"), cpf).texto(QStringLiteral("Dígitos do CPF"), cpf);
      QCOMPARE(r.problemas().linhas(Gravidade::Recusa),
               QStringList{QStringLiteral("00000042 - ANA LIMA: ") +
                           (cpf.isEmpty() ? QStringLiteral("CPF não informado")
                                          : QStringLiteral("CPF \"123.456.789-00\" inválido"))});
      r.dono(kDono);
    }
  }

  // A line break, a tab or another control character in a text never splits the record.
  void controlesViramBrancos() {
    Registro r = completo();
    r.texto(QStringLiteral("Nome"), QStringLiteral("Jo\r\nsé\t"));
    QCOMPARE(r.montar().mid(8, 10), QStringLiteral("Jo  se    "));
  }

  // A day is written as the field's format shows it; a format with a time of day shows
  // midnight.
  void dataNoFormatoDoCampo_data() {
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("ddMMyyyy") << QStringLiteral("ddMMyyyy") << QDate(2020, 3, 5)
                              << QStringLiteral("05032020");
    QTest::newRow("yyyyMMdd") << QStringLiteral("yyyyMMdd") << QDate(1999, 12, 31)
                              << QStringLiteral("19991231");
    QTest::newRow("dd/MM/yy") << QStringLiteral("dd/MM/yy") << QDate(2008, 2, 29)
                              << QStringLiteral("29/02/08");
    QTest::newRow("hhmmss") << QStringLiteral("hhmmss") << QDate(2020, 3, 5)
                            << QStringLiteral("000000");
    QTest::newRow("ddMMhh") << QStringLiteral("ddMMhh") << QDate(2020, 3, 5)
                            << QStringLiteral("050300");
  }
  void dataNoFormatoDoCampo() {
    QFETCH(QString, formato);
    QFETCH(QDate, dia);
    QFETCH(QString, esperado);
    const int largura = int(esperado.size());
    const Layout l(QStringLiteral("Data"), largura + 1,
                   {data(QStringLiteral("Dia"), 1, largura, formato), fixoTexto(largura + 1, 1)});
    Registro r(l, kDono);
    r.data(QStringLiteral("Dia"), dia);
    QCOMPARE(r.montar().left(esperado.size()), esperado);
  }

  // On a São Paulo workstation, a birth or admission date on the day daylight saving time
  // began (no local midnight) is written as that day, not as zeros.
  void diaSemMeiaNoiteLocal() {
    const teste::FusoHorario fuso(teste::kSaoPaulo);
    Registro r = completo();
    r.data(QStringLiteral("Pagamento"), QDate(1999, 10, 3));
    QCOMPARE(r.montar().mid(26, 8), QStringLiteral("03101999"));
    const Layout comHora(QStringLiteral("Data e hora"), 12,
                         {data(QStringLiteral("Quando"), 1, 12, QStringLiteral("ddMMyyyyhhmm"))});
    Registro h(comHora, {});
    h.data(QStringLiteral("Quando"), QDate(1999, 10, 3));
    QCOMPARE(h.montar(), QStringLiteral("031019990000"));
  }

  void dataAusenteEscreveZeros() {
    Registro r = completo();
    r.data(QStringLiteral("Pagamento"), QDate());
    QCOMPARE(r.montar().mid(26, 8), QStringLiteral("00000000"));
  }

  void layoutMalDescritoRecusado_data() {
    QTest::addColumn<QVector<Campo>>("campos");
    QTest::newRow("lacuna") << QVector<Campo>{numero(QStringLiteral("A"), 1, 3),
                                              numero(QStringLiteral("B"), 5, 6)};
    QTest::newRow("sobreposição") << QVector<Campo>{numero(QStringLiteral("A"), 1, 5),
                                                    numero(QStringLiteral("B"), 5, 6)};
    QTest::newRow("curto") << QVector<Campo>{numero(QStringLiteral("A"), 1, 9)};
    QTest::newRow("fixo largo") << QVector<Campo>{fixoTexto(1, 5, QStringLiteral("ABCDEFGHIJ")),
                                                  numero(QStringLiteral("B"), 6, 5)};
  }
  void layoutMalDescritoRecusado() {
    QFETCH(QVector<Campo>, campos);
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, Layout(QStringLiteral("X"), 10, campos));
  }

  void arquivoEmWindows1252ComCrLfEmTodaLinha() {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("A.REM"));
    const ResultadoArquivo r = gravaArquivo(caminho, [](ArquivoRegistros& a) {
      a.escrever(completo());
      a.escreverLinha(QStringLiteral("Ação"));
    });
    QVERIFY2(r.gravado, qPrintable(r.erro));
    QCOMPARE(r.linhas, 2);
    QCOMPARE(conteudo(caminho),
             QByteArray("10400012Jose      0012345605032020X0077 \r\nA\xe7\xe3o\r\n"));
  }

  // A record refused in the middle of the file, a character the code page lacks, or a
  // line of the wrong length: the earlier file stays byte for byte, and no temporary file
  // is left beside it. A refused record names its owner in the file's refusal.
  void falhaNoMeioPreservaArquivoAnterior_data() {
    QTest::addColumn<int>("falha");
    QTest::newRow("campo recusado") << 0;
    QTest::newRow("caractere fora da página") << 1;
    QTest::newRow("linha de outro tamanho") << 2;
  }
  void falhaNoMeioPreservaArquivoAnterior() {
    QFETCH(int, falha);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("CNAB240.REM"));
    const QByteArray anterior("arquivo anterior\r\n\xe9\r\n");
    QVERIFY(grava(caminho, anterior));
    const ResultadoArquivo r = gravaArquivo(caminho, [falha](ArquivoRegistros& a) {
      for (int i = 0; i < 5000; ++i)
        a.escrever(completo());
      Registro ruim = completo();
      if (falha == 0) ruim.numero(QStringLiteral("Agência"), QStringLiteral("1234567"));
      // A field kept as stored (the name is cleaned to ASCII).
      if (falha == 1) ruim.texto(QStringLiteral("Dígito"), QStringLiteral("日"));
      if (falha == 2) a.escrever(QStringLiteral("curta"), 40);
      a.escrever(ruim);
    });
    QVERIFY(!r.gravado);
    QVERIFY(!r.erro.isEmpty());
    if (falha == 0)
      QVERIFY2(r.erro.startsWith(QStringLiteral("Atenção, arquivo CNAB240.REM não gerado")) &&
                   r.erro.contains(QStringLiteral("00000042 - ANA LIMA: Agência \"1234567\"")),
               qPrintable(r.erro));
    QCOMPARE(conteudo(caminho), anterior);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("CNAB240.REM")});
  }

  // A rehearsal writes nothing anywhere and hands over the lines it would write; a refused
  // record is not among them and the refusal names it.
  void ensaioEntregaAsLinhas() {
    QTemporaryDir dir;
    QStringList linhas;
    ArquivoRegistros a(ArquivoRegistros::Ensaio{QStringLiteral("A.REM"), &linhas});
    a.escrever(completo());
    a.escreverLinha(QStringLiteral("Ação"));
    Registro ruim = completo();
    ruim.numero(QStringLiteral("Agência"), QStringLiteral("1234567"));
    a.escrever(ruim);
    QCOMPARE(linhas, (QStringList{QStringLiteral("10400012Jose      0012345605032020X0077 "),
                                  QStringLiteral("Ação")}));
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, a.concluir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
  }

  // A file rehearsed once and kept: the rehearsal writes nothing anywhere, and the file then
  // written from what it kept is byte for byte the one written record by record, line ends
  // included, with its count of lines.
  void ensaioGuardadoGravaOMesmoArquivo_data() {
    QTest::addColumn<QByteArray>("fimDeLinha");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF") << QByteArray("\n");
  }
  void ensaioGuardadoGravaOMesmoArquivo() {
    QFETCH(QByteArray, fimDeLinha);
    QTemporaryDir dir;
    const auto escreve = [](ArquivoRegistros& a) {
      // More than one block of the lines' buffer.
      for (int i = 0; i < 3000; ++i)
        a.escrever(completo());
      a.escreverLinha(QStringLiteral("Ação"));
    };
    const ArquivoEnsaiado ensaio = EnsaiaGuardando(QStringLiteral("A.REM"), escreve, fimDeLinha);
    QVERIFY2(ensaio.recusa.isEmpty(), qPrintable(ensaio.recusa));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    const ResultadoArquivo direto =
        gravaArquivo(dir.filePath(QStringLiteral("B.REM")), escreve, fimDeLinha);
    const ResultadoArquivo r = gravaArquivo(dir.filePath(QStringLiteral("A.REM")), ensaio);
    QVERIFY2(r.gravado, qPrintable(r.erro));
    QCOMPARE(r.linhas, direto.linhas);
    QCOMPARE(r.linhas, 3001);
    QCOMPARE(conteudo(dir.filePath(QStringLiteral("A.REM"))),
             conteudo(dir.filePath(QStringLiteral("B.REM"))));
  }

  // A refused rehearsal keeps nothing and names the record at fault; writing it writes nothing
  // and the earlier file stays as it was.
  void ensaioRecusadoNaoGrava() {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("CNAB240.REM"));
    const QByteArray anterior("arquivo anterior\r\n");
    QVERIFY(grava(caminho, anterior));
    const ArquivoEnsaiado ensaio =
        EnsaiaGuardando(QStringLiteral("CNAB240.REM"), [](ArquivoRegistros& a) {
          a.escrever(completo());
          Registro ruim = completo();
          ruim.numero(QStringLiteral("Agência"), QStringLiteral("1234567"));
          a.escrever(ruim);
        });
    QVERIFY2(ensaio.recusa.contains(QStringLiteral("00000042 - ANA LIMA: Agência \"1234567\"")),
             qPrintable(ensaio.recusa));
    QVERIFY(ensaio.bytes.isEmpty());
    QCOMPARE(ensaio.recusado(), std::optional<QString>(ensaio.recusa));
    const ResultadoArquivo r = gravaArquivo(caminho, ensaio);
    QVERIFY(!r.gravado);
    QCOMPARE(r.erro, ensaio.recusa);
    QCOMPARE(conteudo(caminho), anterior);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("CNAB240.REM")});
    QVERIFY2(!gravaArquivo(dir.filePath(QStringLiteral("nao/existe/A.REM")),
                           EnsaiaGuardando(QStringLiteral("A.REM"), [](ArquivoRegistros&) {}))
                  .gravado,
             "uma pasta inexistente não recebe o arquivo ensaiado");
  }

  void pastaInexistenteInformaOMotivo() {
    QTemporaryDir dir;
    const ResultadoArquivo r =
        gravaArquivo(dir.filePath(QStringLiteral("nao/existe/A.REM")), [](ArquivoRegistros&) {});
    QVERIFY(!r.gravado);
    QVERIFY2(r.erro.contains(QStringLiteral("A.REM")), qPrintable(r.erro));
  }
};

QTEST_GUILESS_MAIN(TstRegistroFixo)
#include "tst_registro_fixo.moc"
