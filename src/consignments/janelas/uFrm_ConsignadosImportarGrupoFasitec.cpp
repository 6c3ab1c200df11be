#include "consignments/janelas/uFrm_ConsignadosImportarGrupoFasitec.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dados/Conexao.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "app/planilha/PlanilhaCsv.h"
#include "consignments/ImportacaoConsignados.h"
#include "consignments/LogConsignados.h"
#include "payroll/janelas/RegistraFolha.h"
#include "rules/ReservaFolha.h"

namespace {

AbridorRelatorioConsignados abridor = nullptr;

const QString kArquivo = QStringLiteral("Arquivo");

// The widest line the list of refused lines can show: the largest values, the longest reason.
QString linhaMaisLarga() {
  using consignados::Motivo;
  QString maisLarga;
  for (const Motivo m : {Motivo::ServidorNaoCadastrado, Motivo::ValorNegativo, Motivo::SemCredor,
                         Motivo::AlemDoLimite, Motivo::OutroPeriodo, Motivo::EventoNaoConsignado,
                         Motivo::LancamentoExistente}) {
    const QString t = consignados::TextoRejeitada(
        999, {QStringLiteral("00000000"), 12, 2099, 999, Dinheiro::deReais(-9999999), 99, 99,
              QStringLiteral("000.000.000-00"), m});
    if (t.size() > maisLarga.size()) maisLarga = t;
  }
  return maisLarga;
}

}  // namespace

void DefineAbridorRelatorioConsignados(AbridorRelatorioConsignados a) {
  abridor = a;
}

// The menu opens the dialog's data sets on the session period; the import reads the period
// when it runs, so they only keep what they were given.
class TFrm_ConsignadosImportar::Conjunto : public IConjuntoDados {
 public:
  void fechar() override {}
  void definirParametro(const QString& nome, const bd::Valor&) override {
    if (nome != u"MES" && nome != u"ANO")
      throw ErroFolha(QStringLiteral("Parâmetro desconhecido: %1").arg(nome));
  }
  void abrir() override {}
};

