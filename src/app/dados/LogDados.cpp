#include "app/dados/LogDados.h"

Q_LOGGING_CATEGORY(lcDados, "folha.dados")
