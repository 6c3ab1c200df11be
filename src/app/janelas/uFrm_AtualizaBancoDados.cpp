#include "app/janelas/uFrm_AtualizaBancoDados.h"

#include "app/janelas/uCores.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "app/nucleo/Mensagens.h"
#include "app/nucleo/udmPrincipal.h"

TFrm_AtualizaBancoDados::TFrm_AtualizaBancoDados(QWidget* pai)
    : TFrm_AtualizaBancoDados(dmPrincipal->TavorConnection, pai) {}

TFrm_AtualizaBancoDados::TFrm_AtualizaBancoDados(bd::Conexao& conexao, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint), conexao_(conexao) {
  montar();
}

void TFrm_AtualizaBancoDados::montar() {
  setObjectName(QStringLiteral("Frm_AtualizaBancoDados"));
  setWindowTitle(QStringLiteral("Atualizar Banco de Dados"));
  setFixedSize(542, 190);
  setAutoFillBackground(true);
  QPalette fundo = palette();
  fundo.setColor(QPalette::Window, kClSkyBlue);
  setPalette(fundo);
  QFont fonte(QStringLiteral("Segoe UI Light"));
  fonte.setPixelSize(17);
  setFont(fonte);

  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setGeometry(23, 16, 497, 97);
  Gauge1->setRange(0, esquema::AtualizacaoBanco::quantidade());
  Gauge1->setValue(0);
  Gauge1->setTextVisible(true);
  Gauge1->setAlignment(Qt::AlignCenter);
  Gauge1->setFormat(QStringLiteral("%p%"));
  Gauge1->setStyleSheet(
      QStringLiteral("QProgressBar { border: 1px solid gray; background: white; }"
                     "QProgressBar::chunk { background-color: rgb(0, 76, 151); }"));

  QFont negrito = fonte;
  negrito.setBold(true);
  BitBtn1 = new QPushButton(QStringLiteral("Atualizar"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setFont(negrito);
  BitBtn1->setGeometry(23, 128, 160, 44);
  BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setFont(negrito);
  BitBtn2->setGeometry(360, 128, 160, 44);
  connect(BitBtn1, &QPushButton::clicked, this, &TFrm_AtualizaBancoDados::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFrm_AtualizaBancoDados::BitBtn2Click);

  if (const QScreen* tela = QGuiApplication::primaryScreen())
    move(tela->availableGeometry().center() - rect().center());
}

void TFrm_AtualizaBancoDados::BitBtn1Click() {
  Gauge1->setMaximum(esquema::AtualizacaoBanco::quantidade());
  Gauge1->setValue(0);
  esquema::AtualizacaoBanco atualizacao(conexao_);
  // The gauge moves before each statement runs, so it reaches the end even when every
  // statement fails. The window keeps repainting; clicks wait until the run is over.
  falhas_ = atualizacao.executarTodos([this](int numero) {
    Gauge1->setValue(numero);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  if (!falhas_.isEmpty())
    Atencao(QStringLiteral("Atenção, os comandos abaixo não foram executados na atualização "
                           "do banco de dados:\n\n") +
            esquema::DescreveFalhas(falhas_));
}

void TFrm_AtualizaBancoDados::BitBtn2Click() {
  close();
}
