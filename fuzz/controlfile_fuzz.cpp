// libFuzzer target for the machine's control file: the first byte picks the control type, the
// rest is CONTROL.DAT, read with its sections, processes and codes.
#include "config/settings.h"
#include "fuzzsupport.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (size < 1 || !fuzzsupport::begin()) return 0;
    // A type of each family: word address, ESSI, the section and list lasers and the rest.
    static const int16_t types[] = {0, 1, 2, 5, 9, 15, 17, 21, 26, 27, 40, 42, 45, 50};
    if (fuzzsupport::put("CONTROL.DAT", fuzzsupport::text(data + 1, size - 1)).empty()) return 0;
    settings.currentcontrol = types[data[0] % (sizeof types / sizeof types[0])];
    settings.controlfilename = "CONTROL.DAT";
    settings.machinecount = 0;
    nc.controlfileloaded = 0;
    readcontrolfile();
    return 0;
}
