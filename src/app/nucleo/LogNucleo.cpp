#include "app/nucleo/LogNucleo.h"

Q_LOGGING_CATEGORY(lcNucleo, "folha.nucleo")
