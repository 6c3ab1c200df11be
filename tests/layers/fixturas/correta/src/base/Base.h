#pragma once

#include <QString>

QString base();
