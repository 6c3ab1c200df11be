/*
 * Defines the logging category that filter rules address as folha.exportacoes.
 */
#include "exports/LogExportacoes.h"

Q_LOGGING_CATEGORY(lcExportacoes, "folha.exportacoes")
