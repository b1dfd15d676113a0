#pragma once
// Headers of the subsystems whose routines the path settings call.

#include "nesting/nesting.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
