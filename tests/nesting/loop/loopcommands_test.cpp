// Commands of the nest menus driven through the main loop: each step posts a command or queues
// the drawing-window picks and answers it takes, and the next step checks what it left. Every
// pick wait is ended by a right click or an answer, so a script that runs out ends the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "../mainloopfixture.h"
#include "nc/ncstate.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/costing/partslist.h"
#include "nesting/shell/filetypesform.h"
#include "nesting/bridges/gasaxe.h"
#include "nesting/bridges/nestbridges.h"
#include "paths/pathsstate.h"
#include "nesting/loop/loopstate.h"
#include "nesting/files/filesstate.h"
#include "nesting/view/viewstate.h"
#include "nesting/output/outputstate.h"

namespace cnc {
namespace {

class LoopCommands : public MainLoop {
protected:
    using MainLoop::queue;
    static void queue(std::initializer_list<Answer> answers) { headlessui().queue(answers); }
    void TearDown() override {
        initbridgelist();
        pth.bridgenest = 0;
        pth.bridgetype = 1;
        pth.axecount = 0;
        settings.bridgewidth = 0;
        settings.outputfiletype = 0;
        settings.controllername.clear();
        MainLoop::TearDown();
    }
    int shape(const std::vector<vector2>& corners, int16_t copies) {
        const int p = addpart({polygon(corners)});
        parttablerecord& t = nest.parttable;
        const std::size_t r = static_cast<std::size_t>(p);
        t.nreq[r] = copies;
        t.priority[r] = 5;
        t.rotoption[r] = 0;
        t.shapeclass[r] = 1;
        t.cgx[r] = t.refx[r];
        t.cgy[r] = t.refy[r];
        t.partfile[r] = "P" + std::to_string(p) + ".DXF";
        return p;
    }
    static Answer clickat(float x, float y, int button = 1) {
        const auto [px, py] = pixel(x, y);
        return Answer::click(px, py, button);
    }
    // A right click ends a pick wait as cancelled (Escape only stops the nest clock).
    static Answer endpicks() { return clickat(1, 1, 2); }
    static Answer atcentre(int k) {
        const vector2 c = centre(k);
        return clickat(c.x, c.y);
    }
    static bool inside(int k, float x0, float y0, float x1, float y1) {
        const nestplacementarrays& a = core.nestarrays;
        return a.xmin[k] >= x0 - 0.05f && a.ymin[k] >= y0 - 0.05f && a.xmax[k] <= x1 + 0.05f && a.ymax[k] <= y1 + 0.05f;
    }
    // The entity of placement k for which `pick` holds, 0 none.
    template <class F>
    static int16_t entityof(int k, F pick) {
        const nestplacementarrays& a = core.nestarrays;
        for (int16_t e = a.firstent[k]; e <= a.lastent[k]; ++e)
            if (pick(core.DWG1.entities[e])) return e;
        return 0;
    }
    static vector2 middle(int16_t e) {
        const entityrecord& r = core.DWG1.entities[e];
        return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2};
    }
    void program(const std::string& name) { std::ofstream(root + name) << "#!/bin/sh\n"; }
    static bool started(const std::string& path) { return asked("START " + path) > 0; }
};

// A right triangle whose long side is aligned to the plate's bottom edge: that side ends
// parallel to the edge, 1.01 part spacings inside the plate, whichever way round the outline
// runs; a second alignment turned down leaves the placement as it was.
TEST_F(LoopCommands, AlignToThePlateOutline) {
    const auto slanted = [](const entityrecord& r) { return std::fabs(r.x2 - r.x1) > 1 && std::fabs(r.y2 - r.y1) > 1; };
    for (const bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "outline clockwise" : "outline counter-clockwise");
        headlessui().reset();
        // The entry would offer to restart a nest left from the row before.
        eng.partcount = 0;
        core.DWG2.NLS = 0;
        parts = [this] { shape({{0, 0}, {100, 0}, {0, 60}}, 1); };
        int16_t longside = 0;
        float x = 0, y = 0, angle = 0;
        steps = {
            [] { post(3, 2); },
            [&] {
                ASSERT_EQ(core.nestarrays.nplaced, 1);
                ASSERT_GE(nest.platelastentity, 4) << "the plate has its outline";
                if (clockwise)
                    for (int16_t e = 1; e <= nest.platelastentity; ++e) {
                        entityrecord& r = core.DWG1.entities[e];
                        std::swap(r.x1, r.x2);
                        std::swap(r.y1, r.y2);
                    }
                longside = entityof(1, slanted);
                ASSERT_NE(longside, 0);
                const vector2 m = middle(longside);
                post(4, 5);
                queue({clickat(m.x, m.y), clickat(250, 0), Answer::yes(), endpicks()});
            },
            [&] {
                const entityrecord& r = core.DWG1.entities[longside];
                const float g = 1.01f * nest.partspacing;
                EXPECT_NEAR(r.y1, g, 0.02f) << "the long side on the bottom edge";
                EXPECT_NEAR(r.y2, g, 0.02f);
                EXPECT_NEAR(core.nestarrays.ymin[1], g, 0.02f) << "the part lies inside the plate";
                EXPECT_GE(core.nestarrays.xmin[1], -0.05f);
                EXPECT_EQ(nest.curnest.curpart, 1);
                x = core.nestarrays.placex[1], y = core.nestarrays.placey[1], angle = core.nestarrays.angle[1];
                // The long side again, now to the plate's left edge, and turned down.
                const vector2 m = middle(longside);
                post(4, 5);
                queue({clickat(m.x, m.y), clickat(0, 150), Answer::no(), endpicks()});
            },
            [&] {
                EXPECT_EQ(asked("Satisfactory"), 2);
                EXPECT_FLOAT_EQ(core.nestarrays.placex[1], x);
                EXPECT_FLOAT_EQ(core.nestarrays.placey[1], y);
                EXPECT_FLOAT_EQ(core.nestarrays.angle[1], angle);
                EXPECT_NEAR(core.DWG1.entities[longside].y1, 1.01f * nest.partspacing, 0.02f);
            },
        };
        run();
        EXPECT_EQ(at, steps.size());
        EXPECT_EQ(headlessui().scriptleft(), 0u);
    }
}

