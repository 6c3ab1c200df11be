#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// What a user may use of the main menu: the titles granted in USUARIOS_ACESSOS, applied
// once after the login. Works on the state of the items, not on the widgets, so that the
// rules can be checked without a window.

struct EstadoItemMenu {
  int nivel = 1;
  QString legenda;  // caption as the menu shows it
  int classe = 0;
  bool habilitado = true;
  bool visivel = true;
  // The forms the item opens are there (an item whose form is missing stays disabled,
  // whatever the rights).
  bool disponivel = true;
  // The user's grants let the item be used (set by AplicaDireitosMenu): menus of level 1
  // and sub-menu headers always, every other item only when its title was granted.
  bool concedido = true;
};

// Applies the rights: every item of levels 2 and 3 that is not a sub-menu header (class 4)
// is disabled; then, with the granted titles read, each level-2 item whose title matches a
// granted title (both without blanks at the ends) and each level-3 item whose title equals
// one exactly is enabled again, in every menu; last, register items (class 1) left disabled
// disappear. Without titles (they could not be read) only the first step is done. Menus of
// level 1 are never touched, and nothing becomes visible. Finally an item whose forms are
// missing is disabled.
// Each item's `concedido` tells what the grants allow, whatever the item's look.
void AplicaDireitosMenu(QVector<EstadoItemMenu>& itens,
                        const std::optional<QStringList>& titulosConcedidos);

// Before the rights are applied: enabled where the forms are there.
void AplicaDisponibilidade(QVector<EstadoItemMenu>& itens);

namespace bd {
class Conexao;
}

// The titles granted to a user (USUARIOS_ACESSOS of the USUARIOS row with that code), as
// stored. Throws bd::ErroBanco.
QStringList LeTitulosConcedidos(bd::Conexao& conexao, const QString& idUsuario);
