#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/dados/Linha.h"
#include "app/naturezas/Colunas.h"
#include "app/planilha/PlanilhaCsv.h"
#include "consignments/ImportacaoConsignados.h"

// What the matrices over the inbound paths share: how a value is put where a path reads it and
// how its answer is read back.
namespace entradas_teste {

// How the files a path reads are saved: as text without a mark (UTF-8, as a spreadsheet may
// save it), or as "Unicode" (UTF-16 little endian with its byte-order mark), which must read
// the same. A test case starts without a mark.
enum class Gravacao { SemMarca, Utf16 };
void GravaArquivosComo(Gravacao g);
// The saved file's bytes of that text.
QByteArray BytesDoArquivo(const QString& texto);
// The sheet of that text, saved to a file and opened as the windows open it.
planilha::PlanilhaCsv PlanilhaDoArquivo(const QString& texto);
// Whether a path reads a file (a sheet, a settings file): the matrices read each such path's
// files saved both ways. Every path is named here, so a new one is never left out.
bool LeArquivo(colunas::Caminho caminho);
// The encodings to try on a path: both for one that reads a file, the first only otherwise.
QVector<Gravacao> GravacoesDe(colunas::Caminho caminho);
// " / UTF-16" for a row's name; empty without a mark.
QString NomeDaGravacao(Gravacao g);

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
