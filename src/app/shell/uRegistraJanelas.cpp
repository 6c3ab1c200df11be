#include "uRegistraJanelas.h"

#include "uRegistroDeJanelas.h"

void RegistraJanelas() {}
