// Thinning: two-step Zhang-Suen passes on the mapped image itself. Marks are written two
// rows behind the sweep instead of into a second image, and passes after the first only
// look at rows near the rows that changed in the pass before.

#include "r2v.h"

#include <algorithm>
#include <array>
#include <climits>
#include <ctime>
#include <new>

namespace cnc {

namespace {

// A pixel may go when it has two to six ink neighbours that form one connected stretch, so
// removing it neither shortens a line's end nor splits a line. Bit i - 1 of the pattern is
// neighbour i. The steps differ in which odd-numbered neighbours may not all be ink: pattern 0x1F
// has neighbours 1 to 5 set, so 1, 3 and 5 keep it in step 1, while step 2 lets it go because 7 is
// clear.
constexpr bool deletable(unsigned pattern, int step) {
    const int b = inkneighbours(pattern);
    if (b < 2 || b > 6 || crossings(pattern) != 1) return false;
    const auto p = [pattern](int i) { return (pattern >> (i - 1)) & 1u; };
    if (step == 1) return !(p(1) && p(3) && p(5)) && !(p(3) && p(5) && p(7));
    return !(p(1) && p(3) && p(7)) && !(p(1) && p(5) && p(7));
}

// Works out the answer for all 256 neighbour patterns at compile time, so examine needs one table
// lookup a pixel.
constexpr std::array<uint8_t, 256> makedeletable(int step) {
    std::array<uint8_t, 256> table{};
    for (unsigned v = 0; v < 256; ++v) table[v] = deletable(v, step) ? 1 : 0;
    return table;
}
constexpr std::array<uint8_t, 256> deletable1 = makedeletable(1);
constexpr std::array<uint8_t, 256> deletable2 = makedeletable(2);

// Decisions within one substep must rest on the image as it was when the substep began. That holds
// because examine reads unpacked copies and only notes its marks, and writemarks clears the pixels
// once the sweep no longer needs that row.
class Thinner {
public:
    explicit Thinner(Bitmap& bm) : bm_(bm), h_(bm.height), w_(static_cast<size_t>(bm.width)) {
        // With every row flagged, the first pass looks at the whole image.
        current_.assign(static_cast<size_t>(h_), 1);
        next_.assign(static_cast<size_t>(h_), 0);
        blank_.assign(w_ + 2, 0);
        for (auto& s : slots_) {
            s.cells.assign(w_ + 2, 0);
            // Runs are separated by at least one background pixel, so a row of 7 holds at most 4
            // runs, which is 7 / 2 + 1.
            s.runs.resize(w_ / 2 + 1);
        }
        // A row cannot mark more pixels than it has, so with this room push_back in examine does
        // not allocate in the middle of a sweep.
        for (auto& p : pending_) p.xs.reserve(w_);
    }

    // Returns how many passes removed something. The closing pass that finds nothing is reported
    // but not counted, so an image that is already thin gives 0. The loop ends because each
    // further pass needs at least one pixel removed.
    int run() {
        int passes = 0;
        for (int pass = 1;; ++pass) {
            const std::time_t start = std::time(nullptr);
            const int64_t removed = substep(deletable1) + substep(deletable2);
            const double seconds = std::difftime(std::time(nullptr), start);
            progressmessage("- pass %3d - removed %8d pixel(s) in %.0lf sec\n", pass,
                            static_cast<int>(std::min<int64_t>(removed, INT_MAX)), seconds);
            if (removed == 0) break;
            ++passes;
            // The rows changed in this pass become the flags for the next, and the old flags are
            // wiped for reuse.
            current_.swap(next_);
            std::fill(next_.begin(), next_.end(), 0);
        }
        return passes;
    }

private:
    struct Slot {
        int32_t row = -1;
        std::vector<uint8_t> cells; // cells[0] and cells[w + 1] stay background
        std::vector<int32_t> runs;
        int32_t runcount = 0;
    };
    struct Pending {
        int32_t row = -1;
        std::vector<int32_t> xs;
    };

    // Plain unpacked row y (or background outside the image), with a background cell on
    // either side so neighbour tests need no bounds checks.
    const Slot& unpacked(int32_t y) {
        // Three neighbouring rows always fall into three different slots: rows 6, 7 and 8 use
        // slots 0, 1 and 2. Examine can therefore hold references to all three at once.
        Slot& s = slots_[static_cast<size_t>(y % 3)];
        if (s.row != y) {
            s.runcount = unpackrowruns(s.cells.data() + 1, bm_.width, bm_.row(y), bm_.ink, s.runs.data());
            s.row = y;
        }
        return s;
    }

