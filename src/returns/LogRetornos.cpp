#include "returns/LogRetornos.h"

Q_LOGGING_CATEGORY(lcRetornos, "folha.retornos")
