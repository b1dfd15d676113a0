#pragma once
// Graphics output and the drawing window: the dispatcher and its transform, the screen driver,
// previews in dialogs, plot set-up, entity extents and drawing, the job label and the plot
// utilities.

#include "graphics/extents.h"
#include "graphics/gio.h"
#include "graphics/joblabel.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "graphics/plotsetup.h"
#include "graphics/preview.h"
#include "graphics/screen.h"
#include "graphics/view.h"

namespace cnc {


}  // namespace cnc
