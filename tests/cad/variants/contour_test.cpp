// Contour tracing on the drawing, its questions, duplicate entities and the drawing program's
// small path routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cad/cad.h"
#include "config/machines.h"
#include "config/setup.h"
#include "core/core.h"
#include "core/extents.h"
#include "core/intersect.h"
#include "graphics/view.h"
#include "paths/paths.h"
#include "platform/headless/headless.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

// Builds small drawings straight in the global entity table, runs the contour and path routines on
// them, and checks the links, counts, flags and messages they leave behind. The table is filled
// from index 1, so 0 is free to mean no neighbour in the prev and next links. Routines that ask
// questions take queued answers, which must be in the order of the prompts. Tests that loop over
// cases restore the job defaults before building each drawing, since entities left from the case
// before would shift the numbers.
int16_t addline(float x1, float y1, float x2, float y2) {
    entityrecord e;
    e.kind = 1;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    const int16_t n = static_cast<int16_t>(core.DWG1.NLS + 1);
    core.DWG1.entities[n] = e;
    core.DWG1.NLS = n;
    return n;
}

// Takes its number from addline and then turns the record into an arc. The sign of kind gives the
// sense, so 2 and -2 between the same ends are different arcs; equal start and end make a full
// circle.
int16_t addarc(float x1, float y1, float x2, float y2, float xc, float yc, int16_t kind) {
    const int16_t n = addline(x1, y1, x2, y2);
    core.DWG1.entities[n].kind = kind;
    core.DWG1.entities[n].xc = xc;
    core.DWG1.entities[n].yc = yc;
    return n;
}

class Contour : public ::testing::Test {
protected:
    void SetUp() override {
        initjobdefaults();
        headlessui().reset();
    }
    // The trace from entity n, picked at (x, y).
    void tracefrom(int16_t n, float x, float y) {
        core.pickedentity = n;
        core.penpos = {x, y};
        // Tells getcontour() to use the entity and pen position given here instead of asking for a
        // pick. The trace clears the flag again, so it has to be set before each one.
        cad.usepickedstart = 1;
        getcontour();
    }
    // Each corner joins exactly two ends, so a trace finds one way on at every corner and gets
    // back to its start.
    void rectangle() {
        addline(0, 0, 100, 0);
        addline(100, 50, 100, 0);  // drawn against the direction of travel
        addline(100, 50, 0, 50);
        addline(0, 50, 0, 0);
    }
};

TEST_F(Contour, ClosedRectangleIsLinkedInOrderFromThePickedEnd) {
    rectangle();
    // Read beforehand because the trace must give the joining tolerance back as it found it.
    const float keptjoin = core.chaintolerance;
    tracefrom(1, 1, 0);  // near the start: the trace runs towards (100, 0)
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(cad.contourcount, 4);
    EXPECT_EQ(cad.contourfirst, 1);
    EXPECT_EQ(cad.contourlast, 4);
    EXPECT_EQ(cad.contourclosed, 1);
    const int16_t order[] = {1, 2, 3, 4};
    // The chain stays open in its links even though the contour is closed: the first entity has no
    // prev and the last no next. Only contourclosed tells that the ends meet, so code following
    // next stops at 0 and does not go round for ever.
    for (int k = 0; k < 4; ++k) {
        const entityrecord& e = core.DWG1.entities[order[k]];
        EXPECT_EQ(e.prev, k == 0 ? 0 : order[k - 1]) << k;
        EXPECT_EQ(e.next, k == 3 ? 0 : order[k + 1]) << k;
    }
    // Entity 2 was turned round to continue from (100, 0).
    EXPECT_FLOAT_EQ(core.DWG1.entities[2].x1, 100);
    EXPECT_FLOAT_EQ(core.DWG1.entities[2].y1, 0);
    EXPECT_FLOAT_EQ(core.chaintolerance, keptjoin);
    EXPECT_EQ(cad.usepickedstart, 0);
}

