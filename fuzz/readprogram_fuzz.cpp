// libFuzzer target for the plotting program's program reader: the first byte picks the
// control type and how the file is read (an NC program into the line store, a CAM part file
// drawn move by move, or a program of a held nest); the rest is the file.
#include "config/settings.h"
#include "fuzzsupport.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "nctools/ncprogram.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsstate.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (size < 1 || !fuzzsupport::begin()) return 0;
    static const int16_t types[] = {1, 2, 0, 5, 26, 40, 42, 9};
    const std::uint8_t options = data[0];
    const int how = (options >> 3) % 3;
    const std::string name = how == 1 ? "PROG.CAM" : "PROG.NC";
    const std::string path = fuzzsupport::put(name, fuzzsupport::text(data + 1, size - 1));
    if (path.empty()) return 0;
    settings.currentcontrol = types[options % 8];
    settings.ncunitsper = (options & 0x80) ? 0 : 1;
    nc.processclass[1] = 1;
    nc.processclass[4] = 2;
    interp(2);
    interp(3);
    core.plotmode = 1;
    core.penpos = nctools.lastpos = {};
    nctools.plotinput = how == 1 ? 2 : 1;
    nctools.nestingflag = how == 2 ? 1 : 0;
    nctools.lineptr = 0;
    neststor(6, 0);
    std::string text;
    int32_t n = 0, m = 0;
    int16_t status = 0;
    storeline(4, text, n, m, status);
    nctools.progsource = 0;
    nctools.nprogs = 0;
    nctools.progname = path;
    multi(1);
    nctools.nestingflag = 0;
    return 0;
}
