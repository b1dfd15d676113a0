// The console plot as its own process: a program the CAD program wrote is drawn to a PNG of
// the size asked for with its totals printed; every input that gives no picture exits 1 with
// its cause and writes nothing.
#include <gtest/gtest.h>

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "../nesting/programrun.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class ConsolePlot : public ProgramFolder {
protected:
    std::vector<std::string> programs() const override { return {"sarvik", "korvane"}; }
    std::string scratchname() const override { return "plotconsole_scratch_"; }
    Outcome plot(const std::vector<std::string>& args) {
        std::vector<std::string> all{"--console", "PLOT"};
        all.insert(all.end(), args.begin(), args.end());
        return runprogram(folder, (folder / "sarvik").string(), all);
    }
    bool pngs() const {
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().string().find(".png") != std::string::npos) return true;
        return false;
    }
};

TEST_F(ConsolePlot, AProgramOfTheCadProgramIsDrawnWithItsTotals) {
    std::ofstream(folder / "ONE.LST") << "FLANGE.CAM\r\n";
    const Outcome cad = runprogram(folder, (folder / "korvane").string(), {"--console", "AUTO", (folder / "ONE.LST").string()});
    ASSERT_EQ(cad.status, 0) << cad.output << cad.errors;
    fs::remove(folder / "CHAIN");
    ASSERT_TRUE(fs::exists(folder / "FLANGE.NC"));

    const std::string picture = (folder / "FLANGE.png").string();
    const Outcome o = plot({(folder / "FLANGE.NC").string(), picture, "320", "200"});
    ASSERT_EQ(o.status, 0) << o.output << o.errors;
    for (const char* line : {"cut length ", "rapid length ", "pierces ", "time ", "errors "})
        EXPECT_NE(o.output.find(line), std::string::npos) << line << "\n" << o.output;
    // The flange's figures worked by hand from its program's moves; each M07 is one start.
    EXPECT_NE(o.output.find("cut length 1044.7"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("rapid length 551.96 mm\n"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("pierces 8\n"), std::string::npos) << o.output;
    EXPECT_EQ(o.output.find("time 0.00 s"), std::string::npos) << o.output;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, picture.c_str()));
    EXPECT_EQ(image.width, 320u);
    EXPECT_EQ(image.height, 200u);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> data(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, data.data(), 0, nullptr));
    std::size_t drawn = 0;
    unsigned left = image.width, right = 0, top = image.height, bottom = 0;
    for (std::size_t i = 0; i + 2 < data.size(); i += 3) {
        if (data[i] == data[0] && data[i + 1] == data[1] && data[i + 2] == data[2]) continue;
        ++drawn;
        const unsigned x = static_cast<unsigned>(i / 3 % image.width), y = static_cast<unsigned>(i / 3 / image.width);
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    ASSERT_GT(drawn, 0u) << "something is drawn on the background";
    // Fitted: the flange (150 mm high, 157 mm wide with the outline's lead-in) spans the
    // picture's height less the margin, centred across, in its own proportions.
    EXPECT_GE(bottom - top + 1, image.height * 9 / 10) << top << ".." << bottom;
    EXPECT_NEAR((left + right) / 2.0, image.width / 2.0, image.width / 20.0) << left << ".." << right;
    EXPECT_NEAR(double(right - left + 1) / double(bottom - top + 1), 157.07 / 150.0, 0.04) << left << ".." << right;

    // A picture folder that does not exist: nothing is written, the older picture stays.
    const Outcome lost = plot({(folder / "FLANGE.NC").string(), (folder / "no" / "OUT.png").string()});
    EXPECT_EQ(lost.status, 1);
    EXPECT_NE(lost.errors.find("nothing written"), std::string::npos) << lost.errors;
    EXPECT_FALSE(fs::exists(folder / "no"));
    EXPECT_TRUE(fs::exists(picture));
}

// A bad block is shown by its first characters, a terminal's control bytes as "?": a binary
// file or a line of 100,000 characters is not echoed whole.
TEST_F(ConsolePlot, ABadBlockIsShownByItsFirstCharactersOnly) {
    std::ofstream(folder / "LONG.NC", std::ios::binary) << "G00X10Y10\r\n" << std::string(100000, 'X') << "\r\nG01X20Y10\r\nM30\r\n";
    std::string binary(4096, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 37) & 0xFF);
    std::ofstream(folder / "BINARY.NC", std::ios::binary) << binary;
    for (const char* program : {"LONG.NC", "BINARY.NC"}) {
        SCOPED_TRACE(program);
        const Outcome o = plot({(folder / program).string(), (folder / "OUT.png").string()});
        std::size_t longest = 0, at = 0, controls = 0;
        for (const char c : o.output) {
            at = c == '\n' ? 0 : at + 1;
            longest = std::max(longest, at);
            if ((static_cast<unsigned char>(c) < 32 && c != '\n') || c == 127) ++controls;
        }
        EXPECT_LE(longest, 200u) << o.output.substr(0, 2000);
        EXPECT_EQ(controls, 0u);
        EXPECT_NE(o.output.find("...  Block # "), std::string::npos) << o.output.substr(0, 2000);
    }
}

