#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/dados/CausaDoMotor.h"
#include "app/janelas/uFrm_AtualizaBancoDados.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "consignments/Credores.h"
#include "consignments/janelas/uFrm_ConsignadosImportarGrupoFasitec.h"
#include "employees/CalculoServidor.h"
#include "employees/uFrm_Servidores.h"
#include "imports/ComumImportacoes.h"
#include "imports/CopiaBancoAntigo.h"
#include "imports/janelas/uFrm_ImportaDados.h"
#include "imports/janelas/uFrm_ImportaOrcamentoSistemaNovo.h"
#include "imports/planilhas/janelas/uFrm_SICAP_Importar_Mensal.h"
#include "payroll/ferramentas/janelas/uFrm_LancarEvento.h"
#include "payroll/janelas/uFrm_AtualizarFolha.h"
#include "payroll/janelas/uFrm_ExcluiFolha.h"
#include "payroll/janelas/uFrm_ExcluiRubrica.h"
#include "registers/CadastroParametros.h"
#include "registers/CadastroSimples.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Cadastro.h"
#include "returns/janelas/uFrm_Escolaridade.h"
#include "support/BancoTeste.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ServidorFirebirdTeste.h"
#include "support/SessaoTeste.h"

namespace {

// A writer as the clerk starts it: its window, worked through its controls.
using Escreve = std::function<void(GravadorMensagens&)>;
// What the database holds before the writer runs (through the server, on another
// workstation's attachment).
using Prepara = std::function<void(bd::Conexao&)>;

const QString kConfusas = QStringLiteral(
    "Atenção, esse registro tem informações confusas, confirme informações ou cancele "
    "procedimento!");

// The employee register's own rows: what a save of a bond requires.
void cadastrosDoServidor(bd::Conexao& c) {
  for (const char* s :
       {"INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('1', 'EFETIVO')",
        "INSERT INTO ESCOLARIDADE (IDESCOLARIDADE, ESCOLARIDADE) VALUES ('1', 'MEDIO')",
        "INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0001', 'PROFESSOR')",
        "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'ESCOLA')",
        "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0012', 'EDUCACAO')",
        "INSERT INTO USUARIOS (IDUSUARIO, USUARIO) VALUES ('0001', 'USUARIO TESTE')",
        "INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0001', '0012')"})
    c.executar(QString::fromLatin1(s));
  Insere(c, PeriodoTeste{.mes = "01", .situacao = "ABERTA", .mesSefip = "12", .anoSefip = "2020"});
  Insere(c, ServidorTeste{.id = "00000001", .nome = "ANA"});
  Insere(c,
         MensalTeste{.servidor = "00000001", .cargo = "0001", .centro = "0012", .locacao = "0001"});
  c.executar(
      QStringLiteral("UPDATE SERVIDORES SET CPF = '529.982.247-25', PISPASEP = '120.53856.40.0', "
                     "D_NASCIMENTO = '1980-06-15', TITULO = '00000000000000001234', MAE = 'JOANA', "
                     "IDESCOLARIDADE = '1' WHERE IDSERVIDOR = '00000001'"));
  c.executar(QStringLiteral(
      "UPDATE MENSAL SET SITUACAOFUNCIONAL = 'TRABALHANDO' WHERE IDSERVIDOR = '00000001'"));
}

// Three employees of period `mes`/2020 with a typed credit of event 302 each.
void tresServidores(bd::Conexao& c, const char* mes) {
  Insere(c, EventoTeste{.id = QStringLiteral("302"), .nome = QStringLiteral("GRATIFICACAO")});
  for (const char* id : {"00000001", "00000002", "00000003"}) {
    Insere(c, ServidorTeste{.id = QString::fromLatin1(id)});
    Insere(c, MensalTeste{.servidor = QString::fromLatin1(id), .mes = QString::fromLatin1(mes)});
    Insere(c, LancamentoTeste{.servidor = QString::fromLatin1(id),
                              .mes = QString::fromLatin1(mes),
                              .evento = QStringLiteral("302"),
                              .valor = Dinheiro::deReais(100),
                              .automatica = QStringLiteral("N")});
  }
}

// Period 03/2020, to be generated from 02/2020 where three employees are.
void marcoDeFevereiro(bd::Conexao& c) {
  Insere(c, PeriodoTeste{.mes = "02", .situacao = "ABERTA"});
  Insere(c, PeriodoTeste{.mes = "03",
                         .situacao = "ABERTA",
                         .mesInformacao = "02",
                         .anoInformacao = "2020",
                         .mesSefip = "03",
                         .anoSefip = "2020"});
  tresServidores(c, "02");
  Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("03"), Global.PeriodoFolha.aaaa());
}

