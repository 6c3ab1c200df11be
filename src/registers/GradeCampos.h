#pragma once

#include <QVector>

#include "registers/DescricaoCadastro.h"

class QGridLayout;
class QWidget;

namespace cad {

// For a page that lays itself out: makes the controls of `campos` on `corpo`, label over
// control, `porLinha` fields to a row, from grid row `primeiraLinha` on; the controls named
// in `linhaInteira` take a row of their own. Returns the grid, for what the page adds around
// the fields.
QGridLayout* MontaGrade(QWidget* corpo, const QVector<CampoTela>& campos, int porLinha,
                        const QStringList& linhaInteira = {}, int primeiraLinha = 0);

}  // namespace cad
