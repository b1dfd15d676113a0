#pragma once
// The title-block template of a plotted or exported nest: a CAM drawing whose extents and
// parts-list box the annotations scale and fill.

#include <cstdint>
#include <string>

#include "core/angles.h"

namespace cnc {


// Loads the template named in filenamereg: templatefound, templateextents, templatelistbox.
void loadplottemplate();

}  // namespace cnc
