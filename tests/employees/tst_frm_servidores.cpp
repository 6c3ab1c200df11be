#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uTitulosConcediveis.h"
#include "employees/CalculoServidor.h"
#include "employees/PaginasServidores.h"
#include "employees/uFrm_Lancamento.h"
#include "employees/uFrm_Servidores.h"
#include "registers/ModeloLinhas.h"
#include "registers/PainelPesquisa.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Procura.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

using cad::Estado;

namespace {

const QString kCredenciais = QStringLiteral(
    "Atenção, procedimento cancelado! \n\nEste Centro de Custos não faz parte de suas "
    "credenciais.");

template <typename W = QWidget>
W* w(QWidget* f, const QString& nome) {
  W* r = f->findChild<W*>(nome);
  if (!r) qFatal("no widget %s", qPrintable(nome));
  return r;
}
QLineEdit* e(QWidget* f, const QString& nome) {
  return w<QLineEdit>(f, nome);
}
void clica(QWidget* f, const QString& nome) {
  w<QPushButton>(f, nome)->click();
}
// Types into an edit as the clerk does, and leaves it.
void digita(QLineEdit* ed, const QString& texto) {
  ed->setFocus();
  // Through the edit's validator (capitals), as typing goes; a mask takes the whole text.
  if (ed->inputMask().isEmpty()) {
    ed->selectAll();
    ed->del();
    ed->insert(texto);
  } else {
    ed->setText(texto);
  }
  emit ed->textEdited(ed->text());
  emit ed->editingFinished();
}
void digita(QWidget* f, const QString& nome, const QString& texto) {
  digita(e(f, nome), texto);
}
void escolhe(QWidget* f, const QString& nome, const QString& texto) {
  auto* c = w<QComboBox>(f, nome);
  const int i = c->findText(texto);
  if (i < 0) qFatal("no item %s", qPrintable(texto));
  c->setCurrentIndex(i);
  emit c->activated(i);
}

// Acts on a modal window of the kind once the code under test shows it; it is closed
// afterwards if the action left it open.
template <typename T>
void quandoModal(std::function<void(T&)> acao, int tentativas = 500) {
  QTimer::singleShot(0, [acao, tentativas] {
    auto* m = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!m || !m->isVisible()) {
      if (tentativas == 0) qFatal("modal window not shown");
      quandoModal<T>(acao, tentativas - 1);
      return;
    }
    acao(*m);
    if (m->isVisible()) m->reject();
  });
}

// Shows a stored bond, as choosing it in a search does.
void abre(TFrm_Servidores& f, const char* id) {
  f.AbreRegistro({{"UM", id}});
  f.AtivaDesativa();
}

// Picks a code in the lookup that the code under test shows; an empty code closes it.
void naProcura(const QString& codigo, std::function<void()> depois = {}) {
  quandoModal<TFrm_Procura>([codigo, depois](TFrm_Procura& p) {
    if (depois) depois();
    if (codigo.isEmpty()) return;
    for (int i = 0; i < p.painel()->modelo()->rowCount(); ++i)
      if (p.painel()->modelo()->primeirasColunas(i).value(0) == codigo) {
        p.Escolhe(i);
        return;
      }
    qFatal("code %s not listed", qPrintable(codigo));
  });
}

}  // namespace

