// libFuzzer target for the plate reader: the first byte names the input as a DSTV file
// (.NC1) or a StruCAD file (.CAM), and its second bit has the CAD program read it; the rest is
// the file.
#include "core/core.h"
#include "fuzzsupport.h"
#include "ncread/ncread.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "ui/uistate.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (size < 1 || !fuzzsupport::begin()) return 0;
    static bool sized = false;
    if (!sized) {
        core.entitycapacity = 5000;
        core.capacitiesset = 1;
        initcapacities();
        sized = true;
    }
    const std::string name = (data[0] & 1) ? "FUZZ.CAM" : "FUZZ.NC1";
    std::string path = fuzzsupport::put(name, fuzzsupport::text(data + 1, size - 1));
    if (path.empty()) return 0;
    core.inputfilereg = path;
    uis.quietload = 1;
    core.statusflag = 0;
    core.cadmode = static_cast<int16_t>((data[0] >> 1) & 1);
    readdstv();
    core.cadmode = 0;
    return 0;
}
