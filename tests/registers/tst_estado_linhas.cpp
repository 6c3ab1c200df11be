/*
 * Table-driven checks that build an EstadoLinhas from a state, a has-row flag and a lock flag and
 * compare its answers with literals. Qt Test calls each slot ending in _data first, then runs the
 * slot of the same name once per row, so the names and types given to QFETCH must match the
 * columns. The slots share no members and touch no database, so their order does not matter.
 */
#include <QTest>

#include "registers/EstadoLinhas.h"

using cad::Acao;
using cad::Estado;
using cad::EstadoLinhas;
using cad::TipoControle;

// addColumn and QFETCH carry these enums through Qt's meta-type system, which this macro makes
// them known to. It has to stand outside any namespace, hence the full names.
Q_DECLARE_METATYPE(cad::Acao)
Q_DECLARE_METATYPE(cad::Estado)
Q_DECLARE_METATYPE(cad::TipoControle)

// The rows' states of a register, without a window: what each state allows, where each
// action leads, which controls take input and what the caption says.
class TstEstadoLinhas : public QObject {
  Q_OBJECT

 private slots:
  void transicoes_data() {
    QTest::addColumn<Estado>("estado");
    QTest::addColumn<bool>("temLinha");
    QTest::addColumn<bool>("bloqueado");
    QTest::addColumn<Acao>("acao");
    QTest::addColumn<bool>("permitida");
    QTest::addColumn<Estado>("destino");
    const auto N = Estado::Navegando, I = Estado::Inserindo, E = Estado::Editando,
               F = Estado::Fechado;
    QTest::newRow("navegando: Novo insere") << N << true << false << Acao::Novo << true << I;
    QTest::newRow("navegando: Alterar edita") << N << true << false << Acao::Alterar << true << E;
    QTest::newRow("navegando: Excluir fica") << N << true << false << Acao::Excluir << true << N;
    // Fechar leads back to Navegando here, not to Fechado: the destination alone does not tell
    // that the register was closed.
    QTest::newRow("navegando: Fechar") << N << true << false << Acao::Fechar << true << N;
    QTest::newRow("navegando: sem Salvar") << N << true << false << Acao::Salvar << false << N;
    QTest::newRow("navegando: sem Cancelar") << N << true << false << Acao::Cancelar << false << N;
    QTest::newRow("vazio: Novo") << N << false << false << Acao::Novo << true << I;
    // Permission and destination are separate answers. With no row, Alterar is refused, yet its
    // destination is still Editando, so code that moves between states has to ask permite first.
    QTest::newRow("vazio: sem Alterar") << N << false << false << Acao::Alterar << false << E;
    QTest::newRow("vazio: sem Excluir") << N << false << false << Acao::Excluir << false << N;
    QTest::newRow("fechado: Fechar") << F << false << false << Acao::Fechar << true << F;
    QTest::newRow("inserindo: Salvar navega") << I << true << false << Acao::Salvar << true << N;
    QTest::newRow("inserindo: Cancelar navega")
        << I << true << false << Acao::Cancelar << true << N;
    QTest::newRow("inserindo: sem Novo") << I << true << false << Acao::Novo << false << I;
    QTest::newRow("inserindo: sem Fechar") << I << true << false << Acao::Fechar << false << I;
    QTest::newRow("editando: Salvar navega") << E << true << false << Acao::Salvar << true << N;
    QTest::newRow("editando: sem Alterar") << E << true << false << Acao::Alterar << false << E;
    QTest::newRow("editando: sem Excluir") << E << true << false << Acao::Excluir << false << E;
    // The lock refuses Novo, which needs no row, and in the next case Salvar in the middle of an
    // insertion. The destinations stay those of an unlocked register.
    QTest::newRow("bloqueado: sem Novo") << N << true << true << Acao::Novo << false << I;
    QTest::newRow("bloqueado: sem Salvar") << I << true << true << Acao::Salvar << false << N;
  }
  void transicoes() {
    QFETCH(Estado, estado);
    QFETCH(bool, temLinha);
    QFETCH(bool, bloqueado);
    QFETCH(Acao, acao);
    QFETCH(bool, permitida);
    QFETCH(Estado, destino);
    const EstadoLinhas e(estado, temLinha, bloqueado);
    // Both answers are checked for refused actions too, so destino must give a result for them. A
    // failed QCOMPARE leaves the slot, so the destination goes unchecked when the permission is
    // already wrong.
    QCOMPARE(e.permite(acao), permitida);
    QCOMPARE(e.destino(acao), destino);
  }

