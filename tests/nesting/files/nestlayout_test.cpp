// The nest layout file: a three-plate nest written and read back, the writer's refusals and its
// exact records, and layouts that are broken or come from elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "../nestlayoutfixture.h"
#include "nesting/files/filesstate.h"

namespace cnc {
namespace {

// Checks the nest layout file in both directions. Most tests build a nest in the shared program
// state or write a layout by hand, call savenestfile or readnestfile, and then compare the status
// flag, the log, the file text and the state; a status of 1 means that the call failed. In a round
// trip the state must be cleared between write and read, because reader and writer work on the
// same globals. The last two tests call the rotation and plot clearing functions directly, without
// a layout.
TEST_F(Layout, AThreePlateNestComesBackWithItsPlacementsJobDataAndSettings) {
    threeplates();
    const std::vector<platecontent> before = contents();
    // The save starts with the last plate selected, so it has to write plates 1 and 2 although
    // neither is the current one.
    nest.curplate = 3;
    selectplate();
    savenestfile();
    ASSERT_EQ(core.statusflag, 0) << headlessui().log().back();
    const std::string written = readtext(root + "JOB7.NST");

    // Without this the settings left by threeplates() would still be in place and the checks below
    // would pass even if the reader set nothing.
    cleared();
    nest.nestfilename = root + "JOB7.NST";
    readnestfile();
    ASSERT_EQ(core.statusflag, 0) << logtext();
    ASSERT_EQ(nest.nplates, 3);
    EXPECT_EQ(eng.partcount, 2) << "a part named on several plates is loaded once";
    EXPECT_EQ(nest.trimsettings, (trimlinesettings{2, 7.5f, 55}));
    EXPECT_EQ(settings.outputfiletype, 3);
    EXPECT_EQ(settings.existingentries, 1);
    EXPECT_EQ(filesroom.nesteditallowed, 1);
    EXPECT_EQ(filesroom.filesort, 1);
    EXPECT_EQ(settings.pauseatnewplate, 1);
    EXPECT_EQ(settings.polylineoutput, 1);
    EXPECT_EQ(settings.usecolumns, 1);
    EXPECT_EQ(nest.cornertype, -3);
    EXPECT_FLOAT_EQ(nest.cornerradius2, 2.5f);
    EXPECT_EQ(settings.anglesteps, 8);
    EXPECT_EQ(settings.searchstep, 20);
    EXPECT_EQ(filesroom.cutshortrapids, 1);
    EXPECT_EQ(nest.axeparameters, (axesettings{150, 250, 900, 2.5f, -4, 1}));
    EXPECT_EQ(settings.lengthpriority, 1);
    EXPECT_EQ(settings.donotrotateplates, 1);
    EXPECT_EQ(settings.collisioncheck, 1);
    EXPECT_EQ(pth.bridgenest, 1);
    EXPECT_EQ(pth.bridgetype, 1);
    EXPECT_FLOAT_EQ(settings.bridgewidth, 4);

    const std::vector<platecontent> after = contents();
    // This has to stop the test on a difference, since the lines below index both lists by the
    // same number.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_GT(before[0].irregular, 0) << "plate 1 is the remnant";
    EXPECT_EQ(before[1].irregular, 0);
    for (std::size_t k = 0; k < before.size(); ++k) {
        SCOPED_TRACE("plate " + std::to_string(k + 1));
        const platecontent &b = before[k], &a = after[k];
        EXPECT_FLOAT_EQ(a.sizex, b.sizex);
        EXPECT_FLOAT_EQ(a.sizey, b.sizey);
        EXPECT_EQ(a.irregular, b.irregular);
        EXPECT_EQ(a.platefile, b.platefile);
        ASSERT_EQ(a.parts.size(), b.parts.size());
        for (std::size_t i = 0; i < b.parts.size(); ++i) {
            EXPECT_EQ(a.parts[i].file, b.parts[i].file) << i;
            EXPECT_NEAR(a.parts[i].x, b.parts[i].x, 1e-3) << i;
            EXPECT_NEAR(a.parts[i].y, b.parts[i].y, 1e-3) << i;
            EXPECT_NEAR(a.parts[i].angle, b.parts[i].angle, 1e-5) << i;
            EXPECT_EQ(a.parts[i].flip, b.parts[i].flip) << i;
        }
        EXPECT_EQ(a.job.nestjobname, b.job.nestjobname);
        EXPECT_EQ(a.job.nestjob, b.job.nestjob);
        EXPECT_EQ(a.job.nestmaterial, b.job.nestmaterial);
        EXPECT_EQ(a.job.nestgrade, b.job.nestgrade);
        EXPECT_EQ(a.job.nestprogrammer, b.job.nestprogrammer);
        EXPECT_EQ(a.job.nestcustomer, b.job.nestcustomer);
        EXPECT_FLOAT_EQ(a.job.nestthickness, b.job.nestthickness);
        EXPECT_FLOAT_EQ(a.job.feedrate, b.job.feedrate);
        EXPECT_FLOAT_EQ(a.job.nestdensity, b.job.nestdensity);
        EXPECT_FLOAT_EQ(a.kerf, b.kerf);
        // The area must be above zero first, because the tolerance is a thousandth of it and two
        // empty areas would otherwise count as equal.
        EXPECT_GT(b.partsarea, 0);
        EXPECT_NEAR(a.partsarea, b.partsarea, 1e-3 * b.partsarea) << "only the plate's own parts count";
        EXPECT_EQ(a.axes, b.axes);
        EXPECT_EQ(a.axepoints, b.axepoints);
        EXPECT_EQ(a.bridges, b.bridges);
        EXPECT_EQ(a.groups, b.groups);
    }
    // Notes of several lines come back with a closing line break; one line stays one line.
    EXPECT_EQ(after[0].job.nestnotes, "first\r\nsecond, with a comma\r\nthird\r\n");
    EXPECT_EQ(after[1].job.nestnotes, "only line");
    EXPECT_EQ(after[2].job.nestnotes, "");

    // Written again, the layout is the same apart from the date and time of the header.
    nest.nestfilename = root + "AGAIN.NST";
    // The plate records carry the cut list's path, so it has to be the same name as at the first
    // save for the lines to match.
    nest.cutlistname = root + "JOB7.LST";
    savenestfile();
    ASSERT_EQ(core.statusflag, 0);
    std::vector<std::string> first = lines(written), second = lines(readtext(root + "AGAIN.NST"));
    ASSERT_EQ(first.size(), second.size());
    // Counting starts at 1 to leave out the header, and the message adds 1 so that it gives line
    // numbers as an editor shows them.
    for (std::size_t i = 1; i < first.size(); ++i) EXPECT_EQ(second[i], first[i]) << "line " << i + 1;
}

TEST_F(Layout, TheRecordsAreWrittenAsTheReaderExpectsThem) {
    threeplates();
    savenestfile();
    ASSERT_EQ(core.statusflag, 0);
    const std::string text = readtext(root + "JOB7.NST");
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    const std::vector<std::string> l = lines(text);
    ASSERT_GT(l.size(), 10u);
    // rfind with position 0 tests for a beginning. The expected text stops at the quote that opens
    // the date, as date and time change from run to run.
    EXPECT_EQ(l[0].rfind("\"NST LAYOUT VERSION 5.50 3 April 2007\",\"PLASMA 1\",3,3,\"", 0), 0u) << l[0];
    EXPECT_NE(l[0].find(",0,\"LUMETRADB\",\"" + root + "JOB7.PTH\""), std::string::npos) << l[0];
    // Whole lines are compared, so the blanks inside the GROUP line and the two blanks in the
    // PLATE lines are part of the format being checked.
    const auto has = [&](const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); };
    EXPECT_TRUE(has("NOTES,\"second, with a comma\",\"third\""));
    EXPECT_TRUE(has("GROUP, 2 , 1 , 3 "));
    EXPECT_TRUE(has("\"PLATE  2\""));
    EXPECT_TRUE(has("\"PLATE  3\""));
    EXPECT_FALSE(has("\"PLATE  4\""));
    EXPECT_TRUE(has("150,250,900,2.5")) << "the grid line of the gas axe block";
    EXPECT_NE(std::find_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("1,50,4,100,", 0) == 0; }), l.end())
        << "a cut between plate edges keeps the plate's entity numbers";
    EXPECT_TRUE(has("\"BRIDGES\",1,1,4,0"));
    EXPECT_TRUE(has("300,100,90,,\"" + root + "B.DXF\",2,1"));
    // Plate 2's first part record is the placement cut first.
    const auto plate2 = std::find(l.begin(), l.end(), "\"PLATE  2\"");
    ASSERT_NE(plate2, l.end());
    // The plate record stands directly after the marker line, so the parts begin two lines on.
    EXPECT_EQ(*(plate2 + 2), "600,300,45,,\"" + root + "A.DXF\",1,0");
    EXPECT_EQ(*(plate2 + 3), "200,200,0,,\"" + root + "B.DXF\",2,0");
    // One line of notes gives no NOTES line, and each plate record holds 41 values.
    int notes = 0, records = 0;
    for (const std::string& s : l) {
        if (s.rfind("NOTES", 0) == 0) ++notes;
        int commas = 0, quotes = 0;
        // A comma counts while the number of quotes seen so far is even, that is, outside a quoted
        // text. In \"a,b\",1 the first comma comes after one quote and is skipped, the second
        // after two and is counted. 41 values have 40 such commas.
        for (char c : s) quotes += c == '"', commas += c == ',' && quotes % 2 == 0;
        if (commas == 40) ++records;
    }
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(records, 3);
}

