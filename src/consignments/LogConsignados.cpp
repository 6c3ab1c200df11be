#include "consignments/LogConsignados.h"

Q_LOGGING_CATEGORY(lcConsignados, "folha.consignados")