// A file of the program folder.
QString arquivoNaPasta(const QString& nome) {
  return QDir(Global.PastaSistema).filePath(nome);
}
void escreve(const QString& nome, const QByteArray& bytes) {
  QFile f(arquivoNaPasta(nome));
  if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(nome));
  f.write(bytes);
}

std::unique_ptr<TFrm_AtualizarFolha> atualizacao(const QString& modo) {
  auto d = std::make_unique<TFrm_AtualizarFolha>();
  Global.ModoFolha = modo;
  Global.AtualizacaoAutomatica = false;
  d->show();
  QCoreApplication::processEvents();
  return d;
}

}  // namespace

Q_DECLARE_METATYPE(Escreve)
Q_DECLARE_METATYPE(Prepara)

// Every writer of the system, with its connection cut by the server inside its write (the
// attachment deleted while the statement runs, as an administrator's disconnect or a server
// stopping does): the clerk is told that the connection was lost, what was written and what
// was not, and what to do; never "informações confusas", never the engine's text. The
// database then holds what the message says. Through the private server of the network tests.
class TstEscritoresConexaoPerdida : public QObject {
  Q_OBJECT

  std::optional<ServidorFirebirdTeste> servidor;
  std::optional<BancoTeste> banco;
  std::optional<TdmPrincipal> dm;
  TdmPrincipal* anterior = nullptr;
  bd::Conexao outra;

  qint64 conta(const QString& sql) { return outra.valor(sql).inteiro(); }

 private slots:
  void initTestCase() { cad::RegistraJanelasProcura(); }

  void init() {
    EXIGE_SERVIDOR_FIREBIRD(s);
    servidor = s;
    banco.emplace();
    banco->fechar();  // the server takes the file over
    PreparaSessaoTeste(banco->pasta());
    dm.emplace();
    dm->TavorConnection.abrir(s.parametros(banco->arquivo()));
    anterior = dmPrincipal;
    dmPrincipal = &*dm;
    outra.abrir(s.parametros(banco->arquivo()));
  }
  void cleanup() {
    srv::RegistraCalculoServidor({});
    if (dm) dm->TavorConnection.fechar();
    dmPrincipal = anterior;
    dm.reset();
    outra.fechar();
    banco.reset();
  }

