#include <QTest>
#include <functional>
#include <memory>

#include "TresCalculados.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/udmPrincipal.h"
#include "app/planilha/PlanilhaCsv.h"
#include "consignments/ImportacaoConsignados.h"
#include "employees/CalculoServidor.h"
#include "employees/udmServidores.h"
#include "payroll/ExclusaoFolha.h"
#include "payroll/Motor.h"
#include "payroll/ferramentas/AjustesCadastro.h"
#include "payroll/ferramentas/LancamentoEvento.h"
#include "payroll/ferramentas/Propriedades.h"
#include "payroll/registro/CalculoNoRegistro.h"
#include "registers/CadastroParametros.h"
#include "registers/ConjuntoCadastro.h"
#include "rules/ReservaFolha.h"
#include "rules/TravaServidor.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/ServidorFirebirdTeste.h"

using namespace calculo;

// A writer of the period on workstation A; what it tells the clerk when it cannot write (a
// refusal's text, the run's listed failure, a register's message), empty when it wrote.
using Escritor = std::function<QString(bd::Conexao&)>;
Q_DECLARE_METATYPE(Escritor)
// What workstation B holds while A writes, declared as the work it does; kept until released.
using Segura = std::function<std::shared_ptr<void>(bd::Conexao&, Trabalho)>;
Q_DECLARE_METATYPE(Segura)
Q_DECLARE_METATYPE(Trabalho)

namespace {

const QString kMes = QStringLiteral("03");
const QString kAno = QStringLiteral("2020");

// The text a window shows for what a writer threw.
QString textoDe(const std::exception& e) {
  return TextoParaOUsuario(e);
}

// A row of employee 3, locked in a transaction of B that declares `quem`.
Segura linhaDoServidor3(const char* sql) {
  return [sql](bd::Conexao& b, Trabalho quem) -> std::shared_ptr<void> {
    auto t = std::make_shared<bd::Transacao>(b);
    DeclaraTrabalho(*t, quem);
    t->consultar(QString::fromLatin1(sql));
    return t;
  };
}
const Segura kMensal = linhaDoServidor3(
    "SELECT MES FROM MENSAL WHERE IDSERVIDOR = '00000003' AND MES = '03' AND ANO = '2020' WITH "
    "LOCK");
const Segura kServidor =
    linhaDoServidor3("SELECT IDSERVIDOR FROM SERVIDORES WHERE IDSERVIDOR = '00000003' WITH LOCK");
const Segura kLancamento = linhaDoServidor3(
    "SELECT IDEVENTO FROM FINANCEIRO WHERE IDSERVIDOR = '00000003' AND MES = '03' AND ANO = "
    "'2020' AND IDEVENTO = '001' WITH LOCK");
// The period itself, held by B's work.
const Segura kFolha = [](bd::Conexao& b, Trabalho quem) -> std::shared_ptr<void> {
  return std::make_shared<regras::ReservaFolha>(b, ::Periodo::LeCampos(kMes, kAno), quem);
};

// The employee register's Salvar of employee 3 on A's program: a change of his month, the
// register's calculation, the post and the apply.
QString salvaCadastro(bd::Conexao& a) {
  cad::Conjunto r(a, srv::DescricaoRegistroServidor());
  r.abrir({{QStringLiteral("UM"), QStringLiteral("00000003")},
           {QStringLiteral("MES"), kMes},
           {QStringLiteral("ANO"), kAno}});
  r.alterar();
  r.detalhe(srv::kMensal)->definir(QStringLiteral("N_FALTAS"), 1);
  CalculaNoRegistro(r, {::Periodo::LeCampos(kMes, kAno), Ajustes{}});
  r.postar();
  try {
    if (const auto erro = r.aplicar()) {
      const QString conflito = r.mensagemDeConflito(*erro);
      return conflito.isEmpty() ? erro->texto() : conflito;
    }
  } catch (const cad::RecusaAplicacao& e) {
    return e.texto();
  }
  return {};
}

}  // namespace

