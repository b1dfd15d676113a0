#pragma once
// What the settings read and call of other subsystems: their headers. Registers and routines
// are declared only in their owners' headers.

#include <cstdint>
#include <string>

#include "core/drawing.h"
#include "graphics/plotsetup.h"
#include "graphics/screen.h"
#include "nc/nc.h"
#include "nc/processtable.h"
#include "ncread/ncread.h"
#include "nctools/nctools.h"
#include "nesting/nesting.h"
#include "paths/paths.h"
#include "ui/ui.h"
