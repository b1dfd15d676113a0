// Plate extras of a generator run: gas-axe cuts, the cutoff along the trim line and the
// plate-edge breakup strokes, each as the moves and functions of the program.
#include <fstream>

#include "cad/cadregisters.h"
#include "core/filenames.h"
#include "generatorrun.h"
#include "nesting/nesting.h"
#include "nesting/files/nestfiles.h"
#include "nesting/dialogs/platedb.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/output/outputstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "tests/support/neststates.h"

namespace cnc {
namespace {

const char* extrascontrol =
    "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\n"
    "/RAPID ON/\r\nRON\r\n/RAPID OFF/\r\nROFF\r\n/HOME/\r\nHOME\r\n/CLOSING STATEMENTS/\r\nM30\r\n";

// One step of the program: a function line, or a move ending at a point (rapid or cut).
struct step {
    std::string function;
    bool rapid = false;
    vector2 to{};
};

class PlateExtras : public GeneratorRun {
protected:
    void SetUp() override {
        GeneratorRun::SetUp();
        machine(2, extrascontrol);
        // The part: a square 100 by 100 from the origin, where the program starts.
        line(0, 0, 100, 0);
        line(100, 0, 100, 100);
        line(100, 100, 0, 100);
        line(0, 100, 0, 0);
        chain(1, 4, 1, 1, true);
    }
    void TearDown() override {
        freshneststates();
        pth = pathsstate{};
        resetbreakupregisters();
        pth.axecount = 0;
        nest.irregular = 0;
        settings.platedbmode = 0;
        pth.platebreak = 0;
        settings.platelength = 0;
        nc.templatefeed = 0;
        pth.kerfwidth = 0;
        GeneratorRun::TearDown();
    }
    // The functions and the moves of the program text, in order; a move by its end point.
    std::vector<step> steps() {
        std::vector<step> out;
        bool rapid = false;
        vector2 at{};
        auto word = [](const std::string& l, char letter, float& value) {
            const std::size_t p = l.find(letter);
            if (p == std::string::npos) return;
            const std::size_t e = l.find_first_not_of("0123456789.-", p + 1);
            value = static_cast<float>(val(l.substr(p + 1, e == std::string::npos ? std::string::npos : e - p - 1)));
        };
        for (const std::string& l : program()) {
            if (l == "RON" || l == "ROFF" || l == "HOME" || l == "M07" || l == "M08") {
                out.push_back({l, false, {}});
                continue;
            }
            const bool g0 = l.rfind("G0X", 0) == 0 || l.rfind("G0Y", 0) == 0, g1 = l.rfind("G1X", 0) == 0 || l.rfind("G1Y", 0) == 0;
            if (!g0 && !g1 && l.rfind("X", 0) != 0 && l.rfind("Y", 0) != 0) continue;
            if (g0) rapid = true;
            if (g1) rapid = false;
            word(l, 'X', at.x);
            word(l, 'Y', at.y);
            out.push_back({{}, rapid, at});
        }
        return out;
    }
    static void expectsteps(const std::vector<step>& got, const std::vector<step>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(got[k].function, want[k].function);
            if (!want[k].function.empty()) continue;
            EXPECT_EQ(got[k].rapid, want[k].rapid);
            EXPECT_NEAR(got[k].to.x, want[k].to.x, 1e-3);
            EXPECT_NEAR(got[k].to.y, want[k].to.y, 1e-3);
        }
    }
    // The steps after the part's process went off.
    std::vector<step> afterpart() {
        const auto s = steps();
        auto off = std::find_if(s.begin(), s.end(), [](const step& x) { return x.function == "M08"; });
        return off == s.end() ? std::vector<step>{} : std::vector<step>(off + 1, s.end());
    }
    // A straight trim line across the 2000 by 500 nest at X 1000.
    static void straighttrim() {
        nest.trimsettings = {2, 10, 150};
        nest.nestinglength = 2000;
        nest.nestingwidth = 500;
        nest.curnest.ntrim = 2;
        nest.curnest.trimx[1] = nest.curnest.trimx[2] = 1000;
        nest.curnest.trimy[1] = 0;
        nest.curnest.trimy[2] = 500;
    }
    static void axe(int16_t row, vector2 a, vector2 b) {
        pth.axelist[row] = axerow{};
        pth.axelist[row].x1 = a.x, pth.axelist[row].y1 = a.y, pth.axelist[row].x2 = b.x, pth.axelist[row].y2 = b.y;
    }
};

TEST_F(PlateExtras, GasAxeLinesAreCutFromLeftToRightInsideTheTrimLine) {
    axe(1, {900, 0}, {900, 50});
    axe(2, {100, 0}, {100, 50});
    axe(3, {500, 0}, {500, 50});
    axe(4, {2500, 0}, {2500, 50});    // beyond a straight trim line: left out
    axe(5, {100, 300}, {2600, 300});  // horizontal: held back to the trim line
    pth.axecount = 5;
    settings.platelength = 3000;
    nest.curnest.platelength = 3000;
    nest.trimsettings.trimtype = 2;
    nest.curnest.ntrim = 2;
    nest.curnest.trimx[1] = nest.curnest.trimx[2] = 2000;
    nest.curnest.trimy[1] = 0;
    nest.curnest.trimy[2] = 500;
    // No cutoff wanted for this plate: the line only bounds the gas-axe cuts.
    nc.batchoutput = 0;
    headlessui().queue(Answer::ok());   // file name as offered
    headlessui().queue(Answer::ok());   // program number
    headlessui().queue(Answer::no());   // rapid at the start
    headlessui().queue(Answer::no());   // cutoff
    headlessui().queue(Answer::yes());  // gas-axe cutting
    generatenc();
    ASSERT_EQ(core.statusflag, 0);
    const auto after = afterpart();
    const auto home = std::find_if(after.begin(), after.end(), [](const step& x) { return x.function == "HOME"; });
    const auto on = std::find_if(after.begin(), after.end(), [](const step& x) { return x.function == "M07"; });
    ASSERT_NE(home, after.end());
    EXPECT_LT(home, on);
    std::vector<float> starts;
    for (std::size_t k = 1; k + 1 < after.size(); ++k)
        if (after[k].function == "ROFF" && after[k + 1].function == "M07") starts.push_back(after[k - 1].to.x);
    EXPECT_EQ(starts, (std::vector<float>{100, 100, 500, 900}));
    // The horizontal line ends at the trim line.
    bool held = false;
    for (const step& s : after) held = held || (s.function.empty() && !s.rapid && std::fabs(s.to.x - 2000) < 1e-3 && std::fabs(s.to.y - 300) < 1e-3);
    EXPECT_TRUE(held);
    EXPECT_EQ(nest.axeinnc, 1);
    EXPECT_EQ(nc.gasaxecount, 4);
}

TEST_F(PlateExtras, GasAxeBeforeTheNestComesAheadOfTheParts) {
    axe(1, {50, 0}, {50, 80});
    pth.axecount = 1;
    nest.axeparameters.applyaxe = 1;
    generate();
    ASSERT_EQ(core.statusflag, 0);
    const auto s = steps();
    const auto firston = std::find_if(s.begin(), s.end(), [](const step& x) { return x.function == "M07"; });
    ASSERT_NE(firston, s.end());
    ASSERT_NE(firston + 1, s.end());
    EXPECT_NEAR((firston + 1)->to.x, 50, 1e-3);
    EXPECT_NEAR((firston + 1)->to.y, 80, 1e-3);
}

TEST_F(PlateExtras, DeclinedGasAxeCuttingWritesNothing) {
    axe(1, {50, 0}, {50, 80});
    pth.axecount = 1;
    nc.batchoutput = 0;
    headlessui().queue(Answer::ok());   // file name as offered
    headlessui().queue(Answer::ok());   // program number
    headlessui().queue(Answer::no());   // rapid at the start
    headlessui().queue(Answer::no());   // gas-axe cutting
    generatenc();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(nest.axeinnc, 0);
    EXPECT_EQ(count("HOME"), 0);
}

// The cutoff rapids to the foot of the trim line and cuts it band by band; the process is on
// only where the cut crosses the plate (inside the clearance from its edges).
TEST_F(PlateExtras, CutoffFollowsTheTrimLineWithTheProcessOnAcrossThePlate) {
    struct Case {
        const char* what;
        int16_t type;
        std::vector<vector2> points;
        std::vector<step> want;
    } cases[] = {
        {"straight", 2, {{1000, 0}, {1000, 500}},
         {{"RON"}, {{}, true, {1000, 0}}, {"ROFF"}, {"M07"}, {{}, false, {1000, 500}}, {"M08"}, {"RON"}}},
        {"contoured", 1, {{800, 0}, {900, 200}, {900, 500}},
         {{"RON"}, {{}, true, {800, 0}}, {"ROFF"}, {"M07"}, {{}, false, {800, 200}}, {{}, false, {900, 200}}, {{}, false, {900, 500}}, {"M08"}, {"RON"}}},
        {"straight at the plate's end: nothing", 2, {{1900, 0}, {1900, 500}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        moves.clear();
        freshneststates();
        nest.trimsettings = {c.type, 10, 150};
        nest.nestinglength = 2000;
        nest.nestingwidth = 500;
        nest.curnest.ntrim = static_cast<int16_t>(c.points.size());
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            nest.curnest.trimx[k + 1] = c.points[k].x;
            nest.curnest.trimy[k + 1] = c.points[k].y;
        }
        generate();
        ASSERT_EQ(core.statusflag, 0);
        auto after = afterpart();
        // The process off goes back to rapids. The straight trim line at the plate's end still
        // opens the question, no cut.
        EXPECT_EQ(outputroom.cutoffadded, 1);
        expectsteps(after, c.want);
    }
}

TEST_F(PlateExtras, EdgeBreakupStrokesRunPastTheEntryByTheBreakupLength) {
    pth.kerfwidth = 3;
    pth.breakupcount = 2;
    pth.breakuppoints[1] = {-50, 0, 1, 2};  // at the end of the program
    pth.breakuppoints[2] = {-40, 0, 1, 0};  // not flagged
    pth.breakupsfound = 1;
    pth.platebreak = 2;
    generate();
    ASSERT_EQ(core.statusflag, 0);
    expectsteps(afterpart(), {{"RON"}, {{}, true, {-50, 0}}, {"ROFF"}, {"M07"}, {{}, false, {3, 0}}, {"M08"}});
}

TEST_F(PlateExtras, PathBreakupStrokeFollowsItsPath) {
    pth.kerfwidth = 3;
    pth.breakupcount = 1;
    pth.breakuppoints[1] = {-40, 0, 1, 1};
    pth.breakupsfound = 1;
    pth.platebreak = 1;
    generate();
    ASSERT_EQ(core.statusflag, 0);
    expectsteps(afterpart(), {{"RON"}, {{}, true, {-40, 0}}, {"ROFF"}, {"M07"}, {{}, false, {3, 0}}, {"M08"}});
}

// The breakup found for a contour lying near the plate edge is cut in a real run: from the
// nearest point of the edge to the contour's start, once the path is written. A contour with
// no edge within its own size, or the option off, gets none.
TEST_F(PlateExtras, BreakupFoundAtThePlateEdgeIsCutWithItsPath) {
    struct Case {
        const char* what;
        float edgex;
        int16_t option;
        std::vector<step> want;
    } cases[] = {
        {"edge 50 left of the part", -50, 1, {{"RON"}, {{}, true, {-50, 0}}, {"ROFF"}, {"M07"}, {{}, false, {3, 0}}, {"M08"}}},
        {"edge farther than the part is wide", -150, 1, {}},
        {"option off", -50, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetbreakupregisters();
        core.DWG1.NLS = 4;
        core.DWG1.entities[line(c.edgex, -60, c.edgex, 200)].path = 0;  // the plate's left edge
        pth.kerfwidth = 3;
        pth.opportunities = 1;
        pth.platebreak = c.option;
        findopportunities();
        ASSERT_EQ(core.statusflag, 0);
        generate();
        ASSERT_EQ(core.statusflag, 0);
        expectsteps(afterpart(), c.want);
        for (int16_t e = 1; e <= 4; ++e) core.DWG1.entities[e].workmark = 0;
    }
    pth.opportunities = 0;
}

// Control type 35 takes the feed table's value for large contours (column 9) as the whole-number
// feed of its code templates before a cutoff or gas-axe output; other types leave it alone.
TEST_F(PlateExtras, CutoffAndGasAxeTakeTheTemplateFeedOfType35) {
    write("FEEDS.DAT", "\\1,PLASMA\\\r\n{1,2} ,,,130A\r\n10,2200,1.6,2,3.0,1.0,7,8,1234.6\r\n");
    calcfeedrate();
    struct Case {
        const char* what;
        int16_t type;
        bool cutoff;
        int16_t want;
    } cases[] = {
        {"cutoff on type 35", 35, true, 1235},
        {"gas axe on type 35", 35, false, 1235},
        {"cutoff on another type", 2, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine(c.type, extrascontrol);
        freshneststates();
        nc.templatefeed = 0;
        pth.axecount = 0;
        if (c.cutoff) {
            straighttrim();
        } else {
            axe(1, {500, 0}, {500, 50});
            pth.axecount = 1;
        }
        for (int16_t e = 1; e <= 4; ++e) core.DWG1.entities[e].workmark = 0;
        generate();
        ASSERT_EQ(core.statusflag, 0);
        EXPECT_EQ(nc.templatefeed, c.want);
    }
    pth.axecount = 0;
}

// A plate of the stock database that is cut without leaving a remnant is offered to be made
// inactive: where the generator has no trim line, where the cutoff or the gas-axe cuts are
// declined. A rectangular plate or the database switched off leave it alone.
TEST_F(PlateExtras, UsedUpPlateIsOfferedToBeMadeInactive) {
    struct Case {
        const char* what;
        int16_t trimtype, irregular, dbmode, axes;
        std::vector<Answer> answers;  // after the file name, program number and start rapid
        std::vector<std::string> want;
    } cases[] = {
        {"no trim line", 0, 1, 1, 0, {Answer::yes()}, {"INACTIVE 12"}},
        {"no trim line, kept active", 0, 1, 1, 0, {Answer::no()}, {}},
        {"cutoff declined", 2, 1, 1, 0, {Answer::no(), Answer::yes()}, {"INACTIVE 12"}},
        {"cutoff declined, database off", 2, 1, 0, 0, {Answer::no()}, {}},
        {"cutoff declined, rectangular plate", 2, 0, 1, 0, {Answer::no()}, {}},
        {"gas axe declined", 0, 1, 1, 1, {Answer::no(), Answer::no(), Answer::yes()}, {"INACTIVE 12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshneststates();
        headlessui().reset();
        nest.trimsettings = {c.trimtype, 10, 150};
        nest.nestinglength = 2000;
        nest.nestingwidth = 500;
        nest.curnest.ntrim = 2;
        nest.curnest.trimx[1] = nest.curnest.trimx[2] = 1000;
        nest.curnest.trimy[2] = 500;
        nest.irregular = c.irregular;
        settings.platedbmode = c.dbmode;
        nest.platesource = 2;
        cad.plateentry = 12;
        pth.axecount = c.axes;
        axe(1, {50, 0}, {50, 80});
        nc.batchoutput = 0;
        std::filesystem::remove(root + "PART.NC");
        headlessui().queue(Answer::ok());
        headlessui().queue(Answer::ok());
        headlessui().queue(Answer::no());
        for (const Answer& a : c.answers) headlessui().queue(a);
        generatenc();
        EXPECT_EQ(nestdialogs.platedbchanges, c.want);
        // No plate database is connected here: a change handed over cannot be written, and
        // that failure is reported rather than lost.
        EXPECT_EQ(headlessui().logged("Plate database not connected"), !c.want.empty());
        if (!c.want.empty()) continue;
        ASSERT_EQ(core.statusflag, 0);
        EXPECT_EQ(count("M07"), 1) << "only the part is cut";
    }
}

// The remnant of a plate read from its own CAM file: the trim line's segments go into that
// file ahead of its paths, in the file's own coordinates, under the name the operator gives.
class RemnantFile : public PlateExtras {
protected:
    std::string platetext = "\"PLATE7\",\"\",0\r\n1,0,0,1000,0,0,0,\"\",2,4,1,0,0\r\nPATHS\r\n1,1\r\nEOF\r\n";
    void SetUp() override {
        PlateExtras::SetUp();
        write("PLATE7.CAM", platetext);
        nest.irregular = 1;
        nest.platesource = 1;
        nest.curnest.platename = root + "PLATE7.CAM";
        nest.platelastentity = 4;
        nest.outlineoffset = {20, 30};
        nest.trimsettings = {1, 10, 150};
        nest.nestinglength = 2000;
        nest.nestingwidth = 500;
        nest.curnest.ntrim = 3;
        nest.curnest.trimx[1] = 800, nest.curnest.trimy[1] = 0;
        nest.curnest.trimx[2] = 900, nest.curnest.trimy[2] = 200;
        nest.curnest.trimx[3] = 900, nest.curnest.trimy[3] = 500;
        nc.batchoutput = 0;
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root + name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) {
        std::string text;
        readwholefile(root + name, text);
        return text;
    }
    void run(const std::vector<Answer>& answers) {
        std::filesystem::remove(root + "PART.NC");
        headlessui().queue(Answer::ok());
        headlessui().queue(Answer::ok());
        headlessui().queue(Answer::no());
        headlessui().queue(Answer::yes());  // the cutoff
        for (const Answer& a : answers) headlessui().queue(a);
        generatenc();
        ASSERT_EQ(core.statusflag, 0);
    }
    static std::string withsegments(const std::string& text, const std::string& segments) {
        const std::size_t at = text.find("PATHS");
        return text.substr(0, at) + segments + text.substr(at);
    }
};

const char* trimlines =
    "1,820,30,820,230,0,0,\"\",0,0,0,0,0\r\n"
    "1,820,230,920,230,0,0,\"\",0,0,0,0,0\r\n"
    "1,920,230,920,530,0,0,\"\",0,0,0,0,0\r\n";

// The plate file itself exists, so its own name is asked to be overwritten too.
TEST_F(RemnantFile, OwnNameAddsTheSegmentsToThePlateFileEachTime) {
    run({Answer::ok(), Answer::no()});
    EXPECT_EQ(read("PLATE7.CAM"), platetext);
    run({Answer::ok(), Answer::yes()});
    EXPECT_EQ(read("PLATE7.CAM"), withsegments(platetext, trimlines));
    EXPECT_FALSE(fileexists(root + "PLATE7.$$$"));
    run({Answer::ok(), Answer::yes()});
    EXPECT_EQ(read("PLATE7.CAM"), withsegments(platetext, std::string(trimlines) + trimlines));
}

TEST_F(RemnantFile, NewNameCopiesThePlateFileAndLeavesItAlone) {
    run({Answer::withtext("REM7")});
    EXPECT_EQ(read("PLATE7.CAM"), platetext);
    EXPECT_EQ(read("REM7.CAM"), withsegments(platetext, trimlines));
    EXPECT_EQ(nest.curnest.platename, root + "REM7.CAM");
}

TEST_F(RemnantFile, AnAnswerWithFoldersStaysBesideThePlateFile) {
    run({Answer::withtext("../../REM8")});
    EXPECT_EQ(read("REM8.CAM"), withsegments(platetext, trimlines));
    EXPECT_EQ(nest.curnest.platename, root + "REM8.CAM");
}

TEST_F(RemnantFile, ExistingFileIsOverwrittenOnlyWhenAgreed) {
    write("REM7.CAM", "OLD\r\n");
    run({Answer::withtext("REM7"), Answer::no()});
    EXPECT_EQ(read("REM7.CAM"), "OLD\r\n");
    EXPECT_EQ(nest.curnest.platename, root + "PLATE7.CAM");
    run({Answer::withtext("REM7"), Answer::yes()});
    EXPECT_EQ(read("REM7.CAM"), withsegments(platetext, trimlines));
}

TEST_F(RemnantFile, QuarterTurnedOutlineGetsItsSegmentsTurnedBack) {
    nest.outlineturned = 1;
    nest.trimsettings.trimtype = 2;
    nest.curnest.ntrim = 2;
    nest.curnest.trimx[1] = nest.curnest.trimx[2] = 800;
    nest.curnest.trimy[1] = 0, nest.curnest.trimy[2] = 500;
    run({Answer::ok(), Answer::yes()});
    // (820, 30) - (820, 530), less the width in Y, turned about (20, 30).
    EXPECT_EQ(read("PLATE7.CAM"), withsegments(platetext, "1,520,830,20,830,0,0,\"\",0,0,0,0,0\r\n"));
}

TEST_F(RemnantFile, MissingPlateFileIsReportedAndTheProgramStands) {
    nest.curnest.platename = root + "GONE.CAM";
    run({Answer::ok()});
    EXPECT_FALSE(fileexists(root + "GONE.CAM"));
    const auto& log = headlessui().log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.find("Cannot add the cutoff to") != std::string::npos; }));
    EXPECT_FALSE(fileexists(root + "GONE.$$$"));
    EXPECT_TRUE(fileexists(root + "PART.NC"));
    EXPECT_EQ(read("PLATE7.CAM"), platetext);
}

// With the plate database on, the remnant is the stored plate outline cut along the trim line;
// the working drawing is given back afterwards.
TEST_F(PlateExtras, TrimmedDatabasePlateRecordsItsRemnant) {
    nest.irregular = 1;
    nest.platesource = 2;
    settings.platedbmode = 1;
    cad.plateentry = 12;
    straighttrim();
    drawingrecord plate = core.DWG1;
    plate.NLS = 0;
    auto edge = [&](float x1, float y1, float x2, float y2) {
        entityrecord& e = plate.entities[++plate.NLS];
        e = entityrecord{};
        e.kind = 1, e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    };
    edge(0, 0, 2000, 0);
    edge(2000, 0, 2000, 500);
    edge(2000, 500, 0, 500);
    edge(0, 500, 0, 0);
    for (int16_t k = 1; k <= 4; ++k) {
        plate.entities[k].next = static_cast<int16_t>(k % 4 + 1);
        plate.entities[k].prev = static_cast<int16_t>((k + 2) % 4 + 1);
    }
    nest.platelastentity = 4;
    nest.platedrawings.assign(2, drawingrecord{});
    nest.platedrawings[1] = plate;
    nest.curplate = 1;
    const drawingrecord kept = core.DWG1;
    nc.batchoutput = 0;
    headlessui().queue(Answer::ok());
    headlessui().queue(Answer::ok());
    headlessui().queue(Answer::no());
    headlessui().queue(Answer::yes());  // the cutoff
    headlessui().queue(Answer::yes());  // trim and update
    generatenc();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(nestdialogs.platedbchanges, std::vector<std::string>{"REMNANT 12"});
    EXPECT_EQ(core.DWG1.NLS, kept.NLS);
    EXPECT_EQ(core.DWG1.pathcount, kept.pathcount);
}

}  // namespace
}  // namespace cnc
