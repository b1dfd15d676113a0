// The plotting program in a real window, run as a person runs it, in a folder where the three
// programs' batches ran the day before: the CAD program hands it the flange's NC program, and
// then its menus by their keys, its choosers answered by typed names, its editor by keys. Each
// step keeps a picture of the screen in testresults/realx/<test>/.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "../support/ncsim.h"
#include "realx.h"

namespace cnc::realx {
namespace {

// The plotting program's menus in the order the window shows them, from 1; items count the
// enabled ones only, as the keys walk them (NC Utilities: Convert to DXF is the sixth).
constexpr int ncfilemenu = 1, ncutilitiesmenu = 2;
constexpr int scanitem = 1, costitem = 4, listitem = 5, exititem = 7, todxfitem = 6;

bool sarviklit(uint32_t c) { return ((c >> 16) & 0xFF) > 0x90 || ((c >> 8) & 0xFF) > 0x90 || (c & 0xFF) > 0x90; }

class SarvikWindow : public RealWindowTest {
protected:
    // The CAD program started on the demo flange writes its NC program and hands it over; the
    // plotting program it starts is followed from then on.
    void handover() {
        // The folder as the first day left it: the three programs' batches ran there, the
        // flange's program among the batch's.
        program = std::make_unique<Program>(*screen, "korvane", folder, out, std::vector<std::string>{"FLANGE.CAM"}, std::vector<std::string>{},
                                            [&](const fs::path& f) { usedfolder(f, out / "firstday.log"); });
        ASSERT_TRUE(waitfor([&] { return screen->shown("Korvane"); }, 60s)) << program->log();
        program->settle();
        // Program Path > Output NC code, the proposed FLANGE.NC (the batch's, written over),
        // program number 1, no rapid at the start, the output's message line, then yes to the
        // verification.
        menu(14, 5);
        ASSERT_TRUE(appears("Save file"));
        screen->keys({"Return"});
        ASSERT_TRUE(waitfor([&] { return screen->shown("Enter single number") || shownwindows("Korvane") >= 2; }, 20s));
        if (!screen->shown("Enter single number")) {
            program->settle();
            program->shot("overwrite-first-day");
            screen->keys({"y"});
        }
        ASSERT_TRUE(appears("Enter single number"));
        screen->keys({"Return"});
        ASSERT_TRUE(waitfor([&] { return shownwindows("Korvane") >= 2; }, 20s));
        screen->keys({"n"});
        ASSERT_TRUE(waitfor([&] { return fs::exists(program->folder / "FLANGE.NC") && shownwindows("Korvane") == 1; }, 20s));
        program->settle();
        screen->keys({"Return"});
        ASSERT_TRUE(waitfor([&] { return shownwindows("Korvane") >= 2; }, 20s)) << "no question to leave for the verification";
        screen->keys({"y"});
        ASSERT_TRUE(appears("Sarvik")) << program->log();
        ASSERT_TRUE(waitfor([&] { return program->adopt("sarvik"); }, 10s));
        program->settle();
    }
    void menu(int top, int item) { screen->menu(top, item); }
    // The plot in the main window: the box of its lit pixels below the menu bar.
    Box plotbox() {
        const Picture p = screen->grab(screen->window("Sarvik"));
        width = p.width, height = p.height;
        return boxof(p, sarviklit, 40);
    }
    // Fitted: the whole plot inside the window, filling most of it one way.
    void expectfitted(const std::string& step) {
        Box b;
        ASSERT_TRUE(waitfor([&] { b = plotbox(); return b.found && b.x1 - b.x0 > width / 3; }, 20s)) << step << ": nothing plotted";
        EXPECT_GT(b.x0, 0) << step;
        EXPECT_LT(b.x1, width - 1) << step;
        EXPECT_GT(b.y0, 40) << step;
        EXPECT_LT(b.y1, height - 1) << step;
        EXPECT_TRUE(b.x1 - b.x0 > width * 6 / 10 || b.y1 - b.y0 > height * 6 / 10) << step << ": not fitted to the window";
    }
    // A program chosen by its typed name in the chooser the command opens.
    void choose(const std::string& title, const std::string& name) {
        ASSERT_TRUE(appears(title)) << program->log();
        screen->type(name);
        screen->keys({"Return"});
        ASSERT_TRUE(gone(title));
    }
    // The chooser's Cancel button, at its lower right.
    void cancelchooser(const std::string& title) {
        ASSERT_TRUE(appears(title));
        int x, y, w, h;
        screen->geometry(screen->window(title), x, y, w, h);
        screen->click(x + w - 60, y + h - 24);
        ASSERT_TRUE(gone(title));
    }
    // Waiting for the next file: a key goes on to the chooser again.
    void nextfile(const std::string& title) {
        program->settle();
        screen->keys({"space"});
        ASSERT_TRUE(appears(title));
    }

