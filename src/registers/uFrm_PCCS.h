#pragma once

#include "registers/DescricaoCadastro.h"

namespace cad {

// The career-plan register (window TFrm_PCCS): PCCS with its SIOPE classification on
// "S I O P E", the plan's classes (CLASSES) on "Classes / Faixas" and the dated salary
// references of the current class (REFERENCIAS) on "Referências"; the three levels are
// written together by the plan's Salvar.
DescricaoCadastro DescricaoPCCS();

// The levels of the plan's rows.
namespace pccs {
inline const QVector<int> kClasses = {0};
inline const QVector<int> kReferencias = {0, 0};
}  // namespace pccs

}  // namespace cad
