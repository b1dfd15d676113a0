#pragma once
// Registers of the automatic path pipeline: the run, entry points, leads, kerf offsets, gaps,
// stitches and tabs. The path core's registers (curpath, firstent, lastent, firstnewpath,
// keptpathcount, startcorner) carry the current path and the run's first path.

#include <cstdint>

#include "core/angles.h"

namespace cnc {







}  // namespace cnc
