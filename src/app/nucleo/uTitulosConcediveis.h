#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// A main-menu item that can be granted to a user: its title (the caption without its first
// "&") and its class (1 register, 2 report, 3 procedure).
struct TTituloConcedivel {
  QString Titulo;
  int Classe = 0;
};

// Every grantable item of the main menu, in menu order, hidden items included (the users
// register lists them too); a caption that several menus carry appears once per item. Read
// from the main menu's table (uMenuPrincipal).
const QVector<TTituloConcedivel>& TitulosConcediveis();

// Each distinct title once, in the order the users register stores a user's grants: the
// registers, then the reports, then the procedures, each in menu order. Granting these
// grants every item.
QStringList TitulosConcediveisEmOrdemDeGravacao();

// The windows the granted items open: the targets of the main menu's items whose flag in
// `concedidos` (by index in the menu's table) is set.
QSet<QString> JanelasDosItensConcedidos(const QVector<bool>& concedidos);

// The session's record of the windows the user's grants open: set by the main window once it
// applied the menu rights; unset before (and again by ReiniciaGlobais).
void DefineJanelasConcedidas(std::optional<QSet<QString>> janelas);

// Whether the user may open window `classe` from a button of another window, as the menu
// lets him open it: a window that some main-menu item opens only when such an item was
// granted (DefineJanelasConcedidas); a window no item opens, and any window before the menu
// rights were applied (a tool or test without the main window), always.
bool JanelaConcedida(const QString& classe);

// What a user is told when a window is not his to open.
QString MensagemNaoAutorizado();
