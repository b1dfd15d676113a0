// The CAD program's menus in a real window, on a program folder used before: the three programs'
// batches ran there, a machine list took the place of the one setup, and an earlier run of the
// window left its recent-files list and state file. Every menu is read as the screen shows it:
// its items, each enabled unless it is one its menus are built without. Items are then chosen by
// their keys: each must show something (a window, a popup, a message, the drawing drawn
// otherwise) or change something (a file of the folders, the window), and give the window back
// to Escape, as a user backing out would. Exit comes last and ends the program. CI walks a fixed
// sample of the items; CNC_WALK_ALL=1 (tools/cadmenuwalk.sh) walks every one. Each step keeps a
// picture of the screen in testresults/realx/<test>/.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "realx.h"

namespace cnc::realx {
namespace {

// The bar's menus and their items in the order the menus show them. The Files menu's recent
// drawing stands between Explorer and Exit. Constructs > Parametric, built disabled, is hidden
// at start-up as no setting shows it: parametric parts come from the toolbar's PARA button.
struct KorWalkMenu {
    std::string title;
    std::vector<std::string> items;
};
const std::vector<KorWalkMenu> korwalkbar = {
    {"Files", {"Save", "Restore", "New", "DXF Restore", "DXF Save", "IGES Restore", "IGES Save", "HPGL Restore", "DSTV Restore", "StruCAD Restore",
               "DWG Restore", "Plot screen", "Scale Plot", "Part Data", "Explorer", "recent drawing", "Exit"}},
    {"Line", {"Next point", "Length and Angle", "Two sides", "Two points", "Angle only", "Tan to circle", "Tan to 2 circles", "Parallel at dist.",
              "at Rt.Angles", "Box", "Bisect Angle"}},
    {"Arc", {"Full circle", "Arc", "Fillet-Blend", "Ring"}},
    {"Point", {"Screen position", "Absolute co-ords", "Incremental co-ords", "Length and angle", "Line midpoint", "Control point", "Intersection",
               "On entity"}},
    {"Constructs", {"Ellipse", "Faired line", "Corners", "Offset Contour", "Line Notch", "Insert Gap", "Simple Bridge", "Overcut Bridge",
                    "Faired Spiral", "Contour Points", "Kerf Compensate", "Slot", "Polygon"}},
    {"Erase", {"Any", "Line", "Arc", "Point", "Text", "Window", "Contour", "Duplicates only", "CAD Clean", "CAD Compress", "Entries and Exits", "Last",
               "Part", "Plate Data", "UNDO", "REDO", "By Layer"}},
    {"Blocks", {"Define", "Display", "Remove blocking", "Move", "Copy", "2pt Copy", "Rotate", "Reflect", "Expand", "Rect. Array", "Circ. Array",
                "Write Block", "Read Block", "Delete Block", "Extract Part", "Explode Drawing"}},
    {"View", {"Indicate corners", "Indicate centre", "Enter centre", "Zoom in", "Zoom out", "Auto-scale", "Repeat", "Previous view", "Change display",
              "Plate size", "Window", "Scale only"}},
    {"Utility", {"Change Units", "Break", "List Control", "List Setup", "Bevel Calculator", "List Entities", "Edit Entity", "Stretch", "Pts to Holes",
                 "Layout", "Plot Layout", "Smooth", "Contour to Slot", "Holes to Points", "Break Common Lines"}},
    {"Text Marking", {"Add", "Edit", "Move", "Copy", "Delete"}},
    {"CAD Layers", {"Show", "Add layers", "Remove Layers", "Remove All", "Feedrate", "Protect layer"}},
    {"Verify", {"Identify", "Distance", "Contour", "Check dimensions", "Remove last", "Remove all", "Show entity", "Show parts", "Show Common Cuts"}},
    {"Trim", {"Trim", "Smart Trim"}},
    {"Program Path", {"Next Path", "Delete all paths", "Delete last path", "Redefine Path", "*Output NC code", "Status", "Part Description",
                      "View Path Data", "View", "Sarvik Verify", "Ostrel", "Restore Drawing", "Pathed DXF", "DELEM DXF", "Fill Bar", "Round corners",
                      "Sharpen corners", "Remove Feeds"}},
    {"-Control pts", {"-Control Points", "About", "NC Change", "NC Display", "Reset files"}},
    {"Bevel", {"Add", "Edit", "Remove", "Show bevels", "Show Top Paths", "Hide Top Paths"}},
    {"Language", {"ENGLISH"}},
    {"Help", {"help"}},
};

// Items disabled as the menus are built, each for its reason; any other disabled item fails.
const std::map<std::string, std::string> korwalkdisabled = {
    {"Files > HPGL Restore", "the scanner input of HPGL files is built disabled"},
    {"Utility > List Control", "built disabled"},
    {"Utility > List Setup", "built disabled"},
    {"Utility > Bevel Calculator", "built disabled"},
    {"Utility > Layout", "built disabled"},
    {"Utility > Plot Layout", "built disabled"},
    {"Program Path > Ostrel", "built disabled"},
    {"Program Path > Restore Drawing", "built disabled"},
    {"Program Path > DELEM DXF", "disabled unless the set-up names DELEM"},
    {"Program Path > Fill Bar", "built disabled"},
};
// Items that run nothing, each for its reason: shown enabled, they give the window back.
const std::map<std::string, std::string> korwalkquiet = {
    {"Bevel > Add", "the dispatcher runs no command for the Bevel menu"},
    {"Bevel > Edit", "the dispatcher runs no command for the Bevel menu"},
    {"Bevel > Remove", "the dispatcher runs no command for the Bevel menu"},
    {"Bevel > Show bevels", "the dispatcher runs no command for the Bevel menu"},
    {"Bevel > Show Top Paths", "the dispatcher runs no command for the Bevel menu"},
    {"Bevel > Hide Top Paths", "the dispatcher runs no command for the Bevel menu"},
};
// Items that return without a word when the drawing as the walk leaves it gives them nothing
// to work on or the view nothing to change, as their commands are made to.
const std::map<std::string, std::string> korwalknothingthere = {
    {"Erase > Duplicates only", "the flange holds no entity twice"},
    {"Blocks > Remove blocking", "no block is defined"},
    {"View > Repeat", "draws the same view again, pixel for pixel"},
    {"View > Previous view", "the zoom before it was cancelled: the previous view is this one"},
    {"Utility > Smooth", "no run of short lines to smooth"},
    {"Utility > Break Common Lines", "no line is shared by two contours"},
    {"Verify > Remove last", "no verification mark is shown"},
    {"Verify > Remove all", "no verification mark is shown"},
    {"Program Path > Remove Feeds", "no path carries a feed of its own"},
};
// Items enabled by what was done before them: the undo ring's.
const std::set<std::string> korwalkeither = {"Erase > UNDO", "Erase > REDO"};
// Items the walk does not choose, each for its reason.
const std::map<std::string, std::string> korwalkleft = {
    // Starts the plotting program in place of this one: the window run of the hand-over does it.
    {"Program Path > Sarvik Verify", "leaves the program for the plotting program"},
    // The language chosen again reloads the language file and builds the menus anew.
    {"Language > ENGLISH", "rebuilds the window's menus: the language tests choose languages"},
};

// One row of an open menu as the screen shows it.
struct KorWalkRow {
    bool separator = false, enabled = false;
};

bool korwalkblue(uint32_t c) { return (c >> 16) < 0x70 && ((c >> 8) & 0xFF) > 0x70 && ((c >> 8) & 0xFF) < 0xB0 && (c & 0xFF) > 0xB0; }
bool korwalkdark(uint32_t c) { return (c >> 16) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60; }

// The rows of a menu dropped from the bar: its highlighted first row, then each band of ink
// below it down to the menu's edge; a band one or two pixels high is a separator, an item's
// text is black when it is enabled and grey when not.
std::vector<KorWalkRow> korwalkrows(const Picture& p) {
    std::vector<KorWalkRow> rows;
    int hy = -1, x0 = 0, x1 = 0;
    for (int y = 0; y < std::min(40, p.height) && hy < 0; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < p.width; ++x)
            if (korwalkblue(p.at(x, y))) {
                if (first < 0) first = x;
                last = x;
            }
        if (last - first > 60) hy = y, x0 = first, x1 = last;
    }
    if (hy < 0) return rows;
    int y = hy;
    while (y < p.height && korwalkblue(p.at(x0 + 1, y))) ++y;
    // The highlight's outline.
    for (int n = 0; n < 3 && y < p.height && p.at(x1 - 1, y) != 0xFFFFFF; ++n) ++y;
    rows.push_back({false, true});
    // Bands of text rows; a gap of a few rows inside one caption does not part it, a line
    // across the menu is a separator.
    int bandtop = -1, bandend = -1, dark = 0;
    auto flush = [&] {
        if (bandtop >= 0) rows.push_back({false, dark > 5});
        bandtop = -1;
    };
    for (; y < p.height; ++y) {
        if (p.at(x1 - 1, y) != 0xFFFFFF) break;
        int ink = 0, d = 0;
        for (int x = x0 + 2; x < x1 - 2; ++x) {
            const uint32_t c = p.at(x, y);
            if (c != 0xFFFFFF) ++ink;
            if (korwalkdark(c)) ++d;
        }
        if (ink == 0) continue;
        if (ink * 5 >= (x1 - x0 - 4) * 4 && d == 0) {
            flush();
            if (rows.empty() || !rows.back().separator) rows.push_back({true, false});
            continue;
        }
        if (bandtop >= 0 && y - bandend > 5) flush();
        if (bandtop < 0) bandtop = y, dark = 0;
        bandend = y;
        dark += d;
    }
    flush();
    return rows;
}

std::string korwalkfiles(const std::vector<fs::path>& folders) {
    std::string s;
    for (const fs::path& f : folders)
        for (const auto& e : fs::directory_iterator(f)) {
            if (!e.is_regular_file()) continue;
            std::error_code ignored;
            s += e.path().filename().string() + ":" + std::to_string(fs::file_size(e.path(), ignored)) + ":" +
                 std::to_string(fs::last_write_time(e.path(), ignored).time_since_epoch().count()) + ";";
        }
    return s;
}

// The items CI walks: the recent drawing, then one of each kind of command (a point wait, a
// dialog, a popup of choices and a print, the undo ring, the units, a message), among them those
// an earlier walk found wanting.
const std::set<std::string> korwalksample = {
    "Files > Scale Plot", "Files > Part Data", "Line > Two points", "Erase > UNDO", "Utility > Change Units", "Program Path > Status",
};

struct KorWalkStep {
    std::string item;
    bool shown = false, changed = false, stuck = false;
};

class KorvaneMenuWalk : public RealWindowTest {
protected:
    // The CAD program started again in its folder, followed in place of the earlier one.
    void startagain() {
        startbeside("korvane");
        ASSERT_TRUE(waitfor([&] { return screen->shown("Korvane"); }, 60s)) << program->log();
        ASSERT_TRUE(waitfor([&] { return program->adopt("korvane"); }, 10s));
        // The main window is the program's largest: a question at the start is a window too.
        const bool up = waitfor(
            [&] {
                int best = 0;
                for (const std::string& id : screen->windowids("Korvane")) {
                    int x, y, w, h;
                    screen->geometry(id, x, y, w, h);
                    if (w * h > best) best = w * h, main = id;
                }
                return barenabled();
            },
            30s);
        if (!up) program->shot("start-not-idle");
        ASSERT_TRUE(up) << "the menu bar never came up enabled";
        program->settle();
    }
    // After Exit: the program ends, or asks whether to save the drawing first (true).
    bool asked() {
        bool question = false;
        waitfor(
            [&] {
                if (!program->running()) return true;
                int n = 0;
                for (const std::string& w : screen->windows()) n += w.rfind("Korvane", 0) == 0;
                question = n >= 2;
                return question;
            },
            20s);
        if (question) program->settle();
        return question;
    }
    std::set<std::string> shownids() {
        std::set<std::string> s;
        std::istringstream ids(screen->tool({"xdotool", "search", "--onlyvisible", "--name", "."}));
        for (std::string id; ids >> id;) s.insert(id);
        return s;
    }
    // Ink of the menu bar's titles: black while the menus are enabled, grey while a command
    // holds them (a point wait disables every menu but Help).
    // A strip that is not the bar's light grey yet (a window still being painted) has none.
    int barink() {
        const Picture p = readxwd(screen->dump(main), 18);
        const int light = p.count(0, 0, p.width, 18, [](uint32_t c) { return (c >> 16) > 0xC0 && ((c >> 8) & 0xFF) > 0xC0 && (c & 0xFF) > 0xC0; });
        return light * 10 >= p.width * 18 * 6 ? p.count(0, 0, p.width, 18, korwalkdark) : 0;
    }
    // The program waits at its top loop for the next command: the bar reads as it read at the
    // first start, every title black.
    bool barenabled() {
        const int ink = barink();
        fullbar = std::max(fullbar, ink);
        return fullbar > 500 && ink >= fullbar * 9 / 10;
    }
    // The menu dropped from the bar: a window of the program's class just below the bar, as
    // wide as its longest item (a recent drawing's whole path) and no wider than the screen. A
    // dump of the root leaves it black, it has a visual of its own.
    Picture dropped() {
        std::istringstream ids(screen->tool({"xdotool", "search", "--onlyvisible", "--classname", "korvane"}));
        for (std::string id; ids >> id;) {
            if (id == main) continue;
            int x, y, w, h;
            screen->geometry(id, x, y, w, h);
            if (y > 20 && y < 60 && h > 20 && w < 1280) return screen->grab(id);
        }
        return {};
    }
    // The keys that open menu `top` of the bar, then `downs` Downs and Return when `choose`.
    std::vector<std::string> menukeys(std::size_t top, int downs, bool choose) {
        std::vector<std::string> k = {"xdotool", "key", "--delay", "30", "alt+f"};
        for (std::size_t i = 0; i < top; ++i) k.push_back("Right");
        for (int i = 0; i < downs; ++i) k.push_back("Down");
        if (choose) k.push_back("Return");
        return k;
    }
    // The pointer rests in the drawing's middle: a popup opens where it is, and never over a
    // close box a later step may click.
    void parkpointer() {
        int x, y, w, h;
        screen->geometry(main, x, y, w, h);
        screen->tool({"xdotool", "mousemove", std::to_string(x + w / 2), std::to_string(y + h * 2 / 3)});
    }
    // A window of the program's that the manager framed: a close box a user can click. Popups
    // and menus are not framed.
    bool framed(const std::string& id) {
        return screen->tool({"xprop", "-id", id, "_NET_FRAME_EXTENTS"}).find('=') != std::string::npos;
    }
    // Backs out of what the item left up: Escape to its windows and to a wait in the drawing
    // window (a point, or a key after a message on the message line), the close box of a framed
    // window that keeps up. True once an Escape changes nothing any more: the window is the
    // program's alone, its bar enabled, as the program waits for the next command.
    bool backout(const std::set<std::string>& before) {
        for (int round = 0; round < 10; ++round) {
            if (!program->running()) return false;
            std::vector<std::string> extra;
            const std::set<std::string> ids = shownids();
            for (const std::string& id : ids)
                if (!before.count(id)) extra.push_back(id);
            const std::string was = screen->dump(main);
            if (round >= 5 && !extra.empty() && framed(extra.front())) {
                int x, y, w, h;
                screen->geometry(extra.front(), x, y, w, h);
                screen->click(x + w - 10, y - 10);
                parkpointer();
            } else {
                screen->keys({"Escape"});
            }
            // The key was taken when something changed: a window went, the picture moved on.
            const bool moved = waitfor([&] { return shownids() != ids || screen->dump(main) != was; }, 500ms);
            program->settle();
            if (!moved && extra.empty() && barenabled() && shownids() == ids && screen->dump(main) == was) return true;
        }
        return false;
    }

