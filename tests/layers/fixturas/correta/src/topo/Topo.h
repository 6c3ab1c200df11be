#pragma once

int topo();
