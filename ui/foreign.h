#pragma once
// What this subsystem reads of other subsystems: their headers. The routines' least forms live
// in the owners' folders.

#include "config/machines.h"
#include "config/materials.h"
#include "config/setup.h"
#include "core/core.h"
#include "graphics/gio.h"
#include "graphics/screen.h"
#include "nctools/nctools.h"
#include "nesting/nesting.h"
#include "paths/pathregisters.h"
