// The nesting program in a real window, run as a person runs it on its second day (the three
// programs' batches ran in its folder the day before, and their nest is retrieved first): the
// demo cut list opened by the File Cut List menu and its chooser, nested by the toolbar's Start,
// both plates looked at, the plates' programs written by Generate Output beside the first day's,
// the nest saved and retrieved, the program left by Exit. Each step keeps a picture of the
// screen in testresults/realx/<test>/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "../support/ncsim.h"
#include "realx.h"

namespace cnc::realx {
namespace {

// The menu bar's menus from 1; items count the enabled ones only, as the keys walk them.
constexpr int lumcutlistmenu = 1, lumnestsmenu = 2, lumviewmenu = 5, lumoutputmenu = 6;

bool lumwhite(uint32_t c) { return c == 0xFFFFFF; }
// Text in white, its edges smoothed towards the black back.
bool lumlight(uint32_t c) { return (c >> 16) > 0xA0 && ((c >> 8) & 0xFF) > 0xA0 && (c & 0xFF) > 0xA0; }
// The plate's outline: the plate pen, pure blue.
bool lumblue(uint32_t c) { return (c >> 16) < 0x30 && ((c >> 8) & 0xFF) < 0x30 && (c & 0xFF) > 0xC0; }

class LumetraWindow : public RealWindowTest {
protected:
    void SetUp() override {
        RealWindowTest::SetUp();
        // The folder as the first day left it: the three programs' batches ran there.
        program = std::make_unique<Program>(*screen, "lumetra", folder, out, std::vector<std::string>{}, std::vector<std::string>{},
                                            [&](const fs::path& f) { usedfolder(f, out / "firstday.log"); });
        ASSERT_TRUE(waitfor([&] { return screen->shown("Lumetra"); }, 60s)) << program->log();
        main = screen->window("Lumetra");
        program->settle();
    }
    void menu(int top, int item) { screen->menu(top, item); }
    // A question of the program: a message box under the program's own caption.
    // Keys go to it only once the program is quiet again: on a loaded machine a key sent as the
    // box maps can reach the main window instead.
    bool asks() {
        const bool up = waitfor([&] { return shownwindows("Lumetra") >= 2; }, 20s);
        if (up) {
            asked = screen->windowids("Lumetra");
            asked.erase(std::remove(asked.begin(), asked.end(), main), asked.end());
            program->settle();
        }
        return up;
    }
    // The box asks() saw is gone: the next question may already stand in its place.
    bool answered() {
        return waitfor(
            [&] {
                const std::vector<std::string> now = screen->windowids("Lumetra");
                if (now.size() == 1) return true;
                for (const std::string& id : asked)
                    if (std::find(now.begin(), now.end(), id) != now.end()) return false;
                return true;
            },
            20s);
    }
    std::vector<std::string> asked;
    void click(const std::string& window, int x, int y) {
        int wx, wy, ww, wh;
        screen->geometry(window, wx, wy, ww, wh);
        screen->click(wx + x, wy + y);
    }

    // What the nest window shows: the plate's box, the white of the parts on it, white where
    // nothing of the nest belongs (the bands just above and below the plate, clear of the
    // navigator and the panel), and the white text of the information panel and of the plate
    // navigator.
    struct view {
        Box plate;
        int parts = 0, stray = 0, panel = 0, navigator = 0;
        int width = 0, height = 0;
    };
    view look() {
        const Picture p = screen->grab(main);
        view v;
        v.width = p.width, v.height = p.height;
        // The drawing window begins below the menu bar and the toolbar.
        constexpr int top = 62;
        v.plate = boxof(p, lumblue, top);
        if (!v.plate.found) return v;
        v.parts = p.count(v.plate.x0 + 2, v.plate.y0 + 2, v.plate.x1 - 1, v.plate.y1 - 1, lumwhite);
        v.stray = p.count(200, top + 70, p.width, v.plate.y0 - 2, lumwhite) + p.count(0, v.plate.y1 + 2, p.width - 260, v.plate.y1 + 16, lumwhite);
        v.panel = p.count(p.width - 250, p.height - 200, p.width, p.height, lumlight);
        v.navigator = p.count(0, top, 190, top + 30, lumlight);
        return v;
    }
    static std::string told(const view& v) {
        return "plate " + std::to_string(v.plate.x0) + "," + std::to_string(v.plate.y0) + " to " + std::to_string(v.plate.x1) + "," +
               std::to_string(v.plate.y1) + ", parts " + std::to_string(v.parts) + ", stray " + std::to_string(v.stray) + ", panel " +
               std::to_string(v.panel) + ", navigator " + std::to_string(v.navigator);
    }
    // The plate fitted to the window: wholly inside it and filling it one way.
    static void fitted(const view& v, const std::string& when) {
        ASSERT_TRUE(v.plate.found) << when << ": no plate";
        EXPECT_GE(v.plate.x0, 0) << when;
        EXPECT_LT(v.plate.x1, v.width) << when;
        EXPECT_LT(v.plate.y1, v.height) << when;
        const bool wide = v.plate.x1 - v.plate.x0 > v.width * 8 / 10, high = v.plate.y1 - v.plate.y0 > (v.height - 62) * 7 / 10;
        EXPECT_TRUE(wide || high) << when << ": " << told(v);
    }
    // A plate with the demo's four flanges, each drawn whole and nothing beside them.
    static void fourflanges(const view& v, const std::string& which) {
        ASSERT_TRUE(v.plate.found) << which;
        EXPECT_GT(v.parts, 4000) << which << ": " << told(v);
        EXPECT_LT(v.stray, 20) << which << ": lines off the nest, " << told(v);
        EXPECT_GT(v.panel, 150) << which << ": the information panel, " << told(v);
        EXPECT_GT(v.navigator, 20) << which << ": the plate navigator, " << told(v);
    }

