#pragma once

#include <QDateTime>
#include <QString>

#include "app/dados/Periodo.h"

// The texts the main window shows, from the session state. Kept apart from the window so
// that they can be checked with a fixed clock.

// "Hoje é quinta-feira, 05 de março de 2020 as 03:04:05 PM": Portuguese names whatever the
// machine's language, the hour on the 12-hour clock.
QString TextoHoje(const QDateTime& agora);

// Lower status bar: title, user and date.
QString TextoStatusPrincipal(const QDateTime& agora);
// Upper status bar: the body and the period (the mode's form).
QString TextoStatusEmpresa(const Periodo& periodo);

// Caption at creation: "<title> | <body>".
QString LegendaPrincipal();
// "| Folha : MM / AAAA | <CNPJ> | <unit> |"
QString TextoLabelEmpresa(const Periodo& periodo);
// "| <body> |"
QString TextoLabelEmpresa2();
// "rede", "on-line" or empty.
QString TextoLabelAno2();