TEST_F(Contour, PickNearTheEndRunsTheOtherWay) {
    rectangle();
    // The pick is 1 from (100, 0) and 99 from the origin, so the trace starts at the nearer end,
    // runs to the origin and goes on with entity 4, which touches it.
    tracefrom(1, 99, 0);
    EXPECT_EQ(cad.contourcount, 4);
    EXPECT_EQ(cad.contourclosed, 1);
    EXPECT_FLOAT_EQ(core.DWG1.entities[1].x1, 100);  // reversed: it now runs from (100, 0) to the origin
    EXPECT_EQ(core.DWG1.entities[1].next, 4);
}

TEST_F(Contour, BranchBlockPathAndCircleStops) {
    struct Case {
        const char* name;
        void (*build)();
        int16_t cadlayers;
        int16_t cancel;
        int16_t count;
        const char* message;
    };
    // The count tells how far each trace came. At the junction two lines leave (10, 0), so it ends
    // after entity 1 without a cancel. The blocked neighbour cancels when entity 1 is already
    // counted, while a pathed start cancels with nothing counted. The full circle ends at itself
    // although a line touches it. The builders are lambdas without captures, as a plain function
    // pointer requires, so they work on the global drawing.
    const Case cases[] = {
        {"T-junction", [] { addline(0, 0, 10, 0); addline(10, 0, 10, 10); addline(10, 0, 10, -10); }, 0, 0, 1,
         "Multiple connections.  End of contour"},
        {"blocked", [] { addline(0, 0, 10, 0); addline(10, 0, 20, 5); core.DWG1.entities[2].block = 1; core.DWG1.entities[2].path = 0; }, 0, 1, 1,
         "Blocked entity 0"},
        {"pathed start", [] { addline(0, 0, 10, 0); core.DWG1.entities[1].path = 3; }, 0, 1, 0, "Pathed entity"},
        {"full circle", [] { addarc(10, 0, 10, 0, 0, 0, 2); addline(10, 0, 20, 0); }, 0, 0, 1, "Full circle"},
    };
    for (const Case& c : cases) {
        initjobdefaults();
        headlessui().reset();
        c.build();
        cad.cadlayersmode = c.cadlayers;
        tracefrom(1, 0, 0);
        EXPECT_EQ(core.cancelflag, c.cancel) << c.name;
        EXPECT_EQ(cad.contourcount, c.count) << c.name;
        EXPECT_TRUE(headlessui().logged(c.message)) << c.name;
        EXPECT_EQ(cad.cadlayersmode, 0) << c.name;
    }
    // The full circle finishes the trace at once; the other stops leave it unfinished.
    EXPECT_EQ(cad.contourlast, 1);
}

TEST_F(Contour, CadLayersModeTracesAPathedEntityAndQuietCircleSaysNothing) {
    addarc(10, 0, 10, 0, 0, 0, 2);
    core.DWG1.entities[1].path = 2;
    // Without this mode an entity that already belongs to a path cancels the trace. The quiet flag
    // drops only the message: contourcircle still reports the circle.
    cad.cadlayersmode = 1;
    pth.quietflag = 1;
    tracefrom(1, 10, 0);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(cad.contourcircle, 1);
    EXPECT_FALSE(headlessui().logged("Full circle"));
}

TEST_F(Contour, CancelledPickEndsTheTrace) {
    rectangle();
    // usepickedstart is not set here, so getcontour() asks for the entity itself and meets the
    // cancel.
    headlessui().queue(Answer::cancel());
    getcontour();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(cad.contourcount, 0);
}

