// libFuzzer target for the set-up reader: every input is the program folder's SETUP.DAT.
#include "config/config.h"
#include "fuzzsupport.h"
#include "core/corestate.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzsupport::begin()) return 0;
    if (fuzzsupport::put("SETUP.DAT", fuzzsupport::text(data, size)).empty()) return 0;
    cfg = configstate{};
    settings = settingsstate{};
    core.homedir = core.workdir = fuzzsupport::folder();
    readsetup();
    return 0;
}
