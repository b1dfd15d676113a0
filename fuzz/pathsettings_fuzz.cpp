// libFuzzer target for the path settings file: every input is read as a PTH file, saved and
// read again.
#include "fuzzsupport.h"
#include "paths/paths.h"
#include "paths/pathsstate.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzsupport::begin()) return 0;
    std::string name = fuzzsupport::put("FUZZ.PTH", fuzzsupport::text(data, size));
    if (name.empty()) return 0;
    pth = pathsstate{};
    pth.pathfilename = name;
    readpathdefaults();
    pth.pathfilename = fuzzsupport::folder() + "SAVED.PTH";
    pth.quietflag = 1;
    savepathdefaults();
    readpathdefaults();
    fuzzsupport::drop("SAVED.PTH");
    return 0;
}