TEST_F(Contour, GapAndSeparationQuestions) {
    core.gaptolerance = 0.1f;
    // The sign of the answer is dropped: -0.3 is stored as 0.3.
    headlessui().queue(Answer::withnumber(-0.3));
    setcontourgap();
    EXPECT_FLOAT_EQ(cad.maxcontourgap, 0.3f);
    // Zeroed so that the 0.2 below can only be the default set by the second call.
    cad.maxcontourgap = 0;
    headlessui().queue(Answer::cancel());
    setcontourgap();
    EXPECT_FLOAT_EQ(cad.maxcontourgap, 0.2f);  // the default stays after a cancel

    settings.inchinput = 1;
    settings.unitfactor = 25.4f;
    headlessui().queue(Answer::cancel());
    setpartseparation();
    // The default is half an inch, held in millimetres: 0.5 times 25.4 is 12.7.
    EXPECT_FLOAT_EQ(cad.partseparation, 12.7f);
    settings.inchinput = 0;
    settings.unitfactor = 1;
    // So small an answer is stored as zero. The comparison allows only a few units in the last
    // place, so 0.000001 itself would fail it.
    headlessui().queue(Answer::withnumber(0.000001));
    setpartseparation();
    EXPECT_FLOAT_EQ(cad.partseparation, 0);
}

TEST_F(Contour, Duplicates) {
    struct Case {
        const char* name;
        void (*build)();
        int16_t marked;  // entity marked, 0 none
    };
    // The later entity of a pair is marked and the first is kept. Swapping the ends of a line
    // changes nothing, but for an arc the sense must change with them: the same ends with opposite
    // senses are the two complementary parts of the circle. Points compare by their first
    // coordinates only, so the differing second ends (0, 0) and (9, 9) do not matter.
    const Case cases[] = {
        {"same line", [] { addline(0, 0, 10, 0); addline(0, 0, 10, 0); }, 2},
        {"reversed line", [] { addline(0, 0, 10, 0); addline(10, 0, 0, 0); }, 2},
        {"other line", [] { addline(0, 0, 10, 0); addline(0, 0, 10, 1); }, 0},
        {"arcs of opposite sense", [] { addarc(10, 0, 0, 10, 0, 0, 2); addarc(10, 0, 0, 10, 0, 0, -2); }, 0},
        {"one arc drawn both ways", [] { addarc(10, 0, 0, 10, 0, 0, 2); addarc(0, 10, 10, 0, 0, 0, -2); }, 2},
        {"arcs of other centres", [] { addarc(10, 0, 0, 10, 0, 0, 2); addarc(10, 0, 0, 10, 10, 10, 2); }, 0},
        {"points", [] { addline(5, 5, 0, 0); core.DWG1.entities[1].kind = 0; addline(5, 5, 9, 9); core.DWG1.entities[2].kind = 0; }, 2},
    };
    for (const Case& c : cases) {
        initjobdefaults();
        c.build();
        markduplicates();
        for (int16_t n = 1; n <= core.DWG1.NLS; ++n) EXPECT_EQ(core.DWG1.entities[n].erasemark, n == c.marked ? 1 : 0) << c.name << " " << n;
    }
}

TEST_F(Contour, EscapeAndExitStopTheDuplicateSearch) {
    addline(0, 0, 10, 0);
    addline(0, 0, 10, 0);
    // Key 27 is Escape, and the yes confirms leaving. The same pair of lines is marked when the
    // search runs through, so an unmarked entity 2 shows that it stopped in time.
    headlessui().queue({Answer::withkey(27), Answer::yes()});
    markduplicates();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(core.DWG1.entities[2].erasemark, 0);
}

