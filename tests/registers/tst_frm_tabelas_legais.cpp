#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "app/nucleo/uGlobal.h"
#include "registers/CadastroTabelasLegais.h"
#include "registers/uFrm_Cadastro.h"
#include "support/ControlesTeste.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/TabelasOficiais.h"

using regras::Tabela;

namespace {

const QString kSemData = QStringLiteral("Atenção, informe data do cadastro");
const QString kJaExiste = QStringLiteral("Atenção, esse registro já existe, confirme informações!");
const QString kConfusas = QStringLiteral(
    "Atenção, esse registro tem informações confusas, confirme informações ou cancele "
    "procedimento!");
const QString kIncompativel =
    QStringLiteral("Tipo de Informação incompatível com campo selecionado");
const QString kCarimbo = QStringLiteral("529.982.247-25 - USUARIO TESTE");

}  // namespace

// The five statutory-table registers through real widgets and a real database: a new
// version, the date check, keys, the hidden INSS ceiling, the controls of each table, and
// the searches by "Sequência" and "Data".
class TstFrmTabelasLegais : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

  // The window as the menu opens it: switched to browsing, then shown.
  static std::unique_ptr<TFrm_Cadastro> abre(const QString& classe) {
    return AbreComoOMenu(std::make_unique<TFrm_Cadastro>(cad::DescricaoTabelaLegal(classe)));
  }
  qint64 conta(const QString& tabela) {
    return con().valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).inteiro();
  }

  static Tabela tabelaDe(const QString& classe) {
    for (const cad::CadastroTabelaLegal& t : cad::CadastrosTabelasLegais())
      if (t.classe == classe) return t.tabela;
    throw std::invalid_argument("not a statutory-table register");
  }

  static void cincoCadastros() {
    QTest::addColumn<QString>("classe");
    for (const cad::CadastroTabelaLegal& t : cad::CadastrosTabelasLegais())
      QTest::newRow(qPrintable(t.classe)) << t.classe;
  }

 private slots:
  void init() { modulo.emplace(); }
  void cleanup() { modulo.reset(); }

  void novaVersaoPedeAData_data() { cincoCadastros(); }
  void novaVersaoPedeAData() {
    QFETCH(QString, classe);
    const cad::DescricaoCadastro d = cad::DescricaoTabelaLegal(classe);
    const QString tabela = d.dados.tabela;
    GravadorMensagens msgs;
    auto f = abre(classe);
    QCOMPARE(f->objectName(), classe);
    QCOMPARE(f->windowTitle(), d.titulo);
    QVERIFY(!BotaoDe(f.get(), QStringLiteral("Botao_Alterar"))->isEnabled());  // no "0001"
    Clica(f.get(), "Botao_Novo");
    QCOMPARE(f->windowTitle(), d.titulo + QStringLiteral(" - Incluindo"));
    QCOMPARE(f->focusWidget(), EdicaoDe(f.get(), "K1"));
    // Every number shows 0,00 (the factor 0,0000); the date and the key are empty.
    int numeros = 0;
    for (const cad::CampoTela& c : d.campos) {
      QLineEdit* ed = EdicaoDe(f.get(), c.controle);
      QVERIFY2(ed, qPrintable(c.controle));
      if (c.coluna == QStringLiteral("D_DATA")) {
        QVERIFY(f->dados().valor(c.coluna).nulo());
        QVERIFY2(!ed->text().contains(QRegularExpression(QStringLiteral("\\d"))),
                 qPrintable(ed->text()));
      } else if (c.controle != QStringLiteral("K1")) {
        ++numeros;
        QCOMPARE(ed->text(), c.tipo == cad::CampoTela::Tipo::Decimal ? QStringLiteral("0,0000")
                                                                     : QStringLiteral("0,00"));
      }
    }
    QCOMPARE(numeros, regras::ColunasNumericas(tabelaDe(classe)).size());
    QVERIFY(EdicaoDe(f.get(), "K1")->text().isEmpty());

    // Without a date: refused, still inserting, nothing written.
    Digita(EdicaoDe(f.get(), "K1"), QStringLiteral("12"));
    QCOMPARE(EdicaoDe(f.get(), "K1")->text(), QStringLiteral("0012"));
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{kSemData});
    QCOMPARE(f->dados().estado(), cad::Estado::Inserindo);
    QCOMPARE(f->windowTitle(), d.titulo + QStringLiteral(" - Incluindo"));
    QCOMPARE(conta(tabela), 0);

    // With one, every band still at 0,00: saved.
    const QString data = d.campos.last().controle;
    Digita(EdicaoDe(f.get(), data), QStringLiteral("01032020"));
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{kSemData});
    QCOMPARE(f->windowTitle(), d.titulo);
    QCOMPARE(f->focusWidget(), BotaoDe(f.get(), QStringLiteral("Botao_Novo")));
    const auto linha = con().primeira(QStringLiteral("SELECT * FROM ") + tabela);
    QVERIFY(linha);
    QCOMPARE((*linha)[d.colunaChave].texto(), QStringLiteral("0012"));
    QCOMPARE((*linha)["D_DATA"].data(), QDate(2020, 3, 1));
    QCOMPARE((*linha)["DIGITADO"].texto(), kCarimbo);
    QVERIFY((*linha)["ULTIMO"].nulo());
    for (const QString& nome : linha->nomes()) {
      if (!nome.startsWith(QStringLiteral("N_"))) continue;
      QVERIFY2(!(*linha)[nome].nulo() && (*linha)[nome].real() == 0.0L, qPrintable(nome));
    }
  }

  void chaves_data() {
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<QString>("gravada");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("zeros valem") << "0000"
                                 << "0000"
                                 << "";
    QTest::newRow("um zero vira 0000") << "0"
                                       << "0000"
                                       << "";
    QTest::newRow("letras em maiúsculas") << "ab"
                                          << "00AB"
                                          << "";
    QTest::newRow("vazia") << ""
                           << ""
                           << QStringLiteral("Campo Sequência com preenchimento obrigatório!");
  }
  void chaves() {
    QFETCH(QString, digitada);
    QFETCH(QString, gravada);
    QFETCH(QString, mensagem);
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_RPPS"));
    Clica(f.get(), "Botao_Novo");
    if (!digitada.isEmpty()) Digita(EdicaoDe(f.get(), "K1"), digitada);
    Digita(EdicaoDe(f.get(), "C17"), QStringLiteral("01012021"));
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(con().valor(QStringLiteral("SELECT MAX(IDRPPS) FROM RPPS")).texto(), gravada);
    QCOMPARE(f->dados().estado(),
             mensagem.isEmpty() ? cad::Estado::Navegando : cad::Estado::Inserindo);
  }

  void versaoRepetidaVoltaParaEdicao() {
    InsereVersao<Tabela::Irrf>(con(), Irrf2015());
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_IRRF"));
    QCOMPARE(EdicaoDe(f.get(), "C6")->text(), QStringLiteral("2.826,65"));  // opened on "0001"
    Clica(f.get(), "Botao_Novo");
    Digita(EdicaoDe(f.get(), "K1"), QStringLiteral("1"));
    Digita(EdicaoDe(f.get(), "C18"), QStringLiteral("01022024"));
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{kConfusas});
    // Never stored, the version is still being inserted: its number can be corrected.
    QCOMPARE(f->dados().estado(), cad::Estado::Inserindo);
    QVERIFY(!EdicaoDe(f.get(), "K1")->isReadOnly());
    QCOMPARE(con().valor(QStringLiteral("SELECT D_DATA FROM IRRF")).data(), QDate(2015, 4, 1));
  }

  // Bands out of order, overlapping or leaving a gap are refused where they are typed, naming
  // the band and the field by its caption and quoting the values: the version stays being inserted,
  // nothing is written. Put in order, the same version is saved, though another version has its
  // date.
  void faixasForaDeOrdem_data() {
    QTest::addColumn<QStringList>("digitados");  // control=text
    QTest::addColumn<QString>("mensagem");
    const QString fim = QStringLiteral(". Corrija-o para salvar.");
    QTest::newRow("faixa invertida")
        << QStringList{"C1=5000", "C2=100", "C3=7,5"}
        << QStringLiteral(
               "Atenção, campo Valor Final inválido: faixa 1: Valor Final 100,00 "
               "abaixo do Valor Inicial 5.000,00") +
               fim;
    QTest::newRow("faixas sobrepostas")
        << QStringList{"C2=1045", "C3=7,5", "C4=50", "C5=6000", "C6=9"}
        << QStringLiteral(
               "Atenção, campo Valor Inicial inválido: faixa 2: Valor Inicial 50,00 "
               "abaixo do Valor Final 1.045,00 da faixa 1 (as faixas se sobrepõem)") +
               fim;
    // The 9 % band left out: a base between the two bands would pay nothing.
    QTest::newRow("faixa deixada de fora")
        << QStringList{"C2=1045", "C3=7,5", "C4=2089,61", "C5=6000", "C6=12"}
        << QStringLiteral(
               "Atenção, campo Valor Inicial inválido: faixa 2: Valor Inicial 2.089,61 "
               "deixa sem faixa os valores de 1.045,01 a 2.089,60, depois do Valor Final "
               "1.045,00 da faixa 1 (uma faixa começa 0,01 acima do fim da anterior)") +
               fim;
    QTest::newRow("alíquota negativa")
        << QStringList{"C2=1045", "C3=-7,5"}
        << QStringLiteral(
               "Atenção, campo Aliquota inválido: valor -7,50 negativo, e o campo "
               "Aliquota da faixa 1 não aceita negativo") +
               fim;
    QTest::newRow("alíquota acima de 100")
        << QStringList{"C2=1045", "C3=150"}
        << QStringLiteral(
               "Atenção, campo Aliquota inválido: valor 150,00 acima de 100, e o "
               "campo Aliquota da faixa 1 é um percentual (de 0 a 100)") +
               fim;
  }
  void faixasForaDeOrdem() {
    QFETCH(QStringList, digitados);
    QFETCH(QString, mensagem);
    InsereVersao<Tabela::Inss>(con(), Inss2020Progressiva());
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_INSS"));
    Clica(f.get(), "Botao_Novo");
    Digita(EdicaoDe(f.get(), "K1"), QStringLiteral("4"));
    // Pasted: the keys of a figure's edit take no minus sign, a paste does.
    for (const QString& d : digitados)
      Cola(EdicaoDe(f.get(), d.section(u'=', 0, 0)), d.section(u'=', 1));
    Digita(EdicaoDe(f.get(), "C17"), QStringLiteral("01032020"));
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(f->dados().estado(), cad::Estado::Inserindo);
    QCOMPARE(conta(QStringLiteral("INSS")), 1);
    // In order: saved, and in force from its date, the highest key of the date.
    for (const char* c : {"C1", "C4", "C5", "C6"})
      Digita(EdicaoDe(f.get(), c), QStringLiteral("0"));
    Digita(EdicaoDe(f.get(), "C2"), QStringLiteral("6101,06"));
    Digita(EdicaoDe(f.get(), "C3"), QStringLiteral("11"));
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(f->dados().estado(), cad::Estado::Navegando);
    const regras::VersaoInss v = regras::EmVigor<Tabela::Inss>(con(), QDate(2020, 3, 1));
    QCOMPARE(v.id, QStringLiteral("0004"));
    QCOMPARE(v.faixas[0].final, *Dinheiro::deTexto(u"6.101,06"));
  }

  // A last band that closes where the law gives it no limit (the income tax's, the own
  // regime's) is told at Salvar, with where it ends, and saved only when the clerk says so; the
  // INSS's last band is its ceiling and the family allowance's closes its table by law: saved
  // without a question. Band 1 typed from 0,00 to 1.000,00 as the only band; then up to
  // 999.999.999,99, saved without one.
  void ultimaFaixaFechada_data() { cincoCadastros(); }
  void ultimaFaixaFechada() {
    QFETCH(QString, classe);
    const Tabela tabela = tabelaDe(classe);
    const bool aberta = regras::UltimaFaixaDaLei(tabela) == regras::UltimaFaixa::SemLimite;
    const bool doOrgao = regras::UltimaFaixaDaLei(tabela) == regras::UltimaFaixa::DoOrgao;
    QCOMPARE(aberta, tabela == Tabela::Irrf);
    QCOMPARE(doOrgao, tabela == Tabela::Rpps);
    const cad::DescricaoCadastro d = cad::DescricaoTabelaLegal(classe);
    GravadorMensagens msgs;
    auto f = abre(classe);
    Clica(f.get(), "Botao_Novo");
    Digita(EdicaoDe(f.get(), "C2"), QStringLiteral("1000"));
    Digita(EdicaoDe(f.get(), "C3"), QStringLiteral("7,5"));
    Digita(EdicaoDe(f.get(), d.campos.last().controle), QStringLiteral("01032020"));
    // A row the save refuses (its "Sequência" left empty) is refused, nothing asked first.
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.quantidade(), 1);
    QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Atencao);
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("obrigatório")), qPrintable(msgs.ultimo()));
    QCOMPARE(f->dados().estado(), cad::Estado::Inserindo);
    msgs.limpar();
    Digita(EdicaoDe(f.get(), "K1"), QStringLiteral("5"));
    msgs.responder({false});
    Clica(f.get(), "Botao_Salvar");
    // The income tax's limit is the law's; the own regime's, the body's (a servant under a
    // complementary pension scheme contributes up to the general regime's ceiling).
    const QString aviso =
        tabela == Tabela::Irrf
            ? QStringLiteral(
                  "Atenção, a última faixa desta tabela de IRRF, a faixa 1, termina no Valor "
                  "Final 1.000,00, e a lei não põe limite na última faixa do IRRF: uma base acima "
                  "de 1.000,00 não estaria em nenhuma faixa e pagaria 0,00 de imposto (o cálculo "
                  "da folha nomeia cada servidor assim). Digite a faixa que falta, ou o Valor "
                  "Final 999.999.999,99 na última.\n\nSalvar assim mesmo?")
            : QStringLiteral(
                  "Atenção, a última faixa desta tabela de RPPS, a faixa 1, termina no Valor "
                  "Final 1.000,00: uma base acima de 1.000,00 não estaria em nenhuma faixa e "
                  "pagaria 0,00 de contribuição (o cálculo da folha nomeia cada servidor assim). "
                  "Se a contribuição dos servidores não tem limite, digite a faixa que falta, ou "
                  "o Valor Final 999.999.999,99 na última.\n\nSalvar assim mesmo?");
    QCOMPARE(msgs.textos(), aberta || doOrgao ? QStringList{aviso} : QStringList());
    if (aberta || doOrgao) {
      QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Confirmacao);
      QCOMPARE(f->dados().estado(), cad::Estado::Inserindo);
      QCOMPARE(conta(d.dados.tabela), 0);
      // Saved as it stands when the clerk says so.
      msgs.responder({true});
      Clica(f.get(), "Botao_Salvar");
      QCOMPARE(msgs.quantidade(), 2);
    }
    QCOMPARE(f->dados().estado(), cad::Estado::Navegando);
    QCOMPARE(conta(d.dados.tabela), 1);
    // The last band typed open: no question.
    msgs.limpar();
    Clica(f.get(), "Botao_Alterar");
    Digita(EdicaoDe(f.get(), "C2"), QStringLiteral("999999999,99"));
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(f->dados().estado(), cad::Estado::Navegando);
  }

  // The clerk types the last band's end and presses Enter on whatever Salvar asks (its default
  // answer): "no limit" typed as nines is saved with no question; an end within reach of pay is
  // asked about, kept on the screen as typed, and not saved.
  void ultimaFaixaSemLimiteNaPratica_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<bool>("pergunta");
    for (const cad::CadastroTabelaLegal& t : cad::CadastrosTabelasLegais()) {
      const regras::UltimaFaixa lei = regras::UltimaFaixaDaLei(t.tabela);
      const bool semFaixaAcima =
          lei == regras::UltimaFaixa::SemLimite || lei == regras::UltimaFaixa::DoOrgao;
      for (const char* fim : {"4664,68", "7087,22", "9999,99"})
        QTest::addRow("%s %s", qPrintable(t.classe), fim) << t.classe << fim << semFaixaAcima;
      for (const char* fim : {"99999,99", "999999,99", "9999999,99", "99999999,99", "999999999,99"})
        QTest::addRow("%s %s", qPrintable(t.classe), fim) << t.classe << fim << false;
    }
  }
  void ultimaFaixaSemLimiteNaPratica() {
    QFETCH(QString, classe);
    QFETCH(QString, fim);
    QFETCH(bool, pergunta);
    const cad::DescricaoCadastro d = cad::DescricaoTabelaLegal(classe);
    GravadorMensagens msgs;
    auto f = abre(classe);
    Clica(f.get(), "Botao_Novo");
    Digita(EdicaoDe(f.get(), "K1"), QStringLiteral("5"));
    Digita(EdicaoDe(f.get(), "C2"), fim);
    Digita(EdicaoDe(f.get(), "C3"), QStringLiteral("14"));
    Digita(EdicaoDe(f.get(), d.campos.last().controle), QStringLiteral("01032020"));
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.quantidade(), pergunta ? 1 : 0);
    if (pergunta) {
      QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Confirmacao);
      QVERIFY(!msgs.pedidos()[0].padraoSim);
      QCOMPARE(f->dados().estado(), cad::Estado::Inserindo);
      QCOMPARE(f->dados().valor(QStringLiteral("N_FINAL1")).dinheiro(), *Dinheiro::deTexto(fim));
      QCOMPARE(conta(d.dados.tabela), 0);
      return;
    }
    QCOMPARE(f->dados().estado(), cad::Estado::Navegando);
    QCOMPARE(conta(d.dados.tabela), 1);
    QCOMPARE(con().valor(QStringLiteral("SELECT N_FINAL1 FROM ") + d.dados.tabela).dinheiro(),
             *Dinheiro::deTexto(fim));
  }

  void tetoInssOculto() {
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_INSS"));
    QLineEdit* teto = EdicaoDe(f.get(), "Branco1");
    QVERIFY(teto->isHidden());
    QVERIFY(teto->isReadOnly());
    Clica(f.get(), "Botao_Novo");
    QVERIFY(teto->isReadOnly());  // the toggle leaves it alone
    auto tetoAtual = [&] { return f->dados().valor(QStringLiteral("N_INSS_TETO")); };
    QCOMPARE(tetoAtual().dinheiro(), Dinheiro());
    Digita(EdicaoDe(f.get(), "C11"), QStringLiteral("6101,06"));
    QCOMPARE(tetoAtual().dinheiro(), Dinheiro());  // the rate is still 0
    Digita(EdicaoDe(f.get(), "C12"), QStringLiteral("14"));
    QCOMPARE(tetoAtual().dinheiro(), Dinheiro::deCentavos(85415));
    Digita(EdicaoDe(f.get(), "C12"), QStringLiteral("0"));
    QCOMPARE(tetoAtual().dinheiro(), Dinheiro());
    Digita(EdicaoDe(f.get(), "C12"), QStringLiteral("14"));
    Digita(EdicaoDe(f.get(), "C11"), QStringLiteral("0"));
    QCOMPARE(tetoAtual().dinheiro(), Dinheiro());
    QVERIFY(!tetoAtual().nulo());
    Digita(EdicaoDe(f.get(), "C11"), QStringLiteral("6101,06"));
    Digita(EdicaoDe(f.get(), "K1"), QStringLiteral("3"));
    Digita(EdicaoDe(f.get(), "C17"), QStringLiteral("01032020"));
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(con().valor(QStringLiteral("SELECT N_INSS_TETO FROM INSS")).dinheiro(),
             Dinheiro::deCentavos(85415));
    // Changed later: the ceiling follows, and the change is stamped.
    Clica(f.get(), "Botao_Alterar");
    QCOMPARE(f->focusWidget(), EdicaoDe(f.get(), "C1"));
    Digita(EdicaoDe(f.get(), "C12"), QStringLiteral("11"));
    Clica(f.get(), "Botao_Salvar");
    const auto l = con().primeira(QStringLiteral("SELECT N_INSS_TETO, ULTIMO FROM INSS"));
    QCOMPARE((*l)[0].dinheiro(), Dinheiro::deCentavos(67112));  // 671,1166
    QCOMPARE((*l)[1].texto(), kCarimbo);
  }

  // Each control writes its column of its table.
  void controlesDasColunas_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("rotulo");
    const char* linhas[][4] = {
        {"TFrm_INSS", "C1", "N_INICIAL1", "Valor Inicial"},
        {"TFrm_INSS", "C11", "N_FINAL4", "Valor Final"},
        {"TFrm_INSS", "C12", "N_ALIQUOTA4", "Aliquota"},
        {"TFrm_INSS", "C14", "N_INSS_PATRONAL", "% Patronal"},
        {"TFrm_INSS", "C15", "N_INSS_RAT", "% RAT"},
        {"TFrm_INSS", "C16", "N_INSS_FAP", "% FAP"},
        {"TFrm_INSS", "C17", "D_DATA", "Data"},
        {"TFrm_IRRF", "C4", "N_ADEDUZIR1", "Parcela a Deduzir"},
        {"TFrm_IRRF", "C13", "N_INICIAL4", "Valor Inicial"},
        {"TFrm_IRRF", "C19", "N_INICIAL5", "Valor Inicial"},
        {"TFrm_IRRF", "C21", "N_ALIQUOTA5", "Aliquota"},
        {"TFrm_IRRF", "C22", "N_ADEDUZIR5", "Parcela a Deduzir"},
        {"TFrm_IRRF", "C17", "N_DEDUCAODEPENDENTE", "Dedução por Dependente"},
        {"TFrm_IRRF", "C18", "D_DATA", "Data"},
        {"TFrm_RPPS", "C9", "N_ALIQUOTA3", "Aliquota"},
        {"TFrm_RPPS", "C14", "N_RPPS_PATRONAL", "% Patronal"},
        {"TFrm_RPPS", "C17", "D_DATA", "Data"},
        {"TFrm_SFamilia_INSS", "C3", "N_SF1", "Salário Família"},
        {"TFrm_SFamilia_INSS", "C14", "N_SALARIO_VIGENTE", "Salário Família Vigente"},
        {"TFrm_SFamilia_RPPS", "C12", "N_SF4", "Salário Família"},
        {"TFrm_SFamilia_RPPS", "C17", "D_DATA", "Data"},
    };
    for (const auto& l : linhas)
      QTest::addRow("%s %s", l[0], l[1]) << QString::fromLatin1(l[0]) << QString::fromLatin1(l[1])
                                         << QString::fromLatin1(l[2]) << QString::fromUtf8(l[3]);
  }
  void controlesDasColunas() {
    QFETCH(QString, classe);
    QFETCH(QString, controle);
    QFETCH(QString, coluna);
    QFETCH(QString, rotulo);
    auto f = abre(classe);
    Clica(f.get(), "Botao_Novo");
    QLineEdit* ed = EdicaoDe(f.get(), controle);
    QVERIFY(ed);
    // Its caption stands over it (a band column's caption heads the bands).
    bool temRotulo = false;
    for (const QLabel* l : f->findChildren<QLabel*>())
      temRotulo = temRotulo || (l->text() == rotulo && !l->isHidden());
    QVERIFY(temRotulo);
    if (coluna == QStringLiteral("D_DATA")) {
      Digita(ed, QStringLiteral("15032020"));
      QCOMPARE(f->dados().valor(coluna).data(), QDate(2020, 3, 15));
    } else if (coluna == QStringLiteral("N_INSS_FAP")) {
      Digita(ed, QStringLiteral("1,2345"));
      QCOMPARE(f->dados().valor(coluna).real(), 1.2345L);
      QCOMPARE(ed->text(), QStringLiteral("1,2345"));
    } else {
      Digita(ed, QStringLiteral("1234,5"));
      QCOMPARE(f->dados().valor(coluna).dinheiro(), Dinheiro::deCentavos(123450));
      QCOMPARE(ed->text(), QStringLiteral("1.234,50"));
    }
  }

  // Enter walks the key, the bands row by row, the other fields and lands on Salvar.
  void ordemDeTabulacaoIrrf() {
    auto f = abre(QStringLiteral("TFrm_IRRF"));
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    Clica(f.get(), "Botao_Novo");
    QStringList ordem;
    for (int i = 0; i < 23; ++i) {
      ordem << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    ordem << QApplication::focusWidget()->objectName();
    QStringList esperada{QStringLiteral("K1")};
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 17, 18})
      esperada << QStringLiteral("C%1").arg(i);
    esperada << QStringLiteral("Botao_Salvar");
    QCOMPARE(ordem, esperada);
  }

  void pesquisaSimples() {
    InsereTabelasOficiais(con());  // INSS 0001, 0002, 0003
    regras::VersaoInss v = Inss2020Progressiva();
    v.id = QStringLiteral("0005");
    v.data = QDate(2021, 1, 1);
    InsereVersao<Tabela::Inss>(con(), v);
    con().executar(QStringLiteral("DELETE FROM INSS WHERE IDINSS = '0003'"));
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_INSS"));
    f->paginas()->setCurrentIndex(1);
    auto* grade = f->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    QCOMPARE(f->modeloPesquisa()->rowCount(), 3);
    QCOMPARE(f->modeloPesquisa()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Sequência"));
    QCOMPARE(f->modeloPesquisa()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Data"));
    QLineEdit* procura = EdicaoDe(f.get(), "Procura");
    // By key: "3" is padded to 0003; the next key up is found.
    f->ClicaTituloSimples(0);
    QTest::keyClicks(procura, QStringLiteral("3"));
    QCOMPARE(f->modeloPesquisa()->primeirasColunas(grade->currentIndex().row()),
             (QStringList{"0005", "01/01/2021"}));
    // By date: a first digit is no date yet.
    f->ClicaTituloSimples(1);
    QCOMPARE(f->findChild<QLabel*>(QStringLiteral("LProcura"))->text(),
             QStringLiteral("Informe Data"));
    QTest::keyClicks(procura, QStringLiteral("0"));
    QCOMPARE(msgs.textos(), QStringList{kIncompativel});
    QVERIFY(procura->text().isEmpty());
    // Enter chooses the row: key and date, and the version shown.
    grade->selectRow(1);
    QTest::keyClick(grade, Qt::Key_Return);
    QCOMPARE(Global.RegistroSelecionado[0], QStringLiteral("0002"));
    QCOMPARE(Global.RegistroSelecionado[1], QStringLiteral("01/01/2020"));
    QCOMPARE(f->paginas()->currentIndex(), 0);
    QCOMPARE(EdicaoDe(f.get(), "K1")->text(), QStringLiteral("0002"));
    QCOMPARE(EdicaoDe(f.get(), "C9")->text(), QStringLiteral("11,00"));
    QCOMPARE(EdicaoDe(f.get(), "C17")->text(), QStringLiteral("01/01/2020"));
  }

  void pesquisaComposta() {
    InsereTabelasOficiais(con());
    auto f = abre(QStringLiteral("TFrm_INSS"));
    f->paginas()->setCurrentIndex(2);
    auto* campo = ListaDe(f.get(), QStringLiteral("Campo"));
    QCOMPARE(campo->count(), 2);
    QCOMPARE(campo->itemText(0), QStringLiteral("Sequência"));
    QCOMPARE(campo->itemText(1), QStringLiteral("Data"));
    auto executa = [&](int indiceCampo, int operacao, const QString& valor) {
      BotaoDe(f.get(), QStringLiteral("BitBtn1"))->click();
      campo->setCurrentIndex(indiceCampo);
      f->EscolheCampo(indiceCampo);
      ListaDe(f.get(), QStringLiteral("Operacao"))->setCurrentIndex(operacao);
      EdicaoDe(f.get(), "ProcuraC")->setText(valor);
      BotaoDe(f.get(), QStringLiteral("BitBtn3"))->click();
      BotaoDe(f.get(), QStringLiteral("BitBtn4"))->click();
      QStringList chaves;
      for (int i = 0; i < f->modeloPesquisaComposta()->rowCount(); ++i)
        chaves << f->modeloPesquisaComposta()->primeirasColunas(i)[0];
      chaves.sort();
      return chaves;
    };
    QCOMPARE(executa(0, 0, QStringLiteral("0002")), QStringList{"0002"});
    // The date typed as eight digits, day first.
    QCOMPARE(executa(1, 0, QStringLiteral("01032020")), QStringList{"0003"});
    QCOMPARE(executa(1, 1, QStringLiteral("01012020")), (QStringList{"0002", "0003"}));
    f->EscolheLinhaComposta(0);
    QCOMPARE(f->paginas()->currentIndex(), 0);
    QVERIFY(!EdicaoDe(f.get(), "K1")->text().isEmpty());
  }
};

QTEST_MAIN(TstFrmTabelasLegais)
#include "tst_frm_tabelas_legais.moc"
