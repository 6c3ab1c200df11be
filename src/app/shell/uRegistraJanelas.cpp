#include "uRegistraJanelas.h"

#include "uFrm_AtualizaBancoDados.h"
#include "uFrm_Bancos.h"
#include "uFrm_Escolaridades.h"
#include "uFrm_Secretarias.h"
#include "uFrm_Vinculos.h"
#include "uRegistroDeJanelas.h"

namespace {

template <typename Formulario>
void registra(const char* nome) {
  RegistroDeJanelas::registrar(QString::fromLatin1(nome),
                               [](QWidget* dono) { return new Formulario(dono); });
}

}  // namespace

void RegistraJanelas() {
  // Application shell: the schema upgrade ("Apoio" and the tool bar).
  registra<TFrm_AtualizaBancoDados>("TFrm_AtualizaBancoDados");

  // Organisation registers.
  registra<TFrm_Bancos>("TFrm_Bancos");
  registra<TFrm_Vinculos>("TFrm_Vinculos");
  registra<TFrm_Escolaridades>("TFrm_Escolaridades");
  registra<TFrm_Secretarias>("TFrm_Secretarias");
}