TEST_F(Contour, PathEnds) {
    struct Case {
        const char* name;
        float box[4];
        vector2 a1, a2, b1, b2;  // first and last entity of the path
        int16_t answer;
    };
    // In the first case the path's end is 10 from its start along each axis, within a fifth of the
    // box, which is 20. In the second the box is only 10 high, a fifth is 2, and a gap of 10 by 5
    // leaves the path open. The last two have wide gaps as well but count as closed because the
    // two entities share the point (50, 0).
    const Case cases[] = {
        {"closed within a fifth of the box", {0, 0, 100, 100}, {0, 0}, {50, 0}, {50, 50}, {10, 10}, 1},
        {"open, box too narrow", {0, 0, 100, 10}, {0, 0}, {50, 0}, {50, 5}, {10, 5}, 0},
        {"first end meets last start", {0, 0, 100, 10}, {0, 0}, {50, 0}, {50, 0}, {90, 5}, 1},
        {"ends meet", {0, 0, 100, 10}, {0, 0}, {50, 0}, {90, 5}, {50, 0}, 1},
    };
    for (const Case& c : cases) {
        initjobdefaults();
        addline(c.a1.x, c.a1.y, c.a2.x, c.a2.y);
        addline(c.b1.x, c.b1.y, c.b2.x, c.b2.y);
        core.DWG1.entities[1].path = 1;
        core.DWG1.entities[1].next = 2;
        core.DWG1.entities[2].path = 1;
        core.DWG1.entities[2].prev = 1;
        core.DWG1.pathcount = 1;
        for (int k = 0; k < 4; ++k) core.DWG1.paths[1].pathbox[k] = c.box[k];
        // getpathends() takes its path from here and answers in core.answerflag. The path and its
        // links are set by hand above, as no path search has run.
        pth.curpath = 1;
        getpathends();
        EXPECT_EQ(core.answerflag, c.answer) << c.name;
    }
}

TEST_F(Contour, EmptyPathRecordKeepsItsPart) {
    core.DWG1.pathcount = 2;
    // A reference into the table, so the checks below see the record cleared in place. Only
    // pathcount points the routine at record 2, the last one; record 1 must stay untouched.
    pathrecord& p = core.DWG1.paths[2];
    p.kerfside = 1;
    p.process = 3;
    p.pathfeed = 2000;
    p.linkedpath = 1;
    p.pathbox[2] = 5;
    p.label = "CUT";
    p.pathpart = -4;
    core.DWG1.paths[1].process = 7;
    resetpathrecord();
    EXPECT_EQ(p.kerfside, 0);
    EXPECT_EQ(p.process, 0);
    EXPECT_FLOAT_EQ(p.pathfeed, 0);
    EXPECT_EQ(p.linkedpath, 0);
    EXPECT_FLOAT_EQ(p.pathbox[2], 0);
    EXPECT_EQ(p.label, "");
    EXPECT_EQ(p.pathpart, -4);
    EXPECT_EQ(core.DWG1.paths[1].process, 7);
}

TEST_F(Contour, PathSettingsFileName) {
    struct Case {
        int16_t machines;
        const char* name;
        const char* expected;
    };
    // An empty name becomes the default file. A bare name gets the program folder, or the machine
    // folder once machines are set up. A name that already has a drive or a folder is kept.
    const Case cases[] = {
        {0, "", "/prog/OSTREL.PTH"},
        {1, "", "/machine/OSTREL.PTH"},
        {0, "MINE.PTH", "/prog/MINE.PTH"},
        {1, "C:MINE.PTH", "C:MINE.PTH"},
        {0, "/else/MINE.PTH", "/else/MINE.PTH"},
    };
    for (const Case& c : cases) {
        core.homedir = "/prog/";
        core.machinedir = "/machine/";
        settings.machinecount = c.machines;
        // The same field is input and result, so it must be set again for every case.
        pth.pathfilename = c.name;
        pathsettingsfile();
        EXPECT_EQ(pth.pathfilename, c.expected) << c.name;
    }
    settings.machinecount = 0;
    // Set to 1 first, so that the 0 can only come from the call.
    core.answerflag = 1;
    skipcommoncut();
    EXPECT_EQ(core.answerflag, 0);
}

