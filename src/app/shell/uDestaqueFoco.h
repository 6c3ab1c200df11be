#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>

class QWidget;

// Highlights the control that has the keyboard focus, in any window of the program: edits,
// check boxes, push buttons and combo boxes that can be changed turn yellow (a push button,
// which has no background of its own here, gets red text); the previous one gets its colour
// back. One saved colour serves every window, as only one control has the focus at a time.
class DestaqueFoco : public QObject {
  Q_OBJECT
 public:
  explicit DestaqueFoco(QObject* parent = nullptr);

  // Follows the application's focus changes while it exists.
  void acompanhar();

  // Whether a control is of a kind that is highlighted and is not read-only now.
  static bool destacavel(const QWidget* w);

  static QColor corDestaque();       // yellow
  static QColor corTextoDestaque();  // red

 public slots:
  // The handler of the focus change: `novo` is the control that now has the focus (null
  // when none does).
  void TrackFocusedControl(QWidget* anterior, QWidget* novo);

 private:
  void HighlightControl(QWidget* w);
  void RestoreControlColor(QWidget* w);
  static QPalette::ColorRole papel(const QWidget* w);

  QPointer<QWidget> ultimo_;
  QColor corSalva_;
};
