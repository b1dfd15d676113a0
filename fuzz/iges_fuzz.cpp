// libFuzzer target for the IGES reader: every input is read as an IGES file through the file
// dialog's path. The first byte chooses inch mode and a small entity table.
#include "config/setup.h"
#include "exchange/exchange.h"
#include "fuzzsupport.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (size < 1 || !fuzzsupport::begin()) return 0;
    const std::uint8_t options = data[0];
    const std::string name =
        fuzzsupport::put("FUZZ.IGS", fuzzsupport::text(data + 1, size - 1));
    if (name.empty()) return 0;
    core.entitycapacity = (options & 2) ? 20 : 2000;
    core.capacitiesset = 1;
    settings.inchinput = options & 1;
    exch.multiplefiles = 0;
    core.filenamereg = name;
    uis.previewbusy = 1;
    readiges();
    uis.previewbusy = 0;
    return 0;
}
