// Chain order in a common-line nest: a part's chain alternates between its own runs, which
// are cut, and runs on lines already cut with a neighbour, which are passed over. The own runs
// are relinked to follow one another, ending with the longest run, entered where the part's
// box allows an entry.
#include <array>
#include <cmath>
#include <vector>

#include "core/core.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

struct chainrun {
    int16_t first = 0, last = 0;
    float length = 0;
    int16_t own = 0;  // 1 own, 0 shared
};

constexpr int walkedruns = 99;  // runs the walk may find; a split may add one more

bool entryallowed(int16_t entity) {
    core.NL = entity;
    const int16_t side = pathboxside();
    return side >= 1 && side <= 4 && core.DWG1.paths[pth.curpath].sideflags[side - 1] == 1;
}

// The entities of a run from its first to its last along the next links.
std::vector<int16_t> runentities(const chainrun& r) {
    std::vector<int16_t> list;
    int16_t e = r.first;
    for (int steps = 0; steps <= core.DWG1.NLS && core.DWG1.entitynumberok(e); ++steps) {
        list.push_back(e);
        if (e == r.last) break;
        e = core.DWG1.entities[e].next;
        if (e == r.first) break;
    }
    return list;
}

// Reverses the run in the chain: every entity flipped, the run linked back in between its
// neighbours the other way round.
void reverserun(const chainrun& r, int16_t& start) {
    const std::vector<int16_t> list = runentities(r);
    if (list.size() < 2 || list.back() != r.last) return;
    const int16_t before = core.DWG1.entities[r.first].prev, after = core.DWG1.entities[r.last].next;
    const int16_t keptnl = core.NL;
    for (int16_t e : list) {
        core.NL = e;
        flipentity();
        entityrecord& x = core.DWG1.entities[e];
        std::swap(x.prev, x.next);
    }
    core.NL = keptnl;
    core.DWG1.entities[r.last].prev = before;
    core.DWG1.entities[r.first].next = after;
    if (core.DWG1.entitynumberok(before) && before != r.first && before != r.last) core.DWG1.entities[before].next = r.last;
    if (core.DWG1.entitynumberok(after) && after != r.first && after != r.last) core.DWG1.entities[after].prev = r.first;
    if (r.first == start) start = r.last;
}

}  // namespace

void ordercommonchain() {
    const int16_t oldstart = core.NL;
    iscutprocess(nc.currentprocess);
    if (!core.answerflag || !core.DWG1.entitynumberok(oldstart) || pth.curpath < 1 || pth.curpath > core.DWG1.pathcount) return;
    int16_t start = oldstart;

    // 1. The runs, in chain order.
    std::array<chainrun, walkedruns + 1> runs{};
    int rows = 0, longest = -1, owncount = 0;
    float longestlength = -1;
    int16_t e = start;
    for (int steps = 0; steps <= core.DWG1.NLS && core.DWG1.entitynumberok(e); ++steps) {
        entityrecord& x = core.DWG1.entities[e];
        const int16_t own = x.commonpartner == -1 ? 0 : 1;
        if (rows == 0 || runs[static_cast<std::size_t>(rows - 1)].own != own) {
            if (rows == walkedruns) {
                core.NL = oldstart;
                return;
            }
            runs[static_cast<std::size_t>(rows)] = {e, e, 0, own};
            ++rows;
            if (own) ++owncount;
        }
        chainrun& r = runs[static_cast<std::size_t>(rows - 1)];
        r.last = e;
        r.length += std::hypot(x.x2 - x.x1, x.y2 - x.y1);
        if (r.length > longestlength) {
            longestlength = r.length;
            longest = rows - 1;
        }
        if (!own) x.workmark = 1;
        // A chain whose links close into a ring ends where it began.
        if (x.next == start) break;
        e = x.next;
    }
    if (rows == 0) {
        core.NL = oldstart;
        return;
    }

    // 2. The run to end with.
    const bool longestlast = longest == rows - 1;
    if (!longestlast && owncount >= 2) {
        if (entryallowed(runs[static_cast<std::size_t>(longest)].first)) {
            for (int k = 0; k < rows; ++k) {
                if (k == longest || !runs[static_cast<std::size_t>(k)].own) continue;
                if (!entryallowed(runs[static_cast<std::size_t>(k)].first)) {
                    const bool between = rows >= 4 && (k == 1 || k == 2) && !runs[static_cast<std::size_t>(k - 1)].own &&
                                         k + 1 < rows && !runs[static_cast<std::size_t>(k + 1)].own;
                    if (!between) {
                        core.NL = oldstart;
                        return;
                    }
                }
                break;
            }
        }
        const chainrun moved = runs[static_cast<std::size_t>(longest)];
        for (int k = longest; k < rows - 1; ++k) runs[static_cast<std::size_t>(k)] = runs[static_cast<std::size_t>(k + 1)];
        runs[static_cast<std::size_t>(rows - 1)] = moved;
        longest = rows - 1;
    }

    // 3. The own runs one after another.
    if (!longestlast) {
        int16_t previouslast = 0;
        for (int k = 0; k < rows; ++k) {
            const chainrun& r = runs[static_cast<std::size_t>(k)];
            if (!r.own) continue;
            core.DWG1.entities[r.first].prev = previouslast;
            if (previouslast != 0) core.DWG1.entities[previouslast].next = r.first;
            else start = r.first;
            previouslast = r.last;
        }
        core.DWG1.entities[runs[static_cast<std::size_t>(rows - 1)].last].next = 0;
        if (previouslast != 0) core.DWG1.entities[previouslast].next = 0;
    }

    // 4. Where the run looked at last is entered.
    std::array<chainrun, walkedruns + 2> all{};
    for (int k = 0; k < rows; ++k) all[static_cast<std::size_t>(k)] = runs[static_cast<std::size_t>(k)];
    int look = longest;
    for (int splits = 0; splits <= 1; ++splits) {
        const chainrun r = all[static_cast<std::size_t>(look)];
        if (r.first == r.last) break;
        const bool firstok = entryallowed(r.first), lastok = entryallowed(r.last);
        const bool partnered = core.DWG1.entities[r.last].commonpartner != 0;
        if (!firstok && lastok && partnered) {
            reverserun(r, start);
            break;
        }
        if (!(firstok && lastok && partnered)) break;
        int16_t at = core.DWG1.entities[r.first].next, before = r.first;
        bool split = false;
        for (int steps = 0; steps <= core.DWG1.NLS && core.DWG1.entitynumberok(at) && at != r.first; ++steps) {
            if (at == r.last) break;
            if (!entryallowed(at)) {
                all[static_cast<std::size_t>(look)].last = before;
                all[static_cast<std::size_t>(rows)] = {at, r.last, 0, r.own};
                look = rows;
                ++rows;
                split = true;
                break;
            }
            before = at;
            at = core.DWG1.entities[at].next;
        }
        if (!split) break;
    }
    core.NL = start;
}

}  // namespace cnc
