// Part explode: two parts of one drawing become two CAM files named from their texts, a cut
// list of the files written, a part list workbook and the hand-over to the nesting program.
#include <zip.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../../config/configfixture.h"
#include "cad/cad.h"
#include "cad/cadstate.h"
#include "cad/edit/explode.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "exchange/camfile.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "platform/headless/headless.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// The cells of the first sheet of a workbook ("B2" -> its text or number), read through libzip.
std::map<std::string, std::string> workbookcells(const std::string& path) {
    std::map<std::string, std::string> cells;
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (z == nullptr) return cells;
    auto member = [z](const char* name) {
        std::string text;
        zip_file_t* f = zip_fopen(z, name, 0);
        if (f == nullptr) return text;
        char buffer[4096];
        zip_int64_t n = 0;
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
        zip_fclose(f);
        return text;
    };
    const std::string sheet = member("xl/worksheets/sheet1.xml");
    const std::string shared = member("xl/sharedStrings.xml");
    zip_close(z);
    auto inner = [](const std::string& xml, std::size_t from, const std::string& tag, std::size_t& end) {
        const std::size_t open = xml.find("<" + tag, from);
        if (open == std::string::npos) return std::string();
        const std::size_t start = xml.find('>', open) + 1;
        end = xml.find("</" + tag + ">", start);
        return xml.substr(start, end - start);
    };
    std::vector<std::string> strings;
    for (std::size_t at = shared.find("<si>"); at != std::string::npos; at = shared.find("<si>", at + 1)) {
        std::size_t end = 0;
        strings.push_back(inner(shared, at, "t", end));
    }
    for (std::size_t at = sheet.find("<c r=\""); at != std::string::npos; at = sheet.find("<c r=\"", at + 1)) {
        const std::size_t refstart = at + 6;
        const std::string ref = sheet.substr(refstart, sheet.find('"', refstart) - refstart);
        const std::size_t close = sheet.find('>', at);
        const bool isstring = sheet.substr(at, close - at).find("t=\"s\"") != std::string::npos;
        std::size_t end = 0;
        const std::string v = inner(sheet, at, "v", end);
        cells[ref] = isstring ? strings.at(std::stoul(v)) : v;
    }
    return cells;
}

class Explode : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        headlessui().reset();
        cad.commandline.clear();
        Main();
        headlessui().clearlog();
        core.workdir = root;
        cleardrawing();
        core.DWG1.partname = "MINE";
        core.DWG1.material = "S355";
        core.DWG1.grade = "J2";
        core.DWG1.thickness = 12;
    }
    static void line(float x1, float y1, float x2, float y2) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = 1;
        e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    }
    static void rectangle(float x0, float y0, float x1, float y1) {
        line(x0, y0, x1, y0);
        line(x1, y0, x1, y1);
        line(x1, y1, x0, y1);
        line(x0, y1, x0, y0);
    }
    static void text(float x, float y, const std::string& t, const std::string& layer = "") {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = 3;
        e.x1 = x, e.y1 = y;
        e.yc = 5;
        e.text = t;
        e.layer = layer;
    }
    // Part A: 100 x 50 with a square hole and two texts; part B: 60 x 40 with one text.
    static void twoparts(const std::string& first, const std::string& second) {
        rectangle(0, 0, 100, 50);
        rectangle(20, 20, 30, 30);
        text(60, 10, first);
        text(60, 30, "T:8");
        rectangle(200, 0, 260, 40);
        text(210, 20, second);
    }
    // The entities of a written CAM file, loaded as the drawing.
    static bool load(const std::string& path) {
        cleardrawing();
        core.fullpathreg = path;
        int16_t mode = 3;
        camfileio(mode);
        return core.statusflag == 0;
    }
    static void extent(float& xmin, float& xmax) {
        xmin = 1e9f, xmax = -1e9f;
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord& e = core.DWG1.entities[i];
            if (e.kind != 1) continue;
            xmin = std::min({xmin, e.x1, e.x2});
            xmax = std::max({xmax, e.x1, e.x2});
        }
    }
    static std::string dump() {
        std::string all;
        for (const std::string& l : headlessui().log()) all += l + "\n";
        return all;
    }
    // Embedded names, no DXF, cut list JOB1 with separation 10 on a 1500 x 3000 plate.
    static void embeddedanswers(bool nest) {
        headlessui().queue({Answer::withnumber(0.2), Answer::ok(), Answer::withchoice(2), Answer::no(), Answer::yes(), Answer::withtext("JOB1"),
                            Answer::withnumber(10), Answer::withpoint(1500, 3000), nest ? Answer::yes() : Answer::no()});
    }
};

