/*
 * Defines the category "folha.importacoes", under which the library's messages are logged.
 */
#include "imports/LogImportacoes.h"

Q_LOGGING_CATEGORY(lcImportacoes, "folha.importacoes")
