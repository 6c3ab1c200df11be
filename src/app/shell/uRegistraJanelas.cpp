#include "uRegistraJanelas.h"

#include "uFrm_AtualizaBancoDados.h"
#include "uRegistroDeJanelas.h"

void RegistraJanelas() {
  // Subsystem 1: the schema upgrade ("Apoio" and the tool bar).
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_AtualizaBancoDados"),
                               [](QWidget* dono) { return new TFrm_AtualizaBancoDados(dono); });
}
