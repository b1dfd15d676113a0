// libFuzzer target for the feed table: every input is FEEDS.DAT, read for three materials and
// looked up at a few thicknesses.
#include "config/config.h"
#include "config/files/neighbours.h"
#include "fuzzsupport.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/corehooks.h"

// Writes the input as FEEDS.DAT, sets up three materials of grade 1 and runs calcfeedrate once,
// then getfeedrate and feedvalue for 3 processes at 4 thicknesses: 12 rounds an input, with
// materialrow at 1.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzsupport::begin()) return 0;
    if (fuzzsupport::put("FEEDS.DAT", fuzzsupport::text(data, size)).empty()) return 0;
    // Drops what an earlier input left in both states; it must come before the folders and
    // materials are set.
    cfg = configstate{};
    settings = settingsstate{};
    core.homedir = core.workdir = fuzzsupport::folder();
    const char* names[] = {"MILD STEEL", "STAINLESS", "ALUMINIUM"};
    // Material rows count from 1, names from 0: row 3 gets names[2].
    for (int k = 1; k <= 3; ++k) {
        cfg.materialtable[k].name = names[k - 1];
        cfg.materialtable[k].grade = "1";
    }
    cfg.materialcount = 3;
    calcfeedrate();
    cfg.materialrow = 1;
    for (int16_t process : {0, 1, 2}) {
        nc.currentprocess = process;
        for (float thickness : {0.0f, 1.5f, 10.0f, 1e6f}) {
            core.DWG1.thickness = thickness;
            getfeedrate();
            cfg.feedcolumn = 5;
            cfg.loopindex = 1;
            feedvalue();
        }
    }
    cfg.loopindex = 0;
    return 0;
}
