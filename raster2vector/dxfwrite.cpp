// DXF output: one 3D polyline per block of the polyline file. The file is built beside its
// target and renamed into place, so a failed run never leaves a partial drawing behind.

#include "r2v.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace cnc {

namespace {

std::FILE* createbeside(const std::string& target, std::string& temppath) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temppath = target + ".r2v" + std::to_string(::getpid()) + "_" + std::to_string(serial++);
        const int fd = ::open(temppath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::FILE* f = ::fdopen(fd, "w");
            if (!f) {
                ::close(fd);
                ::unlink(temppath.c_str());
            }
            return f;
        }
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

void writesection(std::FILE* f, const char* name) {
    std::fprintf(f, "0\nSECTION\n2\n%s\n0\nENDSEC\n", name);
}

} // namespace

int writedxf(const char* dxfpath, const char* polylinepath, double xscale, double yscale,
             const char* layer, int colour) {
    std::FILE* in = std::fopen(polylinepath, "r");
    if (!in) return 0;
    std::string temppath;
    std::FILE* out = createbeside(dxfpath, temppath);
    if (!out) {
        std::fclose(in);
        return 0;
    }
    writesection(out, "HEADER");
    writesection(out, "TABLES");
    writesection(out, "BLOCKS");
    std::fputs("0\nSECTION\n2\nENTITIES\n", out);
    std::vector<Point> points;
    while (readpolyline(in, points)) {
        std::fprintf(out, "0\nPOLYLINE\n8\n%s\n62\n%d\n66\n1\n70\n8\n", layer, colour);
        for (const Point& p : points)
            std::fprintf(out, "0\nVERTEX\n8\n%s\n62\n%d\n70\n32\n10\n%.6f\n20\n%.6f\n30\n0\n", layer,
                         colour, p.x * xscale, p.y * yscale);
        std::fputs("0\nSEQEND\n", out);
    }
    std::fputs("0\nENDSEC\n0\nEOF\n", out);
    const bool readfailed = std::ferror(in) != 0;
    std::fclose(in);
    const bool writefailed = std::ferror(out) != 0;
    if (std::fclose(out) != 0 || writefailed || readfailed ||
        std::rename(temppath.c_str(), dxfpath) != 0) {
        ::unlink(temppath.c_str());
        return 0;
    }
    return 1;
}

} // namespace cnc