TEST_F(Explode, EmbeddedNamesGiveCentredFilesACutListAWorkbookAndTheHandOver) {
    twoparts("PART 12", "X<PLATE7>Y");
    embeddedanswers(true);
    explodeparts();
    EXPECT_EQ(core.DWG1.partname, "MINE");
    EXPECT_EQ(core.cancelflag, 0);
    ASSERT_TRUE(exists("PART 12.CAM")) << dump();
    ASSERT_TRUE(exists("PLATE7.CAM"));
    EXPECT_FALSE(exists("PART 12.DXF"));

    const std::string list = read("JOB1.LST");
    EXPECT_EQ(list, "2,3000,1500,10,0,3000,1500,1\r\n\"" + root + "PART 12.CAM\",1,5,3\r\n\"" + root + "PLATE7.CAM\",1,5,3\r\n");
    EXPECT_EQ(cad.startoffset.x, 1500);
    EXPECT_EQ(cad.startoffset.y, 3000);
    EXPECT_EQ(read("CHAIN"), " 3," + root + "JOB1.LST\r\n") << dump();
    // No nesting program in the program folder: nothing is started and the command ends.
    EXPECT_FALSE(headlessui().logged("START"));
    EXPECT_EQ(cad.programend, 0);

    // The workbook: row 2 and 3, the header's material and grade, measured sizes.
    const auto cells = workbookcells(root + "cutlist.xlsx");
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.count("A1") + cells.count("B1"), 0u);
    EXPECT_EQ(cells.count("A2"), 0u) << "a name without a dash has no prefix";
    EXPECT_EQ(cells.at("B2"), "PART 12");
    EXPECT_EQ(cells.at("C2"), "1");
    EXPECT_EQ(cells.at("D2"), "S355");
    EXPECT_EQ(cells.at("E2"), "J2");
    EXPECT_EQ(cells.at("F2"), "8") << "the header as the keys of the parts left it";
    EXPECT_EQ(cells.at("G2"), "100.00");
    EXPECT_EQ(cells.at("H2"), "50.00");
    EXPECT_EQ(cells.at("I2"), "7.85");
    EXPECT_EQ(cells.at("J2"), "\xE6\x9C\x89");
    EXPECT_EQ(cells.at("B3"), "PLATE7");
    EXPECT_EQ(cells.at("G3"), "60.00");
    EXPECT_EQ(cells.at("H3"), "40.00");

    // Each part is centred on its outer contour's box; the text T:8 set its thickness.
    ASSERT_TRUE(load(root + "PART 12.CAM"));
    EXPECT_EQ(core.DWG1.NLS, 10);
    EXPECT_FLOAT_EQ(core.DWG1.thickness, 8);
    float xmin = 0, xmax = 0;
    extent(xmin, xmax);
    EXPECT_NEAR(xmin, -50, 1e-3);
    EXPECT_NEAR(xmax, 50, 1e-3);
    ASSERT_TRUE(load(root + "PLATE7.CAM"));
    EXPECT_EQ(core.DWG1.NLS, 5);
    extent(xmin, xmax);
    EXPECT_NEAR(xmin, -30, 1e-3);
    EXPECT_NEAR(xmax, 30, 1e-3);
}

TEST_F(Explode, AFoundNestingProgramIsStartedByItsPathAndTheProgramEnds) {
    twoparts("PART 12", "X<PLATE7>Y");
    write("lumetra59", "");
    embeddedanswers(true);
    explodeparts();
    EXPECT_TRUE(headlessui().logged("START " + root + "lumetra59"));
    EXPECT_EQ(cad.programend, 1);
    EXPECT_TRUE(exists("KORVANE.TMP")) << "the state is saved before the program ends";
}

