#include "app/janelas/LogJanelas.h"

Q_LOGGING_CATEGORY(lcJanelas, "folha.janelas")
