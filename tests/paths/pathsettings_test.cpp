/*
 * Saves and reads path settings files and checks which values reach pth and bevel. A test makes a
 * scratch folder, fills the process table with machine() where processes matter, puts the file
 * name in pth.pathfilename and calls savepathdefaults or readpathdefaults. The settings are
 * globals, so a test that reads more than once assigns a fresh pathsstate in between; this also
 * wipes the file name, which must then be set again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "bevel/bevelstate.h"
#include "config/machines.h"
#include "config/setup.h"
#include "core/core.h"
#include "nc/processtable.h"
#include "nesting/nesting.h"
#include "paths/paths.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

using namespace cnc;

namespace {

// Scratch directory that also becomes the program's home and work directory. The process id and a
// counter keep the names apart between parallel runs and within one run; the destructor deletes
// the directory with all it holds, so the object must outlive every file access of its test.
struct folder {
    std::filesystem::path dir;
    folder() {
        static int n = 0;
        dir = std::filesystem::temp_directory_path() / ("pth_" + cnc::inttext(::getpid()) + "_" + cnc::inttext(++n));
        std::filesystem::create_directories(dir);
        // The closing slash matters: the file name tests expect names formed by plain joining, as
        // in homedir + "X.PTH".
        core.homedir = dir.string() + "/";
        core.workdir = core.homedir;
    }
    ~folder() { std::filesystem::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
};

std::string readfile(const std::string& name) {
    // Binary mode keeps the CR LF pairs that the layout test compares. A file that cannot be
    // opened gives an empty string.
    std::ifstream in(name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The bits of every value of the three records.
std::vector<std::string> bits() {
    std::vector<std::string> out;
    for (const auto* rec : {&mainrecordvalues(), &leadrecordvalues(), &bridgerecordvalues()}) {
        for (const pathvalue& v : *rec) {
            std::string b;
            // Copies the bytes of the value itself, with the size of its own type. Comparing bytes
            // is stricter than comparing numbers: 0 and -0 differ.
            std::visit([&](auto* p) { b.assign(reinterpret_cast<const char*>(p), sizeof *p); }, v);
            out.push_back(b);
        }
    }
    return out;
}

// Four processes, counted from 1. Their classes drive later checks: process 2 (class 1) gets no
// kerf, and process 3 (class 3) makes bevel controls switch bevel cutting on.
void machine() {
    nc.processcount = 4;
    nc.processclass[1] = 2;
    nc.processclass[2] = 1;
    nc.processclass[3] = 3;
    nc.processclass[4] = 6;
}

// Values that no rule of the reader changes, with awkward floats.
void oddvalues() {
    float f = 0.1f;
    for (const pathvalue& v : mainrecordvalues()) {
        // Each float is 1.37 times the one before (0.137, 0.18769 and so on), so two fields
        // swapped in the file would show.
        if (auto p = std::get_if<float*>(&v)) **p = (f *= 1.37f);
        if (auto p = std::get_if<int16_t*>(&v)) **p = 2;
    }
    // These assignments follow the loop because it would overwrite those among them that belong to
    // the main record. The ramp length is whole since the reader rounds it.
    pth.ramplength = 37;
    pth.tagmode = 3;
    pth.discrete = 1;
    pth.sameasexternal = 0;
    pth.entrytypeinternal = 3;
    pth.entryangleinternal = 1.0f / 3.0f;
    pth.entrylengthinternal = 1e-7f;
    pth.exittypeinternal = 2;
    pth.exitangleinternal = 123456.79f;
    // Just below the largest float (about 3.403e38). With the tiny values around it, this checks
    // that the text keeps exponent and digits.
    pth.exitlengthinternal = 3.4e38f;
    pth.leadradiusinternal = -2.5e-20f;
    pth.routerdepth = 0.3f;
    settings.bridgewidth = 12.7f;
    pth.bridgeentry = 1.1f;
    pth.bridgetype = 6;
    pth.tabheight = 2.2f;
    pth.tabspacing = 333.3f;
    // As a double this sum is 0.30000000000000004, not 0.3, so text written with float precision
    // would fail the comparison.
    pth.flareradius = 0.1 + 0.2;
    pth.selectedcount = 3;
    // Out of numeric order on purpose of the check: the list must come back as 3, 1, 2 and not
    // sorted.
    pth.selectedprocesses[1] = 3;
    pth.selectedprocesses[2] = 1;
    pth.selectedprocesses[3] = 2;
    pth.processkerf[1] = -1;
    pth.processkerf[3] = 1;
    pth.processside[1] = 1;
    pth.processside[2] = -1;
    // The comma must not split the description into two fields.
    pth.pathdescription = "Plasma, 12 mm";
}

}  // namespace

TEST(PathSettingsFile, RoundTripIsBitExact) {
    folder f;
    machine();
    oddvalues();
    auto before = bits();
    auto kerf = pth.processkerf;
    auto side = pth.processside;
    pth.pathfilename = f.path("ROUND.PTH");
    pth.quietflag = 1;
    savepathdefaults();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(pth.quietflag, 0);
    // Wipes the block, so that everything compared below has to come from the file.
    pth = pathsstate{};
    machine();
    pth.pathfilename = f.path("ROUND.PTH");
    readpathdefaults();
    EXPECT_EQ(bits(), before);
    EXPECT_EQ(pth.flareradius, 0.1 + 0.2);
    EXPECT_EQ(pth.selectedcount, 3);
    EXPECT_EQ(pth.selectedprocesses[1], 3);
    EXPECT_EQ(pth.processkerf, kerf);
    EXPECT_EQ(pth.processside, side);
    EXPECT_EQ(pth.pathdescription, "Plasma, 12 mm");
}

TEST(PathSettingsFile, LayoutOfTheLines) {
    folder f;
    machine();
    // No setting is assigned here: the expected text is that of a block still at its defaults.
    pth.pathfilename = f.path("LAYOUT.PTH");
    pth.quietflag = 1;
    savepathdefaults();
    std::string text = readfile(pth.pathfilename);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(text.rfind("0\r\n\"\"\r\n1,1,10,0,-1,1,0,1,5,2,0.2,", 0), 0u);
    // The main record is followed by the kerf list, the description, the side list, the lead
    // record and the bridge record. Both lists hold one number for each of the four processes.
    EXPECT_NE(text.find("\r\n 0 , 0 , 0 , 0  \r\ntest\r\n 0 , 0 , 0 , 0  \r\n1,1,90,10,1,45,5,0\r\n0,0,0,1,0,0,0\r\n"), std::string::npos) << text;
}

TEST(PathSettingsFile, ReadingRules) {
    folder f;
    machine();
    std::string name = f.path("RULES.PTH");
    struct Case {
        const char* content;
        std::function<void()> check;
    } cases[] = {
        {"0\r\n\"\"\r\n1,2,7.5,0,-1,1,0\r\n", [] {
             EXPECT_EQ(pth.selectedcount, 0);
             EXPECT_EQ(pth.entrytype, 2);
             EXPECT_EQ(pth.exitlength, 7.5f);  // a record of 7 fields: the exit length takes the entry length
         }},
        {"0\r\n\"\"\r\n1,1,10,0,-1,-3,0,-2,5,2,.2,1,1,1,45,45,5,-1,1,2,1,1,5,10,0,0,0,1,-4\r\n 1 \r\ntext\r\n\"\"\r\n-1,-2,90,10,1,45,5,0\r\n",
         [] {
             // Negative codes are not stored as they stand: the -1 and -2 that open the lead
             // record come back as 1 and 2. A number without a leading zero, .2, is read as 0.2.
             EXPECT_EQ(pth.tagmode, 0);
             EXPECT_EQ(pth.nestsweep, 1);
             EXPECT_EQ(pth.internalsweep, 1);
             EXPECT_EQ(pth.outlinemode, 0);
             EXPECT_EQ(pth.sameasexternal, 1);
             EXPECT_EQ(pth.entrytypeinternal, 2);
             EXPECT_EQ(pth.processkerf[1], 1);
             EXPECT_EQ(pth.contourgap, 0.2f);
         }},
        {"2\r\n 3 , 1 , 4 \r\n", [] {
             // The count limits the list: 2 takes 3 and 1 and leaves the 4. In the next case a
             // count of 5 with no list behind it selects nothing.
             EXPECT_EQ(pth.selectedcount, 2);
             EXPECT_EQ(pth.selectedprocesses[2], 1);
         }},
        {"5\r\n", [] { EXPECT_EQ(pth.selectedcount, 0); }},
    };
    for (auto& c : cases) {
        pth = pathsstate{};
        machine();
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the read.
        std::ofstream(name, std::ios::binary) << c.content;
        pth.pathfilename = name;
        readpathdefaults();
        c.check();
    }
    // Ramp length rounds to a whole number; processes of other classes get no kerf.
    pth = pathsstate{};
    machine();
    std::string main = "1";
    // Builds a record of 59 fields, all 1 except field 53, whose 12.6 comes back as ramp length
    // 13.
    for (int k = 2; k <= 59; ++k) main += k == 53 ? ",12.6" : ",1";
    std::ofstream(name, std::ios::binary) << "0\r\n\"\"\r\n" << main << "\r\n 1 , 1 , 1 , 1 \r\n";
    pth.pathfilename = name;
    readpathdefaults();
    EXPECT_EQ(pth.ramplength, 13);
    EXPECT_EQ(pth.processkerf[1], 1);
    EXPECT_EQ(pth.processkerf[2], 0);
    EXPECT_EQ(pth.processkerf[4], 1);
}

TEST(PathSettingsFile, NestingProgramAlwaysDiscrete) {
    folder f;
    core.nestmode = 1;
    std::string main = "1";
    // The record holds only ones and a 0 in field 22. With core.nestmode set, discrete still comes
    // back as 1, and the sweep code 3 is no value of the record.
    for (int k = 2; k <= 59; ++k) main += k == 22 ? ",0" : ",1";
    pth.pathfilename = f.path("D.PTH");
    std::ofstream(pth.pathfilename, std::ios::binary) << "0\r\n\"\"\r\n" << main << "\r\n";
    readpathdefaults();
    EXPECT_EQ(pth.discrete, 1);
    EXPECT_EQ(pth.sweepcode, 3);
}

TEST(PathSettingsFile, MissingFileKeepsTheBlock) {
    folder f;
    // Without a file the block stays as it was; it is not set back to defaults.
    pth.kerfwidth = 3;
    pth.pathfilename = f.path("NONE.PTH");
    readpathdefaults();
    EXPECT_EQ(pth.kerfwidth, 3);
}

TEST(PathSettingsFile, FileNames) {
    folder f;
    settings.machinecount = 0;
    // An empty name asks for the default, which depends on core.nestmode. Further down, a name
    // with a colon or slash is kept, and a bare one gets the home directory in front.
    pth.pathfilename.clear();
    setpathfilename();
    EXPECT_EQ(pth.pathfilename, core.homedir + "OSTREL.PTH");
    core.nestmode = 1;
    pth.pathfilename.clear();
    setpathfilename();
    EXPECT_EQ(pth.pathfilename, core.homedir + "NEST.PTH");
    for (const char* kept : {"D:X.PTH", "A/B.PTH"}) {
        pth.pathfilename = kept;
        setpathfilename();
        EXPECT_EQ(pth.pathfilename, kept);
    }
    pth.pathfilename = "X.PTH";
    setpathfilename();
    EXPECT_EQ(pth.pathfilename, core.homedir + "X.PTH");
}

TEST(PathSettingsFile, WriteFailureKeepsTheOldFile) {
    folder f;
    // A directory under the file's own name makes the write fail whatever the user's permissions
    // are. The quiet flag then stays set, whereas a successful save clears it.
    std::filesystem::create_directories(f.path("BUSY.PTH"));
    pth.pathfilename = f.path("BUSY.PTH");
    pth.quietflag = 1;
    savepathdefaults();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(pth.quietflag, 1);
    EXPECT_TRUE(std::filesystem::is_directory(f.path("BUSY.PTH")));
}

TEST(PathSettingsFile, SaveAndRestoreCommands) {
    folder f;
    machine();
    pth.kerfwidth = 1.5f;
    // The answer has to be queued before the command that asks for it. The extension is added when
    // missing and not doubled when given, as the restore below shows.
    headlessui().queue(Answer::withtext(f.path("MINE")));
    savepathsettings();
    EXPECT_EQ(pth.pathfilename, f.path("MINE.PTH"));
    ASSERT_TRUE(std::filesystem::exists(f.path("MINE.PTH")));
    pth.kerfwidth = 0;
    headlessui().queue(Answer::withtext(f.path("MINE.PTH")));
    restorepathsettings();
    EXPECT_EQ(pth.kerfwidth, 1.5f);
}

TEST(PathSettingsFile, DefaultsInInches) {
    settings.inchinput = 1;
    // Lengths are stored multiplied by the unit factor: 0.5 becomes 12.7 and 2 becomes 50.8. The
    // stitch width stays at a plain 0.5.
    settings.unitfactor = 25.4f;
    setpathdefaults();
    EXPECT_EQ(pth.entrylength, 0.5f * 25.4f);
    EXPECT_EQ(pth.prepierceradius, 2 * 25.4f);
    EXPECT_EQ(pth.stitchwidth, 0.5f);
    EXPECT_EQ(pth.partstart, -1);
    EXPECT_EQ(pth.ramplength, 50);
}

TEST(PathSettings, InitClearsTheBridgeValues) {
    folder f;
    pth.flareradius = 4;
    pth.tabheight = 2;
    pth.contourgap = 0;
    // No such file exists, so the values checked below come from initpathsettings itself. A
    // contour gap of 0 is raised to twice the gap tolerance.
    pth.pathfilename = f.path("NONE.PTH");
    initpathsettings();
    EXPECT_EQ(pth.flareradius, 0);
    EXPECT_EQ(pth.tabheight, 0);
    EXPECT_EQ(pth.contourgap, 2 * core.gaptolerance);
}

namespace {

std::string fixture(const char* name) {
    // CNC_SOURCE names the root of the source tree; without it the tests must run from that root.
    const char* source = std::getenv("CNC_SOURCE");
    return std::string(source ? source : ".") + "/tests/paths/data/" + name;
}

}  // namespace

TEST(PathSettingsFile, CountBeyondAnyListTakesTheList) {
    // The count is cut to the list, whatever its size; a negative one takes nothing.
    folder f;
    machine();
    pth.pathfilename = fixture("count9e9.pth");
    readpathdefaults();
    EXPECT_EQ(pth.selectedcount, 2);
    EXPECT_EQ(pth.selectedprocesses[1], 3);
    EXPECT_EQ(pth.selectedprocesses[2], 1);
    pth = pathsstate{};
    machine();
    pth.pathfilename = fixture("countnegative.pth");
    readpathdefaults();
    EXPECT_EQ(pth.selectedcount, 0);
}

TEST(PathSettingsFile, ValuesOutOfRangeKeepTheDefaultsAndNeverReachTheFile) {
    folder f;
    machine();
    pth.pathfilename = fixture("infinity.pth");
    readpathdefaults();
    EXPECT_EQ(pth.entrylength, 10);  // "1e999" is no float: the default stays
    EXPECT_EQ(pth.exittype, 1);      // 99999 is no 16-bit value
    EXPECT_EQ(pth.flareradius, 0);
    EXPECT_EQ(pth.adjustgeometry, 1);  // the values around them are read
    EXPECT_EQ(pth.pathdescription, "text");
    pth.pathfilename = f.path("SAVED.PTH");
    pth.quietflag = 1;
    savepathdefaults();
    std::string text = readfile(pth.pathfilename);
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    pth = pathsstate{};
    machine();
    // Differs from the default, so the 10 below shows that the saved file held a usable number.
    pth.entrylength = 3;
    pth.pathfilename = f.path("SAVED.PTH");
    readpathdefaults();
    EXPECT_EQ(pth.entrylength, 10);
}

TEST(PathSettingsFile, SecondWeldPrepValueStopsGeometryAdjustmentOnControlType44) {
    // WELDPREP values are counted after the keyword: the mode first, then the second value.
    folder f;
    machine();
    // Reading this file otherwise gives adjustgeometry 1, so a 0 means the control type switched
    // it off. Type 43 does so with all weld values at 0, type 44 here with a second value of 1.
    struct Case {
        int16_t control, mode, second, third;
        int16_t adjust;
    } cases[] = {
        {44, 1, 1, 0, 0},
        {44, 1, 0, 5, 1},  // the third value has no say
        {43, 0, 0, 0, 0},
        {48, 1, 0, 0, 1},
        {48, 0, 0, 0, 1},  // kept from the file
    };
    for (const auto& c : cases) {
        pth = pathsstate{};
        machine();
        settings.currentcontrol = c.control;
        settings.weldprepmode = c.mode;
        settings.weldprepvalues[1] = c.second;
        settings.weldprepvalues[2] = c.third;
        pth.pathfilename = fixture("infinity.pth");
        readpathdefaults();
        EXPECT_EQ(pth.adjustgeometry, c.adjust) << c.control << " " << c.second << " " << c.third;
    }
}

namespace {

// Bevel cutting is on after reading for every dialect that drives a bevel head and off for the
// others, whatever it was before and whether or not the file was there.
TEST(PathSettingsFile, ReadingSwitchesBevelCuttingWithTheMachine) {
    folder f;
    struct Case {
        int16_t control;
        int16_t bevelmode;
    } cases[] = {{23, 1}, {29, 1}, {41, 1}, {43, 1}, {44, 1}, {46, 1}, {48, 1}, {49, 1}, {50, 1},
                 {0, 0},  {2, 0},  {42, 0}, {45, 0}, {47, 0}};
    for (const auto& c : cases) {
        for (const char* file : {"infinity.pth", ""}) {
            pth = pathsstate{};
            machine();
            settings.currentcontrol = c.control;
            // Starts from the opposite of the expected value, so a reader that leaves the flag
            // alone fails.
            bevel.bevelmode = static_cast<int16_t>(1 - c.bevelmode);
            pth.pathfilename = *file ? fixture(file) : f.path("NONE.PTH");
            readpathdefaults();
            EXPECT_EQ(bevel.bevelmode, c.bevelmode) << "control type " << c.control << (*file ? "" : " without a file");
        }
    }
    // A bevel control bevels with a bevel process (plasma fixed bevel, its second class, oxy
    // bevel, variable plasma bevel) or with weld preparation; cutting plain parts it does not.
    const struct {
        int16_t bevelclass;  // class of the machine's third process
        int16_t weldprep;
        int16_t bevelmode;
    } machines[] = {{2, 0, 0}, {3, 0, 1}, {4, 0, 1}, {5, 0, 1}, {7, 0, 1}, {2, 1, 1}};
    for (const auto& m : machines) {
        pth = pathsstate{};
        machine();
        // Replaces the only bevel process of machine(); the other three do not switch bevelling
        // on, so this class and the weld preparation decide.
        nc.processclass[3] = m.bevelclass;
        settings.weldprepmode = m.weldprep;
        settings.currentcontrol = 49;
        pth.pathfilename = fixture("infinity.pth");
        readpathdefaults();
        EXPECT_EQ(bevel.bevelmode, m.bevelmode) << "process class " << m.bevelclass << ", weld preparation " << m.weldprep;
    }
    // Bevel layers: a DXF layer of the marking process is one on type 23 only.
    for (const int16_t type : {23, 49}) {
        pth = pathsstate{};
        machine();
        // Takes the bevel process away, so that only the layer entry can switch bevelling on.
        nc.processclass[3] = 2;
        settings.weldprepmode = 0;
        settings.currentcontrol = type;
        nc.dxflayercount = 1;
        nc.dxflayertable[1].process = 2;
        pth.pathfilename = fixture("infinity.pth");
        readpathdefaults();
        EXPECT_EQ(bevel.bevelmode, type == 23 ? 1 : 0) << "control type " << type;
    }
    // These values lie outside pth, so a fresh pathsstate does not undo them; they are put back by
    // hand.
    nc.dxflayercount = 0;
    settings.weldprepmode = 0;
    settings.currentcontrol = 0;
    bevel.bevelmode = 0;
}

}  // namespace
