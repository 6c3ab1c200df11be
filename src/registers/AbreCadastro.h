#pragma once

#include <QString>

class QWidget;

namespace cad {

// Opens another register from a button of a register window, as the main menu opens it: the
// window is created when its single instance is empty (owned by `dono`), put in browsing look
// by a click on its toggle, shown modally and destroyed afterwards, also when showing it
// failed. Nothing is read back. False, and nothing shown, while no window of that class is
// registered.
bool AbreCadastro(const QString& classe, QWidget* dono);

}  // namespace cad