// Indicate Next numbers the placements in the order they are clicked; a click on empty plate
// offers to abandon, and Yes keeps the order there was.
TEST_F(LoopCommands, IndicateNextTakesTheClickedOrder) {
    parts = [this] { rect(60, 40, 3); };
    std::vector<int16_t> before;
    steps = {
        [] { post(3, 2); },
        [] {
            ASSERT_EQ(core.nestarrays.nplaced, 3);
            post(6, 1);
            queue({Answer::withchoice(7), atcentre(3), atcentre(1), atcentre(2)});
        },
        [&] {
            const nestplacementarrays& a = core.nestarrays;
            EXPECT_EQ(filesroom.resequencemethod, 7);
            EXPECT_EQ(a.seqno[3], 1);
            EXPECT_EQ(a.seqno[1], 2);
            EXPECT_EQ(a.seqno[2], 3);
            EXPECT_GE(asked("Part # 3/ 3"), 1) << "asked for each of the three";
            before = {a.seqno[1], a.seqno[2], a.seqno[3]};
            post(6, 1);
            queue({Answer::withchoice(7), atcentre(2), clickat(295, 195), Answer::yes()});
        },
        [&] {
            const nestplacementarrays& a = core.nestarrays;
            EXPECT_EQ(asked("No part selected.  Abandon Resequence"), 1);
            EXPECT_EQ((std::vector<int16_t>{a.seqno[1], a.seqno[2], a.seqno[3]}), before) << "abandoned: nothing renumbered";
        },
    };
    run();
    EXPECT_EQ(at, steps.size());
}

