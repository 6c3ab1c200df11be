/*
 * Defines the logging category the spreadsheet imports share.
 */
#include "imports/planilhas/LogImportacoesPlanilhas.h"

Q_LOGGING_CATEGORY(lcImportacoesPlanilhas, "folha.importacoes.planilhas")
