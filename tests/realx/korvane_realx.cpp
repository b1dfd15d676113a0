// The CAD program in a real window, run as a person runs it: menus opened by their keys, names
// typed into the choosers, the close box clicked. Every test starts in a folder used the day
// before: the three programs' batches ran there (the flange's program, the state files, the
// nest) and the recent-files list names the flange. Each step keeps a picture of the screen in
// testresults/realx/<test>/.
#include <gtest/gtest.h>

#include "../support/cupsserver.h"
#include "../support/ncsim.h"
#include "realx.h"

namespace cnc::realx {
namespace {

// The menu bar's menus in the order the window shows them, from 1; items count the enabled
// ones only, as the keys walk them.
constexpr int filesmenu = 1, linemenu = 2, arcmenu = 3, erasemenu = 6, viewmenu = 8, utilitymenu = 9, trimmenu = 13, programpathmenu = 14;

class KorvaneWindow : public RealWindowTest {
protected:
    void SetUp() override {
        RealWindowTest::SetUp();
        // A test whose name begins "TheFlangeGiven" starts with the demo flange named on the
        // command line, as a double click on the part would start the program.
        std::vector<std::string> args;
        if (test.rfind("TheFlangeGiven", 0) == 0) args.push_back("FLANGE.CAM");
        // The printers are a CUPS server of the test's own, one queue that keeps its jobs.
        std::string why;
        bool starting = false;
        if (!cups.start({"Plotter"}, why, starting)) GTEST_SKIP() << why;
        // Every test starts from a folder used the day before: the three programs' batches ran
        // there and an earlier window run left its recent drawing and state file. The tests
        // that only draw have a machine list too; the others pick files from the program folder.
        const bool drawingonly = test.rfind("ALine", 0) == 0;
        program = std::make_unique<Program>(*screen, "korvane", folder, out, args, cups.environment(), [&](const fs::path& f) {
            usedfolder(f, out / "firstday.log");
            if (drawingonly) machinelist(f);
        });
        ASSERT_TRUE(waitfor([&] { return screen->shown("Korvane"); }, 60s)) << program->log();
        main = screen->window("Korvane");
        program->settle();
    }
    void menu(int top, int item) { screen->menu(top, item); }
    // Drawing pixels (red, the outline colour) in the drawing window, below the bars.
    // Those outside a window that was over the drawing count only what the program painted
    // itself, not what the toolkit repainted where that window was.
    int drawnbeside(int x, int y, int w, int h) {
        const Picture p = screen->grab(main);
        int mx, my, mw, mh;
        screen->geometry(main, mx, my, mw, mh);
        x -= mx;
        y -= my;
        int n = 0;
        for (int py = 80; py < p.height - 60; ++py)
            for (int px = 0; px < p.width; ++px) {
                if (w > 0 && px >= x - 4 && px < x + w + 4 && py >= y - 30 && py < y + h + 4) continue;
                const uint32_t c = p.at(px, py);
                n += (c >> 16) > 0xC0 && ((c >> 8) & 0xFF) < 0x40 && (c & 0xFF) < 0x40;
            }
        return n;
    }
    // The NC program's name taken in its chooser: the first day's program of that name is
    // written over, by its question, before the program number is asked.
    void ncnametaken() {
        ASSERT_TRUE(waitfor([&] { return screen->shown("Enter single number") || shownwindows("Korvane") >= 2; }, 20s));
        if (!screen->shown("Enter single number")) {
            program->settle();
            program->shot("overwrite-first-day");
            screen->keys({"y"});
        }
    }
    // Clicks the close box of the main window's frame (the manager draws it at the right end
    // of the title bar).
    void closebox() {
        int x, y, w, h;
        screen->geometry(main, x, y, w, h);
        screen->click(x + w - 10, y - 10);
    }

    // A click at a place of the drawing window (its inside's pixels).
    void at(int x, int y, int button = 1) {
        int mx, my, mw, mh;
        screen->geometry(main, mx, my, mw, mh);
        screen->click(mx + x, my + y, button);
        program->settle();
    }
    // Pixels of a colour along a row or a column of the drawing window, between two places.
    int along(int x0, int y0, int x1, int y1, const std::function<bool(uint32_t)>& colour) {
        const Picture p = screen->grab(main);
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += x < p.width && y < p.height && colour(p.at(x, y));
        return n;
    }
    static bool white(uint32_t c) { return c == 0xFFFFFF; }
    static bool cyan(uint32_t c) { return (c >> 16) < 0x40 && ((c >> 8) & 0xFF) > 0xC0 && (c & 0xFF) > 0xC0; }
    static bool lit(uint32_t c) { return c != 0; }

