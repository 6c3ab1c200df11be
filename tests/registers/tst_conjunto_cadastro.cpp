#include <QTest>
#include <functional>

#include "app/dados/ErroBanco.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/uGlobal.h"
#include "registers/ConjuntoCadastro.h"
#include "support/BancoTeste.h"
#include "support/GravadorLog.h"
#include "support/SessaoTeste.h"

using cad::Conjunto;
using cad::Estado;

Q_DECLARE_METATYPE(std::function<void(Conjunto&)>)

// The register row buffer against a real database: a post with its values and each value
// with its references (three levels, as the career plans have).
class TstConjuntoCadastro : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco;
  bd::Conexao& con() { return banco->conexao(); }

  static cad::DescricaoConjunto descricao() {
    cad::DescricaoConjunto ref;
    ref.tabela = QStringLiteral("T_REF");
    ref.sql = QStringLiteral(
        "SELECT IDF, IDC, IDR, N_VALOR FROM T_REF WHERE IDF = :IDF AND IDC = :IDC ORDER BY IDR");
    ref.chave = QStringList{"IDF", "IDC", "IDR"};
    ref.ligacao = {{"IDF", "IDF"}, {"IDC", "IDC"}};
    ref.preencherComZeros.insert(QStringLiteral("IDR"), 2);

    cad::DescricaoConjunto com;
    com.tabela = QStringLiteral("T_COM");
    com.sql = QStringLiteral(
        "SELECT IDF, IDC, DESCRICAO, D_DATA, N_VALOR FROM T_COM WHERE IDF = :IDF ORDER BY IDC");
    com.chave = QStringList{"IDF", "IDC"};
    com.ligacao = {{"IDF", "IDF"}};
    com.preencherComZeros.insert(QStringLiteral("IDC"), 4);
    com.valoresIniciais.insert(QStringLiteral("N_VALOR"), Dinheiro());
    com.detalhes.append(ref);

    cad::DescricaoConjunto f;
    f.tabela = QStringLiteral("T_FUNC");
    f.sql = QStringLiteral(
        "SELECT A.IDF, A.NOME, A.DIGITADO, A.ULTIMO FROM T_FUNC A WHERE A.IDF = :UM");
    f.chave = QStringList{"IDF"};
    f.preencherComZeros.insert(QStringLiteral("IDF"), 4);
    f.detalhes.append(com);
    return f;
  }

  // The rows of an employee with a joined name, a constant and a month record of one row
  // per period, edited with the employee (as the employee register has them).
  static cad::DescricaoConjunto descricaoComMes() {
    cad::DescricaoConjunto mes;
    mes.tabela = QStringLiteral("T_MES");
    mes.sql = QStringLiteral(
        "SELECT M.IDF, M.MES, M.ANO, M.SITUACAO, M.IDC, C.DESCRICAO AS NOME_COM FROM T_MES M "
        "LEFT JOIN T_COM C ON C.IDF = M.IDF AND C.IDC = M.IDC "
        "WHERE M.IDF = :IDF AND M.MES = :MES AND M.ANO = :ANO");
    mes.chave = QStringList{"IDF", "MES", "ANO"};
    mes.ligacao = {{"IDF", "IDF"}, {"MES", "MES"}, {"ANO", "ANO"}};
    mes.umParaUm = true;
    mes.valoresIniciais.insert(QStringLiteral("SITUACAO"), QStringLiteral("ATIVO"));
    mes.buscasNome = {{QStringLiteral("IDC"),
                       QStringLiteral("SELECT DESCRICAO FROM T_COM WHERE IDC = :CODIGO"),
                       QStringLiteral("NOME_COM")}};

    cad::DescricaoConjunto f;
    f.tabela = QStringLiteral("T_FUNC");
    // NOME comes under another name; MES and ANO are the period asked for, never written.
    f.sql = QStringLiteral(
        "SELECT A.IDF, A.NOME AS NOME_FUNC, CAST(:MES AS CHAR(2)) AS MES, "
        "CAST(:ANO AS CHAR(4)) AS ANO, A.DIGITADO, A.ULTIMO FROM T_FUNC A WHERE A.IDF = :UM");
    f.chave = QStringList{"IDF"};
    f.preencherComZeros.insert(QStringLiteral("IDF"), 4);
    // A new employee is taken in the session's period.
    f.aoInserir = [](Conjunto& c) {
      c.definirDireto(QStringLiteral("MES"), Global.PeriodoFolha.mm());
      c.definirDireto(QStringLiteral("ANO"), Global.PeriodoFolha.aaaa());
    };
    f.detalhes.append(mes);
    return f;
  }

  void criaTabelaMes() {
    con().executar(QStringLiteral(
        "CREATE TABLE T_MES (IDF VARCHAR(4) NOT NULL, MES CHAR(2) NOT NULL, ANO CHAR(4) NOT NULL, "
        "SITUACAO VARCHAR(10), IDC VARCHAR(4), PRIMARY KEY (IDF, MES, ANO))"));
  }

  int conta(const char* tabela) {
    return int(con()
                   .valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)))
                   .inteiro());
  }

  // The refusal's text when applying `c`; empty when it applied.
  static QString recusaAoAplicar(Conjunto& c) {
    try {
      c.aplicar();
    } catch (const cad::RecusaAplicacao& e) {
      return e.texto();
    }
    return {};
  }

  // A post 0001 with value 0001 holding references 01 and 02.
  void semeia() {
    con().executar(QStringLiteral("INSERT INTO T_FUNC (IDF, NOME) VALUES ('0001', 'DIRETOR')"));
    con().executar(QStringLiteral(
        "INSERT INTO T_COM (IDF, IDC, DESCRICAO, N_VALOR) VALUES ('0001', '0001', 'BASE', 100)"));
    con().executar(QStringLiteral("INSERT INTO T_REF VALUES ('0001', '0001', '01', 1)"));
    con().executar(QStringLiteral("INSERT INTO T_REF VALUES ('0001', '0001', '02', 2)"));
  }

 private slots:
  void init() {
    PreparaSessaoTeste();
    banco = std::make_unique<BancoTeste>();
    con().executar(QStringLiteral(
        "CREATE TABLE T_FUNC (IDF VARCHAR(4) NOT NULL PRIMARY KEY, NOME VARCHAR(10), "
        "DIGITADO VARCHAR(100), ULTIMO VARCHAR(100))"));
    con().executar(QStringLiteral(
        "CREATE TABLE T_COM (IDF VARCHAR(4) NOT NULL, IDC VARCHAR(4) NOT NULL, DESCRICAO "
        "VARCHAR(50), D_DATA DATE, N_VALOR NUMERIC(15,2), PRIMARY KEY (IDF, IDC))"));
    con().executar(QStringLiteral(
        "CREATE TABLE T_REF (IDF VARCHAR(4) NOT NULL, IDC VARCHAR(4) NOT NULL, IDR VARCHAR(2) NOT "
        "NULL, N_VALOR NUMERIC(15,2), PRIMARY KEY (IDF, IDC, IDR))"));
  }
  void cleanup() { banco.reset(); }

  void abreVazioPeloCodigoInexistente() {
    Conjunto c(con(), descricao());
    c.abrir({{"UM", "0001"}});
    QCOMPARE(c.estado(), Estado::Navegando);
    QVERIFY(c.vazio());
    QVERIFY(c.valor(QStringLiteral("NOME")).nulo());
    QVERIFY(c.detalhe() == nullptr);
  }

  void incluiComCarimboEPreenchimento() {
    Conjunto c(con(), descricao());
    c.abrir({{"UM", "0001"}});
    c.novo();
    QCOMPARE(c.estado(), Estado::Inserindo);
    QCOMPARE(c.texto(QStringLiteral("DIGITADO")), QStringLiteral("529.982.247-25 - USUARIO TESTE"));
    c.definir(QStringLiteral("IDF"), QStringLiteral("7"));
    QCOMPARE(c.texto(QStringLiteral("IDF")), QStringLiteral("0007"));
    // A text longer than its column is never cut in silence: the row is refused naming it.
    c.definir(QStringLiteral("NOME"), QStringLiteral("NOME COMPRIDO DEMAIS"));
    QCOMPARE(c.texto(QStringLiteral("NOME")), QStringLiteral("NOME COMPRIDO DEMAIS"));
    try {
      c.postar();
      QFAIL("a text longer than its column must not post");
    } catch (const cad::ErroPostagem& e) {
      QCOMPARE(e.coluna(), QStringLiteral("NOME"));
      QCOMPARE(e.mensagem(), QStringLiteral("tem 20 caracteres, e a coluna NOME guarda 10"));
    }
    QCOMPARE(c.estado(), Estado::Inserindo);
    c.definir(QStringLiteral("NOME"), QStringLiteral("NOME CURTO"));
    c.postar();
    QVERIFY(c.pendente());
    QCOMPARE(conta("T_FUNC"), 0);  // nothing written before the apply
    QCOMPARE(c.aplicar(), std::nullopt);
    QVERIFY(!c.pendente());
    const auto l = con().primeira(QStringLiteral("SELECT * FROM T_FUNC"));
    QCOMPARE((*l)["IDF"].texto(), QStringLiteral("0007"));
    QCOMPARE((*l)["DIGITADO"].texto(), QStringLiteral("529.982.247-25 - USUARIO TESTE"));
    QVERIFY((*l)["ULTIMO"].nulo());
  }

  void chaveVaziaNaoPosta() {
    Conjunto c(con(), descricao());
    c.abrir({{"UM", "0001"}});
    c.novo();
    c.definir(QStringLiteral("NOME"), QStringLiteral("X"));
    try {
      c.postar();
      QFAIL("an empty key must not post");
    } catch (const cad::ErroPostagem& e) {
      QCOMPARE(e.coluna(), QStringLiteral("IDF"));
    }
    QCOMPARE(c.estado(), Estado::Inserindo);
    // Typed and erased, the key is padded to all zeros: that is the window's business.
    c.definir(QStringLiteral("IDF"), QString(QLatin1String("")));
    QCOMPARE(c.texto(QStringLiteral("IDF")), QStringLiteral("0000"));
  }

  void alteraSoOQueMudouComCarimbo() {
    semeia();
    Conjunto c(con(), descricao());
    c.abrir({{"UM", "0001"}});
    QCOMPARE(c.quantidade(), 1);
    // Another workstation changes the name meanwhile: the key-only update keeps it, since
    // this one does not touch the name.
    c.alterar();
    QCOMPARE(c.texto(QStringLiteral("ULTIMO")), QStringLiteral("529.982.247-25 - USUARIO TESTE"));
    con().executar(QStringLiteral("UPDATE T_FUNC SET NOME = 'OUTRO'"));
    c.postar();
    QCOMPARE(c.aplicar(), std::nullopt);
    const auto l = con().primeira(QStringLiteral("SELECT NOME, ULTIMO FROM T_FUNC"));
    QCOMPARE((*l)["NOME"].texto(), QStringLiteral("OUTRO"));
    QCOMPARE((*l)["ULTIMO"].texto(), QStringLiteral("529.982.247-25 - USUARIO TESTE"));
  }

  // Another workstation saved a column or a row this apply writes after it was read here
  // (the same column of the post, a value or a reference it changes or deletes): the apply
  // is refused in words, writes nothing, and what the other saved stays. A column it leaves
  // alone is no conflict (above).
  void naoDesfazAGravacaoDeOutraEstacao_data() {
    using Muda = std::function<void(Conjunto&)>;
    QTest::addColumn<Muda>("muda");         // this workstation's change
    QTest::addColumn<QString>("outra");     // the other's, committed meanwhile
    QTest::addColumn<QString>("consulta");  // what the other saved, read afterwards
    QTest::addColumn<QString>("guardado");
    QTest::newRow("mesma coluna") << Muda([](Conjunto& c) {
      c.definir(QStringLiteral("NOME"), QStringLiteral("GERENTE"));
    }) << "UPDATE T_FUNC SET NOME = 'SÓCIO'"
                                  << "SELECT NOME FROM T_FUNC"
                                  << "SÓCIO";
    QTest::newRow("valor alterado nas duas") << Muda([](Conjunto& c) {
      Conjunto* com = c.detalhe(0);
      com->alterar();
      com->definir(QStringLiteral("DESCRICAO"), QStringLiteral("NOVA"));
      com->postar();
    }) << "UPDATE T_COM SET DESCRICAO = 'OUTRA'"
                                             << "SELECT DESCRICAO FROM T_COM"
                                             << "OUTRA";
    QTest::newRow("referência excluída aqui, alterada lá")
        << Muda([](Conjunto& c) { c.detalhe(0)->detalhe(0)->excluir(); })
        << "UPDATE T_REF SET N_VALOR = 9 WHERE IDR = '01'"
        << "SELECT COUNT(*) FROM T_REF"
        << "2";
  }
  void naoDesfazAGravacaoDeOutraEstacao() {
    using Muda = std::function<void(Conjunto&)>;
    QFETCH(Muda, muda);
    QFETCH(QString, outra);
    QFETCH(QString, consulta);
    QFETCH(QString, guardado);
    semeia();
    Conjunto c(con(), descricao());
    c.abrir({{"UM", "0001"}});
    c.alterar();
    muda(c);
    c.postar();
    bd::Conexao outraEstacao;
    outraEstacao.abrir(banco->parametros());
    outraEstacao.executar(outra);
    const QString recusa = recusaAoAplicar(c);
    QCOMPARE(recusa, MensagemRegistroAlterado(QStringLiteral("este registro")));
    QCOMPARE(con().valor(consulta).texto(), guardado);
    QVERIFY(con().valor(QStringLiteral("SELECT ULTIMO FROM T_FUNC")).nulo());
  }

  void cancelaVoltaAoQueEra() {
    semeia();
    Conjunto c(con(), descricao());
    c.abrir({{"UM", "0001"}});
    c.alterar();
    c.definir(QStringLiteral("NOME"), QStringLiteral("MUDADO"));
    c.cancelar();
    QCOMPARE(c.texto(QStringLiteral("NOME")), QStringLiteral("DIRETOR"));
    QVERIFY(c.texto(QStringLiteral("ULTIMO")).isEmpty());
    c.novo();
    c.cancelar();
    QCOMPARE(c.quantidade(), 1);
    QVERIFY(!c.pendente());
  }

  // The refused row is taken up again as what it is, a new row: its key can be corrected,
  // and nobody is stamped as having changed it.
  void chaveRepetidaFalhaNaAplicacaoEFicaPendente() {
    criaTabelaMes();
    semeia();
    Conjunto c(con(), descricaoComMes());
    c.abrir({{"UM", "0002"}, {"MES", "01"}, {"ANO", "2020"}});
    c.novo();
    c.definir(QStringLiteral("IDF"), QStringLiteral("1"));
    c.postar();
    const auto erro = c.aplicar();
    QVERIFY(erro.has_value());
    QVERIFY2(erro->chaveRepetida(), qPrintable(erro->texto()));
    QVERIFY(c.pendente());
    QCOMPARE(c.estado(), Estado::Navegando);
    c.retomar();
    QCOMPARE(c.estado(), Estado::Inserindo);
    QCOMPARE(c.detalhe(0)->estado(), Estado::Inserindo);
    QVERIFY(c.valor(QStringLiteral("ULTIMO")).nulo());
    // Corrected, the same pending insert goes through.
    c.definir(QStringLiteral("IDF"), QStringLiteral("2"));
    c.postar();
    QCOMPARE(c.aplicar(), std::nullopt);
    QCOMPARE(conta("T_FUNC"), 2);
    QCOMPARE(con().valor(QStringLiteral("SELECT IDF FROM T_MES")).texto(), QStringLiteral("0002"));
    QVERIFY(con().valor(QStringLiteral("SELECT ULTIMO FROM T_FUNC WHERE IDF = '0002'")).nulo());
    // A new row edited before it was ever stored carries no change stamp either.
    c.novo();
    c.definir(QStringLiteral("IDF"), QStringLiteral("3"));
    c.postar();
    c.alterar();
    QVERIFY(c.valor(QStringLiteral("ULTIMO")).nulo());
  }

  // A stored row whose change failed is being changed again; cancelling it then gives back
  // what is stored.
  void alteracaoRecusadaRetomadaEmEdicao() {
    semeia();
    cad::DescricaoConjunto d = descricao();
    d.detalhes.clear();
    Conjunto c(con(), d);
    c.abrir({{"UM", "0001"}});
    c.alterar();
    c.definir(QStringLiteral("NOME"), QStringLiteral("GERENTE"));
    c.postar();
    con().executar(QStringLiteral("DELETE FROM T_REF"));
    con().executar(QStringLiteral("DELETE FROM T_COM"));
    con().executar(QStringLiteral("DELETE FROM T_FUNC"));
    // The row deleted at another workstation is said in words; nothing is written.
    const QString recusa = recusaAoAplicar(c);
    QCOMPARE(recusa, MensagemRegistroExcluido(QStringLiteral("este registro")));
    c.retomar();
    QCOMPARE(c.estado(), Estado::Editando);
    QCOMPARE(c.texto(QStringLiteral("NOME")), QStringLiteral("GERENTE"));
    c.cancelar();
    QCOMPARE(c.texto(QStringLiteral("NOME")), QStringLiteral("DIRETOR"));
  }

  void detalhesEmDoisNiveisGravadosComOMestre() {
    Conjunto c(con(), descricao());
    c.abrir({{"UM", "0009"}});
    c.novo();
    Conjunto* com = c.detalhe(0);
    QVERIFY(com);
    com->novo();
    QCOMPARE(com->valor(QStringLiteral("N_VALOR")).dinheiro(), Dinheiro());
    com->definir(QStringLiteral("IDC"), QStringLiteral("3"));
    com->definir(QStringLiteral("D_DATA"), QDate(2020, 1, 1));
    com->definir(QStringLiteral("N_VALOR"), Dinheiro::deCentavos(123456));
    com->postar();
    Conjunto* ref = com->detalhe(0);
    ref->novo();
    ref->definir(QStringLiteral("IDR"), QStringLiteral("1"));
    ref->postar();
    // The master's key is typed after its details were added: they follow it.
    c.definir(QStringLiteral("IDF"), QStringLiteral("9"));
    c.definir(QStringLiteral("NOME"), QStringLiteral("CHEFE"));
    c.postar();
    QCOMPARE(conta("T_COM"), 0);
    QCOMPARE(c.aplicar(), std::nullopt);
    QCOMPARE(con().valor(QStringLiteral("SELECT IDF || IDC FROM T_COM")).texto(),
             QStringLiteral("00090003"));
    QCOMPARE(con().valor(QStringLiteral("SELECT IDF || IDC || IDR FROM T_REF")).texto(),
             QStringLiteral("0009000301"));
    QCOMPARE(con().valor(QStringLiteral("SELECT N_VALOR FROM T_COM")).dinheiro(),
             Dinheiro::deCentavos(123456));

    // Loaded again, the three levels come back.
    Conjunto d(con(), descricao());
    d.abrir({{"UM", "0009"}});
    QCOMPARE(d.detalhe(0)->quantidade(), 1);
    QCOMPARE(d.detalhe(0)->detalhe(0)->quantidade(), 1);
  }

  void falhaNoDetalheNaoGravaNada() {
    Conjunto c(con(), descricao());
    c.abrir({{"UM", "0005"}});
    c.novo();
    c.definir(QStringLiteral("IDF"), QStringLiteral("5"));
    c.postar();
    Conjunto* com = c.detalhe(0);
    for (int i = 0; i < 2; ++i) {  // two values with the same code
      com->novo();
      com->definir(QStringLiteral("IDC"), QStringLiteral("1"));
      com->postar();
    }
    QVERIFY(c.aplicar().has_value());
    QCOMPARE(conta("T_FUNC"), 0);
    QCOMPARE(conta("T_COM"), 0);
  }

  void excluirMestreLevaOsDetalhes() {
    semeia();
    Conjunto c(con(), descricao());
    c.abrir({{"UM", "0001"}});
    c.excluir();
    QVERIFY(c.vazio());
    QCOMPARE(conta("T_REF"), 2);
    QCOMPARE(c.aplicar(), std::nullopt);
    QCOMPARE(conta("T_FUNC"), 0);
    QCOMPARE(conta("T_COM"), 0);
    QCOMPARE(conta("T_REF"), 0);
  }

  void excluirDetalheEAlterarNeto() {
    semeia();
    Conjunto c(con(), descricao());
    c.abrir({{"UM", "0001"}});
    c.alterar();
    Conjunto* ref = c.detalhe(0)->detalhe(0);
    QCOMPARE(ref->quantidade(), 2);
    ref->irPara(1);
    ref->excluir();
    ref->irPara(0);
    ref->alterar();
    ref->definir(QStringLiteral("N_VALOR"), Dinheiro::deCentavos(-1));
    ref->postar();
    c.postar();
    QCOMPARE(c.aplicar(), std::nullopt);
    QCOMPARE(conta("T_REF"), 1);
    QCOMPARE(con().valor(QStringLiteral("SELECT N_VALOR FROM T_REF")).dinheiro(),
             Dinheiro::deCentavos(-1));
  }

  void desfazerPendenciasRecarrega() {
    semeia();
    Conjunto c(con(), descricao());
    c.abrir({{"UM", "0001"}});
    c.excluir();
    c.desfazerPendencias();
    QCOMPARE(c.quantidade(), 1);
    QVERIFY(!c.pendente());
    QCOMPARE(c.detalhe(0)->detalhe(0)->quantidade(), 2);
  }

  void gravaSoAsColunasDaTabelaComSeusNomes() {
    criaTabelaMes();
    Conjunto c(con(), descricaoComMes());
    c.abrir({{"UM", "0003"}, {"MES", "01"}, {"ANO", "2020"}});
    QVERIFY(c.gravavel(QStringLiteral("NOME_FUNC")));
    QVERIFY(!c.gravavel(QStringLiteral("MES")));
    c.novo();
    c.definir(QStringLiteral("IDF"), QStringLiteral("3"));
    c.definir(QStringLiteral("NOME_FUNC"), QStringLiteral("ANA"));
    QVERIFY(!c.detalhe(0)->gravavel(QStringLiteral("NOME_COM")));
    c.postar();
    QCOMPARE(c.aplicar(), std::nullopt);
    QCOMPARE(con().valor(QStringLiteral("SELECT NOME FROM T_FUNC WHERE IDF = '0003'")).texto(),
             QStringLiteral("ANA"));
  }

  void mesDeUmaLinhaAcompanhaOMestre() {
    criaTabelaMes();
    semeia();
    Conjunto c(con(), descricaoComMes());
    const bd::Parametros chave{{"UM", "0002"}, {"MES", "01"}, {"ANO", "2020"}};
    c.abrir(chave);
    // A new employee comes with its month record, in insert state, with its defaults.
    c.novo();
    Conjunto* mes = c.detalhe(0);
    QCOMPARE(mes->quantidade(), 1);
    QCOMPARE(mes->estado(), Estado::Inserindo);
    QCOMPARE(mes->texto(QStringLiteral("SITUACAO")), QStringLiteral("ATIVO"));
    c.definir(QStringLiteral("IDF"), QStringLiteral("2"));
    mes->definir(QStringLiteral("IDC"), QStringLiteral("0001"));
    QCOMPARE(mes->texto(QStringLiteral("NOME_COM")), QStringLiteral("BASE"));  // fetched by code
    mes->definir(QStringLiteral("IDC"), QStringLiteral("0099"));
    QVERIFY(mes->valor(QStringLiteral("NOME_COM")).nulo());
    c.postar();
    QCOMPARE(mes->estado(), Estado::Navegando);
    QCOMPARE(c.aplicar(), std::nullopt);
    QCOMPARE(con().valor(QStringLiteral("SELECT IDF || MES || ANO || SITUACAO FROM T_MES")).texto(),
             QStringLiteral("0002012020ATIVO"));

    // Another period has no month record yet: editing appends one; cancelling drops it.
    c.abrir({{"UM", "0002"}, {"MES", "02"}, {"ANO", "2020"}});
    QVERIFY(c.detalhe(0)->vazio());
    c.alterar();
    QCOMPARE(c.detalhe(0)->estado(), Estado::Inserindo);
    c.cancelar();
    QVERIFY(c.detalhe(0)->vazio());
    QVERIFY(!c.pendente());

    // Editing the employee edits its month record with it.
    c.abrir(chave);
    c.alterar();
    QCOMPARE(c.detalhe(0)->estado(), Estado::Editando);
    c.detalhe(0)->definir(QStringLiteral("SITUACAO"), QStringLiteral("SUSTADO"));
    c.postar();
    QCOMPARE(c.aplicar(), std::nullopt);
    QCOMPARE(con().valor(QStringLiteral("SELECT SITUACAO FROM T_MES")).texto(),
             QStringLiteral("SUSTADO"));
  }

  void chaveRepetidaNoDetalheTemSuaMensagem() {
    semeia();
    cad::DescricaoConjunto d = descricao();
    d.detalhes[0].chaveUnica = true;
    d.detalhes[0].mensagemDuplicada = QStringLiteral("Atenção, comissão repetida");
    Conjunto c(con(), d);
    c.abrir({{"UM", "0001"}});
    c.alterar();
    Conjunto* com = c.detalhe(0);
    com->novo();
    com->definir(QStringLiteral("IDC"), QStringLiteral("1"));
    try {
      com->postar();
      QFAIL("a repeated key must not post");
    } catch (const cad::ErroPostagem& e) {
      QCOMPARE(e.motivo(), cad::ErroPostagem::Motivo::ChaveRepetida);
      QCOMPARE(e.mensagem(), QStringLiteral("Atenção, comissão repetida"));
    }
    com->definir(QStringLiteral("IDC"), QStringLiteral("2"));
    com->postar();
    QCOMPARE(com->quantidade(), 2);
  }

  // A save or delete of a row that another workstation deleted or re-keyed meanwhile is not
  // shown as done: the apply is refused in words, writes nothing and is logged.
  void linhaSumidaNaoContaComoGravada_data() {
    QTest::addColumn<bool>("excluindo");
    QTest::addColumn<QString>("outraEstacao");
    QTest::newRow("alteração de linha excluída") << false << QStringLiteral("DELETE FROM T_FUNC");
    QTest::newRow("alteração de linha com outra chave")
        << false << QStringLiteral("UPDATE T_FUNC SET IDF = '0002'");
    QTest::newRow("exclusão de linha excluída") << true << QStringLiteral("DELETE FROM T_FUNC");
  }
  void linhaSumidaNaoContaComoGravada() {
    QFETCH(bool, excluindo);
    QFETCH(QString, outraEstacao);
    con().executar(QStringLiteral("INSERT INTO T_FUNC (IDF, NOME) VALUES ('0001', 'DIRETOR')"));
    cad::DescricaoConjunto d = descricao();
    d.detalhes.clear();
    Conjunto c(con(), d);
    c.abrir({{"UM", "0001"}});
    con().executar(outraEstacao);
    if (excluindo) {
      c.excluir();
    } else {
      c.alterar();
      c.definir(QStringLiteral("NOME"), QStringLiteral("GERENTE"));
      c.postar();
    }
    GravadorLog log;
    const QString recusa = recusaAoAplicar(c);
    QCOMPARE(recusa, MensagemRegistroExcluido(QStringLiteral("este registro")));
    QVERIFY(c.pendente());
    QVERIFY2(log.contem(QStringLiteral("folha.cadastros"),
                        {QStringLiteral("T_FUNC"), QStringLiteral("excluída em outra estação")}),
             qPrintable(log.tudo()));
    QCOMPARE(
        con().valor(QStringLiteral("SELECT COUNT(*) FROM T_FUNC WHERE NOME = 'GERENTE'")).inteiro(),
        0);
  }

  void falhaDeGravacaoRegistraOTextoDoBanco() {
    semeia();
    Conjunto c(con(), descricao());
    c.abrir({{"UM", "0002"}});
    c.novo();
    c.definir(QStringLiteral("IDF"), QStringLiteral("1"));
    c.postar();
    GravadorLog log;
    const auto erro = c.aplicar();
    QVERIFY(erro.has_value());
    // The engine's own text and its codes.
    QVERIFY(log.contem(
        QStringLiteral("folha.cadastros"),
        {QStringLiteral("Gravação em T_FUNC"), erro->texto(), QStringLiteral("códigos")}));
  }
};

QTEST_APPLESS_MAIN(TstConjuntoCadastro)
#include "tst_conjunto_cadastro.moc"
