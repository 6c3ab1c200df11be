#include "calculo/Calculo.h"

// The statement is handed on: whoever uses it holds it.
QString Insercao() {
  return QStringLiteral("INSERT INTO FOLHA (A) VALUES (?)");
}
