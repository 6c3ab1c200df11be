#include "returns/janelas/uFrm_Gerar_DIRF2014.h"
#include "app/janelas/uFiltrosTecla.h"

#include <QDir>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dados/Leituras.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uMedidor.h"
#include "app/janelas/uSubstituiArquivo.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "returns/GeraDirf.h"
#include "returns/LogRetornos.h"

TFrm_Gerar_DIRF2014::TFrm_Gerar_DIRF2014(QWidget* pai) : JanelaDeExecucao(pai) {
  setObjectName(QStringLiteral("Frm_Gerar_DIRF2014"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* v = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  AnoBase = new QLineEdit(QString::number(dirf::kAnoBasePadrao), this);
  AnoBase->setObjectName(QStringLiteral("AnoBase"));
  AnoBase->setMaxLength(4);
  AnoBase->setValidator(new QIntValidator(1900, 9998, AnoBase));
  SelecionaTudoAoFocar(AnoBase);
  form->addRow(QStringLiteral("Ano Base"), AnoBase);
  v->addLayout(form);
  Gauge1 = CriaMedidor(this);
  v->addWidget(Gauge1);
  Botao_Atualiza = new QPushButton(this);
  Botao_Atualiza->setObjectName(QStringLiteral("Botao_Atualiza"));
  Botao_Fechar = new QPushButton(QStringLiteral("&Fechar   "), this);
  Botao_Fechar->setObjectName(QStringLiteral("Botao_Fechar"));
  adicionaBotoes(v, Botao_Atualiza, Botao_Fechar);
  connect(Botao_Atualiza, &QPushButton::clicked, this, &TFrm_Gerar_DIRF2014::Botao_AtualizaClick);
  connect(AnoBase, &QLineEdit::textChanged, this, &TFrm_Gerar_DIRF2014::mostraAno);
  mostraAno();
}

int TFrm_Gerar_DIRF2014::anoBase() const {
  // A year the system serves, four digits; 0 (the button stays off) for anything else.
  return leitura::LeAno(AnoBase->text()).value_or(0);
}

// The captions name the one base year the file's layout takes, whatever year is typed: a
// button that offered another year would only refuse it. An incomplete year cannot be
// generated.
void TFrm_Gerar_DIRF2014::mostraAno() {
  const int ano = dirf::kAnoBasePadrao;
  setWindowTitle(QStringLiteral("DIRF %1 Ano Base %2").arg(ano + 1).arg(ano));
  Botao_Atualiza->setText(QStringLiteral("&Gerar Dirf %1").arg(ano + 1));
  Botao_Atualiza->setEnabled(anoBase() != 0 && !emExecucao());
}

QString TFrm_Gerar_DIRF2014::arquivo() const {
  return QDir(Global.PastaSistema).filePath(dirf::NomeArquivo(anoBase()));
}

void TFrm_Gerar_DIRF2014::Botao_AtualizaClick() {
  if (emExecucao() || anoBase() == 0) return;
  const Execucao execucao(*this, {Botao_Atualiza, Botao_Fechar});
  dirf::Pedido p;
  p.anoBase = anoBase();
  ZeraMedidor(Gauge1);
  ExecutaMostrandoFalha(lcRetornos, QStringLiteral("arquivo DIRF"), [&] {
    const dirf::Resultado r = dirf::Gera(ConexaoPrincipal(), p, arquivo(), ProgressoNo(Gauge1),
                                         ConfirmaSubstituirArquivo);
    if (r.gravado)
      MostraFimDaGeracao(ComLocalDoArquivo(r.mensagem, arquivo()), NomeiaAposOSucesso(r.mensagem));
    else if (!r.mensagem.isEmpty())
      Atencao(r.mensagem);
  });
}
