#pragma once

#include <QString>
#include <QStringList>

#include "app/entrada/Exclusao.h"

// How a delete refused because rows still name the row is told to the clerk.

// What names it, one line each: "O evento 150 está na base de cálculo do evento 998 (3 ao
// todo)."
QStringList TextosDosImpedimentos(const entrada::Impedimentos& impedimentos);

// `aviso` (the register's cancel line), a carriage return, the count ("Existe 1 registro
// vinculado a este cadastro." or "Existem 1.234 registros vinculados a este cadastro."), then
// what names it, one line each.
QString MensagemExclusaoRecusada(const QString& aviso, const entrada::Impedimentos& impedimentos);

// A row an import kept instead of replacing it: "O centro de custos 0005 ficou como estava,
// porque está no mês 03/2020 do servidor 00000001 (3 ao todo)."
QString TextoDaMantida(const entrada::Mantida& mantida);
QStringList TextosDasMantidas(const QVector<entrada::Mantida>& mantidas);