// Plot on a nest of two plates: the current plate, every plate in turn, or nothing on Cancel;
// the plate worked on stays current.
TEST_F(LoopCommands, PlotTheCurrentOrEveryPlate) {
    parts = [this] { rect(100, 80, 6); };
    steps = {
        [] { post(3, 2); },
        [] {
            ASSERT_EQ(nest.nplates, 2);
            ASSERT_EQ(nest.curplate, 2);
            gfx.frameoption = 1;
            post(2, 8);
            queue(Answer::withchoice(2));
        },
        [] {
            EXPECT_EQ(asked("plot plate # 1"), 1);
            EXPECT_EQ(asked("plot plate # 2"), 1);
            EXPECT_EQ(nest.curplate, 2) << "the plate plotted last is not left current";
            EXPECT_EQ(gfx.frameoption, 0) << "no axes on a nest plot";
            post(2, 2);
        },
        [] {
            post(2, 8);
            queue(Answer::withchoice(1));
        },
        [] {
            EXPECT_EQ(asked("plot plate # 1"), 2);
            EXPECT_EQ(asked("plot plate # 2"), 1);
            EXPECT_EQ(nest.curplate, 1);
            post(2, 8);
            queue(Answer::cancel());
        },
        [] {
            EXPECT_EQ(asked("plot plate #"), 3) << "a cancelled choice plots nothing";
            EXPECT_EQ(asked("Current plate|All plates"), 3);
        },
    };
    run();
    EXPECT_EQ(at, steps.size());
}

// A single plate is plotted in a window the operator chooses; a cancel there plots nothing.
TEST_F(LoopCommands, PlotOfASinglePlateAsksForTheWindow) {
    parts = [this] { rect(60, 40, 1); };
    steps = {
        [] { post(3, 2); },
        [] {
            post(2, 8);
            queue(Answer::cancel());
        },
        [] {
            EXPECT_EQ(asked("plot plate #"), 0);
            post(2, 8);
            queue(Answer::withchoice(6));  // Auto-scale
        },
        [] {
            EXPECT_EQ(asked("plot plate # 1"), 1);
            EXPECT_EQ(asked("Current plate|All plates"), 0) << "one plate: no plate choice";
        },
    };
    run();
    EXPECT_EQ(at, steps.size());
}

// Nests > Plate Data brings the plates list up beside the nest and leaves the plate that was
// current; the next nesting command puts the list away again.
TEST_F(LoopCommands, PlateDataShowsThePlatesListUntilTheNextNestingCommand) {
    parts = [this] { rect(100, 80, 6); };
    steps = {
        [] { post(3, 2); },
        [] {
            ASSERT_EQ(nest.nplates, 2);
            post(2, 2);
        },
        [] {
            ASSERT_EQ(nest.curplate, 1);
            post(2, 11);
        },
        [] {
            EXPECT_EQ(asked("SHOW blanksdata"), 1);
            EXPECT_TRUE(blanksdatadialog().visible);
            EXPECT_EQ(nest.curplate, 1) << "the plate shown before stays current";
            post(3, 3);
        },
        [] { EXPECT_FALSE(blanksdatadialog().visible); },
    };
    run();
    EXPECT_EQ(at, steps.size());
}

// The demo cut list names no plate outline: its plate is the header's rectangle, and leaving
// the Plates List must keep it so, not turn it into an outline of no file.
TEST_F(LoopCommands, ClosingThePlatesListKeepsTheCutListsRectangle) {
    demofolder();
    nctools.chainmode = 1;
    nest.partfilereg = root + "NESTDEMO.LST";
    steps = {
        [] {
            ASSERT_GT(core.nestarrays.nplaced, 0);
            EXPECT_EQ(nest.platesource, 0) << "a cut list without an outline file gives a rectangle";
            post(2, 11);
        },
        [] {
            ASSERT_TRUE(blanksdatadialog().visible);
            blanksdatadialog().queryclose();
            EXPECT_EQ(nest.irregular, 0);
            EXPECT_NEAR(nest.curnest.platelength, 600, 1e-3);
            EXPECT_NEAR(nest.curnest.platewidth, 300, 1e-3);
            EXPECT_GT(core.nestarrays.nplaced, 0) << "the placed parts stay";
        },
    };
    run();
    EXPECT_EQ(at, steps.size());
}

