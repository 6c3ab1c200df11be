#include <QTest>

#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/uGlobal.h"
#include "employees/udmServidores.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

using cad::Conjunto;

// The employee record outside any window: what it reads for a bond and a period, the rules
// on its fields, its one apply, and the queries the register asks of it.
class TstRegistroServidor : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

  std::unique_ptr<Conjunto> abre(const QString& id, const QString& mes = QStringLiteral("01"),
                                 const QString& ano = QStringLiteral("2020")) {
    auto r = std::make_unique<Conjunto>(con(), srv::DescricaoRegistroServidor());
    r->abrir({{"UM", id}, {"MES", mes}, {"ANO", ano}});
    return r;
  }
  void periodo(const char* mes, const char* situacao, const char* mesSefip = nullptr,
               const char* anoSefip = nullptr) {
    Insere(con(), PeriodoTeste{.mes = mes,
                               .situacao = situacao,
                               .mesSefip = QString::fromLatin1(mesSefip),
                               .anoSefip = QString::fromLatin1(anoSefip)});
  }

 private slots:
  void init() {
    modulo.emplace();
    for (const char* s : {"INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00007', 'BANCO SETE')",
                          "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0012', 'SAUDE')",
                          "INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('1', 'EFETIVO')"})
      con().executar(QString::fromLatin1(s));
  }
  void cleanup() { modulo.reset(); }

  void leOsCincoNiveisDoPeriodo() {
    Insere(con(), ServidorTeste{.id = "00000001"});
    Insere(con(), MensalTeste{.servidor = "00000001", .centro = "0012"});
    Insere(con(), MensalTeste{.servidor = "00000001", .mes = "02"});
    Insere(con(), EventoTeste{.id = "301"});
    Insere(con(), LancamentoTeste{.servidor = "00000001", .evento = "301"});
    Insere(con(), LancamentoTeste{.servidor = "00000001", .mes = "02", .evento = "301"});
    con().executar(
        QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE) VALUES "
                       "('00000001', '001')"));
    con().executar(
        QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO) VALUES "
                       "('00000001', '01')"));
    con().executar(
        QStringLiteral("INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO) VALUES "
                       "('00000001', '01')"));
    auto r = abre(QStringLiteral("00000001"));
    QCOMPARE(r->quantidade(), 1);
    QCOMPARE(r->texto(QStringLiteral("VINCULO")), QStringLiteral("EFETIVO"));
    QCOMPARE(r->detalhe(srv::kMensal)->quantidade(), 1);
    QCOMPARE(r->detalhe(srv::kMensal)->texto(QStringLiteral("CENTRO")), QStringLiteral("SAUDE"));
    QCOMPARE(r->detalhe(srv::kFinanceiro)->quantidade(), 1);
    QCOMPARE(r->detalhe(srv::kFinanceiro)->texto(QStringLiteral("EVENTO")),
             QStringLiteral("EVENTO DE TESTE"));
    QCOMPARE(r->detalhe(srv::kDependentes)->quantidade(), 1);
    QCOMPARE(r->detalhe(srv::kSustado)->quantidade(), 1);
    QCOMPARE(r->detalhe(srv::kMaternidade)->quantidade(), 1);
    // Another period: its own month record and entries, the same dependants and periods.
    auto m3 = abre(QStringLiteral("00000001"), QStringLiteral("03"));
    QCOMPARE(m3->detalhe(srv::kMensal)->quantidade(), 0);
    QCOMPARE(m3->detalhe(srv::kFinanceiro)->quantidade(), 0);
    QCOMPARE(m3->detalhe(srv::kDependentes)->quantidade(), 1);
  }

  void codigosPreenchidosComNome_data() {
    QTest::addColumn<int>("nivel");  // -1: the employee row
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("colunaNome");
    QTest::addColumn<QString>("nome");
    QTest::newRow("banco") << -1 << "IDBANCO"
                           << "7"
                           << "00007"
                           << "BANCO"
                           << "BANCO SETE";
    QTest::newRow("banco vazio") << -1 << "IDBANCO"
                                 << ""
                                 << "00000"
                                 << "BANCO"
                                 << "";
    QTest::newRow("conta") << -1 << "BANCO_CONTA"
                           << "123"
                           << "000000000123"
                           << ""
                           << "";
    QTest::newRow("titulo") << -1 << "TITULO"
                            << "55"
                            << "00000000000000000055"
                            << ""
                            << "";
    QTest::newRow("centro") << srv::kMensal << "IDCENTRO"
                            << "12"
                            << "0012"
                            << "CENTRO"
                            << "SAUDE";
    QTest::newRow("centro sem linha") << srv::kMensal << "IDCENTRO"
                                      << "9"
                                      << "0009"
                                      << "CENTRO"
                                      << "";
  }
  void codigosPreenchidosComNome() {
    QFETCH(int, nivel);
    QFETCH(QString, coluna);
    QFETCH(QString, digitado);
    QFETCH(QString, guardado);
    QFETCH(QString, colunaNome);
    QFETCH(QString, nome);
    auto r = abre(QString());
    r->novo();
    Conjunto* c = nivel < 0 ? r.get() : r->detalhe(nivel);
    c->definir(coluna, digitado);
    QCOMPARE(c->texto(coluna), guardado);
    if (!colunaNome.isEmpty()) QCOMPARE(c->texto(colunaNome), nome);
  }

  void cpfEPisConferidos_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("cpf válido") << "CPF"
                                << "529.982.247-25"
                                << "";
    QTest::newRow("cpf repetido") << "CPF"
                                  << "111.111.111-11"
                                  << "CPF incorreto!";
    QTest::newRow("cpf errado") << "CPF"
                                << "529.982.247-26"
                                << "CPF incorreto!";
    QTest::newRow("pis válido") << "PISPASEP"
                                << "120.53856.40.0"
                                << "";
    QTest::newRow("pis errado") << "PISPASEP"
                                << "120.53856.40.1"
                                << "PIS/PASEP incorreto!";
  }
  void cpfEPisConferidos() {
    QFETCH(QString, coluna);
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    GravadorMensagens msgs;
    auto r = abre(QString());
    r->novo();
    r->definir(coluna, digitado);
    QCOMPARE(msgs.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(r->valor(coluna).nulo(), !mensagem.isEmpty());
  }

  // The order of the employee's dates is refused where the clerk types it, as the imports
  // refuse it: no return takes a birth on or after the admission.
  void nascimentoAntesDaAdmissao_data() {
    QTest::addColumn<QDate>("nascimento");
    QTest::addColumn<QDate>("admissao");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("antes") << QDate(1980, 3, 5) << QDate(2020, 2, 1) << QString();
    QTest::newRow("sem admissão") << QDate(1980, 3, 5) << QDate() << QString();
    QTest::newRow("no mesmo dia")
        << QDate(2020, 2, 29) << QDate(2020, 2, 29)
        << "nascimento em 29/02/2020, que não é antes da admissão em 29/02/2020";
    QTest::newRow("depois")
        << QDate(2020, 3, 5) << QDate(2020, 2, 1)
        << "nascimento em 05/03/2020, que não é antes da admissão em 01/02/2020";
  }
  void nascimentoAntesDaAdmissao() {
    QFETCH(QDate, nascimento);
    QFETCH(QDate, admissao);
    QFETCH(QString, recusa);
    auto r = abre(QString());
    r->novo();
    r->definir(QStringLiteral("IDSERVIDOR"), QStringLiteral("00000001"));
    r->definir(QStringLiteral("SERVIDOR"), QStringLiteral("MARIA DA SILVA"));
    r->definir(QStringLiteral("D_NASCIMENTO"), nascimento);
    if (admissao.isValid()) r->definir(QStringLiteral("D_ADMISSAO"), admissao);
    try {
      r->postar();
      QVERIFY2(recusa.isEmpty(), "the impossible order was accepted");
    } catch (const cad::ErroPostagem& e) {
      QVERIFY2(!recusa.isEmpty() && e.mensagem().contains(recusa),
               qPrintable(e.coluna() + QStringLiteral(": ") + e.mensagem()));
    }
  }

  void novasLinhasComSeusValores() {
    Global.DecimoAniversarioPadrao = true;
    auto r = abre(QString(), QStringLiteral("03"), QStringLiteral("2021"));
    r->novo();
    for (const auto& [coluna, valor] :
         {std::pair{"BANCO_AGENCIA", "00000"}, std::pair{"BANCO_CONTA", "000000000000"},
          std::pair{"BANCO_OPERACAO", "000"}, std::pair{"RAIS", "S"}, std::pair{"DECIMO", "S"},
          std::pair{"IDVINCULO", "1"}, std::pair{"VINCULO", "EFETIVO"}, std::pair{"SEXO", "M"},
          std::pair{"ESTADOCIVIL", "S"}, std::pair{"REGIME", "01"}, std::pair{"TRANSPARENCIA", "S"},
          std::pair{"MES", "03"}, std::pair{"ANO", "2021"}})
      QCOMPARE(r->texto(QString::fromLatin1(coluna)), QString::fromLatin1(valor));
    // The code of one of the list's items, as the list stores it.
    QCOMPARE(r->texto(QStringLiteral("CATEGORIA_SEFIP")), QStringLiteral("12"));
    QCOMPARE(r->texto(QStringLiteral("DIGITADO")),
             QStringLiteral("529.982.247-25 - USUARIO TESTE"));
    Conjunto* m = r->detalhe(srv::kMensal);
    QCOMPARE(m->estado(), cad::Estado::Inserindo);
    for (const auto& [coluna, valor] :
         {std::pair{"DESCONTA_IRRF", "S"}, std::pair{"DESCONTA_INSS", "S"},
          std::pair{"DESCONTA_RPPS", "N"}, std::pair{"PREVIDENCIA", "2"},
          std::pair{"LANCA_QUINQUENIO", "S"}, std::pair{"LANCA_ANUENIO", "N"},
          std::pair{"SITUACAOFUNCIONAL", "TRABALHANDO"}, std::pair{"DECIMO_ANIV", "S"},
          std::pair{"SITUACAO", "ATIVO"}, std::pair{"MES", "03"}, std::pair{"ANO", "2021"}})
      QCOMPARE(m->texto(QString::fromLatin1(coluna)), QString::fromLatin1(valor));
    QCOMPARE(m->valor(QStringLiteral("N_BRUTO")).dinheiro(), Dinheiro());
    QVERIFY(m->valor(QStringLiteral("TIPOBENEFICIO")).nulo());
    Global.DecimoAniversarioPadrao = false;
  }

  void previdenciaSegueAUltimaChave() {
    auto r = abre(QString());
    r->novo();
    Conjunto* m = r->detalhe(srv::kMensal);
    m->definir(QStringLiteral("DESCONTA_RPPS"), QStringLiteral("S"));
    QCOMPARE(m->texto(QStringLiteral("PREVIDENCIA")), QStringLiteral("1"));
    m->definir(QStringLiteral("DESCONTA_INSS"), QStringLiteral("S"));
    QCOMPARE(m->texto(QStringLiteral("PREVIDENCIA")), QStringLiteral("2"));
    m->definir(QStringLiteral("DESCONTA_INSS"), QStringLiteral("N"));
    QCOMPARE(m->texto(QStringLiteral("PREVIDENCIA")), QStringLiteral("1"));
  }

  void datasDoDependente_data() {
    QTest::addColumn<QDate>("nascimento");
    QTest::addColumn<QDate>("inss");
    QTest::addColumn<QDate>("irrf");
    QTest::newRow("comum") << QDate(2015, 3, 10) << QDate(2029, 3, 10) << QDate(2036, 3, 10);
    QTest::newRow("29 de fevereiro")
        << QDate(2016, 2, 29) << QDate(2030, 2, 28) << QDate(2037, 2, 28);
    QTest::newRow("29 de fevereiro em bissexto")
        << QDate(2004, 2, 29) << QDate(2018, 2, 28) << QDate(2025, 2, 28);
  }
  void datasDoDependente() {
    QFETCH(QDate, nascimento);
    QFETCH(QDate, inss);
    QFETCH(QDate, irrf);
    auto r = abre(QString());
    r->novo();
    Conjunto* d = r->detalhe(srv::kDependentes);
    d->novo();
    QCOMPARE(d->texto(QStringLiteral("TIPO")), QStringLiteral("FILHO"));
    QCOMPARE(d->texto(QStringLiteral("PENSIONISTA")), QStringLiteral("N"));
    d->definir(QStringLiteral("D_NASCIMENTO"), nascimento);
    QCOMPARE(d->valor(QStringLiteral("D_INSS")).data(), inss);
    QCOMPARE(d->valor(QStringLiteral("D_RPPS")).data(), inss);
    QCOMPARE(d->valor(QStringLiteral("D_IRRF")).data(), irrf);
    d->definir(QStringLiteral("D_NASCIMENTO"), bd::Valor());
    QVERIFY(d->valor(QStringLiteral("D_INSS")).nulo());
    QVERIFY(d->valor(QStringLiteral("D_IRRF")).nulo());
  }

  void dataDoLancamento_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<bool>("parametros");
    QTest::addColumn<QDate>("data");
    QTest::newRow("fevereiro bissexto") << "02" << false << QDate(2020, 2, 29);
    QTest::newRow("décimo pela SEFIP") << "13" << true << QDate(2020, 12, 31);
    QTest::newRow("décimo sem parâmetros") << "13" << false << QDate();
  }
  void dataDoLancamento() {
    QFETCH(QString, mes);
    QFETCH(bool, parametros);
    QFETCH(QDate, data);
    if (parametros) periodo("13", "ABERTA", "12", "2020");
    const auto d = srv::DataDoLancamento(con(), Periodo::LeCampos(mes, QStringLiteral("2020")));
    QCOMPARE(d.value_or(QDate()), data);
    auto r = abre(QString(), mes);
    r->novo();
    Conjunto* f = r->detalhe(srv::kFinanceiro);
    f->novo();
    QCOMPARE(f->valor(QStringLiteral("D_DATA")).data(), data);
    QCOMPARE(f->valor(QStringLiteral("N_VALOR")).dinheiro(), Dinheiro());
    QCOMPARE(f->valor(QStringLiteral("I_DEP_IR")).inteiro(), 0);
  }

  void eventoTrazNomeTipoEPrioridade() {
    con().executar(
        QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) "
                       "VALUES ('050', 'GRATIFICACAO', 'C', 7)"));
    auto r = abre(QString());
    r->novo();
    Conjunto* f = r->detalhe(srv::kFinanceiro);
    f->novo();
    f->definir(QStringLiteral("IDEVENTO"), QStringLiteral("50"));
    QCOMPARE(f->texto(QStringLiteral("IDEVENTO")), QStringLiteral("050"));
    QCOMPARE(f->texto(QStringLiteral("EVENTO")), QStringLiteral("GRATIFICACAO"));
    QCOMPARE(f->texto(QStringLiteral("TIPO")), QStringLiteral("C"));
    QCOMPARE(f->valor(QStringLiteral("PRIORIDADE")).inteiro(), 7);
    f->postar();
    // The same event twice in one period is refused before the database sees it.
    f->novo();
    f->definir(QStringLiteral("IDEVENTO"), QStringLiteral("050"));
    try {
      f->postar();
      QFAIL("posted a second line of the event");
    } catch (const cad::ErroPostagem& e) {
      QCOMPARE(e.mensagem(), QStringLiteral("Atenção, evento já faz parte do Financeiro"));
    }
  }

  void proximaMatricula() {
    QCOMPARE(srv::ProximaMatricula(con()), QStringLiteral("00000001"));
    Insere(con(), ServidorTeste{.id = "00000041"});
    Insere(con(), ServidorTeste{.id = "00000007"});
    QCOMPARE(srv::ProximaMatricula(con()), QStringLiteral("00000042"));
  }

  void situacaoDoPeriodo_data() {
    QTest::addColumn<QString>("situacao");     // empty: no PARAMETROS row
    QTest::addColumn<QString>("mesDoMensal");  // empty: no month record at all
    QTest::addColumn<int>("esperada");
    QTest::newRow("sem parâmetros") << ""
                                    << "01" << int(srv::SituacaoPeriodo::Fechada);
    QTest::newRow("fechada") << "FECHADA"
                             << "01" << int(srv::SituacaoPeriodo::Fechada);
    QTest::newRow("aberta") << "ABERTA"
                            << "01" << int(srv::SituacaoPeriodo::Aberta);
    QTest::newRow("banco novo") << "ABERTA"
                                << "" << int(srv::SituacaoPeriodo::Aberta);
    QTest::newRow("não gerada") << "ABERTA"
                                << "12" << int(srv::SituacaoPeriodo::NaoGerada);
  }
  void situacaoDoPeriodo() {
    QFETCH(QString, situacao);
    QFETCH(QString, mesDoMensal);
    QFETCH(int, esperada);
    if (!situacao.isEmpty()) periodo("01", situacao.toLatin1().constData());
    Insere(con(), ServidorTeste{.id = "00000001"});
    if (!mesDoMensal.isEmpty())
      Insere(con(), MensalTeste{.servidor = "00000001", .mes = mesDoMensal});
    QCOMPARE(int(srv::SituacaoDoPeriodo(con(), Periodo::De(1, 2020))), esperada);
  }

  void historicoECredenciais() {
    Insere(con(), ServidorTeste{.id = "00000001"});
    Insere(con(), MensalTeste{.servidor = "00000001", .mes = "01"});
    QCOMPARE(srv::PeriodosComHistorico(con(), "00000001", Periodo::De(1, 2020)), 0);
    Insere(con(), MensalTeste{.servidor = "00000001", .mes = "02"});
    Insere(con(), EventoTeste{.id = "301"});
    Insere(con(), LancamentoTeste{.servidor = "00000001", .mes = "02", .evento = "301"});
    Insere(con(), LancamentoTeste{.servidor = "00000001", .mes = "03", .evento = "301"});
    QCOMPARE(srv::PeriodosComHistorico(con(), "00000001", Periodo::De(1, 2020)), 2);

    con().executar(
        QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO) VALUES ('0001', 'U')"));
    con().executar(QStringLiteral(
        "INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', '0012')"));
    QVERIFY(srv::CentroNasCredenciais(con(), "0001", "0012"));
    QVERIFY(!srv::CentroNasCredenciais(con(), "0001", "0013"));
    QVERIFY(!srv::CentroNasCredenciais(con(), "0001", ""));
    // A quote is only a character of the value.
    QVERIFY(!srv::CentroNasCredenciais(con(), "0001", "'OR'"));
  }

  void horaExtra_data() {
    QTest::addColumn<qlonglong>("base");
    QTest::addColumn<int>("percentual");
    QTest::addColumn<QString>("simples");
    QTest::addColumn<QString>("extra");
    // The hour is a 240th of the base: 2.400,00 / 240 = 10,00; x 1,5 = 15,00; x 2 = 20,00
    QTest::newRow("2.400 a 50%") << 240000LL << 50 << "10.00"
                                 << "15.00";
    QTest::newRow("2.400 a 100%") << 240000LL << 100 << "10.00"
                                  << "20.00";
    // 1.000,00 / 240 = 4,1666 -> 4,17; 1.000,00 x 1,5 / 240 = 6,25
    QTest::newRow("1.000 a 50%") << 100000LL << 50 << "4.17"
                                 << "6.25";
    // 1.001,00 / 240 = 4,170833 -> 4,17; x 1,5 = 6,25625 -> 6,26 (from the base, not 4,17 x 1,5)
    QTest::newRow("1.001 a 50%") << 100100LL << 50 << "4.17"
                                 << "6.26";
    QTest::newRow("sem base") << 0LL << 50 << "0.00"
                              << "0.00";
  }
  void horaExtra() {
    QFETCH(qlonglong, base);
    QFETCH(int, percentual);
    QFETCH(QString, simples);
    QFETCH(QString, extra);
    const auto v = srv::CalculaHoraExtra(Dinheiro::deCentavos(base), percentual);
    QCOMPARE(v.simples.textoSimples(), simples);
    QCOMPARE(v.extra.textoSimples(), extra);
  }

  void referencia() {
    QCOMPARE(srv::TextoReferencia(10), QStringLiteral("10"));
    QCOMPARE(srv::TextoReferencia(2.5), QStringLiteral("2,5"));
    QCOMPARE(srv::TextoReferencia(0), QString());
  }

  // Every column the record keeps zero-filled (the register's list or its kind's width), on
  // every level, typed with what its check refuses: the refusal quotes what was typed ("-"),
  // never the value the padding made of it ("0000-"). A column that takes the text is left
  // alone; the bank agency is among those refused.
  void recusaCitaODigitado() {
    periodo("01", "ABERTA");
    Insere(con(), ServidorTeste{.id = "00000001", .nome = "ANA"});
    int recusadas = 0;
    QStringList vistas;
    // The record being changed, with the level's row being typed.
    const auto nivelEmEdicao = [&](std::unique_ptr<Conjunto>& r, int nivel) {
      r = abre(QStringLiteral("00000001"));
      r->alterar();
      Conjunto* c = nivel < 0 ? r.get() : r->detalhe(nivel);
      if (!c->editando()) c->novo();
      return c;
    };
    for (int nivel = -1; nivel <= srv::kMaternidade; ++nivel) {
      std::unique_ptr<Conjunto> r;
      QStringList colunas;
      for (const bd::InfoColuna& info : nivelEmEdicao(r, nivel)->colunas())
        colunas << info.nome;
      for (const QString& coluna : colunas)
        for (const QString& digitado : {QStringLiteral("-"), QStringLiteral("1x")}) {
          Conjunto* c = nivelEmEdicao(r, nivel);
          if (c->larguraComZeros(coluna) <= digitado.size() || !c->gravavel(coluna)) continue;
          c->definir(coluna, digitado);
          const QString preenchido = c->texto(coluna);
          if (preenchido == digitado) continue;  // emptied at once, and said there
          vistas << c->descricao().tabela + u'.' + coluna;
          try {
            if (c != r.get() && !c->descricao().umParaUm) c->postar();
            r->postar();
          } catch (const cad::ErroPostagem& e) {
            if (e.coluna().compare(coluna, Qt::CaseInsensitive) != 0) continue;
            ++recusadas;
            QVERIFY2(e.mensagem().contains(u'"' + digitado + u'"'), qPrintable(e.mensagem()));
            QVERIFY2(!e.mensagem().contains(preenchido), qPrintable(e.mensagem()));
          }
        }
    }
    QVERIFY2(vistas.contains(QStringLiteral("SERVIDORES.BANCO_AGENCIA")),
             qPrintable(vistas.join(u',')));
    QVERIFY(recusadas >= 2);
  }

  // A bond stored before, opened for a period in which he has no month record, gets the one the
  // generation of the period would have given him: his record of the period's source period,
  // else his latest, with the absences and the switches the kind of period starts off afresh;
  // his cost centre comes with it, named. Without any record, the register's defaults.
  void mensalQueFaltaVemDaFolhaAnterior_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("origem");  // the period's "Folha Informação", "" for none
    QTest::addColumn<QString>("centro");
    QTest::addColumn<QString>("salario");
    QTest::newRow("da folha informação") << "01"
                                         << "11"
                                         << "0013"
                                         << "S";
    QTest::newRow("do último") << "01"
                               << ""
                               << "0012"
                               << "S";
    QTest::newRow("décimo, sem salário") << "13"
                                         << ""
                                         << "0012"
                                         << "N";
    QTest::newRow("sem nenhum") << "01"
                                << "nenhum"
                                << ""
                                << "S";
  }
  void mensalQueFaltaVemDaFolhaAnterior() {
    QFETCH(QString, mes);
    QFETCH(QString, origem);
    QFETCH(QString, centro);
    QFETCH(QString, salario);
    con().executar(
        QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0013', 'OBRAS')"));
    Insere(con(), PeriodoTeste{.mes = mes,
                               .mesInformacao = origem == u"nenhum" ? QString() : origem,
                               .anoInformacao = origem.isEmpty() || origem == u"nenhum"
                                                    ? QString()
                                                    : QStringLiteral("2019")});
    Insere(con(), ServidorTeste{.id = "00000001", .nome = "ANA"});
    if (origem != u"nenhum") {
      Insere(con(),
             MensalTeste{.servidor = "00000001", .mes = "11", .ano = "2019", .centro = "0013"});
      Insere(con(),
             MensalTeste{.servidor = "00000001", .mes = "12", .ano = "2019", .centro = "0012"});
      con().executar(
          QStringLiteral("UPDATE MENSAL SET LANCA_SALARIO = 'S', N_FALTAS = 3, "
                         "SITUACAOFUNCIONAL = 'TRABALHANDO'"));
    }
    auto r = abre(QStringLiteral("00000001"), mes);
    QCOMPARE(r->detalhe(srv::kMensal)->quantidade(), 0);
    r->alterar();
    Conjunto* m = r->detalhe(srv::kMensal);
    QCOMPARE(m->quantidade(), 1);
    QCOMPARE(m->texto(QStringLiteral("IDCENTRO")).trimmed(), centro);
    QCOMPARE(m->texto(QStringLiteral("CENTRO")).isEmpty(), centro.isEmpty());
    QCOMPARE(m->texto(QStringLiteral("LANCA_SALARIO")), salario);
    QCOMPARE(m->texto(QStringLiteral("MES")), mes);
    QCOMPARE(m->texto(QStringLiteral("ANO")), QStringLiteral("2020"));
    QCOMPARE(m->valor(QStringLiteral("N_FALTAS")).dinheiro().centavos(), 0);
    QCOMPARE(m->texto(QStringLiteral("SITUACAOFUNCIONAL")), QStringLiteral("TRABALHANDO"));
  }

  // One apply: a dependant another workstation stored meanwhile refuses it, naming the
  // employee, and everything stays as it was.
  void aplicacaoComLinhaRecusadaNaoGravaNada() {
    periodo("01", "ABERTA");
    Insere(con(), ServidorTeste{.id = "00000001", .nome = "ANA"});
    auto r = abre(QStringLiteral("00000001"));
    r->alterar();
    r->definir(QStringLiteral("SERVIDOR"), QStringLiteral("ANA MARIA"));
    r->detalhe(srv::kMensal)->definir(QStringLiteral("IDCENTRO"), QStringLiteral("12"));
    Conjunto* d = r->detalhe(srv::kDependentes);
    d->novo();
    d->definir(QStringLiteral("IDDEPENDENTE"), QStringLiteral("1"));
    d->postar();
    r->postar();
    // Another workstation stored the same dependant meanwhile.
    con().executar(
        QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE) VALUES "
                       "('00000001', '001')"));
    QString recusa;
    try {
      r->aplicar();
    } catch (const cad::RecusaAplicacao& e) {
      recusa = e.texto();
    }
    QCOMPARE(recusa, MensagemRegistroAlterado(QStringLiteral("o servidor 00000001 - ANA")));
    QCOMPARE(con().valor(QStringLiteral("SELECT SERVIDOR FROM SERVIDORES")).texto(),
             QStringLiteral("ANA"));
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM MENSAL")).inteiro(), 0);
  }
};

QTEST_MAIN(TstRegistroServidor)
#include "tst_registro_servidor.moc"
