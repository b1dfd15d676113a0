// The drawing window: its events driven through the one event table as a session would send
// them, and its layout methods.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cad/cadroutines.h"
#include "cad/cadregisters.h"
#include "graphics/plotarea.h"
#include "nesting/dialogs/diagnostic.h"
#include "nesting/nesting.h"
#include "ui/prompts.h"
#include "screenfixture.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

class PlotAreaTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        gfx.PLOTAREA.width = 15000;  // 1000 pixels
        gfx.PLOTAREA.height = 10500;
        view(0, 0, 400, 280);
    }
    static void send(const Answer& a) { plotareaevent(a.event); }
    static InputEvent key(int k) {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.key = k;
        return e;
    }
};

// Nest command loop drags: the press posts 18, every step posts its own pseudo-command.
TEST_F(PlotAreaTest, NestDragsPostTheirStepsAndAngles) {
    struct Case {
        const char* name;
        int button, dx, dy;
        int16_t menu;
        float angle;
        int16_t left, right;
    } cases[] = {
        {"right drag up turns positive", 2, 0, -10, 20, 7.2f, 0, 2},
        {"right drag down turns negative", 2, 0, 10, 20, -7.2f, 0, 2},
        {"right drag across the window is 720", 2, 1000, 0, 20, 720, 0, 2},
        {"left drag one pixel aside", 1, 1, 0, 19, 0, 2, 0},
        {"left drag straight down", 1, 0, 5, 19, 0, 2, 0},
        {"middle drag pans the nest", 4, 30, 0, 23, 0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.nestmode = 1;
        nest.nestmenus = 1;
        nest.mainidle = 1;
        gfx.leftdrag = gfx.rightdrag = 0;
        gfx.dragangle = 0;
        send(Answer::press(100, 100, c.button));
        EXPECT_EQ(core.pendingmenu, 18);
        EXPECT_EQ(gfx.mousecode, 1);
        send(Answer::move(100 + c.dx, 100 + c.dy, c.button));
        EXPECT_EQ(core.pendingmenu, c.menu);
        EXPECT_NEAR(gfx.dragangle, c.angle, 1e-4);
        EXPECT_EQ(gfx.leftdrag, c.left);
        EXPECT_EQ(gfx.rightdrag, c.right);
        send(Answer::release(100 + c.dx, 100 + c.dy, c.button));
        EXPECT_EQ(gfx.leftdrag, 0);
        EXPECT_EQ(gfx.rightdrag, 0);
    }
}

TEST_F(PlotAreaTest, VerticalLeftDragCountsOnlyAsTheFirstStep) {
    core.nestmode = nest.nestmenus = nest.mainidle = 1;
    send(Answer::press(100, 100, 1));
    gfx.leftdrag = 3;  // a later state of the command: a vertical step leaves it
    send(Answer::move(100, 150, 1));
    EXPECT_EQ(gfx.leftdrag, 3);
    send(Answer::move(101, 150, 1));
    EXPECT_EQ(gfx.leftdrag, 2);
}

// A window without width cannot scale an angle: the step is skipped, nothing is divided by 0.
TEST_F(PlotAreaTest, RightDragInAWindowWithoutWidthSkipsTheStep) {
    core.nestmode = nest.nestmenus = nest.mainidle = 1;
    gfx.PLOTAREA.width = 0;
    send(Answer::press(100, 100, 2));
    core.pendingmenu = 0;
    gfx.dragangle = 5;
    send(Answer::move(100, 80, 2));
    EXPECT_EQ(gfx.dragangle, 5);
    EXPECT_EQ(core.pendingmenu, 0);
    EXPECT_EQ(gfx.PLOTAREA.ixs2, 100);
    EXPECT_EQ(gfx.PLOTAREA.iys2, 80);
}

TEST_F(PlotAreaTest, PlateArrowsFollowThePlateShown) {
    struct Case {
        int16_t index, count;
        bool shown, play[4];
    } cases[] = {
        {3, 3, true, {true, true, false, false}},
        {1, 3, true, {false, false, true, true}},
        {2, 3, true, {true, true, true, true}},
        {1, 1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index * 10 + c.count);
        nest.curplate = c.index;
        nest.nplates = c.count;
        gfx.PLOTAREA.platecontrol.visible = false;
        setplatearrows();
        EXPECT_EQ(gfx.PLOTAREA.platecontrol.visible, c.shown);
        if (!c.shown) continue;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(gfx.PLOTAREA.Play[i].enabled, c.play[i]) << i;
            // Readable on the window's black: white when it takes a press, grey when not.
            EXPECT_EQ(gfx.PLOTAREA.Play[i].forecolour, c.play[i] ? 15 : 8) << i;
        }
    }
    // Each button posts the Nests menu with its item: First 3, Previous 2, Next 1, Last 4.
    nest.curplate = 2;
    nest.nplates = 3;
    setplatearrows();
    const int16_t items[4] = {3, 2, 1, 4};
    for (int i = 0; i < 4; ++i) {
        Answer a = Answer::press(0, 0);
        a.event.target = "Play(" + std::to_string(i) + ")";
        send(a);
        EXPECT_EQ(core.pendingmenu, 2);
        EXPECT_EQ(core.pendingitem, items[i]);
    }
}

