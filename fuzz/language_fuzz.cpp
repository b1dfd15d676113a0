// libFuzzer target for the language file reader: every input is the program folder's only
// language file; a few messages are then looked up.
#include "fuzzsupport.h"
#include "ui/msgtable.h"
#include "ui/uistate.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzsupport::begin()) return 0;
    if (fuzzsupport::put("Korvane_Fuzz.txt", fuzzsupport::text(data, size)).empty()) return 0;
    uis.languagefiles.assign(1, "Korvane_Fuzz.txt");
    uis.languageindex = 0;
    try {
        loadlanguagefile();
    } catch (const ProgramEnd&) {
        // The reader may end the program on a file of the wrong version: that is its answer.
    }
    msg(0, 0, "");
    msg(176, 13, "Overflow");
    return 0;
}
