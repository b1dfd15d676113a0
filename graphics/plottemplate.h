#pragma once
// The title-block template of a plotted or exported nest: a CAM drawing whose extents and
// parts-list box the annotations scale and fill.

#include <cstdint>
#include <string>

#include "core/angles.h"

namespace cnc {

inline std::string templatefile;        // template to load; empty: the set-up's PROGRAM word + "TEMPLATE.CAM"
inline float templateextents[4] = {};   // xmin, ymin, xmax, ymax of the template last loaded
inline float templatelistbox[4] = {};   // its parts-list box: left, bottom, right, top
inline int16_t templatefound = 0;       // the last loadplottemplate found its file
inline float plotcharsize = 2.5f;       // character size of plot texts
inline vector2 nestoriginreg;           // where the nest's drawing origin lies

// Loads the template named in filenamereg: templatefound, templateextents, templatelistbox.
void loadplottemplate();

}  // namespace cnc