TEST_F(PlotAreaTest, MessageLinesAreSizedAndKeptInsideTheWindow) {
    setusermsg("Indicate point", true);
    const double one = gfx.PLOTAREA.usermsg.height;
    EXPECT_DOUBLE_EQ(one, 9.75 * 1.5 * 20);
    EXPECT_DOUBLE_EQ(gfx.PLOTAREA.usermsg.width, 14 * 9.75 * 20);
    EXPECT_DOUBLE_EQ(gfx.PLOTAREA.usermsg.left, (15000 - 14 * 9.75 * 20) / 2);
    setusermsg("Two\nlines", true);
    EXPECT_DOUBLE_EQ(gfx.PLOTAREA.usermsg.height, 2 * one);
    // The support line never doubles.
    setsupportmsg("Two\nlines", true);
    EXPECT_DOUBLE_EQ(gfx.PLOTAREA.supportmsg.height, one);
    // Wider than the window: starts at the left edge, not outside it.
    setusermsg(std::string(120, 'W'), true);
    EXPECT_EQ(gfx.PLOTAREA.usermsg.left, 0);
    // Characters, not bytes: "Ä" is one.
    setusermsg("\xC3\x84", true);
    EXPECT_DOUBLE_EQ(gfx.PLOTAREA.usermsg.width, 9.75 * 20);
    setusermsg(std::string(), true);
    EXPECT_FALSE(gfx.PLOTAREA.usermsg.visible);
}

TEST_F(PlotAreaTest, LayoutPutsTheLinesAtTheBottomAndThePanelInTheCorner) {
    setusermsg("A", true);
    setsupportmsg("B", true);
    movelabels();
    EXPECT_DOUBLE_EQ(gfx.PLOTAREA.supportmsg.top, 10500 - gfx.PLOTAREA.supportmsg.height);
    EXPECT_DOUBLE_EQ(gfx.PLOTAREA.usermsg.top, gfx.PLOTAREA.supportmsg.top - 1.1 * gfx.PLOTAREA.usermsg.height);
    movescreenlabel(0);
    EXPECT_EQ(gfx.labellines, 3);
    EXPECT_DOUBLE_EQ(gfx.PLOTAREA.plotlabel.height, 4 * 8.25 * 20);
    EXPECT_DOUBLE_EQ(gfx.PLOTAREA.plotlabel.top, 10500 - 1.1 * gfx.PLOTAREA.plotlabel.height);
    EXPECT_DOUBLE_EQ(gfx.PLOTAREA.plotlabel.left, 15000 - 1.1 * gfx.PLOTAREA.plotlabel.width);
}

