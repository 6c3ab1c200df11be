#pragma once

int meio();
