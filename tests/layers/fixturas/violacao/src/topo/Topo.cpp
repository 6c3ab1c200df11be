#include "topo/Topo.h"

#include "base/Base.h"
#include "meio/Meio.h"

int topo() { return meio() + base().size(); }