// The row has ten values and the line eight: the second entity's number is gone, and one of the
// zeros with it, while the 3, the 4 and the four coordinates stay.
TEST_F(Layout, TabsAreWrittenWithoutASecondEntity) {
    const int a = load("A.DXF");
    startplate(1, 1000, 500);
    place(a, 100, 100, 0, 0);
    place(a, 200, 100, 0, 0);
    pth.bridgetype = 5;
    nest.bridgelist.count = 1;
    // Rows count from 1, like the placements whose first entities are used here.
    nest.bridgelist.rows[1] = bridgerow{core.nestarrays.firstent[2], 3, 0, core.nestarrays.firstent[1], 4, 0, 1, 2, 3, 4};
    nest.nestfilename = root + "TABS";
    savenestfile();
    ASSERT_EQ(core.statusflag, 0);
    const std::vector<std::string> l = lines(readtext(root + "TABS.NST"));
    const auto at = std::find_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("\"BRIDGES\"", 0) == 0; });
    ASSERT_NE(at, l.end());
    EXPECT_EQ(*(at + 1), inttext(core.nestarrays.firstent[2]) + ",3,0,4,1,2,3,4");
}

// Text fields stand between quotes in the file, so a quote inside a name would end its field
// early. Whatever the reason for the refusal, the status must be 1 and the file that was there
// before must keep its contents.
TEST_F(Layout, AWriteThatCannotBeMadeIsRefusedAndTheOldFileKept) {
    threeplates();
    std::ofstream(root + "OLD.NST", std::ios::binary) << "old layout";
    struct refusal {
        const char* what;
        std::string name;
        std::function<void()> change;
        const char* message;
    } cases[] = {
        {"a quote in the name", root + "OLD\".NST", [] {}, "Illegal name "},
        {"a quote in the job", root + "OLD.NST", [] { nest.nestnames.nestcustomer = "12\" PIPE"; }, "Illegal name "},
        {"a quote in a part file", root + "OLD.NST", [] { nest.parttable.partfile[1] += "\""; }, "Illegal name "},
        {"another extension", root + "OLD.TXT", [] {}, "Illegal name "},
        {"a folder that is not there", root + "GONE/OLD.NST", [] {}, "Cannot write "},
    };
    for (const refusal& c : cases) {
        // Some cases change the shared job data or part table, so both are copied here and put
        // back at the end of the pass. Otherwise a quote from one case would cause the refusal in
        // the next.
        const nestjobvalues job = nest.nestnames;
        const parttablerecord table = nest.parttable;
        c.change();
        headlessui().clearlog();
        nest.nestfilename = c.name;
        savenestfile();
        EXPECT_EQ(core.statusflag, 1) << c.what;
        EXPECT_TRUE(headlessui().logged(c.message)) << c.what;
        EXPECT_EQ(readtext(root + "OLD.NST"), "old layout") << c.what;
        nest.nestnames = job, nest.parttable = table;
    }
    // With the state restored the same nest can be saved. The name has no extension, so .NST is
    // added and the old file is replaced.
    nest.nestfilename = root + "OLD";
    savenestfile();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(nest.nestfilename, root + "OLD.NST");
    EXPECT_EQ(readtext(root + "OLD.NST").rfind("\"NST LAYOUT", 0), 0u);
    std::size_t temporaries = 0;
    // Any file whose name contains OLD.NST is counted, so a leftover with something added before
    // or after that name would make the count 2.
    for (const auto& e : fs::directory_iterator(root)) temporaries += e.path().filename().string().find("OLD.NST") != std::string::npos;
    EXPECT_EQ(temporaries, 1u) << "no temporary file left beside it";
}

