#include "rules/LogRegras.h"

Q_LOGGING_CATEGORY(lcRegras, "folha.regras")
