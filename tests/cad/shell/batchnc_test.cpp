// The AUTO batch from the command line: list files good and bad, exit statuses, and the demo
// parts against their reviewed NC programs.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <utility>

#include "../../config/configfixture.h"
#include "../../support/ncsim.h"
#include "cad/cad.h"
#include "core/core.h"
#include "nctools/nctoolsregisters.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "config/programstate.h"
#include "ui/uistate.h"
#include "paths/pathsstate.h"
#include "nesting/neststate.h"
#include "nctools/nctoolsstate.h"
#include "ncread/ncreadstate.h"
#include "nc/ncstate.h"
#include "graphics/graphicsstate.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"
#include "config/configstate.h"
#include "bevel/bevelstate.h"
#include "tests/support/neststates.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Runs the program in-process by handing a command line to Main(), then judges the start by the
// exit fields in cad, the lines in the headless UI's log and the files left on disk. The fixture
// lays out a folder with the demo machine's tables and parts and a fixed date, and the tests add
// list files or drawings of their own. Main() works on global state shared by the whole process,
// so a test that starts the program again must first reset that state, clear the log and set
// core.homedir, in the order the loops below use. The last tests run the whole demo list, checking
// first what the reset takes back and then the programs themselves against stored texts and a
// cutting simulation.
class Batch : public ConfigFolder {
protected:
    void SetUp() override {
        // The base set-up comes first because the copies below go into root. Names are appended to
        // root without a separator, so it has to end in a slash.
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH", "PLATEHOLES.CAM", "FLANGE.CAM", "LBRACKET.CAM"})
            fs::copy_file(source() + "/demo/" + name, root + name);
        std::tm date{};
        // tm_year counts from 1900, so 124 is stored; tm_mon stays 0, which is January, giving 15
        // January 2024. A fixed date keeps anything taken from this clock equal from one run to
        // the next, which matters where programs are compared with stored texts.
        date.tm_year = 2024 - 1900;
        date.tm_mday = 15;
        fakeclock().date = date;
    }
    static std::string source() {
        const char* s = std::getenv("CNC_SOURCE");
        // Without CNC_SOURCE the path is relative to the current folder, so a call made after the
        // current folder has changed would look in the wrong place. UserTrials therefore prepares
        // its files before it moves into the jobs folder.
        return s ? s : ".";
    }
    // Takes the words after the program's name. It resets nothing: the exit fields and the log
    // stay readable afterwards, and a second call in one test would start from what the first one
    // left.
    void run(const std::string& words) {
        cad.commandline = words;
        Main();
    }
    std::vector<std::string> ncfiles() const {
        std::vector<std::string> names;
        // Looks at the top level of root alone and matches ".NC" in capitals. A name with ".tmp"
        // anywhere in it counts too, so a half-written FLANGE.NC.tmp would make the list
        // non-empty. The order is whatever the directory gives, so sort before comparing it with a
        // fixed list.
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().extension() == ".NC" || entry.path().filename().string().find(".tmp") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(Batch, BadLinesAreNamedSkippedAndNothingIsWritten) {
    // The name exists but is a folder, so a test for existence alone would let it through; it must
    // be reported differently from a missing file.
    fs::create_directory(root + "FOLDER.CAM");
    write("EMPTY.CAM", "");
    // The length 10 is given because the text holds zero bytes: without it the string would end
    // after six. The literal is split after \x7f because the E that follows is a hex digit and
    // would be read as part of the escape.
    write("BINARY.CAM", std::string("\x7f" "ELF\x01\x02\0\0\xff\xfe", 10));
    // Opens with a version line, a part line and an ENTITIES heading, unlike the binary file, so a
    // check of the first bytes alone would not be enough to turn it down.
    write("BROKEN.CAM", "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46023\r\n\"X\",1,2\r\nENTITIES\r\n 99999,1,2\r\n");
    // Mixes the three line ends, \r\n, \n and a lone \r, and has one blank line. All must separate
    // names, and the blank one must not count: five names remain, which is the batchlines value
    // expected below.
    write("LIST.LST", "MISSING.CAM\r\nFOLDER.CAM\n\nEMPTY.CAM\rBINARY.CAM\r\nBROKEN.CAM\r\n");
    run("AUTO " + root + "LIST.LST");
    EXPECT_EQ(cad.programend, 1);
    EXPECT_EQ(cad.exitstatus, 1);
    EXPECT_EQ(cad.batchlines, 5);
    EXPECT_EQ(cad.batchcount, 0);
    EXPECT_TRUE(ncfiles().empty());
    // CHAIN hands the last program on to the next start, so a batch that wrote none must not leave
    // one.
    EXPECT_FALSE(fs::exists(root + "CHAIN"));
    EXPECT_TRUE(headlessui().logged("MISSING.CAM: file not found - skipped"));
    EXPECT_TRUE(headlessui().logged("FOLDER.CAM: is a folder, not a CAM file - skipped"));
    EXPECT_TRUE(headlessui().logged("EMPTY.CAM: file is empty - skipped"));
    // Just the file name and the colon are checked here and for BROKEN.CAM, so the wording of the
    // cause may change without breaking the test.
    EXPECT_TRUE(headlessui().logged("BINARY.CAM: "));
    EXPECT_TRUE(headlessui().logged("BROKEN.CAM: "));
    EXPECT_TRUE(headlessui().logged("No NC files produced: none of the CAM files gave an NC program"));
}

TEST_F(Batch, MissingOrEmptyListFilesFailWithTheirCause) {
    const struct {
        const char* name;  // list file in the folder; empty: one character after AUTO
        const char* list;  // its text; none: no such file
        const char* cause;
    } cases[] = {
        {"", nullptr, "No NC files produced: no list file was named after AUTO"},
        {"NOWHERE.LST", nullptr, "No NC files produced: list file not found: "},
        {"EMPTY.LST", "", "No NC files produced: the list file names no CAM file"},
        {"BLANK.LST", " \r\n\r\n", "No NC files produced: the list file names no CAM file"},
    };
    for (const auto& c : cases) {
        // The cases share one process, so each needs the start state again. Clearing the log
        // matters as well: two cases expect the same sentence, and the earlier one's line would
        // otherwise satisfy the later check.
        resetprogramstate();
        headlessui().clearlog();
        // Must follow the reset, which puts core back to its start values and with them the home
        // folder.
        core.homedir = root;
        // A null list and an empty one differ: null writes no file, so the name is not found,
        // while "" writes a file of no bytes, which is found but names nothing.
        if (c.list) write(c.name, c.list);
        run(std::string(c.name).empty() ? std::string("AUTO x") : "AUTO " + root + c.name);
        EXPECT_EQ(cad.programend, 1) << c.name;
        EXPECT_EQ(cad.exitstatus, 1) << c.name;
        EXPECT_TRUE(headlessui().logged(c.cause)) << c.name;
    }
}

// What a new user met, start by start. Each case has a program folder of its own with the demo
// machine and a folder of jobs beside it, which is the current folder; an earlier start where
// the case needs one (its result is not checked); then the start itself, with the exit status,
// the terminal lines it must and must not show and the files it must and must not leave.
// "{jobs}" and "{program}" stand for the two folders.
TEST_F(Batch, UserTrials) {
    struct folders {
        std::string program, jobs;
    };
    // A demo part under another file name, with its stored part name, material and thickness.
    const auto part = [](const folders& f, const std::string& as, const char* demo, const std::string& stored,
                         const std::string& material = "MILD STEEL", const std::string& thickness = "") {
        std::ifstream in(source() + "/demo/" + demo, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Start of the second line, just past the first newline; the fields to be changed stand
        // there.
        const std::size_t line2 = text.find('\n') + 1;
        // Position of the third comma on that line, the end of the material field. Commas are
        // counted without regard to quotes, so the demo parts' first three fields must not contain
        // any.
        const std::size_t fields = text.find(',', text.find(',', text.find(',', line2) + 1) + 1);
        std::string head = "\"" + stored + "\",\"\",\"" + material + "\"";
        std::size_t rest = fields;
        // With a thickness the cut moves on to the fourth comma, so the old fourth field goes too.
        // For example, a line "A","","B",10,7 given THICK, MILD STEEL and 50 becomes
        // "THICK","","MILD STEEL",50,7; without a thickness the 10 would stay.
        if (!thickness.empty()) {
            head += "," + thickness;
            rest = text.find(',', fields + 1);
        }
        // The text put in ends without a comma, since the kept rest begins with one. The second
        // field is always written empty.
        text.replace(line2, rest - line2, head);
        fs::create_directories(fs::path(f.jobs + as).parent_path());
        std::ofstream(f.jobs + as, std::ios::binary) << text;
    };
    // A 100 x 50 plate of four lines as a DXF file, with `more` after them (the fifth entity,
    // its name on line 54).
    const auto pairs = [](std::initializer_list<std::pair<int, std::string>> groups) {
        std::string text;
        // A DXF group is its code on one line and its value on the next, so {0, "LINE"} becomes
        // "0\nLINE\n". Values are passed as text so that "nan" and "1e300" reach the file exactly
        // as spelled.
        for (const auto& [code, value] : groups) text += std::to_string(code) + "\n" + value + "\n";
        return text;
    };
    const auto dxfplate = [&](const std::string& more) {
        return pairs({{0, "SECTION"}, {2, "ENTITIES"},
                      {0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "100"}, {21, "0"},
                      {0, "LINE"}, {8, "0"}, {10, "100"}, {20, "0"}, {11, "100"}, {21, "50"},
                      {0, "LINE"}, {8, "0"}, {10, "100"}, {20, "50"}, {11, "0"}, {21, "50"},
                      {0, "LINE"}, {8, "0"}, {10, "0"}, {20, "50"}, {11, "0"}, {21, "0"}}) +
               more + pairs({{0, "ENDSEC"}, {0, "EOF"}});
    };
    // Also writes the DXF files, as the text goes out unchanged. Binary mode keeps the line ends
    // as the case spells them.
    const auto list = [](const folders& f, const std::string& as, const std::string& lines) {
        fs::create_directories(fs::path(f.jobs + as).parent_path());
        std::ofstream(f.jobs + as, std::ios::binary) << lines;
    };
    const struct {
        const char* name;
        std::function<void(const folders&)> prepare;
        std::string before;  // an earlier start, empty for none
        std::string words;   // the command line after the edition word
        // In these cases 0 means done without complaint, 2 that something was written or loaded
        // but a part was skipped or a problem reported, and 1 that no program or drawing came out.
        int status;
        // Parts of log lines, with the folder marks filled in before the search.
        std::vector<std::string> says, never;
        std::vector<std::pair<std::string, int>> times;  // a line logged exactly so often
        // Names are relative to the jobs folder unless they begin with a folder mark.
        std::vector<std::string> files, nofiles;
    } cases[] = {
        {"NC files beside their CAM files, under the files' own names; a clash is skipped",
         [&](const folders& f) {
             // File name and stored name differ here, so L Bracket.NC shows that the program is
             // named after the file, and the absence of parts/LBRACKET.NC that the stored name is
             // not used.
             part(f, "parts/L Bracket.CAM", "LBRACKET.CAM", "LBRACKET");
             part(f, "other/flange.cam", "FLANGE.CAM", "FLANGE");
             part(f, "other/LBRACKET.CAM", "LBRACKET.CAM", "LBRACKET");
             // Differs from flange.cam just in case, so both files need a case-sensitive file
             // system to exist side by side. Their programs still count as a clash, and the later
             // one is skipped. It holds another part, so it is no mere repeat of the first.
             part(f, "other/FLANGE.CAM", "PLATEHOLES.CAM", "PLATEHOLES");
             // The paths start with ../ because they are taken from the list's own folder, lists/,
             // not from the current folder. Of the four parts the last clashes, hence 3 of 4 and
             // status 2.
             list(f, "lists/JOB.LST", "../parts/L Bracket.CAM\r\n../other/flange.cam\r\n../other/LBRACKET.CAM\r\n../other/FLANGE.CAM\r\n");
         },
         "", "AUTO {jobs}lists/JOB.LST", 2,
         {"../parts/L Bracket.CAM -> {jobs}parts/L Bracket.NC", "../other/LBRACKET.CAM -> {jobs}other/LBRACKET.NC",
          "../other/FLANGE.CAM: NC file {jobs}other/FLANGE.NC already written for ../other/flange.cam - skipped",
          " 3 of 4 NC files produced"},
         {},
         {},
         {"parts/L Bracket.NC", "other/flange.NC", "other/LBRACKET.NC", "{program}CHAIN"},
         {"parts/LBRACKET.NC", "lists/LBRACKET.NC", "{program}LBRACKET.NC", "{program}FLANGE.NC"}},
        {"a relative list name is the current folder's, its lines the list's, whatever the last run's folder",
         [&](const folders& f) {
             // The earlier start works in old/. If its folder were remembered, the second start
             // would look for JOB.LST or FLANGE.CAM there and log "not found".
             part(f, "old/PLATEHOLES.CAM", "PLATEHOLES.CAM", "PLATEHOLES");
             list(f, "old/OLD.LST", "PLATEHOLES.CAM\r\n");
             part(f, "FLANGE.CAM", "FLANGE.CAM", "FLANGE");
             list(f, "JOB.LST", "FLANGE.CAM\r\n");
         },
         "AUTO {jobs}old/OLD.LST", "AUTO JOB.LST", 0,
         {"FLANGE.CAM -> {jobs}FLANGE.NC", " 1 of 1 NC files produced"},
         {"not found"},
         {},
         {"FLANGE.NC"},
         {"old/FLANGE.NC"}},
        {"no feed table: said once for each part, the programs still written, status 2",
         [&](const folders& f) {
             // Removes this case's own copy; the one in root stays for the cases that follow.
             fs::remove(f.program + "FEEDS.DAT");
             part(f, "FLANGE.CAM", "FLANGE.CAM", "FLANGE");
             part(f, "LBRACKET.CAM", "LBRACKET.CAM", "LBRACKET");
             list(f, "JOB.LST", "FLANGE.CAM\r\nLBRACKET.CAM\r\n");
         },
         "", "AUTO JOB.LST", 2,
         {"{jobs}FLANGE.CAM: no feed rate: {program}FEEDS.DAT not found",
          "FLANGE.CAM -> {jobs}FLANGE.NC (with the problems reported above)",
          "LBRACKET.CAM -> {jobs}LBRACKET.NC (with the problems reported above)", " 2 of 2 NC files produced"},
         {},
         {{"no feed rate", 2}},
         {"FLANGE.NC", "LBRACKET.NC"},
         {}},
        {"a material the table does not know: said once, status 2; the next part is fine",
         [&](const folders& f) {
             // The odd part comes first on purpose: if its problem were carried over, FLANGE.NC
             // would also be logged with "(with the problems", which the case forbids.
             part(f, "ODD.CAM", "LBRACKET.CAM", "ODD", "UNOBTAINIUM");
             part(f, "FLANGE.CAM", "FLANGE.CAM", "FLANGE");
             list(f, "JOB.LST", "ODD.CAM\r\nFLANGE.CAM\r\n");
         },
         "", "AUTO JOB.LST", 2,
         {"{jobs}ODD.CAM: no feed rate: material UNOBTAINIUM is not in {program}MATERIAL.DAT",
          "ODD.CAM -> {jobs}ODD.NC (with the problems reported above)", "FLANGE.CAM -> {jobs}FLANGE.NC"},
         {"FLANGE.NC (with the problems"},
         {{"no feed rate", 1}},
         {"ODD.NC", "FLANGE.NC"},
         {}},
        {"a plate thicker than the feed table: said, status 2; one at the last row is not",
         [&](const folders& f) {
             // Thickness 50 lies above the table's last row, 20, so that row's feed is used and
             // the message appears. FLANGE keeps its stored thickness and must add no second
             // message, hence the count of 1.
             part(f, "THICK.CAM", "LBRACKET.CAM", "THICK", "MILD STEEL", "50");
             part(f, "FLANGE.CAM", "FLANGE.CAM", "FLANGE");
             list(f, "JOB.LST", "THICK.CAM\r\nFLANGE.CAM\r\n");
         },
         "", "AUTO JOB.LST", 2,
         {"{jobs}THICK.CAM: thickness 50 is above the feed table's last row 20 for process PLASMA: that row's feed is used"},
         {"FLANGE.NC (with the problems"},
         {{"above the feed table", 1}},
         {"THICK.NC", "FLANGE.NC"},
         {}},
        {"a drawing named on the command line that does not load fails the start",
         [&](const folders&) {}, "", "NOPE.CAM", 1,
         {"Drawing not loaded: {jobs}NOPE.CAM"},
         {"Attemping"},
         {},
         {},
         {}},
        {"a DXF drawn elsewhere loads whole: no word of problems, status 0",
         [&](const folders& f) { list(f, "PLATE.dxf", dxfplate("")); }, "", "PLATE.dxf", 0,
         {"Opening DXF file PLATE.dxf"},
         {"refused", "not read", "problems", "Drawing not loaded", "$INSUNITS"},
         {},
         {},
         {}},
        {"a DXF whose hole centre is nan: the hole refused by name, the plate loaded, status 2",
         [&](const folders& f) {
             // The four lines before the circle are sound, so the drawing still counts as loaded:
             // one refused entity gives status 2, not 1.
             list(f, "NANHOLE.dxf", dxfplate(pairs({{0, "CIRCLE"}, {8, "0"}, {10, "nan"}, {20, "25"}, {40, "5"}})));
         },
         "", "NANHOLE.dxf", 2,
         {"Entity  5 refused: nan is not a number (CIRCLE at line 54)",
          "Drawing loaded with the problems reported above: {jobs}NANHOLE.dxf"},
         {"Drawing not loaded"},
         {},
         {},
         {}},
        {"a DXF line to 1e300: refused, never written as INF, status 2",
         [&](const folders& f) {
             // 1e300 is finite as a double but far beyond a float, where it would turn into
             // infinity; the reader has to refuse it by its text, as it does nan.
             list(f, "BIG.dxf", dxfplate(pairs({{0, "LINE"}, {8, "0"}, {10, "20"}, {20, "10"}, {11, "1e300"}, {21, "20"}})));
         },
         "", "BIG.dxf", 2,
         {"Entity  5 refused: 1e300 is not a number (LINE at line 54)"},
         {"Drawing not loaded"},
         {},
         {},
         {}},
        {"a garbage file named .dxf is no DXF file: not loaded, status 1",
         [&](const folders& f) { list(f, "b2_garbage.dxf", "this is not a drawing\nat all, just some text\n"); }, "",
         "b2_garbage.dxf", 1,
         {"Not a DXF file {jobs}b2_garbage.dxf", "Drawing not loaded: {jobs}b2_garbage.dxf"},
         {"problems"},
         {},
         {},
         {}},
        {"a DXF whose outline closes with a SPLINE of fit points: the spline named as not read, status 2",
         [&](const folders& f) {
             // Group 73 gives no control points and 74 gives three fit points, which follow as
             // (0,50), (-5,25) and (0,0). With no control points the curve is left out, and it
             // must be named rather than dropped in silence.
             list(f, "FITTED.dxf", dxfplate(pairs({{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {73, "0"}, {74, "3"},
                                                  {11, "0"}, {21, "50"}, {11, "-5"}, {21, "25"}, {11, "0"}, {21, "0"}})));
         },
         "", "FITTED.dxf", 2,
         {"Entity  5 not read: fit points only, no control points (SPLINE at line 54)",
          "Drawing loaded with the problems reported above: {jobs}FITTED.dxf"},
         {},
         {},
         {},
         {}},
        {"a DXF drawn in inches read in millimetres: warned with both units, status 2",
         [&](const folders& f) {
             // The header section goes before the plate, so it has its own ENDSEC. Unit 1 is the
             // inch, 25.4 mm, while the factor in use is 1: a side of 100 is read as 100 mm, and
             // the mismatch is reported instead of being converted.
             list(f, "INCH.dxf", pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {9, "$INSUNITS"},
                                        {70, "1"}, {0, "ENDSEC"}}) + dxfplate(""));
         },
         "", "INCH.dxf", 2,
         {"Units of the file's header ($INSUNITS 1) are 25.4 mm; the drawing is read with the factor 1",
          "Drawing loaded with the problems reported above: {jobs}INCH.dxf"},
         {},
         {},
         {},
         {}},
        {"the batch's hand-over names its last program; the next start loads no NC file as a drawing",
         [&](const folders& f) {
             // The batch leaves the name of FLANGE.NC in CHAIN; the start with no words after it
             // picks that name up and must leave it alone, still ending 0.
             part(f, "FLANGE.CAM", "FLANGE.CAM", "FLANGE");
             list(f, "JOB.LST", "FLANGE.CAM\r\n");
         },
         "AUTO JOB.LST", "", 0,
         {"File {jobs}FLANGE.NC is no drawing: left for the plotting program"},
         {"Drawing not loaded"},
         {},
         {"{program}CHAIN"},
         {}},
        {"no setup: nothing written, nothing asked, the missing file named",
         [&](const folders& f) {
             // The part and the list are good, so the missing setup is the one thing that can stop
             // the batch. It must do so before anything is written, CHAIN included.
             fs::remove(f.program + "SETUP.DAT");
             part(f, "FLANGE.CAM", "FLANGE.CAM", "FLANGE");
             list(f, "JOB.LST", "FLANGE.CAM\r\n");
         },
         "", "AUTO JOB.LST", 1,
         {"No NC files produced: no setup, file not found: {program}SETUP.DAT"},
         {"Add 9 digit program number"},
         {},
         {},
         {"FLANGE.NC", "FLANGE", "{program}CHAIN"}},
    };

    // Kept so that each case can put the current folder back: source() may be relative, and the
    // next case's preparation reads the demo parts through it.
    const fs::path kept = fs::current_path();
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folders f;
        // A numbered folder for each case, trial1/, trial2/ and so on, keeps one case's programs
        // and CHAIN out of the next one's checks.
        const std::string here = root + "trial" + std::to_string(++number) + "/";
        f.program = here + "program/";
        f.jobs = here + "jobs/";
        fs::create_directories(f.program);
        fs::create_directories(f.jobs);
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH"})
            fs::copy_file(root + name, f.program + name);
        // Runs after the tables are copied, because some cases delete one of them, and before the
        // change of folder, because the demo parts may be found by a relative path.
        c.prepare(f);
        // Works on its own copy of the text and replaces each mark as often as it occurs: "AUTO
        // {jobs}lists/JOB.LST" in the first case becomes "AUTO " + root +
        // "trial1/jobs/lists/JOB.LST". The search starts from the front each time, so the folder
        // names must not contain a mark themselves.
        const auto fill = [&f](std::string text) {
            for (const auto& [mark, folder] : {std::pair<std::string, std::string>{"{jobs}", f.jobs}, {"{program}", f.program}})
                for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), folder);
            return text;
        };
        fs::current_path(f.jobs);
        // Each start is a new process: the program's start state and what its folder holds.
        for (const std::string& words : {c.before, c.words}) {
            if (&words == &c.before && words.empty()) continue;
            resetprogramstate();
            // Clearing at each start means that the checks below see the last start's lines alone;
            // the exit status is the last start's too.
            headlessui().clearlog();
            core.homedir = f.program;
            run(fill(words));
        }
        fs::current_path(kept);