// Set File Types with a changed input type and parts loaded: No puts all three settings back,
// Yes empties the nest.
TEST_F(LoopCommands, ChangingTheInputTypeAsksToClearTheNest) {
    parts = [this] { rect(60, 40, 2); };
    const auto choosecam = Answer::withaction([](Form& f) {
        setftypeform& d = static_cast<setftypeform&>(f);
        d.pickinput(3);
        d.faccept_Click();
    });
    int16_t input = 0, strip = 0, pierce = 0;
    steps = {
        [] { post(3, 2); },
        [&] {
            ASSERT_EQ(core.nestarrays.nplaced, 2);
            // DXF parts pathed before nesting, the state the dialog itself leaves for them.
            settings.inputfiletype = 1;
            settings.addentrymode = 1;
            input = settings.inputfiletype, strip = settings.existingentries, pierce = settings.addentrymode;
            post(1, 11);
            queue({choosecam, Answer::no()});
        },
        [&] {
            EXPECT_EQ(asked("Change of input file type.  Clear nest"), 1);
            EXPECT_EQ(settings.inputfiletype, input);
            EXPECT_EQ(settings.existingentries, strip);
            EXPECT_EQ(settings.addentrymode, pierce);
            EXPECT_EQ(eng.partcount, 1);
            EXPECT_EQ(core.nestarrays.nplaced, 2);
            post(1, 11);
            queue({choosecam, Answer::yes()});
        },
        [&] {
            EXPECT_EQ(settings.inputfiletype, 3);
            EXPECT_EQ(eng.partcount, 0) << "the parts list emptied";
            EXPECT_EQ(core.nestarrays.nplaced, 0) << "a new plate";
            // Nothing loaded: the change stays without a question.
            post(1, 11);
            queue(Answer::withaction([](Form& f) {
                setftypeform& d = static_cast<setftypeform&>(f);
                d.pickinput(1);
                d.faccept_Click();
            }));
        },
        [&] {
            EXPECT_EQ(settings.inputfiletype, 1);
            EXPECT_EQ(asked("Change of input file type.  Clear nest"), 2);
        },
    };
    run();
    EXPECT_EQ(at, steps.size());
    settings.inputfiletype = 0;
}

// The array in a box from the loop: a part with no copies left asks how many; the first box is
// turned down and the second kept; Oops takes the whole array back.
TEST_F(LoopCommands, ArrayInABoxAndOopsBack) {
    parts = [this] { rect(40, 30, 1); };
    float x0 = 0, y0 = 0;
    steps = {
        [] {
            settings.neststartcorner = 1;
            post(3, 2);
        },
        [&] {
            ASSERT_EQ(core.nestarrays.nplaced, 1);
            nest.curnest.curpart = 1;
            // The box starts a part spacing below and left of the part's box.
            x0 = core.nestarrays.xmin[1] - nest.partspacing, y0 = core.nestarrays.ymin[1] - nest.partspacing;
            post(4, 13);
            queue({Answer::withnumber(20), Answer::withchoice(6), clickat(x0 + 180, y0 + 120), Answer::ok(), Answer::no(),
                   clickat(x0 + 145, y0 + 40), Answer::ok(), Answer::yes()});
        },
        [&] {
            const nestplacementarrays& a = core.nestarrays;
            EXPECT_EQ(asked("FORM qn11form"), 1) << "no copy left: the number is asked";
            EXPECT_EQ(asked("Satisfactory"), 2) << "the first box turned down";
            EXPECT_EQ(nestloop.lastarraytype, 6);
            EXPECT_EQ(eng.arraymode, 0);
            EXPECT_EQ(a.nplaced, 3) << "three copies along the kept box";
            for (int k = 1; k <= a.nplaced; ++k) EXPECT_TRUE(inside(k, x0, y0, x0 + 145, y0 + 40)) << "copy " << k << " outside the kept box";
            post(4, 18);
        },
        [] { EXPECT_EQ(core.nestarrays.nplaced, 1) << "Oops takes the array back"; },
    };
    run();
    EXPECT_EQ(at, steps.size());
    settings.neststartcorner = 0;
}

