// The interference check of an NC program: crossing paths, a clean program, the key that
// interrupts, an empty program and a read cut short by the entity table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/drawing.h"
#include "ncread/ncread.h"
#include "nctools/ncparts.h"
#include "nctools/nctoolsroutines.h"
#include "platform/headless/headless.h"
#include "nctools/plotcommands.h"
#include "graphics/plotent.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

// Runs checkinterference() on small NC programs written to a temporary file and checks which cuts
// it reports as crossing. Each test queues the headless answers first (the file name, then any
// keys or choices), because the check reads them while it runs. Results are read from shared
// state: the overlap count, the marks on the drawing's entities, the logged message boxes and the
// pens collected here. The pens come from a plot hook that the fixture installs before each test
// and takes out afterwards.
std::vector<int16_t> movepens;

// Sets up one machine with two processes, so that a program can hold both cuts (M7 to M8) and
// marks (M9 to M10). The tables, settings and collected pens are set again for each test, which
// lets a test shrink the tables without affecting the next one.
class Interference : public ::testing::Test {
protected:
    std::string file;
    void SetUp() override {
        core.entitycapacity = 100;
        core.pathcapacity = 20;
        // The capacities must be assigned before these two calls, which size the tables from them;
        // a test that changes a capacity has to repeat both.
        initcapacities();
        redimtables();
        settings.currentcontrol = 1;
        settings.ncunitsper = 1;
        nc.controlfileloaded = 1;  // the machine's processes are the ones set here
        settings.joindistance = 0.5f;
        settings.inputfiletype = 0;
        settings.existingentries = 0;
        nc.bevelrotateword = "R";
        nc.processcount = 2;
        nc.processclass[1] = 2;
        nc.processname[1] = "PLASMA";
        nc.processlabel[1] = 'P';
        // The code is held both whole and split, "M7" as well as "M" and 7, and the parts must
        // agree. Processes are numbered from 1, in step with processcount.
        nc.oncode[1] = "M7", nc.onword[1] = "M", nc.onnumber[1] = 7;
        nc.offcode[1] = "M8", nc.offword[1] = "M", nc.offnumber[1] = 8;
        nc.processclass[2] = 1;
        nc.processname[2] = "MARK";
        nc.processlabel[2] = 'M';
        nc.oncode[2] = "M9", nc.onword[2] = "M", nc.onnumber[2] = 9;
        nc.offcode[2] = "M10", nc.offword[2] = "M", nc.offnumber[2] = 10;
        // The process id in the name keeps test programs that run at the same time from
        // overwriting each other's file.
        file = (std::filesystem::temp_directory_path() / ("interference" + std::to_string(::getpid()) + ".NC")).string();
        movepens.clear();
        // The hook captures nothing and so records into the namespace-level vector. Only moves
        // with LT 1 or 2 are kept, so the pen counts leave out every other kind of move.
        nctools.plotncmovetap = [] {
            if (core.LT == 1 || core.LT == 2) movepens.push_back(currentpen());
        };
    }
    void TearDown() override {
        // The hook must go before other tests plot, or their moves would still be recorded here.
        // The file may not exist, as in the cancelled test; remove() then just returns an error
        // that is ignored.
        nctools.plotncmovetap = nullptr;
        std::remove(file.c_str());
    }
    void write(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        // Binary mode keeps the CR LF pairs exactly as built. The stream is a temporary, so the
        // file is flushed and closed at the end of this statement, before the check opens it.
        std::ofstream(file, std::ios::binary) << text;
    }
    // The message boxes the check showed.
    static std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const std::string& l : headlessui().log())
            if (l.rfind("MSGBOX", 0) == 0) out.push_back(l);
        return out;
    }
    // Counts the recorded moves drawn with one pen. In these tests pen 12 is a cut found
    // interfering and pen 10 a cut found clear.
    static int drawnin(int16_t pen) { return static_cast<int>(std::count(movepens.begin(), movepens.end(), pen)); }
};

// Two cuts crossing in an X, each its own path.
const std::vector<std::string> crossing = {"G90", "G0X0Y0", "M7", "G1X10.Y10.", "M8", "G0X0Y10.", "M7", "G1X10.Y0", "M8", "M30"};

