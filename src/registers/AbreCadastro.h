#pragma once

#include <QString>
#include <functional>

class QDialog;

class QWidget;

namespace cad {

// Opens another register from a button of a register window, as the main menu opens it: the
// window is created when its single instance is empty (owned by `dono`), put in browsing look
// by a click on its toggle, shown modally and destroyed afterwards, also when showing it
// failed. `depois` runs on the window after it closed and before it is destroyed (a caller
// that reads the row the clerk left it on). False, and nothing shown, while no window of that
// class is registered; false, after telling the user, when his grants do not open it from the
// menu (JanelaConcedida).
bool AbreCadastro(const QString& classe, QWidget* dono,
                  const std::function<void(QDialog&)>& depois = {});

}  // namespace cad
