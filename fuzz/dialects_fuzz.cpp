// libFuzzer target for the readers of the smaller word-address dialects: Autopath and Vision
// 1000, Compupath, BURNY, Peddimat, CM56/CM100, Allen Bradley and DYNAPATH.
#include "fuzz/ncread_fuzz.h"
#include "ui/corehooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cnc::connectcorehooks();
    static const int types[] = {5, 22, 6, 7, 8, 10, 12, 25};
    return cnc::fuzz::readprogram(data, size, types, static_cast<int>(sizeof types / sizeof types[0]));
}
