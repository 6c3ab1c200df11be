#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

// A window's background picture, stretched over the area it covers: the picture loaded from a
// file when there is one, otherwise the program's built-in picture (its blue, darker at the
// top, with a caption in its middle when one is given). The main window and the lookup of bank
// agreements paint it the same way.
void PintaFundoEsticado(QPainter& pintor, const QRect& area, const QImage& imagem,
                        const QString& legenda = {});

// A widget that paints the background picture under its children.
class FundoEsticado : public QWidget {
 public:
  explicit FundoEsticado(QWidget* pai, const QString& legenda = {});

  // The picture of `arquivo`, stretched; false (the built-in picture stays) when it cannot be
  // loaded.
  bool carrega(const QString& arquivo);
  bool temImagem() const { return !imagem_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage imagem_;
  QString legenda_;
};