// Width of the drawing's extents along X.
float drawingwidth() {
    // Starts inverted so that the first entity sets both limits. Only end points count, which is
    // enough for rectangles; an arc bulging past its ends would be missed.
    float lo = 1e9f, hi = -1e9f;
    for (int n = 1; n <= core.DWG1.NLS; ++n)
        for (float x : {core.DWG1.entities[n].x1, core.DWG1.entities[n].x2}) {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    return hi - lo;
}

TEST_F(Contour, KerfCompensateTwiceAddsTheDifference) {
    rectangle();
    headlessui().queue({Answer::withnumber(2), Answer::cancel(), Answer::yes()});
    kerfcompensate();
    EXPECT_EQ(core.DWG1.kerfapplied, 1);
    // The question asks for the diameter, but half of it is stored: 2 gives 1.
    EXPECT_FLOAT_EQ(core.DWG1.appliedkerf, 1);
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_EQ(core.DWG1.pathcount, 0);
    const float once = drawingwidth();
    // Each side moves by 1, so the width changes by 2; the absolute value accepts an offset to
    // either side.
    EXPECT_NEAR(std::fabs(once - 100), 2, 0.01) << once;
    headlessui().queue({Answer::ok(), Answer::withnumber(3), Answer::ok(), Answer::cancel(), Answer::yes()});
    kerfcompensate();
    EXPECT_TRUE(headlessui().logged("Kerf already set to (Diameter) 2"));
    EXPECT_TRUE(headlessui().logged("Additional kerf  .5"));
    // Only the difference is applied the second time: diameter 3 is 1.5 a side, less the 1 already
    // there, leaves 0.5. Measured from the original 100, the width then differs by 3 and not by 5.
    EXPECT_FLOAT_EQ(cad.additionalkerf, 0.5f);
    EXPECT_FLOAT_EQ(core.DWG1.appliedkerf, 1.5f);
    EXPECT_EQ(cad.kerfsidefound, 1);
    EXPECT_NEAR(std::fabs(drawingwidth() - 100), 3, 0.01);
    EXPECT_EQ(cad.kerfrunning, 0);
}

TEST_F(Contour, KerfCompensateNoOrCancelChangesNothing) {
    rectangle();
    // A copy of the whole record, since a refused result must put the entities back as they were.
    const drawingrecord before = core.DWG1;
    headlessui().queue({Answer::withnumber(2), Answer::cancel(), Answer::no()});
    kerfcompensate();
    EXPECT_TRUE(core.DWG1.entities[1] == before.entities[1]);
    EXPECT_EQ(core.DWG1.NLS, before.NLS);
    EXPECT_EQ(core.DWG1.kerfapplied, 0);
    EXPECT_FLOAT_EQ(core.DWG1.appliedkerf, 0);
    headlessui().queue(Answer::cancel());
    kerfcompensate();
    EXPECT_EQ(core.DWG1.NLS, before.NLS);
    EXPECT_EQ(core.DWG1.kerfapplied, 0);
    // A cancel at the first question stays inside the command; a flag left set could stop whatever
    // the caller does next.
    EXPECT_EQ(core.cancelflag, 0);
}

TEST_F(Contour, SameKerfAgainIsIgnoredAndAskedAgain) {
    rectangle();
    // Presents the drawing as already compensated: a stored 1 stands for diameter 2, so the answer
    // 2 below is no change.
    core.DWG1.kerfapplied = 1;
    core.DWG1.appliedkerf = 1;
    headlessui().queue({Answer::ok(), Answer::withnumber(2), Answer::ok(), Answer::ok(), Answer::cancel()});
    kerfcompensate();
    EXPECT_TRUE(headlessui().logged("No change from current kerf.  Ignored"));
    EXPECT_FLOAT_EQ(core.DWG1.appliedkerf, 1);
}

TEST_F(Contour, KerfForOutputWithoutPathsOrKerfChangesNothing) {
    rectangle();
    // There is kerf to apply but no path to apply it to, so the entities must keep their places.
    cad.additionalkerf = 1;
    kerfforoutput();  // no paths
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_FLOAT_EQ(core.DWG1.entities[1].y1, 0);
    EXPECT_EQ(cad.kerfrunning, 0);
}

}  // namespace
}  // namespace cnc
