#include <functional>
#include <vector>

#include "config/neighbours.h"
#include "configfixture.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// Folder and printer names that hold the separators of the state line.
const char* const workfolder = "D:\\JOBS, OLD (2019)\\";
const char* const printer = "HP LaserJet (Copy 1), Floor 2";

// Distinct values for every setting a state file carries.
void setstate() {
    workdir = workfolder;
    plotlabelflags = 6;
    pth.pathfilename = "C:\\DATA\\A,B.PTH";
    bridgewidth = 2.5f;
    plottemplate = "TITLE, A3.CAM";
    showtoolbar = 0;
    currentmachine = 3;
    ncoutputfolder = "E:\\NC, OUT\\";
    progressbars = 1;
    penwidth = 7;
    cornerradius = 1.25f;
    previewnextpart = 1;
    cornerlength = 3.5f;
    printorientation = 2;
    printmargins = {0, 10, 12.5f, 15, 20};
    papersize = 9;
    autocalculate = 1;
    printername = printer;
    bevelrotation = 1;
    showdxflayers = 1;
    platelength = 3000;
    platewidth = 1500;
    nesttorches = 2;
    torchsheetlength = 3000;
    torchsheetwidth = 1600;
    inputfiletype = 3;
    outputfiletype = 1;
    existingentries = 1;
    includeplate = 1;
    showfilenames = 1;
    showseqnumbers = 1;
    translationmachine = 4;
    translationfolder = "F:\\TRN, X\\";
    showdirections = 1;
    parttopart = 6.5f;
    parttoplate = 12;
    approachdistance = 4;
    remnantdir = "G:\\REMNANTS, 2\\";
    calculatearrays = 0;
    sortoutput = 1;
    boxnestmode = 0;
    pauseatnewplate = 1;
    maxplatenumber = 50;
    addentrymode = 2;
    polylineoutput = 1;
    usecolumns = 1;
    cornerprofile = -1;
    anglesteps = 8;
    excludeacute = 1;
    lengthpriority = 1;
    donotrotateplates = 1;
    collisioncheck = 1;
    searchstep = 5;
    disableinternal = 1;
    commoncutnest = 1;
}

using Check = std::pair<const char*, std::function<std::string()>>;
std::string n(double v) { return numtextd(v); }

// The settings a file brings back, with the values `setstate` gave them.
void expectsettings(const std::vector<std::pair<Check, std::string>>& checks, const char* file) {
    for (const auto& [check, expected] : checks) EXPECT_EQ(check.second(), expected) << file << " " << check.first;
}

class StateFiles : public ConfigFolder {
protected:
    // Back to the start values, in the same program folder.
    void clearsettings() {
        int16_t cad = cadmode, nest = nestmode;
        resetprogramstate();
        homedir = root;
        cadmode = cad;
        nestmode = nest;
    }
};

TEST_F(StateFiles, CadStateRoundTrip) {
    cadmode = 1;
    setstate();
    writehandover();
    EXPECT_TRUE(exists("KORVANE.TMP"));
    EXPECT_EQ(read("MACHINE.DAT"), " 3 \r\n");
    clearsettings();
    readcadstate();
    expectsettings(
        {
            {{"workdir", [] { return workdir; }}, workfolder},
            {{"plotlabelflags", [] { return n(plotlabelflags); }}, "6"},
            {{"pathfilename", [] { return pth.pathfilename; }}, "C:\\DATA\\A,B.PTH"},
            {{"bridgewidth", [] { return n(bridgewidth); }}, "2.5"},
            {{"plottemplate", [] { return plottemplate; }}, "TITLE, A3.CAM"},
            {{"showtoolbar", [] { return n(showtoolbar); }}, "0"},
            {{"currentmachine", [] { return n(currentmachine); }}, "0"},  // not read back
            {{"ncoutputfolder", [] { return ncoutputfolder; }}, "E:\\NC, OUT\\"},
            {{"progressbars", [] { return n(progressbars); }}, "1"},
            {{"penwidth", [] { return n(penwidth); }}, "7"},
            {{"cornerradius", [] { return n(cornerradius); }}, "1.25"},
            {{"previewnextpart", [] { return n(previewnextpart); }}, "1"},
            {{"cornerlength", [] { return n(cornerlength); }}, "3.5"},
            {{"printorientation", [] { return n(printorientation); }}, "2"},
            {{"printmargins", [] { return n(printmargins[1]) + "|" + n(printmargins[2]) + "|" + n(printmargins[3]) + "|" + n(printmargins[4]); }}, "10|12.5|15|20"},
            {{"papersize", [] { return n(papersize); }}, "9"},
            {{"autocalculate", [] { return n(autocalculate); }}, "1"},
            {{"printername", [] { return printername; }}, printer},
            {{"bevelrotation", [] { return n(bevelrotation); }}, "1"},
            {{"showdxflayers", [] { return n(showdxflayers); }}, "1"},
        },
        "KORVANE.TMP");
}

