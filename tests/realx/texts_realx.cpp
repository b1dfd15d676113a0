// What the programs' windows show can be read: no text cut short by its control, readable
// colours, the choosers' columns and folder, the About boxes whole; and the keys: a typed name
// in the translation chooser, the keyboard back after a popup menu's Escape. The programs run
// with the desktop's report of cut texts on (each cut text is named on their error stream);
// each step keeps a picture of the screen in testresults/realx/<test>/.
#include <gtest/gtest.h>

#include <algorithm>

#include "realx.h"

namespace cnc::realx {
namespace {

// The report the desktop writes for each text it had to cut.
std::vector<std::string> textscut(const std::string& log) {
    std::vector<std::string> out;
    for (const std::string& line : textlines(log))
        if (line.find("desktop: text cut: ") != std::string::npos) out.push_back(line);
    return out;
}

std::string joinedlines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

bool darkpixel(uint32_t c) { return 0.299 * ((c >> 16) & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * (c & 0xFF) < 100; }
bool whitepixel(uint32_t c) { return c == 0xFFFFFF; }

class ReadableWindow : public RealWindowTest {
protected:
    void start(const std::string& name, const std::vector<std::string>& args = {}, const std::function<void(const fs::path&)>& before = {}) {
        program = std::make_unique<Program>(*screen, name, folder, out, args, std::vector<std::string>{"CNC_TEXTFIT_REPORT=1"}, before);
    }
    // The demo programs written by the CAD program's batch in the folder, then the plotting
    // program started there with the report on.
    void sarvikwithprograms() {
        program = std::make_unique<Program>(*screen, "korvane", folder, out, std::vector<std::string>{"--version"}, std::vector<std::string>{},
                                            [&](const fs::path& f) { usedfolder(f, out / "firstday.log"); });
        ASSERT_TRUE(waitfor([&] { return !program->running(); }, 60s)) << program->log();
        ASSERT_TRUE(fs::exists(folder / "FLANGE.NC"));
    }
    void startsarvikhere() {
        startbeside("sarvik", {"CNC_TEXTFIT_REPORT=1"});
        ASSERT_TRUE(waitfor([&] { return screen->shown("Sarvik"); }, 60s)) << readfile(out / "sarvik.log");
        ASSERT_TRUE(waitfor([&] { return program->adopt("sarvik"); }, 10s));
        program->settle();
    }
    // A menu item taken by the keys, as Screen::menu does, with a picture of the open menu.
    void menu(int top, int item, const std::string& step) {
        screen->keys({"alt+f"});
        for (int i = 1; i < top; ++i) screen->keys({"Right"});
        program->settle();
        program->shot(step);
        for (int i = 1; i < item; ++i) screen->keys({"Down"});
        screen->keys({"Return"});
    }
    // The log the shown program writes: its own, or the plotting program's started beside it.
    std::string logof(const std::string& name) { return name == "sarvik" ? readfile(out / "sarvik.log") : program->log(); }
    // No text of the window of that title was reported cut (the report looks every 0.4 s).
    void expectwhole(const std::string& name, const std::string& title) {
        std::this_thread::sleep_for(1s);
        std::vector<std::string> cut;
        for (const std::string& l : textscut(logof(name)))
            if (l.find("text cut: " + title) != std::string::npos) cut.push_back(l);
        EXPECT_TRUE(cut.empty()) << title << ":\n" << joinedlines(cut);
    }
    // A dialog of that title shown by the program: its picture, its texts whole, then Escape.
    void lookat(const std::string& name, const std::string& title, const std::string& step) {
        ASSERT_TRUE(appears(title)) << logof(name);
        program->settle();
        program->shot(step);
        expectwhole(name, title);
        screen->keys({"Escape"});
        ASSERT_TRUE(gone(title)) << "Escape left " << title << " open";
        program->settle();
    }
    // Pixels of a screen rectangle (inside the window `id`) that `match` takes.
    int pixelsin(const std::string& id, int x0, int y0, int x1, int y1, const std::function<bool(uint32_t)>& match) {
        return screen->grab(id).count(x0, y0, x1, y1, match);
    }

};

// The CAD program on the demo flange: its About box (every row whole, Escape closes it, as the
// box has no button of its own), the open chooser (the folder it lists named below its folders,
// a drawing's preview dark on white), and the save chooser (its columns whole).
TEST_F(ReadableWindow, TheCadProgramsAboutBoxAndChoosers) {
    start("korvane", {"FLANGE.CAM"}, [&](const fs::path& f) { usedfolder(f, out / "firstday.log"); });
    ASSERT_TRUE(waitfor([&] { return screen->shown("Korvane"); }, 60s)) << program->log();
    program->settle();
    program->shot("start");
    expectwhole("korvane", "Korvane");

    menu(15, 2, "control-points-menu");  // -Control pts > About
    ASSERT_NO_FATAL_FAILURE(lookat("korvane", "Korvane Drawing and Pathing system", "about"));

    // Files > Restore: the chooser over the program folder; a click on the flange previews it.
    menu(1, 2, "files-menu");
    const std::string scan = "Scan file";
    // The drawing in the window is cleared first: yes to the question.
    ASSERT_TRUE(waitfor([&] { return screen->shown(scan) || screen->windowids("Korvane").size() >= 2; }, 20s)) << program->log();
    if (!screen->shown(scan)) {
        program->settle();
        program->shot("clear-question");
        screen->keys({"y"});
    }
    ASSERT_TRUE(appears(scan)) << program->log();
    program->settle();
    const std::string chooser = screen->window(scan);
    int x, y, w, h;
    screen->geometry(chooser, x, y, w, h);
    // The folder's line at the folder list's foot names the program folder: its last part shows.
    program->shot("restore-chooser");
    screen->click(x + 262, y + 36);  // FLANGE.CAM, the first drawing in the list
    program->settle();
    program->shot("preview");
    {
        // The preview pane (right of the lists): a white ground with the drawing dark on it.
        const int white = pixelsin(chooser, 430, 50, 660, 300, whitepixel);
        const int dark = pixelsin(chooser, 430, 50, 660, 300, darkpixel);
        EXPECT_GT(white, 20000) << "the preview's ground is not white";
        EXPECT_GT(dark, 300) << "no drawing dark on the preview's ground";
    }
    expectwhole("korvane", scan);
    screen->keys({"Return"});  // the flange clicked, restored
    ASSERT_TRUE(gone(scan));
    program->settle();

    // Program Path > Output NC code: the save chooser, its columns each as wide as they show.
    menu(14, 5, "program-path-menu");
    ASSERT_NO_FATAL_FAILURE(lookat("korvane", "Save file", "save-chooser"));

    EXPECT_TRUE(textscut(program->log()).empty()) << joinedlines(textscut(program->log()));
}

// The nesting program: its About box whole, and the plates list (Nests > Plate Data) with its
// headings and labels whole.
TEST_F(ReadableWindow, TheNestingProgramsAboutBoxAndPlatesList) {
    start("lumetra", {}, [&](const fs::path& f) { usedfolder(f, out / "firstday.log"); });
    ASSERT_TRUE(waitfor([&] { return screen->shown("Lumetra"); }, 60s)) << program->log();
    program->settle();
    program->shot("start");
    screen->menu(7, 3);  // Utilities > About
    ASSERT_NO_FATAL_FAILURE(lookat("lumetra", "Lumetra full shape nesting", "about"));
    screen->keys({"alt+f", "Right"});
    program->settle();
    screen->keys({"Up", "Up", "Up", "Up", "Return"});  // Nests > Plate Data
    ASSERT_TRUE(appears("Plates List"));
    program->settle();
    {
        // The labels of the plate's sizes show their words (they lie where the dialog's first
        // size, before it was shown, had no room).
        const std::string plates = screen->window("Plates List");
        for (const auto& [what, x] : {std::pair<const char*, int>{"Width", 224}, {"Thickness", 440}, {"Branch", 400}}) {
            const int y = std::string(what) == "Branch" ? 64 : 36;
            EXPECT_GT(pixelsin(plates, x, y, x + 60, y + 19, darkpixel), 20) << "no text of the label " << what;
        }
    }
    ASSERT_NO_FATAL_FAILURE(lookat("lumetra", "Plates List", "plates-list"));
    EXPECT_TRUE(textscut(program->log()).empty()) << joinedlines(textscut(program->log()));
}

// The plotting program: its About box whole; the translation chooser takes a name typed and
// Return, as a click does.
TEST_F(ReadableWindow, ThePlottingProgramsAboutBoxAndATypedNameInTheTranslationChooser) {
    ASSERT_NO_FATAL_FAILURE(sarvikwithprograms());
    ASSERT_NO_FATAL_FAILURE(twotables(folder));
    ASSERT_NO_FATAL_FAILURE(startsarvikhere());
    program->shot("start");

    screen->menu(3, 3);  // NC Profile > About (after Change NC and Display NC)
    ASSERT_NO_FATAL_FAILURE(lookat("sarvik", "Korvane(R) KERF", "about"));

    screen->menu(3, 4);  // NC Profile > Translate NC
    ASSERT_TRUE(appears("ZudoZEZU")) << logof("sarvik");
    program->settle();
    int x, y, w, h;
    screen->geometry(screen->window("ZudoZEZU"), x, y, w, h);
    screen->click(x + 136, y + 402);  // Restore
    ASSERT_TRUE(appears("Load translation file"));
    screen->type((folder / "DEMO.TRN").string());
    screen->keys({"Return"});
    ASSERT_TRUE(gone("Load translation file"));
    program->settle();
    screen->click(x + 968, y + 402);  // Continue
    const std::string files = "FANUC NC file for translation";
    ASSERT_TRUE(appears(files));
    program->settle();
    program->shot("programs");
    expectwhole("sarvik", files);
    // The name typed into the name box (which has the keys as the chooser opens) and Return.
    screen->type("FLANGE.NC");
    screen->keys({"Return"});
    program->settle();
    program->shot("typed-name");
    const fs::path tap = folder / "out" / "FLANGE.TAP";
    EXPECT_TRUE(waitfor([&] { return fs::exists(tap); }, 30s)) << "the typed name was not taken\n" << logof("sarvik");
    program->shot("translated");
}

// The plotting program's plot: NC File > Plot over the flange's program, its popup menu left by
// Escape; the keys then reach the window at once: the plot waits for the next file, and a key
// shows the chooser, with no click on the window first.
TEST_F(ReadableWindow, KeysReachThePlotAfterItsPopupMenuIsLeftByEscape) {
    ASSERT_NO_FATAL_FAILURE(sarvikwithprograms());
    // No hand-over: the program starts at its banner.
    std::error_code ec;
    fs::remove(folder / "CHAIN", ec);
    ASSERT_NO_FATAL_FAILURE(startsarvikhere());
    const std::string verify = "FANUC Component to be verified";
    // As a person with the mouse: NC File, then Plot, clicked.
    screen->click(30, 27);
    program->settle();
    program->shot("nc-file-menu");
    screen->click(45, 92);  // Plot
    ASSERT_TRUE(appears(verify)) << logof("sarvik");
    program->settle();
    screen->type("FLANGE.NC");
    screen->keys({"Return"});
    ASSERT_TRUE(gone(verify));
    // The plot's parameters as they are (Enter), then the plot and its popup menu.
    ASSERT_TRUE(appears("Plot parameters")) << logof("sarvik");
    program->settle();
    program->shot("plot-parameters");
    expectwhole("sarvik", "Plot parameters");
    {
        int x, y, w, h;
        screen->geometry(screen->window("Plot parameters"), x, y, w, h);
        screen->click(x + 180, y + 399);  // Enter
    }
    ASSERT_TRUE(gone("Plot parameters"));
    program->settle();
    program->shot("plot-popup");
    screen->keys({"Escape"});
    program->settle();
    program->shot("popup-left");
    expectwhole("sarvik", "Sarvik");
    // The plot waits for the next file: a key goes on to the chooser, with no click first.
    screen->keys({"space"});
    const bool chooser = appears(verify);
    program->shot("key-after-popup");
    ASSERT_TRUE(chooser) << "the key after the popup's Escape did not reach the window";
    // Again by the keys alone, a second popup: the name typed, the parameters taken by Return,
    // the popup left by Escape, and a key goes on to the chooser once more.
    program->settle();
    screen->keys({"ctrl+a"});
    screen->type("FLANGE.NC");
    screen->keys({"Return"});
    ASSERT_TRUE(gone(verify));
    ASSERT_TRUE(appears("Plot parameters")) << logof("sarvik");
    program->settle();
    screen->keys({"Return"});
    ASSERT_TRUE(gone("Plot parameters"));
    program->settle();
    program->shot("second-popup");
    screen->keys({"Escape"});
    program->settle();
    screen->keys({"space"});
    const bool again = appears(verify);
    program->shot("key-after-second-popup");
    EXPECT_TRUE(again) << "the key after the second popup's Escape did not reach the window";
    if (again) {
        screen->keys({"Escape"});
        EXPECT_TRUE(gone(verify));
    }
}

}  // namespace
}  // namespace cnc::realx