// A layout of one plate with the given lines after the header and plate record.
class Broken : public Layout {
protected:
    std::string header = "\"NST LAYOUT VERSION 5.50 3 April 2007\",\"PLASMA 1\",3,1,\"12-19-2026\",\"10:00:00\",0,\"LUMETRADB\",\"\"";
    // The first value announces how many part lines follow, and the fourth is the torch count. The
    // cut list path is free because tests point it at files they do not create or use it to hide a
    // keyword.
    std::string record(int placed, const std::string& cutlist = "") {
        return inttext(placed) + ",1000,500,1,1000,500,\"" + cutlist + "\",0,\"\",0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,8,10,0,0,0,0,0,0,0,0,0,0,0,0,0";
    }
    // The job line belongs directly after the announced part lines; an empty line in its place
    // makes the read fail even if a good job line comes next.
    std::string job = "\"N1\",\"J\",\"STEEL\",10,300,1,0,\"P\",7.8,\"G\",\"\",\"C\"";
    // The file is written and made the current nest file but not read, so a test can still change
    // the state before it calls readnestfile.
    void write(const std::vector<std::string>& l, const std::string& name = "BROKEN.NST") {
        std::string s;
        for (const std::string& x : l) s += x + "\r\n";
        std::ofstream(root + name, std::ios::binary) << s;
        nest.nestfilename = root + name;
    }
    // The fourth value is left empty because no array line follows the part; the array test puts a
    // 1 there.
    std::string part(const std::string& file, float x = 100, float y = 100) {
        return numtext(x) + "," + numtext(y) + ",0,,\"" + root + file + "\",0,0";
    }
};