TEST_F(StateFiles, PlotStateRoundTrip) {
    setstate();
    writehandover();
    EXPECT_TRUE(exists("SARVIK.TMP"));
    clearsettings();
    inputfiletype = 2;
    pth.adjustgeometry = 1;
    readplotstate(0);
    EXPECT_EQ(statusflag, 0);
    expectsettings(
        {
            {{"workdir", [] { return workdir; }}, workfolder},
            {{"plotlabelflags", [] { return n(plotlabelflags); }}, "6"},
            {{"plate", [] { return n(platelength) + "x" + n(platewidth); }}, "3000x1500"},
            {{"nesttorches", [] { return n(nesttorches); }}, "1"},  // not read back
            {{"torchsheet", [] { return n(torchsheetlength) + "x" + n(torchsheetwidth); }}, "3000x1600"},
            {{"inputfiletype", [] { return n(inputfiletype); }}, "0"},  // the plotting program reads NC
            {{"adjustgeometry", [] { return n(pth.adjustgeometry); }}, "1"},  // the file said CAM
            {{"showfilenames", [] { return n(showfilenames); }}, "1"},
            {{"showseqnumbers", [] { return n(showseqnumbers); }}, "1"},
            {{"ncoutputfolder", [] { return ncoutputfolder; }}, "E:\\NC, OUT\\"},
            {{"penwidth", [] { return n(penwidth); }}, "7"},
            {{"translationmachine", [] { return n(translationmachine); }}, "4"},
            {{"translationfolder", [] { return translationfolder; }}, "F:\\TRN, X\\"},
            {{"plottemplate", [] { return plottemplate; }}, "TITLE, A3.CAM"},
            {{"showdirections", [] { return n(showdirections); }}, "1"},
            {{"separations", [] { return n(parttopart) + "|" + n(parttoplate); }}, "6.5|12"},
            {{"approachdistance", [] { return n(approachdistance); }}, "0"},  // not read back
            {{"printorientation", [] { return n(printorientation); }}, "2"},
            {{"printmargins", [] { return n(printmargins[1]) + "|" + n(printmargins[4]); }}, "10|20"},
            {{"papersize", [] { return n(papersize); }}, "9"},
            {{"printername", [] { return printername; }}, printer},
            {{"bevelrotation", [] { return n(bevelrotation); }}, "1"},
        },
        "SARVIK.TMP");
}

