#include "consignments/janelas/uFrm_CadastraConsignados.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dados/Conexao.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "consignments/Credores.h"
#include "consignments/LogConsignados.h"

TFrm_CadastraConsignados::TFrm_CadastraConsignados(QWidget* pai) : JanelaDeExecucao(pai) {
  setObjectName(QStringLiteral("Frm_CadastraConsignados"));
  setWindowTitle(QStringLiteral("Cadastra Eventos Consignados Fasitec"));
  auto* v = new QVBoxLayout(this);
  Gauge1 = CriaMedidor(this);
  v->addWidget(Gauge1);
  Botao_Cadastrar = NovoBotao("Botao_Cadastrar", QStringLiteral("&Cadastrar"), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  adicionaBotoes(v, Botao_Cadastrar, Botao_Fechar);
  connect(Botao_Cadastrar, &QPushButton::clicked, this, &TFrm_CadastraConsignados::Cadastra);
}

void TFrm_CadastraConsignados::Cadastra() {
  if (emExecucao()) return;
  const Execucao execucao(*this, {Botao_Cadastrar, Botao_Fechar});
  ZeraMedidor(Gauge1);
  const QList<consignados::Credor> credores = consignados::CredoresDaSessao();
  QStringList sistema;
  for (const QString& c : Global.EventosSistemaCodigos)
    sistema << c;
  const QStringList problemas = consignados::ProblemasDasFaixas(credores, sistema);
  if (!problemas.isEmpty())
    Atencao(QStringLiteral("Atenção, faixas de eventos dos consignados com problema:\n\n%1\n\n"
                           "Os eventos que já existem não são alterados.")
                .arg(problemas.join(u'\n')));
  ExecutaMostrandoFalha(lcConsignados, QStringLiteral("cadastro dos eventos dos consignados"), [&] {
    const consignados::ResultadoCadastro r =
        consignados::CadastraEventos(ConexaoPrincipal(), credores, ProgressoNo(Gauge1));
    QString texto = QStringLiteral(
                        "Procedimento concluído com sucesso!\n\nEventos cadastrados: %1\n"
                        "Eventos já existentes: %2")
                        .arg(r.criados)
                        .arg(r.existentes);
    if (r.foraDaFaixa > 0) {
      texto += QStringLiteral("\nEventos fora de 001 a 999: %1").arg(r.foraDaFaixa);
      Atencao(texto);
    } else {
      Informacao(texto);
    }
  });
}