        EXPECT_EQ(cad.exitstatus, c.status);
        for (const std::string& text : c.says) EXPECT_TRUE(headlessui().logged(fill(text))) << fill(text);
        for (const std::string& text : c.never) EXPECT_FALSE(headlessui().logged(fill(text))) << fill(text);
        for (const auto& [text, times] : c.times) {
            int seen = 0;
            // Counts log lines, not occurrences: a line that holds the text twice adds one.
            for (const std::string& line : headlessui().log()) seen += line.find(fill(text)) != std::string::npos ? 1 : 0;
            EXPECT_EQ(seen, times) << text;
        }
        const auto where = [&](const std::string& name) {
            const std::string full = fill(name);
            // A filled {program} or {jobs} mark yields a path from the file system's root, known
            // by its leading slash; other names get the jobs folder in front. This relies on root
            // being absolute and on no listed name being empty.
            return full.front() == '/' ? full : f.jobs + full;
        };
        for (const std::string& name : c.files) EXPECT_TRUE(fs::exists(where(name))) << where(name);
        for (const std::string& name : c.nofiles) EXPECT_FALSE(fs::exists(where(name))) << where(name);
    }
}

// After a whole job the program-start reset leaves no trace of it in any subsystem's state.
TEST_F(Batch, ResetAfterTheDemoBatchLeavesEveryStateAsNew) {
    fs::copy_file(source() + "/demo/DEMO.LST", root + "DEMO.LST");
    run("AUTO " + root + "DEMO.LST");
    // Makes sure the job really ran: after a failed batch much of the state might still be
    // untouched, and the comparisons below would prove little.
    ASSERT_EQ(cad.batchcount, 3);
    resetprogramstate();
    // Compares with a newly constructed state, so the home folder is gone as well; a start after
    // this reset has to set it again.
    EXPECT_TRUE(core == corestate{});
    EXPECT_TRUE(settings == settingsstate{});
    EXPECT_TRUE(cfg == configstate{});
    EXPECT_TRUE(uis == uistate{});
    EXPECT_TRUE(gfx == graphicsstate{});
    EXPECT_TRUE(exch == exchangestate{});
    EXPECT_TRUE(pth == pathsstate{});
    EXPECT_TRUE(nc == ncstate{});
    EXPECT_TRUE(ncread == ncreadstate{});
    EXPECT_TRUE(nctools == nctoolsstate{});
    EXPECT_TRUE(neststatesfresh());
    EXPECT_TRUE(bevel == bevelstate{});
    EXPECT_TRUE(cad == cadstate{});
}

