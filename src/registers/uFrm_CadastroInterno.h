#pragma once

#include <QString>

#include "registers/DescricaoCadastro.h"

class QGridLayout;
class QPushButton;
class QTableView;
class QWidget;

// What the register window's source files share; not for other units.
namespace cad::interno {

inline const QString kMsgJaExiste =
    QStringLiteral("Atenção, esse registro já existe, confirme informações!");
inline const QString kMsgConfusas = QStringLiteral(
    "Atenção, esse registro tem informações confusas, confirme informações ou cancele "
    "procedimento!");
inline const QString kMsgSelecione = QStringLiteral("Atenção, selecione registro para exclusão!");
inline const QString kMsgConfirmaExclusao = QStringLiteral("Confirma a exclusão ?");
inline const QString kMsgExclusaoCancelada = QStringLiteral("Atenção, exclusão cancelada!");

QPushButton* Botao(const QString& nome, const QString& texto, QWidget* pai);
QTableView* Grade(const QString& nome, QWidget* pai);
// Puts a field's control on a page's form: its label over it (a check box is its own
// label), in the next rows of the grid.
void AdicionaAoFormulario(QGridLayout* grid, QWidget* pai, const CampoTela& campo, QWidget* w);

}  // namespace cad::interno