// Cases with an empty message check the status alone.
TEST_F(Broken, LayoutsThatCannotBeReadEndWithAFailure) {
    struct bad {
        const char* what;
        std::vector<std::string> text;
        const char* message;
    } cases[] = {
        {"no layout header", {"\"SOMETHING ELSE\",\"PLASMA 1\"", "1,1000,500"}, ""},
        {"no job line", {header, record(1, root + "MISSING.LST"), part("A.DXF")}, ""},
        {"an empty job line", {header, record(1, root + "MISSING.LST"), part("A.DXF"), "", job}, ""},
        {"more placements than the plate holds", {header, record(30000, root + "MISSING.LST")}, "Too many parts on the plate 30000"},
        {"more plates than a nest holds", {header, record(0, "X.LST"), job, "\"PLATE  2\"", record(0, "X.LST"), job}, "Too many plates 2 > 1"},
    };
    for (const bad& c : cases) {
        cleared();
        // The limit is lowered to 1 just for the case whose text contains \"plates than\", so its
        // second plate is refused with 2 > 1. Rewording that text would leave the limit at 200 and
        // break the case.
        nest.maxplates = std::string(c.what).find("plates than") != std::string::npos ? 1 : 200;
        headlessui().clearlog();
        write(c.text);
        readnestfile();
        EXPECT_EQ(core.statusflag, 1) << c.what;
        if (*c.message) {
            EXPECT_TRUE(headlessui().logged(c.message)) << c.what << ": " << headlessui().log().back();
        }
    }
    cleared();
    nest.nestfilename = root + "NOWHERE.NST";
    readnestfile();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("NOWHERE.NST"));
}

