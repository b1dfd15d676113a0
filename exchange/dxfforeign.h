#pragma once
// Headers of the other subsystems that the DXF and DWG files use; the least forms of what their
// owners have not built yet live in the owners' folders.

#include "core/addentity.h"
#include "core/arcfit.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "graphics/plotent.h"
#include "graphics/gio.h"
#include "graphics/screen.h"
#include "paths/paths.h"
