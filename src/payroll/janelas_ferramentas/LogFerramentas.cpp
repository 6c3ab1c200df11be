#include "payroll/janelas_ferramentas/LogFerramentas.h"

Q_LOGGING_CATEGORY(lcFerramentas, "folha.ferramentas")
