// The library's only exported symbol. Callers pass each path as the address of a location
// holding the string's address.

#include "r2v.h"

extern "C" __attribute__((visibility("default"))) int32_t
zelRaster2Vector(const char* const* imagePath, const char* const* dxfPath, int32_t mode, double detail) {
    if (!imagePath || !dxfPath || !*imagePath || !*dxfPath) return 0;
    try {
        // Whole copies: a path of any length is taken as given, never cut or overrun.
        const std::string image(*imagePath);
        const std::string dxf(*dxfPath);
        return cnc::raster2vector(image, dxf, mode, detail);
    } catch (...) {
        return 0; // nothing may escape into a C caller
    }
}
