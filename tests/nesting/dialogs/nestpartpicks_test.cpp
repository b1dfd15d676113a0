// The nest part data dialog's preview and picks: the part copied alone into the preview drawing,
// clicks found by the nearest entity at the preview's scale, Indicate base refusing arcs and
// proposing from a line, cancels, and Common Cut asking before it changes a nested part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/extents.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/view.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/files/cutlist.h"
#include "nesting/parts/partstore.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "../nestfixture.h"
#include "nesting/shell/mainwindow.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "platform/canvas.h"
#include "platform/headless/headless.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class PreviewPicks : public PartStore {
protected:
    nestpartform& form = nestpartdialog();
    RecordingCanvas canvas;
    int first = 0, second = 0;
    void SetUp() override {
        PartStore::SetUp();
        core.nestmode = 1;
        eng.partcount = 0;
        core.DWG2.NLS = 0;
        core.DWG2.pathcount = 0;
        first = addpart({polygon({{0, 0}, {50, 0}, {50, 50}, {0, 50}})});
        // The second part: a bottom line, a half circle over it, and its own two paths.
        std::vector<entityrecord> outline = {line(0, 0, 200, 0), arc(2, 200, 0, 0, 0, 100, 0)};
        second = addpart({outline, polygon({{90, 20}, {110, 20}, {110, 40}, {90, 40}})});
        parttablerecord& t = nest.parttable;
        t.firstpath[1] = 1, t.npaths[1] = 1;
        t.firstpath[2] = 2, t.npaths[2] = 2;
        core.DWG2.pathcount = 3;
        for (int g = 1; g <= 3; ++g) core.DWG2.paths[g].startentity = static_cast<int16_t>(10 * g);
        nest.partcommoncut.assign(static_cast<std::size_t>(nest.partlimit) + 1, 0);
        eng.curpart = static_cast<int16_t>(second);
        t.partfile[2] = "/tmp/HALFMOON.CAM";
        nest.rotoptions = {"None", "90", "180", "Any 90", "Free", "Mirror"};
        canvas.resize(270, 165);
        form.previewcanvas = &canvas;
        core.viewscale = 3.5f;
        core.viewcentre = {700, 400};
        core.cancelflag = 0;
        nestdialogs.pickwait = nest.pickentity = 0;
        headlessui().clearlog();
    }
    void TearDown() override {
        form.previewcanvas = nullptr;
        gfx.previewbox.surface = nullptr;
    }
    // A press in the preview at drawing point (x, y), through the box's mapping of the last drawing.
    Answer clickat(float x, float y, int button = 1) {
        return Answer::inwait([this, x, y, button] {
            const float u = (x - gfx.previewleft) * gfx.previewscale, v = (y - gfx.previewtop) * gfx.previewscale;
            form.previewmousedown(button, u, v);
        });
    }
};

TEST_F(PreviewPicks, ThePreviewHoldsThePartAloneWithItsOwnPaths) {
    setdwgref();
    const drawingrecord& view = core.previewdwg;
    ASSERT_EQ(view.NLS, 6);
    EXPECT_EQ(view.entities[1].x1, core.DWG2.entities[5].x1);
    EXPECT_EQ(view.entities[2].kind, 2);
    EXPECT_EQ(view.pathcount, 2);
    EXPECT_EQ(view.paths[1].startentity, 20);
    EXPECT_EQ(view.paths[2].startentity, 30);
    EXPECT_EQ(core.DWG2.paths[2].startentity, 20) << "a plain part's stored paths keep their start";

    // A common-cut pair's stored paths lose their recorded start; the preview keeps it.
    nest.partcommoncut[2] = 1;
    setdwgref();
    EXPECT_EQ(core.previewdwg.paths[1].startentity, 20);
    EXPECT_EQ(core.DWG2.paths[2].startentity, 0);
    EXPECT_EQ(core.DWG2.paths[3].startentity, 0);
    EXPECT_EQ(core.DWG2.paths[1].startentity, 10) << "the other part is untouched";
}

TEST_F(PreviewPicks, DrawingThePreviewKeepsTheView) {
    preplot2();
    EXPECT_FLOAT_EQ(core.viewscale, 3.5f);
    EXPECT_FLOAT_EQ(core.viewcentre.x, 700);
    EXPECT_FLOAT_EQ(core.viewcentre.y, 400);
    EXPECT_GT(gfx.previewscale, 0);
}

