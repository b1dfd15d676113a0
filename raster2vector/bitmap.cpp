// Bitmap input: the file is mapped rather than read, and rows are unpacked one at a time
// as a tracer needs them.

#include "r2v.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cnc {

namespace {

uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Byte -> its eight pixels as 0/1 cells, leftmost (most significant) bit first in memory.
constexpr std::array<uint64_t, 256> makeexpansion() {
    std::array<uint64_t, 256> table{};
    for (unsigned v = 0; v < 256; ++v) {
        uint64_t cells = 0;
        for (unsigned j = 0; j < 8; ++j)
            cells |= static_cast<uint64_t>((v >> (7 - j)) & 1u) << (8 * j);
        table[v] = cells;
    }
    return table;
}
constexpr std::array<uint64_t, 256> expansion = makeexpansion();

// Expands the row's bytes into cells[0 .. width-1] (already cleared), skipping 32-bit groups
// that hold only background. Calls `group(first, last)` with the cell range of every group
// that was not skipped. Never reads past the row's own bytes.
template <class GroupFn>
void expandrow(uint8_t* cells, int32_t width, const uint8_t* row, uint8_t ink, GroupFn group) {
    const uint8_t flip = ink ? 0xFF : 0x00; // after the flip, 1 bits are ink
    const size_t w = static_cast<size_t>(width);
    const size_t usedbytes = (w + 7) / 8;
    const size_t groups = (w + 31) / 32;
    for (size_t g = 0; g < groups; ++g) {
        const uint8_t* p = row + g * 4;
        if (((p[0] ^ flip) | (p[1] ^ flip) | (p[2] ^ flip) | (p[3] ^ flip)) == 0) continue;
        const size_t lastbyte = std::min(g * 4 + 4, usedbytes);
        for (size_t i = g * 4; i < lastbyte; ++i) {
            const uint8_t v = row[i] ^ flip;
            if (v == 0) continue;
            const size_t x0 = i * 8;
            if (x0 + 8 <= w) {
                std::memcpy(cells + x0, &expansion[v], 8);
            } else {
                for (size_t x = x0; x < w; ++x) cells[x] = (v >> (7 - (x - x0))) & 1u;
            }
        }
        group(g * 32, std::min(g * 32 + 32, w));
    }
}

} // namespace

uint8_t* openmappedfile(const char* path, int access, MappedFile& map) {
    map = MappedFile{};
    const int flags = (access == mapreadwrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    const int fd = ::open(path, flags);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return nullptr;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    const int prot = access == mapreadwrite ? PROT_READ | PROT_WRITE : PROT_READ;
    void* view = ::mmap(nullptr, size, prot, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    map.access = access;
    map.size = size;
    map.fd = fd;
    map.view = static_cast<uint8_t*>(view);
    return map.view;
}

void closemappedfile(MappedFile& map) {
    if (map.fd < 0) return;
    if (map.access == mapreadwrite) {
        if (::ftruncate(map.fd, static_cast<off_t>(map.size)) != 0) {
            // The size never grows here; nothing to undo.
        }
    }
    if (map.view) ::munmap(map.view, map.size);
    ::close(map.fd);
    map = MappedFile{};
}

bool acceptbitmap(uint8_t* file, size_t size, bool needtwocolours, Bitmap& bm) {
    // 14-byte file header plus the 40-byte information header that holds every field read.
    if (!file || size < 54) return false;
    if (file[0] != 'B' || file[1] != 'M') return false;
    const uint32_t offset = read32(file + 10);
    const int32_t width = static_cast<int32_t>(read32(file + 18));
    const int32_t height = static_cast<int32_t>(read32(file + 22));
    if (read16(file + 26) != 1 || read16(file + 28) != 1 || read32(file + 30) != 0) return false;
    if (needtwocolours && read32(file + 46) != 2) return false;
    // Top-down rows (negative height) are not supported. Corner coordinates run to
    // size + 2, so they must stay representable.
    if (width <= 0 || height <= 0 || width > INT32_MAX - 4 || height > INT32_MAX - 4) return false;
    const uint64_t rowbytes = ((static_cast<uint64_t>(width) + 31) / 32) * 4;
    if (offset > size) return false;
    const uint64_t available = size - offset;
    if (rowbytes > available / static_cast<uint64_t>(height)) return false;
    bm.pixels = file + offset;
    bm.width = width;
    bm.height = height;
    bm.rowbytes = static_cast<size_t>(rowbytes);
    return true;
}

uint8_t inkcolour(const Bitmap& bm, int32_t xdivisions, int32_t ydivisions) {
    const int64_t stepx = std::max<int64_t>(1, bm.width / xdivisions);
    const int64_t stepy = std::max<int64_t>(1, bm.height / ydivisions);
    uint64_t ones = 0, zeros = 0;
    for (int64_t y = 0; y < bm.height; y += stepy) {
        const uint8_t* row = bm.row(static_cast<int32_t>(y));
        for (int64_t x = 0; x < bm.width; x += stepx) {
            if ((row[x >> 3] >> (7 - (x & 7))) & 1)
                ++ones;
            else
                ++zeros;
        }
    }
    return ones > zeros ? 255 : 0;
}

void unpackrow(uint8_t* cells, int32_t width, const uint8_t* row, uint8_t ink) {
    std::memset(cells, 0, static_cast<size_t>(width) + 2);
    expandrow(cells + 1, width, row, ink, [](size_t, size_t) {});
}

int32_t unpackrowruns(uint8_t* cells, int32_t width, const uint8_t* row, uint8_t ink, int32_t* runs) {
    std::memset(cells, 0, static_cast<size_t>(width));
    int32_t count = 0;
    expandrow(cells, width, row, ink, [&](size_t first, size_t last) {
        for (size_t x = first; x < last; ++x)
            if (cells[x] && (x == 0 || !cells[x - 1])) runs[count++] = static_cast<int32_t>(x);
    });
    return count;
}

double minimumlength(int32_t width, int32_t height, double detail) {
    if (detail > 0) return static_cast<double>(std::max(width, height)) / detail;
    return 1.0;
}

std::string tempfolder() {
    const char* dir = std::getenv("TMPDIR");
    if (dir && *dir) return dir;
    return "/tmp";
}

int maketempfile(const char* prefix, std::string& path) {
    std::string name = tempfolder() + "/" + prefix + "XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) path = name;
    return fd;
}

} // namespace cnc