// The cuts run from (0,0) to (10,10) and from (0,10) to (10,0) and meet at (5,5). The single
// crossing is charged to entity 1 alone, so one move is drawn in pen 12 and the other in pen 10.
TEST_F(Interference, CrossingPathsCountOnceForTheLowerPath) {
    write(crossing);
    headlessui().queue(Answer::withtext(file));
    checkinterference();
    EXPECT_EQ(nctools.overlapcount, 1);
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(core.DWG1.entities[1].nestmarks[2], 1);
    EXPECT_EQ(core.DWG1.entities[2].nestmarks[2], 0) << "the later path is not compared backwards";
    EXPECT_EQ(boxes(), std::vector<std::string>{"MSGBOX 48:  1 overlaps found in 2 movements"});
    EXPECT_EQ(drawnin(12), 1);
    EXPECT_EQ(drawnin(10), 1);
    EXPECT_EQ(core.cadmode, 0);
    EXPECT_EQ(core.statusflag, 0);
}

// The mark at Y5 runs from X-5 to X15 and so crosses the square's sides at X0 and X10. The summary
// still counts it as a movement, 1 + 4 = 5, but only the four sides are drawn in pen 10.
TEST_F(Interference, ACleanProgramAndMovesThatAreNotCutsAreLeftAlone) {
    // A mark line, then a square cut across it: the mark is neither tested nor coloured, and the
    // square is compared only with the paths after it.
    write({"G90", "G0X-5.Y5.", "M9", "G1X15.Y5.", "M10", "G0X0Y0", "M7", "G1X10.Y0", "G1X10.Y10.", "G1X0Y10.", "G1X0Y0", "M8",
           "M30"});
    headlessui().queue(Answer::withtext(file));
    checkinterference();
    EXPECT_EQ(nctools.overlapcount, 0);
    EXPECT_EQ(boxes(), std::vector<std::string>{"MSGBOX 1:  0 overlaps found in 5 movements"});
    EXPECT_EQ(drawnin(10), 4) << "the square's sides touch only their own chain neighbours";
    EXPECT_EQ(drawnin(12), 0);
}

// A cut that runs in and out of its contour has its run-in and run-out marked as leads: a later
// path's lead crossing an earlier contour is no overlap, an earlier path's lead crossing a later
// contour is one.
TEST_F(Interference, LeadsOfLaterPathsAreNoOverlap) {
    struct row {
        const char* what;
        std::vector<std::string> program;
        int overlaps;
        int marked;  // the entity found interfering, 0 none
    } rows[] = {
        {"the later path runs in across the earlier square",
         {"G90", "G0X-5.Y0", "M7", "G1X0Y0", "G1X10.Y0", "G1X10.Y10.", "G1X0Y10.", "G1X0Y0", "G1X0Y-5.", "M8", "G0X5.Y15.", "M7",
          "G1X5.Y5.", "G1X8.Y5.", "G1X8.Y8.", "G1X5.Y8.", "G1X5.Y5.", "G1X6.Y6.", "M8", "M30"},
         0, 0},
        {"the earlier path runs in across the later square",
         {"G90", "G0X-5.Y5.", "M7", "G1X5.Y5.", "G1X15.Y5.", "G1X15.Y15.", "G1X5.Y15.", "G1X5.Y5.", "G1X6.Y6.", "M8", "G0X-3.Y0",
          "M7", "G1X-1.Y0", "G1X-1.Y10.", "G1X-3.Y10.", "G1X-3.Y0", "M8", "M30"},
         1, 1},
    };
    // In the first row the later run-in goes from (5,15) to (5,5) and cuts the top side at (5,10),
    // which is ignored. In the second row entity 1 runs along Y5 from X-5 to X5 and cuts the later
    // sides at X-3 and X-1; two crossings still give one overlap, because the entity is counted
    // once.
    for (const row& r : rows) {
        headlessui().clearlog();
        write(r.program);
        headlessui().queue(Answer::withtext(file));
        checkinterference();
        EXPECT_EQ(nctools.overlapcount, r.overlaps) << r.what;
        const drawingrecord& d = core.DWG1;
        // The loop below starts from entities 1 and 6, so the table must hold them first. The rows
        // read 12 and 10 entities, and in both the first path is entities 1 to 6.
        ASSERT_GE(d.NLS, 10) << r.what;
        EXPECT_EQ(d.entities[1].role, 1) << r.what << ": the first path's run-in";
        EXPECT_EQ(d.entities[6].role, 2) << r.what << ": the first path's run-out";
        for (int i = 1; i <= d.NLS; ++i) EXPECT_EQ(d.entities[i].nestmarks[2], i == r.marked ? 1 : 0) << r.what << " entity " << i;
    }
}

