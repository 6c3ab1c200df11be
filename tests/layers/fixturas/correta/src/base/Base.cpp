#include "base/Base.h"

QString base() { return QStringLiteral("base"); }
