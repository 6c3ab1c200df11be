#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records what the code under test writes to the log (category and text), instead of letting
// it reach the terminal, so that a test can show a failure was logged and that a secret was
// not. Restores the previous handler when destroyed. One at a time, on the test's thread.
class GravadorLog {
 public:
  GravadorLog();
  ~GravadorLog();
  GravadorLog(const GravadorLog&) = delete;
  GravadorLog& operator=(const GravadorLog&) = delete;

  struct Registro {
    QtMsgType tipo;
    QString categoria;
    QString texto;
  };
  const QList<Registro>& registros() const { return registros_; }
  // The texts logged under a category ("folha.dados").
  QStringList textos(const QString& categoria) const;
  // Whether a text logged under the category holds every piece.
  bool contem(const QString& categoria, const QStringList& pedacos) const;
  // Everything logged, one line per record, for failure messages and "contains" checks.
  QString tudo() const;
  void limpar() { registros_.clear(); }

 private:
  static void manipulador(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto);
  QList<Registro> registros_;
  QtMessageHandler anterior_ = nullptr;
};