// The two cuts are parallel, 20 apart, so any difference between the rows comes from the keys
// alone. A key other than Enter brings one more message box and a popup, which the script answers
// with OK and then choice 1 or 2.
TEST_F(Interference, EnterGoesOnAndAnyOtherKeyOffersToStop) {
    write({"G90", "G0X0Y0", "M7", "G1X10.Y0", "M8", "G0X0Y20.", "M7", "G1X10.Y20.", "M8", "M30"});
    struct row {
        const char* what;
        std::vector<Answer> script;
        std::size_t boxcount;
    } rows[] = {
        {"Enter", {Answer::withkey(13)}, 1},
        {"a key, then Continue", {Answer::withkey('A'), Answer::ok(), Answer::withchoice(1)}, 2},
        {"a key, then Stop", {Answer::withkey('A'), Answer::ok(), Answer::withchoice(2)}, 2},
    };
    for (const row& r : rows) {
        headlessui().clearlog();
        headlessui().queue(Answer::withtext(file));
        // The key answers are queued behind the file name because the script is consumed in order.
        for (const Answer& a : r.script) headlessui().queue(a);
        movepens.clear();
        checkinterference();
        EXPECT_EQ(boxes().size(), r.boxcount) << r.what;
        // An empty script shows that each prompt really appeared and took its answer.
        EXPECT_TRUE(headlessui().scriptempty()) << r.what;
        EXPECT_EQ(headlessui().logged("POPUP"), r.boxcount == 2) << r.what;
        // Stop ends after the first move; Continue and Enter test the second one too.
        EXPECT_EQ(drawnin(10), std::string(r.what).find("Stop") != std::string::npos ? 1 : 2) << r.what;
    }
}

// The text is looked for in the whole log, and the last box test passes whether or not a box was
// shown, as long as the first one is not the overlap summary.
TEST_F(Interference, NoMovesGiveNoEntitiesAndNoSummary) {
    write({"G90", "M30"});
    headlessui().queue(Answer::withtext(file));
    checkinterference();
    EXPECT_TRUE(headlessui().logged("No entities"));
    EXPECT_TRUE(boxes().empty() || boxes().front().find("overlaps") == std::string::npos);
    EXPECT_EQ(core.statusflag, 0);
}

// Six cuts from X10 to X60 are read into a table made for three entities, so reading stops part
// way. The last box has to say so, and the status flag is set, unlike after a finished check.
TEST_F(Interference, AReadCutShortIsNamedAndFails) {
    core.entitycapacity = 3;
    initcapacities();
    redimtables();
    std::vector<std::string> program = {"G90", "G0X0Y0", "M7"};
    for (int k = 1; k <= 6; ++k) program.push_back("G1X" + std::to_string(10 * k) + ".Y0");
    program.insert(program.end(), {"M8", "M30"});
    write(program);
    headlessui().queue(Answer::withtext(file));
    checkinterference();
    EXPECT_NE(nctools.ncshortread, 0);
    const std::vector<std::string> shown = boxes();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("Reading stopped at line"), std::string::npos) << shown.back();
    EXPECT_EQ(shown.back().rfind("MSGBOX 48:", 0), 0u) << "a short read is a warning";
    EXPECT_EQ(core.statusflag, 1);
}

// No program is written, as the file choice is never completed. The cancel flag must be back at 0
// so that the caller does not take the cancellation as its own.
TEST_F(Interference, ACancelledChoiceChecksNothing) {
    headlessui().queue(Answer::cancel());
    checkinterference();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.statusflag, 0);
}

}  // namespace
}  // namespace cnc
