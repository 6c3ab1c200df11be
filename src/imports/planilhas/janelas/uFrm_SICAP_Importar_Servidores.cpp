#include "imports/planilhas/janelas/uFrm_SICAP_Importar_Servidores.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "consignments/planilha/PlanilhaCsv.h"
#include "imports/planilhas/ImportacaoServidores.h"
#include "imports/planilhas/LogImportacoesPlanilhas.h"

using namespace folhajanelas;

TFrm_SICAP_Importar_Servidores::TFrm_SICAP_Importar_Servidores(QWidget* pai)
    : JanelaDeExecucao(pai) {
  setObjectName(QStringLiteral("Frm_SICAP_Importar_Servidores"));
  setWindowTitle(QStringLiteral("Importação CSV - Servidores e Mensal"));
  auto* v = new QVBoxLayout(this);
  Senha = adicionaSenha(v, '*');
  Campo = new QLabel(this);
  Campo->setObjectName(QStringLiteral("Campo"));
  v->addWidget(Campo);
  Gauge1 = CriaMedidor(this);
  v->addWidget(Gauge1);
  Botao_Gerar =
      CriaBotao(this, "Botao_Gerar", QStringLiteral("&Transfere para o Banco de Dados  "));
  Botao_Fechar = CriaBotao(this, "Botao_Fechar", QStringLiteral("&Fechar"));
  adicionaBotoes(v, Botao_Gerar, Botao_Fechar);
  connect(Botao_Gerar, &QPushButton::clicked, this, &TFrm_SICAP_Importar_Servidores::Importa);
}

void TFrm_SICAP_Importar_Servidores::Importa() {
  if (emExecucao()) return;
  if (Senha->text() != Global.SenhaManutencao) {
    Atencao(QStringLiteral("Atenção, procedimento cancelado! Senha não confere."));
    return;
  }
  const QString caminho = QDir(Global.PastaSistema).filePath(importacoes::kPlanilhaServidores);
  QList<importacoes::ServidorLido> lidos;
  try {
    lidos = importacoes::LeServidores(planilha::PlanilhaCsv::abre(caminho));
  } catch (const planilha::ErroPlanilha& e) {
    RegistraFalha(lcImportacoesPlanilhas, QStringLiteral("leitura de %1").arg(caminho), e);
    Erro(planilha::kPlanilhaIncompativel + QStringLiteral("\n\n") + e.texto(),
         QStringLiteral("Erro"));
    return;
  } catch (const importacoes::ErroImportacao& e) {
    Atencao(e.texto());
    return;
  }
  if (RecusaFolhaFechada(Global.MesFolha, Global.AnoFolha)) return;
  if (!Confirma(importacoes::kConfirmaSubstituicao, false)) return;
  const Execucao execucao(*this, {Botao_Gerar, Botao_Fechar});
  ZeraMedidor(Gauge1);
  Campo->setText(QStringLiteral("Servidores"));
  try {
    importacoes::GravaServidores(ConexaoPrincipal(), lidos,
                                 {Global.MesFolha, Global.AnoFolha, Global.OrgaoCidade,
                                  Global.OrgaoUF, Global.DecimoAniversarioPadrao},
                                 ProgressoNo(Gauge1));
  } catch (const std::exception& e) {
    RegistraFalha(lcImportacoesPlanilhas, QStringLiteral("importação dos servidores"), e);
    Erro(TextoDoErro(e));
  }
  Campo->clear();
}
