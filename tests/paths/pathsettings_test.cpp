#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "config/machines.h"
#include "config/setup.h"
#include "core/core.h"
#include "nc/processtable.h"
#include "nesting/nesting.h"
#include "paths/paths.h"
#include "platform/headless/headless.h"

using namespace cnc;

namespace {

struct folder {
    std::filesystem::path dir;
    folder() {
        static int n = 0;
        dir = std::filesystem::temp_directory_path() / ("pth_" + cnc::inttext(::getpid()) + "_" + cnc::inttext(++n));
        std::filesystem::create_directories(dir);
        homedir = dir.string() + "/";
        workdir = homedir;
    }
    ~folder() { std::filesystem::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
};

std::string readfile(const std::string& name) {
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
            std::visit([&](auto* p) { b.assign(reinterpret_cast<const char*>(p), sizeof *p); }, v);
            out.push_back(b);
        }
    }
    return out;
}

void machine() {
    processcount = 4;
    processclass[1] = 2;
    processclass[2] = 1;
    processclass[3] = 3;
    processclass[4] = 6;
}

// Values that no rule of the reader changes, with awkward floats.
void oddvalues() {
    float f = 0.1f;
    for (const pathvalue& v : mainrecordvalues()) {
        if (auto p = std::get_if<float*>(&v)) **p = (f *= 1.37f);
        if (auto p = std::get_if<int16_t*>(&v)) **p = 2;
    }
    ramplength = 37;
    tagmode = 3;
    discrete = 1;
    sameasexternal = 0;
    entrytypeinternal = 3;
    entryangleinternal = 1.0f / 3.0f;
    entrylengthinternal = 1e-7f;
    exittypeinternal = 2;
    exitangleinternal = 123456.79f;
    exitlengthinternal = 3.4e38f;
    leadradiusinternal = -2.5e-20f;
    routerdepth = 0.3f;
    bridgewidth = 12.7f;
    bridgeentry = 1.1f;
    bridgetype = 6;
    tabheight = 2.2f;
    tabspacing = 333.3f;
    flareradius = 0.1 + 0.2;
    selectedcount = 3;
    selectedprocesses[1] = 3;
    selectedprocesses[2] = 1;
    selectedprocesses[3] = 2;
    processkerf[1] = -1;
    processkerf[3] = 1;
    processside[1] = 1;
    processside[2] = -1;
    pathdescription = "Plasma, 12 mm";
}

}  // namespace

TEST(PathSettingsFile, RoundTripIsBitExact) {
    folder f;
    machine();
    oddvalues();
    auto before = bits();
    auto kerf = processkerf;
    auto side = processside;
    pathfilename = f.path("ROUND.PTH");
    quietflag = 1;
    savepathdefaults();
    ASSERT_EQ(statusflag, 0);
    EXPECT_EQ(quietflag, 0);
    resetpathsregisters();
    machine();
    pathfilename = f.path("ROUND.PTH");
    readpathdefaults();
    EXPECT_EQ(bits(), before);
    EXPECT_EQ(flareradius, 0.1 + 0.2);
    EXPECT_EQ(selectedcount, 3);
    EXPECT_EQ(selectedprocesses[1], 3);
    EXPECT_EQ(processkerf, kerf);
    EXPECT_EQ(processside, side);
    EXPECT_EQ(pathdescription, "Plasma, 12 mm");
}

TEST(PathSettingsFile, LayoutOfTheLines) {
    folder f;
    machine();
    pathfilename = f.path("LAYOUT.PTH");
    quietflag = 1;
    savepathdefaults();
    std::string text = readfile(pathfilename);
    EXPECT_EQ(text.rfind("0\r\n\"\"\r\n1,1,10,0,-1,1,0,1,5,2,0.2,", 0), 0u);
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
             EXPECT_EQ(selectedcount, 0);
             EXPECT_EQ(entrytype, 2);
             EXPECT_EQ(exitlength, 7.5f);  // a record of 7 fields: the exit length takes the entry length
         }},
        {"0\r\n\"\"\r\n1,1,10,0,-1,-3,0,-2,5,2,.2,1,1,1,45,45,5,-1,1,2,1,1,5,10,0,0,0,1,-4\r\n 1 \r\ntext\r\n\"\"\r\n-1,-2,90,10,1,45,5,0\r\n",
         [] {
             EXPECT_EQ(tagmode, 0);
             EXPECT_EQ(nestsweep, 1);
             EXPECT_EQ(internalsweep, 1);
             EXPECT_EQ(outlinemode, 0);
             EXPECT_EQ(sameasexternal, 1);
             EXPECT_EQ(entrytypeinternal, 2);
             EXPECT_EQ(processkerf[1], 1);
             EXPECT_EQ(contourgap, 0.2f);
         }},
        {"2\r\n 3 , 1 , 4 \r\n", [] {
             EXPECT_EQ(selectedcount, 2);
             EXPECT_EQ(selectedprocesses[2], 1);
         }},
        {"5\r\n", [] { EXPECT_EQ(selectedcount, 0); }},
    };
    for (auto& c : cases) {
        resetpathsregisters();
        machine();
        std::ofstream(name, std::ios::binary) << c.content;
        pathfilename = name;
        readpathdefaults();
        c.check();
    }
    // Ramp length rounds to a whole number; processes of other classes get no kerf.
    resetpathsregisters();
    machine();
    std::string main = "1";
    for (int k = 2; k <= 59; ++k) main += k == 53 ? ",12.6" : ",1";
    std::ofstream(name, std::ios::binary) << "0\r\n\"\"\r\n" << main << "\r\n 1 , 1 , 1 , 1 \r\n";
    pathfilename = name;
    readpathdefaults();
    EXPECT_EQ(ramplength, 13);
    EXPECT_EQ(processkerf[1], 1);
    EXPECT_EQ(processkerf[2], 0);
    EXPECT_EQ(processkerf[4], 1);
}

