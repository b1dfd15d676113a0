// Centreline tracing: thin a private copy of the bitmap, find the junctions, then follow
// every line away from every junction and finally every line or ring that touches none.
// Followed pixels are cleared in the copy, so each is traced once.

#include "r2v.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace cnc {

namespace {

constexpr int stepx[8] = {0, 1, 0, -1, 1, 1, -1, -1};
constexpr int stepy[8] = {1, 0, -1, 0, 1, -1, -1, 1};

// Next-step preference after a step in each direction (straight on first, reversal last);
// the last row serves a line's first pixel when no step led to it.
constexpr int preference[9][8] = {
    {0, 4, 7, 1, 3, 5, 6, 2}, {1, 5, 4, 2, 0, 6, 7, 3}, {2, 6, 5, 3, 1, 7, 4, 0},
    {3, 7, 6, 0, 2, 4, 5, 1}, {1, 0, 4, 5, 7, 2, 3, 6}, {2, 1, 5, 6, 4, 3, 0, 7},
    {3, 2, 6, 7, 5, 0, 1, 4}, {0, 3, 7, 4, 6, 1, 2, 5}, {0, 1, 2, 3, 4, 5, 6, 7},
};
constexpr int nodirection = 8;

bool inside(const Bitmap& bm, int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x < bm.width && y < bm.height;
}

// 1-based position of p in the node list (sorted by row, then x), 0 when p is no node.
size_t nodenumber(const std::vector<Point>& nodes, Point p) {
    const auto it = std::lower_bound(nodes.begin(), nodes.end(), p, [](Point a, Point b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return it != nodes.end() && *it == p ? static_cast<size_t>(it - nodes.begin()) + 1 : 0;
}

// Straight horizontal and vertical runs keep only their ends; diagonal runs keep every point.
void addpoint(std::vector<Point>& line, Point p) {
    const size_t n = line.size();
    if (n >= 2) {
        const Point anchor = line[n - 2], last = line[n - 1];
        if ((anchor.x == last.x && last.x == p.x) || (anchor.y == last.y && last.y == p.y)) {
            line[n - 1] = p;
            return;
        }
    }
    line.push_back(p);
}

// Follows one line from (x, y), reached by a step in `direction` (or nodirection). Returns
// 1 when a polyline was written.
int traceline(Bitmap& bm, int32_t x, int32_t y, int direction, const std::vector<Point>& nodes,
              std::vector<Point>& line, const PolylineOut& out) {
    size_t n = line.size();
    for (;;) {
        if (n > 0) clearpixel(bm, x, y); // a free start stays ink until a ring returns to it
        addpoint(line, {x, y});
        ++n;
        const int* order = preference[direction];
        const int tries = direction == nodirection ? 8 : 7;
        int chosen = -1;
        for (int t = 0; t < tries && chosen < 0; ++t) {
            const int d = order[t];
            const int64_t nx = int64_t{x} + stepx[d], ny = int64_t{y} + stepy[d];
            if (inside(bm, nx, ny) && inkat(bm, static_cast<int32_t>(nx), static_cast<int32_t>(ny))) chosen = d;
        }
        if (chosen < 0) break;
        x += stepx[chosen];
        y += stepy[chosen];
        direction = chosen;
    }
    if (line.size() == 1) clearpixel(bm, line[0].x, line[0].y);
    // A line that ends beside a junction runs on to it, cleared or not.
    const int* order = preference[direction];
    const int tries = direction == nodirection ? 8 : 7;
    for (int t = 0; t < tries; ++t) {
        const int d = order[t];
        const int64_t nx = int64_t{x} + stepx[d], ny = int64_t{y} + stepy[d];
        if (!inside(bm, nx, ny)) continue;
        const Point p{static_cast<int32_t>(nx), static_cast<int32_t>(ny)};
        if (nodenumber(nodes, p)) {
            addpoint(line, p);
            break;
        }
    }
    return out(line.data(), line.size()) ? 1 : 0;
}

// First ink pixel of row y, or -1; bytes holding only background are skipped.
int32_t firstink(const Bitmap& bm, int32_t y) {
    const uint8_t* row = bm.row(y);
    const uint8_t background = bm.ink ? 0xFF : 0x00;
    const size_t bytes = (static_cast<size_t>(bm.width) + 7) / 8;
    for (size_t i = 0; i < bytes; ++i) {
        if (row[i] == background) continue;
        for (int32_t x = static_cast<int32_t>(i * 8); x < bm.width && x < static_cast<int32_t>(i * 8 + 8); ++x)
            if (inkat(bm, x, y)) return x;
    }
    return -1;
}

} // namespace

std::vector<Point> findnodes(const Bitmap& bm) {
    struct Row {
        std::vector<uint8_t> cells; // cells [-1] and [width] stay background
        std::vector<int32_t> runs;
        int32_t count = 0;
    };
    std::vector<Point> nodes;
    const size_t w = static_cast<size_t>(bm.width);
    std::array<Row, 3> rows;
    for (auto& r : rows) {
        r.cells.assign(w + 2, 0);
        r.runs.resize(w / 2 + 1);
    }
    const std::vector<uint8_t> blank(w + 2, 0);
    auto load = [&](int32_t y) -> Row& {
        Row& r = rows[static_cast<size_t>(y % 3)];
        r.count = unpackrowruns(r.cells.data() + 1, bm.width, bm.row(y), bm.ink, r.runs.data());
        return r;
    };
    load(0);
    for (int32_t y = 0; y < bm.height; ++y) {
        const uint8_t* after = y + 1 < bm.height ? load(y + 1).cells.data() + 1 : blank.data() + 1;
        const Row& row = rows[static_cast<size_t>(y % 3)];
        const uint8_t* here = row.cells.data() + 1;
        const uint8_t* before = y > 0 ? rows[static_cast<size_t>((y - 1) % 3)].cells.data() + 1 : blank.data() + 1;
        for (int32_t r = 0; r < row.count; ++r) {
            for (int32_t x = row.runs[static_cast<size_t>(r)]; x < bm.width && here[x]; ++x) {
                const unsigned pattern = neighbourpattern(before, here, after, x);
                const int b = inkneighbours(pattern);
                if (b >= 3 && b <= 5 && crossings(pattern) >= 3) nodes.push_back({x, y});
            }
        }
    }
    return nodes;
}

int tracealllines(Bitmap& bm, const PolylineOut& out, const std::vector<Point>& nodes) {
    try {
        int written = 0;
        std::vector<Point> line;
        for (const Point node : nodes) {
            for (int d = 0; d < 8; ++d) {
                const int64_t nx = int64_t{node.x} + stepx[d], ny = int64_t{node.y} + stepy[d];
                if (!inside(bm, nx, ny) || !inkat(bm, static_cast<int32_t>(nx), static_cast<int32_t>(ny))) continue;
                line.assign(1, node);
                written += traceline(bm, static_cast<int32_t>(nx), static_cast<int32_t>(ny), d, nodes, line, out);
            }
        }
        // What is left touches no junction: open lines and rings. Each trace clears at least
        // one pixel, so searching the same row again always ends.
        for (int32_t y = 0; y < bm.height;) {
            const int32_t x = firstink(bm, y);
            if (x < 0) {
                ++y;
                continue;
            }
            line.clear();
            written += traceline(bm, x, y, nodirection, nodes, line, out);
        }
        return written;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int traceskeleton(const char* imagepath, const char* polylinepath, double tolerance, double detail) {
    std::string copypath;
    {
        const int fd = maketempfile("img", copypath);
        if (fd < 0) return 0;
        bool copied = false;
        const int in = ::open(imagepath, O_RDONLY | O_CLOEXEC);
        if (in >= 0) {
            std::vector<char> buffer(1 << 20);
            copied = true;
            for (;;) {
                const ssize_t got = ::read(in, buffer.data(), buffer.size());
                if (got == 0) break;
                if (got < 0) {
                    copied = false;
                    break;
                }
                for (ssize_t done = 0; done < got;) {
                    const ssize_t put = ::write(fd, buffer.data() + done, static_cast<size_t>(got - done));
                    if (put <= 0) {
                        copied = false;
                        break;
                    }
                    done += put;
                }
                if (!copied) break;
            }
            ::close(in);
        }
        if (::close(fd) != 0) copied = false;
        if (!copied) {
            ::unlink(copypath.c_str());
            return 0;
        }
    }
    MappedFile map;
    uint8_t* data = openmappedfile(copypath.c_str(), mapreadwrite, map);
    if (!data) {
        ::unlink(copypath.c_str());
        return 0;
    }
    int result = 0;
    try {
        Bitmap bm;
        const unsigned long pixelbytes =
            acceptbitmap(data, map.size, false, bm) ? static_cast<unsigned long>(bm.rowbytes * static_cast<size_t>(bm.height)) : 0;
        infomessage("- processing image file %s ( %lu bytes )\n", copypath.c_str(), pixelbytes);
        if (thinimage(data, map.size, bm) >= 0) {
            const double minlength = minimumlength(bm.width, bm.height, detail);
            infomessage("- retrieving node points\n");
            const std::vector<Point> nodes = findnodes(bm);
            infomessage("- found %d node points\n", static_cast<int>(nodes.size()));
            if (std::FILE* file = std::fopen(polylinepath, "w")) {
                infomessage("- begin raster to vector conversion to file %s\n", polylinepath);
                const PolylineOut writer = [&](const Point* pts, size_t n) {
                    return simplifypolyline(file, pts, n, tolerance, minlength);
                };
                const int written = tracealllines(bm, writer, nodes);
                if (written >= 0) infomessage("- generated %d polylines in file %s\n", written, polylinepath);
                const bool writefailed = std::ferror(file) != 0;
                result = std::fclose(file) == 0 && !writefailed && written >= 0 ? 1 : 0;
            }
        }
    } catch (const std::bad_alloc&) {
        result = 0;
    }
    closemappedfile(map);
    ::unlink(copypath.c_str());
    return result;
}

} // namespace cnc