  void conexaoPerdidaNaGravacao_data() {
    QTest::addColumn<Prepara>("prepara");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("quando");
    QTest::addColumn<Escreve>("escreve");
    QTest::addColumn<QStringList>("diz");
    QTest::addColumn<QString>("contagem");
    QTest::addColumn<int>("esperada");

    QTest::newRow("cadastro de bancos: Salvar")
        << Prepara([](bd::Conexao&) {}) << "BANCOS"
        << "INSERT" << Escreve([](GravadorMensagens&) {
             auto f = AbreComoOMenu(std::make_unique<TFrm_Cadastro>(
                 cad::DescricaoCodigoNome(QStringLiteral("TFrm_Bancos"))));
             Clica(f.get(), "Botao_Novo");
             Digita(EdicaoDe(f.get(), QStringLiteral("K1")), QStringLiteral("7"));
             Digita(EdicaoDe(f.get(), QStringLiteral("C1")), QStringLiteral("BANCO SETE"));
             Clica(f.get(), "Botao_Salvar");
           })
        << QStringList{"a gravação deste registro não terminou",
                       "Nada foi gravado: o registro continua como estava.",
                       "Feche o sistema, entre de novo e grave-o outra vez."}
        << "SELECT COUNT(*) FROM BANCOS" << 0;

    QTest::newRow("Parâmetros: fechando a folha 01/2020")
        << Prepara(
               [](bd::Conexao& c) { Insere(c, PeriodoTeste{.mes = "01", .situacao = "ABERTA"}); })
        << "PARAMETROS"
        << "UPDATE" << Escreve([](GravadorMensagens&) {
             auto f = AbreComoOMenu(std::make_unique<TFrm_Cadastro>(cad::DescricaoParametros()));
             Clica(f.get(), "Botao_Alterar");
             Escolhe(ListaDe(f.get(), QStringLiteral("C6")), QStringLiteral("FECHADA"));
             Clica(f.get(), "Botao_Salvar");
           })
        << QStringList{"não terminou", "Nada foi gravado: o registro continua como estava."}
        << "SELECT COUNT(*) FROM PARAMETROS WHERE SITUACAO = 'ABERTA'" << 1;

    QTest::newRow("cadastro de servidores: dependente incluído")
        << Prepara(cadastrosDoServidor) << "DEPENDENTES"
        << "INSERT" << Escreve([](GravadorMensagens&) {
             srv::RegistraCalculoServidor([](cad::Conjunto&, const srv::PeriodoEAjustes&) {});
             TFrm_Servidores f;
             f.show();
             f.AbreRegistro({{QStringLiteral("UM"), QStringLiteral("00000001")}});
             f.AtivaDesativa();
             Clica(&f, "Botao_Alterar");
             Clica(&f, "Botao_Novo2");
             Cola(EdicaoDe(&f, QStringLiteral("A1")), QStringLiteral("2"));
             Cola(EdicaoDe(&f, QStringLiteral("B1")), QStringLiteral("LUCAS"));
             Cola(EdicaoDe(&f, QStringLiteral("B4")), QStringLiteral("10/03/2015"));
             Clica(&f, "Botao_Salvar2");
             Clica(&f, "Botao_Salvar");
           })
        << QStringList{"a gravação do servidor 00000001 - ANA não terminou",
                       "Nada foi gravado: o registro continua como estava."}
        << "SELECT COUNT(*) FROM DEPENDENTES" << 0;

    QTest::newRow("Lançar Evento Complementar")
        << Prepara([](bd::Conexao& c) {
             Insere(c, PeriodoTeste{.mes = "01", .situacao = "ABERTA"});
             Insere(c, EventoTeste{.id = QStringLiteral("050"), .nome = QStringLiteral("GRAT")});
             c.executar(QStringLiteral(
                 "UPDATE EVENTOS SET PRIORIDADE = 7, AUTOMATICO = 'N' WHERE IDEVENTO = '050'"));
             Insere(c, ServidorTeste{.id = QStringLiteral("00000001")});
             Insere(c, MensalTeste{.servidor = QStringLiteral("00000001")});
           })
        << "FINANCEIRO"
        << "INSERT" << Escreve([](GravadorMensagens&) {
             TFrm_LancarEvento j;
             Edicao(&j, "Campo1")->setText(QStringLiteral("050"));
             Edicao(&j, "Campo2")->setText(QStringLiteral("GRAT"));
             Edicao(&j, "L_Tipo")->setText(QStringLiteral("C"));
             Edicao(&j, "L_Automatica")->setText(QStringLiteral("N"));
             Edicao(&j, "Senha")->setText(Global.SenhaOperador);
             Cola(Edicao(&j, "Campo14"), QStringLiteral("20"));
             Clica(&j, "Botao_Imprimir");
           })
        << QStringList{"o lançamento do evento 050 na folha 01/2020 não terminou",
                       "Nenhum lançamento foi gravado", "lance o evento de novo"}
        << "SELECT COUNT(*) FROM FINANCEIRO WHERE IDEVENTO = '050'" << 0;

    QTest::newRow("Exclui Folha Atual")
        << Prepara([](bd::Conexao& c) {
             Insere(c, PeriodoTeste{.mes = "01", .situacao = "ABERTA"});
             tresServidores(c, "01");
           })
        << "FINANCEIRO"
        << "DELETE" << Escreve([](GravadorMensagens& msgs) {
             msgs.responder({true});
             TFrm_ExcluiFolha f;
             f.Senha->setText(Global.SenhaOperador);
             f.Botao_Imprimir->click();
           })
        << QStringList{"a exclusão da folha 01/2020 não terminou",
                       "Nada foi excluído: a folha continua como estava."}
        << "SELECT COUNT(*) FROM FINANCEIRO" << 3;

    QTest::newRow("Exclui Evento da folha")
        << Prepara([](bd::Conexao& c) {
             Insere(c, PeriodoTeste{.mes = "01", .situacao = "ABERTA"});
             tresServidores(c, "01");
           })
        << "FINANCEIRO"
        << "DELETE" << Escreve([](GravadorMensagens& msgs) {
             msgs.responder({true});
             TFrm_ExcluiRubrica f;
             f.Campo3->setText(QStringLiteral("302"));
             f.Senha->setText(Global.SenhaManutencao);
             f.Botao_Imprimir->click();
           })
        << QStringList{"a exclusão do evento 302 da folha 01/2020 não terminou",
                       "Nada foi excluído"}
        << "SELECT COUNT(*) FROM FINANCEIRO" << 3;

    QTest::newRow("Gerar Folha de Pagamento - Mensal: na geração")
        << Prepara(marcoDeFevereiro) << "MENSAL"
        << "INSERT" << Escreve([](GravadorMensagens&) {
             atualizacao(QStringLiteral("MONTHLY"))->Botao_Atualiza->click();
           })
        << QStringList{"a geração da folha 03/2020 não terminou",
                       "A folha não foi gerada: nada foi gravado nela.", "gere a folha outra vez"}
        << "SELECT COUNT(*) FROM MENSAL WHERE MES = '03'" << 0;

    QTest::newRow("Gerar Folha de Pagamento - Mensal: no cálculo")
        << Prepara(marcoDeFevereiro) << "MENSAL"
        << "UPDATE" << Escreve([](GravadorMensagens&) {
             atualizacao(QStringLiteral("MONTHLY"))->Botao_Atualiza->click();
           })
        << QStringList{"Folha 03/2020 gerada de 02/2020: 3 registros mensais",
                       "A geração está gravada: não gere esta folha de novo.",
                       "perdida durante o cálculo da folha 03/2020"}
        << "SELECT COUNT(*) FROM MENSAL WHERE MES = '03'" << 3;

    QTest::newRow("Atualizar Folha de Pagamento")
        << Prepara([](bd::Conexao& c) {
             Insere(c, PeriodoTeste{.mes = "01", .situacao = "ABERTA"});
             tresServidores(c, "01");
           })
        << "MENSAL"
        << "UPDATE" << Escreve([](GravadorMensagens&) {
             atualizacao(QStringLiteral("UPDATE"))->Botao_Atualiza->click();
           })
        << QStringList{"perdida durante o cálculo da folha 01/2020",
                       "0 de 3 servidores calculados e gravados"}
        << "SELECT COUNT(*) FROM MENSAL WHERE N_LIQUIDO IS NULL" << 3;

    QTest::newRow("Ajusta Grau de Instrução da RAIS")
        << Prepara([](bd::Conexao& c) { tresServidores(c, "01"); }) << "SERVIDORES"
        << "UPDATE" << Escreve([](GravadorMensagens& msgs) {
             msgs.responder({true});
             TFrm_Escolaridade f;
             Clica(&f, "Button1");
           })
        << QStringList{"perdida durante o ajuste", "o de 3 servidores não"}
        << "SELECT COUNT(*) FROM SERVIDORES WHERE ESCOLARIDADERAIS IS NULL" << 3;

    QTest::newRow("Empresa Nova, zerando")
        << Prepara([](bd::Conexao& c) { tresServidores(c, "01"); }) << "SERVIDORES"
        << "DELETE" << Escreve([](GravadorMensagens& msgs) {
             msgs.responder({true});
             TFrm_ImportaOrcamentoSistemaNovo j;
             Edicao(&j, "Senha")->setText(Global.SenhaManutencao);
             j.cb_Zerar->setChecked(true);
             Clica(&j, "BitBtn1");
           })
        << QStringList{"a importação de empresa nova não terminou", "Nenhum dado foi alterado",
                       "importe de novo"}
        << "SELECT COUNT(*) FROM SERVIDORES" << 3;
  }
  void conexaoPerdidaNasImportacoes_data() {
    QTest::addColumn<Prepara>("prepara");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("quando");
    QTest::addColumn<Escreve>("escreve");
    QTest::addColumn<QStringList>("diz");
    QTest::addColumn<QString>("contagem");
    QTest::addColumn<int>("esperada");

    QTest::newRow("planilha mensal")
        << Prepara([](bd::Conexao& c) {
             Insere(c, PeriodoTeste{});
             Insere(c, ServidorTeste{.id = QStringLiteral("00000001")});
             escreve(QStringLiteral("mensal.csv"),
                     "A;B;C;D;E\r\n;;;;1;;;;;;;;;7;GRATIFICACAO;;10,00;0\r\n");
           })
        << "FINANCEIRO"
        << "INSERT" << Escreve([](GravadorMensagens&) {
             TFrm_SICAP_Importar_Mensal j;
             Edicao(&j, "Senha")->setText(Global.SenhaManutencao);
             Controle<QLabel>(&j, "Arquivo")->setText(arquivoNaPasta(QStringLiteral("mensal.csv")));
             Clica(&j, "Botao_Gerar");
           })
        << QStringList{"a importação da planilha mensal na folha 01/2020 não terminou",
                       "Nenhum lançamento foi gravado: a folha continua como estava.",
                       "importe a planilha de novo"}
        << "SELECT COUNT(*) FROM FINANCEIRO" << 0;

    QTest::newRow("planilha de consignados")
        << Prepara([](bd::Conexao& c) {
             Insere(c, PeriodoTeste{});
             consignados::CadastraEventos(c, consignados::CredoresDaSessao(), {});
             Insere(c, ServidorTeste{.id = QStringLiteral("00000002")});
             escreve(QStringLiteral("consignados.csv"),
                     "MATRICULA;MES;ANO;BANCO;PRAZO;TOTAL;VALOR;CPF\r\n"
                     "2;1;2020;001;1;10;100,00;12345678909\r\n");
           })
        << "FINANCEIRO"
        << "INSERT" << Escreve([](GravadorMensagens&) {
             TFrm_ConsignadosImportarGrupoFasitec j;
             Edicao(&j, "Senha")->setText(Global.SenhaOperador);
             Controle<QLabel>(&j, "Arquivo")
                 ->setText(arquivoNaPasta(QStringLiteral("consignados.csv")));
             Clica(&j, "Botao_Gerar");
           })
        << QStringList{"a importação dos consignados na folha 01/2020 não terminou",
                       "Nenhum lançamento foi gravado ou excluído"}
        << "SELECT COUNT(*) FROM FINANCEIRO" << 0;

    QTest::newRow("cópia do banco antigo")
        << Prepara([](bd::Conexao&) {
             BancoTeste antigo;
             antigo.fechar();
             QFile::copy(antigo.arquivo(), imp::ArquivoNaPasta(imp::kArquivoBancoAntigo));
           })
        << "EVENTOS"
        << "INSERT" << Escreve([](GravadorMensagens& msgs) {
             msgs.responder({true});
             TFrm_ImportaDados j;
             Edicao(&j, "Senha")->setText(Global.SenhaManutencao);
             Clica(&j, "Botao_Migrar");
           })
        << QStringList{"a cópia do banco de dados antigo não terminou", "Nenhum dado foi alterado",
                       "importe de novo"}
        << "SELECT COUNT(*) FROM EVENTOS" << 20;
  }
  void conexaoPerdidaNasImportacoes() { conexaoPerdidaNaGravacao(); }

