#include "imports/janelas/uFrm_Pega.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "app/janelas/uControles.h"
#include "app/nucleo/Mensagens.h"

TFrm_Pega::TFrm_Pega(QWidget* dono) : QDialog(dono) {
  setObjectName(QStringLiteral("Frm_Pega"));
  setWindowTitle(QStringLiteral("Pega Informação"));
  auto* botoes = new QHBoxLayout(this);
  Botao_Pega = NovoBotao("Botao_Pega", QStringLiteral("PEGA"), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  botoes->addWidget(Botao_Pega);
  botoes->addStretch();
  botoes->addWidget(Botao_Fechar);
  connect(Botao_Pega, &QPushButton::clicked, this, &TFrm_Pega::Botao_PegaClick);
  connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
}

void TFrm_Pega::Botao_PegaClick() {
  Atencao(QStringLiteral("Atenção, importação desativada, entre em contato com a Tavor"));
}

IConjuntoDados* TFrm_Pega::conjunto(const QString& nome) {
  return nome == u"cdsDados" ? &cdsDados_ : nullptr;
}