// A.DXF takes the only place in the store and B.DXF is refused. The read fails at that point, but
// the part already placed is not taken back.
TEST_F(Broken, APartStoreThatIsFullBreaksTheReadOff) {
    nest.partlimit = 1;
    write({header, record(2, root + "NONE.LST"), part("A.DXF"), part("B.DXF", 300), job});
    readnestfile();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("Limit of  1 parts")) << logtext();
    EXPECT_EQ(placedcount(), 1) << "what was read stays";
}

// A different name is just logged, and a difference in case is none at all. A different control
// number, here 7 against 3, brings up a question: No ends the read with a failure, Yes goes on and
// places the part.
TEST_F(Broken, TheControlOfTheHeaderIsCheckedAgainstTheMachine) {
    struct control {
        const char* name;
        const char* type;
        std::vector<Answer> answers;
        int status;
        const char* message;
    } cases[] = {
        {"OTHER CONTROL", "3", {}, 0, "Nest control OTHER CONTROL Current control PLASMA 1"},
        {"plasma 1", "3", {}, 0, ""},
        {"PLASMA 1", "7", {Answer::no()}, 1, " Required control 7 Continue"},
        {"PLASMA 1", "7", {Answer::yes()}, 0, " Required control 7 Continue"},
    };
    for (const control& c : cases) {
        cleared();
        headlessui().clearlog();
        for (const Answer& a : c.answers) headlessui().queue(a);
        write({"\"NST LAYOUT VERSION 5.50 3 April 2007\",\"" + std::string(c.name) + "\"," + c.type + ",1", record(1, root + "NO.LST"),
               part("A.DXF"), job});
        readnestfile();
        EXPECT_EQ(core.statusflag, c.status) << c.name << " " << c.type;
        if (*c.message) {
            EXPECT_TRUE(headlessui().logged(c.message)) << c.name << " " << c.type;
        }
        if (c.status == 0) {
            EXPECT_EQ(placedcount(), 1) << c.name << logtext();
        }
    }
}

// If the words were searched for anywhere in a line, PLATE9.DXF would begin a second plate and the
// folder STORAGE would change the file name. At the start of a line STORAGE does act: the nest
// file name becomes the path given there.
TEST_F(Broken, KeywordsCountOnlyAtTheStartOfALine) {
    // A part file holding PLATE and a cut list path holding STORAGE are plain values.
    fs::create_directories(root + "STORAGE");
    write({header, record(1, root + "STORAGE/NONE.LST"), part("PLATE9.DXF"), job});
    readnestfile();
    ASSERT_EQ(core.statusflag, 0) << headlessui().log().back();
    EXPECT_EQ(nest.nplates, 1);
    EXPECT_EQ(placedcount(), 1);
    EXPECT_EQ(nest.nestnames.nestjobname, "N1");
    EXPECT_EQ(nest.nestfilename, root + "BROKEN.NST");
    cleared();
    write({header, record(1, root + "NONE.LST"), part("A.DXF"), job, "\"STORAGE\",\"" + root + "ELSEWHERE.NST\""});
    readnestfile();
    EXPECT_EQ(nest.nestfilename, root + "ELSEWHERE.NST");
}

