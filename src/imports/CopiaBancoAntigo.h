#pragma once

#include <QString>
#include <QStringList>

#include "imports/ComumImportacoes.h"

namespace bd {
class Conexao;
}

// A new installation prepared from an older database of this same system: the event
// catalogue with its lists and the banks are replaced by the older database's, and every
// other table is emptied except the users, the legal tables, the fixed bases and the body.
namespace imp {

// The older database, in the program folder.
inline const QString kArquivoBancoAntigo = QStringLiteral("FOLHAAntiga.FDB");
// What it must be: a database of this system, whatever its version.
inline const BancoAntigo kBancoAntigo{
    kArquivoBancoAntigo,
    QStringLiteral("de uma versão anterior deste sistema"),
    {QStringLiteral("EVENTOS"), QStringLiteral("BANCOS"), QStringLiteral("PARAMETROS"),
     QStringLiteral("MENSAL"), QStringLiteral("FINANCEIRO")}};

// The tables neither emptied nor, besides the copied ones, touched.
const QStringList& TabelasMantidas();
// The tables copied from the older database, in their order.
const QStringList& TabelasCopiadas();

// The user tables of `atual` (views left out) that the copy empties, in the catalogue's order.
QStringList TabelasEsvaziadas(bd::Conexao& atual);

struct ResultadoCopia {
  int copiados = 0;
  QStringList deixados;       // rows the current database refused
  QStringList naoEsvaziadas;  // tables whose rows could not be deleted
  // Rows their columns refuse (a list naming an event that did not come), left out, each
  // named; values stored without what this database cannot keep (Ressalvas).
  QStringList ressalvas;
};

// The copy, in one transaction on `atual`: a failure (the older database lacks a table or a
// column, the current one cannot be written) leaves everything as it was and goes to the
// caller (bd::ErroBanco); an older database that gives no row leaves everything as it was too
// (`copiados` 0). With `soSistema` only the built-in events come, with their base,
// fixed-base, discount and percentage links (a link to or from another event stays out);
// the banks come whole either way, column by column by name. `rotulo` is told of each table as
// it begins; `grades`, for each table, of the older rows read and of the rows the current
// table then holds (the copied ones, within the copy's transaction).
ResultadoCopia CopiaBancoAntigo(bd::Conexao& antigo, bd::Conexao& atual, bool soSistema,
                                const Progresso& progresso = {},
                                const std::function<void(const QString&)>& rotulo = {},
                                const MostraLinhas& grades = {});

}  // namespace imp