    int width = 0, height = 0;
};

// The flange's program handed over by the CAD program is plotted fitted, edited in the editor
// the hand-over opens (one line changed and saved), then scanned, costed and listed, converted
// to DXF, and the program is left by NC File > Exit, which writes its state.
TEST_F(SarvikWindow, TheHandedOverProgramEditedVerifiedConvertedAndLeftByExit) {
    ASSERT_NO_FATAL_FAILURE(handover());
    program->shot("handed-over");
    expectfitted("the handed-over plot");
    {
        // The menu bar over the plot: a light strip along the window's top.
        const Picture p = screen->grab(screen->window("Sarvik"));
        const int bar = p.count(0, 4, p.width, 14, [](uint32_t c) { return (c >> 16) > 0xC0 && ((c >> 8) & 0xFF) > 0xC0 && (c & 0xFF) > 0xC0; });
        EXPECT_GT(bar, p.width * 10 / 2) << "no menu bar while the handed-over program is shown";
    }

    // A key leaves the plot for the editor; the ninth line's name of the programmer is changed.
    screen->keys({"space"});
    ASSERT_TRUE(appears("Sarvik NC Editor"));
    program->settle();
    program->shot("editor");
    const fs::path nc = program->folder / "FLANGE.NC";
    std::vector<std::string> expected = textlines(readfile(nc));
    ASSERT_GE(expected.size(), 9u);
    ASSERT_EQ(expected[8], "( PROGRAMMER DEMO )");
    expected[8] = "( PROGRAMMER TEST )";
    for (int i = 0; i < 8; ++i) screen->keys({"Down"});
    for (int i = 0; i < 13; ++i) screen->keys({"Right"});
    screen->keys({"Delete", "Delete", "Delete", "Delete"});
    screen->type("TEST");
    program->settle();
    program->shot("line-changed");
    // Escape asks what to do with the change in a popup: Exit, its second choice, saves and
    // leaves; the program is there already, so the next popup offers Overwrite first. Both are
    // answered by keys, as a person at the keyboard answers them, the pointer resting where
    // the popup opens.
    screen->tool({"xdotool", "mousemove", "400", "300"});
    screen->keys({"Escape"});
    program->settle();
    program->shot("editor-exit-choice");
    screen->keys({"Down", "Down"});
    program->settle();
    program->shot("editor-exit-moved");
    screen->keys({"Return"});
    program->settle();
    program->shot("overwrite-choice");
    screen->keys({"Down", "Return"});
    const bool left = gone("Sarvik NC Editor");
    program->shot("editor-left");
    ASSERT_TRUE(left);
    EXPECT_TRUE(waitfor([&] { return textlines(readfile(nc)) == expected; }, 10s)) << "the saved program is not what was typed";

    // "View other files": yes, and the banner.
    ASSERT_TRUE(waitfor([&] { return shownwindows("Sarvik") >= 2; }, 20s)) << "no View other files question";
    program->shot("view-other-files");
    screen->keys({"y"});
    ASSERT_TRUE(waitfor([&] { return shownwindows("Sarvik") == 1; }, 20s));
    program->settle();
    program->shot("banner");
    {
        const long before = program->ticks();
        std::this_thread::sleep_for(5s);
        EXPECT_LE(program->ticks() - before, 10) << "clock ticks in 5 s idle (2 % is 10)";
    }

    // Scan: the file chosen, read through and plotted fitted; a key, Cancel, and the offer to
    // edit the program scanned: no.
    const std::string verify = "FANUC Component to be verified";
    menu(ncfilemenu, scanitem);
    choose(verify, "FLANGE.NC");
    program->settle();
    program->shot("scanned");
    expectfitted("the scan");
    // The wait after the plot: zoom and pan keys act on the plot and the wait goes on, no
    // chooser opens; a key that is none of them then leads on to the next file.
    for (const char* key : {"KP_Add", "Left", "Page_Up"}) {
        const std::string id = screen->window("Sarvik");
        const std::vector<uint32_t> was = screen->grab(id).pixels;
        screen->keys({key});
        EXPECT_TRUE(waitfor([&] { return screen->grab(id).pixels != was; }, 10s)) << key << " did not change the plot";
        program->settle();
        program->shot(std::string("view-key-") + key);
        EXPECT_FALSE(screen->shown(verify)) << key << " ended the wait: the next-file chooser opened";
    }
    // Escape in the chooser is its Cancel, as the button is.
    nextfile(verify);
    screen->keys({"Escape"});
    ASSERT_TRUE(gone(verify)) << "Escape left the chooser open";
    ASSERT_TRUE(waitfor([&] { return shownwindows("Sarvik") >= 2; }, 20s)) << "no question to edit the program scanned";
    program->shot("edit-question");
    screen->keys({"n"});
    ASSERT_TRUE(waitfor([&] { return shownwindows("Sarvik") == 1; }, 20s));

    // Cost: the plot and the costing of the program, left by the costing's Exit button.
    menu(ncfilemenu, costitem);
    choose(verify, "FLANGE.NC");
    ASSERT_TRUE(appears("NC Profile Costing"));
    program->shot("costed");
    {
        int x, y, w, h;
        screen->geometry(screen->window("NC Profile Costing"), x, y, w, h);
        screen->click(x + w - 64, y + 20);
        ASSERT_TRUE(gone("NC Profile Costing"));
    }
    expectfitted("the cost");
    nextfile(verify);
    cancelchooser(verify);

    // List: the listing of every move in the preview, closed by its close box.
    menu(ncfilemenu, listitem);
    choose(verify, "FLANGE.NC");
    ASSERT_TRUE(appears("Sarvik Print Preview"));
    program->shot("listing");
    {
        int x, y, w, h;
        screen->geometry(screen->window("Sarvik Print Preview"), x, y, w, h);
        screen->click(x + w - 10, y - 10);
        ASSERT_TRUE(gone("Sarvik Print Preview"));
    }
    expectfitted("the listing");
    nextfile(verify);
    cancelchooser(verify);

    // Convert to DXF: the program chosen, the DXF save proposing its name; the DXF loads whole
    // in the CAD program's reader and holds the flange's circles: six holes of radius 6, the
    // bore of 40 and the outline of 75, each swept once round.
    const fs::path dxf = program->folder / "FLANGE.DXF";
    menu(ncutilitiesmenu, todxfitem);
    choose("FANUC Component to be converted to DXF", "FLANGE.NC");
    ASSERT_TRUE(waitfor([&] { return screen->shown("Save file") || screen->shown("DXF save filename"); }, 20s));
    program->shot("dxf-save");
    screen->keys({"Return"});
    ASSERT_TRUE(waitfor([&] { return fs::exists(dxf); }, 20s)) << program->log();
    program->settle();
    program->shot("dxf-written");
    EXPECT_EQ(screen->window("Sarvik").empty(), false) << "the window keeps its caption";
    {
        int status = -1;
        capture({(program->folder / "korvane").string(), "--console", dxf.string()}, environment({"HOME=" + program->folder.string(), "ASAN_OPTIONS=detect_leaks=0"}), &status);
        EXPECT_EQ(status, 0) << "the DXF reader left part of the drawing out";
    }
    std::map<long, double> sweep;  // degrees swept per radius in hundredths of a millimetre
    {
        const std::vector<std::string> l = textlines(readfile(dxf));
        auto trim = [](std::string t) {
            t.erase(0, t.find_first_not_of(' '));
            t.erase(t.find_last_not_of(' ') + 1);
            return t;
        };
        for (std::size_t i = 0; i + 1 < l.size(); i += 2) {
            const std::string name = trim(l[i + 1]);
            if (trim(l[i]) != "0" || (name != "ARC" && name != "CIRCLE")) continue;
            const bool circle = name == "CIRCLE";
            double r = 0, a0 = 0, a1 = 360;
            for (std::size_t j = i + 2; j + 1 < l.size() && trim(l[j]) != "0"; j += 2) {
                const int code = std::atoi(l[j].c_str());
                const double v = std::atof(l[j + 1].c_str());
                if (code == 40) r = v;
                if (code == 50 && !circle) a0 = v;
                if (code == 51 && !circle) a1 = v;
            }
            double d = a1 - a0;
            while (d <= 0) d += 360;
            sweep[std::lround(r * 100)] += d;
        }
    }
    EXPECT_NEAR(sweep[600], 6 * 360.0, 1) << "the holes";
    EXPECT_NEAR(sweep[4000], 360.0, 1) << "the bore";
    EXPECT_NEAR(sweep[7500], 360.0, 1) << "the outline";

    // Exit writes the state for the next start and ends the program.
    std::error_code ec;
    fs::remove(program->folder / "SARVIK.TMP", ec);
    menu(ncfilemenu, exititem);
    EXPECT_TRUE(waitfor([&] { return !program->running(); }, 20s)) << "NC File > Exit";
    EXPECT_TRUE(fs::exists(program->folder / "SARVIK.TMP"));
}

// The close box while the handed-over program is shown ends the program as NC File > Exit
// does: the state for the next start is written.
TEST_F(SarvikWindow, TheHandOverLeftByTheCloseBoxWritesTheState) {
    ASSERT_NO_FATAL_FAILURE(handover());
    std::error_code ec;
    fs::remove(program->folder / "SARVIK.TMP", ec);
    expectfitted("the handed-over plot");
    int x, y, w, h;
    screen->geometry(screen->window("Sarvik"), x, y, w, h);
    screen->click(x + w - 10, y - 10);
    EXPECT_TRUE(waitfor([&] { return !program->running(); }, 20s)) << "the close box";
    EXPECT_TRUE(fs::exists(program->folder / "SARVIK.TMP"));
}

// The demo program translated in the window by a translation file of two machines: the demo
// table and a second one of the same control writing ".TAP" programs into a folder of its own.
// The translation runs on the machine simulator over the flange's drawing; Exit writes the state.
TEST_F(SarvikWindow, TheDemoProgramTranslatedByTheTranslationFile) {
    // The demo programs, written by the first day's batches in the folder.
    program = std::make_unique<Program>(*screen, "korvane", folder, out, std::vector<std::string>{"--version"}, std::vector<std::string>{},
                                        [&](const fs::path& f) { usedfolder(f, out / "firstday.log"); });
    ASSERT_TRUE(waitfor([&] { return !program->running(); }, 60s)) << program->log();
    ASSERT_TRUE(fs::exists(folder / "FLANGE.NC"));
    // A machine list in place of the one setup: the demo table as machine 1, the second as 2.
    ASSERT_NO_FATAL_FAILURE(twotables(folder));

    startbeside("sarvik");
    ASSERT_TRUE(waitfor([&] { return screen->shown("Sarvik"); }, 60s)) << readfile(out / "sarvik.log");
    ASSERT_TRUE(waitfor([&] { return program->adopt("sarvik"); }, 10s));
    program->settle();
    program->shot("machine-list");

    // NC Profile > Translate NC (Change NC enabled by the list comes first); the dialog's Restore
    // loads the translation file, Continue goes on to the programs.
    menu(3, 4);
    ASSERT_TRUE(appears("ZudoZEZU")) << readfile(out / "sarvik.log");
    program->settle();
    int x, y, w, h;
    screen->geometry(screen->window("ZudoZEZU"), x, y, w, h);
    program->shot("translation-dialog");
    // The dialog whole on the screen, its buttons along its foot.
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + w, 1280);
    EXPECT_LE(y + h, 900);
    screen->click(x + 136, y + 402);  // Restore
    ASSERT_TRUE(appears("Load translation file"));
    // The file named with its whole path, from another folder than the one shown.
    screen->type((folder / "DEMO.TRN").string());
    screen->keys({"Return"});
    ASSERT_TRUE(gone("Load translation file"));
    program->settle();
    program->shot("translation-file");
    screen->click(x + 968, y + 402);  // Continue
    const std::string files = "FANUC NC file for translation";
    ASSERT_TRUE(appears(files));
    screen->geometry(screen->window(files), x, y, w, h);
    program->shot("programs");
    screen->click(x + 262, y + 36);   // FLANGE.NC, the first in the list
    screen->click(x + 473, y + 376);  // Select
    const fs::path tap = folder / "out" / "FLANGE.TAP";
    ASSERT_TRUE(waitfor([&] { return fs::exists(tap); }, 30s)) << readfile(out / "sarvik.log");
    program->settle();
    program->shot("translated");
    screen->keys({"Return"});  // the output's message line
    ASSERT_TRUE(waitfor([&] { return shownwindows("Sarvik") >= 2; }, 20s)) << "no question to verify the translation";
    program->shot("verify-question");
    screen->keys({"n"});
    ASSERT_TRUE(waitfor([&] { return shownwindows("Sarvik") == 1; }, 20s));

