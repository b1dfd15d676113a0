// DXF output: one 3D polyline per block of the polyline file. The file is built beside its
// target and renamed into place, so a failed run never leaves a partial drawing behind.

#include "r2v.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>

namespace cnc {

namespace {

// Never through the C library, whose decimal point follows the host program's locale.
std::string sixplaces(double v) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0.000000");
}

std::FILE* createbeside(const std::string& target, std::string& temppath) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temppath = target + ".r2v" + wholetext(::getpid()) + "_" + wholetext(serial++);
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
    std::fputs(("0\nSECTION\n2\n" + std::string(name) + "\n0\nENDSEC\n").c_str(), f);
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
    const std::string layercolour = "8\n" + std::string(layer ? layer : "") + "\n62\n" + wholetext(colour) + "\n";
    std::string text;
    while (readpolyline(in, points)) {
        text = "0\nPOLYLINE\n" + layercolour + "66\n1\n70\n8\n";
        for (const Point& p : points)
            text += "0\nVERTEX\n" + layercolour + "70\n32\n10\n" + sixplaces(p.x * xscale) + "\n20\n" +
                    sixplaces(p.y * yscale) + "\n30\n0\n";
        text += "0\nSEQEND\n";
        std::fputs(text.c_str(), out);
    }
    std::fputs("0\nENDSEC\n0\nEOF\n", out);
    const bool readfailed = std::ferror(in) != 0;
    std::fclose(in);
    // Synced before the rename, so the new name never points at bytes still in the cache.
    const bool writefailed = std::fflush(out) != 0 || std::ferror(out) != 0 || ::fsync(::fileno(out)) != 0;
    if (std::fclose(out) != 0 || writefailed || readfailed ||
        std::rename(temppath.c_str(), dxfpath) != 0) {
        ::unlink(temppath.c_str());
        return 0;
    }
    return 1;
}

} // namespace cnc
