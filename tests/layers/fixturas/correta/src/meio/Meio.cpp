#include "meio/Meio.h"

#include "base/Base.h"

int meio() { return base().size(); }
