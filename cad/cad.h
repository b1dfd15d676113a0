#pragma once
// The CAD program's subsystem: registers and routines.

#include "cad/cadregisters.h"
#include "cad/cadroutines.h"