TEST_F(StateFiles, NestStateRoundTrip) {
    nestmode = 1;
    setstate();
    writehandover();
    EXPECT_TRUE(exists("LUMETRA.TMP"));
    clearsettings();
    nesttorches = 2;  // the nesting start-up's torch count
    readneststate();
    expectsettings(
        {
            {{"workdir", [] { return workdir; }}, workfolder},
            {{"plotlabelflags", [] { return n(plotlabelflags); }}, "6"},
            {{"plate", [] { return n(platelength) + "x" + n(platewidth); }}, "3000x1500"},
            {{"ncplottorches", [] { return n(ncplottorches); }}, "2"},
            {{"torchsheet", [] { return n(torchsheetlength) + "x" + n(torchsheetwidth); }}, "3000x1600"},
            {{"filetypes", [] { return n(inputfiletype) + n(outputfiletype) + n(existingentries) + n(includeplate); }}, "3111"},
            {{"showfilenames", [] { return n(showfilenames) + n(showseqnumbers); }}, "11"},
            {{"ncoutputfolder", [] { return ncoutputfolder; }}, "E:\\NC, OUT\\"},
            {{"remnantdir", [] { return remnantdir; }}, "G:\\REMNANTS, 2\\"},
            {{"penwidth", [] { return n(penwidth); }}, "7"},
            {{"calculatearrays", [] { return n(calculatearrays); }}, "0"},
            {{"sortoutput", [] { return n(sortoutput); }}, "1"},
            {{"boxnestmode", [] { return n(boxnestmode); }}, "0"},
            {{"pauseatnewplate", [] { return n(pauseatnewplate); }}, "1"},
            {{"plottemplate", [] { return plottemplate; }}, "TITLE, A3.CAM"},
            {{"maxplatenumber", [] { return n(maxplatenumber); }}, "50"},
            {{"addentrymode", [] { return n(addentrymode); }}, "2"},
            {{"polylineoutput", [] { return n(polylineoutput); }}, "1"},
            {{"separations", [] { return n(parttopart) + "|" + n(parttoplate); }}, "6.5|12"},
            {{"usecolumns", [] { return n(usecolumns); }}, "1"},
            {{"corners", [] { return n(cornerprofile) + "|" + n(cornerradius) + "|" + n(cornerlength); }}, "-1|1.25|3.5"},
            {{"anglesteps", [] { return n(anglesteps); }}, "8"},
            {{"excludeacute", [] { return n(excludeacute) + n(lengthpriority); }}, "11"},
            {{"donotrotateplates", [] { return n(donotrotateplates); }}, "1"},
            {{"collisioncheck", [] { return n(collisioncheck); }}, "1"},
            {{"approachdistance", [] { return n(approachdistance); }}, "4"},
            {{"searchstep", [] { return n(searchstep); }}, "5"},
            {{"printorientation", [] { return n(printorientation); }}, "2"},
            {{"printmargins", [] { return n(printmargins[1]) + "|" + n(printmargins[4]); }}, "10|20"},
            {{"papersize", [] { return n(papersize); }}, "9"},
            {{"autocalculate", [] { return n(autocalculate); }}, "1"},
            {{"printername", [] { return printername; }}, printer},
            {{"disableinternal", [] { return n(disableinternal); }}, "1"},
            {{"bevelrotation", [] { return n(bevelrotation); }}, "1"},
            {{"commoncutnest", [] { return n(commoncutnest); }}, "0"},  // not read back
        },
        "LUMETRA.TMP");
}

TEST_F(StateFiles, CadProgramHandsOverWithoutArraysOrBoxNest) {
    cadmode = 1;
    setstate();
    calculatearrays = 1;
    boxnestmode = 1;
    writehandnest();
    qntext = read("LUMETRA.TMP");
    qntext.resize(qntext.find('\r'));
    uis.keepquotes = 1;
    uis.bracketmode = 1;  // the folder name holds a "("
    analyse();
    uis.bracketmode = 0;
    ASSERT_EQ(fieldcount, 50);
    EXPECT_EQ(fieldlist[19], "0");
    EXPECT_EQ(fieldlist[21], "0");
    EXPECT_EQ(fieldlist[1], workfolder);
}

TEST_F(StateFiles, ShortNestStateLine) {
    inputfiletype = 1;
    outputfiletype = 4;
    existingentries = 1;
    includeplate = 1;
    calculatearrays = 0;
    penwidth = 9;
    boxnestmode = 1;
    pauseatnewplate = 1;
    pth.sortmark = 0;
    write("LUMETRA.TMP", "\"C:\\JOBS\\\",1,2500,1250,1,2500,1250,1,0,0,1,\"C:\\NC\\\",\"C:\\PLATES\\\",0,0,0\r\n");
    readneststate();
    EXPECT_EQ(workdir, "C:\\JOBS\\");
    EXPECT_EQ(inputfiletype, 1);  // field 8
    EXPECT_EQ(outputfiletype, 4);
    EXPECT_EQ(existingentries, 1);
    EXPECT_EQ(includeplate, 1);
    EXPECT_EQ(calculatearrays, 1);
    EXPECT_EQ(penwidth, 1);
    EXPECT_EQ(boxnestmode, 0);
    EXPECT_EQ(pauseatnewplate, 0);
    EXPECT_EQ(ncoutputfolder, "C:\\NC\\");
    EXPECT_EQ(pth.sortmark, 1);  // DXF input sorts the marking paths
}

