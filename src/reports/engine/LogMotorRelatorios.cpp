#include "reports/engine/LogMotorRelatorios.h"

Q_LOGGING_CATEGORY(lcMotorRelatorios, "folha.relatorios.motor")