    std::string main;
};

// Centres of the arcs of radius r a word-address program cuts, each once (absolute moves).
std::vector<ncsim::point> lumarccentres(const std::vector<std::string>& program, double r) {
    std::vector<ncsim::point> found;
    ncsim::point at;
    int g = 0;
    for (const std::string& line : program) {
        if (line.empty() || line[0] == '(' || line[0] == '%') continue;
        std::map<char, double> w;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c < 'A' || c > 'Z') continue;
            char* end = nullptr;
            const double v = std::strtod(line.c_str() + i + 1, &end);
            if (end == line.c_str() + i + 1) continue;
            if (c == 'G' && v >= 0 && v <= 3) g = static_cast<int>(v);
            w[c] = v;
            i = static_cast<std::size_t>(end - line.c_str()) - 1;
        }
        const ncsim::point to{w.count('X') ? w['X'] : at.x, w.count('Y') ? w['Y'] : at.y};
        if ((g == 2 || g == 3) && (w.count('I') || w.count('J'))) {
            const ncsim::point c{at.x + w['I'], at.y + w['J']};
            const bool known = std::any_of(found.begin(), found.end(), [&](ncsim::point f) { return ncsim::gap(f, c) < 0.5; });
            if (std::abs(ncsim::gap(at, c) - r) < 0.5 && !known) found.push_back(c);
        }
        at = to;
    }
    return found;
}

