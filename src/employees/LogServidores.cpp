/*
 * Defines the Qt logging category under which the employee code reports failures and refusals.
 */
#include "employees/LogServidores.h"

Q_LOGGING_CATEGORY(lcServidores, "folha.servidores")
