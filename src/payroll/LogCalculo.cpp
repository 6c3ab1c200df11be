/*
 * Defines the payroll run's log category.
 */
#include "payroll/LogCalculo.h"

// A message in Motor.cpp quotes this name.
Q_LOGGING_CATEGORY(lcCalculo, "folha.calculo")