// Two workstations on one database, through the private Firebird server: workstation B holds
// a row of employee 3 (or the period) for a work of its own, and every writer of the period
// started on workstation A meets it. A waits no longer than its bounded wait (one second
// here) and tells the clerk, in Portuguese and without the database's words, what it could
// not write and which work holds it: the run, an import, a tool, another clerk.
class TstConflitosDaFolha : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  bd::Conexao estacaoA, estacaoB;
  std::optional<TdmPrincipal> programaA;
  TdmPrincipal* dmAnterior = nullptr;

  int totaisDivergentes() { return TotaisDivergentes(estacaoB); }

 private slots:
  // Three employees of 03/2020, calculated: a credit of 1.000,00 (event 001) each; employee
  // 3's account kept without its zeros.
  void init() {
    EXIGE_SERVIDOR_FIREBIRD(servidor);
    banco.emplace();
    bd::Conexao& c = banco->conexao();
    QVERIFY(InsereTresCalculados(c));
    InsereConta(c, QStringLiteral("00000003"), {.agencia = QStringLiteral("123")});
    banco->fechar();  // the server takes the file over
    bd::ParametrosConexao curta = servidor.parametros(banco->arquivo());
    curta.esperaBloqueio = 1;
    estacaoA.abrir(curta);
    estacaoB.abrir(servidor.parametros(banco->arquivo()));
    // A's program, whose register saves and reads on its main connection.
    programaA.emplace();
    programaA->TavorConnection.abrir(curta);
    dmAnterior = dmPrincipal;
    dmPrincipal = &*programaA;
  }

  void cleanup() {
    dmPrincipal = dmAnterior;
    programaA.reset();
    estacaoA.fechar();
    estacaoB.fechar();
    banco.reset();
  }

  void mensagemDeCadaEscritor_data() {
    QTest::addColumn<Escritor>("escritor");
    QTest::addColumn<Segura>("segura");
    QTest::addColumn<Trabalho>("quem");
    QTest::addColumn<QString>("oQue");     // what the message names as not written
    QTest::addColumn<QString>("nomeado");  // how it names who holds it
    const QString servidor3 = QStringLiteral("o servidor 00000003 - SERVIDOR DE TESTE");
    const auto nome = [](Trabalho t) { return NomeDoTrabalho(t); };

    const Escritor calculo = [](bd::Conexao& a) {
      try {
        const ResumoExecucao r = Motor(a).calcula(::Periodo::LeCampos(kMes, kAno), Ajustes{});
        return r.falhas.isEmpty() ? QString() : r.falhas[0].mensagem;
      } catch (const std::exception& e) {
        return textoDe(e);
      }
    };
    // Every other writer: what it threw, as the window shows it.
    const auto escritor = [](std::function<void(bd::Conexao&)> f) {
      return Escritor([f](bd::Conexao& a) {
        try {
          f(a);
        } catch (const std::exception& e) {
          return textoDe(e);
        }
        return QString();
      });
    };
    const Escritor propriedades = escritor([](bd::Conexao& a) {
      ferramentas::PedidoPropriedades pedido{::Periodo::LeCampos(kMes, kAno), {}, {}};
      pedido.filtros.situacao = QStringLiteral("TODOS");
      pedido.valores.insert(QStringLiteral("DESCONTA_IRRF"), QStringLiteral("N"));
      pedido.valores.insert(QStringLiteral("SICAP"), QStringLiteral("N"));
      ferramentas::AplicaPropriedades(a, pedido, {});
    });
    const Escritor fechamento = [](bd::Conexao& a) -> QString {
      cad::Conjunto p(a, cad::DescricaoParametros().dados);
      p.abrir({{QStringLiteral("UM"), kMes}, {QStringLiteral("DOIS"), kAno}});
      p.alterar();
      p.definir(QStringLiteral("SITUACAO"), QStringLiteral("FECHADA"));
      p.postar();
      try {
        if (const auto erro = p.aplicar()) {
          const QString conflito = p.mensagemDeConflito(*erro);
          return conflito.isEmpty() ? erro->texto() : conflito;
        }
      } catch (const cad::RecusaAplicacao& e) {
        return e.texto();
      }
      return {};
    };

    QTest::newRow("cálculo") << calculo << kMensal << Trabalho::CadastroServidores
                             << QStringLiteral("00000003 - SERVIDOR DE TESTE")
                             << QStringLiteral("por ") + nome(Trabalho::CadastroServidores);
    QTest::newRow("cálculo, com a folha numa importação")
        << calculo << kFolha << Trabalho::PlanilhaMensal << QStringLiteral("a folha 03/2020")
        << QStringLiteral("pela importação da planilha mensal");
    QTest::newRow("cadastro, o mensal numa ferramenta")
        << Escritor(salvaCadastro) << kMensal << Trabalho::Propriedades << servidor3
        << QStringLiteral("pela ") + nome(Trabalho::Propriedades).mid(2);
    QTest::newRow("cadastro, o servidor noutra ferramenta")
        << Escritor(salvaCadastro) << kServidor << Trabalho::AjustaContaCorrente << servidor3
        << QStringLiteral("pela ") + nome(Trabalho::AjustaContaCorrente).mid(2);
    QTest::newRow("cadastro, um lançamento numa ferramenta")
        << Escritor(salvaCadastro) << kLancamento << Trabalho::LancarEvento << servidor3
        << QStringLiteral("pela ") + nome(Trabalho::LancarEvento).mid(2);
    QTest::newRow("cadastro, com a folha em cálculo")
        << Escritor(salvaCadastro) << kMensal << Trabalho::Calculo << servidor3
        << QStringLiteral("pelo cálculo da folha");
    QTest::newRow("propriedades, o mensal noutro usuário")
        << propriedades << kMensal << Trabalho::CadastroServidores << servidor3
        << QStringLiteral("por ") + nome(Trabalho::CadastroServidores);
    QTest::newRow("propriedades, o servidor noutra ferramenta")
        << propriedades << kServidor << Trabalho::AjustaContaCorrente << servidor3
        << QStringLiteral("pela ") + nome(Trabalho::AjustaContaCorrente).mid(2);
    QTest::newRow("propriedades, com a folha em cálculo")
        << propriedades << kFolha << Trabalho::Calculo << QStringLiteral("a folha 03/2020")
        << QStringLiteral("está sendo calculada");
    QTest::newRow("lançar evento") << escritor([](bd::Conexao& a) {
      ferramentas::PedidoLancamento pedido;
      pedido.periodo = ::Periodo::LeCampos(kMes, kAno);
      pedido.evento = QStringLiteral("601");
      pedido.tipo = QStringLiteral("D");
      pedido.automatica = QStringLiteral("N");
      pedido.valor = R("25.00");
      pedido.filtros.situacao = QStringLiteral("TODOS");
      ferramentas::LancaEvento(a, pedido, {});
    }) << kMensal << Trabalho::CadastroServidores
                                   << servidor3
                                   << QStringLiteral("por ") + nome(Trabalho::CadastroServidores);
    QTest::newRow("PCCS pelo cargo") << escritor([](bd::Conexao& a) {
      ferramentas::AjustaPccsPeloCargo(a, ::Periodo::LeCampos(kMes, kAno), {});
    }) << kMensal << Trabalho::CadastroServidores
                                     << servidor3
                                     << QStringLiteral("por ") + nome(Trabalho::CadastroServidores);
    QTest::newRow("contas correntes")
        << escritor([](bd::Conexao& a) { ferramentas::AjustaContasCorrentes(a, {}); }) << kServidor
        << Trabalho::Propriedades << servidor3
        << QStringLiteral("pela ") + nome(Trabalho::Propriedades).mid(2);
    QTest::newRow("exclusão da folha")
        << escritor(
               [](bd::Conexao& a) { exclusao::ExcluiFolha(a, ::Periodo::LeCampos(kMes, kAno)); })
        << kMensal << Trabalho::CadastroServidores << servidor3
        << QStringLiteral("por ") + nome(Trabalho::CadastroServidores);
    QTest::newRow("importação de consignados")
        << escritor([](bd::Conexao& a) {
             consignados::ImportaSimples(
                 a,
                 planilha::PlanilhaCsv::deBytes(QByteArrayLiteral(
                     "x;00000001;;;15,00\r\nx;00000002;;;16,00\r\nx;00000003;;;17,00\r\n")),
                 ::Periodo::LeCampos(kMes, kAno));
           })
        << kMensal << Trabalho::CadastroServidores << servidor3
        << QStringLiteral("por ") + nome(Trabalho::CadastroServidores);
    QTest::newRow("fechamento em Parâmetros")
        << fechamento << kMensal << Trabalho::CadastroServidores << QStringLiteral("este registro")
        << QStringLiteral("por ") + nome(Trabalho::CadastroServidores);
  }
  // Each writer tells the clerk, in Portuguese, what it could not write and who holds it; it
  // wrote nothing the entries and totals disagree on, and once B lets go it writes.
  void mensagemDeCadaEscritor() {
    QFETCH(Escritor, escritor);
    QFETCH(Segura, segura);
    QFETCH(Trabalho, quem);
    QFETCH(QString, oQue);
    QFETCH(QString, nomeado);
    std::shared_ptr<void> seguro = segura(estacaoB, quem);
    const QString mensagem = escritor(estacaoA);
    seguro.reset();
    QVERIFY2(mensagem.startsWith(QStringLiteral("Atenção")), qPrintable(mensagem));
    QVERIFY2(mensagem.contains(oQue), qPrintable(mensagem));
    QVERIFY2(mensagem.contains(nomeado), qPrintable(mensagem));
    QVERIFY2(mensagem.contains(QStringLiteral("outra estação de trabalho")), qPrintable(mensagem));
    for (const char* palavra :
         {"deadlock", "conflict", "lock", "concurrent", "transaction", "update", "Firebird"})
      QVERIFY2(!mensagem.contains(QLatin1String(palavra), Qt::CaseInsensitive),
               qPrintable(mensagem));
    QCOMPARE(totaisDivergentes(), 0);
    QCOMPARE(escritor(estacaoA), QString());
  }
};

QTEST_MAIN(TstConflitosDaFolha)
#include "tst_conflitos_da_folha.moc"
