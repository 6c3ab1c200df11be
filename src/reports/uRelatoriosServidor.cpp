#include "reports/uRelatoriosServidor.h"

OpcoesFormulario OpcoesRetrato() {
  OpcoesFormulario o;
  o.orientacao = rel::Orientacao::Retrato;
  return o;
}