TEST_F(PreviewPicks, IndicateBaseRefusesTheArcAndProposesFromTheLine) {
    form.load();
    // The arc's top first: refused, and the pick goes on; then the bottom line, clicked below
    // the centre of the preview, so the line is read from below and proposes no turn.
    headlessui().queue(clickat(100, 100));
    headlessui().queue(clickat(60, 0));
    form.indicateclick();
    EXPECT_TRUE(headlessui().scriptempty()) << "the arc's click did not end the pick";
    EXPECT_EQ(nest.pickentity, 1);
    EXPECT_EQ(form.prerotangle.text, "0");
    EXPECT_TRUE(form.Apply.enabled);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_FLOAT_EQ(core.viewscale, 3.5f) << "the view is put back after the picks";
    EXPECT_FLOAT_EQ(core.viewcentre.x, 700);
    EXPECT_EQ(nest.parttable.preangle[2], 0) << "nothing turns before Apply";
}

TEST_F(PreviewPicks, ARightClickOrAMissCancelsThePick) {
    form.load();
    const std::string before = form.prerotangle.text;
    headlessui().queue(clickat(60, 0, 2));
    form.indicateclick();
    EXPECT_EQ(form.prerotangle.text, before);
    EXPECT_EQ(core.cancelflag, 0) << "the loop clears the cancel";

    // A click far from every entity finds nothing and ends the loop.
    headlessui().queue(clickat(100, -60));
    getjoin();
    EXPECT_EQ(nest.pickentity, 0);

    // Nobody left to answer: the wait ends instead of waiting for ever.
    getjoin();
    EXPECT_EQ(nest.pickentity, 0);
    EXPECT_EQ(nestdialogs.pickwait, 0);
}

