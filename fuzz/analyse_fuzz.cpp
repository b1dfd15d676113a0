// libFuzzer target for the line splitters and the number reader: every input is split by
// `analyse` in each of its modes and by `lparse`, and each piece read as a number.
#include "exchange/camfile.h"
#include "fuzzsupport.h"
#include "ui/analyse.h"
#include "core/corestate.h"
#include "ui/uistate.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzsupport::begin()) return 0;
    const std::string input(fuzzsupport::text(data, size));
    for (int16_t mode = 0; mode < 4; ++mode) {
        core.qntext = input;
        uis.keepquotes = mode & 1;
        uis.bracketmode = static_cast<int16_t>((mode >> 1) & 1);
        analyse();
        for (int16_t k = 1; k <= core.fieldcount && k < static_cast<int16_t>(core.fieldlist.size()); ++k) {
            double v = val(core.fieldlist[static_cast<std::size_t>(k)]);
            bool ok = true;
            cint16(v, &ok);
            fix32(v, &ok);
        }
    }
    uis.keepquotes = 0;
    uis.bracketmode = 0;
    int16_t count = 0;
    lparse(input, count);
    val(input);
    return 0;
}
