/*
 * Drives the fixed-base register through its real buttons and edits, then reads the database to
 * see what was stored. init builds a ModuloPrincipalTeste for the slot, con() lends out its
 * connection and cleanup destroys it. In the window, the base itself (K1, C1) is on page 0 and its
 * dated values (A1, B1 to B3) are on page 3; saved values wait in the window until the base's own
 * Botao_Salvar writes both. GravadorMensagens collects the messages a click raises and gives the
 * answers queued with responder, so it is created before the window is used.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/dados/Transacao.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "registers/PainelPesquisa.h"
#include "registers/ProcurasEventos.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Base_Fixa.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_Procura.h"
#include "rules/CatalogoEventos.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

// The fixed-base register over a real database: codes, the dated values written with their
// base, the value in force that the calculation reads from them, the deletion of a base that
// events still list, and the fixed-base lookup.
class TstFrmBaseFixa : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Valid only between init and cleanup: outside them the optional is empty and must not be
  // dereferenced.
  bd::Conexao& con() { return modulo->conexao(); }

  // Expects a query that yields one number, such as a COUNT(*), small enough for an int.
  int conta(const QString& sql) { return int(con().valor(sql).inteiro()); }

  // The window loads its rows as it opens, so a slot that wants a base on screen inserts it before
  // calling this.
  std::unique_ptr<TFrm_Cadastro> abre() {
    auto f = std::make_unique<TFrm_Cadastro>(DescricaoBaseFixa());
    f->show();
    return f;
  }
  // Needs a base being inserted or changed, with code and name already filled in. The date is
  // typed as bare digits, day first: "01052020" is 1 May 2020. When the row is refused it stays in
  // edit, and the caller must correct it or click Botao_Cancelar2 before adding another.
  void novoValor(TFrm_Cadastro& f, const char* codigo, const char* data, const char* valor) {
    Botao(&f, "Botao_Novo2")->click();
    Cola(Edicao(&f, "A1"), QString::fromLatin1(codigo));
    Cola(Edicao(&f, "B1"), QStringLiteral("valor fixo"));
    Cola(Edicao(&f, "B2"), QString::fromLatin1(data));
    Cola(Edicao(&f, "B3"), QString::fromLatin1(valor));
    Botao(&f, "Botao_Salvar2")->click();
  }

 private slots:
  // Runs once for the whole class. procura opens its window by class name, so the registrations
  // have to come before it.
  void initTestCase() {
    cad::RegistraJanelasProcura();
    RegistraJanelasEventos();
  }
  // Qt Test calls init and cleanup around each data row too, so the four rows of excluir can each
  // insert base 0001 afresh.
  void init() { modulo.emplace(); }
  void cleanup() { modulo.reset(); }

  void codigo_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("7") << "7"
                       << "0007";
    QTest::newRow("zeros are a code like any other") << "0"
                                                     << "0000";
  }
  void codigo() {
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    GravadorMensagens msgs;
    auto f = abre();
    QCOMPARE(f->windowTitle(), QStringLiteral("Bases de Cálculos Fixas"));
    Botao(f.get(), "Botao_Novo")->click();
    Cola(Edicao(f.get(), "K1"), digitado);
    // Read before Salvar: the zeros are added when the edit is left, so the clerk already sees the
    // key that will be stored.
    QCOMPARE(Edicao(f.get(), "K1")->text(), gravado);
    Cola(Edicao(f.get(), "C1"), QStringLiteral("piso salarial"));
    Botao(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    // The query looks for the padded code, so a base stored as plain "7" would give no name at
    // all. The name comes back in capitals although it was typed in small letters.
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT BASE_FIXA FROM BASE_FIXA WHERE IDBASE_FIXA = :B"),
                        {{"B", gravado}})
                 .texto(),
             QStringLiteral("PISO SALARIAL"));
  }

  // Values kept by date, written with their base by one Salvar; the value in force is the
  // latest not after the date.
  void valoresFixos() {
    GravadorMensagens msgs;
    auto f = abre();
    f->paginas()->setCurrentIndex(3);
    QCOMPARE(f->paginas()->tabText(3), QStringLiteral("Valores Fixos"));
    // No base is loaded or being inserted yet, so a value would have nothing to belong to.
    for (const char* n :
         {"Botao_Novo2", "Botao_Salvar2", "Botao_Alterar2", "Botao_Cancelar2", "Botao_Excluir2"})
      QVERIFY2(!Botao(f.get(), n)->isEnabled(), n);

    f->paginas()->setCurrentIndex(0);
    Botao(f.get(), "Botao_Novo")->click();
    f->paginas()->setCurrentIndex(3);
    // Inserting the base is enough to enable this button, but the click is refused while the base
    // has no code and name. Typing them satisfies it: further down, the same click opens a row
    // although the base has not been saved.
    Botao(f.get(), "Botao_Novo2")->click();
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Atenção, primeiro cadastre a Base de Cálculo Fixa para em "
                                        "seguida cadastrar os valores fixos")});
    msgs.limpar();
    f->paginas()->setCurrentIndex(0);
    Cola(Edicao(f.get(), "K1"), QStringLiteral("1"));
    Cola(Edicao(f.get(), "C1"), QStringLiteral("PISO"));
    f->paginas()->setCurrentIndex(3);
    Botao(f.get(), "Botao_Novo2")->click();
    QCOMPARE(Edicao(f.get(), "B3")->text(), QStringLiteral("0,00"));
    Botao(f.get(), "Botao_Salvar2")->click();  // no code
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Campo Código com preenchimento obrigatório!")});
    // The row refused for lack of a code is still in edit and has to be dropped, because novoValor
    // begins with a new one.
    Botao(f.get(), "Botao_Cancelar2")->click();
    msgs.limpar();
    novoValor(*f, "1", "01012020", "100,00");
    novoValor(*f, "2", "01052020", "120,00");
    // FIXAS is still empty here, so the duplicate "2" is found among the rows held in the window
    // and not by a database key.
    novoValor(*f, "2", "01062020", "130,00");  // a code already listed
    QCOMPARE(
        msgs.textos(),
        QStringList{QStringLiteral("Atenção, esse registro já existe, confirme informações!")});
    Botao(f.get(), "Botao_Cancelar2")->click();
    // Two values have passed their own Salvar, yet none is in the table: only the base's Salvar
    // writes them.
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM FIXAS")), 0);
    f->paginas()->setCurrentIndex(0);
    Botao(f.get(), "Botao_Salvar")->click();
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM FIXAS WHERE IDBASE_FIXA = '0001'")), 2);

    bd::Transacao t(con());
    const auto catalogo = regras::CatalogoEventos::Carrega(t);
    const QString base = QStringLiteral("0001");
    // 30 April is the day before the second value starts, so 100 still holds; on 1 May itself 120
    // applies, so the start date is included; 31 December 2019 comes before both values and gives
    // zero. The direct query and the loaded catalogue must agree on each date.
    for (const auto& [data, valor] : {std::pair{QDate(2020, 4, 30), Dinheiro::deReais(100)},
                                      std::pair{QDate(2020, 5, 1), Dinheiro::deReais(120)},
                                      std::pair{QDate(2019, 12, 31), Dinheiro()}}) {
      QCOMPARE(regras::ValorFixoEmVigor(t, base, data), valor);
      QCOMPARE(catalogo.valorFixoEmVigor(base, data), valor);
    }
  }

  // A value dated on a day that does not exist is refused at its Salvar and stays in edit,
  // as typed, instead of being stored without a date (never in force).
  void dataInexistenteRecusada() {
    GravadorMensagens msgs;
    auto f = abre();
    Botao(f.get(), "Botao_Novo")->click();
    Cola(Edicao(f.get(), "K1"), QStringLiteral("1"));
    Cola(Edicao(f.get(), "C1"), QStringLiteral("PISO"));
    f->paginas()->setCurrentIndex(3);
    novoValor(*f, "1", "31042020", "100,00");
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Atenção, data inválida no campo Data: 31/04/2020!")});
    // nivel({0}) is the level of dated values; it is still inserting, so the refused row was
    // neither dropped nor accepted.
    QCOMPARE(f->nivel({0})->estado(), cad::Estado::Inserindo);
    QCOMPARE(Edicao(f.get(), "B2")->text(), QStringLiteral("31/04/2020"));
    msgs.limpar();
    // Only the date is retyped. The row kept its code, description and amount, so it can be saved
    // as it is.
    Cola(Edicao(f.get(), "B2"), QStringLiteral("30042020"));
    Botao(f.get(), "Botao_Salvar2")->click();
    f->paginas()->setCurrentIndex(0);
    Botao(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(con().valor(QStringLiteral("SELECT D_DATA FROM FIXAS")).data(), QDate(2020, 4, 30));
  }

  void excluir_data() {
    QTest::addColumn<int>("eventos");
    QTest::addColumn<int>("semEvento");  // list rows whose event no longer exists
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("unused: deleted with its values") << 0 << 0 << "Confirma a exclusão ?";
    QTest::newRow("listed only by deleted events: deleted, with those rows")
        << 0 << 2 << "Confirma a exclusão ?";
    // Events 300 and 301 are both in the list, but only 300 exists, so the message counts one
    // record and not two.
    QTest::newRow("listed by one event")
        << 1 << 1
        << "Atenção, exclusão cancelada!\rExiste 1 registro vinculado a este cadastro.\rA base "
           "fixa 0001 está na base de cálculo fixa do evento 300.";
    QTest::newRow("listed by two events")
        << 2 << 0
        << "Atenção, exclusão cancelada!\rExistem 2 registros vinculados a este cadastro.\rA base "
           "fixa 0001 está na base de cálculo fixa do evento 300 (2 ao todo).";
  }
  void excluir() {
    QFETCH(int, eventos);
    QFETCH(int, semEvento);
    QFETCH(QString, mensagem);
    Insere(con(), BaseFixaTeste{.id = "0001", .nome = "PISO"});
    con().executar(
        QStringLiteral("INSERT INTO FIXAS VALUES ('0001', '0001', 'A', '2020-01-01', 10)"));
    // The first ones get a real event, the rest just a list row. With eventos 1 and semEvento 1,
    // event 300 exists and 301 is only named in the list.
    for (int i = 0; i < eventos + semEvento; ++i) {
      const QString evento = QStringLiteral("30%1").arg(i);
      if (i < eventos) Insere(con(), EventoTeste{.id = evento});
      con().executar(QStringLiteral("INSERT INTO EVENTOS_BASEFIXA VALUES (:E, '0001')"),
                     {{"E", evento}});
    }
    GravadorMensagens msgs;
    // Answers yes to the confirmation. Where events still list the base, the refusal is the only
    // message recorded, so the question is not asked at all.
    msgs.responder({true});
    auto f = abre();
    Botao(f.get(), "Botao_Excluir")->click();
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    // One existing event is enough to keep everything: the base, its value and the list rows.
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM BASE_FIXA")), eventos ? 1 : 0);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM FIXAS")), eventos ? 1 : 0);
    // A list row of an event that is gone belongs to no one: it goes with the base, and no row
    // is left naming a base that is gone.
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS_BASEFIXA")),
             eventos ? eventos + semEvento : 0);
  }

  // Deleting a base takes every value row of its code from the database, also one another
  // workstation added after the window loaded the base: a later base of the same code starts
  // without values.
  void excluirValoresDeOutraEstacao() {
    Insere(con(), BaseFixaTeste{.id = "0001", .nome = "PISO"});
    con().executar(
        QStringLiteral("INSERT INTO FIXAS VALUES ('0001', '0001', 'A', '2020-01-01', 10)"));
    GravadorMensagens msgs;
    msgs.responder({true});
    auto f = abre();
    // Fixes the starting point: the window knows one value, so the row added next is one it has
    // never loaded.
    QCOMPARE(f->nivel({0})->quantidade(), 1);
    const std::unique_ptr<bd::Conexao> outra = modulo->outraEstacao();
    outra->executar(
        QStringLiteral("INSERT INTO FIXAS VALUES ('0001', '0002', 'B', '2021-01-01', 20)"));
    outra->fechar();
    Botao(f.get(), "Botao_Excluir")->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão ?")});
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM BASE_FIXA")), 0);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM FIXAS")), 0);
    Botao(f.get(), "Botao_Novo")->click();
    Cola(Edicao(f.get(), "K1"), QStringLiteral("1"));
    Cola(Edicao(f.get(), "C1"), QStringLiteral("OUTRA"));
    Botao(f.get(), "Botao_Salvar")->click();
    // Loads the new base again by its key, so the count of zero comes from the stored rows and not
    // from what the window held.
    f->AbreRegistro({{QStringLiteral("UM"), QStringLiteral("0001")}});
    QCOMPARE(f->nivel({0})->quantidade(), 0);
  }

  // The lookup lists every base, pads a typed code to four and answers CodBaseFixa.
  void procura() {
    Insere(con(), BaseFixaTeste{.id = "0005", .nome = "Piso"});
    Insere(con(), BaseFixaTeste{.id = "0050", .nome = "Teto"});
    // EscolheNaProcura returns only after a choice is made, so the typing has to be queued first;
    // the timer fires once the lookup is running its events.
    QTimer::singleShot(0, [] {
      auto* f =
          qobject_cast<TFrm_Procura*>(RegistroDeJanelas::instancia("TFrm_ProcuraBaseFixa").data());
      QCOMPARE(f->windowTitle(), QStringLiteral("BASES DE CÁLCULOS FIXAS"));
      cad::PainelPesquisa* p = f->painel();
      QCOMPARE(p->modelo()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
               QStringLiteral("Base Fixa"));
      // Clicking the first title searches by code. "5" becomes 0005, which picks that base and not
      // 0050, and Enter ends the lookup.
      p->clicaTitulo(0);
      QTest::keyClicks(p->procura(), QStringLiteral("5"));
      QTest::keyClick(p->procura(), Qt::Key_Return);
    });
    const cad::EscolhaProcura r =
        cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraBaseFixa"), nullptr);
    QCOMPARE(r.codigo, QStringLiteral("0005"));
    // The choice is also left in Global, with the name in capitals although it was stored as
    // "Piso".
    QCOMPARE(Global.CodBaseFixa, QStringLiteral("0005"));
    QCOMPARE(Global.RegistroSelecionado[1], QStringLiteral("PISO"));
  }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstFrmBaseFixa)
#include "tst_frm_base_fixa.moc"
