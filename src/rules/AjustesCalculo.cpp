#include "rules/AjustesCalculo.h"

#include "app/esquema/EventosSistema.h"
#include "app/nucleo/uGlobal.h"

namespace regras {

QStringList AjustesCalculo::EventosSistemaPadrao() {
  QStringList r;
  for (int i = 1; i <= 20; ++i)
    r << EventoSistemaPadrao(i).Codigo;
  return r;
}

AjustesCalculo AjustesDaSessao() {
  AjustesCalculo a;
  a.mesDe30Dias = Global.MesDe30Dias;
  a.eventosSistema.clear();
  for (int i = 1; i <= Global.EventosSistemaCodigos.tamanho(); ++i)
    a.eventosSistema << Global.EventosSistemaCodigos[i];
  return a;
}

}  // namespace regras
