#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <deque>
#include <optional>

class QDialog;
class QWidget;

// Follows every dialog that shows while it lives, but those it is told to leave: its frame
// (QuadroDaJanela) at the moment its window is handed to the window system, after every
// placement the program makes as it shows, and every other frame it takes after that. A window
// manager places a window where it was handed; a window that changes size after that has its
// place sent again by Qt as the window system last told it, which, while the window manager is
// still framing the window, is not where it goes: openbox then put a box at the screen's
// top-left corner. The offscreen platform has no such race, but the change is there to see.
class VigiaDasJanelas : public QObject {
 public:
  struct Janela {
    QPointer<QDialog> janela;
    QString nome;
    std::optional<QRect> aoMapear;  // the frame handed to the window system
    QStringList depois;             // the frames it took after that, other than that one
  };

  explicit VigiaDasJanelas(QList<const QWidget*> deixadas = {});
  ~VigiaDasJanelas() override;
  VigiaDasJanelas(const VigiaDasJanelas&) = delete;
  VigiaDasJanelas& operator=(const VigiaDasJanelas&) = delete;

  const std::deque<Janela>& janelas() const { return janelas_; }
  // The one followed for `janela`; null when it has not shown.
  const Janela* de(const QWidget* janela) const;
  // What is wrong with each window followed: one that never went to the screen, or took
  // another frame once there. Empty when all kept theirs.
  QStringList faltas() const;

  static QString texto(const QRect& r);

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  Janela* achada(const QWidget* janela);

  QList<const QWidget*> deixadas_;
  // A deque: each window's entry stays where it is as others are added.
  std::deque<Janela> janelas_;
};
