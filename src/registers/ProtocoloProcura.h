#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace cad {

// What a lookup answered: its code and name variables after it closed. An empty code means
// the clerk chose nothing.
struct EscolhaProcura {
  QString codigo;
  QString nome;
  bool feita() const { return !codigo.isEmpty(); }
};

// How every caller uses a lookup: the dialog is created when its single instance is empty
// (owned by `dono`), its code and name variables (and its other ones) are cleared, it is
// shown modally, and its answer is read; `depois` runs while the dialog still exists (a
// caller that previews a listing for the choice); the dialog is then destroyed, also when
// showing it failed, so the next use starts afresh.
EscolhaProcura EscolheNaProcura(const QString& classe, QWidget* dono,
                                const std::function<void(const EscolhaProcura&)>& depois = {});

// The bank-agreement lookup: the rows read, ConvenioEscolhido false and CodConvenio cleared
// before it is shown; the agreement's code when one was chosen, else an empty text.
QString EscolheConvenio(QWidget* dono);

// The window factories of the lookups, for the registry the menu opens windows through.
void RegistraJanelasProcura();

}  // namespace cad
