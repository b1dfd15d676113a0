// LEAST FORM of the bevel definition dialog for one entity, until it is built: editentitybevel
// shows the dialog without fields (nothing is changed), isbeveledpick tests the entity's tilt
// values, showentitybevel only places the drawing window's sketch box beside the pointer,
// inside the window, without a sketch in it.
#include <algorithm>
#include <cmath>

#include "bevel/bevel.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/registers.h"
#include "graphics/gioregisters.h"
#include "graphics/plotarea.h"
#include "platform/ui.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc {

void editentitybevel() {
    PlainForm form("bevelform");
    ui().showmodal(form);
}

void isbeveledpick() {
    core.answerflag = 0;
    if (core.NL < 1 || core.NL > core.DWG1.NLS) return;
    const entityrecord& e = core.DWG1.entities[core.NL];
    if (std::fabs(e.bevelhead[0]) >= core.tolerance || std::fabs(e.bevelhead[1]) >= core.tolerance) core.answerflag = 1;
}

void showentitybevel(bool show, int16_t side) {
    Control& box = gfx.PLOTAREA.picb;
    box.visible = show;
    if (!show) return;
    constexpr double twips = 15;
    if (box.width <= 0) box.place(0, 0, 2400, 1800);
    double left = gfx.ixpos * twips + (side == 0 ? 300 : -300 - box.width);
    double top = gfx.iypos * twips - box.height / 2;
    box.left = std::clamp(left, 0.0, std::max(0.0, gfx.PLOTAREA.width - box.width));
    box.top = std::clamp(top, 0.0, std::max(0.0, gfx.PLOTAREA.height - box.height));
}

}  // namespace cnc