TFrm_ConsignadosImportar::TFrm_ConsignadosImportar(bool simples, QWidget* pai)
    : JanelaDeExecucao(pai),
      simples_(simples),
      cdsDados_(std::make_unique<Conjunto>()),
      cdsDadosII_(std::make_unique<Conjunto>()),
      cdsParametros_(std::make_unique<Conjunto>()) {
  setWindowTitle(simples ? QStringLiteral("S I M P L E S - Grupo Fasitec - I M P O R T A R   CSV "
                                          "/ Consignados Mensal")
                         : QStringLiteral("Grupo Fasitec - I M P O R T A R   CSV / Consignados "
                                          "Mensal"));
  auto* v = new QVBoxLayout(this);
  Senha = adicionaSenha(v, '*');
  auto* linhaArquivo = new QHBoxLayout;
  SpeedButton1 =
      NovoBotao("SpeedButton1", QStringLiteral("Selecione arquivo CSV para importação"), this);
  Arquivo = new QLabel(kArquivo, this);
  Arquivo->setObjectName(QStringLiteral("Arquivo"));
  linhaArquivo->addWidget(SpeedButton1);
  linhaArquivo->addWidget(Arquivo, 1);
  v->addLayout(linhaArquivo);
  CheckBox1 = new QCheckBox(QStringLiteral("Apenas zera os consignados"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  v->addWidget(CheckBox1);
  Gauge1 = CriaMedidor(this);
  v->addWidget(Gauge1);
  Botao_Gerar =
      NovoBotao("Botao_Gerar", QStringLiteral("1 - IMPORTAR CSV / Consignado Mensal "), this);
  Botao_Passo2 = NovoBotao("Botao_Passo2",
                           QStringLiteral("2 - Resumo da Importação - Sintético       "), this);
  Botao_Passo3 = NovoBotao("Botao_Passo3",
                           QStringLiteral("3 - Resumo da Importação - Analítico       "), this);
  Botao_Passo4 =
      NovoBotao("Botao_Passo4", QStringLiteral("4 - Consignados não importados     "), this);
  for (QPushButton* b : {Botao_Gerar, Botao_Passo2, Botao_Passo3, Botao_Passo4})
    v->addWidget(b);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setVisible(false);
  DimensionaListaDeRecusadas(ListBox1, linhaMaisLarga());
  v->addWidget(ListBox1, 1);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  v->addWidget(Botao_Fechar);
  connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButton1, &QPushButton::clicked, this, &TFrm_ConsignadosImportar::escolheArquivo);
  connect(Botao_Gerar, &QPushButton::clicked, this, &TFrm_ConsignadosImportar::Importa);
  connect(Botao_Passo2, &QPushButton::clicked, this, [this] { abreRelatorio(700); });
  connect(Botao_Passo3, &QPushButton::clicked, this, [this] { abreRelatorio(701); });
  connect(Botao_Passo4, &QPushButton::clicked, this, [this] { abreRelatorio(702); });
}

TFrm_ConsignadosImportar::~TFrm_ConsignadosImportar() = default;

IConjuntoDados* TFrm_ConsignadosImportar::conjunto(const QString& nome) {
  if (nome == u"cdsDados") return cdsDados_.get();
  if (nome == u"cdsDadosII") return cdsDadosII_.get();
  if (nome == u"cdsParametros") return cdsParametros_.get();
  return nullptr;
}

void TFrm_ConsignadosImportar::escolheArquivo() {
  const QString caminho =
      QFileDialog::getOpenFileName(this, QStringLiteral("Selecione arquivo CSV para importação"),
                                   Global.PastaSistema, QStringLiteral("*.csv"));
  Arquivo->setText(caminho);
}

void TFrm_ConsignadosImportar::abreRelatorio(int numero) {
  if (abridor) abridor(numero, simples_, this);
}

void TFrm_ConsignadosImportar::Importa() {
  if (emExecucao()) return;
  if (Senha->text() != Global.SenhaOperador) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado! Senha não confere."));
    ZeraMedidor(Gauge1);
    return;
  }
  const bool apenasZera = CheckBox1->isChecked();
  const QString caminho = Arquivo->text();
  const bool temArquivo = !caminho.isEmpty() && caminho != kArquivo;
  if (!temArquivo && !apenasZera) {
    Atencao(QStringLiteral("Atenção, necessário selecionar Arquivo CSV para importação!"));
    return;
  }
  const Periodo periodo = Global.PeriodoFolha;
  if (regras::RecusaFolhaFechada(periodo)) return;
  std::optional<planilha::PlanilhaCsv> planilha;
  if (!apenasZera) {
    try {
      planilha = planilha::PlanilhaCsv::abre(caminho);
    } catch (const planilha::ErroPlanilha& e) {
      RegistraFalha(lcConsignados, QStringLiteral("leitura de %1").arg(caminho), e);
      Erro(planilha::kPlanilhaIncompativel + QStringLiteral("\n\n") + e.texto(),
           QStringLiteral("Erro"));
      return;
    } catch (const planilha::ErroImportacao& e) {
      // Bytes that are no sheet (a quote left open, two encodings): named by their lines.
      Atencao(e.texto());
      return;
    }
  }
  consignados::ResultadoImportacao r;
  {
    const Execucao execucao(*this,
                            {Botao_Gerar, Botao_Passo2, Botao_Passo3, Botao_Passo4, Botao_Fechar});
    ListBox1->clear();
    ListBox1->addItem(
        QStringLiteral("                     Caso algum Consignado não seja "
                       "importado, o mesmo será apresentado aqui."));
    ListBox1->addItem(
        QStringLiteral("                     "
                       "------------------------------------------------------------------------"));
    ListBox1->setVisible(true);
    ZeraMedidor(Gauge1);
    QString recusa;
    try {
      if (apenasZera)
        consignados::ZeraConsignados(ConexaoPrincipal(), periodo);
      else if (simples_)
        r = consignados::ImportaSimples(ConexaoPrincipal(), *planilha, periodo,
                                        ProgressoNo(Gauge1));
      else
        r = consignados::ImportaMensal(ConexaoPrincipal(), *planilha, periodo,
                                       consignados::CredoresDaSessao(), ProgressoNo(Gauge1));
    } catch (const consignados::ErroImportacao& e) {
      recusa = e.texto();
    } catch (const std::exception& e) {
      // A period held elsewhere or closed, an employee held elsewhere, the connection lost:
      // the import is one transaction, and nothing was changed.
      ListBox1->setVisible(false);
      RegistraFalha(lcConsignados, QStringLiteral("importação dos consignados"), e);
      FimDaGravacao fim;
      fim.trabalho = apenasZera ? QStringLiteral("a exclusão dos consignados da folha %1/%2")
                                      .arg(periodo.mm(), periodo.aaaa())
                                : QStringLiteral("a importação dos consignados na folha %1/%2")
                                      .arg(periodo.mm(), periodo.aaaa());
      fim.naoGravado = QStringLiteral(
          "Nenhum lançamento foi gravado ou excluído: a folha "
          "continua como estava.");
      fim.refazer = QStringLiteral("importe a planilha de novo");
      MostraFimDaGravacao(fim, e);
      return;
    }
    // A refused sheet: nothing was changed.
    if (!recusa.isEmpty()) {
      ListBox1->setVisible(false);
      Atencao(recusa);
      return;
    }
    ListBox1->addItems(r.textos());
  }
  // Every line refused: nothing was changed, so there is nothing to recalculate, and the
  // clerk may pick the right sheet at once.
  if (!apenasZera && r.importados == 0) {
    Atencao(NadaImportado(DoArquivo(caminho),
                          QStringLiteral("As linhas recusadas e o motivo estão na lista. Os "
                                         "consignados %1 ficaram como estavam.")
                              .arg(DaFolha(periodo))));
    return;
  }
  if (Confirma(QStringLiteral("Deseja atualizar folha?"), false)) {
    AbreAtualizacaoAutomatica(this);
    Global.AtualizacaoAutomatica = false;
  }
  if (r.rejeitadas.isEmpty()) ListBox1->setVisible(false);
  // What came in and where; the rejected lines, when any, are in the list to read.
  const QString feito =
      apenasZera ? QStringLiteral(
                       "Arquivo CSV, Importado com sucesso!\n\nOs consignados da folha "
                       "%1/%2 foram excluídos; nenhuma planilha foi lida.")
                       .arg(periodo.mm(), periodo.aaaa())
                 : QStringLiteral("Arquivo CSV, Importado com sucesso!\n\n%1 na folha %2/%3, %4.")
                       .arg(r.importados == 1
                                ? QStringLiteral("1 lançamento de consignado")
                                : QStringLiteral("%1 lançamentos de consignados").arg(r.importados),
                            periodo.mm(), periodo.aaaa(), DoArquivo(caminho));
  QString avisos;
  if (!r.rejeitadas.isEmpty())
    avisos += r.rejeitadas.size() == 1
                  ? QStringLiteral(
                        "\n\nAtenção, 1 linha da planilha foi recusada; a lista a "
                        "mostra, com o motivo.")
                  : QStringLiteral(
                        "\n\nAtenção, %1 linhas da planilha foram recusadas; a lista "
                        "mostra cada uma, com o motivo.")
                        .arg(r.rejeitadas.size());
  // A borrower's CPF its kind refuses books nothing: kept as the sheet has it, and named.
  if (!r.avisos.isEmpty())
    avisos += QStringLiteral(
                  "\n\nAtenção, estas linhas trazem um CPF que não confere; ele foi "
                  "guardado como está na planilha, para a lista dos recusados:\n") +
              r.avisos.join(u'\n');
  if (!r.prestacoes.isEmpty())
    avisos += QStringLiteral("\n\nAtenção, confira estas linhas:\n") + r.prestacoes.join(u'\n');
  if (avisos.isEmpty())
    Informacao(feito);
  else
    Atencao(feito + avisos);
  // One import per opening of the dialog.
  Botao_Gerar->setEnabled(false);
}

TFrm_ConsignadosImportarGrupoFasitec::TFrm_ConsignadosImportarGrupoFasitec(QWidget* pai)
    : TFrm_ConsignadosImportar(false, pai) {
  setObjectName(QStringLiteral("Frm_ConsignadosImportarGrupoFasitec"));
}

TFrm_ConsignadosImportarGrupoFasitecSimples::TFrm_ConsignadosImportarGrupoFasitecSimples(
    QWidget* pai)
    : TFrm_ConsignadosImportar(true, pai) {
  setObjectName(QStringLiteral("Frm_ConsignadosImportarGrupoFasitecSimples"));
}
