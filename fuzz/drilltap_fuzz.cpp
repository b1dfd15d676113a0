// libFuzzer target for the drill and tap table: every input is DRILLTAP.DAT, read against a
// machine with three layers and looked up at a few diameters.
#include "config/config.h"
#include "config/files/neighbours.h"
#include "fuzzsupport.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ui/uistate.h"
#include "config/settings.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzsupport::begin()) return 0;
    if (fuzzsupport::put("DRILLTAP.DAT", fuzzsupport::text(data, size)).empty()) return 0;
    cfg = configstate{};
    settings = settingsstate{};
    core.homedir = core.workdir = fuzzsupport::folder();
    for (const char* row : {"TAPS,3,2", "DRILLS,4,0", "HOLES,5,1"}) {
        uis.strreg2 = row;
        adddxflayerrow();
    }
    readdrilltap();
    for (int16_t layer : {1, 2, 3}) {
        for (float d : {0.0f, 5.0f, 6.8f, 1e9f}) {
            nc.layerrow = layer;
            cfg.holediameter = d;
            findtap();
        }
    }
    return 0;
}
