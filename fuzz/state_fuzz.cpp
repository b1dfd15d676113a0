// libFuzzer target for the program state files: every input is read as the state file of
// each program, written back and read again.
#include "config/config.h"
#include "fuzzsupport.h"
#include "core/corestate.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "ui/corehooks.h"

namespace {

void put(std::string_view content) {
    for (const char* name : {"KORVANE.TMP", "LUMETRA.TMP", "SARVIK.TMP"}) fuzzsupport::put(name, content);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzsupport::begin()) return 0;
    put(fuzzsupport::text(data, size));
    cfg = configstate{};
    settings = settingsstate{};
    core.homedir = core.workdir = fuzzsupport::folder();
    readcadstate();
    writehandcad();
    readcadstate();
    core.homedir = fuzzsupport::folder();
    readneststate();
    writehandnest();
    readneststate();
    core.homedir = fuzzsupport::folder();
    readplotstate(0);
    writehandplot();
    readplotstate(0);
    readplotstate(3);
    return 0;
}