// The working values that readers, path steps and plotters keep from one call to the next
// belong to the run: a whole job leaves them set, and the program-start reset takes each back
// to its start value, so that the next job begins where a fresh program would.
TEST_F(Batch, ResetTakesBackTheWorkingValuesTheDemoBatchLeft) {
    // Newly built states supply the start values. The rows' lambdas hold references to these
    // pointers, so they must live as long as the rows.
    const auto g = std::make_unique<graphicsstate>();
    const auto p = std::make_unique<pathsstate>();
    const auto e = std::make_unique<exchangestate>();
    const auto t = std::make_unique<nctoolsstate>();
    struct row {
        const char* value;
        // Reads the live state when called, not when the row is built, so the same row can be
        // asked before and after the reset.
        std::function<bool()> fresh;
    };
    const std::vector<row> rows = {
        {"path visit generation", [&] { return pth.visitgeneration == p->visitgeneration && pth.visitstamp == p->visitstamp; }},
        {"measure sums", [&] { return pth.measuretotals == p->measuretotals; }},
        {"screen pen", [&] { return gfx.pencanvas == g->pencanvas && gfx.pencolour == g->pencolour && gfx.penstyle == g->penstyle && gfx.penwidth == g->penwidth; }},
        {"screen fore colour", [&] { return gfx.forecolour == g->forecolour; }},
        {"CAM line values", [&] { return exch.camviews == e->camviews && exch.camquoted == e->camquoted; }},
        {"NC plot pen", [&] { return nctools.plotpenat == t->plotpenat && nctools.plotpenvalid == t->plotpenvalid && nctools.plotplaced == t->plotplaced; }},
    };
    fs::copy_file(source() + "/demo/DEMO.LST", root + "DEMO.LST");
    run("AUTO " + root + "DEMO.LST");
    ASSERT_EQ(cad.batchcount, 3);
    // Each row must differ from its start value first, or the check after the reset would pass
    // without the reset doing anything. In a row of several values one difference is enough here,
    // while afterwards all of them must match.
    for (const row& w : rows) EXPECT_FALSE(w.fresh()) << w.value << " is not left set by the job";
    resetprogramstate();
    for (const row& w : rows) EXPECT_TRUE(w.fresh()) << w.value;
}

