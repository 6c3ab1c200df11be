#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/dados/Linha.h"
#include "consignments/ImportacaoConsignados.h"

// What the matrices over the inbound paths share: how a value is put where a path reads it and
// how its answer is read back.
namespace entradas_teste {

// The text of the error the call ends with, or empty when it ends well.
QString emErro(const std::function<void()>& f);

// One line of a semicolon sheet of so many columns, the named cells ("A", "AH") filled.
QString linhaDaPlanilha(const QMap<QString, QString>& celulas, int colunas);

// An older row of the named columns, the others null.
bd::Linha linhaAntiga(const QMap<QString, bd::Valor>& valores, const QStringList& colunas);

// The columns of the old Tamaril employees' table the import reads.
const QStringList& ColunasDoTamaril();

// A good consignment line of employee 7, by column letter, in the model's layout.
QMap<QString, QString> LinhaDeConsignado(consignados::Modelo modelo);

// The whole sheet of that one line (the monthly model with its header line).
QString PlanilhaDeConsignados(consignados::Modelo modelo, const QMap<QString, QString>& linha);

// The model's import of January 2020, the monthly one with its creditors' events.
consignados::ResultadoImportacao ImportaConsignados(bd::Conexao& conexao,
                                                    consignados::Modelo modelo,
                                                    const QString& texto);

}  // namespace entradas_teste
