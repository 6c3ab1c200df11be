#pragma once

class QWidget;

// Registers the payroll windows the main menu opens: the update dialog
// (TFrm_AtualizarFolha) and the maintenance tools (TFrm_ExcluiFolha, TFrm_ExcluiRubrica,
// TFrm_PrioridadeEventos).
void RegistraJanelasFolha();

// How a tool that changed a period's entries has the period recalculated: the update dialog
// in mode "UPDATE" with its automatic start, opened as the menu opens windows (its single
// instance created when empty, shown modally, destroyed afterwards). The tool asks the clerk
// first; AtualizacaoAutomatica stays set afterwards. Nothing while no such window is
// registered.
void AbreAtualizacaoAutomatica(QWidget* dono);
