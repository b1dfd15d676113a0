// libFuzzer target for the section-structured laser reader.
#include "fuzz/ncread_fuzz.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    static const int types[] = {40};
    return cnc::fuzz::readprogram(data, size, types, 1);
}