TEST_F(StateFiles, OldUnquotedLineStillReads) {
    write("LUMETRA.TMP", "D:\\JOBS\\,2,3000,1500,1,3000,1500,0,1,1,0,D:\\NC\\,D:\\PLATES\\\r\n");
    readneststate();
    EXPECT_EQ(workdir, "D:\\JOBS\\");
    EXPECT_EQ(plotlabelflags, 2);
    EXPECT_EQ(ncoutputfolder, "D:\\NC\\");
    EXPECT_EQ(remnantdir, "D:\\PLATES\\");
    EXPECT_EQ(showfilenames, 1);
}

TEST_F(StateFiles, NestStateFixUps) {
    struct Case {
        const char* line;
        std::function<std::string()> setting;
        const char* expected;
    };
    const Case cases[] = {
        {"\"D:\\JOBS\\\",1,0,0,1,0,0,0,0,0,0,\"\",\"PLATES\"", [] { return remnantdir; }, "D:\\PLATES\\"},
        {"\"D:\\JOBS\\\",1,0,0,1,0,0,0,0,0,0,\"\",\"\\\\SRV\\\\PLATES\\\\\"", [] { return remnantdir; }, "D:\\SRV\\PLATES\\"},
        {"\"D:\\JOBS\\\",1,0,0,1,0,0,0,0,0,0,\"\",\"\"", [] { return remnantdir; }, "C:\\PLATES\\"},
        {"\"D:\\JOBS\\\",1,0,0,1,0,0,0,0,0,0,\"\",\"\"", [] { return ncoutputfolder; }, "D:\\JOBS\\"},
        {"\"\",1,3000,1500,1,2000,1000", [] { return n(torchsheetlength) + "x" + n(torchsheetwidth); }, "3000x1500"},
        {"\"\",1,3000,1500,2,3000,1600", [] { return n(torchsheetwidth); }, "1500"},  // one torch in the job
        {"\"\",1,3000,1500,2,3000,1600", [] { return n(ncplottorches); }, "2"},
        {"\"\",1,0,0,1,0,0,0,0,0,0,\"\",\"\",0,0,0,0,1,1,0,0,0,\"\",0,0,0,5,5,0,0,0,0,0,0,0,0,0,0,0",
         [] { return n(searchstep) + "|" + n(maxplatenumber); }, "10|200"},
        {"\"\",1,0,0,1,0,0,0,0,0,0,\"\",\"\",0,0,0,0,1,1,0,0,0,\"\",0,0,0,5,5,0,0,0,0,7,4,0,0,0,0,0",
         [] { return n(excludeacute) + n(lengthpriority); }, "11"},
        {"\"\",1,0,0,1,0,0,0,0,0,0,\"\",\"\",0,0,0,0,1,1,0,0,0,\"\"", [] { return plottemplate; }, "KEEP.CAM"},
        {"\"\",1,0,0,1,0,0,0", [] { return n(addentrymode); }, "0"},
        {"", [] { return n(plotlabelflags) + n(penwidth) + n(calculatearrays); }, "111"},
    };
    for (const auto& c : cases) {
        clearsettings();
        nesttorches = 1;
        plottemplate = "KEEP.CAM";
        addentrymode = 2;
        plotlabelflags = 4;
        write("LUMETRA.TMP", std::string(c.line) + "\r\n");
        readneststate();
        EXPECT_EQ(c.setting(), c.expected) << c.line;
    }
}

TEST_F(StateFiles, PlotStateFieldLookUp) {
    write("SARVIK.TMP", "\"C:\\A\\\",1,3000,1500,1,3000,1500,0,0,0,2,\"E:\\NC, PLASMA\\\",1\r\n");
    workdir = "KEEP\\";
    readplotstate(12);
    EXPECT_EQ(qntext, "E:\\NC, PLASMA\\");
    EXPECT_EQ(workdir, "KEEP\\");
    EXPECT_EQ(ncoutputfolder, "");
    EXPECT_EQ(platelength, 0);
}