TEST_F(Explode, SequentialNamesWithDxfFilesAndTheNamedCutList) {
    twoparts("PART 12", "X<PLATE7>Y");
    headlessui().queue({Answer::withnumber(0.2), Answer::ok(), Answer::withchoice(1), Answer::yes(), Answer::withtext("EXPL"), Answer::yes(),
                        Answer::withtext("EXPL"), Answer::withnumber(10), Answer::withpoint(1500, 3000), Answer::no()});
    explodeparts();
    for (const char* f : {"EXPL1.CAM", "EXPL2.CAM", "EXPL1.DXF", "EXPL2.DXF", "EXPL.LST", "EXPL.xlsx"}) EXPECT_TRUE(exists(f)) << f;
    EXPECT_FALSE(exists("CHAIN"));
    const std::string list = read("EXPL.LST");
    EXPECT_NE(list.find("\"" + root + "EXPL1.DXF\",1,5,3\r\n"), std::string::npos) << list;
    // The DXF file holds the marked part only, at drawing coordinates.
    const std::string dxf = read("EXPL2.DXF");
    EXPECT_NE(dxf.find("260"), std::string::npos);
    EXPECT_EQ(dxf.find("PART 12"), std::string::npos);
}

// A user who presses the stop key while the first part is worked on: the key is down from
// the "Defining boundary" line on.
struct StopKeyUi : HeadlessUi {
    bool pressed = false;
    void showmessageline(MessageLine line, const std::string& text, bool visible, int back, int fore) override {
        HeadlessUi::showmessageline(line, text, visible, back, fore);
        if (text.find("Defining boundary") != std::string::npos) pressed = true;
        if (pressed) gfx.keycode = 3;
    }
};

// The stop key during the part loop: "Exit" answered Yes after the first part leaves the loop;
// the cut list then lists the one file written.
TEST_F(Explode, TheStopKeyEndsThePartLoopAfterTheFileInHand) {
    twoparts("PART 12", "X<PLATE7>Y");
    StopKeyUi stopping;
    setui(&stopping);
    stopping.queue({Answer::withnumber(0.2), Answer::ok(), Answer::withchoice(2), Answer::no(), Answer::yes(), Answer::yes(),
                        Answer::withtext("JOB1"), Answer::withnumber(10), Answer::withpoint(1500, 3000), Answer::no()});
    explodeparts();
    setui(&headlessui());
    gfx.keycode = 0;
    EXPECT_TRUE(stopping.logged("Exit"));
    EXPECT_TRUE(exists("PART 12.CAM"));
    EXPECT_FALSE(exists("PLATE7.CAM"));
    EXPECT_EQ(read("JOB1.LST"), "1,3000,1500,10,0,3000,1500,1\r\n\"" + root + "PART 12.CAM\",1,5,3\r\n");
    EXPECT_TRUE(stopping.scriptempty());
}

// Polyline output of the marked DXF files: each file's polylines follow its own part's
// contours, their links renumbered to the entities the file holds.
TEST_F(Explode, MarkedDxfFilesWithPolylinesHoldTheirOwnContours) {
    settings.polylineoutput = 1;
    twoparts("PART 12", "X<PLATE7>Y");
    headlessui().queue({Answer::withnumber(0.2), Answer::ok(), Answer::withchoice(1), Answer::yes(), Answer::withtext("EXPL"), Answer::no()});
    explodeparts();
    settings.polylineoutput = 0;
    struct filecase {
        const char* name;
        float xmin, xmax;
        int polylines;  // of the part's contours, the plate polyline not counted
    } const cases[] = {{"EXPL1.DXF", 0, 100, 2}, {"EXPL2.DXF", 200, 260, 1}};
    for (const filecase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(exists(c.name)) << dump();
        std::vector<std::string> lines;
        {
            const std::string text = read(c.name);
            std::size_t from = 0;
            for (std::size_t at = text.find("\r\n"); at != std::string::npos; from = at + 2, at = text.find("\r\n", from))
                lines.push_back(text.substr(from, at - from));
        }
        int polylines = 0, vertices = 0;
        bool plate = false;
        for (std::size_t k = 0; k + 2 < lines.size(); ++k) {
            if (lines[k] == "POLYLINE") {
                plate = lines[k + 2] == "Plate";
                if (!plate) ++polylines;
            }
            if (lines[k] != "VERTEX" || k + 5 >= lines.size()) continue;
            if (!plate) ++vertices;
            const float x = static_cast<float>(std::stod(lines[k + 4]));
            EXPECT_GE(x, c.xmin - 1e-3f) << "a vertex of another part";
            EXPECT_LE(x, c.xmax + 1e-3f) << "a vertex of another part";
        }
        EXPECT_EQ(polylines, c.polylines);
        EXPECT_EQ(vertices, 5 * c.polylines) << "each rectangle closes in five vertices";
    }
}