TEST(PathSettingsFile, NestingProgramAlwaysDiscrete) {
    folder f;
    nestmode = 1;
    std::string main = "1";
    for (int k = 2; k <= 59; ++k) main += k == 22 ? ",0" : ",1";
    pathfilename = f.path("D.PTH");
    std::ofstream(pathfilename, std::ios::binary) << "0\r\n\"\"\r\n" << main << "\r\n";
    readpathdefaults();
    EXPECT_EQ(discrete, 1);
    EXPECT_EQ(sweepcode, 3);
}

TEST(PathSettingsFile, MissingFileKeepsTheBlock) {
    folder f;
    kerfwidth = 3;
    pathfilename = f.path("NONE.PTH");
    readpathdefaults();
    EXPECT_EQ(kerfwidth, 3);
}

TEST(PathSettingsFile, FileNames) {
    folder f;
    machinecount = 0;
    pathfilename.clear();
    setpathfilename();
    EXPECT_EQ(pathfilename, homedir + "OSTREL.PTH");
    nestmode = 1;
    pathfilename.clear();
    setpathfilename();
    EXPECT_EQ(pathfilename, homedir + "NEST.PTH");
    for (const char* kept : {"D:X.PTH", "A/B.PTH"}) {
        pathfilename = kept;
        setpathfilename();
        EXPECT_EQ(pathfilename, kept);
    }
    pathfilename = "X.PTH";
    setpathfilename();
    EXPECT_EQ(pathfilename, homedir + "X.PTH");
}

TEST(PathSettingsFile, WriteFailureKeepsTheOldFile) {
    folder f;
    std::filesystem::create_directories(f.path("BUSY.PTH"));
    pathfilename = f.path("BUSY.PTH");
    quietflag = 1;
    savepathdefaults();
    EXPECT_EQ(statusflag, 1);
    EXPECT_EQ(quietflag, 1);
    EXPECT_TRUE(std::filesystem::is_directory(f.path("BUSY.PTH")));
}

TEST(PathSettingsFile, SaveAndRestoreCommands) {
    folder f;
    machine();
    kerfwidth = 1.5f;
    headlessui().queue(Answer::withtext(f.path("MINE")));
    savepathsettings();
    EXPECT_EQ(pathfilename, f.path("MINE.PTH"));
    ASSERT_TRUE(std::filesystem::exists(f.path("MINE.PTH")));
    kerfwidth = 0;
    headlessui().queue(Answer::withtext(f.path("MINE.PTH")));
    restorepathsettings();
    EXPECT_EQ(kerfwidth, 1.5f);
}

TEST(PathSettingsFile, DefaultsInInches) {
    inchinput = 1;
    unitfactor = 25.4f;
    setpathdefaults();
    EXPECT_EQ(entrylength, 0.5f * 25.4f);
    EXPECT_EQ(prepierceradius, 2 * 25.4f);
    EXPECT_EQ(stitchwidth, 0.5f);
    EXPECT_EQ(partstart, -1);
    EXPECT_EQ(ramplength, 50);
}

TEST(PathSettings, InitClearsTheBridgeValues) {
    folder f;
    flareradius = 4;
    tabheight = 2;
    contourgap = 0;
    pathfilename = f.path("NONE.PTH");
    initpathsettings();
    EXPECT_EQ(flareradius, 0);
    EXPECT_EQ(tabheight, 0);
    EXPECT_EQ(contourgap, 2 * gaptolerance);
}