// Two placed labels drawn over each other, in twips.
bool plotareaoverlap(const LabelControl& a, const LabelControl& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

// A message line never lies under the panel of the bottom right corner (the red line of an
// error and the panel's Scale and Center were drawn over each other): a line that would reach
// under it is centred left of it, narrower when the room there is less; one that does not, or
// with no panel shown, stays centred in the window.
TEST_F(PlotAreaTest, MessageLinesKeepClearOfTheCornerPanel) {
    plotareaform& w = gfx.PLOTAREA;
    const double room = 15000 - 1.1 * 3600;  // left of the panel
    struct Case {
        const char* what;
        std::size_t characters;
        bool panel, support, panelafter;
        double left, width;  // twips; left < 0: as the window centres it
    } cases[] = {
        {"short, beside the panel", 14, true, false, false, -1, 14 * 195},
        {"reaching under the panel", 50, true, false, false, (room - 50 * 195) / 2, 50 * 195},
        {"wider than the room left of it", 120, true, false, false, 0, room},
        {"the panel placed after the line", 50, true, false, true, (room - 50 * 195) / 2, 50 * 195},
        {"the bottom line", 50, true, true, false, (room - 50 * 195) / 2, 50 * 195},
        {"no panel shown", 50, false, false, false, -1, 50 * 195},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gfx.nestplot = 0;
        w.nestlabel.visible = false;
        w.plotlabel.visible = c.panel;
        w.plotlabel.width = 3600;
        setusermsg(std::string(), false);
        setsupportmsg(std::string(), false);
        // Placed after the line, the panel is first elsewhere (as at the window's load).
        if (c.panelafter) w.plotlabel.left = w.plotlabel.top = 0;
        else movescreenlabel(4);
        movelabels();
        LabelControl& line = c.support ? w.supportmsg : w.usermsg;
        if (c.support) setsupportmsg(std::string(c.characters, 'E'), true);
        else setusermsg(std::string(c.characters, 'E'), true);
        if (c.panelafter) movescreenlabel(4);
        EXPECT_DOUBLE_EQ(line.width, c.width);
        EXPECT_DOUBLE_EQ(line.left, c.left < 0 ? (15000 - c.width) / 2 : c.left);
        if (c.panel) {
            EXPECT_FALSE(plotareaoverlap(line, w.plotlabel)) << "line " << line.left << "+" << line.width << " panel at " << w.plotlabel.left;
        }
    }
    // The nest's panel, put in the same corner by the nest display, is kept clear of too.
    w.plotlabel.visible = false;
    gfx.nestplot = 1;
    nctools.shownestlabel = 1;
    setplotarea();
    EXPECT_FALSE(w.nestlabel.visible) << "shown later, by the nest display";
    setusermsg(std::string(50, 'E'), true);
    EXPECT_FALSE(plotareaoverlap(w.usermsg, w.nestlabel));
    EXPECT_LE(w.usermsg.left + w.usermsg.width, w.nestlabel.left);
    gfx.nestplot = 0;
    nctools.shownestlabel = 0;
    setusermsg(std::string(), false);
}

TEST_F(PlotAreaTest, LoadSizesTheWindowFromTheWorkArea) {
    headlessui().metrics.workwidth = 19200;
    headlessui().metrics.workheight = 15000;
    headlessui().metrics.toolbarheight = 600;
    struct Case {
        int16_t xp;
        bool toolbar;
        double height;
    } cases[] = {{1, true, 15000 - 1200 - 600}, {0, false, 15000 - 960}};
    for (const auto& c : cases) {
        cad.xplayout = c.xp;
        headlessui().settoolbarvisible(c.toolbar);
        Form_Load();
        EXPECT_DOUBLE_EQ(gfx.PLOTAREA.height, c.height);
        EXPECT_DOUBLE_EQ(gfx.PLOTAREA.width, 19200 - 60);
        EXPECT_EQ(gfx.PLOTAREA.FINISHED.caption, "Finished");
        EXPECT_EQ(headlessui().inputhandler(), &plotareaevent);
    }
    // A minimised main window keeps the size it had.
    headlessui().metrics.minimised = true;
    headlessui().metrics.workwidth = 100;
    Form_Load();
    EXPECT_DOUBLE_EQ(gfx.PLOTAREA.width, 19200 - 60);
}

TEST_F(PlotAreaTest, EscapeInNestModePausesEveryTime) {
    core.cadmode = 0;
    core.nestmode = 1;
    settings.showclock = 1;
    startclock();
    for (int i = 0; i < 2; ++i) {
        core.cancelflag = 1;
        send(Answer::withevent(key(27)));
        EXPECT_EQ(core.cancelflag, 0);
        EXPECT_EQ(nest.pauseflag, 1);
        EXPECT_FALSE(gfx.PLOTAREA.Timer1.enabled);
    }
    // Outside nest mode it is the abort key.
    core.nestmode = 0;
    core.cadmode = 1;
    send(Answer::withevent(key(27)));
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(gfx.clickbutton, 1);
}

TEST_F(PlotAreaTest, RightButtonCancelsOrPausesOrQueries) {
    struct Case {
        const char* name;
        int16_t nest, paused, gio, plot;
        bool entity;
        int16_t mouse, cancel, pick, pause;
    } cases[] = {
        {"empty drawing cancels", 0, 0, 0, 0, false, 27, 1, 0, 0},
        {"point wait cancels", 0, 0, 23, 0, true, 27, 1, 0, 0},
        {"rubber box cancels", 0, 0, 9, 0, true, 27, 1, 0, 0},
        {"plotting program cancels", 0, 0, 0, 1, true, 27, 1, 0, 0},
        {"nest run pauses", 1, 0, 0, 0, true, 0, 0, 0, 1},
        {"entity query", 0, 0, 0, 0, true, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.DWG1.NLS = 0;
        if (c.entity) add(line(100, 100, 300, 100));
        core.nestmode = c.nest;
        nest.pauseflag = c.paused;
        core.giocode = c.gio;
        core.plotmode = c.plot;
        gfx.mousecode = core.cancelflag = 0;
        gfx.pickentity = 0;
        headlessui().clearlog();
        // Right button over the line.
        const Answer at = clickat(200, 100);
        send(Answer::press(at.x, at.y, 2));
        EXPECT_EQ(gfx.mousecode, c.mouse);
        EXPECT_EQ(core.cancelflag, c.cancel);
        EXPECT_EQ(gfx.pickentity, c.pick);
        EXPECT_EQ(nest.pauseflag, c.pause);
        if (c.pick) {
            EXPECT_TRUE(headlessui().logged("Entity 1"));
            EXPECT_EQ(gfx.PLOTAREA.lastentity, 1);
            // The release ends the query: the entity back in its own colour, the line empty.
            send(Answer::release(0, 0, 2));
            EXPECT_EQ(gfx.pickentity, 0);
            EXPECT_TRUE(gfx.PLOTAREA.usermsg.caption.empty());
        }
    }
}

TEST_F(PlotAreaTest, KeyTable) {
    struct Case {
        const char* name;
        int16_t nest, menus, idle, sub;
        int key;
        int16_t menu, keycode;
    } cases[] = {
        {"space posts the position dialog", 1, 1, 1, 0, 32, 22, 0},
        {"space in a sub-command is a key", 1, 1, 1, 3, 32, 0, 32},
        {"delete posts", 1, 1, 1, 0, 46, 21, 46},
        {"delete during a command is a key", 1, 1, 0, 0, 46, 0, 46},
        {"space outside nest mode is a key", 0, 0, 0, 0, 32, 0, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.nestmode = c.nest;
        core.cadmode = c.nest ? 0 : 1;
        nest.nestmenus = c.menus;
        nest.mainidle = c.idle;
        nest.submode = c.sub;
        core.pendingmenu = gfx.keycode = 0;
        gfx.inputwait = 1;  // the view keys stay out of it
        send(Answer::withevent(key(c.key)));
        EXPECT_EQ(core.pendingmenu, c.menu);
        EXPECT_EQ(gfx.keycode, c.keycode);
    }
}

// The service word is a setting; it is typed masked and leaves no trace in logs or registers.
TEST_F(PlotAreaTest, ServiceKeyOpensTheDiagnosticDialogForTheWordOnly) {
    auto& h = headlessui();
    struct Case {
        const char* typed;
        int16_t mode;
    } cases[] = {{"mortlab", 1}, {"MORTLA", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        gfx.servicemode = 0;
        h.clearlog();
        h.queue(Answer::withaction([&](Form& f) {
            auto& prompt = dynamic_cast<QN10FORM&>(f);
            EXPECT_TRUE(prompt.Text1.masked);
            prompt.Text1.text = c.typed;
            prompt.enterclick();
        }));
        h.queue(Answer::withaction([](Form& f) {
            auto& d = dynamic_cast<Diagnostic&>(f);
            d.chkshowclock.value = 1;
            d.enterclick();
        }));
        settings.showclock = 0;
        send(Answer::withevent(key(122)));
        EXPECT_EQ(gfx.servicemode, c.mode);
        EXPECT_EQ(h.logged("FORM Diagnostic"), c.mode == 1);
        EXPECT_EQ(settings.showclock, c.mode);
        EXPECT_FALSE(h.logged("MORTLA"));
        EXPECT_FALSE(h.logged("mortlab"));
        EXPECT_TRUE(core.qntext.empty());
        EXPECT_EQ(uis.maskedentry, 0);
        while (!h.scriptempty()) h.waitinput();
    }
    // On: the key only switches it off.
    gfx.servicemode = 1;
    h.clearlog();
    send(Answer::withevent(key(122)));
    EXPECT_EQ(gfx.servicemode, 0);
    EXPECT_FALSE(h.logged("FORM"));
    // Another word from the set-up.
    settings.serviceword = "OTHER";
    h.queue(Answer::withtext("other"));
    h.queue(Answer::ok());
    send(Answer::withevent(key(122)));
    EXPECT_EQ(gfx.servicemode, 1);
}

// A wait for a key also ends on a pointer gesture of more than 40 pixels.
TEST_F(PlotAreaTest, GestureWaitEndsOnAMoveBeyondFortyPixels) {
    struct Case {
        int dx, dy;
        int16_t code;
    } cases[] = {{-41, 0, 37}, {41, 0, 39}, {0, -41, 38}, {0, 41, 40}, {40, 40, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx * 100 + c.dy);
        gfx.inputwait = 1;
        gfx.mousecode = 5;
        send(Answer::move(500, 300));
        EXPECT_EQ(gfx.inputwait, 2);
        EXPECT_EQ(gfx.mousecode, 0);
        send(Answer::move(500 + c.dx, 300 + c.dy));
        EXPECT_EQ(gfx.mousecode, c.code);
        EXPECT_EQ(gfx.inputwait, c.code ? 0 : 2);
    }
}

// The rubber figure is drawn in exclusive-or: each move erases the last one first.
TEST_F(PlotAreaTest, RubberBoxFollowsThePointerInExclusiveOr) {
    gfx.rubberon = 1;
    gfx.rubberkind = 0;
    gfx.rubberx0 = 10;
    gfx.rubbery0 = 20;
    send(Answer::move(110, 220));
    send(Answer::move(130, 240));
    auto drawn = calls(Op::Line);
    ASSERT_EQ(drawn.size(), 12u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn[4 + i].a, drawn[i].a);
        EXPECT_EQ(drawn[4 + i].d, drawn[i].d);
    }
    for (const auto& l : drawn) {
        EXPECT_TRUE(l.xormode);
        EXPECT_EQ(l.colour, paletteRGB(8));
    }
    EXPECT_EQ(drawn[8].c, 130);
    // A press outside a wait erases it and ends it.
    send(Answer::press(130, 240));
    EXPECT_EQ(calls(Op::Line).size(), 16u);
    EXPECT_EQ(gfx.rubberon, 0);
    EXPECT_EQ(gfx.rubberdrawn, 0);
}

TEST_F(PlotAreaTest, PlainMoveShowsThePointerInDisplayUnits) {
    settings.unitfactor = 25.4f;
    const Answer at = clickat(254, 0);
    send(Answer::move(at.x, at.y));
    EXPECT_EQ(gfx.PLOTAREA.xcoord.caption, " 10");
    settings.unitfactor = 0;  // no units: taken as millimetres
    send(Answer::move(at.x, at.y));
    EXPECT_EQ(settings.unitfactor, 1);
    EXPECT_EQ(gfx.PLOTAREA.xcoord.caption, " 254");
}

// The middle button pans the view live; the CAD program keeps an undo step for the drag.
TEST_F(PlotAreaTest, MiddleDragPansTheViewLive) {
    add(line(100, 100, 300, 100));
    const float cx = core.viewcentre.x, cy = core.viewcentre.y;
    const float sx = gfx.xscale;
    const int16_t undos = cad.undosaved;
    send(Answer::press(500, 300, 4));
    send(Answer::move(550, 300, 4));
    EXPECT_NEAR(core.viewcentre.x, cx - 50 / sx, 1e-3);
    EXPECT_NEAR(core.viewcentre.y, cy, 1e-3);
    send(Answer::move(600, 300, 4));
    EXPECT_NEAR(core.viewcentre.x, cx - 100 / sx, 1e-3);
    EXPECT_EQ(cad.undosaved, undos + 1);  // once per drag
}

TEST_F(PlotAreaTest, FloodFillNeedsAPositionInsideTheWindow) {
    gfx.ixpos = -1;
    gfx.iypos = 10;
    floodarea();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(calls(Op::Fill).empty());
    core.statusflag = 0;
    gfx.ixpos = 5;
    floodarea();
    ASSERT_EQ(calls(Op::Fill).size(), 1u);
    EXPECT_EQ(calls(Op::Fill)[0].colour, paletteRGB(7));
    EXPECT_EQ(calls(Op::Fill)[0].c, paletteRGB(15));
}

TEST_F(PlotAreaTest, BackgroundPictureNeedsAWholeBitmap) {
    const std::string folder = (std::filesystem::temp_directory_path() / ("plotarea" + std::to_string(::getpid()))).string() + "/";
    std::filesystem::create_directories(folder);
    core.homedir = folder;
    core.cadmode = 0;
    auto write = [&](const std::string& bytes) { std::ofstream(folder + "SARVIK.BMP", std::ios::binary) << bytes; };
    // A 1 x 1 picture of 24 bits.
    std::string good = "BM";
    auto u32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
    };
    u32(good, 58);
    u32(good, 0);
    u32(good, 54);
    u32(good, 40);
    u32(good, 1);
    u32(good, 1);
    good += std::string("\x01\x00\x18\x00", 4);
    good += std::string(24, '\0');
    good += std::string("\xFF\xFF\xFF\x00", 4);
    struct Case {
        const char* name;
        std::string bytes;
        int16_t status, shown;
    } cases[] = {
        {"missing", "", 1, 0},
        {"not a bitmap", "GIF89a and more bytes to fill the header out", 1, 0},
        {"cut short", good.substr(0, 20), 1, 0},
        {"whole", good, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder + "SARVIK.BMP");
        if (!c.bytes.empty()) write(c.bytes);
        gfx.bmpshown = 0;
        canvas.picture.clear();
        core.statusflag = 0;
        showbmp();
        EXPECT_EQ(core.statusflag, c.status);
        EXPECT_EQ(gfx.bmpshown, c.shown);
        EXPECT_EQ(canvas.picture.empty(), c.shown == 0);
    }
    HIDEBMP();
    EXPECT_EQ(gfx.bmpshown, 0);
    EXPECT_TRUE(canvas.picture.empty());
    std::filesystem::remove_all(folder);
}

TEST_F(PlotAreaTest, LabelEventsHideOrMoveTheirLabels) {
    gfx.PLOTAREA.xcoord.visible = gfx.PLOTAREA.ycoord.visible = gfx.PLOTAREA.plotlabel.visible = true;
    Answer over = Answer::move(0, 0);
    over.event.target = "ycoord";
    send(over);
    EXPECT_FALSE(gfx.PLOTAREA.xcoord.visible);
    EXPECT_FALSE(gfx.PLOTAREA.ycoord.visible);
    Answer click = Answer::ok();
    click.kind = Answer::Kind::Event;
    click.event.kind = InputEvent::Kind::Click;
    click.event.target = "plotlabel";
    send(click);
    EXPECT_FALSE(gfx.PLOTAREA.plotlabel.visible);
    // The message lines swap between the bottom and the top of the window.
    setusermsg("A", true);
    setsupportmsg("B", true);
    movelabels();
    const double bottom = gfx.PLOTAREA.usermsg.top;
    over.event.target = "usermsg";
    send(over);
    EXPECT_EQ(gfx.PLOTAREA.usermsg.top, 100);
    EXPECT_EQ(gfx.PLOTAREA.supportmsg.top, 100 + gfx.PLOTAREA.usermsg.height);
    send(over);
    EXPECT_EQ(gfx.PLOTAREA.usermsg.top, bottom);
}

TEST_F(PlotAreaTest, DoneLabelShowsItsText) {
    gfx.PLOTAREA.Done.setcaption("DONE");
    EXPECT_TRUE(gfx.PLOTAREA.Done.visible);
    gfx.PLOTAREA.Done.setcaption("");
    EXPECT_FALSE(gfx.PLOTAREA.Done.visible);
    core.cadmode = 0;
    core.nestmode = 1;
    nest.plateslimit = 1;
    gfx.PLOTAREA.Done.setcaption("DONE");
    EXPECT_FALSE(gfx.PLOTAREA.Done.visible);
}

TEST_F(PlotAreaTest, CustomColoursReloadTheWindow) {
    resetcolor();
    EXPECT_EQ(gfx.customcolours, 0);
    settings.pencolours[16] = 7;
    resetcolor();
    EXPECT_EQ(gfx.customcolours, 1);
    EXPECT_EQ(gfx.PLOTAREA.backcolour, 7);
}

TEST_F(PlotAreaTest, EntityCountShowsInTheCadProgramOnly) {
    add(line(0, 0, 1, 1));
    entitynum();
    EXPECT_EQ(gfx.PLOTAREA.entities.caption, "Entities 1");
    core.nestmode = 1;
    gfx.PLOTAREA.entities.caption.clear();
    entitynum();
    EXPECT_TRUE(gfx.PLOTAREA.entities.caption.empty());
}

// The close box inside a wait: every loop ends as a cancel, and so does every later wait.
TEST_F(PlotAreaTest, CloseInsideAPointWaitEndsItAsACancel) {
    auto& h = headlessui();
    h.queue({Answer::move(10, 10), Answer::close(), Answer::click(20, 20)});
    gio(8);
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_TRUE(h.closerequested());
    // The click still queued is no answer any more.
    gfx.mousecode = gfx.keycode = 0;
    waitchar();
    EXPECT_EQ(gfx.mousecode, 27);
    PlainForm form("later");
    h.queue(Answer::ok());
    EXPECT_FALSE(h.showmodal(form));
}

}  // namespace
}  // namespace cnc::testing