// Start, idle, open the demo cut list, nest it by the toolbar's Start, look at both plates and
// auto-scale the second, write their programs, save and retrieve the nest, exit. The plate is fitted from the start; the
// flanges show as arcs on both plates with the information panel and the plate navigator; every
// program runs on the machine simulator over the flanges it cuts; the retrieved nest shows again.
TEST_F(LumetraWindow, TheDemoCutListNestedOnTwoPlatesWrittenSavedAndRetrieved) {
    program->shot("start");
    {
        const long before = program->ticks();
        std::this_thread::sleep_for(4s);
        EXPECT_LE(program->ticks() - before, 8) << "clock ticks in 4 s idle (2 % is 8)";
    }
    fitted(look(), "at start-up");

    // The nest the first day's batch kept beside its programs, retrieved: both plates with
    // their four flanges, as that batch nested them.
    menu(lumnestsmenu, 6);  // Retrieve Nest
    ASSERT_TRUE(waitfor([&] { return screen->shown("Nest layout file") || shownwindows("Lumetra") >= 2; }, 20s)) << program->log();
    if (!screen->shown("Nest layout file")) {
        ASSERT_TRUE(asks());
        program->shot("first-day-discard");
        screen->keys({"y"});
        ASSERT_TRUE(appears("Nest layout file"));
    }
    program->settle();
    screen->type("BACKUP.NST");
    screen->keys({"Return"});
    ASSERT_TRUE(asks()) << "Accept";
    program->shot("first-day-nest-accept");
    screen->keys({"y"});
    ASSERT_TRUE(answered());
    EXPECT_TRUE(waitfor([&] { return look().parts > 4000; }, 20s)) << told(look());
    program->settle();
    program->shot("first-day-nest");
    fourflanges(look(), "the first day's nest");

    menu(lumcutlistmenu, 2);  // Open Cutlist: the retrieved nest may be given up first
    ASSERT_TRUE(waitfor([&] { return screen->shown("Nest parts list") || shownwindows("Lumetra") >= 2; }, 20s)) << program->log();
    if (!screen->shown("Nest parts list")) {
        ASSERT_TRUE(asks());
        program->shot("cut-list-discard");
        screen->keys({"y"});
    }
    ASSERT_TRUE(appears("Nest parts list")) << program->log();
    screen->type("NESTDEMO.LST");
    screen->keys({"Return"});
    ASSERT_TRUE(appears("Cutlist ")) << "the parts list of the cut list";
    program->shot("parts-list");
    click(screen->window("Cutlist "), 992, 745);  // View Nest
    ASSERT_TRUE(waitfor([&] { return !screen->shown("Cutlist "); }, 20s));
    program->settle();
    program->shot("empty-plate");
    {
        const view v = look();
        fitted(v, "the cut list's plate");
        EXPECT_LT(v.parts, 50) << "nothing nested yet: " << told(v);
    }

    // The toolbar's Start button; the nest asks its cutting order once it has nested.
    {
        int x, y, w, h;
        screen->geometry(main, x, y, w, h);
        screen->click(x + 272, y + 38);
    }
    ASSERT_TRUE(waitfor([&] { return look().parts > 4000; }, 30s)) << told(look());
    program->settle();
    program->shot("nested-order-asked");
    screen->keys({"Down", "Return"});  // Columns
    program->settle();
    program->shot("plate-2-after-start");
    fourflanges(look(), "plate 2 after Start");

    menu(lumnestsmenu, 3);  // First
    program->settle();
    program->shot("plate-1");
    fourflanges(look(), "plate 1");
    menu(lumnestsmenu, 1);  // Next
    program->settle();
    program->shot("plate-2");
    fourflanges(look(), "plate 2");
    menu(lumviewmenu, 6);  // Auto-scale
    program->settle();
    program->shot("plate-2-auto-scaled");
    fitted(look(), "auto-scaled");
    fourflanges(look(), "plate 2 auto-scaled");

    // Generate Output: the order again, no plot, no moved entries, then per plate its program
    // number, its file and the output's message; at the end no verification.
    menu(lumoutputmenu, 3);
    program->settle();
    if (shownwindows("Lumetra") < 2) {
        program->shot("output-order");
        screen->keys({"Down", "Return"});
    }
    ASSERT_TRUE(asks()) << "Plot all nests";
    program->shot("plot-all-nests");
    screen->keys({"n"});
    ASSERT_TRUE(answered());
    ASSERT_TRUE(asks()) << "Move entry positions";
    screen->keys({"n"});
    // The programs this output writes: the first day's stay as they were, beside them.
    std::map<fs::path, std::string> firstday;
    for (const auto& e : fs::directory_iterator(program->folder))
        if (e.path().extension() == ".NC") firstday[e.path()] = readfile(e.path());
    ASSERT_GE(firstday.size(), 2u) << "the first day's nest programs";
    auto programs = [&] {
        std::vector<fs::path> nc;
        for (const auto& e : fs::directory_iterator(program->folder))
            if (e.path().extension() == ".NC" && !firstday.count(e.path())) nc.push_back(e.path());
        std::sort(nc.begin(), nc.end());
        return nc;
    };
    for (std::size_t plate = 1; plate <= 2; ++plate) {
        ASSERT_TRUE(appears("Enter single number")) << "plate " << plate;
        screen->keys({"Return"});  // program number
        ASSERT_TRUE(appears("Save file")) << "plate " << plate;
        if (plate == 1) program->shot("program-file");
        screen->keys({"Return"});
        ASSERT_TRUE(waitfor([&] { return programs().size() == plate && !screen->shown("Save file"); }, 20s)) << "plate " << plate;
        program->settle();
        screen->keys({"Return"});  // the output's message waits for a key
    }
    ASSERT_TRUE(asks()) << "Verify";
    program->shot("verify-question");
    screen->keys({"n"});
    ASSERT_TRUE(answered());

    // Each program cuts its plate's four flanges, each where its outline's centre is, on the
    // simulator over the flange's own contours: every contour once and whole, pierces on lead-ins
    // off the part, arcs on their circles, holes before the outline.
    const std::vector<ncsim::contour> flange = ncsim::contoursofcam(readfile(program->folder / "FLANGE.CAM"));
    ASSERT_EQ(flange.size(), 8u);
    double outer = 0;
    ncsim::point centre;
    for (const ncsim::contour& c : flange)
        if (c.size() >= 1 && std::abs(c.front().kind) == 2 && ncsim::gap(c.front().a, c.front().c) > outer) {
            outer = ncsim::gap(c.front().a, c.front().c);
            centre = c.front().c;
        }
    const std::vector<fs::path> written = programs();
    ASSERT_EQ(written.size(), 2u);
    for (const auto& [file, text] : firstday) EXPECT_EQ(readfile(file), text) << file << " of the first day was written over";
    for (const fs::path& file : written) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<std::string> program = textlines(readfile(file));
        const std::vector<ncsim::point> placed = lumarccentres(program, outer);
        ASSERT_EQ(placed.size(), 4u) << "flange outlines cut";
        std::vector<ncsim::contour> drawing;
        for (const ncsim::point at : placed) {
            EXPECT_TRUE(at.x > outer - 1 && at.x < 600 - outer + 1 && at.y > outer - 1 && at.y < 300 - outer + 1) << at.x << "," << at.y;
            for (ncsim::contour c : flange) {
                for (ncsim::element& e : c)
                    for (ncsim::point* q : {&e.a, &e.b, &e.c}) q->x += at.x - centre.x, q->y += at.y - centre.y;
                drawing.push_back(c);
            }
        }
        ncsim::machine m;  // at the plate's corner, the program's origin
        const std::vector<ncsim::finding> found = ncsim::check(drawing, program, m);
        EXPECT_TRUE(ncsim::faultless(found)) << ncsim::describe(found);
    }

    // Save Nest, then Retrieve Nest: the shown nest given up, the saved layout read and taken.
    menu(lumnestsmenu, 5);
    ASSERT_TRUE(appears("Save Nest file"));
    screen->keys({"ctrl+a"});
    screen->type("DEMONEST.NST");
    screen->keys({"Return"});
    const fs::path layout = program->folder / "DEMONEST.NST";
    ASSERT_TRUE(waitfor([&] { return fs::exists(layout) && !screen->shown("Save Nest file"); }, 20s));
    program->settle();
    program->shot("nest-saved");
    menu(lumnestsmenu, 6);
    ASSERT_TRUE(asks()) << "Discard current file data";
    screen->keys({"y"});
    ASSERT_TRUE(appears("Nest layout file"));
    program->shot("retrieve-chooser");
    screen->type("DEMONEST.NST");
    screen->keys({"Return"});
    ASSERT_TRUE(asks()) << "Accept";
    program->shot("retrieved-accept");
    screen->keys({"y"});
    ASSERT_TRUE(answered());
    program->settle();
    program->shot("retrieved");
    fourflanges(look(), "the retrieved nest");
    menu(lumnestsmenu, 3);  // First
    program->settle();
    program->shot("retrieved-plate-1");
    fourflanges(look(), "plate 1 of the retrieved nest");

    // Nests > Plate Data over the retrieved nest, left by Done: the window stays the nesting
    // program's, its title and its menus (the Exit below is chosen through them).
    screen->keys({"alt+f", "Right"});
    program->settle();
    program->shot("nests-menu");
    screen->keys({"Up", "Up", "Up", "Up", "Return"});  // from the first item round to Plate Data
    ASSERT_TRUE(appears("Plates List")) << "Plate Data";
    program->shot("plates-list");
    click(screen->window("Plates List"), 660, 442);  // Done
    ASSERT_TRUE(waitfor([&] { return !screen->shown("Plates List"); }, 20s));
    // The nest is drawn again on its plate: waited for, not taken from a quiet moment.
    EXPECT_TRUE(waitfor([&] { return look().parts > 4000; }, 20s)) << told(look());
    program->shot("plate-data-done");
    {
        std::string title = screen->tool({"xdotool", "getwindowname", main});
        EXPECT_EQ(title.rfind("Lumetra", 0), 0u) << title;
        EXPECT_EQ(title.find("Korvane"), std::string::npos) << title;
    }
    fourflanges(look(), "the nest after Plate Data");

    // Exit is the File Cut List menu's last item: Up from the first; the nest asks first.
    const fs::path state = program->folder / "LUMETRA.TMP";
    fs::remove(state);
    screen->keys({"alt+f", "Up", "Return"});
    ASSERT_TRUE(asks()) << "Exit nesting";
    program->shot("exit-question");
    screen->keys({"y"});
    EXPECT_TRUE(waitfor([&] { return !program->running(); }, 20s)) << "Exit did not end the program";
    EXPECT_EQ(program->status, 0) << program->log();
    EXPECT_TRUE(fs::exists(state)) << "no state file after Exit";
}

}  // namespace
}  // namespace cnc::realx
