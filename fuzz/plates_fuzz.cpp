// libFuzzer target for the plate outline and PLATES.DAT: the input holds the plate's CAM file,
// then (after a "=====" line) the PLATES.DAT of its folder. The first byte picks the nesting
// loop's read or the one outside it; the plate is loaded as a remnant of the plate list.
#include "config/settings.h"
#include "core/drawing.h"
#include "fuzzcam.h"
#include "fuzznest.h"
#include "graphics/graphicsstate.h"
#include "nesting/plates/nestlists.h"
#include "nesting/plates/plates.h"
#include "nesting/nesting.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (size < 1 || !fuzzcam::begin()) return 0;
    static bool sized = false;
    if (!sized) {
        fuzznest::sizenesttables();
        sized = true;
    }
    const std::vector<std::string> files = fuzzsupport::pieces(fuzzsupport::text(data + 1, size - 1), 2);
    const std::string outline = fuzzsupport::put("PLATE1.CAM", files[0]);
    if (outline.empty()) return 0;
    if (files.size() > 1) {
        if (fuzzsupport::put("PLATES.DAT", files[1]).empty()) return 0;
    } else {
        fuzzsupport::drop("PLATES.DAT");
    }
    gfx.PLOTAREA.enabled = false;
    core.nestmode = (data[0] & 1) ? 1 : 0;
    settings.neststartcorner = static_cast<int16_t>((data[0] >> 1) % 4);
    settings.platedbmode = 0;
    nest.platesource = 1;
    nest.curnest = workingnestrecord();
    nest.curnest.platelength = 3000;
    nest.curnest.platewidth = 1500;
    nest.curnest.ntorches = 1;
    platesroom.cornerknown = 0;
    nest.outlinecount = 0;
    nest.curnest.platename = outline;
    nest.irregular = 1;
    loadplatefile();
    if (core.statusflag == 0 && core.nestmode != 0) findplatecorner();
    // The outline read is a chain the loop can walk: every link inside the drawing.
    const drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        if (e.prev < 0 || e.prev > d.NLS || e.next < 0 || e.next > d.NLS) fuzzsupport::fail("a plate entity links outside the outline");
    }
    core.nestmode = 0;
    return 0;
}
