#include "returns/janelas/uFrm_Manad.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dados/ErroFolha.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uMedidor.h"
#include "app/janelas/uSubstituiArquivo.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "returns/LogRetornos.h"
#include "returns/ManadCsv.h"

TFrm_Manad::TFrm_Manad(QWidget* pai) : JanelaDeExecucao(pai) {
  setObjectName(QStringLiteral("TFrm_Manad"));
  setWindowTitle(QStringLiteral("Exporta dados(CSV) - MANAD"));
  auto* v = new QVBoxLayout(this);
  Gauge1 = CriaMedidor(this);
  v->addWidget(Gauge1);
  Botao_CSV = NovoBotao("Botao_CSV", QStringLiteral("&Exporta para C S V (MANAD)"), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  adicionaBotoes(v, Botao_CSV, Botao_Fechar);
  connect(Botao_CSV, &QPushButton::clicked, this, &TFrm_Manad::Botao_CSVClick);
}

void TFrm_Manad::Botao_CSVClick() {
  if (emExecucao()) return;
  const Execucao execucao(*this, {Botao_CSV, Botao_Fechar});
  ExecutaMostrandoFalha(lcRetornos, QStringLiteral("CSV do MANAD"), [&] {
    ZeraMedidor(Gauge1);
    const Periodo periodo = Global.PeriodoFolha;
    const QString caminho = manadcsv::Caminho(Global.PastaSistema, periodo);
    // The period's list keeps its name: replacing it is asked once its data passed.
    const manadcsv::Resultado r = manadcsv::Gera(
        ConexaoPrincipal(), periodo, Global.OrgaoCNPJ, caminho,
        [&] { return ConfirmaSubstituirArquivo(caminho); }, ProgressoNo(Gauge1));
    // The gauge went with each employee's line; a list not written leaves it empty.
    if (!r.gravado) ZeraMedidor(Gauge1);
    if (r.desistiu) return;
    if (r.gravado)
      AvisaFimNoArquivo(
          r.naFolha, r.mensagem,
          {DaFolha(periodo), QStringLiteral("ele só lista o cadastro, com remuneração 0")}, caminho,
          r.pendencias);
    else if (r.recusado)
      Atencao(r.mensagem);
    else
      Erro(r.mensagem);
  });
}
