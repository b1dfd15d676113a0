// Move All and Jostle: every placement in turn pushed as far as it goes in one direction, those
// nearest the target edge first, pass after pass until a pass moves nothing (at most 19 cycles).
// The run yields to window events before each placement so Pause and a click stop it.
#include <cmath>
#include <vector>

#include "core/drawing.h"
#include "core/numbers.h"
#include "graphics/plotarea.h"
#include "nesting/plates/nestedit.h"
#include "nesting/engine/nestmove.h"
#include "nesting/plates/nestundo.h"
#include "nesting/plates/trimline.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/loop/loopstate.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

// Pushes placements across the plate in repeated passes. moveallpasses turns the chosen menu item
// into a direction, owns the two work tables and counts the cycles; movepass refills those tables,
// ranks the placements and then moves them one at a time. The helpers that test, fetch, move and
// draw take no placement number, so nest.curnest.curpart has to be set before they are called.
// Progress is left in nestloop and shown in the Done label.
constexpr int16_t lastcycle = 19;

using nestindex::at;

// One pass in direction d (0 left, 1 down, 2 up, 3 right); the placements it moved.
int16_t movepass(int16_t d, std::vector<int16_t>& order, std::vector<char>& taken) {
    nestplacementarrays& a = core.nestarrays;
    const int n = a.nplaced;
    int16_t moved = 0;
    const bool alongx = d == 0 || d == 3, smallest = d == 0 || d == 1;
    std::fill(taken.begin(), taken.end(), 0);
    // The whole order is settled before anything moves, so a move cannot change whose turn comes
    // next. Comparison is strict, so ties go to the lower number: x positions 30, 5, 5 give the
    // order 2, 3, 1 to the left and 1, 2, 3 to the right.
    for (int r = 1; r <= n; ++r) {
        int best = 0;
        for (int k = 1; k <= n; ++k) {
            if (taken[at(k)] != 0) continue;
            if (best == 0) {
                best = k;
                continue;
            }
            const float key = alongx ? a.placex[k] : a.placey[k], top = alongx ? a.placex[best] : a.placey[best];
            if (smallest ? key < top : key > top) best = k;
        }
        taken[at(best)] = 1;
        order[at(r)] = static_cast<int16_t>(best);
    }
    for (int r = 1; r <= n; ++r) {
        const int16_t k = order[at(r)];
        nest.curnest.curpart = k;
        lockedpartcheck(0);
        if (core.answerflag != 0) continue;
        ui().pumpevents();
        // The flag is read right after the events are handled, which is where a pause can arrive.
        // The count so far is still returned, and since the flag stays set, a following pass stops
        // at its first unlocked placement.
        if (nest.pauseflag != 0) break;
        getnestedpart();
        const float x = a.placex[k], y = a.placey[k];
        movenestedpart(d);
        // A shift below 1 on both axes is not counted, so placements that creep by 0.4 cannot keep
        // the cycles going.
        if (std::fabs(a.placex[k] - x) >= 1 || std::fabs(a.placey[k] - y) >= 1) {
            const int16_t kept = nest.erasenested;
            nest.erasenested = 1;
            drawnestedpart();
            nest.erasenested = kept;
            drawnestedpart();
            ++moved;
            ui().refreshdrawingform();
        }
    }
    return moved;
}

}  // namespace

void moveallpasses() {
    nestplacementarrays& a = core.nestarrays;
    LabelControl& done = gfx.PLOTAREA.Done;
    const int n = a.nplaced;
    nestloop.moveallcycle = 0;
    nestloop.moveallmoved = 0;
    if (n > 0) {
        // Placements are numbered from 1, so each table has one row more than n and row 0 stays
        // unused.
        std::vector<int16_t> order(at(n) + 1, 0);
        std::vector<char> taken(at(n) + 1, 0);
        drawnestextras();
        nest.pauseflag = 0;
        for (int16_t cycle = 1; cycle <= lastcycle; ++cycle) {
            nestloop.moveallcycle = cycle;
            ui().refreshdrawingform();
            done.caption = msg(92, 91, "Loop ") + strsingle(static_cast<float>(cycle));
            done.visible = true;
            int16_t moved = 0;
            switch (core.pendingitem) {
            case 6: moved = movepass(0, order, taken); break;
            case 7: moved = movepass(1, order, taken); break;
            case 8: moved = movepass(2, order, taken); break;
            case 9: moved = movepass(3, order, taken); break;
            default: {
                // With no fixed direction the parts go towards the start corner, first along x and
                // then along y: corner 0 is left and up, 1 left and down, 2 right and down, 3
                // right and up.
                const int16_t c = settings.neststartcorner;
                movepass(c == 0 || c == 1 ? 0 : 3, order, taken);
                moved = movepass(c == 1 || c == 2 ? 1 : 2, order, taken);
            }
            }
            nestloop.moveallmoved = moved;
            // Tested after the pass, so at least one cycle runs whenever something is placed.
            if (gfx.clickflag != 0 || moved == 0) break;
        }
    }
    nest.pauseflag = 0;
    done.caption.clear();
    done.visible = false;
}

}  // namespace cnc
