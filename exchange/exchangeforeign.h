#pragma once
// Headers of the other subsystems whose routines the CAM file calls.

#include "core/drawing.h"
#include "graphics/gio.h"
#include "graphics/plotsetup.h"
#include "nesting/nesting.h"
#include "paths/paths.h"
