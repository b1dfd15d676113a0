// libFuzzer target for the generic word-address reader.
#include "fuzz/ncread_fuzz.h"
#include "ui/corehooks.h"

// Gives the input to readprogram with twenty control types; the first byte modulo 20 picks one, so
// 23 picks index 3, type 11.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    static const int types[] = {1, 3, 4, 11, 13, 14, 16, 19, 20, 23, 28, 29, 34, 35, 36, 41, 44, 46, 47, 48};
    return cnc::fuzz::readprogram(data, size, types, static_cast<int>(sizeof types / sizeof types[0]));
}
