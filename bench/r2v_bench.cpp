// Raster-to-vector outline tracing of a scanned-drawing-sized bitmap, side by side with the
// potrace command line tool on the same file (reported as unavailable when not installed).

#include "raster2vector/r2v.h"
#include "core/numbers.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>


namespace {

// At the 300 dpi written into the file this is a sheet of 35 by about 24.7 inches, and close to 78
// million pixels.
constexpr int canvaswidth = 10500;
constexpr int canvasheight = 7400;

// A black-on-white drawing: frame, title block, lines, circles, arcs of text.
class Drawing {
public:
    // Rows are padded to whole 32-bit words, as the BMP format requires: 10500 pixels need 329
    // words, so 1316 bytes a row and 9,738,400 bytes in all. The buffer starts at zero, which the
    // palette shows as white.
    Drawing(int width, int height)
        : width_(width), height_(height), rowbytes_(((static_cast<size_t>(width) + 31) / 32) * 4),
          bits_(rowbytes_ * static_cast<size_t>(height), 0) {}

    // Both ends are included. The other shapes all reach the bitmap through here, so this clipping
    // is what lets them run off the sheet without writing outside the buffer. A span wholly
    // outside ends up with x1 below x0 and draws nothing.
    void span(int y, int x0, int x1) {
        if (y < 0 || y >= height_) return;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, width_ - 1);
        uint8_t* row = bits_.data() + rowbytes_ * static_cast<size_t>(y);
        // The leftmost pixel is the highest bit of its byte: x = 10 sets bit 0x20 of byte 1.
        // Or-ing lets shapes overlap without erasing each other.
        for (int x = x0; x <= x1; ++x) row[x >> 3] |= static_cast<uint8_t>(0x80u >> (x & 7));
    }
    void box(int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y) span(y, x0, x1);
    }
    // Stamps a square of the given thickness at steps of about one pixel along the line. At
    // thickness 8 a horizontal line at y = 100 covers rows 96 to 103, so an even thickness lies
    // one pixel further to the low side.
    void line(double x0, double y0, double x1, double y1, int thickness) {
        const double length = std::hypot(x1 - x0, y1 - y0);
        // At least one step, so a line of no length still leaves a dot and the division by steps
        // below is never by zero.
        const int steps = std::max(1, static_cast<int>(length));
        const int h = thickness / 2;
        // A value no real point takes, so the first stamp is never skipped as a repeat.
        int lastx = std::numeric_limits<int>::min(), lasty = lastx;
        for (int i = 0; i <= steps; ++i) {
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * i / steps));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * i / steps));
            if (x == lastx && y == lasty) continue;
            box(x - h, y - h, x - h + thickness - 1, y - h + thickness - 1);
            lastx = x;
            lasty = y;
        }
    }
    // Fills the ring row by row between an outer and an inner radius. Radius 20 with thickness 4
    // gives 22 and 18, so the middle row gets two spans, 18 to 22 pixels out on either side.
    void ring(int cx, int cy, double radius, int thickness) {
        const double ro = radius + thickness / 2.0, ri = std::max(0.0, ro - thickness);
        for (int y = static_cast<int>(cy - ro); y <= static_cast<int>(cy + ro); ++y) {
            const double dy = y - cy;
            // Truncating the start row can land just outside the circle: with cy 30 and ro 19.5
            // the loop starts at 10, where dy is -20, and the root below would be of a negative
            // number.
            if (std::fabs(dy) > ro) continue;
            const int outer = static_cast<int>(std::sqrt(ro * ro - dy * dy));
            // Rows above or below the inner circle are filled right across; this also keeps the
            // inner root from going negative.
            if (std::fabs(dy) >= ri) {
                span(y, cx - outer, cx + outer);
            } else {
                const int inner = static_cast<int>(std::sqrt(ri * ri - dy * dy));
                span(y, cx - outer, cx - inner);
                span(y, cx + inner, cx + outer);
            }
        }
    }
    // x and y give the lower left corner of the first character. Glyph rows are listed from the
    // top while y grows upwards, hence the 6 - r.
    void text(const std::string& s, int x, int y, int scale) {
        for (char ch : s) {
            const char* const* glyph = glyphfor(ch);
            if (glyph) {
                for (int r = 0; r < 7; ++r)
                    for (int c = 0; c < 5; ++c)
                        if (glyph[r][c] == '#')
                            box(x + c * scale, y + (6 - r) * scale, x + c * scale + scale - 1,
                                y + (6 - r) * scale + scale - 1);
            }
            // Five cells for the glyph and one blank between characters. This runs for characters
            // without a glyph too, which is how a space takes up room.
            x += 6 * scale;
        }
    }

    bool writebmp(const std::string& path) const {
        // The file header, the info header and a palette of two four-byte colours; the pixels
        // follow at byte 62.
        const uint32_t offset = 14 + 40 + 8;
        std::vector<uint8_t> h(offset, 0);
        // Numbers are stored byte by byte with the lowest first, as BMP wants, so the result does
        // not depend on the machine's byte order or on struct padding.
        auto put16 = [&](size_t at, uint32_t v) {
            h[at] = static_cast<uint8_t>(v);
            h[at + 1] = static_cast<uint8_t>(v >> 8);
        };
        auto put32 = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) h[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        };
        h[0] = 'B';
        h[1] = 'M';
        put32(2, static_cast<uint32_t>(offset + bits_.size()));
        put32(10, offset);
        put32(14, 40);
        put32(18, static_cast<uint32_t>(width_));
        // A positive height means the rows are stored from the bottom up, so y = 0 is the lower
        // edge of the picture.
        put32(22, static_cast<uint32_t>(height_));
        put16(26, 1);
        put16(28, 1);
        put32(34, static_cast<uint32_t>(bits_.size()));
        // The resolution is stored in pixels per metre: 11811 / 39.37 is 300.
        put32(38, 11811); // 300 dpi
        put32(42, 11811);
        put32(46, 2);
        put32(54, 0xFFFFFF); // 0 bits white paper, 1 bits black ink
        put32(58, 0x000000);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(h.data()), static_cast<std::streamsize>(h.size()));
        out.write(reinterpret_cast<const char*>(bits_.data()), static_cast<std::streamsize>(bits_.size()));
        // The stream turns false when the file could not be opened, and Workspace then clears its
        // image path.
        return static_cast<bool>(out);
    }

