#pragma once

#include "reports/uFrm_Relatorio.h"

// The frame's options of the portrait forms among them (the payslip, the certificate).
OpcoesFormulario OpcoesRetrato();