// The numbers 9000, -4 and 9001 name no entity of this small drawing and become 0, while a valid
// number in the same row stays, as the 3 does. The coordinates are kept in both lists, so the cut
// or bridge can still be found by its points.
TEST_F(Broken, RowsNamingEntitiesOutsideTheDrawingKeepTheirPoints) {
    write({header, record(1, root + "NONE.LST"), part("A.DXF"), job, "\"GAS AXE\",2", "9000,5,3,1,10,20,30,40", "-4,1,9001,2,50,60,70,80",
           "100,200,300,0", "\"BRIDGES\",1,1,3,0", "9000,1,0,0,11,12,13,14"});
    readnestfile();
    ASSERT_EQ(core.statusflag, 0) << headlessui().log().back();
    ASSERT_EQ(pth.axecount, 2);
    EXPECT_EQ(pth.axelist[1].entitya, 0);
    EXPECT_EQ(pth.axelist[1].entityb, 3);
    EXPECT_EQ(pth.axelist[2].entitya, 0);
    EXPECT_EQ(pth.axelist[2].entityb, 0);
    EXPECT_FLOAT_EQ(pth.axelist[1].x1, 10);
    EXPECT_FLOAT_EQ(pth.axelist[2].y2, 80);
    // The grid line is the third after the heading, which announced two rows; reading it correctly
    // shows that the bad rows were still counted.
    EXPECT_EQ(nest.axeparameters.xgrid, 100);
    EXPECT_EQ(nest.axeparameters.maxaxe, 300);
    ASSERT_EQ(nest.bridgelist.count, 1);
    const bridgerow& b = nest.bridgelist.rows[1];
    EXPECT_EQ(b.entity1, 0);
    EXPECT_FLOAT_EQ(b.x1, 11);
    EXPECT_FLOAT_EQ(b.y2, 14);
    EXPECT_TRUE(headlessui().logged("1 errors in loading bridges."));
}

// Two rows more than the list holds are announced and present. The reader has to pass over rows
// 501 and 502 as well: if it stopped at 500, row 501 would be taken for the grid line and xgrid
// would be 0 instead of 10.
TEST_F(Broken, CountsAboveTheListsAreCut) {
    std::vector<std::string> text = {header, record(1, root + "NONE.LST"), part("A.DXF"), job, "\"GAS AXE\",502"};
    for (int i = 0; i < 502; ++i) text.push_back("0,0,0,0,1,1,2,2");
    text.push_back("10,20,30,40");
    write(text);
    readnestfile();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(pth.axecount, axecapacity);
    EXPECT_TRUE(headlessui().logged("Too many gas axe cuts 502 > 500"));
    EXPECT_EQ(nest.axeparameters.xgrid, 10) << "the grid line after every announced row";
}

TEST_F(Broken, TorchesZeroReadAsOne) {
    std::string r = record(1, root + "NONE.LST");
    // The search text is 12 characters long and begins with a comma, so it misses the count at the
    // start of the record and finds the torch count, the fourth value.
    r.replace(r.find(",1,1000,500,"), 12, ",0,1000,500,");
    write({header, r, part("A.DXF"), job});
    readnestfile();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(settings.nesttorches, 1);
}