private:
    // Returns seven strings of five cells, or null for a character the font lacks, which text
    // checks for. The table must stay in the order 0 to 9 then A to Z, as the index is computed:
    // 'C' is entry 12.
    static const char* const* glyphfor(char c) {
        static const char* const font[][7] = {
            {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}, // 0
            {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}, // 1
            {".###.", "#...#", "....#", "..##.", ".#...", "#....", "#####"}, // 2
            {".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."}, // 3
            {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}, // 4
            {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}, // 5
            {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}, // 6
            {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}, // 7
            {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}, // 8
            {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}, // 9
            {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}, // A
            {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}, // B
            {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}, // C
            {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}, // D
            {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}, // E
            {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}, // F
            {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}, // G
            {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}, // H
            {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}, // I
            {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}, // J
            {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}, // K
            {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}, // L
            {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}, // M
            {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}, // N
            {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}, // O
            {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}, // P
            {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}, // Q
            {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}, // R
            {".####", "#....", "#....", ".###.", "....#", "....#", "####."}, // S
            {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}, // T
            {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}, // U
            {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}, // V
            {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}, // W
            {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}, // X
            {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}, // Y
            {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}, // Z
        };
        if (c >= '0' && c <= '9') return font[c - '0'];
        if (c >= 'A' && c <= 'Z') return font[10 + (c - 'A')];
        return nullptr;
    }

    // Members are initialised in this order, and the size of bits_ is worked out from rowbytes_,
    // so rowbytes_ has to stay ahead of it.
    int width_, height_;
    size_t rowbytes_;
    std::vector<uint8_t> bits_;
};

std::string randomlabel(std::mt19937& rng) {
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
    // The array holds 37 characters and a terminator, so sizeof is 38 and the last index picked is
    // 36, the space.
    std::uniform_int_distribution<int> len(4, 18), pick(0, static_cast<int>(sizeof chars) - 2);
    std::string s(static_cast<size_t>(len(rng)), ' ');
    for (char& c : s) c = chars[pick(rng)];
    return s;
}