  void conexaoPerdidaNaGravacao() {
    QFETCH(Prepara, prepara);
    QFETCH(QString, tabela);
    QFETCH(QString, quando);
    QFETCH(Escreve, escreve);
    QFETCH(QStringList, diz);
    QFETCH(QString, contagem);
    QFETCH(int, esperada);
    prepara(outra);
    servidor->cortaAoGravar(outra, banco->arquivo(), tabela, quando);

    GravadorMensagens msgs;
    escreve(msgs);
    QVERIFY2(dm->TavorConnection.perdida(), "the writer never met the cut");
    // One message tells it: the lost connection, what was and was not written, what to do.
    QStringList ditas;
    for (const PedidoMensagem& p : msgs.pedidos())
      if (p.tipo != TipoMensagem::Confirmacao) ditas << p.texto;
    QVERIFY2(!ditas.isEmpty(), "nothing was said");
    const QString fim = ditas.first();
    QVERIFY2(fim.contains(QStringLiteral("conexão com o banco de dados foi perdida")),
             qPrintable(ditas.join(QStringLiteral("\n---\n"))));
    for (const QString& d : diz)
      QVERIFY2(fim.contains(d), qPrintable(fim + QStringLiteral("\n--- lacks: ") + d));
    for (const QString& t : ditas) {
      QVERIFY2(!t.contains(kConfusas), qPrintable(t));
      for (const char* motor :
           {"connection shutdown", "Error writing", "Error reading", "connection lost", "[códigos"})
        QVERIFY2(!t.contains(QLatin1String(motor)), qPrintable(t));
    }
    QCOMPARE(conta(contagem), esperada);
  }

