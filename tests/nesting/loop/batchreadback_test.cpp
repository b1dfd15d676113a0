// Every plate program the nesting batch writes for the demo cut list, read back by the
// interpreter of the demo machine's control: the interpreter sees the moves the program's
// words say, every arc's ends lie on one circle, and every pierce stands on a lead-in in the
// scrap, not on the part.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "ncread/ncread.h"
#include "nctools/nctools.h"
#include "platform/headless/headless.h"
#include "../programrun.h"
#include "../platecheck.h"
#include "../readbackmoves.h"
#include "../../ncread/ncreadfixture.h"
#include "core/corestate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "graphics/graphicsstate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

using namespace readback;

// One cut: the pierce, the lead-in, and the contour from the lead-in's end back to it.
struct cut {
    double px = 0, py = 0;
    move leadin;
    readback::pointring contour;
    bool closed = false;
};

std::vector<cut> cutsof(const std::vector<move>& moves) {
    std::vector<cut> cuts;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        if (!moves[k].cutting || (k > 0 && moves[k - 1].cutting)) continue;
        cut c;
        c.px = moves[k].sx, c.py = moves[k].sy;
        c.leadin = moves[k];
        c.contour.emplace_back(moves[k].ex, moves[k].ey);
        for (std::size_t j = k + 1; j < moves.size() && moves[j].cutting; ++j) {
            addchords(c.contour, moves[j]);
            if (std::hypot(moves[j].ex - moves[k].ex, moves[j].ey - moves[k].ey) < resolution) {
                c.closed = true;
                break;
            }
        }
        cuts.push_back(c);
    }
    return cuts;
}

class BatchReadBack : public ProgramFolder {
protected:
    std::string scratchname() const override { return "batchreadback_scratch_"; }
};

TEST_F(BatchReadBack, EveryPlateProgramReadsBackThroughItsControlsInterpreter) {
    const Outcome o = run({"--console", "NEST", "NESTDEMO.LST"});
    ASSERT_EQ(o.status, 0) << o.output << o.errors;
    std::vector<std::string> files;
    for (const std::string& line : linesof(o.output)) {
        const std::string head = "plate " + inttext(static_cast<long long>(files.size() + 1)) + ": ";
        if (line.rfind(head, 0) == 0) files.push_back(line.substr(head.size()));
    }
    ASSERT_GE(files.size(), 2u) << o.output;
    // The demo machine's control (SETUP.DAT: CONTROL,2) and its control file.
    const int16_t control = 2;
    ASSERT_TRUE(loadcontrol(folder.string()));
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::vector<std::string> lines = linesof(readall(file));
        const std::vector<move> written = wordsof(lines);
        headlessui().clearlog();
        std::vector<move> read = interpret(lines, control);
        EXPECT_EQ(ncread.ncr.errorcount, 0) << headlessui().usermsg;
        // The head's G90 comes before the G50 origin, which is set before the first move: no
        // warning. Every M word the program holds is one the machine takes.
        int warnings = 0;
        for (const std::string& l : headlessui().log()) {
            if (l.find("G92 should precede G90") != std::string::npos) ++warnings;
            EXPECT_EQ(l.find("Illegal M"), std::string::npos) << l;
            EXPECT_EQ(l.find("UNKNOWN G CODE"), std::string::npos) << l;
        }
        EXPECT_EQ(warnings, 0);
        ASSERT_GT(written.size(), 10u);
        ASSERT_EQ(read.size(), written.size());
        // The torch state is the program's M words, which the moves do not carry.
        for (std::size_t k = 0; k < read.size(); ++k) read[k].cutting = written[k].cutting;
        int arcs = 0;
        for (std::size_t k = 0; k < read.size(); ++k) {
            SCOPED_TRACE("move " + inttext(static_cast<long long>(k + 1)));
            const move &r = read[k], &w = written[k];
            EXPECT_EQ(r.kind, w.kind);
            // Half the last digit, and float noise of the running sum.
            const double near = 0.5 * resolution + 2e-3;
            EXPECT_NEAR(r.ex, w.ex, near);
            EXPECT_NEAR(r.ey, w.ey, near);
            if (w.kind != 2) continue;
            ++arcs;
            EXPECT_EQ(r.dir, w.dir);
            EXPECT_NEAR(r.cx, w.cx, near);
            EXPECT_NEAR(r.cy, w.cy, near);
            // The written ends, as the words say them, on one circle about the written centre.
            EXPECT_NEAR(std::hypot(w.sx - w.cx, w.sy - w.cy), std::hypot(w.ex - w.cx, w.ey - w.cy), resolution);
        }
        EXPECT_GT(arcs, 0);
        const std::vector<cut> cuts = cutsof(read);
        ASSERT_FALSE(cuts.empty());
        for (std::size_t c = 0; c < cuts.size(); ++c) {
            SCOPED_TRACE("cut " + inttext(static_cast<long long>(c + 1)));
            const cut& t = cuts[c];
            ASSERT_TRUE(t.closed);
            // The torch comes on at a rapid's end and leaves on a straight lead-in.
            EXPECT_EQ(t.leadin.kind, 1);
            EXPECT_GT(std::hypot(t.leadin.ex - t.px, t.leadin.ey - t.py), resolution);
            // Off the part: inside an even number of the plate's contours (a hole's scrap lies
            // inside the hole and the outline), and clear of every contour's line.
            int around = 0;
            double clearance = 1e9;
            for (const cut& other : cuts) {
                if (insidepolygon(other.contour, t.px, t.py)) ++around;
                for (std::size_t i = 1; i < other.contour.size(); ++i)
                    clearance = std::min(clearance, segmentdistance(t.px, t.py, other.contour[i - 1], other.contour[i]));
            }
            EXPECT_EQ(around % 2, 0) << t.px << " " << t.py;
            EXPECT_GT(clearance, 10 * resolution) << t.px << " " << t.py;
        }
    }
}

}  // namespace
}  // namespace cnc