// The seed is fixed, so repeated runs of one build trace the same picture. Every random value
// comes from the one generator in turn; adding, removing or moving a draw changes everything drawn
// after it, and timings from before and after are then of different drawings.
Drawing makedrawing() {
    const int w = canvaswidth, h = canvasheight;
    Drawing d(w, h);
    std::mt19937 rng(20240611);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    // Frame and title block.
    d.line(100, 100, w - 100, 100, 8);
    d.line(w - 100, 100, w - 100, h - 100, 8);
    d.line(w - 100, h - 100, 100, h - 100, 8);
    d.line(100, h - 100, 100, 100, 8);
    for (int i = 0; i <= 6; ++i) d.line(w - 3600, 100 + i * 150, w - 100, 100 + i * 150, 4);
    for (int i = 0; i <= 4; ++i) d.line(w - 3600 + i * 875, 100, w - 3600 + i * 875, 1000, 4);
    // Labels are cut to 10 characters: at scale 8 that is 480 pixels, which fits the 875 of a box.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) d.text(randomlabel(rng).substr(0, 10), w - 3560 + j * 875, 140 + i * 150, 8);
    // Parts: plates with holes, centre lines, dimension lines and their labels.
    for (int part = 0; part < 40; ++part) {
        // The margins go with the largest size below: a centre at 900 less half of 1400 leaves the
        // outline at 200, inside the frame line at 100.
        const double cx = uni(900, w - 900), cy = uni(1600, h - 900);
        const double pw = uni(300, 1400), ph = uni(300, 1200);
        const int t = static_cast<int>(uni(3, 6));
        d.line(cx - pw / 2, cy - ph / 2, cx + pw / 2, cy - ph / 2, t);
        // The right edge leans in by 120 pixels at the top, so that each plate has a sloped side
        // as well as straight ones.
        d.line(cx + pw / 2, cy - ph / 2, cx + pw / 2 - 120, cy + ph / 2, t);
        d.line(cx + pw / 2 - 120, cy + ph / 2, cx - pw / 2, cy + ph / 2, t);
        d.line(cx - pw / 2, cy + ph / 2, cx - pw / 2, cy - ph / 2, t);
        // Truncation makes this one to six holes.
        const int holes = static_cast<int>(uni(1, 7));
        for (int k = 0; k < holes; ++k) {
            // The shorter side is at least 300, so the upper limit is at least 60 and the range
            // never turns round. Holes may still overlap or cross the outline.
            const double r = uni(20, std::min(pw, ph) / 5);
            const int hx = static_cast<int>(cx + uni(-pw / 3, pw / 3)), hy = static_cast<int>(cy + uni(-ph / 3, ph / 3));
            d.ring(hx, hy, r, t);
            // Centre lines reach 30 pixels past the hole on each side and cross the ring, so the
            // tracer meets joined shapes and not only separate outlines.
            d.line(hx - r - 30, hy, hx + r + 30, hy, 2);
            d.line(hx, hy - r - 30, hx, hy + r + 30, 2);
        }
        d.line(cx - pw / 2, cy - ph / 2 - 120, cx + pw / 2, cy - ph / 2 - 120, 2);
        d.text(cnc::inttext(static_cast<int>(pw)), static_cast<int>(cx - 60), static_cast<int>(cy - ph / 2 - 100), 5);
        d.text(randomlabel(rng), static_cast<int>(cx - pw / 2), static_cast<int>(cy + ph / 2 + 40), 4);
    }
    // Large circles and sloped construction lines across the sheet.
    for (int i = 0; i < 25; ++i)
        d.ring(static_cast<int>(uni(500, w - 500)), static_cast<int>(uni(500, h - 500)), uni(100, 1500), static_cast<int>(uni(2, 6)));
    for (int i = 0; i < 120; ++i)
        d.line(uni(200, w - 200), uni(200, h - 200), uni(200, w - 200), uni(200, h - 200), static_cast<int>(uni(2, 5)));
    // Notes block.
    for (int i = 0; i < 60; ++i) d.text(randomlabel(rng) + " " + randomlabel(rng), 300, 1200 + i * 60, 6);
    return d;
}

