#include "app/janelas/uFundoEsticado.h"

#include <QLinearGradient>
#include <QPainter>

void PintaFundoEsticado(QPainter& pintor, const QRect& area, const QImage& imagem,
                        const QString& legenda) {
  if (!imagem.isNull()) {
    pintor.drawImage(area, imagem);
    return;
  }
  QLinearGradient g(area.topLeft(), area.bottomLeft());
  g.setColorAt(0, QColor(0, 76, 151));
  g.setColorAt(1, QColor(135, 206, 235));
  pintor.fillRect(area, g);
  if (legenda.isEmpty()) return;
  QFont f = pintor.font();
  f.setPointSize(28);
  f.setBold(true);
  pintor.setFont(f);
  pintor.setPen(QColor(255, 255, 255, 150));
  pintor.drawText(area, Qt::AlignCenter, legenda);
}

FundoEsticado::FundoEsticado(QWidget* pai, const QString& legenda)
    : QWidget(pai), legenda_(legenda) {}

bool FundoEsticado::carrega(const QString& arquivo) {
  QImage imagem;
  if (!imagem.load(arquivo)) return false;
  imagem_ = imagem;
  update();
  return true;
}

void FundoEsticado::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PintaFundoEsticado(p, rect(), imagem_, legenda_);
}
