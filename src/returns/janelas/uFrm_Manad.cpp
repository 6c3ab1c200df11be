#include "returns/janelas/uFrm_Manad.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dados/ErroFolha.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "returns/LogRetornos.h"
#include "returns/ManadCsv.h"

using namespace folhajanelas;

TFrm_Manad::TFrm_Manad(QWidget* pai) : JanelaDeExecucao(pai) {
  setObjectName(QStringLiteral("TFrm_Manad"));
  setWindowTitle(QStringLiteral("Exporta dados(CSV) - MANAD"));
  auto* v = new QVBoxLayout(this);
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  v->addWidget(Gauge1);
  Botao_CSV = CriaBotao(this, "Botao_CSV", QStringLiteral("&Exporta para C S V (MANAD)"));
  Botao_Fechar = CriaBotao(this, "Botao_Fechar", QStringLiteral("&Fechar"));
  adicionaBotoes(v, Botao_CSV, Botao_Fechar);
  connect(Botao_CSV, &QPushButton::clicked, this, &TFrm_Manad::Botao_CSVClick);
}

void TFrm_Manad::Botao_CSVClick() {
  if (emExecucao()) return;
  const Execucao execucao(*this, {Botao_CSV, Botao_Fechar});
  ExecutaMostrandoFalha(lcRetornos, QStringLiteral("CSV do MANAD"), [&] {
    Gauge1->setValue(0);
    const QString caminho =
        manadcsv::Caminho(Global.PastaSistema, Global.MesFolha, Global.AnoFolha);
    const manadcsv::Resultado r = manadcsv::Gera(ConexaoPrincipal(), Global.MesFolha,
                                                 Global.AnoFolha, Global.OrgaoCNPJ, caminho);
    Gauge1->setMaximum(1);
    Gauge1->setValue(r.gravado ? 1 : 0);
    if (r.gravado)
      Atencao(ComLocalDoArquivo(r.mensagem, caminho));
    else
      Erro(r.mensagem);
  });
}