    std::string main;
    int fullbar = 0;
};

// CNC_WALK_LIST=1 lists what each item gave.
TEST_F(KorvaneMenuWalk, EveryItemOfTheCadProgramShowsOrChangesSomething) {
    const bool all = std::getenv("CNC_WALK_ALL") != nullptr;
    const auto began = std::chrono::steady_clock::now();
    auto phase = [&](const char* what) {
        if (std::getenv("CNC_WALK_LIST"))
            std::fprintf(stderr, "%6.1f s %s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), what);
    };
    // The folder's first day: the three batches, then a machine list in place of the setup.
    fs::path home;
    program = std::make_unique<Program>(*screen, "korvane", folder, out, std::vector<std::string>{"--version"}, std::vector<std::string>{},
                                        [&](const fs::path& f) {
                                            usedfolder(f, out / "firstday.log");
                                            home = machinelist(f);
                                        });
    ASSERT_TRUE(waitfor([&] { return !program->running(); }, 60s)) << program->log();

    phase("first day");
    // An earlier run: the flange restored by the chooser, the program left as a user leaves it.
    ASSERT_NO_FATAL_FAILURE(startagain());
    program->shot("earlier-run");
    screen->menu(1, 2);  // Restore
    ASSERT_TRUE(waitfor([&] { return screen->shown("Scan file"); }, 20s)) << program->log();
    program->settle();
    // Named whole: the chooser shows the machine's folder, the drawings are in the program's.
    screen->type((folder / "FLANGE.CAM").string());
    screen->keys({"Return"});
    ASSERT_TRUE(waitfor([&] { return !screen->shown("Scan file"); }, 20s));
    program->shot("earlier-run-flange");
    // Left by the close box of the frame, which runs the Files menu's Exit.
    {
        int x, y, w, h;
        screen->geometry(main, x, y, w, h);
        screen->click(x + w - 10, y - 10);
    }
    if (asked()) {
        program->shot("earlier-run-exit-question");
        screen->keys({"n"});
    }
    ASSERT_TRUE(waitfor([&] { return !program->running(); }, 20s)) << "the earlier run did not end by its close box";
    const std::vector<fs::path> folders = {folder, home};
    auto found = [&](const std::string& name) {
        for (const fs::path& f : folders)
            if (fs::exists(f / name)) return f / name;
        return fs::path();
    };
    const fs::path recent = found("korvane.lst");
    ASSERT_FALSE(recent.empty()) << "the earlier run left no recent-files list";
    EXPECT_NE(readfile(recent).find("FLANGE.CAM"), std::string::npos) << readfile(recent);
    EXPECT_FALSE(found("KORVANE.TMP").empty()) << "the earlier run left no state file";
    for (const char* left : {"LUMETRA.TMP", "NEST.DAT", "BACKUP.NST", "N1.NC", "PNUM"}) EXPECT_FALSE(found(left).empty()) << left << " of the first day";

    phase("earlier run");
    // The second day.
    ASSERT_NO_FATAL_FAILURE(startagain());
    parkpointer();
    program->shot("second-run");
    std::vector<KorWalkStep> steps;
    auto walkitem = [&](std::size_t top, int downs, const std::string& name) {
        KorWalkStep s;
        s.item = name;
        parkpointer();
        const std::set<std::string> ids = shownids();
        const std::string files = korwalkfiles(folders);
        const std::string before = screen->dump(main);
        const std::string title = screen->tool({"xdotool", "getwindowname", main});
        screen->tool(menukeys(top, downs, true));
        // Whatever the item does shows within a few seconds: a window, the picture, a file. One
        // that runs nothing is given less: nothing is all it can show.
        waitfor([&] { return shownids() != ids || screen->dump(main) != before || korwalkfiles(folders) != files; },
                korwalkquiet.count(name) ? 1500ms : 5000ms);
        std::string shotname = name;
        std::replace_if(shotname.begin(), shotname.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '-');
        phase("  reaction");
        program->shot(shotname);
        phase("  shot");
        s.shown = shownids() != ids || screen->dump(main) != before;
        s.stuck = !backout(ids);
        phase("  backout");
        s.changed = korwalkfiles(folders) != files || screen->dump(main) != before ||
                    screen->tool({"xdotool", "getwindowname", main}) != title;
        if (s.stuck) program->shot(shotname + "-stuck");
        parkpointer();
        steps.push_back(s);
        return s;
    };

    // An open menu's rows as the screen shows it, separators left out.
    auto openrows = [&](std::size_t m) {
        screen->tool(menukeys(m, 0, false));
        // The menu maps a moment after the program took the keys, and is read once two
        // pictures of it agree: a menu still being painted shows rows that are not there.
        std::vector<KorWalkRow> rows;
        std::vector<uint32_t> previous;
        waitfor(
            [&] {
                const Picture p = dropped();
                const bool same = !p.pixels.empty() && p.pixels == previous;
                previous = p.pixels;
                return same && !(rows = korwalkrows(p)).empty();
            },
            5s);
        rows.erase(std::remove_if(rows.begin(), rows.end(), [](const KorWalkRow& r) { return r.separator; }), rows.end());
        return rows;
    };
    auto closemenu = [&] {
        const std::set<std::string> none;
        screen->tool({"xdotool", "key", "--delay", "40", "Escape", "Escape"});
        waitfor([&] { return dropped().pixels.empty(); }, 3s);
    };
    // The Downs that reach item i of an open menu, -1 when it is disabled.
    auto downsto = [](const std::vector<KorWalkRow>& rows, std::size_t i) {
        if (i >= rows.size() || !rows[i].enabled) return -1;
        int downs = 0;
        for (std::size_t j = 0; j < i; ++j) downs += rows[j].enabled;
        return downs;
    };

    // The recent drawing first, so that the items after it have the flange to work on: it is
    // drawn in red, no chooser asked.
    const std::vector<std::string>& files = korwalkbar[0].items;
    const std::size_t recentitem = std::find(files.begin(), files.end(), "recent drawing") - files.begin();
    {
        const std::vector<KorWalkRow> rows = openrows(0);
        program->shot("files-menu");
        closemenu();
        EXPECT_EQ(rows.size(), files.size()) << "Files: items shown, with the recent drawing and Exit";
        const int downs = rows.size() == files.size() ? downsto(rows, recentitem) : -1;
        ASSERT_GE(downs, 0) << "no recent drawing in the Files menu";
        walkitem(0, downs, "Files > recent drawing");
        int red = 0;
        waitfor(
            [&] {
                const Picture p = screen->grab(main);
                red = p.count(0, 80, p.width, p.height, [](uint32_t c) { return (c >> 16) > 0xC0 && ((c >> 8) & 0xFF) < 0x40 && (c & 0xFF) < 0x40; });
                return red > 2000;
            },
            10s);
        ASSERT_GT(red, 2000) << "the recent drawing is not drawn";
    }
    phase("second start and the recent drawing");
    // Every menu as the loaded drawing leaves it: its items, each enabled but those its menus
    // are built without.
    for (std::size_t m = 0; m < korwalkbar.size(); ++m) {
        const std::vector<std::string>& items = korwalkbar[m].items;
        const std::vector<KorWalkRow> rows = openrows(m);
        if (all) program->shot("menu-" + std::to_string(m + 1));
        closemenu();
        EXPECT_EQ(rows.size(), items.size()) << korwalkbar[m].title << ": items shown";
        for (std::size_t i = 0; i < items.size() && i < rows.size(); ++i) {
            const std::string name = korwalkbar[m].title + " > " + items[i];
            if (korwalkeither.count(name)) continue;
            EXPECT_EQ(rows[i].enabled, !korwalkdisabled.count(name)) << name << (rows[i].enabled ? " is enabled" : " is disabled");
        }
    }

    phase("every menu read");
    // Each item found again in its menu as it stands, an earlier item may have enabled another.
    for (std::size_t m = 0; m < korwalkbar.size() && program->running(); ++m) {
        const std::vector<std::string>& items = korwalkbar[m].items;
        for (std::size_t i = 0; i < items.size() && program->running(); ++i) {
            const std::string name = korwalkbar[m].title + " > " + items[i];
            if (name == "Files > recent drawing" || name == "Files > Exit" || korwalkleft.count(name)) continue;
            if (!all && !korwalksample.count(name)) continue;
            phase(name.c_str());
            const std::vector<KorWalkRow> rows = openrows(m);
            closemenu();
            phase("  menu read");
            EXPECT_EQ(rows.size(), items.size()) << korwalkbar[m].title << ": items shown before " << name;
            const int downs = rows.size() == items.size() ? downsto(rows, i) : -1;
            if (downs < 0) {
                EXPECT_TRUE(korwalkdisabled.count(name) || korwalkeither.count(name)) << name << " is disabled";
                continue;
            }
            const std::string title = screen->tool({"xdotool", "getwindowname", main});
            walkitem(m, downs, name);
            if (name == "Utility > Change Units") {
                // The title names the units the switch gave, at once: no later step refreshes it.
                const bool inch = title.find("Metric") != std::string::npos;
                std::string now = screen->tool({"xdotool", "getwindowname", main});
                EXPECT_NE(now.find(inch ? "Inch" : "Metric"), std::string::npos) << "the title after Change Units: " << now;
            }
        }
    }
    phase("items walked");
    ASSERT_TRUE(program->running()) << (steps.empty() ? std::string("the start") : steps.back().item) << " ended the program\n" << program->log();

    for (const KorWalkStep& s : steps) {
        if (std::getenv("CNC_WALK_LIST"))
            std::fprintf(stderr, "walked %s: %s%s%s\n", s.item.c_str(), s.shown ? "shown " : "", s.changed ? "changed " : "", s.stuck ? "STUCK" : "");
        if (korwalkquiet.count(s.item)) {
            EXPECT_FALSE(s.shown || s.changed) << s.item << " ran something";
        } else if (!korwalknothingthere.count(s.item)) {
            EXPECT_TRUE(s.shown || s.changed) << s.item << " shows nothing and changes nothing";
        }
        EXPECT_FALSE(s.stuck) << s.item << " does not give the window back";
    }

    // Exit, last: the Files menu's last item, Up from the first. The program may ask to save
    // the drawing first.
    screen->keys({"alt+f", "Up", "Return"});
    if (asked()) {
        program->shot("exit-question");
        screen->keys({"n"});
    }
    EXPECT_TRUE(waitfor([&] { return !program->running(); }, 20s)) << "Exit did not end the program";
}

}  // namespace
}  // namespace cnc::realx