    cupstest::Server cups;
    std::string main;
};

// Start, wait idle, restore the demo flange by the Files menu and its chooser, write its NC
// program, print the screen through the preview to the test's printer and leave by the close
// box. The drawing shows without any other window passing over it, the program runs on the
// machine simulator, the printed page shows the drawing, and the exit writes the state file.
TEST_F(KorvaneWindow, TheFlangeOpenedWrittenAsNcAndClosedByTheCloseBox) {
    program->shot("start");
    // Nothing to do: the program waits on the window system and uses no processor.
    const long before = program->ticks();
    std::this_thread::sleep_for(5s);
    const long idle = program->ticks() - before;
    EXPECT_LE(idle, 10) << "clock ticks in 5 s idle (2 % is 10)";

    menu(filesmenu, 2);  // Restore
    ASSERT_TRUE(appears("Scan file")) << program->log();
    const std::string chooser = screen->window("Scan file");
    int cx, cy, cw, ch;
    screen->geometry(chooser, cx, cy, cw, ch);
    program->shot("restore-chooser");
    screen->type("FLANGE.CAM");
    screen->keys({"Return"});
    // The flange shows by itself, also where no window was over it.
    ASSERT_TRUE(waitfor([&] { return !screen->shown("Scan file"); }, 20s));
    EXPECT_TRUE(waitfor([&] { return drawnbeside(cx, cy, cw, ch) > 500; }, 20s)) << drawnbeside(cx, cy, cw, ch) << " drawing pixels beside the chooser";
    program->shot("flange");

    // The first day's FLANGE.NC is there: the output is waited for as a newer file.
    const fs::path nc = program->folder / "FLANGE.NC";
    const auto rewritten = rewrittenlater(nc);
    menu(programpathmenu, 5);  // Output NC code
    ASSERT_TRUE(appears("Save file"));
    program->shot("nc-chooser");
    screen->keys({"Return"});  // the proposed FLANGE.NC
    ASSERT_NO_FATAL_FAILURE(ncnametaken());
    ASSERT_TRUE(appears("Enter single number"));
    screen->keys({"Return"});  // program number 1
    // "Rapid at the start?": no, the machine stands at the first pierce.
    ASSERT_TRUE(waitfor([&] { return shownwindows("Korvane") >= 2; }, 20s));
    program->shot("rapid-question");
    screen->keys({"n"});
    ASSERT_TRUE(waitfor([&] { return rewritten() && shownwindows("Korvane") == 1; }, 20s));
    program->shot("nc-written");
    EXPECT_GT(drawnbeside(0, 0, 0, 0), 2000) << "the drawing stays after the output";

    std::vector<std::string> nclines;
    {
        std::istringstream in(readfile(nc));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            nclines.push_back(line);
        }
    }
    const std::vector<ncsim::contour> drawing = ncsim::contoursofcam(readfile(program->folder / "FLANGE.CAM"));
    ASSERT_EQ(drawing.size(), 8u);
    // The program's origin is where the machine stands, at its first pierce: the centre of the
    // hole it cuts first (a lead-in of 6 to a full circle of radius 6).
    std::vector<ncsim::finding> best;
    EXPECT_TRUE(ncsim::faultlessfromahole(drawing, nclines, 6, best)) << ncsim::describe(best);

