#pragma once
// Internal interface of the raster-to-vector library. The pipeline runs
// bitmap -> edge chains (outline) or thinned lines (centreline) -> polylines
// -> simplified -> written, one file per step.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace cnc {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

// ---- bitmap.cpp: mapped input, header acceptance, ink decision, row unpacking ----

enum : int { mapread = 1, mapreadwrite = 2 };

struct MappedFile {
    int access = 0;
    size_t size = 0;
    int fd = -1;
    uint8_t* view = nullptr;
};

// Maps the whole of an existing, non-empty file; nullptr on failure.
uint8_t* openmappedfile(const char* path, int access, MappedFile& map);
void closemappedfile(MappedFile& map);

// Accepted one-bit bitmap: rows are stored bottom-up, `rowbytes` apart.
struct Bitmap {
    uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    size_t rowbytes = 0;
    uint8_t ink = 0; // 0: bits of 1 are ink; 255: bits of 0 are ink
    uint8_t* row(int32_t y) const { return pixels + static_cast<size_t>(y) * rowbytes; }
};

// Checks the header of a file image and locates its pixel array. Outline tracing also
// insists on a two-colour table. False when anything fails or the rows do not fit the file.
bool acceptbitmap(uint8_t* file, size_t size, bool needtwocolours, Bitmap& bm);

// Ink is the minority bit value of a sampling grid; a tie makes the 1 bits ink.
uint8_t inkcolour(const Bitmap& bm, int32_t xdivisions, int32_t ydivisions);

// Bordered row: cells[0] and cells[width + 1] are background, cell x + 1 holds pixel x.
void unpackrow(uint8_t* cells, int32_t width, const uint8_t* row, uint8_t ink);
// Plain row of `width` cells plus the x of every run start; returns the run count.
int32_t unpackrowruns(uint8_t* cells, int32_t width, const uint8_t* row, uint8_t ink, int32_t* runs);

double minimumlength(int32_t width, int32_t height, double detail);

// Pixel access for the centreline tracer, which clears ink as it goes.
inline bool inkat(const Bitmap& bm, int32_t x, int32_t y) {
    const bool bit = (bm.row(y)[x >> 3] >> (7 - (x & 7))) & 1;
    return bm.ink ? !bit : bit;
}
inline void clearpixel(Bitmap& bm, int32_t x, int32_t y) {
    uint8_t& byte = bm.row(y)[x >> 3];
    const uint8_t mask = static_cast<uint8_t>(0x80u >> (x & 7));
    if (bm.ink)
        byte |= mask;
    else
        byte &= static_cast<uint8_t>(~mask);
}

// Eight-neighbourhood of pixel x of row y as bits p1 (bit 0) .. p8 (bit 7), where p1 is
// (x, y - 1) and the order runs p2 (x + 1, y - 1), p3 (x + 1, y), ... p8 (x - 1, y - 1).
// The rows are plain unpacked rows whose cells [-1] and [width] are background.
inline unsigned neighbourpattern(const uint8_t* before, const uint8_t* here, const uint8_t* after, int32_t x) {
    return static_cast<unsigned>(before[x]) | (before[x + 1] << 1) | (here[x + 1] << 2) |
           (after[x + 1] << 3) | (after[x] << 4) | (after[x - 1] << 5) | (here[x - 1] << 6) |
           (before[x - 1] << 7);
}
// B: ink neighbours.
constexpr int inkneighbours(unsigned pattern) { return __builtin_popcount(pattern & 0xFFu); }
// T: background-to-ink steps around p1 .. p8, p1.
constexpr int crossings(unsigned pattern) {
    int t = 0;
    for (int i = 0; i < 8; ++i)
        if (!((pattern >> i) & 1u) && ((pattern >> ((i + 1) & 7)) & 1u)) ++t;
    return t;
}

// Folder for working files: $TMPDIR, else /tmp.
std::string tempfolder();
// Creates a new private file "<tempfolder>/<prefix>XXXXXX"; returns its descriptor or -1.
int maketempfile(const char* prefix, std::string& path);

// ---- messages.cpp ----

using MessageSink = void (*)(const char* format, va_list args);
int setmessagesinks(MessageSink information, MessageSink reserved, MessageSink progress);
void discardmessage(const char* format, va_list args);
void infomessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void progressmessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- simplify.cpp ----

double directionangle(double dx, double dy);
// Keeps the points that carry the shape and hands them to writepolyline.
int simplifypolyline(std::FILE* file, const Point* points, size_t count, double tolerance,
                     double minimumlength);

// ---- polyfile.cpp: the intermediate polyline file ----

int writepolyline(std::FILE* file, const Point* points, size_t count, double minimumlength);
// Reads the next block; false at the end of the blocks (or at a line that starts none).
bool readpolyline(std::FILE* file, std::vector<Point>& points);
// Plain digits of a whole number. The library links nothing of the suite, so it writes its
// numbers itself, and never through the C library, whose digits follow the host's locale.
std::string wholetext(long long v);

// ---- dxfwrite.cpp ----

int writedxf(const char* dxfpath, const char* polylinepath, double xscale, double yscale,
             const char* layer, int colour);

// Where a tracer hands each finished point list; returns 1 when a polyline was written.
using PolylineOut = std::function<int(const Point* points, size_t count)>;

// ---- contours.cpp: outline tracing ----

// Sweeps the rows once, collecting boundary edges into chains; -1 when memory runs out
// (the chains held so far are still handed out), else the number of polylines written.
int traceoutlines(const Bitmap& bm, const PolylineOut& out);
int tracecontours(const char* imagepath, const char* polylinepath, double tolerance, double detail);

// ---- thinning.cpp ----

// Thins the ink in place; the number of passes that removed pixels, -1 on a bad header.
int thinimage(uint8_t* file, size_t size, Bitmap& bm);

// ---- skeleton.cpp: centreline tracing ----

std::vector<Point> findnodes(const Bitmap& bm);
int tracealllines(Bitmap& bm, const PolylineOut& out, const std::vector<Point>& nodes);
int traceskeleton(const char* imagepath, const char* polylinepath, double tolerance, double detail);

// ---- convert.cpp: the export's work ----

int raster2vector(const std::string& imagepath, const std::string& dxfpath, int32_t mode,
                  double detail);

} // namespace cnc
