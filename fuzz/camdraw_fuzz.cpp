// libFuzzer target for the CAM reader with everything a load does after it: the drawing is
// read, fitted into the view and drawn, saved, and the saved file read again.
#include "exchange/exchange.h"
#include "fuzzcam.h"
#include "graphics/view.h"
#include "graphics/gio.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzcam::begin()) return 0;
    // A drawing window of 400 x 280 mm on 1000 x 700 pixels.
    gfx.devicewidth = 1000;
    gfx.deviceheight = 700;
    gfx.devicesizex = 400;
    gfx.devicesizey = 280;
    gfx.deviceaspect = 0.7f;
    std::string name = fuzzsupport::put("FUZZ.CAM", fuzzsupport::text(data, size));
    if (name.empty()) return 0;
    fuzzcam::load(name, false);
    if (core.DWG1.NLS <= 0) return 0;
    dsplay(3);
    setplotwindow();
    dsplay(4);
    exch.multiplefiles = 2;
    exch.camfile = fuzzsupport::folder() + "SAVED.CAM";
    int16_t mode = 5;
    camfileio(mode);
    exch.multiplefiles = 0;
    fuzzcam::load(fuzzsupport::folder() + "SAVED.CAM", true);
    fuzzsupport::drop("SAVED.CAM");
    return 0;
}
