// Texts in a script the system's own fonts lack, drawn on a real X server: the nesting
// program's Router / Bridges page of the path settings, whose bridge radius caption is Chinese,
// shows it in the glyphs of the machine's CJK font, not as boxes. The program runs with the
// desktop's report of unreadable texts on (a text with characters no font draws is named on
// its error stream as a cut one is); each step keeps a picture in testresults/realx/<test>/.
#include <gtest/gtest.h>

#include <fstream>

#include "realx.h"

namespace cnc::realx {
namespace {

// The reports of texts the desktop could not show whole, of the window of that title.
std::vector<std::string> glyphsunread(const std::string& log, const std::string& title) {
    std::vector<std::string> out;
    for (const std::string& line : textlines(log))
        if (line.find("desktop: text cut: " + title) != std::string::npos) out.push_back(line);
    return out;
}

// The demo cut list made a bridge nest (its header's last field), so that the path settings
// open the bridges page.
void glyphsbridgenest(const fs::path& folder) {
    std::vector<std::string> lines = textlines(readfile(folder / "NESTDEMO.LST"));
    ASSERT_FALSE(lines.empty());
    const auto last = lines[0].rfind(',');
    ASSERT_NE(last, std::string::npos);
    lines[0] = lines[0].substr(0, last + 1) + "1";
    std::ofstream out(folder / "NESTDEMO.LST", std::ios::binary | std::ios::trunc);
    for (const std::string& l : lines) out << l << "\r\n";
}

TEST(GlyphsRealx, TheBridgesPagesChineseCaptionIsDrawnInGlyphs) {
    const fs::path out = fs::path(CNC_REALX_OUT) / "GlyphsRealx";
    Screen screen;
    Program lumetra(screen, "lumetra", out / "folder", out, {}, {"CNC_TEXTFIT_REPORT=1"}, [](const fs::path& f) { glyphsbridgenest(f); });
    ASSERT_TRUE(waitfor([&] { return screen.shown("Lumetra"); }, 60s)) << lumetra.log();
    lumetra.settle();
    lumetra.shot("start");
    auto appears = [&](const std::string& title) { return waitfor([&] { return screen.shown(title); }, 20s); };

    screen.menu(1, 2);  // File Cut List > Open Cutlist
    ASSERT_TRUE(appears("Nest parts list")) << lumetra.log();
    lumetra.settle();
    screen.type("NESTDEMO.LST");
    screen.keys({"Return"});
    ASSERT_TRUE(appears("Cutlist ")) << lumetra.log();
    lumetra.settle();
    lumetra.shot("parts-list");
    {
        int x, y, w, h;
        screen.geometry(screen.window("Cutlist "), x, y, w, h);
        screen.click(x + 992, y + 745);  // View Nest
    }
    ASSERT_TRUE(waitfor([&] { return !screen.shown("Cutlist "); }, 20s));
    lumetra.settle();
    lumetra.shot("plate");

    {
        // The toolbar's Add bridges to nest: the joints' popup menu.
        int x, y, w, h;
        screen.geometry(screen.window("Lumetra"), x, y, w, h);
        screen.click(x + 938, y + 38);
    }
    lumetra.settle();
    lumetra.shot("joints-menu");
    screen.keys({"Down", "Down", "Down", "Down", "Down", "Down"});
    lumetra.settle();
    lumetra.shot("set-parameters");
    screen.keys({"Return"});
    const std::string settings = "Ostrel Settings";
    ASSERT_TRUE(appears(settings)) << lumetra.log();
    lumetra.settle();
    lumetra.shot("bridges-page");
    {
        // The page in front is the bridges': its pictures' captions are written in blue.
        const Picture page = screen.grab(screen.window(settings));
        const int blue = page.count(350, 130, 660, 310, [](uint32_t c) { return (c >> 16) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) > 0xC0; });
        EXPECT_GT(blue, 100) << "the Router / Bridges page is not the one shown";
    }
    std::this_thread::sleep_for(1s);  // the report looks every 0.4 s
    std::string told;
    for (const std::string& l : glyphsunread(lumetra.log(), settings)) told += l + "\n";
    EXPECT_TRUE(told.empty()) << told;
    screen.keys({"Escape"});
    EXPECT_TRUE(waitfor([&] { return !screen.shown(settings); }, 20s));
}

}  // namespace
}  // namespace cnc::realx
