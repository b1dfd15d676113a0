// libFuzzer target for the raster-to-vector library's bitmap reader: every input is a bitmap
// file traced both ways (outline and centreline) into a DXF file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "r2v.h"

namespace {

// The input file and the DXF output of the run, removed at its end.
struct files {
    std::string image, dxf;
    files() {
        int fd = cnc::maketempfile("r2vfuzzin", image);
        if (fd >= 0) ::close(fd);
        fd = cnc::maketempfile("r2vfuzzout", dxf);
        if (fd >= 0) ::close(fd);
    }
    ~files() {
        if (!image.empty()) ::unlink(image.c_str());
        if (!dxf.empty()) ::unlink(dxf.c_str());
    }
};

const files& scratch() {
    static files f;
    return f;
}

bool write(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const files& f = scratch();
    if (f.image.empty() || f.dxf.empty() || !write(f.image, data, size)) return 0;
    for (int32_t mode : {0, 1}) cnc::raster2vector(f.image, f.dxf, mode, 1.0);
    return 0;
}
