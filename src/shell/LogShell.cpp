#include "shell/LogShell.h"

Q_LOGGING_CATEGORY(lcShell, "folha.shell")
