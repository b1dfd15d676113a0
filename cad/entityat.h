// The working drawing's entity by its number, for the sources that walk the drawing: one
// definition for all of them, so that sources compiled together do not each bring their own.
#pragma once

#include "core/corestate.h"

namespace cnc::cadentity {

inline entityrecord& at(int n) { return core.DWG1.entities[n]; }

}  // namespace cnc::cadentity
