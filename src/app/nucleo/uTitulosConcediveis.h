#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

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