// The employee register on a real database: opening by the period's state, the new bond
// with its checks, the entries and their dialog, the lists of the record and deleting.
class TstFrmServidores : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }
  bd::Valor v(const QString& sql) { return con().valor(sql); }

  void periodo(const QString& mes, const QString& situacao) {
    Insere(con(),
           PeriodoTeste{.mes = mes, .situacao = situacao, .mesSefip = "12", .anoSefip = "2020"});
  }
  void evento(const char* id, const char* nome, const char* tipo, const char* automatico,
              const char* prazado = "N", const char* baseHoraExtra = "N") {
    con().executar(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO, "
                                  "PRAZADO, BASEHORAEXTRA, PRIORIDADE) VALUES (:I, :N, :T, :A, "
                                  ":P, :B, 5)"),
                   {{"I", id},
                    {"N", nome},
                    {"T", tipo},
                    {"A", automatico},
                    {"P", prazado},
                    {"B", baseHoraExtra}});
  }
  // A stored bond of the period, in a granted cost centre.
  void servidor(const QString& id = QStringLiteral("00000001")) {
    Insere(con(), ServidorTeste{.id = id, .nome = "ANA"});
    Insere(con(),
           MensalTeste{.servidor = id, .cargo = "0001", .centro = "0012", .locacao = "0001"});
    // Everything a save requires.
    con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = '529.982.247-25', PISPASEP = "
                                  "'120.53856.40.0', D_NASCIMENTO = '1980-06-15', TITULO = "
                                  "'00000000000000001234', MAE = 'JOANA', IDESCOLARIDADE = '1' "
                                  "WHERE IDSERVIDOR = :ID"),
                   {{"ID", id}});
    con().executar(QStringLiteral("UPDATE MENSAL SET SITUACAOFUNCIONAL = 'TRABALHANDO' WHERE "
                                  "IDSERVIDOR = :ID"),
                   {{"ID", id}});
  }
  // Fills every required field of a new bond, and a granted cost centre.
  static void preencheObrigatorios(QWidget* f, const QStringList& menos = {}) {
    for (const auto& [nome, texto] :
         {std::pair{"C1J", "maria da silva"}, std::pair{"C2J", "529.982.247-25"},
          std::pair{"C3J", "120.53856.40.0"}, std::pair{"C5J", "15/06/1980"},
          std::pair{"C10J", "1234"}, std::pair{"C25J", "joana"}, std::pair{"C100J", "01/02/2010"},
          std::pair{"C63J", "1"}, std::pair{"C64", "12"}, std::pair{"C66J", "1"},
          std::pair{"C83J", "1"}})
      if (!menos.contains(QLatin1String(nome)))
        digita(f, QString::fromLatin1(nome), QString::fromUtf8(texto));
  }

 private slots:
  void initTestCase() { cad::RegistraJanelasProcura(); }

  void init() {
    modulo.emplace();
    Global.OrgaoNome = QStringLiteral("PREFEITURA");
    for (const char* s :
         {"INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00007', 'BANCO SETE')",
          "INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('1', 'EFETIVO')",
          "INSERT INTO ESCOLARIDADE (IDESCOLARIDADE, ESCOLARIDADE) VALUES ('1', 'MEDIO')",
          "INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0001', 'PROFESSOR')",
          "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'ESCOLA')",
          "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0012', 'EDUCACAO')",
          "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0013', 'SAUDE')",
          "INSERT INTO USUARIOS (IDUSUARIO, USUARIO) VALUES ('0001', 'USUARIO TESTE')",
          "INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', '0012')"})
      con().executar(QString::fromLatin1(s));
    periodo(QStringLiteral("01"), QStringLiteral("ABERTA"));
  }
  void cleanup() {
    srv::RegistraCalculoServidor({});
    modulo.reset();
  }

  void periodoDecideOQueSePodeFazer_data() {
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("mesDoMensal");
    QTest::addColumn<bool>("aberta");
    QTest::addColumn<QString>("faixa");
    QTest::newRow("aberta") << "ABERTA"
                            << "01" << true << "";
    QTest::newRow("fechada") << "FECHADA"
                             << "01" << false << "F O L H A  F E C H A D A !";
    QTest::newRow("não gerada") << "ABERTA"
                                << "12" << false
                                << "F O L H A  A I N D A  N Ã O  F O I  G E R A D A !";
  }
  void periodoDecideOQueSePodeFazer() {
    QFETCH(QString, situacao);
    QFETCH(QString, mesDoMensal);
    QFETCH(bool, aberta);
    QFETCH(QString, faixa);
    con().executar(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = :S"), {{"S", situacao}});
    Insere(con(), ServidorTeste{.id = "00000001"});
    Insere(con(), MensalTeste{.servidor = "00000001", .mes = mesDoMensal, .centro = "0012"});
    GravadorMensagens msgs;
    TFrm_Servidores f;
    clica(&f, "Botao_AtivaDesativa");
    f.show();
    QCOMPARE(Global.FolhaAberta, aberta);
    QCOMPARE(f.windowTitle(), QStringLiteral("PREFEITURA | Folha : 01/2020") +
                                  (aberta ? QStringLiteral(" Aberta | Servidores")
                                          : QStringLiteral(" Fechada | Servidores")));
    auto* rotulo = w<QLabel>(&f, "Label_Folha");
    QCOMPARE(rotulo->isVisible(), !aberta);
    if (!aberta) QCOMPARE(rotulo->text(), faixa);
    QCOMPARE(w(&f, "Botao_Novo")->isEnabled(), aberta);
    QVERIFY(w(&f, "Botao_Fechar")->isEnabled());
    // The composed search only while the period is closed; the import tab never.
    QTabWidget* abas = f.paginas();
    QCOMPARE(abas->isTabVisible(abas->indexOf(w(&f, "TabPesquisaC"))), !aberta);
    QVERIFY(abas->isTabVisible(abas->indexOf(w(&f, "TabPesquisaS"))));
    QVERIFY(!abas->isTabVisible(abas->indexOf(f.pagina("TabImportacao"))));
    QStringList titulos;
    for (int i = 0; i < abas->count(); ++i)
      titulos << abas->tabText(i);
    QCOMPARE(titulos, QStringList({"Cadastro", "Pesquisa Simples", "Pesquisa Composta",
                                   "Financeiro", "Institucional", "Dependentes",
                                   "Dados Bancários / Profissionais", "SEFIP / SICAP / DIRF / RAIS",
                                   "Importação", "S I O P E / C O N J U G E"}));
    // A chosen bond is only viewed in a closed period.
    f.paginas()->setCurrentWidget(w(&f, "TabPesquisaS"));
    f.EscolheLinhaSimples(0);
    QCOMPARE(e(&f, "C1J")->text(), QStringLiteral("SERVIDOR DE TESTE"));
    QCOMPARE(w(&f, "Botao_Alterar")->isEnabled(), aberta);
    QCOMPARE(msgs.textos(), QStringList());
  }

  void decimoTravaOsLancamentosDoMes() {
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("13"), Global.PeriodoFolha.aaaa());
    periodo(QStringLiteral("13"), QStringLiteral("ABERTA"));
    Insere(con(), ServidorTeste{.id = "00000001"});
    Insere(con(), MensalTeste{.servidor = "00000001", .mes = "13", .centro = "0012"});
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "Botao_Alterar");
    QCOMPARE(f.dados().estado(), Estado::Editando);
    for (const char* nome : {"C79", "C80", "C84", "C75", "C76", "C77", "C78"})
      QVERIFY2(!w(&f, nome)->isEnabled(), nome);
    QVERIFY(e(&f, "C81")->isReadOnly());
    QVERIFY(w(&f, "C70")->isEnabled());
    QVERIFY(w(&f, "C71")->isEnabled());
  }

  void novaMatricula() {
    GravadorMensagens msgs;
    {
      TFrm_Servidores f;
      f.show();
      clica(&f, "Botao_Novo");
      QCOMPARE(e(&f, "K1")->text(), QStringLiteral("00000001"));
      QVERIFY(!e(&f, "K1")->isReadOnly());
      QCOMPARE(f.windowTitle(),
               QStringLiteral("PREFEITURA | Folha : 01/2020 Aberta | Servidores - Incluindo"));
    }
    Insere(con(), ServidorTeste{.id = "00000041"});
    TFrm_Servidores f;
    f.show();
    clica(&f, "Botao_Novo");
    QCOMPARE(e(&f, "K1")->text(), QStringLiteral("00000042"));
    QCOMPARE(f.nivel({srv::kMensal})->texto(QStringLiteral("SITUACAO")), QStringLiteral("ATIVO"));
  }

  // Each row breaks the record in its own ways; the first check in the save's order that
  // fails speaks, and nothing is stored.
  void salvarConfereNaOrdem_data() {
    QTest::addColumn<QStringList>("quebras");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("tudo certo") << QStringList() << "";
    QTest::newRow("centro fora das credenciais")
        << QStringList{"centro", "matricula"} << kCredenciais;
    QTest::newRow("centro vazio") << QStringList{"sem centro"} << kCredenciais;
    QTest::newRow("matrícula zero")
        << QStringList{"matricula", "nsgd"} << "Atenção, matricula inválida!";
    QTest::newRow("conta NSGD") << QStringList{"nsgd", "situacao"}
                                << "Atenção, conta corrente do tipo NSGD(conta caixa operação com "
                                   "4 dígitos), obrigatório informar em operação 000";
    QTest::newRow("situação funcional") << QStringList{"situacao", "pis"}
                                        << "Atenção, informe Situação Funcional do Servidor!\n "
                                           "Trabalhando / Aposentado / Pensionista / Demitido";
    QTest::newRow("PIS") << QStringList{"pis", "admissao"} << "Atenção, informe PISPASEP!";
    QTest::newRow("admissão") << QStringList{"admissao", "mae"} << "Atenção, informe Dt. Admissão!";
    QTest::newRow("mãe") << QStringList{"mae", "locacao"}
                         << "Campo MAE com preenchimento obrigatório!";
    QTest::newRow("locação") << QStringList{"locacao"}
                             << "Campo IDLOCACAO com preenchimento obrigatório!";
  }
  void salvarConfereNaOrdem() {
    QFETCH(QStringList, quebras);
    QFETCH(QString, mensagem);
    GravadorMensagens msgs;
    int calculos = 0;
    srv::RegistraCalculoServidor([&](cad::Conjunto& r, const srv::PeriodoEAjustes& p) {
      ++calculos;
      QCOMPARE(p.periodo.mm(), QStringLiteral("01"));
      // The register hands the calculation the session's settings.
      QCOMPARE(p.ajustes.mesDe30Dias, Global.MesDe30Dias);
      QCOMPARE(p.ajustes.eventosSistema.size(), 20);
      QCOMPARE(r.texto(QStringLiteral("SERVIDOR")), QStringLiteral("MARIA DA SILVA"));
    });
    TFrm_Servidores f;
    f.show();
    clica(&f, "Botao_Novo");
    // A code never typed stays empty (an emptied one becomes zeros).
    preencheObrigatorios(&f, quebras.contains("locacao") ? QStringList{"C66J"} : QStringList());
    if (quebras.contains("centro")) digita(&f, "C64", "13");
    if (quebras.contains("sem centro")) digita(&f, "C64", "");
    if (quebras.contains("matricula")) digita(&f, "K1", "0");
    if (quebras.contains("nsgd")) {
      escolhe(&f, "CNSGD", "S");
      digita(&f, "C34", "13");
    }
    if (quebras.contains("situacao"))
      f.nivel({srv::kMensal})->definir(QStringLiteral("SITUACAOFUNCIONAL"), bd::Valor());
    if (quebras.contains("pis")) digita(&f, "C3J", "");
    if (quebras.contains("admissao")) digita(&f, "C100J", "");
    if (quebras.contains("mae")) digita(&f, "C25J", "");
    clica(&f, "Botao_Salvar");
    const bool salvo = mensagem.isEmpty();
    QCOMPARE(msgs.textos(), salvo ? QStringList() : QStringList{mensagem});
    QCOMPARE(f.dados().estado(), salvo ? Estado::Navegando : Estado::Inserindo);
    QCOMPARE(v("SELECT COUNT(*) FROM SERVIDORES").inteiro(), salvo ? 1 : 0);
    // The calculation runs after the bank and situation checks, before the PIS check.
    const int posicao = QStringList({"centro", "sem centro", "matricula", "nsgd", "situacao"})
                            .indexOf(quebras.value(0));
    QCOMPARE(calculos, posicao >= 0 ? 0 : 1);
    if (!salvo) return;
    QCOMPARE(v("SELECT IDSERVIDOR || SERVIDOR || CPF || PISPASEP FROM SERVIDORES").texto(),
             QStringLiteral("00000001MARIA DA SILVA529.982.247-25120.53856.40.0"));
    QCOMPARE(v("SELECT MES || ANO || SITUACAO || IDCARGO || IDCENTRO || IDLOCACAO || "
               "SITUACAOFUNCIONAL FROM MENSAL")
                 .texto(),
             QStringLiteral("012020ATIVO000100120001TRABALHANDO"));
    QCOMPARE(e(&f, "DBEdit_CARGO")->text(), QStringLiteral("PROFESSOR"));
  }

  // "Obtêm o Resultado" while a new bond is being inserted shows the month's totals the
  // calculation wrote in memory at once, not at Salvar; nothing is stored.
  void resultadoAoIncluirMostraTotais() {
    GravadorMensagens msgs;
    srv::RegistraCalculoServidor([](cad::Conjunto& r, const srv::PeriodoEAjustes&) {
      // As the payroll's calculation leaves the record: the totals set in place.
      cad::Conjunto* m = r.detalhe(srv::kMensal);
      m->definirDireto(QStringLiteral("N_BRUTO"), Dinheiro::deCentavos(250000));
      m->definirDireto(QStringLiteral("N_DESCONTOS"), Dinheiro::deCentavos(27500));
      m->definirDireto(QStringLiteral("N_LIQUIDO"), Dinheiro::deCentavos(222500));
    });
    TFrm_Servidores f;
    f.show();
    clica(&f, "Botao_Novo");
    preencheObrigatorios(&f);
    QCOMPARE(e(&f, "DBEdit_Bruto")->text(), QStringLiteral("0,00"));
    clica(&f, "BCalculo");
    QCOMPARE(e(&f, "DBEdit_Bruto")->text(), QStringLiteral("2.500,00"));
    QCOMPARE(e(&f, "DBEdit_Descontos")->text(), QStringLiteral("275,00"));
    QCOMPARE(e(&f, "DBEdit_Liquido")->text(), QStringLiteral("2.225,00"));
    // What was typed stays.
    QCOMPARE(e(&f, "C1J")->text(), QStringLiteral("MARIA DA SILVA"));
    QCOMPARE(f.dados().estado(), Estado::Inserindo);
    QCOMPARE(v("SELECT COUNT(*) FROM SERVIDORES").inteiro(), 0);
    QCOMPARE(msgs.textos(), QStringList());
  }

  // What the clerk reads at 1366 pixels: the names beside the codes wide enough for a long
  // name, and the search grid's CPF column its whole width.
  void nomesECpfInteiros() {
    servidor();
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    for (const char* nome : {"K7", "DBEdit_CARGO", "DBEdit_CENTRO", "DBEdit_LOCACAO",
                             "DBEdit_VINCULO", "DBEdit_ESCOLARIDADE", "DBEdit_PCCS"}) {
      QLineEdit* n = e(&f, QString::fromLatin1(nome));
      QVERIFY2(n->minimumWidth() >= n->fontMetrics().horizontalAdvance(QString(30, u'N')), nome);
    }
    f.paginas()->setCurrentWidget(w(&f, "TabPesquisaS"));
    auto* grade = w<QTableView>(&f, "DBGrid1");
    QCOMPARE(grade->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("C P F"));
    QVERIFY(grade->columnWidth(3) >
            grade->fontMetrics().horizontalAdvance(QStringLiteral("529.982.247-25")));
  }

  // Every tab filled, stored, found again by both searches and shown as it was.
  void cadastroCompletoVoltaComoFoi() {
    GravadorMensagens msgs;
    {
      TFrm_Servidores f;
      f.show();
      clica(&f, "Botao_Novo");
      preencheObrigatorios(&f);
      digita(&f, "C17", "57.000-000");
      digita(&f, "C23", "maria@exemplo.gov.br");
      escolhe(&f, "CSexo", "F");
      digita(&f, "C29", "7");
      QCOMPARE(e(&f, "DBEdit_BANCO")->text(), QStringLiteral("BANCO SETE"));
      digita(&f, "C32", "4521");
      w<QCheckBox>(&f, "C72")->click();
      QCOMPARE(e(&f, "DBEdit_Previdencia")->text(), QStringLiteral("1"));
      escolhe(&f, "C55", "SUSTADO");
      escolhe(&f, "C85",
              QStringLiteral("21 - Servidor Público titular de cargo efetivo, "
                             "magistrado, membro do Ministério Público e do Tribunal e "
                             "Conselho de Contas. "));
      escolhe(&f, "C87", "8 - Parda");
      digita(&f, "C505", "jose");
      digita(&f, "Conjuge", "pedro");
      clica(&f, "Botao_Novo2");
      digita(&f, "A1", "1");
      digita(&f, "B1", "lucas");
      digita(&f, "B4", "10/03/2015");
      QCOMPARE(e(&f, "B5")->text(), QStringLiteral("10/03/2029"));
      QCOMPARE(e(&f, "B6")->text(), QStringLiteral("10/03/2029"));
      QCOMPARE(e(&f, "B7")->text(), QStringLiteral("10/03/2036"));
      clica(&f, "Botao_Salvar2");
      clica(&f, "Botao_Salvar");
      QCOMPARE(msgs.textos(), QStringList());
    }
    TFrm_Servidores f;
    f.show();
    f.paginas()->setCurrentWidget(w(&f, "TabPesquisaS"));
    QCOMPARE(f.modeloPesquisa()->rowCount(), 1);
    f.EscolheLinhaSimples(0);
    QCOMPARE(f.paginas()->currentWidget(), f.pagina("TabCadastro"));
    QCOMPARE(e(&f, "C1J")->text(), QStringLiteral("MARIA DA SILVA"));
    QCOMPARE(e(&f, "C17")->text(), QStringLiteral("57.000-000"));
    QCOMPARE(e(&f, "C23")->text(), QStringLiteral("maria@exemplo.gov.br"));
    QCOMPARE(w<QComboBox>(&f, "CSexo")->currentText(), QStringLiteral("F"));
    QCOMPARE(e(&f, "C29")->text(), QStringLiteral("00007"));
    QCOMPARE(e(&f, "C32")->text(), QStringLiteral("000000004521"));
    QVERIFY(w<QCheckBox>(&f, "C72")->isChecked());
    QCOMPARE(w<QComboBox>(&f, "C55")->currentText(), QStringLiteral("SUSTADO"));
    QCOMPARE(v("SELECT CATEGORIA_SEFIP || RACA FROM SERVIDORES").texto(), QStringLiteral("218"));
    QCOMPARE(e(&f, "C505")->text(), QStringLiteral("JOSE"));
    QCOMPARE(e(&f, "Conjuge")->text(), QStringLiteral("PEDRO"));
    QCOMPARE(e(&f, "K7")->text(), QStringLiteral("MARIA DA SILVA"));
    QCOMPARE(w<QTableView>(&f, "DBGrid3")->model()->rowCount(), 1);
    QCOMPARE(e(&f, "DBEdit_CARGO")->text(), QStringLiteral("PROFESSOR"));
    // The composed search finds it too.
    con().executar(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'FECHADA'"));
    TFrm_Servidores fechada;
    fechada.show();
    fechada.paginas()->setCurrentWidget(w(&fechada, "TabPesquisaC"));
    fechada.ExecutaPesquisa();
    QCOMPARE(fechada.modeloPesquisaComposta()->rowCount(), 1);
    fechada.EscolheLinhaComposta(0);
    QCOMPARE(e(&fechada, "C1J")->text(), QStringLiteral("MARIA DA SILVA"));
  }

  void cancelarNaoGuardaNada() {
    servidor();
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "Botao_Alterar");
    digita(&f, "C1J", "outro nome");
    clica(&f, "Botao_Novo2");
    digita(&f, "A1", "1");
    digita(&f, "B4", "01/01/2019");
    clica(&f, "Botao_Salvar2");
    clica(&f, "Botao_Cancelar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(v("SELECT SERVIDOR FROM SERVIDORES").texto(), QStringLiteral("ANA"));
    QCOMPARE(v("SELECT COUNT(*) FROM DEPENDENTES").inteiro(), 0);
    // An empty record is left on the screen.
    QVERIFY(f.dados().vazio());
    QCOMPARE(e(&f, "C1J")->text(), QString());
    QVERIFY(!w(&f, "Botao_Alterar")->isEnabled());
  }

  void lancamentosPelosBotoes() {
    servidor();
    evento("301", "GRATIFICACAO", "C", "N");
    evento("302", "DESCONTO AUTOMATICO", "D", "S");
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "Botao_Credito");
    QCOMPARE(msgs.textos(), QStringList{"Atenção, clique em alterar"});
    clica(&f, "Botao_ExcluiEvento");
    QCOMPARE(msgs.ultimo(), QStringLiteral("Primeiro clique em Alterar !"));
    msgs.limpar();
    clica(&f, "Botao_Alterar");

    // A credit typed in the dialog, whose hour fields are hidden.
    naProcura("301", [] {
      quandoModal<TFrm_Lancamento>([](TFrm_Lancamento& d) {
        if (!d.findChild<QLineEdit*>("E_BaseCalculo")->isHidden()) qFatal("hour fields shown");
        digita(&d, "E_Valor", "150,50");
        digita(&d, "E_Prazo", "3");
        digita(&d, "E_Prazo_Total", "10");
        clica(&d, "Botao_Lancar");
      });
    });
    clica(&f, "Botao_Credito");
    // The same event again: refused before the dialog.
    naProcura("301");
    clica(&f, "Botao_Credito");
    QCOMPARE(msgs.textos(), QStringList{"Atenção, evento já faz parte do Financeiro"});
    // An automatic debit without instalments: no dialog, permanent, no reference.
    naProcura("302");
    clica(&f, "Botao_Debito");
    cad::Conjunto* fin = f.nivel({srv::kFinanceiro});
    QCOMPARE(fin->quantidade(), 2);
    QCOMPARE(w<QTableView>(&f, "DBGrid_Financeiro")->model()->rowCount(), 2);
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{"Atenção, evento já faz parte do Financeiro"});
    const bd::Linhas linhas = con().consultar(
        QStringLiteral("SELECT IDEVENTO, TIPO, AUTOMATICA, REFERENCIA, N_VALOR, I_PRAZO, "
                       "I_PRAZOT, D_DATA FROM FINANCEIRO ORDER BY IDEVENTO"));
    QCOMPARE(linhas.size(), 2);
    QCOMPARE(linhas[0]["TIPO"].texto() + linhas[0]["AUTOMATICA"].texto(), QStringLiteral("CN"));
    QVERIFY(linhas[0]["REFERENCIA"].nulo());
    QCOMPARE(linhas[0]["N_VALOR"].dinheiro(), Dinheiro::deCentavos(15050));
    QCOMPARE(linhas[0]["I_PRAZO"].inteiro() * 1000 + linhas[0]["I_PRAZOT"].inteiro(), 3010);
    QCOMPARE(linhas[0]["D_DATA"].data(), QDate(2020, 1, 31));
    QCOMPARE(linhas[1]["TIPO"].texto() + linhas[1]["AUTOMATICA"].texto(), QStringLiteral("DS"));
    QVERIFY(linhas[1]["REFERENCIA"].nulo());
    QCOMPARE(linhas[1]["I_PRAZO"].inteiro() * 1000 + linhas[1]["I_PRAZOT"].inteiro(), 999999);

    // Removing a line: asked first, and only the answer Yes removes it.
    clica(&f, "Botao_Alterar");
    msgs.limpar();
    msgs.responder({false, true});
    clica(&f, "Botao_ExcluiEvento");
    QCOMPARE(f.nivel({srv::kFinanceiro})->quantidade(), 2);
    clica(&f, "Botao_ExcluiEvento");
    QCOMPARE(f.nivel({srv::kFinanceiro})->quantidade(), 1);
    QCOMPARE(msgs.textos(), QStringList({"Confirma a exclusão ?", "Confirma a exclusão ?"}));
    clica(&f, "Botao_Salvar");
    QCOMPARE(v("SELECT COUNT(*) FROM FINANCEIRO").inteiro(), 1);
  }

  void horaExtra_data() {
    QTest::addColumn<qlonglong>("base");
    QTest::addColumn<QString>("baseMostrada");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("horas");
    QTest::addColumn<QString>("simples");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QString>("hora");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<qlonglong>("centavos");
    QTest::newRow("2.400 a 50%") << 240000LL << "2400,00"
                                 << "Botao_HoraExtra50"
                                 << "8"
                                 << "10,00"
                                 << "Valor hora extra 50%"
                                 << "15,00"
                                 << "120,00" << 12000LL;
    QTest::newRow("2.400 a 100%") << 240000LL << "2400,00"
                                  << "Botao_HoraExtra100"
                                  << "8"
                                  << "10,00"
                                  << "Valor hora extra 100%"
                                  << "20,00"
                                  << "160,00" << 16000LL;
    QTest::newRow("1.000 a 50%") << 100000LL << "1000,00"
                                 << "Botao_HoraExtra50"
                                 << "3"
                                 << "4,17"
                                 << "Valor hora extra 50%"
                                 << "6,25"
                                 << "18,75" << 1875LL;
  }
  void horaExtra() {
    QFETCH(qlonglong, base);
    QFETCH(QString, baseMostrada);
    QFETCH(QString, botao);
    QFETCH(QString, horas);
    QFETCH(QString, simples);
    QFETCH(QString, rotulo);
    QFETCH(QString, hora);
    QFETCH(QString, valor);
    QFETCH(qlonglong, centavos);
    servidor();
    evento("300", "VENCIMENTO", "C", "N", "N", "S");
    evento("301", "HORA EXTRA", "C", "N");
    Insere(con(),
           LancamentoTeste{
               .servidor = "00000001", .evento = "300", .valor = Dinheiro::deCentavos(base)});
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "Botao_Alterar");
    QString vistos;
    naProcura("301", [&] {
      quandoModal<TFrm_Lancamento>([&](TFrm_Lancamento& d) {
        vistos = QStringList{e(&d, "E_BaseCalculo")->text(),
                             e(&d, "E_HoraSimples")->text(),
                             w<QLabel>(&d, "L_HoraCalculada")->text(),
                             e(&d, "E_HoraCalculada")->text(),
                             e(&d, "E_Prazo")->text(),
                             e(&d, "E_Prazo_Total")->text()}
                     .join(u'|');
        digita(&d, "E_Quantidade", horas);
        vistos += u'|' + e(&d, "E_Valor")->text();
        clica(&d, "Botao_Lancar");
      });
    });
    clica(&f, botao);
    QCOMPARE(vistos,
             QStringList({baseMostrada, simples, rotulo, hora, "1", "1", valor}).join(u'|'));
    cad::Conjunto* fin = f.nivel({srv::kFinanceiro});
    fin->irPara(1);
    QCOMPARE(fin->texto(QStringLiteral("IDEVENTO")), QStringLiteral("301"));
    QCOMPARE(fin->texto(QStringLiteral("REFERENCIA")), horas);
    QCOMPARE(fin->valor(QStringLiteral("N_VALOR")).dinheiro(), Dinheiro::deCentavos(centavos));
    QCOMPARE(fin->valor(QStringLiteral("I_PRAZOT")).inteiro(), 1);
    QCOMPARE(msgs.textos(), QStringList());
  }

  void dialogoRecusaNumeroInvalido() {
    GravadorMensagens msgs;
    TFrm_Lancamento d;
    d.show();
    digita(&d, "E_Valor", "10,00");
    digita(&d, "E_Prazo", "1,5");
    clica(&d, "Botao_Lancar");
    QCOMPARE(msgs.textos(), QStringList{"Informação inválida!"});
    QVERIFY(d.isVisible());
    QVERIFY(!d.confirmado());
    digita(&d, "E_Prazo", "2");
    clica(&d, "Botao_Lancar");
    QVERIFY(!d.isVisible());
    QCOMPARE(d.confirmado()->valor, Dinheiro::deCentavos(1000));
    QCOMPARE(d.confirmado()->prazo, 2);
  }

  void decimoSemCompetenciaSefipAvisa() {
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("14"), Global.PeriodoFolha.aaaa());
    con().executar(QStringLiteral("DELETE FROM PARAMETROS"));
    Insere(con(), PeriodoTeste{.mes = "14"});
    Insere(con(), ServidorTeste{.id = "00000001"});
    Insere(con(), MensalTeste{.servidor = "00000001", .mes = "14", .centro = "0012"});
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "Botao_Alterar");
    clica(&f, "Botao_Credito");
    QCOMPARE(msgs.textos(), QStringList{"Atenção, procedimento cancelado! Informe em Parâmetros "
                                        "a competência SEFIP da folha 14/2020."});
    QCOMPARE(f.nivel({srv::kFinanceiro})->quantidade(), 0);
  }

  void excluirSoSemHistorico() {
    servidor();
    Insere(con(), MensalTeste{.servidor = "00000001", .mes = "02"});
    Insere(con(), EventoTeste{.id = "301"});
    Insere(con(), LancamentoTeste{.servidor = "00000001", .mes = "03", .evento = "301"});
    GravadorMensagens msgs;
    msgs.responder({true});
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "Botao_Excluir");
    // Why, then what names the bond, as the declaration says it.
    QCOMPARE(msgs.textos(), QStringList{"Atenção, exclusão cancelada! Este servidor tem folha de "
                                        "pagamento em 2 outras competências, que a DIRF, a RAIS e "
                                        "a SEFIP dos anos anteriores usam.\rO servidor 00000001 "
                                        "tem o mês 02/2020.\rO servidor 00000001 tem o lançamento "
                                        "do evento 301 em 03/2020."});
    QCOMPARE(v("SELECT COUNT(*) FROM SERVIDORES").inteiro(), 1);

    // Without history: the bond goes with everything it holds, in one apply.
    con().executar(QStringLiteral("DELETE FROM FINANCEIRO"));
    con().executar(QStringLiteral("DELETE FROM MENSAL WHERE MES = '02'"));
    Insere(con(), LancamentoTeste{.servidor = "00000001", .evento = "301"});
    for (const char* t : {"DEPENDENTES (IDSERVIDOR, IDDEPENDENTE) VALUES ('00000001', '001')",
                          "SUSTADO (IDSERVIDOR, MOVIMENTO) VALUES ('00000001', '01')",
                          "MATERNIDADE (IDSERVIDOR, MOVIMENTO) VALUES ('00000001', '01')"})
      con().executar(QStringLiteral("INSERT INTO ") + QString::fromLatin1(t));
    abre(f, "00000001");
    msgs.limpar();
    msgs.responder({true});
    clica(&f, "Botao_Excluir");
    QCOMPARE(msgs.textos(), QStringList{"Confirma a exclusão ?"});
    for (const char* t :
         {"SERVIDORES", "MENSAL", "FINANCEIRO", "DEPENDENTES", "SUSTADO", "MATERNIDADE"})
      QCOMPARE(v(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).inteiro(), 0);
  }

  // A bond another bond names as its main one, or a group lists, stays: the refusal names them,
  // and the rows of the session's period the window holds do not count.
  void excluirNomeadoPorOutros_data() {
    QTest::addColumn<QString>("uso");
    QTest::addColumn<QString>("quem");
    QTest::newRow("vínculo principal")
        << "UPDATE SERVIDORES SET VINCULO_PRINCIPAL = '00000001' WHERE IDSERVIDOR = '00000002'"
        << "O servidor 00000001 é o vínculo principal do servidor 00000002.";
    QTest::newRow("grupo de servidores")
        << "INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('001', '00000001')"
        << "O servidor 00000001 está no grupo de servidores 001.";
  }
  void excluirNomeadoPorOutros() {
    QFETCH(QString, uso);
    QFETCH(QString, quem);
    servidor();
    Insere(con(), ServidorTeste{.id = "00000002", .nome = "BIA"});
    con().executar(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES ('001', 'G')"));
    con().executar(uso);
    GravadorMensagens msgs;
    msgs.responder({true});
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "Botao_Excluir");
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, exclusão cancelada!\rExiste 1 "
                                                       "registro vinculado a este cadastro.\r") +
                                        quem});
    QCOMPARE(v("SELECT COUNT(*) FROM SERVIDORES").inteiro(), 2);
    QCOMPARE(v("SELECT COUNT(*) FROM MENSAL").inteiro(), 1);
  }

  void excluirConfereCredenciais() {
    Insere(con(), ServidorTeste{.id = "00000001"});
    Insere(con(), MensalTeste{.servidor = "00000001", .centro = "0013"});
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "Botao_Excluir");
    clica(&f, "Botao_Alterar");
    QCOMPARE(msgs.textos(), QStringList({kCredenciais, kCredenciais}));
    QCOMPARE(f.dados().estado(), Estado::Navegando);
    QCOMPARE(v("SELECT COUNT(*) FROM SERVIDORES").inteiro(), 1);
  }

  void periodosDeAfastamento_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QString>("tabela");
    QTest::newRow("auxílio doença") << "Sustado"
                                    << "4"
                                    << "SUSTADO";
    QTest::newRow("maternidade") << "Maternidade"
                                 << "5"
                                 << "MATERNIDADE";
  }
  void periodosDeAfastamento() {
    QFETCH(QString, lista);
    QFETCH(QString, sufixo);
    QFETCH(QString, tabela);
    servidor();
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    QVERIFY(!w(&f, "Botao_Novo" + sufixo)->isEnabled());
    clica(&f, "Botao_Alterar");
    clica(&f, "Botao_Novo" + sufixo);
    clica(&f, "Botao_Salvar" + sufixo);
    digita(&f, "B_Afast" + lista, "10/03/2020");
    clica(&f, "Botao_Salvar" + sufixo);
    digita(&f, "B_Retorno" + lista, "10/03/2020");
    clica(&f, "Botao_Salvar" + sufixo);
    digita(&f, "B_Retorno" + lista, "09/03/2020");
    clica(&f, "Botao_Salvar" + sufixo);
    digita(&f, "B_Retorno" + lista, "25/03/2020");
    clica(&f, "Botao_Salvar" + sufixo);  // the number left empty
    digita(&f, "A_Mov" + lista, "1");
    clica(&f, "Botao_Salvar" + sufixo);
    const QString maior = QStringLiteral(
        "Atenção, necessário informar data de Retorno maior que data de afastamento");
    QCOMPARE(msgs.textos(), QStringList({"Atenção, necessário informar data de Afastamento",
                                         "Atenção, necessário informar data de Retorno", maior,
                                         maior, "Campo Movimento com preenchimento obrigatório!"}));
    QCOMPARE(v("SELECT COUNT(*) FROM " + tabela).inteiro(), 0);  // until the bond is saved
    clica(&f, "Botao_Salvar");
    QCOMPARE(v("SELECT MOVIMENTO || D_AFASTAMENTO || D_RETORNO FROM " + tabela).texto(),
             QStringLiteral("012020-03-102020-03-25"));
    if (tabela == u"SUSTADO")
      QCOMPARE(v("SELECT MOVIMENTO_SEFIP FROM SUSTADO").texto(), QStringLiteral("P1"));
  }

  // A row still being typed in a list of the record is posted by the bond's Salvar only
  // once it passes its list's own checks; otherwise the list's message speaks, the list is
  // shown with the row still in it, and nothing at all is written.
  void salvarConfereLinhasEmDigitacao_data() {
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QStringList>("digitado");
    QTest::addColumn<QStringList>("correcao");
    QTest::addColumn<QString>("mensagem");
    const QString maior = QStringLiteral(
        "Atenção, necessário informar data de Retorno maior que data de afastamento");
    QTest::newRow("afastamento sem início")
        << "4"
        << "TabSustado"
        << "SUSTADO" << QStringList{"A_MovSustado", "1", "B_RetornoSustado", "25/03/2020"}
        << QStringList{"B_AfastSustado", "10/03/2020"}
        << "Atenção, necessário informar data de Afastamento";
    QTest::newRow("afastamento de um dia só")
        << "4"
        << "TabSustado"
        << "SUSTADO" << QStringList{"A_MovSustado",     "1",         "B_AfastSustado", "10/03/2020",
                                    "B_RetornoSustado", "10/03/2020"}
        << QStringList{"B_RetornoSustado", "25/03/2020"} << maior;
    QTest::newRow("maternidade sem retorno")
        << "5"
        << "TabMaternidade"
        << "MATERNIDADE" << QStringList{"A_MovMaternidade", "1", "B_AfastMaternidade", "10/03/2020"}
        << QStringList{"B_RetornoMaternidade", "25/03/2020"}
        << "Atenção, necessário informar data de Retorno";
    QTest::newRow("maternidade voltando antes")
        << "5"
        << "TabMaternidade"
        << "MATERNIDADE"
        << QStringList{"A_MovMaternidade",     "1",         "B_AfastMaternidade", "10/03/2020",
                       "B_RetornoMaternidade", "09/03/2020"}
        << QStringList{"B_RetornoMaternidade", "25/03/2020"} << maior;
    QTest::newRow("dependente sem nascimento")
        << "2"
        << "TabDependentes"
        << "DEPENDENTES" << QStringList{"A1", "1", "B1", "lucas"} << QStringList{"B4", "10/03/2015"}
        << "Atenção, necessário informar data de nascimento";
  }
  void salvarConfereLinhasEmDigitacao() {
    QFETCH(QString, sufixo);
    QFETCH(QString, pagina);
    QFETCH(QString, tabela);
    QFETCH(QStringList, digitado);
    QFETCH(QStringList, correcao);
    QFETCH(QString, mensagem);
    servidor();
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "Botao_Alterar");
    digita(&f, "C1J", "outro nome");
    clica(&f, "Botao_Novo" + sufixo);
    for (int i = 0; i + 1 < digitado.size(); i += 2)
      digita(&f, digitado[i], digitado[i + 1]);
    f.mostraPagina(f.pagina("TabCadastro"));
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(v("SELECT SERVIDOR FROM SERVIDORES").texto(), QStringLiteral("ANA"));
    QCOMPARE(v("SELECT COUNT(*) FROM " + tabela).inteiro(), 0);
    QCOMPARE(f.dados().estado(), Estado::Editando);
    QVERIFY(f.pagina(pagina)->isVisible());
    QVERIFY(w(&f, "Botao_Salvar" + sufixo)->isEnabled());

    // Corrected, the row goes with the bond.
    msgs.limpar();
    digita(&f, correcao[0], correcao[1]);
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(v("SELECT SERVIDOR FROM SERVIDORES").texto(), QStringLiteral("OUTRO NOME"));
    QCOMPARE(v("SELECT COUNT(*) FROM " + tabela).inteiro(), 1);
  }

  // Another workstation takes the number proposed by Novo before Salvar: the save is refused
  // as a repeated record and nothing of the new bond is written; the window is still
  // inserting, with the number typed freely and the next one proposed, and nobody is
  // stamped as having changed a bond that was never stored. Saved again, it goes in.
  void matriculaTomadaPorOutraEstacao() {
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    clica(&f, "Botao_Novo");
    QCOMPARE(e(&f, "K1")->text(), QStringLiteral("00000001"));
    preencheObrigatorios(&f);
    clica(&f, "Botao_Novo2");
    digita(&f, "A1", "1");
    digita(&f, "B4", "10/03/2015");
    clica(&f, "Botao_Salvar2");
    modulo->outraEstacao([](bd::Conexao& outra) {
      Insere(outra, ServidorTeste{.id = "00000001", .nome = "DE OUTRA ESTACAO"});
    });
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{"Atenção, esse registro já existe, confirme informações!"});
    QCOMPARE(v("SELECT SERVIDOR FROM SERVIDORES").texto(), QStringLiteral("DE OUTRA ESTACAO"));
    for (const char* t : {"MENSAL", "DEPENDENTES"})
      QCOMPARE(v(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).inteiro(), 0);
    QCOMPARE(f.dados().estado(), Estado::Inserindo);
    QCOMPARE(f.windowTitle(),
             QStringLiteral("PREFEITURA | Folha : 01/2020 Aberta | Servidores - Incluindo"));
    QVERIFY(!e(&f, "K1")->isReadOnly());
    QCOMPARE(e(&f, "K1")->text(), QStringLiteral("00000002"));
    QCOMPARE(e(&f, "DBEdit2")->text(), QString());
    QVERIFY(w(&f, "Botao_Salvar")->isEnabled());
    QVERIFY(!w(&f, "Botao_Fechar")->isEnabled());

    msgs.limpar();
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(f.dados().estado(), Estado::Navegando);
    QCOMPARE(v("SELECT SERVIDOR || '|' || COALESCE(ULTIMO, '-') FROM SERVIDORES WHERE "
               "IDSERVIDOR = '00000002'")
                 .texto(),
             QStringLiteral("MARIA DA SILVA|-"));
    QCOMPARE(v("SELECT IDSERVIDOR FROM MENSAL").texto(), QStringLiteral("00000002"));
    QCOMPARE(v("SELECT IDSERVIDOR FROM DEPENDENTES").texto(), QStringLiteral("00000002"));
  }

  // A date that does not exist is refused naming the field and saying the date is invalid;
  // the row is saved with the field as it was.
  void dataInexistenteNomeada() {
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    clica(&f, "Botao_Novo");
    preencheObrigatorios(&f, {"C100J"});
    digita(&f, "C100J", "31/02/2010");
    QCOMPARE(msgs.textos(),
             QStringList{"Atenção, data inválida no campo Dt. Admissão: 31/02/2010!"});
    QVERIFY(!msgs.ultimo().contains(QStringLiteral("já existe")));
  }

  // A number the clerk typed is theirs to correct: it is not replaced after the refusal.
  void matriculaDigitadaRepetidaFica() {
    servidor(QStringLiteral("00000007"));
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    clica(&f, "Botao_Novo");
    digita(&f, "K1", "7");
    preencheObrigatorios(&f);
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{"Atenção, esse registro já existe, confirme informações!"});
    QCOMPARE(f.dados().estado(), Estado::Inserindo);
    QCOMPARE(e(&f, "K1")->text(), QStringLiteral("00000007"));
    QVERIFY(!e(&f, "K1")->isReadOnly());
  }

  // A bond with a history (a month record of another period, a dependant) changed into another
  // person, the name and the CPF both other: Salvar writes nothing and says who he is, who he
  // would be, his history and what to do, the bond still being changed; changed back to her
  // married name under her CPF, it is saved.
  void outraPessoaNoLugarRecusada() {
    servidor();
    Insere(con(), MensalTeste{.servidor = "00000001", .mes = "12", .ano = "2019"});
    con().executar(QStringLiteral(
        "INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE) VALUES ('00000001', '001')"));
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "Botao_Alterar");
    digita(&f, "C1J", "jose da silva");
    digita(&f, "C2J", "111.444.777-35");
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos().size(), 1);
    const QString recusa = msgs.ultimo();
    QVERIFY2(recusa.startsWith(QStringLiteral("Atenção, gravação cancelada! Nada foi gravado.\n"
                                              "O servidor 00000001 é ANA (CPF 529.982.247-25) e "
                                              "passaria a ser JOSE DA SILVA (CPF 111.444.777-35)")),
             qPrintable(recusa));
    for (const char* historia : {"tem o mês 01/2020 (2 ao todo)", "tem o dependente 001",
                                 "cadastre-a com uma matrícula nova (\"Novo\")"})
      QVERIFY2(recusa.contains(QString::fromUtf8(historia)), qPrintable(recusa));
    QCOMPARE(f.dados().estado(), Estado::Editando);
    QCOMPARE(v("SELECT SERVIDOR || CPF FROM SERVIDORES").texto(),
             QStringLiteral("ANA529.982.247-25"));
    msgs.limpar();
    digita(&f, "C1J", "ana souza");
    digita(&f, "C2J", "529.982.247-25");
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(f.dados().estado(), Estado::Navegando);
    QCOMPARE(v("SELECT SERVIDOR || CPF FROM SERVIDORES").texto(),
             QStringLiteral("ANA SOUZA529.982.247-25"));
  }

  // A bond with no month record in the session's period (the period generated before he came):
  // Alterar gives him the one the generation would have, his last, with his cost centre, and the
  // user's credentials are checked on that centre: a user granted it saves him, and the period
  // has his month record.
  void mensalQueFaltaNaFolhaDaSessao() {
    servidor();
    con().executar(QStringLiteral("UPDATE MENSAL SET MES = '12', ANO = '2019'"));
    // The period is generated: others have their month records.
    Insere(con(), ServidorTeste{.id = "00000002", .nome = "BIA"});
    Insere(con(), MensalTeste{.servidor = "00000002", .centro = "0013"});
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "Botao_Alterar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(e(&f, "C64")->text(), QStringLiteral("0012"));
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(f.dados().estado(), Estado::Navegando);
    QCOMPARE(v("SELECT IDCARGO || IDCENTRO || IDLOCACAO FROM MENSAL WHERE IDSERVIDOR = "
               "'00000001' AND MES = '01' AND ANO = '2020'")
                 .texto(),
             QStringLiteral("000100120001"));
  }

  // A change of a stored bond that the database refuses leaves the bond being changed, its
  // number locked, and the change still pending.
  void alteracaoRecusadaContinuaAlterando() {
    servidor();
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "Botao_Alterar");
    digita(&f, "C1J", "outro nome");
    modulo->outraEstacao([](bd::Conexao& outra) {
      outra.executar(QStringLiteral("DELETE FROM MENSAL"));
      outra.executar(QStringLiteral("DELETE FROM SERVIDORES"));
    });
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(),
             QStringList{MensagemRegistroExcluido(QStringLiteral("o servidor 00000001 - ANA"))});
    QCOMPARE(f.dados().estado(), Estado::Editando);
    QCOMPARE(f.windowTitle(),
             QStringLiteral("PREFEITURA | Folha : 01/2020 Aberta | Servidores - Alterando"));
    QVERIFY(e(&f, "K1")->isReadOnly());
    QCOMPARE(e(&f, "C1J")->text(), QStringLiteral("OUTRO NOME"));
    QVERIFY(!e(&f, "C1J")->isReadOnly());
  }

  // Another workstation stored the employee's month (a run of the period, another clerk)
  // after he was opened here: Salvar writes nothing and says so in words, naming him, so
  // that a month calculated from the rows read before never lands over the one stored; the
  // bond is still being changed.
  void mesGravadoEmOutraEstacaoRecusado() {
    servidor();
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "Botao_Alterar");
    digita(&f, "C1J", "outro nome");
    modulo->outraEstacao([](bd::Conexao& outra) {
      outra.executar(
          QStringLiteral("UPDATE MENSAL SET N_BRUTO = 1234.56 WHERE IDSERVIDOR = "
                         "'00000001'"));
    });
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(),
             QStringList{MensagemRegistroAlterado(QStringLiteral("o servidor 00000001 - ANA"))});
    QCOMPARE(f.dados().estado(), Estado::Editando);
    QCOMPARE(v("SELECT SERVIDOR FROM SERVIDORES").texto(), QStringLiteral("ANA"));
    QCOMPARE(v("SELECT N_BRUTO FROM MENSAL").dinheiro(), R("1234.56"));
    // Opened again, saved twice in a row: its own save is no other workstation's.
    clica(&f, "Botao_Cancelar");
    msgs.limpar();
    abre(f, "00000001");
    for (int vez = 0; vez < 2; ++vez) {
      clica(&f, "Botao_Alterar");
      digita(&f, "C1J", vez == 0 ? "outro nome" : "mais outro");
      clica(&f, "Botao_Salvar");
      QCOMPARE(msgs.textos(), QStringList());
      QCOMPARE(f.dados().estado(), Estado::Navegando);
    }
    QCOMPARE(v("SELECT SERVIDOR FROM SERVIDORES").texto(), QStringLiteral("MAIS OUTRO"));
  }

  void dependenteExigeNascimentoERecalculaAoSair() {
    servidor();
    con().executar(
        QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, "
                       "D_NASCIMENTO) VALUES ('00000001', '001', '2010-01-01')"));
    GravadorMensagens msgs;
    int calculos = 0;
    srv::RegistraCalculoServidor([&](cad::Conjunto&, const srv::PeriodoEAjustes&) { ++calculos; });
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "BCalculo");  // browsing: nothing
    QCOMPARE(calculos, 0);
    clica(&f, "Botao_Alterar");
    clica(&f, "Botao_Novo2");
    digita(&f, "A1", "2");
    clica(&f, "Botao_Salvar2");
    QCOMPARE(msgs.textos(), QStringList{"Atenção, necessário informar data de nascimento"});
    clica(&f, "Botao_Cancelar2");
    QCOMPARE(calculos, 0);  // adding does not recalculate
    msgs.responder({true});
    clica(&f, "Botao_Excluir2");
    QCOMPARE(calculos, 1);  // deleting does
    QCOMPARE(f.nivel({srv::kDependentes})->quantidade(), 0);
  }

  void vinculoPrincipalEntreOsDoMesmoCpf() {
    for (const char* id : {"00000001", "00000002", "00000003"}) {
      Insere(con(), ServidorTeste{.id = id});
      Insere(con(), MensalTeste{.servidor = id, .centro = "0012"});
    }
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = '529.982.247-25' WHERE "
                       "IDSERVIDOR <> '00000003'"));
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    abre(f, "00000002");
    clica(&f, "Botao_Principal");
    QCOMPARE(msgs.textos(), QStringList{"Atenção, primeiro clique em alterar o Servidor"});
    clica(&f, "Botao_Alterar");
    int listados = -1;
    quandoModal<TFrm_Procura>([&](TFrm_Procura& p) {
      listados = p.painel()->modelo()->rowCount();
      p.Escolhe(0);
    });
    clica(&f, "Botao_Principal");
    QCOMPARE(listados, 1);
    QCOMPARE(e(&f, "DBEdit_Principal")->text(), QStringLiteral("00000001"));
    // The pension payer may be any other bond.
    quandoModal<TFrm_Procura>(
        [&](TFrm_Procura& p) { listados = p.painel()->modelo()->rowCount(); });
    clica(&f, "Botao_OrigemPensao");
    QCOMPARE(listados, 2);
    // Closing without a pick empties the field.
    naProcura(QString());
    clica(&f, "Botao_Principal");
    QCOMPARE(e(&f, "DBEdit_Principal")->text(), QString());
  }

  // Changed on "Dados Bancários / Profissionais", where the only buttons in sight are the
  // list "Auxílio Doença / Sustar"'s, the register is not closed: it says that its changes
  // are not saved yet, that Salvar is on "Cadastro" and that the list's Salvar keeps the
  // list's rows only; nothing is written. Opening another register from it says the same
  // first, and the change waits. Saved on "Cadastro", it closes without a word.
  void fecharSemSalvarDizOndeSalvar() {
    servidor();
    GravadorMensagens msgs;
    RegistroDeJanelas::registrar(QStringLiteral("TFrm_Bancos"), [](QWidget* dono) {
      auto* d = new QDialog(dono);
      d->setWindowTitle(QStringLiteral("Cadastro dos Bancos"));
      return d;
    });
    const QString agencia = v("SELECT BANCO_AGENCIA FROM SERVIDORES").texto();
    TFrm_Servidores f;
    f.show();
    abre(f, "00000001");
    clica(&f, "Botao_Alterar");
    f.mostraPagina(f.pagina(srv::paginas::kBancarios));
    digita(&f, "C30", "1234");
    const QString lista = QStringLiteral(
        "\n\nO Salvar da lista \"Auxílio Doença / Sustar\" guarda só as linhas dessa lista, que "
        "vão para o banco de dados com o Salvar na aba \"Cadastro\".");
    f.close();
    QVERIFY(f.isVisible());
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Atenção, as alterações deste cadastro ainda não foram "
                                        "salvas. Salve-as pelo botão Salvar na aba \"Cadastro\", "
                                        "ou desfaça-as pelo botão Cancelar, e então feche o "
                                        "cadastro.") +
                         lista});
    QCOMPARE(v("SELECT BANCO_AGENCIA FROM SERVIDORES").texto(), agencia);
    msgs.limpar();
    bool mostrado = false;
    quandoModal<QDialog>([&](QDialog&) { mostrado = true; });
    clica(&f, "SpeedButton16");
    QVERIFY(mostrado);
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Atenção, as alterações deste cadastro ainda não foram "
                                        "salvas: elas ficam à espera enquanto \"Cadastro dos "
                                        "Bancos\" estiver aberto. De volta, salve-as pelo botão "
                                        "Salvar na aba \"Cadastro\".") +
                         lista});
    QCOMPARE(f.dados().estado(), Estado::Editando);
    msgs.limpar();
    f.mostraPagina(f.pagina(srv::paginas::kCadastro));
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(v("SELECT BANCO_AGENCIA FROM SERVIDORES").texto(), QStringLiteral("01234"));
    f.close();
    QVERIFY(!f.isVisible());
    QCOMPARE(msgs.textos(), QStringList());
    RegistroDeJanelas::esquecerTudo();
    cad::RegistraJanelasProcura();
  }

  // The side button opens the register as the menu does: only when the user's grants open
  // it from the menu (every register before the rights are applied).
  void botaoDeCadastroAbreORegistroPeloNome_data() {
    QTest::addColumn<bool>("direitosAplicados");
    QTest::addColumn<QStringList>("concedidas");
    QTest::addColumn<bool>("abre");
    QTest::newRow("antes dos direitos") << false << QStringList() << true;
    QTest::newRow("concedido") << true << QStringList{QStringLiteral("TFrm_Cargos")} << true;
    QTest::newRow("não concedido") << true << QStringList{QStringLiteral("TFrm_Centros")} << false;
  }
  void botaoDeCadastroAbreORegistroPeloNome() {
    QFETCH(bool, direitosAplicados);
    QFETCH(QStringList, concedidas);
    QFETCH(bool, abre);
    if (direitosAplicados)
      DefineJanelasConcedidas(QSet<QString>(concedidas.begin(), concedidas.end()));
    GravadorMensagens msgs;
    bool navegando = false;
    RegistroDeJanelas::registrar(QStringLiteral("TFrm_Cargos"), [&](QWidget* dono) {
      auto* d = new QDialog(dono);
      auto* toggle = new QPushButton(d);
      toggle->setObjectName(QStringLiteral("Botao_AtivaDesativa"));
      connect(toggle, &QPushButton::clicked, [&] { navegando = true; });
      return d;
    });
    TFrm_Servidores f;
    f.show();
    QVERIFY(w(&f, "SpeedButton2")->isEnabled());
    QVERIFY(!w(&f, "SpeedButton4")->isEnabled());  // no register of cost centres here
    bool mostrado = false;
    quandoModal<QDialog>([&](QDialog&) { mostrado = true; });
    clica(&f, "SpeedButton2");  // browsing does not matter
    QCOMPARE(navegando, abre);
    QCOMPARE(mostrado, abre);
    QCOMPARE(msgs.textos(),
             abre ? QStringList() : QStringList{QStringLiteral("Atenção, você não é autorizado.")});
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_Cargos")));
    RegistroDeJanelas::esquecerTudo();
    cad::RegistraJanelasProcura();
  }
};

QTEST_MAIN(TstFrmServidores)
#include "tst_frm_servidores.moc"