TEST_F(Broken, AnOldLayoutGivesThePositionOfTheFirstEntity) {
    // Version 3 names the start of the part's first entity; the placement is its box centre.
    write({"\"NST LAYOUT\",\"PLASMA 1\",3,1", record(2, root + "NONE.LST"), "100,100,0,,\"" + root + "A.DXF\",0,0",
           "300,100,90,,\"" + root + "A.DXF\",0,0", job});
    readnestfile();
    ASSERT_EQ(core.statusflag, 0) << headlessui().log().back();
    ASSERT_EQ(placedcount(), 2) << logtext();
    const parttablerecord& t = nest.parttable;
    const entityrecord& e = core.DWG2.entities[t.dwgfirst[1]];
    // This is the way from the part's reference point to the start of its first entity, in the
    // drawing's own unrotated position.
    const float vx = e.x1 - t.refx[1], vy = e.y1 - t.refy[1];
    EXPECT_NEAR(core.nestarrays.placex[1], 100 - vx, 1e-3);
    EXPECT_NEAR(core.nestarrays.placey[1], 100 - vy, 1e-3);
    // The second part is turned by 90 degrees, which takes (vx, vy) to (-vy, vx), and that is
    // subtracted from 300,100. With vx = -20 and vy = -10 the centres are 120,110 for the first
    // part and 290,120 for the second.
    EXPECT_NEAR(core.nestarrays.placex[2], 300 + vy, 1e-3);
    EXPECT_NEAR(core.nestarrays.placey[2], 100 - vx, 1e-3);
    EXPECT_EQ(nest.prerotate, 0);
}

TEST_F(Broken, AnArrayLineOfAnOldLayoutPlacesItsCopies) {
    // A row of four copies along X, 50 apart, and a 2 x 3 block of columns.
    write({"\"NST LAYOUT\",\"PLASMA 1\",3,1", record(2, root + "NONE.LST"), "100,100,0,1,\"" + root + "A.DXF\",0,0", "50,0,0,4,1,1,4",
           "100,300,0,1,\"" + root + "A.DXF\",0,0", "60,45,0,2,3,5,6", job});
    readnestfile();
    ASSERT_EQ(core.statusflag, 0) << headlessui().log().back();
    // The record announces two part lines, but the row gives 4 placements and the block 2 x 3 = 6.
    ASSERT_EQ(placedcount(), 10);
    const nestplacementarrays& a = core.nestarrays;
    for (int k = 2; k <= 4; ++k) EXPECT_NEAR(a.placex[k] - a.placex[1], 50.0f * (k - 1), 1e-3) << k;
    // The block takes places 5 to 10 column by column: 6 lies 45 above 5, and 8 starts the second
    // column, 60 to the right.
    EXPECT_NEAR(a.placey[6] - a.placey[5], 45, 1e-3);
    EXPECT_NEAR(a.placex[8] - a.placex[5], 60, 1e-3);
}

TEST(NestRotation, AMatrixIsKeptForNearlyTheSameAngle) {
    core.tolerance = 1e-4f;
    core.anglereg = 0.5f;
    setnestrotation();
    const matrix2 first = nest.nestmatrix;
    // The change of 0.00005 is below the tolerance of 0.0001, so the matrix and the angle it was
    // made for both stay at 0.5.
    core.anglereg = 0.5f + 5e-5f;
    setnestrotation();
    EXPECT_EQ(nest.nestmatrix, first);
    EXPECT_FLOAT_EQ(eng.nestmatrixangle, 0.5f);
    core.anglereg = 0.6f;
    setnestrotation();
    EXPECT_NEAR(nest.nestmatrix.m11, std::cos(0.6f), 1e-6);
    // The angle is far from 0.6, so the matrix is renewed, but it is within the tolerance of zero
    // and gives the default matrix instead of one with a tiny rotation.
    core.anglereg = 5e-5f;
    setnestrotation();
    EXPECT_EQ(nest.nestmatrix, matrix2{});
}

TEST(ClearPlot, TheStatusIsKept) {
    // The flag is set to 1 beforehand because a failure must still be visible after the plot is
    // cleared; with 0 a reset would go unnoticed.
    core.statusflag = 1;
    clearplot();
    EXPECT_EQ(core.statusflag, 1);
}

}  // namespace
}  // namespace cnc