TEST_F(StateFiles, PlotStateRules) {
    write("SARVIK.TMP", "\"C:\\A\\\",1,3000,1500,1,3000,1500,0\r\n");
    currentcontrol = 42;
    readplotstate(0);
    EXPECT_EQ(platelength, 3000);
    EXPECT_EQ(torchsheetlength, 0);
    EXPECT_EQ(torchsheetwidth, 0);
    clearsettings();
    nctools.chainmode = 1;  // a hand-over brought its own plate
    readplotstate(0);
    EXPECT_EQ(platelength, 0);
    EXPECT_EQ(workdir, "C:\\A\\");
    std::filesystem::remove(root + "SARVIK.TMP");
    readplotstate(0);
    EXPECT_EQ(statusflag, 1);
}

TEST_F(StateFiles, CadStateNumberOutOfRange) {
    write("KORVANE.TMP", "\"C:\\A\",2,\"\",0,\"\",1,0,\"\",1,70000,0,0,0,0,0,0,0,0,0,3\r\n");
    penwidth = 5;
    readcadstate();
    EXPECT_TRUE(logged("KORVANE.TMP     Overflow     \"C:\\A\",2"));
    EXPECT_EQ(penwidth, 5);
    EXPECT_EQ(workdir, "C:\\A\\");  // a separator is added
    EXPECT_EQ(autocalculate, 0);    // 3 is no flag value
}

TEST_F(StateFiles, TextsWithQuotesReadBackExactly) {
    // A quote inside a folder or printer name is doubled on writing; before, it ended the text
    // early and every later field moved one place.
    const std::string folder = "D:\\jobs \"2024\"\\";
    const std::string printer = "Plotter \"A0\", hall";
    for (int program : {0, 1, 2}) {
        SCOPED_TRACE(program);
        clearsettings();
        cadmode = program == 0 ? 1 : 0;
        nestmode = program == 1 ? 1 : 0;
        workdir = folder;
        plottemplate = "\"T\".CAM";
        printername = printer;
        penwidth = 7;
        papersize = 9;
        writehandover();
        clearsettings();
        readstatefile();
        EXPECT_EQ(workdir, folder);
        EXPECT_EQ(plottemplate, "\"T\".CAM");
        EXPECT_EQ(printername, printer);
        EXPECT_EQ(penwidth, 7);
        EXPECT_EQ(papersize, 9);
    }
}

TEST_F(StateFiles, EmptyWorkingFolderStaysEmpty) {
    // An empty folder means the program folder; with a separator added it was the root.
    copyfixture("emptyworkdir_KORVANE.TMP", "KORVANE.TMP");
    workdir = "C:\\OLD\\";
    readcadstate();
    EXPECT_EQ(workdir, "");
    const std::pair<const char*, const char*> cases[] = {{"", ""}, {"C:\\A", "C:\\A\\"}, {"C:\\A\\", "C:\\A\\"}, {"/tmp/a/", "/tmp/a/"}};
    for (const auto& [in, out] : cases) {
        workdir = in;
        fixworkdir();
        EXPECT_EQ(workdir, out) << in;
    }
}

TEST_F(StateFiles, FlagValues) {
    const std::pair<const char*, int16_t> cases[] = {{"0", 0}, {"1", 1}, {"2", 0}, {"-1", 0}, {"x", 0}, {"1.2", 1}};
    for (const auto& [text, value] : cases) EXPECT_EQ(readflagvalue(text), value) << text;
}

TEST_F(StateFiles, MachineFolderAndFailedWrites) {
    machinecount = 1;
    machinedir = root + "M1/";
    nestmode = 1;
    writehandnest();  // the machine folder does not exist: nothing is written, nothing fails
    EXPECT_EQ(filecount(), 0);
    std::filesystem::create_directory(root + "M1");
    write("M1/LUMETRA.TMP", "old\r\n");
    setstate();
    writehandnest();
    EXPECT_NE(read("M1/LUMETRA.TMP"), "old\r\n");
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(root + "M1")) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST_F(StateFiles, TranslationKeepsThePlotState) {
    translationstate = 2;
    writehandplot();
    EXPECT_FALSE(exists("SARVIK.TMP"));
}

}  // namespace
}  // namespace cnc
