#include "app/janelas/uFrm_AtualizaBancoDados.h"

#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include "app/dados/CausaDoMotor.h"
#include "app/janelas/uCores.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uAtualizacaoSenhas.h"
#include "app/nucleo/udmPrincipal.h"

namespace {

// The gauge: a bar filled in dark blue with its percentage in the middle, written white over
// the filled part and black over the rest, so that it reads at every stage of the run.
class Medidor : public QProgressBar {
 public:
  explicit Medidor(QWidget* pai) : QProgressBar(pai) {
    QPalette cores = palette();
    cores.setColor(QPalette::Base, Qt::white);
    cores.setColor(QPalette::Highlight, QColor(0, 76, 151));
    cores.setColor(QPalette::HighlightedText, Qt::white);
    cores.setColor(QPalette::Text, Qt::black);
    cores.setColor(QPalette::Mid, Qt::gray);
    setPalette(cores);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = rect();
    const QPalette& cores = palette();
    p.fillRect(r, cores.color(QPalette::Base));
    const qint64 total = qint64(maximum()) - minimum();
    const qint64 feito = qBound<qint64>(0, qint64(value()) - minimum(), total);
    const int cheio = total > 0 ? int(r.width() * feito / total) : 0;
    const QRect barra(r.left(), r.top(), cheio, r.height());
    p.fillRect(barra, cores.color(QPalette::Highlight));
    p.setPen(cores.color(QPalette::Mid));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (!isTextVisible()) return;
    const QString t = text();
    p.setClipRect(barra);
    p.setPen(cores.color(QPalette::HighlightedText));
    p.drawText(r, Qt::AlignCenter, t);
    p.setClipRegion(QRegion(r).subtracted(barra));
    p.setPen(cores.color(QPalette::Text));
    p.drawText(r, Qt::AlignCenter, t);
  }
};

}  // namespace

TFrm_AtualizaBancoDados::TFrm_AtualizaBancoDados(QWidget* pai)
    : TFrm_AtualizaBancoDados(dmPrincipal->TavorConnection, pai) {}

TFrm_AtualizaBancoDados::TFrm_AtualizaBancoDados(bd::Conexao& conexao, QWidget* pai)
    : JanelaDeExecucao(pai), conexao_(conexao) {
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

  Gauge1 = new Medidor(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setGeometry(23, 16, 497, 97);
  Gauge1->setRange(0, esquema::AtualizacaoBanco::quantidade());
  Gauge1->setValue(0);
  Gauge1->setTextVisible(true);
  Gauge1->setAlignment(Qt::AlignCenter);
  Gauge1->setFormat(QStringLiteral("%p%"));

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
  // Not placed here: it opens centred on the window it belongs to, as every dialog.
}

void TFrm_AtualizaBancoDados::BitBtn1Click() {
  Gauge1->setMaximum(esquema::AtualizacaoBanco::quantidade());
  Gauge1->setValue(0);
  {
    // The title bar's close waits for the end of the run; the buttons stay as they are.
    const Execucao execucao(*this, {});
    // The gauge moves before each statement runs, so it reaches the end even when every
    // statement fails. The window keeps repainting; clicks wait until the run is over.
    falhas_ = AtualizaBancoDeDados(conexao_, ProgressoNo(Gauge1));
  }
  if (!falhas_.isEmpty() && falhas_.last().maquina)
    // Stopped by the machine: the cause and what to do are in the last line.
    Atencao(QStringLiteral("Atenção, a atualização do banco de dados não terminou.\n\n") +
            esquema::DescreveFalhas(falhas_) +
            QStringLiteral("\n\nDepois, execute \"Atualizar Banco de Dados\" outra vez."));
  else if (esquema::AtualizacaoInterrompida(falhas_))
    // Cut short: what ran stays, what did not is named, and the list is run again.
    Atencao(QStringLiteral("Atenção, a atualização do banco de dados não terminou: ") +
            bd::TextoDaConexaoPerdida() + QStringLiteral(".\n\n") +
            esquema::DescreveFalhas(falhas_) +
            QStringLiteral("\n\nFeche o sistema, entre de novo e execute \"Atualizar Banco de "
                           "Dados\" outra vez."));
  else if (!falhas_.isEmpty())
    Atencao(QStringLiteral("Atenção, os comandos abaixo não foram executados na atualização "
                           "do banco de dados:\n\n") +
            esquema::DescreveFalhas(falhas_));
  else
    Informacao(QStringLiteral("Banco de dados atualizado: os %1 comandos da atualização foram "
                              "executados, ou já estavam feitos.")
                   .arg(esquema::AtualizacaoBanco::quantidade()));
}

void TFrm_AtualizaBancoDados::BitBtn2Click() {
  close();
}
