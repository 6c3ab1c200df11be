#pragma once

#include <functional>

// What a long run reports after each step: how many are done and how many there are. A
// window moves its gauge with it (app/janelas/uMedidor.h); a run without a window is given
// none.
using Progresso = std::function<void(int feitos, int total)>;
