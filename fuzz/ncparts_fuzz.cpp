// libFuzzer target for NC programs loaded as nest parts: the first byte picks the control type,
// the rest is the program, read into part entities and made into paths.
#include "config/settings.h"
#include "core/drawing.h"
#include "fuzzcam.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "nesting/parts/partstore.h"
#include "nctools/nctoolsroutines.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (size < 1 || !fuzzcam::begin()) return 0;
    static bool sized = false;
    if (!sized) {
        redimtables();
        sized = true;
    }
    static const int16_t types[] = {1, 2, 0, 5, 26, 40, 42, 9};
    const std::uint8_t options = data[0];
    const std::string path = fuzzsupport::put("PART.NC", fuzzsupport::text(data + 1, size - 1));
    if (path.empty()) return 0;
    core.nestmode = 1;
    settings.currentcontrol = types[options % 8];
    settings.ncunitsper = (options & 0x80) ? 0 : 1;
    nc.bevelrotateword = "R";
    // A cut, a mark and a point process, as a control file gives them.
    nc.processcount = 3;
    const char* names[] = {"", "PLASMA", "MARK", "POINT"};
    const int16_t classes[] = {0, 2, 1, 0};
    for (std::size_t p = 1; p <= 3; ++p) {
        nc.processname[p] = names[p];
        nc.processclass[p] = classes[p];
        nc.processlabel[p] = static_cast<int16_t>('O' + p);
        nc.oncode[p] = "M" + std::to_string(5 + 2 * p), nc.onword[p] = "M", nc.onnumber[p] = static_cast<int16_t>(5 + 2 * p);
        nc.offcode[p] = "M" + std::to_string(6 + 2 * p), nc.offword[p] = "M", nc.offnumber[p] = static_cast<int16_t>(6 + 2 * p);
    }
    interp(2);
    settings.inputfiletype = 0;
    settings.existingentries = 0;
    core.filenamereg = path;
    loadncentities();
    if (core.statusflag == 0) buildncpaths();
    core.nestmode = 0;
    return 0;
}
