#include "registers/LogCadastros.h"

Q_LOGGING_CATEGORY(lcCadastros, "folha.cadastros")
