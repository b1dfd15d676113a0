#pragma once
// What the entity editing, chain, intersection and arc-fit routines use of other subsystems:
// their headers, and the routines those headers do not declare yet (core/neighbourroutines.h).
// Registers are never declared here: each lives in its owner's header.

#include <cstdint>
#include <string>

#include "core/angles.h"
#include "core/neighbourroutines.h"
#include "core/pointinput.h"