    // The red message line of the output waits for a key; choosing a menu item ends it as
    // the key would. The output then asks whether to leave for the verification: no. Then
    // the chosen Plot screen runs: the print preview opens on its page with the flange.
    menu(filesmenu, 11);  // Plot screen (HPGL Restore, disabled, is skipped by the keys)
    ASSERT_TRUE(waitfor([&] { return shownwindows("Korvane") >= 2; }, 20s)) << "the menu did not end the message's wait";
    program->shot("verify-question");
    screen->keys({"n"});
    ASSERT_TRUE(appears("Korvane Print Preview")) << program->log();
    program->shot("plot-screen-preview");
    {
        const std::string preview = screen->window("Korvane Print Preview");
        const Picture p = screen->grab(preview);
        const int page = p.count(0, 0, p.width, p.height, [](uint32_t c) { return c == 0xFFFFFF; });
        const int drawn = p.count(0, 0, p.width, p.height, [](uint32_t c) { return (c >> 16) > 0xA0 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60; });
        EXPECT_GT(page, 20000) << "the preview shows its page";
        EXPECT_GT(drawn, 300) << "the page shows the flange";
        int x, y, w, h;
        screen->geometry(preview, x, y, w, h);
        // The preview's print button: the print set-up offers the printers of the system (the
        // test's own queue) on the locale's paper; OK sends the page.
        screen->click(x + 249, y + 10);
        ASSERT_TRUE(appears("Print Setup"));
        program->shot("print-setup");
        screen->keys({"Return"});
        const std::string job = cups.captured("Plotter", 400);
        ASSERT_FALSE(job.empty()) << "no job reached the printer\n" << cups.log();
        // The job is a PDF; its first page, rendered, shows the drawing the screen shows: the
        // flange's outline in the same proportions (the page holds nothing else: no title block
        // is asked for by the demo's set-up).
        int status = -1;
        capture({"pdftotext", job, "-"}, environment({}), &status);
        EXPECT_EQ(status, 0) << "pdftotext could not read the job";
        const fs::path pagefile = fs::path(program->folder) / "page";
        capture({"pdftoppm", "-r", "40", "-f", "1", "-l", "1", "-singlefile", job, pagefile.string()}, environment({}), &status);
        ASSERT_EQ(status, 0);
        const Picture printed = readppm(readfile(pagefile.string() + ".ppm"));
        ASSERT_GT(printed.width, 0);
        auto red = [](uint32_t c) { return (c >> 16) > 0x90 && ((c >> 8) & 0xFF) < 0x70 && (c & 0xFF) < 0x70; };
        const Picture onscreen = screen->grab(main);
        // A printer that does not say it prints colour gets the lines in black.
        auto inked = [](uint32_t c) { return (c >> 16) < 0xC0 && ((c >> 8) & 0xFF) < 0xC0 && (c & 0xFF) < 0xC0; };
        const Box paper = boxof(printed, inked), shown = boxof(onscreen, red, 80);
        ASSERT_TRUE(paper.found) << "the printed page shows no drawing";
        ASSERT_TRUE(shown.found);
        EXPECT_NEAR(paper.aspect(), shown.aspect(), 0.08) << "printed " << paper.aspect() << ", on the screen " << shown.aspect();
        if (screen->shown("Korvane Print Preview")) {
            screen->click(x + w - 10, y - 10);
            EXPECT_TRUE(waitfor([&] { return !screen->shown("Korvane Print Preview"); }, 20s)) << "the preview's close box";
        }
    }

