#include "payroll/janelas/LogProcessamento.h"

Q_LOGGING_CATEGORY(lcProcessamento, "folha.processamento")
