// libFuzzer target for the machine list: every input is MACHINES.DAT; what was read is
// saved and read again.
#include "config/config.h"
#include "fuzzsupport.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "config/configstate.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzsupport::begin()) return 0;
    if (fuzzsupport::put("MACHINES.DAT", fuzzsupport::text(data, size)).empty()) return 0;
    if (fuzzsupport::put("MACHINE.DAT", fuzzsupport::text(data, size)).empty()) return 0;
    cfg = configstate{};
    settings = settingsstate{};
    core.homedir = core.workdir = fuzzsupport::folder();
    readmachines();
    readmachineno();
    if (settings.machinecount > 0) {
        savemachines();
        readmachines();
        makefoldername();
    }
    return 0;
}
