#pragma once

#include <QObject>
#include <QStringList>

class QDialog;
class QProgressBar;

// Watches a long run from inside it, through the gauge the run moves: at each move, whether
// the named buttons are all disabled and whether the close box and Esc, tried as the clerk
// would, leave the (shown) window open.
class ObservadorExecucao : public QObject {
 public:
  ObservadorExecucao(QDialog* janela, QProgressBar* medidor, const QStringList& botoes);

  // Moves of the gauge seen.
  int movimentos() const { return movimentos_; }
  // At every move seen.
  bool botoesDesligados() const { return botoesDesligados_; }
  bool ficouAberta() const { return ficouAberta_; }

 private:
  void observa();

  QDialog* janela_;
  QStringList botoes_;
  int movimentos_ = 0;
  bool botoesDesligados_ = true;
  bool ficouAberta_ = true;
};

// Counts the passes through the event loop's posted events: an event that posts itself again
// each time it is delivered, so that each pass delivers it once.
class ContadorPassagens : public QObject {
 public:
  ContadorPassagens();
  int passagens() const { return passagens_; }

 protected:
  bool event(QEvent* e) override;

 private:
  int passagens_ = 0;
};
