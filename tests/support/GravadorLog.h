#pragma once

#include <QStringList>
#include <QtMessageHandler>

// Records what the code under test logs (every category, every level) while it lives, and
// passes it on to the previous handler too. One at a time.
class GravadorLog {
 public:
  GravadorLog();
  ~GravadorLog();
  GravadorLog(const GravadorLog&) = delete;
  GravadorLog& operator=(const GravadorLog&) = delete;

  // "categoria: texto" of each message, in order.
  const QStringList& linhas() const { return linhas_; }
  // Whether a message of the category holds every piece of text.
  bool contem(const char* categoria, const QStringList& pedacos) const;

 private:
  static void manipulador(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto);
  QStringList linhas_;
  QtMessageHandler anterior_ = nullptr;
};