// Texts that name files can hold folder steps; written as they stand they would leave the
// working folder.
TEST_F(Explode, NamesFromTextsStayInTheWorkingFolder) {
    struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"A/B*C", "A-B-C"},   {"..\\..\\ESC", "----ESC"}, {"C:\\WIN", "C--WIN"},
        {"../X", "--X"},      {"A...B", "A-B"},          {"PLATE 7.5", "PLATE 7.5"},
        {"FLANGE(4)", "FLANGE(4)"},
    };
    for (const auto& c : cases) EXPECT_EQ(explodefilename(c.text), c.name) << c.text;

    twoparts("../../OUT", "C:\\TEMP\\P2");
    embeddedanswers(false);
    explodeparts();
    EXPECT_TRUE(exists("----OUT.CAM"));
    EXPECT_TRUE(exists("C--TEMP-P2.CAM"));
    EXPECT_FALSE(fs::exists(fs::path(root).parent_path().parent_path() / "OUT.CAM"));
    int cams = 0;
    for (const auto& e : fs::directory_iterator(root)) cams += e.path().extension() == ".CAM";
    EXPECT_EQ(cams, 2);
}

TEST_F(Explode, NumberedNamesGiveTheBracketQuantity) {
    struct {
        const char* name;
        int quantity;
    } cases[] = {
        {"FLANGE(4).CAM", 4}, {"FLANGE.CAM", 1}, {"FLANGE(0).CAM", 1}, {"FLANGE\xEF\xBC\x88" "4\xEF\xBC\x89.CAM", 4},
        {"A)B(3).CAM", 1},    {"P(12)X(5).CAM", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(bracketquantity(c.name), c.quantity) << c.name;

    cad.numberedpartnames = 1;
    twoparts("IGNORED", "X<PLATE7>Y");
    text(70, 40, "FLANGE(4)", "NUMBER");
    embeddedanswers(false);
    explodeparts();
    const std::string list = read("JOB1.LST");
    EXPECT_NE(list.find("\"" + root + "FLANGE(4).CAM\",4,5,3\r\n"), std::string::npos) << list;
}

// With tagged names each part's own key values fill its workbook row, and the name comes from
// between the angle brackets.
TEST_F(Explode, TaggedNamesFillTheWorkbookFromThePartsKeys) {
    cad.taggedpartnames = 1;
    twoparts("<BR-1>", "X<PLATE7>Y");
    text(70, 40, "M:S275");
    text(70, 15, "Q:3");
    embeddedanswers(false);
    explodeparts();
    EXPECT_TRUE(exists("BR-1.CAM"));
    const auto cells = workbookcells(root + "cutlist.xlsx");
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.at("A2"), "BR");
    EXPECT_EQ(cells.at("B2"), "BR-1");
    EXPECT_EQ(cells.at("C2"), "3");
    EXPECT_EQ(cells.at("D2"), "S275");
    EXPECT_EQ(cells.at("E2"), "J2");
    EXPECT_EQ(cells.at("F2"), "8");
    EXPECT_EQ(cells.at("B3"), "PLATE7");
    // The cut list keeps its own quantity: the key is the workbook's.
    EXPECT_NE(read("JOB1.LST").find("BR-1.CAM\",1,5,3"), std::string::npos);
}

// A part whose file was not written (its save cancelled) is no line of the cut list, and a
// cut list that is not there is never handed over.
TEST_F(Explode, OnlyWrittenFilesAreListedAndOnlyAWrittenListIsHandedOver) {
    twoparts("PART 12", "X<PLATE7>Y");
    headlessui().queue({Answer::withnumber(0.2), Answer::ok(), Answer::withchoice(3), Answer::no(), Answer::withtext(root + "FIRST"), Answer::no(), Answer::cancel(),
                        Answer::yes(), Answer::withtext("JOB2"), Answer::withnumber(10), Answer::withpoint(1000, 2000), Answer::yes()});
    explodeparts();
    EXPECT_TRUE(exists("FIRST.CAM")) << dump();
    EXPECT_EQ(read("JOB2.LST"), "1,2000,1000,10,0,2000,1000,1\r\n\"" + root + "FIRST.CAM\",1,5,3\r\n");
    EXPECT_EQ(read("CHAIN"), " 3," + root + "JOB2.LST\r\n") << dump();

    // The cut list cannot be written (a folder holds its name): no hand-over, a failure.
    fs::remove(root + "CHAIN");
    fs::create_directory(root + "JOB3.LST");
    headlessui().clearlog();
    cleardrawing();
    twoparts("PART 12", "X<PLATE7>Y");
    headlessui().queue({Answer::withnumber(0.2), Answer::ok(), Answer::withchoice(2), Answer::no(), Answer::yes(), Answer::withtext("JOB3"),
                        Answer::withnumber(10), Answer::withpoint(1000, 2000), Answer::ok(), Answer::yes()});
    explodeparts();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("Cut list not written"));
    EXPECT_FALSE(headlessui().logged("Nest immediately"));
    EXPECT_FALSE(exists("CHAIN"));

    // A cancelled cut list name: nothing to hand over either.
    headlessui().clearlog();
    cleardrawing();
    twoparts("PART 12", "X<PLATE7>Y");
    headlessui().queue({Answer::withnumber(0.2), Answer::ok(), Answer::withchoice(2), Answer::no(), Answer::yes(), Answer::cancel()});
    explodeparts();
    EXPECT_FALSE(headlessui().logged("Nest immediately"));
    EXPECT_FALSE(exists("CHAIN"));
}

