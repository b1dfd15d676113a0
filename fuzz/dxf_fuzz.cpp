// libFuzzer target for the DXF reader: every input is read as a DXF file. The first byte
// chooses the reader options, the rest is the file.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "config/setup.h"
#include "core/core.h"
#include "exchange/dxf.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"
#include "config/programstate.h"
#include "ui/corehooks.h"

namespace {

// The file each input is written to, in a folder of its own that goes at the end of the run.
struct fuzzfolder {
    std::filesystem::path folder;
    std::string file;
    fuzzfolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dxffuzzXXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        folder = pattern;
        file = (folder / "FUZZ.DXF").string();
    }
    ~fuzzfolder() {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

const std::string& fuzzfile() {
    static fuzzfolder f;
    return f.file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (size < 1 || fuzzfile().empty()) return 0;
    static bool started = false;
    if (!started) {
        installheadless();
        resetprogramstate();
        started = true;
    }
    headlessui().reset();
    exch = exchangestate{};
    core.statusflag = 0;
    core.cancelflag = 0;
    // Small tables: each run stays quick and the capacity limits are reached too.
    core.entitycapacity = 1000;
    core.pathcapacity = 100;
    core.blockcapacity = 20;
    core.bevelcapacity = 20;
    core.workarraycapacity = 4000;
    core.capacitiesset = 1;
    const std::uint8_t options = data[0];
    exch.extrusionflip = options & 1;
    settings.dxfcolours = (options >> 1) & 1;
    settings.weldprepmode = (options >> 2) & 1;
    core.plotmode = (options >> 3) & 1;
    settings.inchinput = (options >> 4) & 1;
    core.nestmode = (options >> 5) & 1;
    if (!writefileatomic(fuzzfile(), std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1))) return 0;
    core.filenamereg = fuzzfile();
    readdxf();
    return 0;
}