  void controles_data() {
    QTest::addColumn<Estado>("estado");
    QTest::addColumn<bool>("bloqueado");
    QTest::addColumn<TipoControle>("tipo");
    QTest::addColumn<bool>("editavel");
    const auto N = Estado::Navegando, I = Estado::Inserindo, E = Estado::Editando;
    QTest::newRow("navegando: campo") << N << false << TipoControle::Campo << false;
    QTest::newRow("navegando: chave") << N << false << TipoControle::Chave << false;
    QTest::newRow("inserindo: chave") << I << false << TipoControle::Chave << true;
    QTest::newRow("inserindo: lista") << I << false << TipoControle::Lista << true;
    // The key takes input only while inserting: the same control gives true for Inserindo and
    // false for Editando, where the row is already stored under it.
    QTest::newRow("editando: chave guardada") << E << false << TipoControle::Chave << false;
    QTest::newRow("editando: marcacao") << E << false << TipoControle::Marcacao << true;
    QTest::newRow("bloqueado: campo") << E << true << TipoControle::Campo << false;
    QTest::newRow("bloqueado: chave") << I << true << TipoControle::Chave << false;
  }
  void controles() {
    QFETCH(Estado, estado);
    QFETCH(bool, bloqueado);
    QFETCH(TipoControle, tipo);
    QFETCH(bool, editavel);
    // The has-row flag is fixed at true, so this table says nothing about controls of an empty
    // register.
    QCOMPARE(EstadoLinhas(estado, true, bloqueado).editavel(tipo), editavel);
  }

  void tipoDoControle_data() {
    QTest::addColumn<bool>("marcacao");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<TipoControle>("tipo");
    QTest::newRow("chave") << false << "K1" << TipoControle::Chave;
    // The letter's case is ignored for the key: k1 matches the letter K given by the caller.
    QTest::newRow("minuscula") << false << "k1" << TipoControle::Chave;
    QTest::newRow("campo") << false << "C3J" << TipoControle::Campo;
    QTest::newRow("lista") << false << "L2" << TipoControle::Lista;
    // A name that starts with neither letter falls to Lista, and so does an empty one, which has
    // no first letter to read.
    QTest::newRow("sem nome") << false << "" << TipoControle::Lista;
    // The check-box flag is decided before the name: K9 would otherwise be a key.
    QTest::newRow("marcacao com letra de chave") << true << "K9" << TipoControle::Marcacao;
  }
  void tipoDoControle() {
    QFETCH(bool, marcacao);
    QFETCH(QString, nome);
    QFETCH(TipoControle, tipo);
    QCOMPARE(cad::TipoDoControle(marcacao, nome, u'K', u'C'), tipo);
  }

  void sufixoTitulo() {
    // Browsing adds nothing to the caption. QString compares null and empty strings as equal, so
    // either passes.
    QCOMPARE(EstadoLinhas(Estado::Navegando, true).sufixoTitulo(), QString());
    QCOMPARE(EstadoLinhas(Estado::Inserindo, true).sufixoTitulo(), QStringLiteral(" - Incluindo"));
    QCOMPARE(EstadoLinhas(Estado::Editando, true).sufixoTitulo(), QStringLiteral(" - Alterando"));
    QVERIFY(EstadoLinhas(Estado::Navegando, true).pesquisasVisiveis());
    QVERIFY(!EstadoLinhas(Estado::Editando, true).pesquisasVisiveis());
  }
};

// Runs on a QCoreApplication, so no display is needed; widgets could not be created here. The moc
// include below is required because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TstEstadoLinhas)
#include "tst_estado_linhas.moc"
