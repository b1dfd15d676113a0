// Every menu item of the CAD program chosen once by its keys in a real window, on a program
// folder used before: a machine list, and the recent-files list and state files that an earlier
// run of the program left there. Each item must show something (a window, a popup, a message,
// the drawing drawn otherwise) or change something (a file of the folders, the window), and give
// the window back to Escape, as a user backing out would. Exit comes last and ends the program.
// Each item keeps a picture of the screen in testresults/realx/<test>/.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "realx.h"

namespace cnc::realx {
namespace {

// The bar's menus and their items in the order the menus show them. The Files menu's recent
// drawing stands between Explorer and Exit. Constructs > Parametric, built disabled, is not
// shown at all: parametric parts come from the toolbar's PARA button.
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
    {"Language", {}},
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
// Items enabled by what was done before them: the undo ring's.
const std::set<std::string> korwalkeither = {"Erase > UNDO", "Erase > REDO"};
// Items the walk does not choose, each for its reason.
const std::map<std::string, std::string> korwalkleft = {
    // Starts the plotting program in place of this one: the window run of the hand-over does it.
    {"Program Path > Sarvik Verify", "leaves the program for the plotting program"},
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

struct KorWalkStep {
    std::string item;
    bool shown = false, changed = false, stuck = false;
};

class KorvaneMenuWalk : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        out = fs::path(CNC_REALX_OUT) / test;
        folder = out / "folder";
        screen = std::make_unique<Screen>();
    }
    void TearDown() override {
        korvane.reset();
        for (pid_t& p : started) stop(p);
        screen.reset();
    }
    // The CAD program started again in its folder, followed in place of the earlier one.
    void startagain() {
        started.push_back(spawn({(folder / "korvane").string()},
                                screen->env({"HOME=" + folder.string(), "QT_QPA_PLATFORM=xcb", "ASAN_OPTIONS=detect_leaks=0",
                                             "XDG_RUNTIME_DIR=" + folder.string()}),
                                (out / "korvane.log").string(), folder.string()));
        ASSERT_TRUE(waitfor([&] { return screen->shown("Korvane"); }, 60s)) << korvane->log();
        ASSERT_TRUE(waitfor([&] { return korvane->adopt("korvane"); }, 10s));
        main = screen->window("Korvane");
        korvane->settle();
    }
    std::set<std::string> shownids() {
        std::set<std::string> s;
        std::istringstream ids(screen->tool({"xdotool", "search", "--onlyvisible", "--name", "."}));
        for (std::string id; ids >> id;) s.insert(id);
        return s;
    }
    // The menu dropped from the bar: a window of the program's class just below the bar (a
    // dump of the root leaves it black, it has a visual of its own).
    Picture dropped() {
        std::istringstream ids(screen->tool({"xdotool", "search", "--onlyvisible", "--classname", "korvane"}));
        for (std::string id; ids >> id;) {
            int x, y, w, h;
            screen->geometry(id, x, y, w, h);
            if (id != main && y > 20 && y < 60 && h > 20 && w < 600) return screen->grab(id);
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
    // Backs out of what the item left up: Escape to its windows and to a wait in the drawing
    // window, the close box of a window that keeps up; true when the window came back.
    bool backout(const std::set<std::string>& before) {
        Picture last = screen->grab(main);
        for (int round = 0; round < 8; ++round) {
            if (!korvane->running()) return false;
            std::vector<std::string> extra;
            for (const std::string& id : shownids())
                if (!before.count(id)) extra.push_back(id);
            if (round >= 4 && !extra.empty()) {
                int x, y, w, h;
                screen->geometry(extra.front(), x, y, w, h);
                screen->click(x + w - 10, y - 10);
            } else {
                screen->tool({"xdotool", "key", "--delay", "40", "Escape", "Escape", "Escape"});
            }
            korvane->settle();
            const Picture now = screen->grab(main);
            if (extra.empty() && round >= 1 && now.pixels == last.pixels) return true;
            last = now;
        }
        return false;
    }

    fs::path out, folder;
    std::unique_ptr<Screen> screen;
    std::unique_ptr<Program> korvane;
    std::vector<pid_t> started;
    std::string main;
};

// CNC_WALK_LIST=1 lists what each item gave. Not run by default yet: the reading of a menu's
// rows from its picture still miscounts the Line menu once a drawing is loaded (12 rows of 11),
// and the Files menu loses its recent drawing and Exit once the list names a drawing; run it
// with --gtest_also_run_disabled_tests.
TEST_F(KorvaneMenuWalk, DISABLED_EveryItemOfTheCadProgramShowsOrChangesSomething) {
    // The folder's first use: the demo's batch writes its programs.
    korvane = std::make_unique<Program>(*screen, "korvane", folder, out, std::vector<std::string>{"--console", "AUTO", (folder / "DEMO.LST").string()});
    ASSERT_TRUE(waitfor([&] { return !korvane->running(); }, 60s)) << korvane->log();
    std::error_code ec;
    fs::remove(folder / "CHAIN", ec);
    // A machine list in place of the one setup: the demo table with a home folder of its own.
    const fs::path home = folder / "m1";
    fs::create_directories(home);
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string x = e.path().extension().string();
        if (e.is_regular_file() && (x == ".DAT" || x == ".PTH")) fs::copy_file(e.path(), home / e.path().filename(), fs::copy_options::overwrite_existing);
    }
    fs::remove(folder / "SETUP.DAT");
    std::ofstream(folder / "MACHINES.DAT", std::ios::binary) << " 2 ,SETUP.DAT,CONTROL.DAT," << home.string() << "/,Demo plasma,\r\n";

    // An earlier run: the flange restored by the chooser, the program left as a user leaves it.
    startagain();
    korvane->shot("earlier-run");
    screen->menu(1, 2);  // Restore
    ASSERT_TRUE(waitfor([&] { return screen->shown("Scan file"); }, 20s)) << korvane->log();
    screen->type((folder / "FLANGE.CAM").string());
    screen->keys({"Return"});
    ASSERT_TRUE(waitfor([&] { return !screen->shown("Scan file"); }, 20s));
    korvane->settle();
    korvane->shot("earlier-run-flange");
    // Left by the close box of the frame, which runs the Files menu's Exit.
    {
        int x, y, w, h;
        screen->geometry(main, x, y, w, h);
        screen->click(x + w - 10, y - 10);
    }
    if (!waitfor([&] { return !korvane->running(); }, 10s)) {
        korvane->shot("earlier-run-exit-question");
        screen->keys({"n"});
    }
    ASSERT_TRUE(waitfor([&] { return !korvane->running(); }, 20s)) << "the earlier run did not end by its close box";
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

    // The second day.
    startagain();
    korvane->shot("second-run");
    std::vector<KorWalkStep> steps;
    auto walkitem = [&](std::size_t top, int downs, const std::string& name) {
        KorWalkStep s;
        s.item = name;
        const std::set<std::string> ids = shownids();
        const std::string files = korwalkfiles(folders);
        const Picture before = screen->grab(main);
        screen->tool(menukeys(top, downs, true));
        korvane->settle();
        std::string shotname = name;
        std::replace_if(shotname.begin(), shotname.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '-');
        korvane->shot(shotname);
        s.shown = shownids() != ids || screen->grab(main).pixels != before.pixels;
        s.stuck = !backout(ids);
        s.changed = korwalkfiles(folders) != files || screen->grab(main).pixels != before.pixels;
        steps.push_back(s);
    };

    // An open menu's rows as the screen shows them, separators left out.
    auto openrows = [&](std::size_t m) {
        screen->tool(menukeys(m, 0, false));
        korvane->settle();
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
        screen->tool({"xdotool", "key", "--delay", "40", "Escape", "Escape"});
        korvane->settle();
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
        korvane->shot("files-menu");
        closemenu();
        EXPECT_EQ(rows.size(), files.size()) << "Files: items shown, with the recent drawing and Exit";
        const int downs = rows.size() == files.size() ? downsto(rows, recentitem) : -1;
        EXPECT_GE(downs, 0) << "no recent drawing in the Files menu";
        if (downs >= 0) {
            walkitem(0, downs, "Files > recent drawing");
        } else {
            screen->menu(1, 2);  // Restore, to go on with the flange
            ASSERT_TRUE(waitfor([&] { return screen->shown("Scan file"); }, 20s));
            screen->type((folder / "FLANGE.CAM").string());
            screen->keys({"Return"});
            ASSERT_TRUE(waitfor([&] { return !screen->shown("Scan file"); }, 20s));
            korvane->settle();
        }
        int red = 0;
        waitfor(
            [&] {
                const Picture p = screen->grab(main);
                red = p.count(0, 80, p.width, p.height, [](uint32_t c) { return (c >> 16) > 0xC0 && ((c >> 8) & 0xFF) < 0x40 && (c & 0xFF) < 0x40; });
                return red > 2000;
            },
            10s);
        EXPECT_GT(red, 2000) << "the flange is not drawn";
    }
    // Each item found again in its menu as it stands, an earlier item may have enabled another.
    for (std::size_t m = 0; m < korwalkbar.size() && korvane->running(); ++m) {
        const std::vector<std::string>& items = korwalkbar[m].items;
        for (std::size_t i = 0; i < items.size() && korvane->running(); ++i) {
            const std::string name = korwalkbar[m].title + " > " + items[i];
            if (name == "Files > recent drawing" || name == "Files > Exit" || korwalkleft.count(name)) continue;
            const std::vector<KorWalkRow> rows = openrows(m);
            if (i == 0) {
                EXPECT_EQ(rows.size(), items.size()) << korwalkbar[m].title << ": items shown";
            }
            const int downs = downsto(rows, i);
            if (downs < 0) {
                closemenu();
                EXPECT_TRUE(korwalkdisabled.count(name) || korwalkeither.count(name)) << name << " is disabled";
                continue;
            }
            EXPECT_FALSE(korwalkdisabled.count(name)) << name << " is enabled";
            closemenu();
            walkitem(m, downs, name);
        }
    }
    ASSERT_TRUE(korvane->running()) << (steps.empty() ? std::string("the start") : steps.back().item) << " ended the program\n" << korvane->log();

    for (const KorWalkStep& s : steps) {
        if (std::getenv("CNC_WALK_LIST"))
            std::fprintf(stderr, "walked %s: %s%s%s\n", s.item.c_str(), s.shown ? "shown " : "", s.changed ? "changed " : "", s.stuck ? "STUCK" : "");
        EXPECT_TRUE(s.shown || s.changed) << s.item << " shows nothing and changes nothing";
        EXPECT_FALSE(s.stuck) << s.item << " does not give the window back";
    }

    // Exit, last: the program may ask to save the drawing first.
    if (!korvane->running()) return;
    const std::vector<KorWalkRow> rows = openrows(0);
    closemenu();
    const int exitdowns = rows.size() == files.size() ? downsto(rows, files.size() - 1) : -1;
    EXPECT_GE(exitdowns, 0) << "no Exit in the Files menu";
    if (exitdowns < 0) return;
    screen->tool(menukeys(0, exitdowns, true));
    if (!waitfor([&] { return !korvane->running(); }, 10s)) {
        korvane->shot("exit-question");
        screen->keys({"n"});
    }
    EXPECT_TRUE(waitfor([&] { return !korvane->running(); }, 20s)) << "Exit did not end the program";
}

}  // namespace
}  // namespace cnc::realx
