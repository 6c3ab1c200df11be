#include "payroll/ferramentas/janelas/LogFerramentas.h"

Q_LOGGING_CATEGORY(lcFerramentas, "folha.ferramentas")