// One gas-axe line added by hand from the plate edge to the part, then all of them deleted; a
// tab added and deleted again through the Joints popup, which comes back after the Add; the
// delete choices on a plate without bridges say so.
TEST_F(LoopCommands, GasAxeAndBridgeEditsFromTheUtilitiesMenu) {
    parts = [this] { rect(60, 40, 1); };
    steps = {
        [] { post(3, 2); },
        [] {
            ASSERT_EQ(core.nestarrays.nplaced, 1);
            pth.axecount = 0;
            const nestplacementarrays& a = core.nestarrays;
            post(7, 9);
            queue({Answer::withchoice(1), clickat(250, 0), clickat(a.xmax[1], (a.ymin[1] + a.ymax[1]) / 2), endpicks()});
        },
        [] {
            ASSERT_EQ(pth.axecount, 1);
            const axerow& r = pth.axelist[1];
            EXPECT_GE(r.entitya, 1);
            EXPECT_LE(r.entitya, nest.platelastentity) << "from the plate edge";
            EXPECT_GE(r.entityb, core.nestarrays.firstent[1]);
            EXPECT_LE(r.entityb, core.nestarrays.lastent[1]) << "to the part";
            post(7, 9);
            queue({Answer::withchoice(3), Answer::yes()});
        },
        [] {
            EXPECT_EQ(pth.axecount, 0);
            EXPECT_EQ(nest.curnest.axecuts.count, 0);
            // A tab nest: the part's outline is its own cutting path.
            initbridgelist();
            pth.bridgenest = 1;
            pth.bridgetype = 5;
            pth.bridgeentry = 0;
            settings.bridgewidth = 10;
            nc.processcount = 1;
            nc.processclass[1] = 2;
            drawingrecord& d = core.DWG1;
            const nestplacementarrays& a = core.nestarrays;
            const int16_t path = ++d.pathcount;
            d.paths[path] = pathrecord{};
            d.paths[path].process = 1;
            for (int16_t e = a.firstent[1]; e <= a.lastent[1]; ++e) d.entities[e].process = 1, d.entities[e].path = path;
            const float cx = (a.xmin[1] + a.xmax[1]) / 2;
            post(7, 10);
            queue({Answer::withchoice(1), clickat(cx, a.ymin[1]), endpicks(), Answer::cancel()});
        },
        [] {
            EXPECT_EQ(nest.bridgelist.count, 1);
            EXPECT_EQ(asked("POPUP Joints"), 2) << "the popup comes back after the Add";
            post(7, 10);
            queue(Answer::withchoice(3));
        },
        [] {
            EXPECT_EQ(nest.bridgelist.count, 0) << "Delete last";
            post(7, 10);
            queue({Answer::withchoice(2), Answer::withkey(13)});
        },
        [] {
            EXPECT_EQ(asked("No bridges exist"), 1);
            EXPECT_TRUE(nestpartdialog().commoncutallowed);
        },
    };
    run();
    EXPECT_EQ(at, steps.size());
}

