#include "imports/janelas/RegistraImportacoes.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "employees/ImportacaoNoRegistro.h"
#include "imports/janelas/ImportacaoServidoresTamaril.h"
#include "imports/janelas/uFrm_Excel5.h"
#include "imports/janelas/uFrm_ImportaDados.h"
#include "imports/janelas/uFrm_ImportaOrcamentoSistemaNovo.h"
#include "imports/janelas/uFrm_Migrando_2.h"
#include "imports/janelas/uFrm_Pega.h"

namespace {

template <class Janela>
void registra(const char* nome) {
  RegistroDeJanelas::registrar(QString::fromLatin1(nome),
                               [](QWidget* dono) { return new Janela(dono); });
}

}  // namespace

void RegistraJanelasImportacoes() {
  registra<TFrm_ImportaDados>("TFrm_ImportaDados");
  registra<TFrm_ImportaOrcamentoSistemaNovo>("TFrm_ImportaOrcamentoSistemaNovo");
  registra<TFrm_Migrando_2>("TFrm_Migrando_2");
  registra<TFrm_Pega>("TFrm_Pega");
  registra<TFrm_Excel5>("TFrm_Excel5");
  // The employee register's hidden "Importação" tab.
  srv::RegistraImportacaoNoRegistro(ImportaServidoresDoTamaril);
}