// Programs as other CAM systems head them, and programs that are wrong in a way the picture
// alone would not show: each is drawn, its totals as worked by hand (a 100 x 50 square is
// 300 mm; a 4 x 2 inch one 12 in, 304.80 mm), and what is wrong goes to the error stream with
// status 2.
TEST_F(ConsolePlot, HeadsOfOtherSystemsAndProgramsThatLoseBlocks) {
    const std::string square = "M07\r\nG1X100.Y0.\r\nX100.Y50.\r\nX0.Y50.\r\nX0.Y0.\r\nM08\r\n";
    std::string damaged = "%\r\nG21\r\nG90\r\nG92X0Y0\r\nM07\r\nG1X100.Y0.\r\nX99999999999999999999999999999Y50.\r\n";
    damaged += "X0.Y50.\r\nX0.Y0.\r\nM08\r\nM30\r\n";
    struct Case {
        const char* name;
        std::string text;
        const char* cut;      // the cut length printed
        const char* pierces;
        int status;
        const char* says;     // on the error stream, empty for nothing
    } cases[] = {
        {"G17A.NC", "%\r\nG17 G90\r\nG21\r\nG92X0Y0\r\n" + square + "M30\r\n", "cut length 300.00 mm", "pierces 1", 0, ""},
        {"G17B.NC", "%\r\nG17 G20 G90 G94\r\nG92X0Y0\r\nM07\r\nG1X4.Y0.\r\nX4.Y2.\r\nX0.Y2.\r\nX0.Y0.\r\nM08\r\nM30\r\n",
         "cut length 304.80 mm", "pierces 1", 0, ""},
        {"M3M5.NC", "%\r\nG21 G90\r\nG92X0Y0\r\nM3\r\nG1X100.Y0.\r\nX100.Y50.\r\nX0.Y50.\r\nX0.Y0.\r\nM5\r\nM30\r\n", "cut length 0.00 mm",
         "pierces 0", 2, "no process was switched on: nothing is cut (the machine's process codes: PLASMA M07"},
        {"DAMAGED.NC", damaged, "cut length 261.80 mm", "pierces 1", 2, "read error"},
        {"MIDBLOCK.NC", "%\r\nG21\r\nG90\r\nG92X0Y0\r\nM07\r\nG1X100.Y0.\r\nX100.Y50.\r\nX0.Y5", "cut length 259.66 mm", "pierces 1", 2,
         "its last block \"X0.Y5\" has no line end: the program is cut short in the middle of a block"},
        {"NOEND.NC", "%\r\nG21\r\nG90\r\nG92X0Y0\r\n" + square, "cut length 300.00 mm", "pierces 1", 2, "no end of program (M02, M30 or %)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder / c.name, std::ios::binary) << c.text;
        const std::string picture = (folder / (std::string(c.name) + ".png")).string();
        const Outcome o = plot({(folder / c.name).string(), picture});
        EXPECT_EQ(o.status, c.status) << o.output << o.errors;
        EXPECT_TRUE(fs::exists(picture));
        EXPECT_NE(o.output.find(c.cut), std::string::npos) << o.output;
        EXPECT_NE(o.output.find(c.pierces), std::string::npos) << o.output;
        if (*c.says) EXPECT_NE(o.errors.find(std::string("sarvik: ") + (folder / c.name).string() + ": " ), std::string::npos) << o.errors;
        if (*c.says) EXPECT_NE(o.errors.find(c.says), std::string::npos) << o.errors;
        else EXPECT_EQ(o.errors.find("sarvik:"), std::string::npos) << o.errors;
        EXPECT_EQ(o.output.find("G92 should precede G90"), std::string::npos) << o.output;
    }
}

TEST_F(ConsolePlot, InputsThatGiveNoPictureExitOneAndWriteNothing) {
    std::ofstream(folder / "EMPTY.NC") << "";
    std::ofstream(folder / "WORDS.NC") << "(A COMMENT ONLY)\r\n";
    std::string binary(4096, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 37) & 0xFF);
    std::ofstream(folder / "BINARY.NC", std::ios::binary) << binary;
    const std::string out = (folder / "OUT.png").string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* cause;
    } cases[] = {
        {"a missing file", {(folder / "NONE.NC").string(), out}, "not found"},
        {"a drawing file", {(folder / "FLANGE.CAM").string(), out}, "NC files only"},
        {"an empty program", {(folder / "EMPTY.NC").string(), out}, "no moves"},
        {"a program without moves", {(folder / "WORDS.NC").string(), out}, "no moves"},
        {"a binary file", {(folder / "BINARY.NC").string(), out}, "nothing written"},
        {"a size of no number", {(folder / "EMPTY.NC").string(), out, "wide", "200"}, "picture size"},
        {"a size too large", {(folder / "EMPTY.NC").string(), out, "100000", "200"}, "picture size"},
        {"a lone width", {(folder / "EMPTY.NC").string(), out, "320"}, "usage"},
        // The picture never takes the place of the program, a setup file or any other file.
        {"the program as its picture", {(folder / "WORDS.NC").string(), (folder / "WORDS.NC").string()}, "the picture's name must end in .png"},
        {"the setup as the picture", {(folder / "WORDS.NC").string(), (folder / "SETUP.DAT").string()}, "the picture's name must end in .png"},
        {"a program named as a picture", {(folder / "SAME.png").string(), (folder / "SAME.png").string()}, "is the program to plot"},
    };
    std::ofstream(folder / "SAME.png") << "G00X10Y10\r\nG01X20Y10\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = files();
        const Outcome o = plot(c.args);
        EXPECT_EQ(o.status, 1) << o.output << o.errors;
        EXPECT_NE(o.errors.find(c.cause), std::string::npos) << o.errors;
        auto after = files();
        after.erase("output.txt"), after.erase("errors.txt");
        for (const auto& [name, text] : before) {
            if (name == "output.txt" || name == "errors.txt") continue;
            EXPECT_EQ(after[name], text) << name;
        }
        EXPECT_EQ(after.size() + (before.count("output.txt") ? 2 : 0), before.size()) << "nothing new";
    }
}

}  // namespace
}  // namespace cnc
