/*
 * Defines the logging category "folha.admin" that the admin tool's failures go under.
 */
#include "app/admin/LogAdmin.h"

Q_LOGGING_CATEGORY(lcAdmin, "folha.admin")
