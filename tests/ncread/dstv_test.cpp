/*
 * Each test gives the plate reader a text and checks what comes out of it. Most write the text to
 * a file, run readdstv and then look at the features in ncread.dstvread, the entities and header
 * values in core.DWG1, core.statusflag and the log; the others call the line and geometry helpers
 * directly. The reader reports through these shared globals, so the fixture clears the flag and
 * the log before a read, and tests that change a mode or input type put it back. A .cam file name
 * takes the same path into the StruCAD reader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "config/materials.h"
#include "core/core.h"
#include "graphics/gio.h"
#include "ncread/dstvreader.h"
#include "ncread/ncread.h"
#include "nctools/nctools.h"
#include "paths/pathregisters.h"
#include "platform/headless/headless.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc::test {
namespace {

// Test processes run side by side: each writes its files in a folder of its own.
struct processfolder {
    // The process id in the folder name keeps two test processes from overwriting each other's
    // part1.nc1, a name that most tests here reuse.
    std::filesystem::path dir;
    processfolder() : dir(std::filesystem::temp_directory_path() / ("dstvtest_" + inttext(::getpid()))) {
        std::filesystem::create_directories(dir);
    }
    // The error_code form of remove_all reports a failure through ec instead of throwing, since an
    // exception leaving a destructor would end the process.
    ~processfolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The static folder is made on the first call and removed when the process ends, so tests of one
// process share it. The closing "/" lets callers append a bare file name.
std::string testfolder() {
    static const processfolder folder;
    return folder.dir.string() + "/";
}

class Dstv : public testing::Test {
protected:
    // The globals outlive a test, so the capacities are set up once per process and skipped when
    // the entity table can already take dstvfeaturecapacity entries, the most a read may deliver.
    void SetUp() override {
        if (core.DWG1.entities.capacity() < dstvfeaturecapacity) initcapacities();
        uis.quietload = 1;
    }
    // Writes the file and reads it; true when the read succeeded.
    bool read(const std::string& content, const std::string& name = "part1.nc1") {
        const std::string path = testfolder() + name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before readdstv opens the file. Binary mode keeps CR, LF and NUL bytes as the test
        // wrote them, which the line end cases depend on.
        std::ofstream(path, std::ios::binary) << content;
        core.inputfilereg = path;
        // The result is taken from this flag after the read, so a failure left by an earlier read
        // has to be cleared first. The log is emptied for the same reason: bad() and the message
        // count must see this read alone.
        core.statusflag = 0;
        headlessui().clearlog();
        readdstv();
        return core.statusflag == 0;
    }
    // A refusal of the content needs both signs, the flag and the message. Tests for a file that
    // cannot be opened check the result of read() instead.
    bool bad() { return core.statusflag == 1 && headlessui().logged("Bad data. Probably not a DSTV or StruCAD.CAM format file"); }
    // Builds the ST block with its first "lines" values, at most the 25 in the table. Counted from
    // 1 as in dstvheader, the grade is value 5, the quantity 6, the length 9, the height 10 and
    // the two end cut angles 17 and 18. The reader takes 20 to 24 values, so 19 and 25 serve as
    // the refused neighbours.
    static std::string header(int lines = 20, const std::string& l = "400", const std::string& h = "200",
                              const std::string& a = "0", const std::string& b = "0") {
        const std::vector<std::string> texts = {"ORDER1", "DRW-22", "1", "P1", "s355", "2", "PL20", "B", l, h,
                                                "0", "20", "20", "0", "12.56", "0", a, b, "0", "0",
                                                "x", "x", "x", "x", "x"};
        std::string s = "ST\r\n** plate P1\r\n";
        for (int k = 0; k < lines; ++k) s += "  " + texts[static_cast<size_t>(k)] + "\r\n";
        return s;
    }
    // This is a reference into the reader's own list, which the next read replaces. A test that
    // compares two reads has to copy it first.
    const std::vector<dstvfeature>& f() { return ncread.dstvread.features; }
};

// Kind 1 rows are lines with two ends and a centre of 0, kind 2 rows are arcs with start, end and
// centre, and a full circle has its start and end in the same point, to the right of the centre by
// the radius.
struct expectedfeature {
    int16_t kind;
    float x1, y1, x2, y2, xc, yc;
    int16_t cls;
};

// Coordinates are compared within 1e-3 because arc centres come from square roots and tangents in
// float; kind and class must match exactly.
void expectfeature(const dstvfeature& got, const expectedfeature& e) {
    EXPECT_EQ(got.kind, e.kind);
    EXPECT_NEAR(got.x1, e.x1, 1e-3);
    EXPECT_NEAR(got.y1, e.y1, 1e-3);
    EXPECT_NEAR(got.x2, e.x2, 1e-3);
    EXPECT_NEAR(got.y2, e.y2, 1e-3);
    EXPECT_NEAR(got.xc, e.xc, 1e-3);
    EXPECT_NEAR(got.yc, e.yc, 1e-3);
    EXPECT_EQ(got.featureclass, e.cls);
}

// Takes one plate through the whole read. A radius on a contour point belongs to the piece that
// starts there: 390,0 with 10 gives the arc to 400,10 about 390,10. The "t" point 400,200 is just
// the corner of the arc from 400,195 to 395,200 and gives no feature of its own. The slot of
// diameter 22 and length 50 becomes eight features, with zero-length lines at its ends because its
// width is 0. The -BURN hole at 100,150 leaves no feature.
TEST_F(Dstv, RealisticPlateReadsIntoTheDrawing) {
    cfg.materialcount = 2;
    cfg.materialtable[1].name = "MILD STEEL";
    cfg.materialtable[1].grade = "S275";
    cfg.materialtable[2].name = "S355 JR";
    cfg.materialtable[2].grade = "STRUCTURAL";
    const std::string file = header() +
                             "AK\r\n"
                             "  v       0.00u      0.00       0.00\r\n"
                             "  v     390.00u      0.00      10.00\r\n"
                             "  v     400.00u     10.00       0.00\r\n"
                             "  v     400.00u    195.00       5.00\r\n"
                             "  v     400.00u    200.00t      0.00\r\n"
                             "  v     395.00u    200.00       0.00\r\n"
                             "  v       0.00u    200.00       0.00\r\n"
                             "  v       0.00u      0.00       0.00\r\n"
                             "IK\r\n"
                             "  v     100.00u     80.00       0.00\r\n"
                             "  v     150.00u     80.00      30.00\r\n"
                             "  v     150.00u    130.00       0.00\r\n"
                             "  v     100.00u    130.00       0.00\r\n"
                             "  v     100.00u     80.00       0.00\r\n"
                             "BO\r\n"
                             "  v      50.00s     50.00      22.00      20.00\r\n"
                             "  v     350.00s     50.00s     18.00      20.00\r\n"
                             "  v     200.00s    100.00m      0.00\r\n"
                             "  v     300.00s    150.00      22.00      20.00l     50.00      0.00      0.00\r\n"
                             "  v     100.00s    150.00      30.00      20.00 -BURN\r\n"
                             "SI\r\n"
                             "  v     200.00u     20.00   0.00  10r P1-A\r\n"
                             "EN\r\n";
    ASSERT_TRUE(read(file)) << headlessui().log().size();
    // The arc of radius 30 spans a chord of 50 from 150,80 to 150,130, so its centre lies sqrt(30²
    // - 25²) = 16.58 from the chord's middle at 150,105. On this inner contour it falls to the
    // right of the direction of travel, at x = 166.58.
    const float h = std::sqrt(900.0f - 625.0f);
    const std::vector<expectedfeature> want = {
        {1, 0, 0, 390, 0, 0, 0, 1},
        {2, 390, 0, 400, 10, 390, 10, 1},
        {1, 400, 10, 400, 195, 0, 0, 1},
        {2, 400, 195, 395, 200, 395, 195, 1},
        {1, 395, 200, 0, 200, 0, 0, 1},
        {1, 0, 200, 0, 0, 0, 0, 1},
        {1, 100, 80, 150, 80, 0, 0, 6},
        {2, 150, 80, 150, 130, 150 + h, 105, 6},
        {1, 150, 130, 100, 130, 0, 0, 6},
        {1, 100, 130, 100, 80, 0, 0, 6},
        {2, 61, 50, 61, 50, 50, 50, 2},
        {2, 359, 50, 359, 50, 350, 50, 11},
        {0, 200, 100, 200, 100, 200, 100, 9},
        {1, 300, 139, 350, 139, 0, 0, 4},
        {2, 350, 139, 361, 150, 350, 150, 4},
        {1, 361, 150, 361, 150, 0, 0, 4},
        {2, 361, 150, 350, 161, 350, 150, 4},
        {1, 350, 161, 300, 161, 0, 0, 4},
        {2, 300, 161, 289, 150, 300, 150, 4},
        {1, 289, 150, 289, 150, 0, 0, 4},
        {2, 289, 150, 300, 139, 300, 150, 4},
        {3, 200, 20, 1, 0, 0, 0, 10},
    };
    // The loop below indexes both lists by the same k, so a wrong count has to stop the test here.
    ASSERT_EQ(f().size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k + 1);
        expectfeature(f()[k], want[k]);
        // Features count from 0 and drawing entities from 1, so feature k is entity k + 1. The
        // order is the same in both lists.
        const entityrecord& e = core.DWG1.entities[static_cast<int>(k + 1)];
        EXPECT_EQ(e.kind, want[k].kind);
        EXPECT_FLOAT_EQ(e.x1, f()[k].x1);
        EXPECT_FLOAT_EQ(e.yc, f()[k].yc);
        // Class 2, the plain round hole, is what goes to the DRILL layer. The hole marked "s" at
        // 350,50 has class 11 and stays off it, although it is a circle too.
        EXPECT_EQ(e.layer, want[k].cls == 2 ? "DRILL" : "");
    }
    EXPECT_EQ(core.DWG1.NLS, static_cast<int16_t>(want.size()));
    EXPECT_FLOAT_EQ(core.viewwindow[0], 0);
    EXPECT_FLOAT_EQ(core.viewwindow[1], 0);
    EXPECT_FLOAT_EQ(core.viewwindow[2], 400);
    EXPECT_FLOAT_EQ(core.viewwindow[3], 200);
    EXPECT_FLOAT_EQ(core.DWG1.thickness, 20);
    EXPECT_EQ(core.DWG1.job, "ORDER1");
    EXPECT_EQ(core.DWG1.drawing, "DRW-22");
    EXPECT_EQ(core.DWG1.quantity, 2);
    EXPECT_EQ(core.DWG1.filename, "PART1");
    EXPECT_EQ(nctools.progname, core.workdir + "PART1");
    // The header's grade s355 finds table entry 2, S355 JR, despite its lower case and the missing
    // JR. The drawing then takes both name and grade from that entry.
    EXPECT_EQ(core.DWG1.material, "S355 JR");
    EXPECT_EQ(core.DWG1.grade, "STRUCTURAL");
    EXPECT_NE(core.inputfilereg.find("PART1.NC1"), std::string::npos) << "the name is upper-cased";
    EXPECT_FALSE(headlessui().logged("Bad data"));
}

// loadpartfile picks the reader by the input type as well as by the file: type 5 reads loaded.nc1,
// type 0 refuses the same file with a message, and a name that does not exist is reported under
// type 5.
TEST_F(Dstv, PartLoaderReadsPlateFilesUnderTheDstvInputType) {
    const std::string path = testfolder() + "loaded.nc1";
    std::ofstream(path, std::ios::binary) << header() << "EN\r\n";
    settings.ncextension = "NC";
    const int16_t kepttype = settings.inputfiletype;
    const struct {
        int16_t type;
        const char* name;
        bool read;
        const char* message;
    } cases[] = {
        {5, "loaded.nc1", true, nullptr},
        {0, "loaded.nc1", false, "Attempt to load DSTV file "},
        {5, "missing.nc1", false, " not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string(" type ") + inttext(c.type));
        // Emptied before each load, so that a count above 0 can come from this load alone and not
        // from the case before it.
        core.DWG1.NLS = 0;
        settings.inputfiletype = c.type;
        core.filenamereg = testfolder() + c.name;
        headlessui().clearlog();
        loadpartfile(0);
        EXPECT_EQ(core.statusflag, c.read ? 0 : 1);
        EXPECT_EQ(core.DWG1.NLS > 0, c.read);
        if (c.message) {
            EXPECT_TRUE(headlessui().logged(c.message));
        }
    }
    // The settings are shared by the process, so the input type goes back to what it was before
    // the cases changed it.
    settings.inputfiletype = kepttype;
    settings.ncextension.clear();
}

// With no AK block the reader draws the outline itself from the length and height in the header,
// four lines running from the lower left corner to the right and round.
TEST_F(Dstv, HeaderLinesAndOutlineFromTheHeader) {
    EXPECT_TRUE(read(header(20) + "EN\n"));
    ASSERT_EQ(f().size(), 4u);
    expectfeature(f()[0], {1, 0, 0, 400, 0, 0, 0, 1});
    expectfeature(f()[2], {1, 400, 200, 0, 200, 0, 0, 1});
    // Without an outer contour block the extents still hold the plate.
    EXPECT_FLOAT_EQ(core.viewwindow[2], 400);
    EXPECT_FLOAT_EQ(core.viewwindow[3], 200);
    EXPECT_TRUE(read(header(24) + "\n\nEN\n"));
    EXPECT_EQ(core.DWG1.material, "s355") << "no materials: the grade text as it stands";

    EXPECT_TRUE(read(header(20, "400", "200", "30") + "EN\n"));
    // A 30 degree cut over a height of 200 moves a corner by 200 * tan 30 = 115.47. The first
    // angle moves the lower left corner in when positive and the upper left one when negative; a
    // positive second angle moves the upper right corner in, to x = 284.53.
    const float shift = 200 * std::tan(30 * core.pi / 180);
    expectfeature(f()[0], {1, shift, 0, 400, 0, 0, 0, 1});
    expectfeature(f()[3], {1, 0, 200, shift, 0, 0, 0, 1});
    EXPECT_TRUE(read(header(20, "400", "200", "-30", "30") + "EN\n"));
    expectfeature(f()[1], {1, 400, 0, 400 - shift, 200, 0, 0, 1});
    expectfeature(f()[2], {1, 400 - shift, 200, shift, 200, 0, 0, 1});
}

// A refused file must leave the drawing exactly as the last good read made it, so nothing may be
// written to core.DWG1 until the whole file has passed. Many of the cases fail late, after a
// complete header or after contour points that were good.
TEST_F(Dstv, BadDataLeavesTheDrawingAsItWas) {
    ASSERT_TRUE(read(header() + "EN\n"));
    const drawingrecord before = core.DWG1;
    const std::string ak = "AK\n  v 0.00u 0.00 0.00\n";
    // Among the geometric cases, the corner 15,5 lies on the chord from 10,0 to 20,10 and so names
    // no side for the centre, and a chord of 20 cannot be spanned by a radius of 5. The binary
    // text is given its length, 10, because a plain literal would end at its first NUL.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"19 header lines", header(19) + "EN\n"},
        {"25 header lines", header(25) + "EN\n"},
        {"no EN", header() + ak},
        {"empty", ""},
        {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + "\xff\xfe\n"},
        {"wrong format", "0\n81\n+1000+0\n"},
        {"line in column 1 that is no block code", header() + "BO\nXX 1\nEN\n"},
        {"data line without face", header() + "BO\n  100.00s 50.00 22.00\nEN\n"},
        {"unknown hole letter", header() + "BO\n  v 100.00s 50.00t 22.00\nEN\n"},
        {"slot with letter", header() + "BO\n  v 100.00s 50.00g 22.00 0.00l 50 0 0\nEN\n"},
        {"t corner without radius", header() + ak + "  v 10.00u 0.00 0.00\n  v 10.00u 10.00t 0.00\n  v 5.00u 10.00 0.00\nEN\n"},
        {"corner on the chord", header() + ak + "  v 10.00u 0.00 5.00\n  v 15.00u 5.00t 0.00\n  v 20.00u 10.00 0.00\nEN\n"},
        {"chord beyond the diameter", header() + ak + "  v 20.00u 0.00 0.00\nAK\n  v 0.00u 0.00 5.00\n  v 20.00u 0.00 0.00\nEN\n"},
        {"cut angle", header(20, "400", "200", "89.5") + "EN\n"},
        {"quantity no whole number", [] {
             std::string h = header();
             // The five characters are two blanks, the quantity 2, CR and LF. No other header line
             // consists of a bare 2, so the search cannot hit the 20 of the thickness.
             h.replace(h.find("  2\r\n"), 5, "  2.5\r\n");
             return h + "EN\n";
         }()},
        {"quantity beyond 16 bits", [] {
             std::string h = header();
             // 40000 is above 32767, the largest value an int16_t quantity holds, and must be
             // refused rather than wrapped to a negative number.
             h.replace(h.find("  2\r\n"), 5, "  40000\r\n");
             return h + "EN\n";
         }()},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(read(content));
        EXPECT_TRUE(bad());
        // Counts the log lines with the message, since bad() would also accept a failure that is
        // reported twice.
        int messages = 0;
        for (const std::string& line : headlessui().log()) messages += line.find("Bad data") != std::string::npos;
        EXPECT_EQ(messages, 1);
        EXPECT_TRUE(core.DWG1 == before);
    }
    // The subfolder does not exist, so the stream writes nothing and the reader finds no file.
    // Just the failed result is checked here.
    EXPECT_FALSE(read("", "missing/none.nc1"));
}

// Tries the feature limit from both sides: one hole more than the capacity is refused, a list
// filled to its last place is read.
TEST_F(Dstv, TooManyFeaturesIsBadData) {
    std::string file = header() + "BO\n";
    for (int k = 0; k < dstvfeaturecapacity + 1; ++k) file += "  v 10.00s 10.00 10.00\n";
    EXPECT_FALSE(read(file + "EN\n"));
    EXPECT_TRUE(bad());
    file = header() + "BO\n";
    // Without an AK block the outline adds four lines of its own, so capacity - 4 holes fill the
    // list exactly.
    for (int k = 0; k < dstvfeaturecapacity - 4; ++k) file += "  v 10.00s 10.00 10.00\n";
    EXPECT_TRUE(read(file + "EN\n"));
    EXPECT_EQ(core.DWG1.NLS, dstvfeaturecapacity);
}

TEST_F(Dstv, BlockCodesAnyCaseFacesLowerCaseOnly) {
    EXPECT_TRUE(read(header() + "bo\n  v 10.00s 10.00 10.00\nen\n"));
    EXPECT_EQ(f().size(), 5u);
    EXPECT_FALSE(read(header() + "BO\n  V 10.00s 10.00 10.00\nEN\n"));
}

// The plate yields six features: three contour lines and the holes at 60, 70 and 80. The hole at
// 50 drops out through "-burn", which shows that the keyword is known in lower case and is not
// taken for part of the negative coordinate before it.
TEST_F(Dstv, LineEndsAndTabsReadAlike) {
    // One plate under every line end, with tabs and NULs standing for blanks and a keyword
    // after a negative coordinate; each must read into the same features.
    const std::string plate = header() +
                              "AK\n  v 0.00u 0.00 0.00\n  v 400.00u 0.00 0.00\n  v 400.00u 200.00 0.00\n"
                              "  v 0.00u 0.00 0.00\nBO\n  v 50.00s -20.00 22.00 -burn\n  v 60.00s 40.00 12.00 +Drill\n"
                              "\t v\t70.00s 40.00m 0.00\n  v 80.00s 40.00 12.00\nEN\n";
    // Each line end alone: a CR left before another end would be an empty line of its own.
    auto withends = [&](const std::string& end) {
        std::string s;
        for (char c : plate)
            if (c != '\r') s += c == '\n' ? end : std::string(1, c);
        return s;
    };
    ASSERT_TRUE(read(plate));
    // A copy, because f() refers to the list that each read in the loop below replaces.
    const std::vector<dstvfeature> want = f();
    ASSERT_EQ(want.size(), 6u);
    std::string nul = plate;
    // Turns the tab that starts the third hole line into a NUL, so the reader has to take a NUL in
    // column 1 for a blank and not for the start of a block code.
    nul[nul.find("\t v")] = '\0';
    // The last variant drops the final line feed, so EN has to be recognised when the file ends
    // without a line end.
    for (const std::string& file : {withends("\r\n"), withends("\r"), nul, plate.substr(0, plate.size() - 1)}) {
        ASSERT_TRUE(read(file));
        ASSERT_EQ(f().size(), want.size());
        for (std::size_t k = 0; k < want.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(f()[k].kind, want[k].kind);
            EXPECT_EQ(f()[k].featureclass, want[k].featureclass);
            EXPECT_EQ(f()[k].xc, want[k].xc);
            EXPECT_EQ(f()[k].x1, want[k].x1);
        }
    }
}

// On face v the letter sets the class: m gives 9, s gives 11, g gives 3 and no letter gives 2. On
// face h the m and s lines leave no feature, while the plain hole at 90 is kept. "-BURN" removes
// the holes at 70 and 100, and "+BURN" and "+drill" leave class 2 as it is.
TEST_F(Dstv, HolesByFaceLetterAndKeyword) {
    ASSERT_TRUE(read(header() +
                     "BO\n"
                     "  h 10.00s 10.00m 0.00\n"
                     "  h 20.00s 10.00s 12.00\n"
                     "  v 30.00s 10.00m 0.00\n"
                     "  v 40.00s 10.00s 12.00\n"
                     "  v 50.00s 10.00 12.00 10.00 +BURN\n"
                     "  v 60.00s 10.00 12.00 +drill\n"
                     "  v 70.00s 10.00 12.00 -BURN\n"
                     "  v 80.00s 10.00g 12.00\n"
                     "  h 90.00s 10.00 12.00\n"
                     "  v 100.00s 10.00 12.00 0.00l 0.00 0.00 0.00 -BURN\n"
                     "EN\n"));
    std::vector<std::pair<float, int16_t>> got;
    // The outline made from the header follows the holes, so the last four features are left out
    // of the comparison. Writing k + 4 < size avoids the unsigned wrap that size - 4 would give
    // for a short list.
    for (std::size_t k = 0; k + 4 < f().size(); ++k) got.push_back({f()[k].xc, f()[k].featureclass});
    const std::vector<std::pair<float, int16_t>> want = {{30, 9}, {40, 11}, {50, 2}, {60, 2}, {80, 3}, {90, 2}};
    EXPECT_EQ(got, want) << "a full slot line keeps its keyword";
    // Entities count from 1: number 1 is the mark at x 30, 2 the class 11 hole at 40, 3 the +BURN
    // hole at 50, which still goes to DRILL, and 5 the "g" hole at 80.
    EXPECT_EQ(core.DWG1.entities[1].kind, 0);
    EXPECT_EQ(core.DWG1.entities[2].layer, "");
    EXPECT_EQ(core.DWG1.entities[3].layer, "DRILL");
    EXPECT_EQ(core.DWG1.entities[5].layer, "");
}

// The numbers after "l" are length, width and angle. With length and width both 0 the line is a
// plain round hole of one feature; otherwise it gives eight, four lines and four corner arcs.
// Width 0 makes class 4, a width above 0 class 5.
TEST_F(Dstv, Slots) {
    ASSERT_TRUE(read(header() +
                     "BO\n"
                     "  v 100.00s 100.00 20.00 0.00l 0.00 0.00 0.00\n"
                     "  v 100.00s 100.00 20.00 0.00l 50.00 0.00 90.00\n"
                     "  v 100.00s 100.00 20.00 0.00l -50.00 0.00 90.00\n"
                     "  v 100.00s 100.00 20.00 0.00l 50.00 30.00 0.00\n"
                     "EN\n"));
    // One hole, three slots of eight and the four outline lines, 29 in all. The slots therefore
    // start at features 1, 9 and 17.
    ASSERT_EQ(f().size(), 4u + 1 + 8 + 8 + 8);
    expectfeature(f()[0], {2, 110, 100, 110, 100, 100, 100, 2});
    // Vertical slot from the point up; the first line runs on the right of the axis.
    expectfeature(f()[1], {1, 110, 100, 110, 150, 0, 0, 4});
    expectfeature(f()[2], {2, 110, 150, 100, 160, 100, 150, 4});
    // Length -50 at 90 degrees runs down from y 100 to y 50, yet the first line still goes upward
    // on the right side: the slot is laid out from its lower end.
    expectfeature(f()[9], {1, 110, 50, 110, 100, 0, 0, 4});
    EXPECT_EQ(f()[17].featureclass, 5);
    // Third feature of the 50 by 30 slot, the line at its right end: x = 100 + 50 + radius 10 =
    // 160, from y 100 to y 130.
    expectfeature(f()[19], {1, 160, 100, 160, 130, 0, 0, 5});
}

// The centre lies sqrt(r² - (chord / 2)²) from the middle of the chord. For a chord of 20 and
// radius 10 that is 0, so the half circle has the same centre on either side; for radius 12 it is
// 6.63, and the block type decides the side. Radius 5 cannot reach across and is refused.
TEST_F(Dstv, ContourArcsAndCorners) {
    const std::string half = "  v 0.00u 0.00 10.00\n  v 20.00u 0.00 0.00\n";
    ASSERT_TRUE(read(header() + "AK\n" + half + "IK\n" + half + "EN\n"));
    ASSERT_EQ(f().size(), 2u);
    expectfeature(f()[0], {2, 0, 0, 20, 0, 10, 0, 1});
    ASSERT_TRUE(read(header() + "AK\n  v 0.00u 0.00 12.00\n  v 20.00u 0.00 0.00\nIK\n  v 0.00u 0.00 12.00\n  v 20.00u 0.00 0.00\nEN\n"));
    EXPECT_NEAR(f()[0].yc, std::sqrt(144.0f - 100.0f), 1e-4) << "AK: centre left of the chord";
    EXPECT_NEAR(f()[1].yc, -std::sqrt(144.0f - 100.0f), 1e-4) << "IK: on the other side";
    EXPECT_FALSE(read(header() + "AK\n  v 0.00u 0.00 5.00\n  v 20.00u 0.00 0.00\nEN\n"));
    // A "w" corner takes the centre on the corner's side and drops the line after it.
    ASSERT_TRUE(read(header() + "AK\n  v 0.00u 0.00 0.00\n  v 10.00u 0.00 5.00\n  v 10.00u -5.00w 0.00\n"
                                "  v 99.00u 99.00 0.00\n  v 15.00u -5.00 0.00\nEN\n"));
    ASSERT_EQ(f().size(), 2u);
    // From 10,0 to 15,-5 with radius 5, the corner 10,-5 is itself the centre. The point 99,99
    // after the corner line is skipped and shows up in no feature. A "t" corner differs: its
    // centre lies on the far side and the next line is the arc's end.
    expectfeature(f()[1], {2, 10, 0, 15, -5, 10, -5, 1});
}

// Calls the helpers without a file, so a failure here points at the helper and not at the reader
// above it.
TEST_F(Dstv, FieldHelpers) {
    // Place 0 holds the separator and comes back as a comma when it was left unset; fields fill
    // places 1 and up. The text has five fields but four places, so "e" is dropped and the count
    // is 4. A separator inside quotes does not split, and the empty field before "e" counts.
    std::vector<std::string> fields(5);
    EXPECT_EQ(splitfields(R"(a,"b,c", d ,,e)", fields), 4);
    EXPECT_EQ(fields[0], ",");
    EXPECT_EQ(fields[1], "a");
    EXPECT_EQ(fields[2], "b,c");
    EXPECT_EQ(fields[3], "d");
    EXPECT_EQ(fields[4], "");
    fields.assign(5, "");
    fields[0] = " ";
    // With a blank as separator a run of blanks parts two fields once, so three blanks make no
    // empty fields between them, unlike two commas in a row.
    EXPECT_EQ(splitfields("a   b", fields), 2);
    EXPECT_EQ(fields[2], "b");
    fields.assign(3, "");
    // A quote that is not closed runs to the end of the text, and below, a separator at the very
    // end adds no empty field.
    EXPECT_EQ(splitfields("x,\"open", fields), 2);
    EXPECT_EQ(fields[2], "open");
    EXPECT_EQ(splitfields("x,", fields), 1);

    int16_t a = 3, b = 7;
    swapvalues(a, b);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 3);
    std::string s = "material", t = "grade";
    swapvalues(s, t);
    EXPECT_EQ(s, "grade");

    dstvfields fl;
    int16_t type = 0;
    parsedstvline("BO", fl, type);
    EXPECT_EQ(type, 3);
    // A number and the letter behind it take one place each, a blank standing for a missing
    // letter. That puts "l" at 9 and the three slot numbers at 10, 12 and 14. With those places
    // filled, the keyword goes to a member of its own; on the shorter line below it lands in place
    // 9.
    parsedstvline("  v 100.00s 50.00 22.00 10.00l 1 2 3 +DRILL", fl, type);
    EXPECT_EQ(fl.count, 14);
    EXPECT_EQ(fl.keyword, "+DRILL");
    EXPECT_EQ(fl.f[14], "3");
    parsedstvline("  v 100.00s 50.00 22.00 -burn", fl, type);
    EXPECT_EQ(fl.count, 9);
    EXPECT_EQ(fl.f[9], "-burn");
    parsedstvline("** note", fl, type);
    EXPECT_EQ(fl.f[1], " note");
    parsedstvline("Q1 x", fl, type);
    // A count of -1 marks text in column 1 that is neither a comment nor a block code.
    EXPECT_EQ(fl.count, -1);

    float angle = 0;
    // The sine comes first, then the cosine, and the result runs from 0 to 2 pi: -1 and 0 give 270
    // degrees. The pair 0.9 and 0.9 is refused because its squares add up to 1.62 and not to 1.
    EXPECT_TRUE(sincostoangle(-1, 0, angle));
    EXPECT_NEAR(angle, 3 * core.pi / 2, 1e-6);
    EXPECT_TRUE(sincostoangle(-0.6f, -0.8f, angle));
    EXPECT_NEAR(angle, core.pi + std::atan2(0.6f, 0.8f), 1e-5);
    EXPECT_FALSE(sincostoangle(0.9f, 0.9f, angle));
    float along = 0, dist = 0;
    vector2 foot;
    // The foot of 3,-4 on the x axis is 3,0, so the distance is 4. Two equal points give no
    // direction, and the call fails instead of dividing by a zero length.
    EXPECT_TRUE(projectonline({0, 0}, {10, 0}, {3, -4}, along, dist, foot));
    EXPECT_FLOAT_EQ(dist, 4) << "positive to the right";
    EXPECT_FALSE(projectonline({1, 1}, {1, 1}, {3, -4}, along, dist, foot));
    int16_t count = 0;
    vector2 p, q;
    // Two circles of radius 5 with centres 8 apart meet at x = 4, where y = ±sqrt(25 - 16) = ±3.
    EXPECT_TRUE(intersectcircles({0, 0}, 5, {8, 0}, 5, 0.01f, count, p, q));
    EXPECT_EQ(count, 2);
    EXPECT_NEAR(p.y, 3, 1e-5) << "A left of the direction";
    EXPECT_NEAR(q.y, -3, 1e-5);
    EXPECT_TRUE(intersectcircles({8, 0}, 6, {0, 0}, 3, 0.01f, count, p, q));
    EXPECT_LT(p.y, 0) << "still left of the direction c1 to c2 after the exchange";
}

// A line is read at the reader's place in the file: what it is, and the block it leaves the
// parser in; reading it changes nothing of the read.
struct dstvlinecase {
    // Block type at the reader's place before the line; 0 goes with the unknown flag, when the
    // reader is inside a block whose code it does not know.
    int16_t block;
    bool unknown;
    // Header values read so far. It decides what a word in column 1 means: "PR" is a value after 5
    // lines and an unknown code after 20, when the header may already be over.
    int16_t headerlines;
    std::string line;
    dstvlinekind kind;
    int16_t blocktype;  // after the line
    std::string text;   // the header value or the unknown code
    bool bad;
};

// Runs readdstvblock one line at a time with the reader's place passed in. The function returns
// what it found, a fault text included, and leaves acting on it to the caller.
TEST_F(Dstv, LinesReadAtTheirPlace) {
    const std::vector<dstvlinecase> cases = {
        {1, false, 3, "  ORDER1 ", dstvlinekind::header, 1, "ORDER1", false},
        {1, false, 3, "0008", dstvlinekind::header, 1, "0008", false},
        {1, false, 5, "PR", dstvlinekind::header, 1, "PR", false},
        {1, false, 20, "PR", dstvlinekind::unknowncode, 1, "PR", false},
        {1, false, 20, "BO", dstvlinekind::code, 3, "", false},
        {0, true, 0, "  v 1 2 3", dstvlinekind::readpast, 3, "", false},
        {0, true, 0, "E1 ", dstvlinekind::unknowncode, 3, "E1", false},
        {0, true, 0, "XYZ", dstvlinekind::readpast, 3, "", false},
        {3, false, 20, "", dstvlinekind::blank, 3, "", false},
        {3, false, 20, "** note", dstvlinekind::readpast, 3, "", false},
        {3, false, 20, "ak", dstvlinekind::code, 5, "", false},
        {3, false, 20, "KA", dstvlinekind::unknowncode, 3, "KA", false},
        {3, false, 20, "Q1 x", dstvlinekind::unknowncode, 3, "Q1 x", true},
        {9, false, 20, "  1 2 3 4 5 6", dstvlinekind::readpast, 9, "", false},
        {3, false, 20, "  v 100.00s 50.00 22.00", dstvlinekind::data, 3, "", false},
    };
    for (const dstvlinecase& c : cases) {
        SCOPED_TRACE("[" + c.line + "]");
        ncread.dstvread.features.clear();
        const dstvreadrecord before = ncread.dstvread;
        // Inside an unknown block the parser keeps the last type it knew, 3 in these cases, and
        // the lines that are read past must leave it there.
        const int16_t parser = c.block == 0 ? 3 : c.block;
        const dstvblock b = readdstvblock(c.line, {c.block, c.unknown, c.headerlines}, parser);
        // Compares the whole read record, so a stray write to any compared member of the shared
        // state shows up, not just an added feature.
        EXPECT_TRUE(ncread.dstvread == before);
        EXPECT_EQ(b.kind, c.kind);
        EXPECT_EQ(b.blocktype, c.blocktype);
        if (c.kind == dstvlinekind::header || c.kind == dstvlinekind::unknowncode) EXPECT_EQ(b.block.line, c.text);
        EXPECT_EQ(!b.block.fault.empty(), c.bad);
    }
    const dstvblock hole = readdstvblock("  v 100.00s 50.00 22.00", {3, false, 20}, 3);
    EXPECT_EQ(hole.fields.f[1], "v");
    EXPECT_EQ(hole.fields.f[2], "100.00");
    // Place 5 is the letter behind 50.00. There is none, so it holds a blank, which keeps 22.00 at
    // place 6 whether or not letters are written.
    EXPECT_EQ(hole.fields.f[5], " ");
    EXPECT_EQ(hole.fields.f[6], "22.00");
}

// A line holds the first label it contains: a longer label is found before the shorter one
// inside it, and the labels are matched in their own case.
TEST_F(Dstv, StrucadLinesByTheirLabel) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  Mitre FL  ", "Mitre FL"}, {"Mitre F", "Mitre F"}, {"Stock Size", "Stock Size"}, {"Size", "Size"},
        {"Part drill data:", "drill data"}, {"SIZE", ""}, {"", ""},
    };
    for (const auto& [line, label] : cases) {
        SCOPED_TRACE("[" + line + "]");
        const ncblock b = readstrucadblock(line);
        // The block keeps the whole trimmed line. A found label is added as its one word, so a
        // line without a label has no words at all and its text can still be used as a value.
        EXPECT_EQ(b.line, trimblanks(line));
        if (label.empty()) {
            EXPECT_TRUE(b.words.empty());
            continue;
        }
        ASSERT_EQ(b.words.size(), 1u);
        EXPECT_EQ(b.words[0].letter, strucadlabel);
        EXPECT_EQ(b.words[0].text, label);
    }
}

// An empty header line holds its place: the thickness and the quantity stay where the format
// counts them. Elsewhere the CAD program refuses an empty line, the nesting program reads past.
TEST_F(Dstv, EmptyHeaderLinesKeepTheirPlaces) {
    const int16_t keptmode = core.cadmode;
    std::string h = header(20);
    // Header value 3 (the phase) left empty.
    h.replace(h.find("  1\r\n"), 5, "\r\n");
    // Empty lines inside the header count as places in both modes, so these cases have to pass
    // alike. The modes part further down, where an empty line follows the last place or stands
    // between data lines.
    for (int16_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        core.cadmode = mode;
        ASSERT_TRUE(read(h + "EN\n"));
        EXPECT_EQ(ncread.dstvread.dstvheader[3], "");
        EXPECT_EQ(ncread.dstvread.dstvheader[5], "s355");
        EXPECT_EQ(core.DWG1.quantity, 2);
        EXPECT_FLOAT_EQ(core.DWG1.thickness, 20);
        // An all-blank line counts the same.
        std::string blanks = h;
        // The first double line end is the one left where value 3 was removed. The 2 steps over
        // the end of the line before it, so just the empty line is replaced by one of four blanks.
        blanks.replace(blanks.find("\r\n\r\n") + 2, 2, "    \r\n");
        ASSERT_TRUE(read(blanks + "EN\n"));
        EXPECT_EQ(core.DWG1.quantity, 2);
        // Nineteen values and one empty line are twenty places.
        ASSERT_TRUE(read(header(19) + "\r\nEN\n"));
    }
    core.cadmode = 1;
    EXPECT_FALSE(read(header(24) + "\nEN\n")) << "a 25th place";
    EXPECT_TRUE(bad());
    EXPECT_FALSE(read(header() + "BO\n  v 10.00s 10.00 10.00\n\n  v 20.00s 10.00 10.00\nEN\n"));
    EXPECT_TRUE(bad());
    core.cadmode = 0;
    EXPECT_TRUE(read(header(24) + "\nEN\n")) << "an empty line after the last place moves nothing";
    EXPECT_TRUE(read(header() + "BO\n  v 10.00s 10.00 10.00\n\n  v 20.00s 10.00 10.00\nEN\n"));
    EXPECT_EQ(f().size(), 6u);
    // The mode is shared by the process and goes back to what it was for the tests that follow.
    core.cadmode = keptmode;
}

// The CAD program's names of the reader's helpers.
TEST_F(Dstv, CadEditionHelperNames) {
    int16_t count = 0;
    vector2 p, q;
    ASSERT_TRUE(circlecross({0, 0}, 5, {8, 0}, 5, count, p, q));
    EXPECT_EQ(count, 2);
    EXPECT_NEAR(p.y, 3, 1e-5) << "the point left of the first centre to the second first";
    // Circles 0.05 apart: no meeting at the tolerance 0.01, one touching point when the count
    // argument raises it to 0.1.
    count = 0;
    ASSERT_TRUE(circlecross({0, 0}, 5, {10.05f, 0}, 5, count, p, q));
    EXPECT_EQ(count, 0);
    // The count is read as an argument before the result is written to it, so it has to be set
    // anew before a call. The touching point is halfway along the centre distance, 10.05 / 2 =
    // 5.025.
    count = 100;
    ASSERT_TRUE(circlecross({0, 0}, 5, {10.05f, 0}, 5, count, p, q));
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(p.x, 5.025f, 1e-4);
    float along = 0, distance = 0;
    vector2 foot;
    ASSERT_TRUE(footpoint({0, 0}, {0, 10}, {-2, 6}, along, distance, foot));
    // The line runs up the y axis, so -2,6 is 2 to its left and its foot is 0,6. The sign
    // convention is the one projectonline shows above with a point on the right.
    EXPECT_FLOAT_EQ(distance, -2) << "left of the direction is negative";
    EXPECT_FLOAT_EQ(along, 6);
    EXPECT_FLOAT_EQ(foot.y, 6);
    EXPECT_FALSE(footpoint({1, 1}, {1, 1}, {3, 3}, along, distance, foot));
    float angle = -1;
    // A negative zero for the sine must give 0 and not be taken for an angle just below a full
    // turn.
    ASSERT_TRUE(anglefromcosines(-0.0f, 1, angle));
    EXPECT_FLOAT_EQ(angle, 0);
    ASSERT_TRUE(anglefromcosines(-0.5f, std::sqrt(0.75f), angle));
    EXPECT_NEAR(angle, 2 * core.pi - core.pi / 6, 1e-5) << "within 0 to 2 pi";
    EXPECT_FALSE(anglefromcosines(1.001f, 0.1f, angle));
    std::vector<std::string> fields(4);
    fields[0] = " ";
    // Four places leave room for three fields after the separator, so 7 and 9 are not read. The
    // blanks before 200 make no empty field.
    EXPECT_EQ(splitdelimited("  200   10  5 7 9", fields), 3) << "stops at the upper bound";
    EXPECT_EQ(fields[3], "5");
}

// ---------------------------------------------------------------- StruCAD

std::string strucad(const std::string& drill, const std::string& more = "", const std::string& shape = "PLT") {
    return "* Contract : C-100   Mark : M12   Revision : B   Date : 1/1/99\n"
           "Component No.\nM12-1\nQuantity\n3\nGrade\ns355\nShape\n" + shape + "\nSize\n200 10\nLength\n400.04\n" +
           "drill data\n" + drill + more;
}

// Lays a hole out in fixed columns: x in 8 characters, the face, y in 9, the reference letter, the
// diameter in 7, a letter and the type, followed by the slot name.
std::string drillline(float x, char face, float y, char ref, float dia, char letter, const std::string& type,
                      const std::string& slot = "") {
    auto col = [](float v, std::size_t w) {
        std::string t = fixedtext(v, 1);
        // Right-aligns the number. The test on w matters because the sizes are unsigned: a text
        // longer than its column would otherwise ask for a huge run of blanks.
        return std::string(w > t.size() ? w - t.size() : 0, ' ') + t;
    };
    std::string s = col(x, 8) + " " + face + col(y, 9) + ref + col(dia, 7) + " " + letter + " ";
    std::string t = type;
    // Padding the type to four characters puts the slot name at the same column for each type, 34
    // characters into the line when the numbers fit their fields.
    t.resize(4, ' ');
    return s + t + slot + "\n";
}

// Reference "w" places a pair about the middle of the width: 200 / 2 ± 60 / 2 gives y 70 and 130.
// Type S of size 20 becomes four lines of class 5. The hole on face w leaves no feature, and the
// two holes named A1 join into one slot of eight, which with the four contour lines makes 19.
TEST_F(Dstv, StrucadHeaderHolesAndContour) {
    cfg.materialcount = 1;
    cfg.materialtable[1].name = "S355 JR";
    const std::string file = strucad("6\n" + drillline(50, 'y', 60, 'w', 22, ' ', "R") + drillline(100, 'y', 40, ' ', 20, ' ', "S") +
                                     drillline(150, 'f', 40, ' ', 20, ' ', "C") + drillline(10, 'w', 40, ' ', 20, ' ', "R") +
                                     drillline(200, 'y', 50, ' ', 18, ' ', "R", "A1") + drillline(250, 'y', 50, ' ', 18, ' ', "R", "A1"),
                                     "User Attributes\n5\nnull\n\nFIRST\nSECOND\nTHIRD\n"
                                     "Contour data\n4,outline,v\n0 0 0\n400 0 0\n400 200 0\n0 200 0\n");
    ASSERT_TRUE(read(file, "m12.cam")) << headlessui().log().size();
    EXPECT_EQ(core.DWG1.job, "C-100");
    EXPECT_EQ(core.DWG1.drawing, "M12Rev.B");
    EXPECT_EQ(core.DWG1.quantity, 3);
    EXPECT_EQ(core.DWG1.material, "S355 JR");
    // The StruCAD values land in the same header places as those of a DSTV file: shape PLT is
    // stored as B in place 8 and the length in place 9.
    EXPECT_EQ(ncread.dstvread.dstvheader[8], "B");
    EXPECT_EQ(ncread.dstvread.dstvheader[9], "400.04");
    EXPECT_EQ(ncread.dstvread.dstvheader[21], "FIRST");
    EXPECT_EQ(ncread.dstvread.dstvheader[23], "THIRD");
    EXPECT_EQ(ncread.dstvread.dstvheader[24], "");
    ASSERT_EQ(f().size(), 2u + 4 + 1 + 8 + 4);
    expectfeature(f()[0], {2, 61, 70, 61, 70, 50, 70, 2});
    expectfeature(f()[1], {2, 61, 130, 61, 130, 50, 130, 2});
    expectfeature(f()[2], {1, 90, 30, 110, 30, 0, 0, 5});
    expectfeature(f()[6], {2, 160, 40, 160, 40, 150, 40, 2});
    expectfeature(f()[7], {1, 200, 41, 250, 41, 0, 0, 4});
    // The contour that does not repeat its first point: the closing line comes first.
    expectfeature(f()[15], {1, 0, 200, 0, 0, 0, 0, 1});
    expectfeature(f()[16], {1, 0, 0, 400, 0, 0, 0, 1});
    EXPECT_FLOAT_EQ(core.viewwindow[2], 400);
    EXPECT_FLOAT_EQ(core.viewwindow[3], 200);
}

// Two "w" lines with one slot name make two slots, one at y 70 and one at y 130, hence 16
// features. Unlike a DSTV file, no outline is added when the contour is missing.
TEST_F(Dstv, StrucadSlotsAndSingles) {
    ASSERT_TRUE(read(strucad("2\n" + drillline(100, 'y', 60, 'w', 20, ' ', "R", "S1") + drillline(150, 'y', 60, 'w', 20, ' ', "R", "S1")),
                     "a.cam"));
    ASSERT_EQ(f().size(), 16u);
    expectfeature(f()[0], {1, 100, 60, 150, 60, 0, 0, 4});
    expectfeature(f()[8], {1, 100, 120, 150, 120, 0, 0, 4});
    ASSERT_TRUE(read(strucad("2\n" + drillline(100, 'y', 60, ' ', 18, ' ', "R", "S1") + drillline(150, 'y', 60, ' ', 22, ' ', "C", "S1")),
                     "a.cam"));
    // Diameters 18 and 22 and types R and C do not match, so the shared name S1 makes no slot and
    // both stay single holes.
    ASSERT_EQ(f().size(), 2u);
    EXPECT_EQ(f()[0].featureclass, 2);
    EXPECT_EQ(f()[1].featureclass, 11) << "each unpaired hole keeps its own type";
    // A profile is drawn for the plate shape but not for UB, whose read succeeds with no features.
    EXPECT_TRUE(read(strucad("0\n", "Profile\n3\n0 0\n10 0\n10 10\n", "UB"), "a.cam"));
    EXPECT_TRUE(f().empty());
    EXPECT_TRUE(read(strucad("0\n", "Profile\n4\n0 0\n10 0\n10 10\n0 0.05\n"), "a.cam"));
    // The last point 0,0.05 is close enough to the first at 0,0 to count as closed, so four points
    // give three lines and no closing line is added.
    EXPECT_EQ(f().size(), 3u);
}

TEST_F(Dstv, StrucadBadData) {
    ASSERT_TRUE(read(header() + "EN\n"));
    // The good read above gives the drawing known contents, so a partial write by a refused
    // StruCAD file would show in the comparison.
    const drawingrecord before = core.DWG1;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"face letter", strucad("1\n" + drillline(100, 'q', 60, ' ', 20, ' ', "R"))},
        {"drill count past the file", strucad("40000\n" + drillline(100, 'y', 60, ' ', 20, ' ', "R"))},
        {"attribute count past the file", strucad("0\n", "User Attributes\n9\nA\n")},
        {"contour count past the file", strucad("0\n", "Contour data\n900,x,v\n0 0 0\n")},
        {"contour face", strucad("0\n", "Contour data\n1,x,q\n0 0 0\n")},
        {"short length", [] {
             std::string s = strucad("0\n");
             // Changes just the length, from 400.04 to 0.9, in a text that is otherwise read
             // without fault.
             s.replace(s.find("400.04"), 6, "0.9");
             return s;
         }()},
        {"labels out of order", "* Contract : C   Revision : B   Mark : M   Date : 1\nLength\n400\n"},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(read(content, "bad.cam"));
        EXPECT_TRUE(bad());
        EXPECT_TRUE(core.DWG1 == before);
    }
    // The same text under another extension is read as DSTV, and is no DSTV file.
    EXPECT_FALSE(read(strucad("0\n"), "m12.nc1"));
}

}  // namespace
}  // namespace cnc::test
