// libFuzzer target for the materials and process lists: every input is read as MATERIAL.DAT
// and as PROCESS.DAT.
#include "config/config.h"
#include "config/files/neighbours.h"
#include "fuzzsupport.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "ui/corehooks.h"

// Stores the input under both list names, starts from fresh configuration and settings, and runs
// the two readers before setmaterial works on what they left.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzsupport::begin()) return 0;
    std::string name = fuzzsupport::put("MATERIAL.DAT", fuzzsupport::text(data, size));
    if (name.empty() || fuzzsupport::put("PROCESS.DAT", fuzzsupport::text(data, size)).empty()) return 0;
    cfg = configstate{};
    settings = settingsstate{};
    core.homedir = core.workdir = fuzzsupport::folder();
    cfg.materialfile = name;
    for (int16_t mode : {0, 1, 2}) {
        // Set again for each mode, so a value left by one pass cannot reach the next.
        int16_t stop = 1;
        readlistfile(mode, stop);
    }
    // Cleared so that a status left by the list reads does not carry into the process read.
    core.statusflag = 0;
    readprocessfile();
    // Entry 1 is taken only when the count is above zero; otherwise the name is empty.
    core.DWG1.material = cfg.materialcount > 0 ? cfg.materialtable[1].name : std::string();
    setmaterial();
    return 0;
}
