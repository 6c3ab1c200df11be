#include <QTest>

#include "app/dados/Conexao.h"
#include "app/nucleo/uFormatacao.h"
#include "rules/TabelasLegais.h"
#include "support/BancoTeste.h"
#include "support/TabelasOficiais.h"

using regras::Tabela;
using regras::Taxa;

Q_DECLARE_METATYPE(regras::Tabela)

namespace {

// An official version of the table.
template <Tabela T>
regras::Versao<T> Oficial() {
  if constexpr (T == Tabela::Irrf)
    return Irrf2024();
  else if constexpr (T == Tabela::Inss)
    return Inss2020Progressiva();
  else if constexpr (T == Tabela::Rpps)
    return Rpps2020();
  else
    return SalarioFamilia2020();
}

Dinheiro R(const QString& texto) {
  return *Dinheiro::deTexto(texto);
}

}  // namespace

// The statutory tables' rules on a real database: the version in force on a date (read with
// one statement and found in memory, which must agree), the defaults of a new version and
// the INSS ceiling.
class TstTabelasLegais : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco;
  bd::Conexao& con() { return banco->conexao(); }

  // Two versions of the table: the official one as "0001" from 01/01/2020 and a slightly
  // different one as "0002" from 01/03/2020, inserted newest first. Checks that the version
  // in force on `data` is the `esperada`-th of them (0 for none, every number zero), both
  // ways.
  template <Tabela T>
  void confereEmVigor(const QDate& data, int esperada) {
    regras::Versao<T> a = Oficial<T>();
    a.id = QStringLiteral("0001");
    a.data = QDate(2020, 1, 1);
    regras::Versao<T> b = a;
    b.id = QStringLiteral("0002");
    b.data = QDate(2020, 3, 1);
    b.faixas[0].final += Dinheiro::deCentavos(1);
    InsereVersao<T>(con(), b);
    InsereVersao<T>(con(), a);
    const regras::Versao<T> esperado = esperada == 1 ? a : esperada == 2 ? b : regras::Versao<T>{};
    const regras::Versao<T> direta = regras::EmVigor<T>(con(), data);
    QVERIFY(direta == esperado);
    const regras::TabelasLegais tabelas = regras::TabelasLegais::ler(con());
    QVERIFY(tabelas.emVigor<T>(data) == esperado);
    QCOMPARE(direta.existe(), esperada != 0);
  }

 private slots:
  void init() { banco = std::make_unique<BancoTeste>(); }
  void cleanup() { banco.reset(); }

  void versaoEmVigor_data() {
    QTest::addColumn<Tabela>("tabela");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<int>("esperada");
    const std::pair<const char*, Tabela> tabelas[] = {{"IRRF", Tabela::Irrf},
                                                      {"INSS", Tabela::Inss},
                                                      {"RPPS", Tabela::Rpps},
                                                      {"SF INSS", Tabela::SalarioFamiliaInss},
                                                      {"SF RPPS", Tabela::SalarioFamiliaRpps}};
    for (const auto& [nome, t] : tabelas) {
      auto linha = [&](const char* caso, QDate d, int v) {
        QTest::addRow("%s %s", nome, caso) << t << d << v;
      };
      linha("29/02/2020 primeira", QDate(2020, 2, 29), 1);
      linha("31/03/2020 segunda", QDate(2020, 3, 31), 2);
      linha("31/12/2019 nenhuma", QDate(2019, 12, 31), 0);
      linha("no próprio dia da primeira", QDate(2020, 1, 1), 1);
      linha("no próprio dia da segunda", QDate(2020, 3, 1), 2);
    }
  }
  void versaoEmVigor() {
    QFETCH(Tabela, tabela);
    QFETCH(QDate, data);
    QFETCH(int, esperada);
    regras::ComTabela(tabela, [&](auto t) { confereEmVigor<decltype(t)::value>(data, esperada); });
  }

  void mesmaDataFicaComAMaiorChave() {
    for (const char* id : {"0003", "0007", "0005"}) {
      regras::VersaoInss v = Inss2020Progressiva();
      v.id = QString::fromLatin1(id);
      if (v.id == QStringLiteral("0005")) v.data = QDate(2020, 1, 1);
      InsereVersao<Tabela::Inss>(con(), v);
    }
    const QDate d(2020, 3, 15);
    QCOMPARE(regras::EmVigor<Tabela::Inss>(con(), d).id, QStringLiteral("0007"));
    QCOMPARE(regras::TabelasLegais::ler(con()).inss(d).id, QStringLiteral("0007"));
  }

  void versaoSemDataNuncaEmVigor() {
    regras::VersaoIrrf v = Irrf2015();
    v.data = QDate();
    InsereVersao<Tabela::Irrf>(con(), v);
    const QDate d(2030, 1, 1);
    QVERIFY(!regras::EmVigor<Tabela::Irrf>(con(), d).existe());
    const regras::TabelasLegais tabelas = regras::TabelasLegais::ler(con());
    QCOMPARE(tabelas.versoes<Tabela::Irrf>().size(), 1);
    QVERIFY(tabelas.irrf(d) == regras::VersaoIrrf{});
    // No table read at all: zeros on every date.
    QVERIFY(regras::TabelasLegais().inss(d) == regras::VersaoInss{});
  }

  void tabelasOficiaisLidasComoGravadas() {
    InsereTabelasOficiais(con());
    regras::VersaoInss fap = Inss2019();
    fap.id = QStringLiteral("0009");
    fap.data = QDate(2018, 1, 1);
    fap.fap = Taxa::deDecimal({12345678, -8});  // the factor keeps eight decimals
    InsereVersao<Tabela::Inss>(con(), fap);
    const regras::TabelasLegais t = regras::TabelasLegais::ler(con());
    QVERIFY(t.versoes<Tabela::Inss>() ==
            (QVector<regras::VersaoInss>{fap, Inss2019(), Inss2020(), Inss2020Progressiva()}));
    QVERIFY(t.versoes<Tabela::Irrf>() == (QVector<regras::VersaoIrrf>{Irrf2015(), Irrf2024()}));
    QVERIFY(t.versoes<Tabela::Rpps>() == QVector<regras::VersaoRpps>{Rpps2020()});
    QVERIFY(t.versoes<Tabela::SalarioFamiliaInss>() ==
            QVector<regras::VersaoSalarioFamilia>{SalarioFamilia2020()});
    QVERIFY(t.versoes<Tabela::SalarioFamiliaRpps>() ==
            QVector<regras::VersaoSalarioFamilia>{SalarioFamilia2020()});
    // The calculation's view of a date of each table.
    QCOMPARE(t.inss(QDate(2019, 12, 31)).faixas[2].aliquota, Taxa::emCentesimos(1100));
    QCOMPARE(t.inss(QDate(2020, 2, 29)).faixas[3].final, R(QStringLiteral("6.101,06")));
    QCOMPARE(t.inss(QDate(2020, 3, 31)).faixas[0].aliquota, Taxa::emCentesimos(750));
    QCOMPARE(t.irrf(QDate(2023, 12, 31)).faixas[4].aDeduzir, R(QStringLiteral("869,36")));
    QCOMPARE(t.irrf(QDate(2024, 2, 29)).faixas[0].final, R(QStringLiteral("2.259,20")));
    QCOMPARE(t.salarioFamiliaRpps(QDate(2020, 5, 31)).faixas[0].valor, R(QStringLiteral("48,62")));
    QCOMPARE(t.inss(QDate(2020, 3, 31)).teto, R(QStringLiteral("854,15")));
  }

  void tetoInss_data() {
    QTest::addColumn<QString>("final4");
    QTest::addColumn<QString>("aliquota4");
    QTest::addColumn<QString>("teto");
    QTest::newRow("progressiva 2020") << "6.101,06"
                                      << "14,00"
                                      << "854,15";  // 854,1484
    QTest::newRow("2019") << "5.839,45"
                          << "11,00"
                          << "642,34";  // 642,3395
    QTest::newRow("ao centavo mais próximo") << "1.000,10"
                                             << "0,05"
                                             << "0,50";  // 0,50005
    // Half a cent exactly goes up: 165,275, 249,995 and 525,105.
    QTest::newRow("meio centavo a 11%") << "1.502,50"
                                        << "11,00"
                                        << "165,28";
    QTest::newRow("meio centavo a 5%") << "4.999,90"
                                       << "5,00"
                                       << "250,00";
    QTest::newRow("meio centavo a 14%") << "3.750,75"
                                        << "14,00"
                                        << "525,11";
    QTest::newRow("final zero") << "0,00"
                                << "14,00"
                                << "0,00";
    QTest::newRow("alíquota zero") << "6.101,06"
                                   << "0,00"
                                   << "0,00";
    QTest::newRow("final negativo") << "-6.101,06"
                                    << "14,00"
                                    << "0,00";
    QTest::newRow("alíquota negativa") << "6.101,06"
                                       << "-14,00"
                                       << "0,00";
  }
  void tetoInss() {
    QFETCH(QString, final4);
    QFETCH(QString, aliquota4);
    QFETCH(QString, teto);
    QCOMPARE(regras::TetoInss(R(final4), Taxa::emCentesimos(R(aliquota4).centavos())), R(teto));
  }

  void novaVersao_data() {
    QTest::addColumn<Tabela>("tabela");
    QTest::addColumn<int>("numeros");
    QTest::addColumn<QString>("ultimaColuna");
    QTest::newRow("IRRF") << Tabela::Irrf << 21 << "N_DEDUCAODEPENDENTE";
    QTest::newRow("INSS") << Tabela::Inss << 16 << "N_INSS_FAP";
    QTest::newRow("RPPS") << Tabela::Rpps << 13 << "N_RPPS_PATRONAL";
    QTest::newRow("SF INSS") << Tabela::SalarioFamiliaInss << 13 << "N_SALARIO_VIGENTE";
    QTest::newRow("SF RPPS") << Tabela::SalarioFamiliaRpps << 13 << "N_SALARIO_VIGENTE";
  }
  void novaVersao() {
    QFETCH(Tabela, tabela);
    QFETCH(int, numeros);
    QFETCH(QString, ultimaColuna);
    const QHash<QString, bd::Valor> v = regras::ValoresNovaVersao(tabela);
    QCOMPARE(v.size(), numeros);
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
      QVERIFY2(!it.value().nulo() && it.value().real() == 0.0L, qPrintable(it.key()));
    }
    QVERIFY(!v.contains(QStringLiteral("D_DATA")));
    // Every column of the table but the stamps, in the table's order.
    const QStringList colunas = regras::Colunas(tabela);
    QCOMPARE(colunas.first(), regras::ColunaChave(tabela));
    QCOMPARE(colunas.at(colunas.size() - 2), ultimaColuna);
    QCOMPARE(colunas.last(), QStringLiteral("D_DATA"));
    const auto linha =
        con().primeira(QStringLiteral("SELECT %1 FROM %2")
                           .arg(colunas.join(QStringLiteral(", ")), regras::NomeTabela(tabela)));
    QVERIFY(!linha);  // the statement is valid against the real table
    const auto todas = con().consultar(
        QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                       "RDB$RELATION_NAME = :T AND RDB$FIELD_NAME NOT IN ('DIGITADO', 'ULTIMO') "
                       "ORDER BY RDB$FIELD_POSITION"),
        {{QStringLiteral("T"), regras::NomeTabela(tabela)}});
    QStringList reais;
    for (const bd::Linha& l : todas)
      reais << l[0].texto();
    QCOMPARE(colunas, reais);
  }

  // Salvar asks about a last band only where a base above it would be in no band (the income
  // tax's, the own regime's) and the band ends within reach of pay: the IRRF of 2015 typed
  // without its 27,5 % band (4.664,68), an RPPS closed at the general regime's ceiling (7.087,22),
  // a typo (9.999,99), the constitutional ceiling itself, a cent below the first nines above it.
  // The nines clerks type for "no limit" and the field's maximum save without a question; the
  // INSS's ceiling and the family allowance's end never ask.
  void perguntaDaUltimaFaixa_data() {
    QTest::addColumn<Tabela>("tabela");
    QTest::addColumn<Dinheiro>("fim");
    QTest::addColumn<bool>("pergunta");
    const char16_t* const aoAlcance[] = {u"4.664,68", u"7.087,22", u"9.999,99", u"46.366,19",
                                         u"99.999,98"};
    const char16_t* const semLimite[] = {
        u"99.999,99",     u"999.999,99",     u"9.999.999,99",
        u"99.999.999,99", u"999.999.999,99", u"9.999.999.999.999,99"};  // NUMERIC(15,2)'s maximum
    for (const Tabela t : regras::kTabelas) {
      const regras::UltimaFaixa lei = regras::UltimaFaixaDaLei(t);
      const bool semFaixaAcima =
          lei == regras::UltimaFaixa::SemLimite || lei == regras::UltimaFaixa::DoOrgao;
      QCOMPARE(semFaixaAcima, t == Tabela::Irrf || t == Tabela::Rpps);
      const QByteArray nome = regras::NomeLegal(t).toUtf8();
      for (const char16_t* f : aoAlcance)
        QTest::addRow("%s até %s", nome.constData(), qPrintable(QString::fromUtf16(f)))
            << t << R(QString::fromUtf16(f)) << semFaixaAcima;
      for (const char16_t* f : semLimite)
        QTest::addRow("%s até %s", nome.constData(), qPrintable(QString::fromUtf16(f)))
            << t << R(QString::fromUtf16(f)) << false;
    }
  }
  void perguntaDaUltimaFaixa() {
    QFETCH(Tabela, tabela);
    QFETCH(Dinheiro, fim);
    QFETCH(bool, pergunta);
    const QString aviso = regras::ComTabela(tabela, [&](auto t) {
      constexpr Tabela T = decltype(t)::value;
      // The official version with its last band typed ending at `fim`.
      regras::Versao<T> v = Oficial<T>();
      int ultima = 0;
      for (int k = 0; k < int(v.faixas.size()); ++k)
        if (!v.faixas[std::size_t(k)].final.zero()) ultima = k;
      v.faixas[std::size_t(ultima)].final = fim;
      const QHash<QString, bd::Valor> valores = regras::ValoresDaVersao<T>(v);
      const QStringList nomes = regras::Colunas(T);
      QVector<bd::Valor> linha;
      for (const QString& c : nomes)
        linha << valores.value(c);
      return regras::AvisoDaUltimaFaixa(
          T, bd::Linha(std::make_shared<const bd::Colunas>(nomes), linha));
    });
    QCOMPARE(!aviso.isEmpty(), pergunta);
    if (!pergunta) return;
    QVERIFY2(aviso.contains(QStringLiteral("termina no Valor Final ") +
                            FormataNumero(kMascaraDinheiro, fim)),
             qPrintable(aviso));
    QVERIFY2(aviso.endsWith(QStringLiteral("\n\nSalvar assim mesmo?")), qPrintable(aviso));
    // The income tax's last band has no limit by law; the own regime's is the body's law, which
    // may close it (servants under a complementary pension scheme): no claim about the law.
    QCOMPARE(aviso.contains(QStringLiteral("lei")), tabela == Tabela::Irrf);
  }

  void taxaComparadaPeloValor() {
    QCOMPARE(Taxa::deDecimal({1400, -2}), Taxa::deDecimal({1400000000, -8}));
    QVERIFY(Taxa::deDecimal({1401, -2}) > Taxa::deDecimal({1400999999, -8}));
    QCOMPARE(Taxa::deValor(bd::Valor()), Taxa());
    QVERIFY(!Taxa::emCentesimos(-1).positiva());
  }
};

QTEST_GUILESS_MAIN(TstTabelasLegais)
#include "tst_tabelas_legais.moc"
