#include "support/GravadorLog.h"

namespace {
GravadorLog* ativo = nullptr;
}

GravadorLog::GravadorLog() {
  if (ativo) qFatal("only one log recorder at a time");
  ativo = this;
  anterior_ = qInstallMessageHandler(&GravadorLog::manipulador);
}

GravadorLog::~GravadorLog() {
  qInstallMessageHandler(anterior_);
  ativo = nullptr;
}

void GravadorLog::manipulador(QtMsgType tipo, const QMessageLogContext& contexto,
                              const QString& texto) {
  if (!ativo) return;
  ativo->registros_.append(
      {tipo, QString::fromLatin1(contexto.category ? contexto.category : ""), texto});
}

QStringList GravadorLog::textos(const QString& categoria) const {
  QStringList r;
  for (const Registro& x : registros_)
    if (x.categoria == categoria) r.append(x.texto);
  return r;
}

QString GravadorLog::tudo() const {
  QStringList r;
  for (const Registro& x : registros_)
    r.append(x.categoria + QStringLiteral(": ") + x.texto);
  return r.join(u'\n');
}

bool GravadorLog::contem(const QString& categoria, const QStringList& pedacos) const {
  for (const QString& t : textos(categoria)) {
    bool todos = true;
    for (const QString& p : pedacos)
      todos = todos && t.contains(p);
    if (todos) return true;
  }
  return false;
}
