// libFuzzer target for the ESSI-family reader.
#include "fuzz/ncread_fuzz.h"
#include "ui/corehooks.h"

// Passes the input unchanged to readprogram with four control types; their count follows from the
// array.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    static const int types[] = {0, 26, 43, 49};
    return cnc::fuzz::readprogram(data, size, types, static_cast<int>(sizeof types / sizeof types[0]));
}
