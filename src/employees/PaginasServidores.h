#pragma once

#include <QHash>
#include <QString>

#include "employees/udmServidores.h"
#include "registers/DescricaoCadastro.h"

// The employee register's pages as data: the tabs, their fields, lists and buttons, and the
// searches. The register window adds its own hooks (Salvar's and Excluir's checks, the
// toggle's extension) to this description.
namespace srv::paginas {

inline const QString kCadastro = QStringLiteral("TabCadastro");
inline const QString kFinanceiro = QStringLiteral("TabFinanceiro");
inline const QString kInstitucional = QStringLiteral("TabInstitucional");
inline const QString kDependentes = QStringLiteral("TabDependentes");
inline const QString kBancarios = QStringLiteral("TabBancarios");
inline const QString kSustado = QStringLiteral("TabSustado");
inline const QString kSefip = QStringLiteral("TabSefip");
inline const QString kMaternidade = QStringLiteral("TabMaternidade");
inline const QString kImportacao = QStringLiteral("TabImportacao");
inline const QString kSiope = QStringLiteral("TabSiope");

// The register each register button opens, by the button's name.
QHash<QString, QString>& CadastrosAoLado();

// The register's description for a period in the given state, without the window's hooks.
cad::DescricaoCadastro DescricaoPaginas(SituacaoPeriodo situacao);

}  // namespace srv::paginas
