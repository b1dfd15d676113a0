#pragma once
// What the DXF and DWG files use of other subsystems whose headers do not declare it yet. Each
// line goes when its owner's header has it; the least forms live in the owners' folders
// (pending_dxf.cpp).

#include <cstdint>
#include <string>

#include "core/addentity.h"
#include "core/arcfit.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "core/plotent.h"
#include "graphics/gio.h"

namespace cnc {

// Drawing window: the entity count label.
void entitynum();
// Clears the drawing window, fits the view to the extents and redraws; sets `extents`.
void redrawscreen();

// Save-file dialog: caption qntext, proposal strreg; the answer in qntext, cancelflag.
void savefiledialog();

// Path chains (cut path generation): first and last entity of path pathreg, and whether its
// ends meet.
extern int16_t pathfirst;
extern int16_t pathlast;
extern int16_t pathclosed;
void findpathends();
void checkpathsjoin();

// Job defaults the weld-preparation layers fall back on.
extern float jobthickness;
extern std::string jobmaterial;
extern std::string jobgrade;

}  // namespace cnc
