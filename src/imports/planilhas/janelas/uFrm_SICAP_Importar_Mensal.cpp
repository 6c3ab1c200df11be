#include "imports/planilhas/janelas/uFrm_SICAP_Importar_Mensal.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/janelas/uControles.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/ImportacaoMensal.h"
#include "imports/planilhas/LogImportacoesPlanilhas.h"
#include "imports/planilhas/janelas/LeituraPlanilha.h"
#include "rules/ReservaFolha.h"

namespace {

const QString kArquivo = QStringLiteral("Arquivo");

}  // namespace

TFrm_SICAP_Importar_Mensal::TFrm_SICAP_Importar_Mensal(QWidget* pai) : JanelaDeExecucao(pai) {
  setObjectName(QStringLiteral("Frm_SICAP_Importar_Mensal"));
  setWindowTitle(QStringLiteral("Importação SICAP - Folha de Pagamento"));
  auto* v = new QVBoxLayout(this);
  Zerar_Valores_Mensais = new QCheckBox(QStringLiteral("Zerar valores mensais"), this);
  Zerar_Valores_Mensais->setObjectName(QStringLiteral("Zerar_Valores_Mensais"));
  v->addWidget(Zerar_Valores_Mensais);
  Senha = adicionaSenha(v, '@');
  SpeedButton1 =
      NovoBotao("SpeedButton1", QStringLiteral("Selecione arquivo CSV para importação"), this);
  v->addWidget(SpeedButton1);
  Arquivo = new QLabel(kArquivo, this);
  Arquivo->setObjectName(QStringLiteral("Arquivo"));
  Arquivo->setAlignment(Qt::AlignCenter);
  Arquivo->setAutoFillBackground(true);
  QPalette cores = Arquivo->palette();
  cores.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
  cores.setColor(QPalette::WindowText, Qt::red);
  Arquivo->setPalette(cores);
  v->addWidget(Arquivo);
  Gauge1 = CriaMedidor(this);
  v->addWidget(Gauge1);
  Botao_Gerar =
      NovoBotao("Botao_Gerar", QStringLiteral("&Transfere para o Banco de Dados  "), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  adicionaBotoes(v, Botao_Gerar, Botao_Fechar);
  connect(SpeedButton1, &QPushButton::clicked, this, &TFrm_SICAP_Importar_Mensal::escolheArquivo);
  connect(Botao_Gerar, &QPushButton::clicked, this, &TFrm_SICAP_Importar_Mensal::Importa);
}

void TFrm_SICAP_Importar_Mensal::escolheArquivo() {
  const QString caminho =
      QFileDialog::getOpenFileName(this, QStringLiteral("Selecione arquivo CSV para importação"),
                                   Global.PastaSistema, QStringLiteral("*.csv"));
  // A cancelled choice keeps the earlier one.
  if (!caminho.isEmpty()) Arquivo->setText(caminho);
}

bool TFrm_SICAP_Importar_Mensal::PodeZerar() {
  std::optional<QString> recusa;
  if (!ExecutaMostrandoFalha(lcImportacoesPlanilhas, QStringLiteral("folhas fechadas"),
                             [&] { recusa = importacoes::RecusaZerar(ConexaoPrincipal()); }))
    return false;
  if (recusa) {
    Atencao(*recusa);
    return false;
  }
  return Confirma(importacoes::kConfirmaZerarMensal, false);
}

void TFrm_SICAP_Importar_Mensal::Importa() {
  if (emExecucao()) return;
  if (!SenhaDeManutencaoConfere(Senha)) return;
  const QString caminho = Arquivo->text();
  if (caminho.isEmpty() || caminho == kArquivo) {
    Atencao(QStringLiteral("Atenção, necessário selecionar Arquivo CSV para importação!"));
    ZeraMedidor(Gauge1);
    return;
  }
  QList<importacoes::GrupoMensal> grupos;
  if (!importacoes::LePlanilha(caminho, [&](const planilha::PlanilhaCsv& planilha) {
        grupos = importacoes::LeMensal(planilha);
      }))
    return;
  if (regras::RecusaFolhaFechada(Global.MesFolha, Global.AnoFolha)) return;
  const bool zerar = Zerar_Valores_Mensais->isChecked();
  if (zerar && !PodeZerar()) return;
  const Execucao execucao(*this, {Botao_Gerar, Botao_Fechar});
  ZeraMedidor(Gauge1);
  ExecutaMostrandoFalha(lcImportacoesPlanilhas, QStringLiteral("importação da folha mensal"), [&] {
    importacoes::GravaMensal(ConexaoPrincipal(), grupos, {Global.MesFolha, Global.AnoFolha}, zerar,
                             ProgressoNo(Gauge1));
  });
}