    // The translated program cuts the flange as a machine runs it: each contour once and whole,
    // each pierce on a lead-in off the part. Its origin is the machine at the first pierce, the
    // centre of the hole it cuts first.
    const std::vector<std::string> translated = textlines(readfile(tap));
    const std::vector<ncsim::contour> drawing = ncsim::contoursofcam(readfile(folder / "FLANGE.CAM"));
    ASSERT_EQ(drawing.size(), 8u);
    std::vector<ncsim::finding> best;
    EXPECT_TRUE(ncsim::faultlessfromahole(drawing, translated, 6, best)) << ncsim::describe(best);

    program->settle();
    program->shot("after-translation");
    {
        // The caption names the working folder the translation put back, not its output's.
        std::string caption;
        for (const std::string& t : screen->windows())
            if (t.compare(0, 6, "Sarvik") == 0) caption = t;
        EXPECT_NE(caption.find((folder / "m1").string() + "/"), std::string::npos) << caption;
        EXPECT_EQ(caption.find("/out/"), std::string::npos) << caption;
    }
    screen->keys({"alt+f"});
    program->settle();
    program->shot("nc-file-menu");
    for (int i = 1; i < exititem; ++i) screen->keys({"Down"});
    screen->keys({"Return"});
    const bool ended = waitfor([&] { return !program->running(); }, 20s);
    if (!ended) program->shot("not-ended");
    EXPECT_TRUE(ended) << "NC File > Exit";
    EXPECT_TRUE(fs::exists(folder / "SARVIK.TMP") || fs::exists(folder / "m1" / "SARVIK.TMP"));
}

}  // namespace
}  // namespace cnc::realx
