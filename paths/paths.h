#pragma once
// Cut path generation: the path-run registers and the path settings.

#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
#include "paths/splinepoints.h"