// The test drawing on disk, made once per run and removed at exit.
struct Workspace {
    // An empty image tells BM_Raster2VectorOutline that the drawing could not be written.
    std::string folder, image;
    Workspace() {
        // mkdtemp replaces the six X's in place with a unique ending, so it needs a writable
        // string; folder is set only when the directory was made.
        std::string pattern = (std::filesystem::temp_directory_path() / "r2vbenchXXXXXX").string();
        if (::mkdtemp(pattern.data())) folder = pattern;
        image = folder + "/drawing.bmp";
        if (!makedrawing().writebmp(image)) image.clear();
    }
    ~Workspace() {
        // With an error code given, a failed removal is reported there and not thrown out of the
        // destructor.
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

// The drawing is made on the first call, which both benchmarks make ahead of their timed loops,
// and both then read the same file.
Workspace& workspace() {
    static Workspace w;
    return w;
}

// Set by BM_Raster2VectorOutline after its loop and read by BM_PotraceDxf, which therefore has to
// run later in the same process. Zero means there is no library time, and the ratio is left out.
double r2vseconds = 0; // best time of the library, for the ratio

bool onpath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    size_t start = 0;
    // For "a:b" the pieces end at 1 and 3; start then becomes 4, past the size of 3, and the loop
    // stops.
    while (start <= p.size()) {
        const size_t end = std::min(p.find(':', start), p.size());
        const std::string candidate = p.substr(start, end - start) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Runs a program quietly and waits for it; true when it exits with status 0.
bool runquietly(std::vector<std::string> args) {
    // The pointers lead into the strings of args, which is taken by value and stays alive until
    // the child has been waited for. The list must end with a null.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and standard error of the child go to /dev/null; this process keeps its own.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Looks the program up on PATH, and returns an error number directly, with 0 for success.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    // The exit status has meaning only after a normal exit, so a child ended by a signal counts as
    // failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Counts lines that are exactly one of the two entity names; a file that cannot be opened gives 0.
size_t countpolylines(const std::string& dxf) {
    std::ifstream in(dxf);
    std::string line;
    size_t n = 0;
    while (std::getline(in, line)) n += line == "POLYLINE" || line == "LWPOLYLINE";
    return n;
}

void BM_Raster2VectorOutline(benchmark::State& state) {
    const Workspace& w = workspace();
    if (w.image.empty()) {
        state.SkipWithError("could not write the test drawing");
        return;
    }
    const std::string dxf = w.folder + "/zel.dxf";
    double best = 1e30;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int ok = cnc::raster2vector(w.image, dxf, 1, 0);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!ok) {
            state.SkipWithError("conversion failed");
            return;
        }
    }
    // Reached only when each conversion succeeded, so a failed run leaves no time for the ratio.
    r2vseconds = best;
    state.counters["pixels"] = static_cast<double>(canvaswidth) * canvasheight;
    // Counted after the loop from the file the last conversion left, so reading it is not timed.
    state.counters["polylines"] = static_cast<double>(countpolylines(dxf));
    state.counters["best_s"] = best;
}
BENCHMARK(BM_Raster2VectorOutline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The time covers starting the program, its reading and writing of files and its exit, whereas the
// library is called within this process. A missing program is reported as a skip with a message.
void BM_PotraceDxf(benchmark::State& state) {
    const Workspace& w = workspace();
    if (!onpath("potrace")) {
        state.SkipWithError("potrace unavailable");
        return;
    }
    const std::string dxf = w.folder + "/potrace.dxf";
    double best = 1e30;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = runquietly({"potrace", "-b", "dxf", "-o", dxf, w.image});
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!ok) {
            state.SkipWithError("potrace failed");
            return;
        }
    }
    state.counters["polylines"] = static_cast<double>(countpolylines(dxf));
    state.counters["best_s"] = best;
    // Below 1: the library is faster than potrace.
    if (r2vseconds > 0) state.counters["zel_over_potrace"] = r2vseconds / best;
}
// Wall time is needed here because the work is done in a child process, which the processor time
// of this one does not include.
BENCHMARK(BM_PotraceDxf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
