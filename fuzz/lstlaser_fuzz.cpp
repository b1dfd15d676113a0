// libFuzzer target for the LST laser reader.
#include "fuzz/ncread_fuzz.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    static const int types[] = {42};
    return cnc::fuzz::readprogram(data, size, types, 1);
}