    // Must not run for a row before the sweep is two rows further on. Both flag lists are set:
    // current_ so that a substep still to come in this pass sees the change, next_ for the pass
    // after.
    void writemarks(Pending& p) {
        if (p.row < 0) return;
        for (int32_t x : p.xs) clearpixel(bm_, x, p.row);
        current_[static_cast<size_t>(p.row)] = 1;
        next_[static_cast<size_t>(p.row)] = 1;
        p.row = -1;
        p.xs.clear();
    }

    // Collects the deletable pixels of row y without touching the image, and expects `marks` to be
    // empty. When nothing is found marks.row stays negative, so the entry remains free.
    int64_t examine(int32_t y, const std::array<uint8_t, 256>& table, Pending& marks) {
        const Slot& here = unpacked(y);
        const uint8_t* before = y > 0 ? unpacked(y - 1).cells.data() + 1 : blank_.data() + 1;
        const uint8_t* after = y + 1 < h_ ? unpacked(y + 1).cells.data() + 1 : blank_.data() + 1;
        const uint8_t* cells = here.cells.data() + 1;
        for (int32_t r = 0; r < here.runcount; ++r) {
            for (int32_t x = here.runs[static_cast<size_t>(r)]; x < bm_.width && cells[x]; ++x) {
                if (table[neighbourpattern(before, cells, after, x)]) marks.xs.push_back(x);
            }
        }
        if (marks.xs.empty()) return 0;
        marks.row = y;
        return static_cast<int64_t>(marks.xs.size());
    }

    int64_t substep(const std::array<uint8_t, 256>& table) {
        for (auto& s : slots_) s.row = -1; // the image changed since they were unpacked
        int64_t removed = 0;
        int32_t next = 0;
        int32_t flagged = 0; // first flagged row at or after `next`, or h
        while (next < h_) {
            // `flagged` never moves back, so the flags are scanned at most once in a sweep.
            flagged = std::max(flagged, next);
            while (flagged < h_ && !current_[static_cast<size_t>(flagged)]) ++flagged;
            int32_t row;
            bool look;
            if (flagged < h_ && flagged - next > 2) {
                row = flagged; // jump over a stretch of unchanged rows
                look = true;
            } else {
                row = next;
                look = current_[static_cast<size_t>(row)] || (row > 0 && current_[static_cast<size_t>(row - 1)]) ||
                       (row + 1 < h_ && current_[static_cast<size_t>(row + 1)]);
            }
            // Marks found in row 5 are written when the sweep reaches row 7, since row 6 still has
            // to be judged against row 5 as it was.
            for (auto& p : pending_)
                if (p.row >= 0 && p.row <= row - 2) writemarks(p);
            if (look) {
                // Everything up to row - 2 has just been written, so at most the marks of row - 1
                // are waiting and one of the two entries is free.
                Pending& slot = pending_[0].row < 0 ? pending_[0] : pending_[1];
                removed += examine(row, table, slot);
            }
            next = row + 1;
        }
        // The last rows have no later row to release their marks, so they are written here before
        // another substep unpacks the image.
        for (auto& p : pending_) writemarks(p);
        return removed;
    }

    Bitmap& bm_;
    const int32_t h_;
    const size_t w_;
    // current_ holds the rows changed in the pass before and, as marks are written, in this one;
    // next_ holds those of this pass alone.
    std::vector<uint8_t> current_, next_; // row flags
    std::vector<uint8_t> blank_;
    std::array<Slot, 3> slots_;
    std::array<Pending, 2> pending_;
};

} // namespace

// Fills in `bm` and thins the image in place. Returns the number of passes that removed pixels,
// where 0 is still success, or -1 when the bitmap is not accepted or memory runs out.
int thinimage(uint8_t* file, size_t size, Bitmap& bm) {
    if (!acceptbitmap(file, size, false, bm)) return -1;
    // The ink colour must be settled before the Thinner runs, because unpacking a row depends on
    // it.
    bm.ink = inkcolour(bm, 100, 100);
    try {
        Thinner thinner(bm);
        return thinner.run();
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

} // namespace cnc
