#pragma once

// Registers the factory of every form the main menu and tool bar can open (see
// RegistroDeJanelas). Each subsystem adds its own registration function here as its forms
// come into being; the menu table stays as it is.
void RegistraJanelas();