// Edit in Korvane freezes the plate and starts the CAD program from the program folder by its
// path, the drawing handed over beside it; the frozen placements refuse a drag until Unfreeze.
TEST_F(LoopCommands, EditInKorvaneFreezesThePlateAndStartsTheProgram) {
    parts = [this] { rect(60, 40, 2); };
    float x = 0;
    steps = {
        [] { post(3, 2); },
        [this] {
            program("korvane");
            post(6, 3);
            queue(Answer::yes());
        },
        [&] {
            EXPECT_TRUE(started(root + "korvane"));
            EXPECT_EQ(nest.curnest.nestfrozen, 1);
            EXPECT_EQ(core.nestarrays.frozen[1], 1);
            EXPECT_TRUE(std::filesystem::exists(root + "CHAIN.CAM")) << "the plate drawing handed over";
            EXPECT_EQ(headlessui().clipboardtext().rfind("LUMETRA CALL," + root + "CHAIN.CAM,", 0), 0u);
            x = core.nestarrays.placex[1];
            drag(1, 15, 0, 1);
        },
        [&] {
            EXPECT_FLOAT_EQ(core.nestarrays.placex[1], x) << "a frozen placement stays";
            EXPECT_GE(asked("Locked Part #"), 1);
            post(6, 7);
        },
        [this] {
            EXPECT_EQ(nest.curnest.nestfrozen, 0);
            EXPECT_EQ(core.nestarrays.frozen[1], 0);
            // Without the program nothing is started, and the operator is told.
            std::filesystem::remove(root + "korvane");
            headlessui().clearlog();
            post(6, 3);
            queue(Answer::yes());
        },
        [] {
            EXPECT_EQ(asked("START"), 0);
            EXPECT_GE(asked(" not found"), 1);
        },
    };
    run();
    EXPECT_EQ(at, steps.size());
}

// Utilities > Korvane: with no cut list the CAD program is started beside the nest; with parts
// loaded but none placed the question only warns and nothing is started.
TEST_F(LoopCommands, UtilitiesKorvaneByWhatIsLoaded) {
    steps = {
        [this] {
            program("korvane");
            post(7, 2);
        },
        [this] {
            EXPECT_TRUE(started(root + "korvane"));
            rect(60, 40, 1);
            headlessui().clearlog();
            post(7, 2);
            queue(Answer::yes());
        },
        [] {
            EXPECT_EQ(asked("Abandon current nest"), 1);
            EXPECT_EQ(asked("START"), 0);
            EXPECT_EQ(eng.partcount, 1);
        },
    };
    run();
    EXPECT_EQ(at, steps.size());
}

// The end of Generate Output: Yes to "Verify " writes the hand-over and starts the plotting
// program for an NC program, or the CAD program for a drawing, by path and without a shell;
// nesting goes on. No starts nothing.
TEST_F(LoopCommands, VerifyHandsTheOutputToTheNextProgram) {
    struct row {
        const char* what;
        int16_t type;
        const char* program;
        bool yes;
        bool present;
    };
    const row rows[] = {
        {"NC program to the plotting program", 0, "sarvik", true, true},
        {"drawing to the CAD program", 1, "korvane", true, true},
        {"No starts nothing", 0, "sarvik", false, true},
        {"no plotting program", 0, "sarvik", true, false},
    };
    rect(60, 40, 1);
    nestrun(0);
    ASSERT_EQ(core.nestarrays.nplaced, 1);
    if (nest.curplate == 0) nest.curplate = 1;
    if (nest.nplates == 0) nest.nplates = 1;
    storeplate();
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        headlessui().reset();
        std::filesystem::remove(root + "sarvik");
        std::filesystem::remove(root + "korvane");
        std::filesystem::remove(root + "CHAIN");
        if (r.present) program(r.program);
        settings.outputfiletype = r.type;
        outputroom.lastoutputfile = root + "N1.NC";
        core.fullpathreg = root + "N1.DXF";
        core.pendingitem = 6;
        queue(r.yes ? Answer::yes() : Answer::no());
        verifyoutput();
        const std::string handed = r.type == 0 ? root + "N1.NC" : root + "N1.DXF";
        EXPECT_EQ(asked("Verify " + handed), 1);
        EXPECT_EQ(started(root + r.program), r.yes && r.present);
        EXPECT_EQ(core.nestmode, 1) << "nesting goes on";
        if (!r.yes) {
            EXPECT_FALSE(std::filesystem::exists(root + "CHAIN"));
            EXPECT_EQ(core.pendingitem, 6);
            continue;
        }
        std::ifstream in(root + "CHAIN", std::ios::binary);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line.rfind("\"" + handed + "\",", 0), 0u) << line;
        EXPECT_EQ(core.pendingitem, nest.exititem);
        EXPECT_EQ(core.statusflag, 0);
        if (!r.present) {
            EXPECT_EQ(asked("sarvik not found"), 1);
        }
    }
}

