/*
 * Keeps findings in one list, in arrival order, and turns them into message text. Every addition
 * goes through anota; counts and texts are worked out afresh from the list at each call, so
 * nothing else has to be kept in step with it.
 */
#include "app/entrada/Problemas.h"

namespace entrada {

QString Problema::linha() const {
  QString t = onde.isEmpty() ? texto : onde + QStringLiteral(": ") + texto;
  // The guard matters: with place and text both empty there is no first character to raise.
  if (!t.isEmpty()) t[0] = t[0].toUpper();
  if (!t.endsWith(u'.')) t += u'.';
  return t;
}

void Problemas::recusa(const QString& onde, const QString& texto) {
  anota({onde, texto, Gravidade::Recusa});
}

void Problemas::corte(const QString& onde, const QString& texto) {
  anota({onde, texto, Gravidade::Corte});
}

void Problemas::aviso(const QString& onde, const QString& texto) {
  anota({onde, texto, Gravidade::Aviso});
}

void Problemas::anota(const Problema& p) {
  // A finding without text is dropped, even when it has a place, so it never counts as a refusal.
  if (!p.texto.isEmpty()) itens_ << p;
}

bool Problemas::temRecusa() const {
  return quantidade(Gravidade::Recusa) > 0;
}

int Problemas::quantidade(Gravidade g) const {
  int n = 0;
  for (const Problema& p : itens_)
    n += p.gravidade == g;
  return n;
}

QStringList Problemas::linhas(Gravidade g) const {
  QStringList r;
  for (const Problema& p : itens_)
    if (p.gravidade == g) r << p.linha();
  return r;
}

QString Problemas::textoRecusa(const QString& origem, const QString& ondeUnico,
                               const QString& nada) const {
  const QStringList recusas = linhas(Gravidade::Recusa);
  if (recusas.isEmpty()) return {};
  if (recusas.size() == 1) {
    // Goes back to the items because linhas() has already joined and capitalised the place, while
    // here it follows "Atenção, " as written and may take ondeUnico after it.
    for (const Problema& p : itens_) {
      if (p.gravidade != Gravidade::Recusa) continue;
      QString t =
          QStringLiteral("Atenção, ") +
          (p.onde.isEmpty() ? QString()
                            : p.onde + (ondeUnico.isEmpty() ? QString() : u' ' + ondeUnico) +
                                  QStringLiteral(": ")) +
          p.texto;
      if (!t.endsWith(u'.')) t += u'.';
      return t + QStringLiteral("\n\n") + nada;
    }
  }
  return QStringLiteral("Atenção, %1 tem valores que não podem ser gravados:\n").arg(origem) +
         recusas.join(u'\n') + QStringLiteral("\n\n") + nada;
}

}  // namespace entrada
