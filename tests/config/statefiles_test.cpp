/*
 * Checks the one-line state files through which the CAD, plotting and nesting programs hand their
 * settings to each other. A write routine turns the globals core, settings and pth into a line,
 * and the matching reader puts the fields back after the globals have been cleared. core.cadmode
 * and core.nestmode choose the file: CAD writes KORVANE.TMP, nesting LUMETRA.TMP, and with both at
 * 0 SARVIK.TMP is written. Other tests feed hand-written lines to the readers to pin down what
 * short, empty or out-of-range fields do. The state is global, so a value set early in a test
 * stays until something clears it.
 */
#include <functional>
#include <vector>

#include "config/files/neighbours.h"
#include "configfixture.h"
#include "core/corestate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/programstate.h"

namespace cnc {
namespace {

// Folder and printer names that hold the separators of the state line.
const char* const workfolder = "D:\\JOBS, OLD (2019)\\";
const char* const printer = "HP LaserJet (Copy 1), Floor 2";

// Distinct values for every setting a state file carries.
void setstate() {
    // The comma, the brackets and the closing backslash sit inside one quoted field, so splitting
    // on commas alone would count one field too many.
    core.workdir = workfolder;
    settings.plotlabelflags = 6;
    pth.pathfilename = "C:\\DATA\\A,B.PTH";
    settings.bridgewidth = 2.5f;
    settings.plottemplate = "TITLE, A3.CAM";
    settings.showtoolbar = 0;
    settings.currentmachine = 3;
    settings.ncoutputfolder = "E:\\NC, OUT\\";
    settings.progressbars = 1;
    settings.penwidth = 7;
    settings.cornerradius = 1.25f;
    settings.previewnextpart = 1;
    settings.cornerlength = 3.5f;
    settings.printorientation = 2;
    // Element 0 is a filler: the written lines begin with element 1 and carry 10, 12.5, 15 and 20.
    settings.printmargins = {0, 10, 12.5f, 15, 20};
    settings.papersize = 9;
    settings.autocalculate = 1;
    settings.printername = printer;
    settings.bevelrotation = 1;
    settings.showdxflayers = 1;
    settings.platelength = 3000;
    settings.platewidth = 1500;
    // Written as field 5 of the plotting and nesting lines, but not restored under this name: the
    // nesting reader delivers it in ncplottorches.
    settings.nesttorches = 2;
    settings.torchsheetlength = 3000;
    // Differs from the plate width of 1500, so a torch sheet mixed up with the plate shows in the
    // comparison.
    settings.torchsheetwidth = 1600;
    settings.inputfiletype = 3;
    settings.outputfiletype = 1;
    settings.existingentries = 1;
    settings.includeplate = 1;
    settings.showfilenames = 1;
    settings.showseqnumbers = 1;
    settings.translationmachine = 4;
    settings.translationfolder = "F:\\TRN, X\\";
    settings.showdirections = 1;
    settings.parttopart = 6.5f;
    settings.parttoplate = 12;
    settings.approachdistance = 4;
    core.remnantdir = "G:\\REMNANTS, 2\\";
    // 0 and not 1, because the nesting reader falls back to 1 when this field is absent; a lost
    // field would then be noticed.
    settings.calculatearrays = 0;
    settings.sortoutput = 1;
    settings.boxnestmode = 0;
    settings.pauseatnewplate = 1;
    settings.maxplatenumber = 50;
    settings.addentrymode = 2;
    settings.polylineoutput = 1;
    settings.usecolumns = 1;
    // The only negative value here, so it also shows that a sign survives writing and reading.
    settings.cornerprofile = -1;
    settings.anglesteps = 8;
    settings.excludeacute = 1;
    settings.lengthpriority = 1;
    settings.donotrotateplates = 1;
    settings.collisioncheck = 1;
    settings.searchstep = 5;
    settings.disableinternal = 1;
    settings.commoncutnest = 1;
}

using Check = std::pair<const char*, std::function<std::string()>>;
// Comparing numbers as text lets them share one table with the folder names. The fractions used,
// such as 2.5, 1.25 and 6.5, are exact in binary, so widening a float to double adds no stray
// digits.
std::string statefilesnumber(double v) { return numtextd(v); }

// The settings a file brings back, with the values `setstate` gave them.
void expectsettings(const std::vector<std::pair<Check, std::string>>& checks, const char* file) {
    // The getters run here, after the read, and not when the table is built. EXPECT lets the loop
    // go on, so a field lost in the line shows as a run of shifted values and not just as one
    // failure.
    for (const auto& [check, expected] : checks) EXPECT_EQ(check.second(), expected) << file << " " << check.first;
}

class StateFiles : public ConfigFolder {
protected:
    // Back to the start values, in the same program folder.
    void clearsettings() {
        // Both modes are saved around the reset, so that the reader called next acts for the same
        // program that wrote the file.
        int16_t cad = core.cadmode, nest = core.nestmode;
        resetprogramstate();
        // Has to follow the reset: the state files under test lie in the test's own folder.
        core.homedir = root;
        core.cadmode = cad;
        core.nestmode = nest;
    }
};

TEST_F(StateFiles, CadStateRoundTrip) {
    core.cadmode = 1;
    setstate();
    writehandover();
    EXPECT_TRUE(exists("KORVANE.TMP"));
    // The machine number also goes into a file of its own, with a blank on either side of the 3.
    EXPECT_EQ(read("MACHINE.DAT"), " 3 \r\n");
    // Wipes what setstate left in memory; without it the comparison would pass even if the reader
    // did nothing.
    clearsettings();
    readcadstate();
    expectsettings(
        {
            {{"workdir", [] { return core.workdir; }}, workfolder},
            {{"plotlabelflags", [] { return statefilesnumber(settings.plotlabelflags); }}, "6"},
            {{"pathfilename", [] { return pth.pathfilename; }}, "C:\\DATA\\A,B.PTH"},
            {{"bridgewidth", [] { return statefilesnumber(settings.bridgewidth); }}, "2.5"},
            {{"plottemplate", [] { return settings.plottemplate; }}, "TITLE, A3.CAM"},
            {{"showtoolbar", [] { return statefilesnumber(settings.showtoolbar); }}, "0"},
            {{"currentmachine", [] { return statefilesnumber(settings.currentmachine); }}, "0"},  // not read back
            {{"ncoutputfolder", [] { return settings.ncoutputfolder; }}, "E:\\NC, OUT\\"},
            {{"progressbars", [] { return statefilesnumber(settings.progressbars); }}, "1"},
            {{"penwidth", [] { return statefilesnumber(settings.penwidth); }}, "7"},
            {{"cornerradius", [] { return statefilesnumber(settings.cornerradius); }}, "1.25"},
            {{"previewnextpart", [] { return statefilesnumber(settings.previewnextpart); }}, "1"},
            {{"cornerlength", [] { return statefilesnumber(settings.cornerlength); }}, "3.5"},
            {{"printorientation", [] { return statefilesnumber(settings.printorientation); }}, "2"},
            {{"printmargins", [] { return statefilesnumber(settings.printmargins[1]) + "|" + statefilesnumber(settings.printmargins[2]) + "|" + statefilesnumber(settings.printmargins[3]) + "|" + statefilesnumber(settings.printmargins[4]); }}, "10|12.5|15|20"},
            {{"papersize", [] { return statefilesnumber(settings.papersize); }}, "9"},
            {{"autocalculate", [] { return statefilesnumber(settings.autocalculate); }}, "1"},
            {{"printername", [] { return settings.printername; }}, printer},
            {{"bevelrotation", [] { return statefilesnumber(settings.bevelrotation); }}, "1"},
            {{"showdxflayers", [] { return statefilesnumber(settings.showdxflayers); }}, "1"},
        },
        "KORVANE.TMP");
}

TEST_F(StateFiles, PlotStateRoundTrip) {
    // setstate does not touch cadmode and nestmode. With neither switched on, writehandover takes
    // the plotting file.
    setstate();
    writehandover();
    EXPECT_TRUE(exists("SARVIK.TMP"));
    clearsettings();
    // 2 in memory and 3 in the file must both give way to 0, so neither a skipped field nor a
    // plainly copied one would pass.
    settings.inputfiletype = 2;
    // Starts at 1, so a read that cleared it for file type 3 would show.
    pth.adjustgeometry = 1;
    // The argument 0 applies the whole line to the settings; a field number only looks that one
    // field up.
    readplotstate(0);
    EXPECT_EQ(core.statusflag, 0);
    expectsettings(
        {
            {{"workdir", [] { return core.workdir; }}, workfolder},
            {{"plotlabelflags", [] { return statefilesnumber(settings.plotlabelflags); }}, "6"},
            {{"plate", [] { return statefilesnumber(settings.platelength) + "x" + statefilesnumber(settings.platewidth); }}, "3000x1500"},
            {{"nesttorches", [] { return statefilesnumber(settings.nesttorches); }}, "1"},  // not read back
            {{"torchsheet", [] { return statefilesnumber(settings.torchsheetlength) + "x" + statefilesnumber(settings.torchsheetwidth); }}, "3000x1600"},
            {{"inputfiletype", [] { return statefilesnumber(settings.inputfiletype); }}, "0"},  // the plotting program reads NC
            {{"adjustgeometry", [] { return statefilesnumber(pth.adjustgeometry); }}, "1"},  // the file said CAM
            {{"showfilenames", [] { return statefilesnumber(settings.showfilenames); }}, "1"},
            {{"showseqnumbers", [] { return statefilesnumber(settings.showseqnumbers); }}, "1"},
            {{"ncoutputfolder", [] { return settings.ncoutputfolder; }}, "E:\\NC, OUT\\"},
            {{"penwidth", [] { return statefilesnumber(settings.penwidth); }}, "7"},
            {{"translationmachine", [] { return statefilesnumber(settings.translationmachine); }}, "4"},
            {{"translationfolder", [] { return settings.translationfolder; }}, "F:\\TRN, X\\"},
            {{"plottemplate", [] { return settings.plottemplate; }}, "TITLE, A3.CAM"},
            {{"showdirections", [] { return statefilesnumber(settings.showdirections); }}, "1"},
            {{"separations", [] { return statefilesnumber(settings.parttopart) + "|" + statefilesnumber(settings.parttoplate); }}, "6.5|12"},
            {{"approachdistance", [] { return statefilesnumber(settings.approachdistance); }}, "0"},  // not read back
            {{"printorientation", [] { return statefilesnumber(settings.printorientation); }}, "2"},
            {{"printmargins", [] { return statefilesnumber(settings.printmargins[1]) + "|" + statefilesnumber(settings.printmargins[4]); }}, "10|20"},
            {{"papersize", [] { return statefilesnumber(settings.papersize); }}, "9"},
            {{"printername", [] { return settings.printername; }}, printer},
            {{"bevelrotation", [] { return statefilesnumber(settings.bevelrotation); }}, "1"},
        },
        "SARVIK.TMP");
}

TEST_F(StateFiles, NestStateRoundTrip) {
    core.nestmode = 1;
    setstate();
    writehandover();
    EXPECT_TRUE(exists("LUMETRA.TMP"));
    clearsettings();
    // Must come after the reset and before the read. With one torch in the job the reader takes
    // the plate size for the torch sheet, and the width would come back as 1500 and not as 1600.
    settings.nesttorches = 2;  // the nesting start-up's torch count
    readneststate();
    expectsettings(
        {
            {{"workdir", [] { return core.workdir; }}, workfolder},
            {{"plotlabelflags", [] { return statefilesnumber(settings.plotlabelflags); }}, "6"},
            {{"plate", [] { return statefilesnumber(settings.platelength) + "x" + statefilesnumber(settings.platewidth); }}, "3000x1500"},
            {{"ncplottorches", [] { return statefilesnumber(settings.ncplottorches); }}, "2"},
            {{"torchsheet", [] { return statefilesnumber(settings.torchsheetlength) + "x" + statefilesnumber(settings.torchsheetwidth); }}, "3000x1600"},
            {{"filetypes", [] { return statefilesnumber(settings.inputfiletype) + statefilesnumber(settings.outputfiletype) + statefilesnumber(settings.existingentries) + statefilesnumber(settings.includeplate); }}, "3111"},
            {{"showfilenames", [] { return statefilesnumber(settings.showfilenames) + statefilesnumber(settings.showseqnumbers); }}, "11"},
            {{"ncoutputfolder", [] { return settings.ncoutputfolder; }}, "E:\\NC, OUT\\"},
            {{"remnantdir", [] { return core.remnantdir; }}, "G:\\REMNANTS, 2\\"},
            {{"penwidth", [] { return statefilesnumber(settings.penwidth); }}, "7"},
            {{"calculatearrays", [] { return statefilesnumber(settings.calculatearrays); }}, "0"},
            {{"sortoutput", [] { return statefilesnumber(settings.sortoutput); }}, "1"},
            {{"boxnestmode", [] { return statefilesnumber(settings.boxnestmode); }}, "0"},
            {{"pauseatnewplate", [] { return statefilesnumber(settings.pauseatnewplate); }}, "1"},
            {{"plottemplate", [] { return settings.plottemplate; }}, "TITLE, A3.CAM"},
            {{"maxplatenumber", [] { return statefilesnumber(settings.maxplatenumber); }}, "50"},
            {{"addentrymode", [] { return statefilesnumber(settings.addentrymode); }}, "2"},
            {{"polylineoutput", [] { return statefilesnumber(settings.polylineoutput); }}, "1"},
            {{"separations", [] { return statefilesnumber(settings.parttopart) + "|" + statefilesnumber(settings.parttoplate); }}, "6.5|12"},
            {{"usecolumns", [] { return statefilesnumber(settings.usecolumns); }}, "1"},
            {{"corners", [] { return statefilesnumber(settings.cornerprofile) + "|" + statefilesnumber(settings.cornerradius) + "|" + statefilesnumber(settings.cornerlength); }}, "-1|1.25|3.5"},
            {{"anglesteps", [] { return statefilesnumber(settings.anglesteps); }}, "8"},
            {{"excludeacute", [] { return statefilesnumber(settings.excludeacute) + statefilesnumber(settings.lengthpriority); }}, "11"},
            {{"donotrotateplates", [] { return statefilesnumber(settings.donotrotateplates); }}, "1"},
            {{"collisioncheck", [] { return statefilesnumber(settings.collisioncheck); }}, "1"},
            {{"approachdistance", [] { return statefilesnumber(settings.approachdistance); }}, "4"},
            {{"searchstep", [] { return statefilesnumber(settings.searchstep); }}, "5"},
            {{"printorientation", [] { return statefilesnumber(settings.printorientation); }}, "2"},
            {{"printmargins", [] { return statefilesnumber(settings.printmargins[1]) + "|" + statefilesnumber(settings.printmargins[4]); }}, "10|20"},
            {{"papersize", [] { return statefilesnumber(settings.papersize); }}, "9"},
            {{"autocalculate", [] { return statefilesnumber(settings.autocalculate); }}, "1"},
            {{"printername", [] { return settings.printername; }}, printer},
            {{"disableinternal", [] { return statefilesnumber(settings.disableinternal); }}, "1"},
            {{"bevelrotation", [] { return statefilesnumber(settings.bevelrotation); }}, "1"},
            {{"commoncutnest", [] { return statefilesnumber(settings.commoncutnest); }}, "0"},  // not read back
        },
        "LUMETRA.TMP");
}

// Each program's line to the byte: older versions and the other two programs read it.
TEST_F(StateFiles, WrittenLinesAreExact) {
    // A pair of modes, the file it selects and the expected text without its line end. The raw
    // strings end at a bracket followed by a quote, so a name that closes with a bracket right
    // before its quote would cut the literal short; the backslash after (2019) prevents that.
    const struct {
        int16_t cadmode, nestmode;
        const char* file;
        // Fields count from 1. The NC folder is field 8 of the CAD line but field 12 of the other
        // two. In the nesting line the input file type 3 stands twice, as fields 8 and 14, and the
        // corner length 3.5 is field 35, apart from the corner radius in field 31.
        std::string line;
    } cases[] = {
        {1, 0, "KORVANE.TMP",
         R"("D:\JOBS, OLD (2019)\",6,"C:\DATA\A,B.PTH",2.5,"TITLE, A3.CAM",0,3,"E:\NC, OUT\",1,7,1.25,1,3.5,2,10,12.5,15,20,9,1,)"
         R"("HP LaserJet (Copy 1), Floor 2",1,1)"},
        {0, 0, "SARVIK.TMP",
         R"("D:\JOBS, OLD (2019)\",6,3000,1500,2,3000,1600,3,1,1,3,"E:\NC, OUT\",7,4,"F:\TRN, X\","TITLE, A3.CAM",1,6.5,12,4,2,)"
         R"(10,12.5,15,20,9,"HP LaserJet (Copy 1), Floor 2",1)"},
        {0, 1, "LUMETRA.TMP",
         R"("D:\JOBS, OLD (2019)\",6,3000,1500,2,3000,1600,3,1,1,3,"E:\NC, OUT\","G:\REMNANTS, 2\",3,1,1,1,7,0,1,0,1,)"
         R"("TITLE, A3.CAM",50,2,1,6.5,12,1,-1,1.25,8,1,1,3.5,1,1,4,5,2,10,12.5,15,20,9,1,"HP LaserJet (Copy 1), Floor 2",1,1,1)"},
    };
    for (const auto& c : cases) {
        // Carries the modes of the previous case over, so each case has to give both of them
        // again, also where the value is 0.
        clearsettings();
        core.cadmode = c.cadmode;
        core.nestmode = c.nestmode;
        setstate();
        writehandover();
        // The closing carriage return and line feed are part of the format and are compared too.
        EXPECT_EQ(read(c.file), c.line + "\r\n") << c.file;
    }
}

TEST_F(StateFiles, CadProgramHandsOverWithoutArraysOrBoxNest) {
    core.cadmode = 1;
    setstate();
    // setstate leaves this and boxnestmode at 0, so they are raised to 1 here; the zeros found
    // below then come from the writer and not from the settings.
    settings.calculatearrays = 1;
    settings.boxnestmode = 1;
    writehandnest();
    core.qntext = read("LUMETRA.TMP");
    // analyse gets the line without its end. The cut relies on a carriage return being there: with
    // none, find returns npos and resize throws.
    core.qntext.resize(core.qntext.find('\r'));
    uis.keepquotes = 1;
    uis.bracketmode = 1;  // the folder name holds a "("
    analyse();
    // Switched off again at once, so bracket mode covers this one split only.
    uis.bracketmode = 0;
    // Stops the test before the look-ups if the line was split wrongly. A comma inside "JOBS, OLD"
    // taken as a separator would give more than 50 fields and move fields 19 and 21.
    ASSERT_EQ(core.fieldcount, 50);
    EXPECT_EQ(core.fieldlist[19], "0");
    EXPECT_EQ(core.fieldlist[21], "0");
    EXPECT_EQ(core.fieldlist[1], workfolder);
}

TEST_F(StateFiles, ShortNestStateLine) {
    // These values differ from what the line or the defaults would give, so the checks can tell a
    // kept setting from a replaced one; only the input type agrees with field 8.
    settings.inputfiletype = 1;
    settings.outputfiletype = 4;
    settings.existingentries = 1;
    settings.includeplate = 1;
    settings.calculatearrays = 0;
    settings.penwidth = 9;
    settings.boxnestmode = 1;
    settings.pauseatnewplate = 1;
    // Cleared first, so the 1 found at the end must have been set by the read.
    pth.sortmark = 0;
    // The line ends after field 16, one short of the group of file types that a full line holds in
    // fields 14 to 17.
    write("LUMETRA.TMP", "\"C:\\JOBS\\\",1,2500,1250,1,2500,1250,1,0,0,1,\"C:\\NC\\\",\"C:\\PLATES\\\",0,0,0\r\n");
    readneststate();
    EXPECT_EQ(core.workdir, "C:\\JOBS\\");
    EXPECT_EQ(settings.inputfiletype, 1);  // field 8
    // Field 15 is 0, yet the 4 stays: the incomplete group is left out as a whole, and the input
    // type comes from field 8 instead.
    EXPECT_EQ(settings.outputfiletype, 4);
    EXPECT_EQ(settings.existingentries, 1);
    EXPECT_EQ(settings.includeplate, 1);
    // Absent fields get fixed defaults and do not keep the old values: the arrays go from 0 to 1
    // and the pen width from 9 to 1, while box nest and the pause go from 1 to 0.
    EXPECT_EQ(settings.calculatearrays, 1);
    EXPECT_EQ(settings.penwidth, 1);
    EXPECT_EQ(settings.boxnestmode, 0);
    EXPECT_EQ(settings.pauseatnewplate, 0);
    EXPECT_EQ(settings.ncoutputfolder, "C:\\NC\\");
    EXPECT_EQ(pth.sortmark, 1);  // DXF input sorts the marking paths
}

TEST_F(StateFiles, OldUnquotedLineStillReads) {
    // Without quotes the commas alone separate the 13 fields, which works because these folder
    // names hold none; the NC folder is still field 12 and the remnant folder field 13.
    write("LUMETRA.TMP", "D:\\JOBS\\,2,3000,1500,1,3000,1500,0,1,1,0,D:\\NC\\,D:\\PLATES\\\r\n");
    readneststate();
    EXPECT_EQ(core.workdir, "D:\\JOBS\\");
    EXPECT_EQ(settings.plotlabelflags, 2);
    EXPECT_EQ(settings.ncoutputfolder, "D:\\NC\\");
    EXPECT_EQ(core.remnantdir, "D:\\PLATES\\");
    EXPECT_EQ(settings.showfilenames, 1);
}

TEST_F(StateFiles, NestStateFixUps) {
    struct Case {
        const char* line;
        // Run after the read. Each case looks at one result, so the same line may appear twice
        // with different getters.
        std::function<std::string()> setting;
        const char* expected;
    };
    // A remnant folder without a drive gets the work folder's: PLATES becomes D:\PLATES\, and
    // doubled separators shrink to one. An empty remnant folder becomes C:\PLATES\, an empty NC
    // folder takes the work folder. Zeros in fields 39 and 24 become a search step of 10 and a
    // plate limit of 200. The 7 and 4 in fields 33 and 34 both read as 1. An empty template keeps
    // the old one, but an absent addentrymode falls to 0, and an empty line gives 1 for label
    // flags, pen width and arrays.
    const Case cases[] = {
        {"\"D:\\JOBS\\\",1,0,0,1,0,0,0,0,0,0,\"\",\"PLATES\"", [] { return core.remnantdir; }, "D:\\PLATES\\"},
        {"\"D:\\JOBS\\\",1,0,0,1,0,0,0,0,0,0,\"\",\"\\\\SRV\\\\PLATES\\\\\"", [] { return core.remnantdir; }, "D:\\SRV\\PLATES\\"},
        {"\"D:\\JOBS\\\",1,0,0,1,0,0,0,0,0,0,\"\",\"\"", [] { return core.remnantdir; }, "C:\\PLATES\\"},
        {"\"D:\\JOBS\\\",1,0,0,1,0,0,0,0,0,0,\"\",\"\"", [] { return settings.ncoutputfolder; }, "D:\\JOBS\\"},
        {"\"\",1,3000,1500,1,2000,1000", [] { return statefilesnumber(settings.torchsheetlength) + "x" + statefilesnumber(settings.torchsheetwidth); }, "3000x1500"},
        {"\"\",1,3000,1500,2,3000,1600", [] { return statefilesnumber(settings.torchsheetwidth); }, "1500"},  // one torch in the job
        {"\"\",1,3000,1500,2,3000,1600", [] { return statefilesnumber(settings.ncplottorches); }, "2"},
        {"\"\",1,0,0,1,0,0,0,0,0,0,\"\",\"\",0,0,0,0,1,1,0,0,0,\"\",0,0,0,5,5,0,0,0,0,0,0,0,0,0,0,0",
         [] { return statefilesnumber(settings.searchstep) + "|" + statefilesnumber(settings.maxplatenumber); }, "10|200"},
        {"\"\",1,0,0,1,0,0,0,0,0,0,\"\",\"\",0,0,0,0,1,1,0,0,0,\"\",0,0,0,5,5,0,0,0,0,7,4,0,0,0,0,0",
         [] { return statefilesnumber(settings.excludeacute) + statefilesnumber(settings.lengthpriority); }, "11"},
        {"\"\",1,0,0,1,0,0,0,0,0,0,\"\",\"\",0,0,0,0,1,1,0,0,0,\"\"", [] { return settings.plottemplate; }, "KEEP.CAM"},
        {"\"\",1,0,0,1,0,0,0", [] { return statefilesnumber(settings.addentrymode); }, "0"},
        {"", [] { return statefilesnumber(settings.plotlabelflags) + statefilesnumber(settings.penwidth) + statefilesnumber(settings.calculatearrays); }, "111"},
    };
    for (const auto& c : cases) {
        clearsettings();
        // With one torch in the job the torch sheet takes the plate size: a line with 2 torches
        // and 3000 x 1600 still gives a width of 1500, while ncplottorches keeps the file's 2.
        settings.nesttorches = 1;
        // Seeds for telling keep from default: the template must survive an empty field, while
        // addentrymode 2 has to fall to 0 and plotlabelflags 4 to 1.
        settings.plottemplate = "KEEP.CAM";
        settings.addentrymode = 2;
        settings.plotlabelflags = 4;
        write("LUMETRA.TMP", std::string(c.line) + "\r\n");
        readneststate();
        EXPECT_EQ(c.setting(), c.expected) << c.line;
    }
}

TEST_F(StateFiles, PlotStateFieldLookUp) {
    write("SARVIK.TMP", "\"C:\\A\\\",1,3000,1500,1,3000,1500,0,0,0,2,\"E:\\NC, PLASMA\\\",1\r\n");
    // A marker that the line's own folder, C:\A\, would overwrite if the look-up applied the
    // fields.
    core.workdir = "KEEP\\";
    // Field 12 is delivered in core.qntext without its quotes, and the comma in the name does not
    // end it.
    readplotstate(12);
    EXPECT_EQ(core.qntext, "E:\\NC, PLASMA\\");
    EXPECT_EQ(core.workdir, "KEEP\\");
    EXPECT_EQ(settings.ncoutputfolder, "");
    EXPECT_EQ(settings.platelength, 0);
}

TEST_F(StateFiles, PlotStateRules) {
    write("SARVIK.TMP", "\"C:\\A\\\",1,3000,1500,1,3000,1500,0\r\n");
    settings.currentcontrol = 42;
    readplotstate(0);
    EXPECT_EQ(settings.platelength, 3000);
    // Fields 6 and 7 hold 3000 and 1500, but with the single torch of field 5 the torch sheet
    // remains 0 while the plate is taken.
    EXPECT_EQ(settings.torchsheetlength, 0);
    EXPECT_EQ(settings.torchsheetwidth, 0);
    clearsettings();
    // Set after the reset, so that clearing the state cannot undo it before the read.
    nctools.chainmode = 1;  // a hand-over brought its own plate
    readplotstate(0);
    EXPECT_EQ(settings.platelength, 0);
    // chainmode holds back the plate, not the whole line: the work folder still comes from the
    // file.
    EXPECT_EQ(core.workdir, "C:\\A\\");
    std::filesystem::remove(root + "SARVIK.TMP");
    readplotstate(0);
    // A missing file is reported through the status flag and not by an exception.
    EXPECT_EQ(core.statusflag, 1);
}

TEST_F(StateFiles, CadStateNumberOutOfRange) {
    // 70000 stands in field 10, the pen width, and is beyond 32767, the largest int16_t value.
    write("KORVANE.TMP", "\"C:\\A\",2,\"\",0,\"\",1,0,\"\",1,70000,0,0,0,0,0,0,0,0,0,3\r\n");
    settings.penwidth = 5;
    readcadstate();
    // The log entry names the file and the kind of error and quotes the start of the line.
    EXPECT_TRUE(logged("KORVANE.TMP     Overflow     \"C:\\A\",2"));
    // The field that overflowed keeps the value from before the read; it is neither cut down nor
    // set to 0.
    EXPECT_EQ(settings.penwidth, 5);
    EXPECT_EQ(core.workdir, "C:\\A\\");  // a separator is added
    EXPECT_EQ(settings.autocalculate, 0);    // 3 is no flag value
}

TEST_F(StateFiles, TextsWithQuotesReadBackExactly) {
    // A quote inside a folder or printer name is doubled on writing; before, it ended the text
    // early and every later field moved one place.
    const std::string folder = "D:\\jobs \"2024\"\\";
    const std::string printer = "Plotter \"A0\", hall";
    // 0 stands for CAD, 1 for nesting and 2 for plotting, which has both modes at 0.
    for (int program : {0, 1, 2}) {
        SCOPED_TRACE(program);
        clearsettings();
        core.cadmode = program == 0 ? 1 : 0;
        core.nestmode = program == 1 ? 1 : 0;
        core.workdir = folder;
        settings.plottemplate = "\"T\".CAM";
        settings.printername = printer;
        settings.penwidth = 7;
        settings.papersize = 9;
        writehandover();
        // The modes outlive this reset, so readstatefile still picks the file this program has
        // just written, while the texts can now only come from it.
        clearsettings();
        readstatefile();
        // The folder stands in the file as "D:\jobs ""2024""\", so the reader must turn each
        // doubled quote back into one and go on to the real closing quote.
        EXPECT_EQ(core.workdir, folder);
        EXPECT_EQ(settings.plottemplate, "\"T\".CAM");
        EXPECT_EQ(settings.printername, printer);
        // The pen width and paper size follow at least one quoted text in each of the three lines,
        // so they would be wrong if such a text ended too early or too late.
        EXPECT_EQ(settings.penwidth, 7);
        EXPECT_EQ(settings.papersize, 9);
    }
}

TEST_F(StateFiles, EmptyWorkingFolderStaysEmpty) {
    // An empty folder means the program folder; with a separator added it was the root.
    copyfixture("emptyworkdir_KORVANE.TMP", "KORVANE.TMP");
    // A leftover folder that the empty field has to replace; keeping it would be as wrong as
    // adding a separator.
    core.workdir = "C:\\OLD\\";
    readcadstate();
    EXPECT_EQ(core.workdir, "");
    // A separator is added only where one is missing, so a second call changes nothing. A forward
    // slash at the end counts as one too.
    const std::pair<const char*, const char*> cases[] = {{"", ""}, {"C:\\A", "C:\\A\\"}, {"C:\\A\\", "C:\\A\\"}, {"/tmp/a/", "/tmp/a/"}};
    for (const auto& [in, out] : cases) {
        core.workdir = in;
        fixworkdir();
        EXPECT_EQ(core.workdir, out) << in;
    }
}

TEST_F(StateFiles, FlagValues) {
    // Only 1 switches a flag on; 2, -1 and text that is no number give 0. The fraction in 1.2 is
    // lost before the comparison. The nesting fields 33 and 34 differ from this rule, as 7 and 4
    // count as 1 there.
    const std::pair<const char*, int16_t> cases[] = {{"0", 0}, {"1", 1}, {"2", 0}, {"-1", 0}, {"x", 0}, {"1.2", 1}};
    for (const auto& [text, value] : cases) EXPECT_EQ(readflagvalue(text), value) << text;
}

TEST_F(StateFiles, MachineFolderAndFailedWrites) {
    settings.machinecount = 1;
    // The folder is named here but created only after the first write, which therefore meets a
    // missing target.
    core.machinedir = root + "M1/";
    core.nestmode = 1;
    writehandnest();  // the machine folder does not exist: nothing is written, nothing fails
    EXPECT_EQ(filecount(), 0);
    std::filesystem::create_directory(root + "M1");
    // An older state file in place, so the second write has to replace it and not merely create
    // one.
    write("M1/LUMETRA.TMP", "old\r\n");
    setstate();
    writehandnest();
    EXPECT_NE(read("M1/LUMETRA.TMP"), "old\r\n");
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(root + "M1")) files += e.is_regular_file() ? 1 : 0;
    // Exactly one file: the new line took the old file's place and left no temporary or backup
    // copy beside it.
    EXPECT_EQ(files, 1);
}

TEST_F(StateFiles, TranslationKeepsThePlotState) {
    // In this state writehandplot holds back its write, which shows in the file not being created
    // at all.
    settings.translationstate = 2;
    writehandplot();
    EXPECT_FALSE(exists("SARVIK.TMP"));
}

}  // namespace
}  // namespace cnc