// Generate Output from the Output menu on the demo machine: the demo cut list handed over at
// entry is nested on its plates, every plate gets its program, and nesting goes on afterwards.
TEST_F(LoopCommands, GenerateOutputWritesAProgramPerPlate) {
    demofolder();
    // The cut list comes as the CAD program hands it over: opened and nested at entry.
    nctools.chainmode = 1;
    nest.partfilereg = root + "NESTDEMO.LST";
    int16_t plates = 0;
    steps = {
        [&] {
            plates = nest.nplates;
            ASSERT_GE(plates, 2) << "the demo list needs more than one plate";
            post(6, 6);
            // Columns for the resequence; no plots, the entries where they are; per plate its
            // program number and file name as offered, no rapid at its start and a key for the
            // rapid report; no Verify.
            queue({Answer::withchoice(1), Answer::no(), Answer::no()});
            for (int16_t p = 1; p <= plates; ++p) queue({Answer::ok(), Answer::ok(), Answer::no(), Answer::withkey(13)});
            queue(Answer::no());
        },
        [&] {
            EXPECT_EQ(asked("Plot all nests"), 1);
            EXPECT_EQ(asked("SAVEFILE"), plates);
            EXPECT_EQ(asked("Verify " + outputroom.outputfiles.back()), 1);
            ASSERT_EQ(outputroom.outputfiles.size(), static_cast<std::size_t>(plates) + 1);
            for (int16_t p = 1; p <= plates; ++p) {
                const std::string& file = outputroom.outputfiles[static_cast<std::size_t>(p)];
                SCOPED_TRACE(file);
                ASSERT_FALSE(file.empty()) << "plate " << p;
                EXPECT_TRUE(std::filesystem::exists(file));
                EXPECT_GT(std::filesystem::file_size(file), 100u);
            }
            EXPECT_EQ(filesroom.outputerror, 0);
            EXPECT_EQ(core.statusflag, 0);
            // Nesting goes on: First Plate, then Next.
            post(2, 3);
        },
        [&] {
            EXPECT_EQ(nest.curplate, 1);
            EXPECT_GT(core.nestarrays.nplaced, 0);
            post(2, 1);
        },
        [&] {
            EXPECT_EQ(nest.nplates, plates);
            EXPECT_EQ(nest.curplate, 2);
            EXPECT_GT(core.nestarrays.nplaced, 0);
        },
    };
    run();
    EXPECT_EQ(at, steps.size());
}

