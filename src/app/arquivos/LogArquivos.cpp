/*
 * Defines the logging category whose messages filter rules switch by "folha.arquivos".
 */
#include "app/arquivos/LogArquivos.h"

Q_LOGGING_CATEGORY(lcArquivos, "folha.arquivos")
