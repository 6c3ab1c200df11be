#include "returns/janelas/uFrm_Escolaridade.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/janelas/uMedidor.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/udmPrincipal.h"
#include "returns/AjusteEscolaridade.h"
#include "returns/LogRetornos.h"

TFrm_Escolaridade::TFrm_Escolaridade(QWidget* pai) : JanelaDeExecucao(pai) {
  setObjectName(QStringLiteral("Frm_Escolaridade"));
  setWindowTitle(QStringLiteral("Ajusta Grau de Instrução RAIS, baseado no SICAP"));
  auto* v = new QVBoxLayout(this);
  Gauge1 = CriaMedidor(this);
  v->addWidget(Gauge1);
  Button1 = new QPushButton(QStringLiteral("Atualizar"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(QStringLiteral("Fechar"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  adicionaBotoes(v, Button1, Button2);
  connect(Button1, &QPushButton::clicked, this, &TFrm_Escolaridade::Button1Click);
}

void TFrm_Escolaridade::Button1Click() {
  if (emExecucao()) return;
  if (!Confirma(QStringLiteral("Confirma ajuste do grau de instrução de todos os servidores?"),
                false))
    return;
  const Execucao execucao(*this, {Button1, Button2});
  ZeraMedidor(Gauge1);
  FimDaGravacao fim;
  fim.trabalho = QStringLiteral("o ajuste do grau de instrução");
  fim.naoGravado = QStringLiteral("Nenhum servidor foi ajustado.");
  fim.refazer = QStringLiteral("ajuste outra vez");
  ExecutaGravacao(lcRetornos, QStringLiteral("ajuste do grau de instrução"), fim, [&] {
    const escolaridade::Resultado r = escolaridade::Ajusta(ConexaoPrincipal(), ProgressoNo(Gauge1));
    // A row not written is no success: the clerk runs it again or corrects the employee.
    if (r.falhas > 0 || r.conexaoPerdida)
      Atencao(escolaridade::TextoDoAjuste(r));
    else
      Informacao(escolaridade::TextoDoAjuste(r));
  });
}
