// libFuzzer target for the CAM reader: every input is loaded as a CAM file, without drawing.
#include "exchange/exchange.h"
#include "fuzzcam.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    using namespace cnc;
    if (!fuzzcam::begin()) return 0;
    std::string name = fuzzsupport::put("FUZZ.CAM", fuzzsupport::text(data, size));
    if (name.empty()) return 0;
    fuzzcam::load(name, true);
    return 0;
}