  // The schema upgrade whose connection is lost at statement 100: the end names the statements
  // that did not run, from the one the connection was lost in to the last, says what they add,
  // and asks for the upgrade to be run again; never the statement alone as if it had failed.
  void atualizacaoCortadaNoComando100() {
    const qint64 id =
        dm->TavorConnection.valor(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"))
            .inteiro();
    GravadorMensagens msgs;
    TFrm_AtualizaBancoDados d(dm->TavorConnection);
    auto* medidor = d.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    QVERIFY(medidor);
    // The gauge moves before each statement runs.
    connect(medidor, &QProgressBar::valueChanged, this, [&](int v) {
      if (v == 100)
        outra.executar(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :A"),
                       {{QStringLiteral("A"), id}});
    });
    Clica(&d, "BitBtn1");
    QCOMPARE(msgs.quantidade(), 1);
    const QString m = msgs.ultimo();
    const int total = esquema::AtualizacaoBanco::quantidade();
    for (const QString& parte :
         {QStringLiteral("Atenção, a atualização do banco de dados não terminou: ") +
              bd::TextoDaConexaoPerdida() + u'.',
          QStringLiteral("A conexão com o banco de dados foi perdida no comando 100. Os "
                         "comandos 100 a %1 não foram executados")
              .arg(total),
          QStringLiteral("Feche o sistema, entre de novo e execute \"Atualizar Banco de Dados\" "
                         "outra vez.")})
      QVERIFY2(m.contains(parte), qPrintable(m + QStringLiteral("\n--- lacks: ") + parte));
    QVERIFY2(!m.contains(QStringLiteral("Comando 100:")), qPrintable(m));
  }
};

QTEST_MAIN(TstEscritoresConexaoPerdida)
#include "tst_escritores_conexao_perdida.moc"