TEST_F(PreviewPicks, CommonCutOfANestedPartAsksFirstAndNoChangesNothing) {
    form.load();
    nest.commonkerf = 1;
    settings.addentrymode = 1;
    nest.parttable.nnested[2] = 1;
    const drawingrecord storedbefore = core.DWG2;
    const std::string filebefore = nest.parttable.partfile[2];
    headlessui().queue(clickat(60, 0));
    headlessui().queue(Answer::no());
    form.commoncutclick();
    EXPECT_TRUE(headlessui().logged("Part already nested.  You will have to renest. Continue"));
    EXPECT_EQ(nest.commoncutmade, 0);
    EXPECT_EQ(nest.partcommoncut[2], 0);
    EXPECT_EQ(nest.parttable.partfile[2], filebefore);
    EXPECT_EQ(eng.partcount, 2);
    EXPECT_EQ(core.DWG2.NLS, storedbefore.NLS);
    EXPECT_EQ(core.DWG2.pathcount, storedbefore.pathcount);
    EXPECT_EQ(pth.partcommoncut, 0);
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(PreviewPicks, CommonCutCancelledAtTheKerfPromptChangesNothing) {
    form.load();
    nest.commonkerf = 0;
    headlessui().queue(clickat(60, 0));
    headlessui().queue(Answer::cancel());
    form.commoncutclick();
    EXPECT_TRUE(form.cancelled);
    EXPECT_EQ(nest.commoncutmade, 0);
    EXPECT_EQ(eng.partcount, 2);
    EXPECT_EQ(pth.partcommoncut, 0);
}

TEST_F(PreviewPicks, MoveEntriesLeftWithoutAnAnswerPutsEverythingBack) {
    form.load();
    // The working drawing the dialog was opened over, and a view of its own.
    core.DWG1.NLS = 0;
    core.DWG1.entities[++core.DWG1.NLS] = line(-500, -500, -400, -500);
    core.DWG1.partname = "NEST WORK";
    const drawingrecord working = core.DWG1, storedbefore = core.DWG2;
    const float scale = core.viewscale;
    const vector2 centre = core.viewcentre;
    nest.entriesmoved = 0;
    // Nobody answers the entry editing: it ends as cancelled.
    form.entrymoveclick();
    EXPECT_EQ(nest.entriesmoved, 0);
    EXPECT_EQ(nest.entrymovestate, 0);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_TRUE(form.visible);
    EXPECT_EQ(core.DWG1.partname, working.partname);
    ASSERT_EQ(core.DWG1.NLS, working.NLS);
    EXPECT_EQ(core.DWG1.entities[1].x1, -500);
    EXPECT_EQ(core.DWG2.NLS, storedbefore.NLS);
    EXPECT_EQ(core.DWG2.pathcount, storedbefore.pathcount);
    EXPECT_FLOAT_EQ(core.viewscale, scale);
    EXPECT_FLOAT_EQ(core.viewcentre.x, centre.x);
    EXPECT_FLOAT_EQ(core.viewcentre.y, centre.y);
    EXPECT_EQ(nest.parttable.entrieschanged.size() > 2 ? nest.parttable.entrieschanged[2] : 0, 0);
}

// Move Entries accepted with Yes: the edit is kept (the dialog's change flag set, the part's own
// only when an entry point moved), the part store takes the edited part back with its ranges
// as they were, the preview holds it, and the working drawing, the view and the dialog return.
TEST_F(PreviewPicks, MoveEntriesAcceptedKeepsTheEditAndPutsTheRestBack) {
    for (const char* key : {"NEW", "RESEQ", "INDCORN", "AUTO2", "PLOT", "YES", "NO"}) {
        ToolButton b;
        b.key = key;
        b.visible = true;
        nest.Toolbar1.push_back(b);
    }
    form.load();
    core.DWG1.NLS = 0;
    core.DWG1.entities[++core.DWG1.NLS] = line(-500, -500, -400, -500);
    core.DWG1.partname = "NEST WORK";
    const drawingrecord working = core.DWG1, storedbefore = core.DWG2;
    const float scale = core.viewscale;
    const vector2 centre = core.viewcentre;
    nest.entriesmoved = 0;
    std::fill(nest.parttable.entrieschanged.begin(), nest.parttable.entrieschanged.end(), int16_t{0});
    headlessui().queue(Answer::inwait([] { nesttoolbarclick("YES"); }));
    form.entrymoveclick();
    EXPECT_TRUE(headlessui().scriptempty());
    EXPECT_EQ(nest.entriesmoved, 1);
    EXPECT_EQ(nest.parttable.entrieschanged[2], 0) << "no entry point moved";
    EXPECT_EQ(nest.entrymovestate, 0);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_TRUE(form.visible);
    EXPECT_EQ(core.DWG1.partname, working.partname);
    ASSERT_EQ(core.DWG1.NLS, working.NLS);
    EXPECT_EQ(core.DWG1.entities[1].x1, -500);
    EXPECT_EQ(core.DWG2.NLS, storedbefore.NLS);
    EXPECT_EQ(core.DWG2.pathcount, storedbefore.pathcount);
    EXPECT_EQ(nest.parttable.dwgfirst[2], storedbefore.NLS - 5);
    EXPECT_EQ(core.previewdwg.NLS, 6);
    EXPECT_FLOAT_EQ(core.viewscale, scale);
    EXPECT_FLOAT_EQ(core.viewcentre.x, centre.x);
    EXPECT_FLOAT_EQ(core.viewcentre.y, centre.y);
    EXPECT_FALSE(form.prerotangle.enabled);
}

// An entry point moved by hand in the preview: the store's entities carry their part's own path
// numbers, so the pick on the half-moon's bottom line moves the entry of the part's outline (its
// first path, store path 2) and nothing of the hole or of the other part.
TEST_F(PreviewPicks, MoveEntriesMovesThePickedContoursEntryInTheStore) {
    for (const char* key : {"NEW", "RESEQ", "INDCORN", "AUTO2", "PLOT", "YES", "NO"}) {
        ToolButton b;
        b.key = key;
        b.visible = true;
        nest.Toolbar1.push_back(b);
    }
    settings.addentrymode = 1;
    parttablerecord& t = nest.parttable;
    drawingrecord& s = core.DWG2;
    const int f = t.dwgfirst[2];
    for (int e = f; e <= t.dwglast[2]; ++e) s.entities[e].path = static_cast<int16_t>(e < f + 2 ? 1 : 2);
    s.paths[2].pathkind = 2, s.paths[2].firstentity = 1, s.paths[2].lastentity = 2;
    s.paths[3].pathkind = 1, s.paths[3].firstentity = 3, s.paths[3].lastentity = 6;
    for (int g = 1; g <= 3; ++g) s.paths[g].entrylead.distance = s.paths[g].exitlead.distance = -1;
    // A drawing window for the click.
    RecordingCanvas window;
    window.resize(1000, 700);
    setdrawingcanvas(&window);
    gfx.devicewidth = 1000, gfx.deviceheight = 700, gfx.devicesizex = 400, gfx.devicesizey = 280;
    gfx.deviceaspect = 0.7f;
    form.load();
    core.DWG1.NLS = 0;
    const drawingrecord storedbefore = s;
    nest.entriesmoved = 0;
    std::fill(t.entrieschanged.begin(), t.entrieschanged.end(), int16_t{0});
    // Once the editing waits, with the part in the window as Move Entries fitted it: a click
    // 120 mm along the bottom line, just above it, then Yes.
    headlessui().queue(Answer::inwait([] {
        const vector2 kept = core.penpos;
        core.penpos = {120, 0.5f};
        toscreen();
        core.penpos = kept;
        headlessui().queue(Answer::click(gfx.ixpos, gfx.iypos));
        headlessui().queue(Answer::inwait([] { nesttoolbarclick("YES"); }));
    }));
    form.entrymoveclick();
    EXPECT_TRUE(headlessui().scriptempty());
    EXPECT_EQ(nest.entriesmoved, 1);
    EXPECT_EQ(t.entrieschanged[2], 1) << "an entry point moved";
    EXPECT_EQ(t.entrieschanged[1], 0);
    ASSERT_EQ(s.NLS, storedbefore.NLS);
    EXPECT_EQ(s.paths[2].entrylead.profileentity, 1) << "part-relative, as the store keeps them";
    EXPECT_NEAR(s.paths[2].entrylead.distance, 120, 0.5) << "within a pixel";
    EXPECT_EQ(s.paths[3].entrylead.distance, -1) << "the hole keeps its entry";
    EXPECT_EQ(s.paths[1].entrylead.distance, -1) << "the other part keeps its entry";
    for (int e = f; e <= t.dwglast[2]; ++e) EXPECT_EQ(s.entities[e].path, storedbefore.entities[e].path) << e;
    EXPECT_EQ(core.previewdwg.paths[1].entrylead.profileentity, 1);
    setdrawingcanvas(nullptr);
}

// The same with the leads the part was stored with: they are built again in their own slots, so
// the edited part still fits its store range and the store takes the moved entry and leads.
TEST_F(PreviewPicks, MoveEntriesRebuildsTheStoredLeadsInTheirOwnSlots) {
    for (const char* key : {"NEW", "RESEQ", "INDCORN", "AUTO2", "PLOT", "YES", "NO"}) {
        ToolButton b;
        b.key = key;
        b.visible = true;
        nest.Toolbar1.push_back(b);
    }
    settings.addentrymode = 1;
    entityrecord in = line(60, -10, 60, 0), out = line(60, 0, 60, -10);
    in.role = 1, out.role = 2;
    const int third = addpart({{line(0, 0, 200, 0), arc(2, 200, 0, 0, 0, 100, 0)}, {in}, {out}});
    parttablerecord& t = nest.parttable;
    drawingrecord& s = core.DWG2;
    const int f = t.dwgfirst[third];
    t.firstpath[third] = 4, t.npaths[third] = 1;
    s.pathcount = 4;
    for (int e = f; e <= t.dwglast[third]; ++e) s.entities[e].path = 1;
    pathrecord& r = s.paths[4];
    r.pathkind = 2, r.firstentity = 1, r.lastentity = 2;
    for (leadblock* b : {&r.entrylead, &r.exitlead}) b->leadtype = 1, b->leadlength = 10, b->profileentity = 1, b->distance = 60;
    r.entrylead.leadentity = 3, r.exitlead.leadentity = 4;
    eng.curpart = static_cast<int16_t>(third);
    t.partfile[static_cast<std::size_t>(third)] = "/tmp/HALFMOON2.CAM";
    RecordingCanvas window;
    window.resize(1000, 700);
    setdrawingcanvas(&window);
    gfx.devicewidth = 1000, gfx.deviceheight = 700, gfx.devicesizex = 400, gfx.devicesizey = 280;
    gfx.deviceaspect = 0.7f;
    form.load();
    core.DWG1.NLS = 0;
    const drawingrecord storedbefore = s;
    std::fill(t.entrieschanged.begin(), t.entrieschanged.end(), int16_t{0});
    headlessui().queue(Answer::inwait([] {
        const vector2 kept = core.penpos;
        core.penpos = {120, 0.5f};
        toscreen();
        core.penpos = kept;
        headlessui().queue(Answer::click(gfx.ixpos, gfx.iypos));
        headlessui().queue(Answer::inwait([] { nesttoolbarclick("YES"); }));
    }));
    form.entrymoveclick();
    EXPECT_TRUE(headlessui().scriptempty());
    EXPECT_EQ(t.entrieschanged[static_cast<std::size_t>(third)], 1);
    ASSERT_EQ(s.NLS, storedbefore.NLS);
    EXPECT_NEAR(s.paths[4].entrylead.distance, 120, 0.5);
    EXPECT_EQ(s.paths[4].entrylead.leadentity, 3);
    EXPECT_EQ(s.paths[4].exitlead.leadentity, 4);
    // The lead-in ends at the new entry point, the lead-out starts there.
    EXPECT_NEAR(s.entities[f + 2].x2, s.paths[4].entrylead.distance, 0.01);
    EXPECT_NEAR(s.entities[f + 3].x1, s.paths[4].entrylead.distance, 0.01);
    EXPECT_EQ(s.entities[f + 2].role, 1);
    EXPECT_EQ(s.entities[f + 3].role, 2);
    setdrawingcanvas(nullptr);
}

// Common Cut through the part files: the pair replaces part 2 of five and becomes the last part.
class CommonCutFiles : public PartFolder {
protected:
    nestpartform& form = nestpartdialog();
    RecordingCanvas canvas;
    std::string square(const std::string& name, float size) {
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        const float pts[] = {0, 0, size, 0, size, size, 0, size};
        for (int i = 0; i < 4; ++i)
            s += "0\nLINE\n8\nCUT\n10\n" + std::to_string(pts[2 * i]) + "\n20\n" + std::to_string(pts[2 * i + 1]) + "\n11\n" +
                 std::to_string(pts[(2 * i + 2) % 8]) + "\n21\n" + std::to_string(pts[(2 * i + 3) % 8]) + "\n";
        s += "0\nENDSEC\n0\nEOF\n";
        std::ofstream(root + name, std::ios::binary) << s;
        return root + name;
    }
    void SetUp() override {
        PartFolder::SetUp();
        settings.addentrymode = 1;
        // Every part entity is cut by process 1, the only one chosen.
        nc.processcount = 1;
        nc.processclass[1] = 2;
        pth.selectedcount = 1;
        pth.selectedprocesses[1] = 1;
        pth.processside[1] = 0;
        pth.processkerf[1] = 1;
        nest.partcommoncut.assign(static_cast<std::size_t>(nest.partlimit) + 1, 0);
        const char* names[] = {"A.DXF", "B.DXF", "C.DXF", "D.DXF", "E.DXF"};
        std::string list = "5,2000,1000,10,0,2000,1000,1\r\n";
        for (int i = 0; i < 5; ++i) list += "\"" + square(names[i], 40.0f + 10 * i) + "\",1\r\n";
        std::ofstream(root + "JOB.LST", std::ios::binary) << list;
        nest.cutlistname = root + "JOB.LST";
        readcutlist(1);
        ASSERT_EQ(core.statusflag, 0);
        canvas.resize(270, 165);
        form.previewcanvas = &canvas;
        nest.commonkerf = 1;
        core.viewscale = 1;
    }
    void TearDown() override {
        form.previewcanvas = nullptr;
        gfx.previewbox.surface = nullptr;
        PartFolder::TearDown();
    }
};

TEST_F(CommonCutFiles, ThePairOfPartTwoIsTheLastPartAndTheOthersMoveUp) {
    ASSERT_EQ(eng.partcount, 5);
    eng.curpart = 2;
    form.load();
    headlessui().queue(Answer::inwait([this] {
        // The bottom edge of the 50 mm square, at its middle.
        const float u = (25 - gfx.previewleft) * gfx.previewscale, v = (0 - gfx.previewtop) * gfx.previewscale;
        form.previewmousedown(1, u, v);
    }));
    headlessui().clearlog();
    form.commoncutclick();
    EXPECT_EQ(nest.commoncutmade, 1);
    ASSERT_EQ(eng.partcount, 5);
    const parttablerecord& t = nest.parttable;
    EXPECT_EQ(t.partfile[5], root + "B-X2.CAM");
    EXPECT_TRUE(fs::exists(root + "B-X2.CAM"));
    EXPECT_EQ(t.partfile[2], root + "C.DXF");
    EXPECT_EQ(t.partfile[4], root + "E.DXF");
    EXPECT_EQ(nest.partcommoncut[5], 1);
    EXPECT_EQ(eng.curpart, 5);
    // Two 50 mm squares joined along the bottom edge, each grown by the kerf, and the lead-in.
    EXPECT_GT(t.extwidth[5], 100);
    EXPECT_LT(t.extlength[5], 70);
    EXPECT_EQ(nest.parttable.commonjoin[5], 1) << "the joining edge is kept with the pair";
}

}  // namespace
}  // namespace cnc
