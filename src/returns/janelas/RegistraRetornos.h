#pragma once

// The window factories of the federal returns, for the registry the menu opens windows
// through.
void RegistraJanelasRetornos();
