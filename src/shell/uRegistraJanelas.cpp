/*
 * Gathers the program's form registrations into one call. The shell's own schema upgrade form goes
 * into the register directly, paired with its class name as text, and each subsystem then adds its
 * forms through the function its header declares. The payroll's calculation is hooked into the
 * employee register in the same pass. A new subsystem takes effect by adding its include and its
 * call here.
 */
#include "shell/uRegistraJanelas.h"

#include "app/janelas/uFrm_AtualizaBancoDados.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "bank/janelas/RegistraBanco.h"
#include "consignments/janelas/RegistraConsignados.h"
#include "employees/RegistraServidores.h"
#include "exports/janelas/RegistraExportacoes.h"
#include "imports/janelas/RegistraImportacoes.h"
#include "imports/planilhas/janelas/RegistraImportacoesPlanilhas.h"
#include "payroll/ferramentas/janelas/RegistraFerramentas.h"
#include "payroll/janelas/RegistraFolha.h"
#include "payroll/registro/CalculoNoRegistro.h"
#include "registers/RegistraCadastros.h"
#include "reports/RegistraRelatorios.h"
#include "returns/janelas/RegistraRetornos.h"

void RegistraJanelas() {
  // Application shell: the schema upgrade ("Apoio" and the tool bar).
  RegistroDeJanelas::registrar<TFrm_AtualizaBancoDados>("TFrm_AtualizaBancoDados");
  RegistraJanelasCadastros();
  RegistraJanelasServidores();
  // The employee register calculates the month on screen with the payroll's calculation.
  calculo::RegistraCalculoNoRegistro();
  RegistraJanelasFolha();
  RegistraJanelasRelatorios();
  RegistraJanelasFerramentas();
  RegistraJanelasConsignados();
  RegistraJanelasBanco();
  RegistraJanelasExportacoes();
  RegistraJanelasImportacoes();
  RegistraJanelasRetornos();
  RegistraJanelasImportacoesPlanilhas();
}
