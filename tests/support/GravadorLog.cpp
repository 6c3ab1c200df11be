#include "support/GravadorLog.h"

#include <cassert>

namespace {
GravadorLog* ativo = nullptr;
}

GravadorLog::GravadorLog() {
  assert(!ativo);
  ativo = this;
  anterior_ = qInstallMessageHandler(&GravadorLog::manipulador);
}

GravadorLog::~GravadorLog() {
  qInstallMessageHandler(anterior_);
  ativo = nullptr;
}

void GravadorLog::manipulador(QtMsgType tipo, const QMessageLogContext& contexto,
                              const QString& texto) {
  if (ativo) {
    ativo->linhas_ << QString::fromLatin1(contexto.category ? contexto.category : "") +
                          QStringLiteral(": ") + texto;
    if (ativo->anterior_) ativo->anterior_(tipo, contexto, texto);
  }
}

bool GravadorLog::contem(const char* categoria, const QStringList& pedacos) const {
  const QString prefixo = QString::fromLatin1(categoria) + QStringLiteral(": ");
  for (const QString& l : linhas_) {
    if (!l.startsWith(prefixo)) continue;
    bool todos = true;
    for (const QString& p : pedacos)
      todos = todos && l.contains(p);
    if (todos) return true;
  }
  return false;
}
