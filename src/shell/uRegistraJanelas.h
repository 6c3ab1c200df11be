#pragma once

// Registers the factory of every form the main menu and tool bar can open (see
// RegistroDeJanelas): the shell's own, then each subsystem's through its own registration
// function (RegistraJanelasCadastros, RegistraJanelasRelatorios, ...).
void RegistraJanelas();
