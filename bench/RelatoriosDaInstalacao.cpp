#include "../bench/RelatoriosDaInstalacao.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/admin/Instalacao.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/janelas/uCaixaEntrada.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/ModeloLinhas.h"
#include "registers/PainelPesquisa.h"
#include "registers/RegistraCadastros.h"
#include "registers/uFrm_Procura.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/JanelaPrevia.h"
#include "reports/uDespachoSelecao.h"
#include "reports/uFrm_FaixaSalarial.h"
#include "reports/uFrm_Selecionar.h"

namespace bench {

namespace {

const char kUso[] = "bench_relatorios --instalacao DIR --periodo MM/AAAA --saida OUTDIR\n";

struct Argumentos {
  QString instalacao, periodo, saida;
};

// The pairs "--name value"; nothing for a name it does not know or a name without a value.
std::optional<Argumentos> leArgumentos(const QStringList& a) {
  Argumentos r;
  if (a.size() % 2 != 0) return std::nullopt;
  for (qsizetype i = 0; i < a.size(); i += 2) {
    if (a[i] == u"--instalacao")
      r.instalacao = a[i + 1];
    else if (a[i] == u"--periodo")
      r.periodo = a[i + 1];
    else if (a[i] == u"--saida")
      r.saida = a[i + 1];
    else
      return std::nullopt;
  }
  if (r.instalacao.isEmpty() || r.periodo.isEmpty() || r.saida.isEmpty()) return std::nullopt;
  return r;
}

// "MM/AAAA" with a period the selector lists (01 to 30), read as every period is.
std::optional<std::pair<QString, QString>> lePeriodo(const QString& texto) {
  const Periodo p = Periodo::Le(texto, leitura::Meses::DaFolha, Periodo::Forma::Barra);
  if (!p.valido()) return std::nullopt;
  return std::pair{p.mm(), p.aaaa()};
}

// The report's title as the code's menu item gives it (the first item of the code in menu
// order).
QString tituloDoCodigo(int codigo) {
  for (const ItemMenu& i : ItensMenuPrincipal())
    if (i.codigo == codigo && i.alvo && QLatin1String(i.alvo) == u"TFrm_Selecionar")
      return TituloDoItem(LegendaDoItem(i));
  return {};
}

// The event the run of codes 18 and 19 chooses: the lowest code with entries in the period.
QString eventoComLancamentos(bd::Conexao& c, const QString& mes, const QString& ano) {
  const std::optional<bd::Linha> l =
      c.primeira(QStringLiteral("SELECT MIN(E.IDEVENTO) FROM EVENTOS E WHERE EXISTS (SELECT 1 FROM "
                                "FINANCEIRO F WHERE F.IDEVENTO = E.IDEVENTO AND F.MES = :MES AND "
                                "F.ANO = :ANO)"),
                 {{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}});
  return l ? l->valores()[0].texto() : QString();
}

// Answers a dialog that the run shows modally, as the clerk would: once the dialog registered
// under `classe` has shown, `acao` runs inside its event loop; a dialog the action leaves open
// is cancelled.
class RespondeAoMostrar : public QObject {
 public:
  RespondeAoMostrar(QString classe, std::function<void(QDialog&)> acao)
      : classe_(std::move(classe)), acao_(std::move(acao)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~RespondeAoMostrar() override { QCoreApplication::instance()->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() != QEvent::Show) return false;
    QDialog* dialogo = RegistroDeJanelas::instancia(classe_);
    if (!dialogo || objeto != dialogo) return false;
    // After the dialog's own showing (a lookup reads its rows then), within its loop.
    QMetaObject::invokeMethod(
        dialogo,
        [d = QPointer<QDialog>(dialogo), acao = acao_] {
          if (!d || !d->isVisible()) return;
          acao(*d);
          if (d && d->isVisible()) d->reject();
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  QString classe_;
  std::function<void(QDialog&)> acao_;
};

// Chooses the event in the lookup's rows; none when it is not listed.
void escolheEvento(QDialog& dialogo, const QString& evento) {
  auto* procura = qobject_cast<TFrm_Procura*>(&dialogo);
  if (!procura) return;
  const cad::ModeloLinhas* modelo = procura->painel()->modelo();
  for (int i = 0; i < modelo->rowCount(); ++i)
    if (modelo->primeirasColunas(i).value(0) == evento) return procura->Escolhe(i);
}

void informaFaixa(QDialog& dialogo) {
  auto* faixa = qobject_cast<TFrm_FaixaSalarial*>(&dialogo);
  if (!faixa) return;
  faixa->E_VInicial->setText(QStringLiteral("0,00"));
  faixa->E_VFinal->setText(QStringLiteral("999.999.999,99"));
  faixa->Botao_Fechar->click();
}

// The answer to the code's question that needs a dialog of its own.
std::unique_ptr<RespondeAoMostrar> respostaDoCodigo(const LinhaDespacho& linha,
                                                    const QString& evento) {
  switch (linha.pergunta) {
    case PerguntaSelecao::Evento:
      return std::make_unique<RespondeAoMostrar>(
          QStringLiteral("TFrm_ProcuraEventos"),
          [evento](QDialog& d) { escolheEvento(d, evento); });
    case PerguntaSelecao::FaixaSalarial:
      return std::make_unique<RespondeAoMostrar>(QStringLiteral("TFrm_FaixaSalarial"),
                                                 informaFaixa);
    case PerguntaSelecao::Nenhuma:
    case PerguntaSelecao::Comparacao:
    // Asked only by the period dialogs.
    case PerguntaSelecao::EventoEServidor:
    case PerguntaSelecao::MesInicial:
      break;
  }
  return nullptr;
}

// What the run of the codes shares: the output folder, the event of codes 18 and 19, the
// documents previewed by the code running now.
struct Execucao {
  QString saida;
  QString evento;
  QString codigo;  // "NN", for the messages
  std::vector<rel::Documento> previstos;
  bool falhou = false;
};

// The pages the code previewed, in order (several previews make one file).
std::optional<rel::Documento> previsto(const std::vector<rel::Documento>& documentos) {
  std::optional<rel::Documento> r;
  for (const rel::Documento& d : documentos) {
    if (d.vazio()) continue;
    if (!r)
      r = d;
    else
      r->paginas += d.paginas;
  }
  return r;
}

// One code: the selector opened with its opening values for the session period, "Não Agrupar",
// and "Visualizar" pressed; what it previewed written as CSV.
void executaCodigo(Execucao& e, const LinhaDespacho& linha) {
  e.codigo = QStringLiteral("%1").arg(linha.codigo, 2, 10, QLatin1Char('0'));
  e.previstos.clear();
  const QString arquivo = QDir(e.saida).filePath(QStringLiteral("codigo_%1.csv").arg(e.codigo));
  // A file of an earlier run would stand for a preview this run did not make.
  if (QFile::exists(arquivo) && !QFile::remove(arquivo)) {
    std::fprintf(stderr, "Não foi possível apagar %s\n", qPrintable(arquivo));
    e.falhou = true;
    return;
  }
  Global.TipoRelatorio = linha.codigo;
  Global.TituloRelatorio = tituloDoCodigo(linha.codigo);
  QElapsedTimer t;
  t.start();
  {
    const std::unique_ptr<RespondeAoMostrar> resposta = respostaDoCodigo(linha, e.evento);
    TFrm_Selecionar selecionar;
    selecionar.show();
    selecionar.RBNao->setChecked(true);
    selecionar.Botao_Visualizar->click();
  }
  const double segundos = double(t.nsecsElapsed()) / 1e9;
  const std::optional<rel::Documento> documento = previsto(e.previstos);
  if (!documento) {
    std::printf("código %s (%s): nada a visualizar, %.2f s\n", qPrintable(e.codigo),
                qPrintable(Global.TituloRelatorio), segundos);
    return;
  }
  try {
    rel::Exporta(*documento, arquivo, rel::FormatoExportacao::Csv);
    std::printf("código %s (%s): %s, %d páginas, %.2f s\n", qPrintable(e.codigo),
                qPrintable(Global.TituloRelatorio), qPrintable(QDir::toNativeSeparators(arquivo)),
                documento->quantidadePaginas(), segundos);
  } catch (const std::exception& erro) {
    std::fprintf(stderr, "código %s: %s\n", qPrintable(e.codigo), qPrintable(TextoDoErro(erro)));
    e.falhou = true;
  }
}

int executa(const Argumentos& a, const QString& mes, const QString& ano) {
  InitializeGlobals(a.instalacao);
  Global.PeriodoFolha = ::Periodo::LeCampos(mes, ano);
  TdmPrincipal dm;
  dm.TavorConnection.abrir(instalacao::ParametrosLocais(a.instalacao));
  dmPrincipal = &dm;
  RegistraJanelasCadastros();

  Execucao e;
  e.saida = a.saida;
  e.evento = eventoComLancamentos(dm.TavorConnection, mes, ano);
  const ManipuladorMensagens mensagens = InstalaManipuladorMensagens([&e](const PedidoMensagem& m) {
    std::printf("código %s: %s\n", qPrintable(e.codigo), qPrintable(m.texto));
    return m.padraoSim;
  });
  // The boxes of the comparison period confirmed as they come: the session period.
  const ManipuladorEntrada entradas =
      InstalaManipuladorEntrada([](const PedidoEntrada& p) { return std::optional(p.padrao); });
  const rel::Visualizador visualizador =
      rel::InstalaVisualizador([&e](const rel::Documento& d) { e.previstos.push_back(d); });

  for (const LinhaDespacho& linha : TabelaDespacho()) {
    executaCodigo(e, linha);
    std::fflush(stdout);
  }

  rel::InstalaVisualizador(visualizador);
  InstalaManipuladorEntrada(entradas);
  InstalaManipuladorMensagens(mensagens);
  return e.falhou ? 1 : 0;
}

}  // namespace

bool PedeRelatoriosDaInstalacao(int argc, char** argv) {
  if (argc < 2) return false;
  const QString primeiro = QString::fromLocal8Bit(argv[1]);
  return primeiro == u"--instalacao" || primeiro == u"--periodo" || primeiro == u"--saida";
}

void ConfiguraPlataforma() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

int RelatoriosDaInstalacao(const QStringList& argumentos) {
  const std::optional<Argumentos> a = leArgumentos(argumentos);
  if (!a) {
    std::fprintf(stderr, "%s", kUso);
    return 2;
  }
  const auto periodo = lePeriodo(a->periodo);
  if (!periodo) {
    std::fprintf(stderr, "Período inválido: %s (MM/AAAA, mês de 01 a 30)\n%s",
                 qPrintable(a->periodo), kUso);
    return 2;
  }
  const QString banco = QDir(a->instalacao).filePath(QString::fromLatin1(kArquivoBanco));
  if (!QFile::exists(banco)) {
    std::fprintf(stderr, "A pasta %s não é uma instalação: não tem o banco de dados %s\n",
                 qPrintable(QDir::toNativeSeparators(a->instalacao)), kArquivoBanco);
    return 1;
  }
  if (!QDir().mkpath(a->saida)) {
    std::fprintf(stderr, "Não foi possível criar a pasta %s\n",
                 qPrintable(QDir::toNativeSeparators(a->saida)));
    return 1;
  }
  try {
    return executa(*a, periodo->first, periodo->second);
  } catch (const std::exception& erro) {
    std::fprintf(stderr, "%s\n", qPrintable(TextoDoErro(erro)));
    return 1;
  }
}

}  // namespace bench