// The demo batch writes every program, each as reviewed, and each program (the reviewed one
// and the one written) cuts its part as drawn on the demo machine.
TEST_F(Batch, DemoPartsGiveTheirReviewedPrograms) {
    fs::copy_file(source() + "/demo/DEMO.LST", root + "DEMO.LST");
    run("AUTO " + root + "DEMO.LST");
    EXPECT_EQ(cad.programend, 1);
    ASSERT_EQ(cad.batchcount, 3) << "a program the batch should write is missing";
    EXPECT_EQ(cad.exitstatus, 0);
    // The count is reported as it grows, so the log holds a message with 1 as well as the one with
    // 3, besides the closing 3 of 3.
    EXPECT_TRUE(headlessui().logged("MSGBOX 0:  1 NC files produced"));
    EXPECT_TRUE(headlessui().logged("MSGBOX 0:  3 NC files produced"));
    EXPECT_TRUE(headlessui().logged(" 3 of 3 NC files produced"));
    EXPECT_TRUE(fs::exists(root + "CHAIN"));
    const auto linesof = [](const std::string& text) {
        std::vector<std::string> out;
        std::stringstream s(text);
        std::string line;
        while (std::getline(s, line)) {
            // getline leaves the \r of a \r\n line end in place; dropping it gives the simulation
            // bare words. Blank lines are kept, and the newline at the end of the text adds no
            // extra line: "A\r\n\r\nB\r\n" gives A, an empty line and B.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out.push_back(line);
        }
        return out;
    };
    for (const char* part : {"PLATEHOLES", "FLANGE", "LBRACKET"}) {
        const std::string name = std::string(part) + ".NC";
        const std::string expected = source() + "/tests/cad/data/expected/" + name;
        ASSERT_TRUE(fs::exists(root + name)) << name;
        std::ifstream want(expected, std::ios::binary);
        // A missing stored program fails the test rather than being created, and the message names
        // the newly written file to look at.
        ASSERT_TRUE(want.good()) << "no reviewed program " << expected << "; review " << root + name;
        const std::string wanttext((std::istreambuf_iterator<char>(want)), std::istreambuf_iterator<char>());
        // Compares the whole text, line ends included, so a change in spacing or number format
        // fails even if the cut stays the same.
        EXPECT_EQ(read(name), wanttext) << name;
        // The demo machine (word address, 3 decimals, absolute, M07 and M08) stands at the
        // program's first pierce, one of the drawing's entity starts.
        const std::string cam = read(std::string(part) + ".CAM");
        // Simulating the stored text too means that replacing it with a wrong program does not
        // pass just because both texts agree.
        for (const std::string& text : {wanttext, read(name)}) {
            std::vector<ncsim::finding> found;
            // The contours and the possible starting points both come from the CAM file, so the
            // program is measured against the drawing and not against another program. The
            // findings are printed when no start gives a faultless cut.
            EXPECT_TRUE(ncsim::faultlessfromsomestart(ncsim::contoursofcam(cam), linesof(text), ncsim::machinefor(2, 3, false, true),
                                                      ncsim::entitystartsofcam(cam), found))
                << name << "\n" << ncsim::describe(found);
        }
    }
}

}  // namespace
}  // namespace cnc