// Add New Part in interactive mode: the new part gets the nest part data of the dialog and is
// placed by hand at the plate corner; a dialog turned down takes the part out again. In
// automatic mode the part is nested at once with the parts still wanted.
TEST_F(LoopCommands, AddNewPartInInteractiveMode) {
    const auto square = [this](const std::string& name) {
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        const char* pts[] = {"0", "0", "40", "0", "40", "40", "0", "40"};
        for (int i = 0; i < 4; ++i)
            s += std::string("0\nLINE\n8\nCUT\n10\n") + pts[2 * i] + "\n20\n" + pts[2 * i + 1] + "\n11\n" + pts[(2 * i + 2) % 8] +
                 "\n21\n" + pts[(2 * i + 3) % 8] + "\n";
        s += "0\nENDSEC\n0\nEOF\n";
        std::ofstream(root + name, std::ios::binary) << s;
        return root + name;
    };
    const std::string a = square("A.DXF"), b = square("B.DXF"), c = square("C.DXF");
    const auto quantity = [](const char* n) {
        return Answer::withaction([n](Form& f) {
            nestpartform& d = static_cast<nestpartform&>(f);
            d.Text1.text = n;
            d.enterclick();
        });
    };
    steps = {
        [&] {
            settings.inputfiletype = 1;
            nest.interactivemode = 1;
            post(3, 1);
            queue({Answer::withtext(a), quantity("4")});
        },
        [] {
            ASSERT_EQ(eng.partcount, 1);
            EXPECT_EQ(nest.parttable.nreq[1], 4) << "the dialog's quantity";
            EXPECT_EQ(nest.parttable.priority[1], 5);
            ASSERT_EQ(core.nestarrays.nplaced, 1) << "placed by hand";
            EXPECT_EQ(core.nestarrays.partno[1], 1);
            EXPECT_FALSE(viewroom.fulldata.visible) << "the parts list is hidden for the placing";
        },
        [&] {
            post(3, 1);
            queue({Answer::withtext(b), Answer::cancel()});
        },
        [&] {
            EXPECT_EQ(eng.partcount, 1) << "the part the dialog was cancelled for is gone";
            EXPECT_EQ(core.nestarrays.nplaced, 1);
            EXPECT_EQ(core.cancelflag, 0);
            // Automatic mode: the part joins the list, which is shown, and is nested at once.
            nest.interactivemode = 0;
            post(3, 1);
            queue(Answer::withtext(c));
        },
        [] {
            ASSERT_EQ(eng.partcount, 2);
            const parttablerecord& t = nest.parttable;
            EXPECT_GE(t.nreq[2], 1);
            EXPECT_EQ(t.nnested[2], t.nreq[2]) << "nested at once";
            EXPECT_EQ(t.nnested[1], 4) << "and the copies still wanted of the first";
            EXPECT_TRUE(viewroom.fulldata.visible) << "the parts list is shown";
        },
    };
    run();
    EXPECT_EQ(at, steps.size());
    settings.inputfiletype = 0;
}

// Several parts added at once take the dialog's data; a ship controller keeps each part's own
// quantity, and the rotation stays each part's own unless the dialog changed it.
TEST_F(LoopCommands, SeveralNewPartsTakeTheDialogsData) {
    struct row {
        const char* what;
        const char* controller;
        int16_t rotationchanged;
        int16_t want1, want2;  // required quantities afterwards
        int16_t rot1;
    };
    const row rows[] = {
        {"the dialog's quantity for every part", "PLASMA", 0, 7, 7, 2},
        {"a ship controller keeps each part's own", "big ship 3", 0, 3, 5, 2},
        {"a changed rotation goes to every part", "PLASMA", 1, 7, 7, 4},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        eng.partcount = 0;
        core.DWG2.NLS = 0;
        rect(60, 40, 3);
        rect(50, 30, 5);
        nest.parttable.rotoption[1] = 2;
        nest.parttable.rotoption[2] = 1;
        settings.controllername = r.controller;
        nest.editrequired = 7;
        nest.editrotoption = 4;
        nest.editpriority = 5;
        givenewpartsdata(0, r.rotationchanged);
        EXPECT_EQ(nest.parttable.nreq[1], r.want1);
        EXPECT_EQ(nest.parttable.nreq[2], r.want2);
        EXPECT_EQ(nest.parttable.rotoption[1], r.rot1);
    }
}

}  // namespace
}  // namespace cnc
