#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>

class QWidget;

// Highlights the control that has the keyboard focus, in any window of the program: edits,
// check boxes, push buttons and combo boxes that can be changed turn yellow (a push button,
// which has no background of its own here, gets red text); the previous one gets its colour
// back. Edits with an input mask (CPF, PIS, CEP, dates) and date or number boxes are not
// highlighted. One saved colour serves every window, as only one control has the focus at a
// time.
//
// Only the colours of an enabled control change (the active and inactive window's), and
// they are put back as they were, so that a control disabled later looks disabled.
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
  // The highlighted role's colours before the highlight, whether the control had set them
  // itself (or took them from its window), and whether it filled its background.
  struct CorSalva {
    QBrush ativa, inativa;
    bool propriaAtiva = false, propriaInativa = false;
    bool preenchia = false;
  } corSalva_;
};
