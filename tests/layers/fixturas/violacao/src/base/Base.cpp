#include "base/Base.h"

#include "topo/Topo.h"

QString base() { return QString::number(topo()); }
