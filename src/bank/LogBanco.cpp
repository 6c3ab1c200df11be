/*
 * Defines the folha.banco logging category that the bank code shares.
 */
#include "bank/LogBanco.h"

Q_LOGGING_CATEGORY(lcBanco, "folha.banco")
