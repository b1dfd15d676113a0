#pragma once
// The drawing database and geometry: the one include for callers.

#include "core/angles.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "core/table.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "core/addentity.h"
#include "core/intersect.h"
#include "core/arcfit.h"
#include "core/pointinput.h"