    const fs::path state = program->folder / "KORVANE.TMP";
    fs::remove(state);
    closebox();
    // The close runs the Files menu's exit: the program may ask to save the drawing first.
    const bool ended = waitfor([&] { return !program->running(); }, 10s);
    if (!ended) {
        program->shot("close-question");
        screen->keys({"n"});
        EXPECT_TRUE(waitfor([&] { return !program->running(); }, 20s));
    }
    EXPECT_EQ(program->status, 0) << program->log();
    EXPECT_TRUE(fs::exists(state)) << "no state file after the close box";
}

// The DXF batch from the window: "Select multiple files" in the DXF options, three drawings
// chosen with a click and a shift-click, the job data, the overwrite question and the output
// folder; a CAM file comes of each drawing.
TEST_F(KorvaneWindow, ThreeDrawingsChosenTogetherBecomeThreeCamFiles) {
    const fs::path dxf = program->folder / "dxf";
    fs::create_directories(dxf);
    const std::vector<std::string> drawings = {"LWSQUARE", "NESTED", "SMALLBESIDE"};
    for (const std::string& d : drawings) fs::copy_file(fs::path(CNC_REALX_CORPUS) / (d + ".DXF"), dxf / (d + ".DXF"));
    // A click at a place inside a dialog, as the window manager put it.
    auto inside = [&](const std::string& title, int x, int y) {
        int wx, wy, ww, wh;
        screen->geometry(screen->window(title), wx, wy, ww, wh);
        screen->click(wx + x, wy + y);
        program->settle();
    };
    menu(filesmenu, 4);  // DXF Restore
    ASSERT_TRUE(appears("DXF Options"));
    inside("DXF Options", 18, 84);  // Select multiple files
    program->shot("dxf-options");
    {
        // Each choice keeps its own button: the files' choice moved, the units' stayed Metric.
        const std::string options = screen->window("DXF Options");
        const Picture p = screen->grab(options);
        auto chosen = [&](int x, int y) { return p.count(x - 1, y - 1, x + 2, y + 2, [](uint32_t c) { return (c & 0xFF) < 0x70; }) >= 5; };
        EXPECT_FALSE(chosen(18, 58)) << "Single file";
        EXPECT_TRUE(chosen(18, 84)) << "Select multiple files";
        EXPECT_TRUE(chosen(18, 173)) << "Metric";
    }
    inside("DXF Options", 63, 350);  // Enter
    ASSERT_TRUE(appears("DXF file name"));
    screen->tool({"xdotool", "mousemove", "0", "0"});
    {
        int wx, wy, ww, wh;
        screen->geometry(screen->window("DXF file name"), wx, wy, ww, wh);
        screen->tool({"xdotool", "mousemove", std::to_string(wx + 22), std::to_string(wy + 64), "click", "--repeat", "2", "--delay", "80", "1"});
        program->settle();
        screen->click(wx + 266, wy + 36);
        screen->tool({"xdotool", "keydown", "shift", "mousemove", std::to_string(wx + 266), std::to_string(wy + 64), "click", "1", "keyup", "shift"});
        program->shot("three-chosen");
        screen->click(wx + 473, wy + 377);  // Select
    }
    ASSERT_TRUE(appears("Part Data")) << "the batch asks its job data";
    program->shot("job-data");
    screen->keys({"Return"});
    // "Overwrite?" asks whether a CAM file of the same name may be replaced; then the folder.
    ASSERT_TRUE(waitfor([&] { return shownwindows("Korvane") >= 2 || screen->shown("Select output directory"); }, 20s));
    if (!screen->shown("Select output directory")) {
        program->shot("overwrite-question");
        screen->keys({"y"});
    }
    ASSERT_TRUE(appears("Select output directory"));
    program->shot("output-folder");
    screen->keys({"Return"});
    for (const std::string& d : drawings) {
        const fs::path cam = program->folder / (d + ".CAM");
        EXPECT_TRUE(waitfor([&] { return fs::exists(cam); }, 30s)) << d;
        if (fs::exists(cam)) {
            EXPECT_FALSE(ncsim::contoursofcam(readfile(cam)).empty()) << d << ".CAM holds no contour";
        }
    }
    program->shot("batch-done");
}

// Scale Plot of the flange named on the command line: its count of parts, the plot window's
// choice (Repeat), the print preview; closed, the Files menu still ends the program by Exit.
TEST_F(KorvaneWindow, TheFlangeGivenIsScalePlottedAndTheFilesMenuStillExits) {
    ASSERT_TRUE(waitfor([&] { return drawnbeside(0, 0, 0, 0) > 2000; }, 20s)) << "the flange named at the start";
    menu(filesmenu, 12);  // Scale Plot
    program->shot("parts-found");
    screen->keys({"Return"});  // "8 Parts found from 8 paths" waits for a key
    program->settle();
    program->shot("plot-choice");
    screen->keys({"Return"});  // the PLOT popup's Repeat
    ASSERT_TRUE(appears("Korvane Print Preview")) << program->log();
    program->shot("preview");
    {
        int x, y, w, h;
        screen->geometry(screen->window("Korvane Print Preview"), x, y, w, h);
        screen->click(x + w - 10, y - 10);
        ASSERT_TRUE(waitfor([&] { return !screen->shown("Korvane Print Preview"); }, 20s));
    }
    program->settle();
    // Exit is the Files menu's last item: Up from the first reaches it.
    screen->keys({"alt+f"});
    program->settle();
    program->shot("files-menu");
    screen->keys({"Up", "Return"});
    const bool ended = waitfor([&] { return !program->running(); }, 20s);
    if (!ended) program->shot("after-exit");
    EXPECT_TRUE(ended) << "Exit did not end the program after Scale Plot";
    EXPECT_EQ(program->status, 0);
}

// One DXF drawing restored in the DXF options' single-file mode, then View > Auto-scale: the
// drawing's outlines and its hole show in the window. Its NC program, with the paths the
// output makes itself, runs on the machine simulator over the drawing.
TEST_F(KorvaneWindow, ADxfDrawingRestoredAutoScaledAndPathedByTheOutput) {
    fs::copy_file(fs::path(CNC_REALX_CORPUS) / "NESTED.DXF", program->folder / "NESTED.DXF");
    menu(filesmenu, 4);  // DXF Restore
    ASSERT_TRUE(appears("DXF Options"));
    int wx, wy, ww, wh;
    screen->geometry(screen->window("DXF Options"), wx, wy, ww, wh);
    screen->click(wx + 63, wy + 350);  // Enter: a single file, metric
    ASSERT_TRUE(appears("DXF file name"));
    screen->type("NESTED.DXF");
    screen->keys({"Return"});
    ASSERT_TRUE(waitfor([&] { return !screen->shown("DXF file name"); }, 20s));
    // The restored drawing shows by itself, fitted to the window, before any view command.
    auto fittedcyan = [&] {
        const Picture p = screen->grab(main);
        const Box b = boxof(p, cyan, 80);
        return b.found && b.x1 - b.x0 > p.width / 2;
    };
    EXPECT_TRUE(waitfor(fittedcyan, 20s)) << "the window shows nothing of the restored drawing";
    program->shot("dxf-restored");
    menu(viewmenu, 6);  // Auto-scale
    program->settle();
    program->shot("auto-scaled");
    // The drawing comes in cyan, its outlines dashed: four nested rectangles and a circle.
    const Picture p = screen->grab(main);
    const Box b = boxof(p, cyan, 80);
    ASSERT_TRUE(b.found) << "nothing of the drawing shows";
    EXPECT_GT(b.x1 - b.x0, p.width / 2) << "the drawing is not fitted to the window";
    EXPECT_GT(along(0, 80, p.width - 1, p.height - 1, cyan), 3000);

    // Output NC code on the unpathed drawing paths it automatically, then wants the part's
    // material and thickness: after its message, Part Data, where the first material of the
    // list and 10 mm are given; the output goes on to its file.
    menu(programpathmenu, 5);
    program->settle();
    program->shot("paths-made");
    screen->keys({"Return"});  // "Must set material and Thickness"
    ASSERT_TRUE(appears("Part Data"));
    screen->geometry(screen->window("Part Data"), wx, wy, ww, wh);
    screen->click(wx + 172, wy + 129);  // the material list
    screen->keys({"Down", "Tab"});
    screen->type("10");
    program->shot("part-data");
    screen->keys({"Return"});
    ASSERT_TRUE(appears("Save file"));
    screen->keys({"Return"});  // NESTED.NC
    ASSERT_TRUE(appears("Enter single number"));
    screen->keys({"Return"});
    ASSERT_TRUE(waitfor([&] { return shownwindows("Korvane") >= 2; }, 20s));
    screen->keys({"n"});  // no rapid at the start: the machine stands at the first pierce
    const fs::path nc = program->folder / "NESTED.NC";
    const bool written = waitfor([&] { return fs::exists(nc) && shownwindows("Korvane") == 1; }, 20s);
    if (!written) program->shot("not-written");
    ASSERT_TRUE(written);
    program->shot("nc-written");
    std::vector<std::string> nclines;
    {
        std::istringstream in(readfile(nc));
        for (std::string line; std::getline(in, line);) nclines.push_back(line);
    }
    const std::vector<ncsim::contour> drawing = ncsim::contoursofcam(readfile(fs::path(CNC_REALX_CORPUS) / "NESTED.CAM"));
    ASSERT_FALSE(drawing.empty());
    // The program's origin is the first pierce; its lead-in ends on a contour's corner or a
    // circle's quadrant. The drawing point it stands at is the one that puts that end there.
    ncsim::point leadend;
    bool on = false, got = false;
    for (const std::string& line : nclines) {
        if (line.find("M07") != std::string::npos) on = true;
        const auto x = line.find('X'), y = line.find('Y');
        if (on && line.rfind("G1", 0) == 0 && x != std::string::npos && y != std::string::npos) {
            leadend = {std::atof(line.c_str() + x + 1), std::atof(line.c_str() + y + 1)};
            got = true;
            break;
        }
    }
    ASSERT_TRUE(got) << "no lead-in in the program";
    std::vector<ncsim::finding> best;
    bool sound = false;
    for (const ncsim::contour& c : drawing)
        for (const ncsim::element& e : c)
            for (const ncsim::point q : {e.a, ncsim::point{e.c.x + ncsim::gap(e.a, e.c), e.c.y}}) {
                ncsim::machine m;
                m.start = {q.x - leadend.x, q.y - leadend.y};
                const std::vector<ncsim::finding> found = ncsim::check(drawing, nclines, m);
                if (ncsim::faultless(found)) sound = true;
                if (best.empty() || found.size() < best.size()) best = found;
            }
    EXPECT_TRUE(sound) << ncsim::describe(best);
}

// The flange's NC program handed to the plotting program: after the output, "Leave Korvane
// and verify part" yes; the plotting program opens on the program, plotted whole inside its
// window; it idles without using the processor, and its close box ends it.
TEST_F(KorvaneWindow, TheFlangeGivenIsHandedToThePlottingProgram) {
    ASSERT_TRUE(waitfor([&] { return drawnbeside(0, 0, 0, 0) > 2000; }, 20s)) << "the flange named at the start";
    const fs::path nc = program->folder / "FLANGE.NC";
    const auto rewritten = rewrittenlater(nc);
    menu(programpathmenu, 5);  // Output NC code
    ASSERT_TRUE(appears("Save file"));
    screen->keys({"Return"});
    ASSERT_NO_FATAL_FAILURE(ncnametaken());
    ASSERT_TRUE(appears("Enter single number"));
    screen->keys({"Return"});
    ASSERT_TRUE(waitfor([&] { return shownwindows("Korvane") >= 2; }, 20s));
    screen->keys({"n"});  // no rapid at the start
    ASSERT_TRUE(waitfor([&] { return rewritten() && shownwindows("Korvane") == 1; }, 20s));
    program->settle();
    screen->keys({"Return"});  // the output's message line
    ASSERT_TRUE(waitfor([&] { return shownwindows("Korvane") >= 2; }, 20s)) << "no question to leave for the verification";
    program->shot("leave-question");
    screen->keys({"y"});
    ASSERT_TRUE(appears("Sarvik")) << program->log();
    ASSERT_TRUE(waitfor([&] { return program->adopt("sarvik"); }, 10s));
    program->settle();
    program->shot("plotting-program");
    const std::string window = screen->window("Sarvik");
    const Picture p = screen->grab(window);
    auto lit = [](uint32_t c) { return ((c >> 16) & 0xFF) > 0x90 || ((c >> 8) & 0xFF) > 0x90 || (c & 0xFF) > 0x90; };
    const Box plot = boxof(p, lit, 40);
    ASSERT_TRUE(plot.found) << "the program is not plotted";
    // Fitted: the plot keeps off the window's edges.
    EXPECT_GT(plot.x0, 0);
    EXPECT_LT(plot.x1, p.width - 1);
    EXPECT_GT(plot.y0, 40);
    EXPECT_LT(plot.y1, p.height - 1);
    const long before = program->ticks();
    std::this_thread::sleep_for(5s);
    EXPECT_LE(program->ticks() - before, 10) << "clock ticks of the plotting program in 5 s idle";
    int x, y, w, h;
    screen->geometry(window, x, y, w, h);
    screen->click(x + w - 10, y - 10);
    EXPECT_TRUE(waitfor([&] { return !program->running(); }, 20s)) << "the plotting program's close box";
}

// A new drawing: a line by two points, a circle of a typed radius on it, the line's end
// outside the circle cut off by Smart Trim, and a line erased: each shows as it is done.
TEST_F(KorvaneWindow, ALineAndACircleDrawnTrimmedAndErased) {
    // Three Escapes leave a drawing command: the point choice, the command's choice, the command.
    auto leave = [&] {
        for (int i = 0; i < 3; ++i) {
            screen->keys({"Escape"});
            program->settle();
        }
    };
    menu(linemenu, 4);  // Two points
    program->settle();
    at(300, 281);
    at(800, 281);
    EXPECT_GT(along(305, 281, 795, 281, white), 450) << "the line";
    at(550, 281);
    at(550, 381);
    EXPECT_GT(along(550, 290, 550, 375, white), 80) << "the second line";
    program->shot("lines");
    leave();

    menu(arcmenu, 1);  // Full circle: its radius, then its centre
    ASSERT_TRUE(appears("Enter single number"));
    screen->keys({"ctrl+a"});
    screen->type("30");
    screen->keys({"Return"});
    ASSERT_TRUE(waitfor([&] { return !screen->shown("Enter single number"); }, 20s));
    program->settle();
    at(700, 281);
    program->shot("circle");
    leave();
    // The circle crosses the line twice, 80 pixels either side of its centre.
    const int circle = along(600, 180, 800, 380, cyan);
    EXPECT_GT(circle, 300) << "the circle";

    menu(trimmenu, 2);  // Smart Trim
    program->settle();
    at(791, 281);
    program->shot("smart-trim");
    leave();
    EXPECT_EQ(along(784, 279, 788, 283, [](uint32_t c) { return white(c) || cyan(c); }), 0) << "the line's end outside the circle is gone";
    EXPECT_GT(along(600, 180, 800, 380, cyan), circle / 2) << "the circle stays";

    menu(erasemenu, 1);  // Any
    program->settle();
    at(550, 331);
    at(900, 581, 3);  // the right button ends the choice
    program->shot("erased");
    leave();
    EXPECT_EQ(along(550, 300, 550, 370, white), 0) << "the erased line still shows";
    EXPECT_GT(along(600, 180, 800, 380, lit), circle / 2) << "the circle stays";
}

// Two lines meeting at a corner and the second one erased: the first is drawn again up to
// the corner itself, where the erased line's first pixel was, so no gap is left there.
TEST_F(KorvaneWindow, ALineErasedAtACornerLeavesNoGapInTheOther) {
    auto leave = [&] {
        for (int i = 0; i < 3; ++i) {
            screen->keys({"Escape"});
            program->settle();
        }
    };
    menu(linemenu, 4);  // Two points
    program->settle();
    at(300, 281);
    at(550, 281);
    // The second line ends at the corner: two clicks at one place would be a double click.
    at(550, 381);
    at(550, 281);
    program->shot("corner");
    leave();
    // The column the second line was drawn in, and the row of the first.
    int column = -1, row = -1;
    for (int x = 540; x <= 560 && column < 0; ++x)
        if (along(x, 320, x, 340, white) == 21) column = x;
    for (int y = 276; y <= 286 && row < 0; ++y)
        if (along(310, y, 500, y, white) == 191) row = y;
    ASSERT_GE(column, 0) << "the second line";
    ASSERT_GE(row, 0) << "the first line";

    menu(erasemenu, 1);  // Any
    program->settle();
    at(550, 331);
    at(900, 581, 3);  // the right button ends the choice
    program->shot("erased");
    leave();
    // The redraw draws the line in its entity's colour, no longer the command's white.
    EXPECT_EQ(along(column, row + 5, column, row + 90, lit), 0) << "the erased line still shows";
    EXPECT_EQ(along(310, row, column, row, lit), column - 309) << "the first line up to the corner";
}

// Utility > List Entities over the flange named on the command line, all of its entities: the
// entity part list opens in the print preview, its page white with the list's rows on it.
TEST_F(KorvaneWindow, TheFlangeGivenIsListedEntityByEntityInThePrintPreview) {
    ASSERT_TRUE(waitfor([&] { return drawnbeside(0, 0, 0, 0) > 2000; }, 20s)) << "the flange named at the start";
    menu(utilitymenu, 3);  // List Entities (List Control, List Setup and the Bevel Calculator are disabled)
    program->settle();
    program->shot("list-choice");
    screen->keys({"Return"});  // All
    const auto asked = std::chrono::steady_clock::now();
    const bool opened = waitfor([&] { return screen->shown("Korvane Print Preview"); }, 60s);
    if (!opened) program->shot("no-preview");
    ASSERT_TRUE(opened) << program->log();
    std::fprintf(stderr, "the preview opened after %.1f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
    program->settle();
    program->shot("entity-part-list");
    const std::string preview = screen->window("Korvane Print Preview");
    const Picture p = screen->grab(preview);
    const int page = p.count(0, 0, p.width, p.height, white);
    const int ink = p.count(0, 0, p.width, p.height, [](uint32_t c) { return (c >> 16) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60; });
    const int drawing = p.count(0, 0, p.width, p.height, [](uint32_t c) { return (c >> 16) > 0xA0 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60; });
    std::fprintf(stderr, "page %d ink %d drawing %d\n", page, ink, drawing);
    EXPECT_GT(page, 20000) << "the preview shows its page";
    EXPECT_GT(ink, 2000) << "the page shows the list's title, heading row and rows";
    EXPECT_LT(drawing, 50) << "the page shows the drawing, not its list";
}

}  // namespace
}  // namespace cnc::realx
