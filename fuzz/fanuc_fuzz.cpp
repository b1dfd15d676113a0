// libFuzzer target for the Fanuc-family reader.
#include "fuzz/ncread_fuzz.h"
#include "ui/corehooks.h"

// Uses the same readprogram as the ESSI target, here with sixteen control types, after connecting
// the core hooks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    static const int types[] = {2, 9, 15, 17, 18, 21, 27, 30, 31, 32, 33, 37, 38, 39, 45, 50};
    return cnc::fuzz::readprogram(data, size, types, static_cast<int>(sizeof types / sizeof types[0]));
}
