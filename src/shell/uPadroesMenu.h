#pragma once

#include <QString>
#include <QStringList>

#include "app/nucleo/uMenuPrincipal.h"

class QWidget;

// Runs the click of a main-menu item (or of the tool-bar button that repeats it). `legenda`
// is the caption the menu shows now; report titles are taken from it. `dono` is the main
// window: the owner of the forms opened and the window "&Sair" closes.
//
// Handlers catch nothing: whatever a form raises passes through the handler's clean-up (the
// form is closed and destroyed and its instance variable emptied) and reaches the caller,
// which shows it as the application's error box.
void ExecutaItemMenu(const ItemMenu& item, const QString& legenda, QWidget* dono);

// The tool bar's RAIS button: shows the dialog `alvo` modally, created only when none exists,
// and keeps it afterwards, so that the next click shows the same window with what it last
// held. (The menu item of the same dialog destroys it when it closes.)
void MostraDialogoMantido(const QString& alvo, QWidget* dono);

// The texts of the month checks of the SEFIP items and button.
inline constexpr char16_t kMensagemSefipMensal[] =
    u"Atenção, gerar arquivo - SEFIP 8.4 somente nas folhas 01 a 12.";
inline constexpr char16_t kMensagemSefipDecimo[] =
    u"Atenção, gerar arquivo - SEFIP Décimo 8.4 somente na folha 13.";

// Whether every form the item opens has been registered (RegistroDeJanelas). An item
// without a handler, "Pendências" and "&Sair" need none.
bool AlvoDisponivel(const ItemMenu& item);