// The workbook is the cut list's companion: when it cannot be written the user is told and
// the cut list and the hand-over stand.
TEST_F(Explode, AFailedWorkbookIsReportedWhileTheCutListStands) {
    fs::create_directory(root + "cutlist.xlsx");
    twoparts("PART 12", "X<PLATE7>Y");
    headlessui().queue({Answer::withnumber(0.2), Answer::ok(), Answer::withchoice(2), Answer::no(), Answer::yes(), Answer::withtext("JOB1"),
                        Answer::withnumber(10), Answer::withpoint(1500, 3000), Answer::ok(), Answer::yes()});
    explodeparts();
    EXPECT_TRUE(headlessui().logged("Part list not written")) << dump();
    EXPECT_EQ(read("JOB1.LST").substr(0, 2), "2,");
    EXPECT_EQ(read("CHAIN"), " 3," + root + "JOB1.LST\r\n");
    EXPECT_FALSE(exists("cutlist.xlsx.tmp"));
}

// A drawing without a closed contour: the command ends after identifying, the drawing as before.
TEST_F(Explode, NoPartsLeaveTheDrawingAsItWas) {
    line(0, 0, 100, 0);
    line(100, 0, 100, 50);
    const drawingrecord before = core.DWG1;
    headlessui().queue({Answer::withnumber(0.2)});
    explodeparts();
    EXPECT_EQ(core.DWG1, before);
    EXPECT_FALSE(headlessui().logged("Part Name")) << dump();
    EXPECT_EQ(filecount(), 8) << "nothing written";

    // Declining to remove the paths a drawing has ends the command with the drawing unchanged.
    cleardrawing();
    twoparts("PART 12", "X<PLATE7>Y");
    core.DWG1.pathcount = 1;
    core.DWG1.entities[1].path = 1;
    const drawingrecord pathed = core.DWG1;
    headlessui().clearlog();
    headlessui().queue({Answer::withnumber(0.2), Answer::no()});
    explodeparts();
    EXPECT_TRUE(headlessui().logged("Remove existing layers"));
    EXPECT_FALSE(headlessui().logged("Part Name"));
    EXPECT_EQ(core.DWG1, pathed);
}

}  // namespace
}  // namespace cnc
