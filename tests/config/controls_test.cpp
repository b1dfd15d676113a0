/*
 * Checks the naming and range check of control types, the expansion of control characters, the
 * unit factors and the program number file. Apart from checkcontroltype(), the functions take
 * their input from the globals settings, cfg and core and leave their results there, so a test
 * sets fields, calls and reads back. Only the program number test needs files, hence its
 * ConfigFolder fixture.
 */
#include "configfixture.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "config/settings.h"

namespace cnc {
namespace {

TEST(ControlName, NamesOfTheTypes) {
    struct Case {
        int16_t type;
        const char* controlfile;
        const char* name;
    };
    // The control file name counts for type 0 alone, whatever its case: BURNY.DAT with type -1
    // still gives ESSI, the name that type 51 gets too.
    const Case cases[] = {
        {0, "CONTROL.DAT", "ESSI"},        {0, "BURNYCTL.DAT", "BURNY ESSI"}, {0, "burny.dat", "BURNY ESSI"},
        {1, "", "ANCA 200"},              {3, "", "Laser Lab"},              {10, "", "CM56/CM100"},
        {15, "", "Cincinatti"},           {19, "", "Laser Lab 32"},          {24, "", "FICHEP"},
        {33, "", "FANUC FABRICATOR"},     {40, "", "CR ELECTRONIQUE"},       {42, "", "TRUMPF"},
        {45, "", "E.C.S"},                {50, "", "KOIKE FANUC"},           {51, "", "ESSI"},
        {-1, "BURNY.DAT", "ESSI"},
    };
    for (const auto& c : cases) {
        settings.currentcontrol = c.type;
        settings.controlfilename = c.controlfile;
        controlname();
        EXPECT_EQ(settings.controllername, c.name) << c.type;
        EXPECT_EQ(core.strreg, c.name) << c.type;
    }
}

TEST(ControlName, NameFromTheSetupStaysUntilTheSetupIsReadAgain) {
    settings.currentcontrol = 2;
    settings.controllername = "MY PLASMA";
    // While this flag is set, controlname() keeps the given name and just copies it to
    // core.strreg; setsetupdefaults() ends that.
    settings.controllernamefixed = 1;
    controlname();
    EXPECT_EQ(settings.controllername, "MY PLASMA");
    EXPECT_EQ(core.strreg, "MY PLASMA");
    setsetupdefaults();
    controlname();
    EXPECT_EQ(settings.controllername, "FANUC");
}

TEST(ControlType, OnlyZeroToFifty) {
    // The fraction is not simply cut off: 49.6 passes, but 50.6 is refused although its whole part
    // is 50.
    for (double ok : {0.0, 12.0, 50.0, 49.6}) EXPECT_TRUE(checkcontroltype(ok)) << ok;
    core.statusflag = 0;
    for (double bad : {-1.0, 51.0, 50.6, 100.0, 1e9}) {
        // Cleared on each pass, so every bad value has to raise the flag itself.
        core.statusflag = 0;
        EXPECT_FALSE(checkcontroltype(bad)) << bad;
        EXPECT_EQ(core.statusflag, 1) << bad;
    }
    EXPECT_TRUE(headlessui().logged("Unknown CONTROL # 51 in SETUP.DAT="));
}

TEST(ExpandControlChars, Names) {
    // Number codes are decimal. Code 60 is "<" itself, so "<60>CR>" first becomes "<CR>" and then
    // a carriage return. An unclosed or empty pair of brackets stays as typed.
    const std::pair<std::string, std::string> cases[] = {
        {"START<CR><LF>", "START\r\n"},
        {"<LF><CR>", "\n\r"},
        {"<ESC>X", "\x1bX"},
        {"<27>x", "\x1bX"},
        {"<7>", "\x07"},
        {"A<sp>B", "A B"},     // the space name is matched whatever its case
        {"<STOP><CR>", "<STOP><CR>"},  // a long name ends the expansion
        {"<CR", "<CR"},
        {"X<", "X<"},
        {"<>", "<>"},
        {"<300>Y", "<300>Y"},  // no character for the code: left as it stands
        {"<60>CR>", "\r"},     // the new "<" is searched again from its own place
        {"%<CR> Ca=lower<LF>", "%\r Ca=lower\n"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        core.qntext = in;
        expandcontrolchars();
        EXPECT_EQ(core.qntext, out) << in;
    }
}

TEST(UnitLabels, InchAndMetric) {
    settings.inchinput = 1;
    setunitlabels();
    EXPECT_FLOAT_EQ(settings.unitfactor, 25.4f);
    EXPECT_EQ(cfg.lengthlabel + cfg.weightlabel + cfg.arealabel + cfg.longlabel + cfg.tonnagelabel + cfg.densitylabel + cfg.speedlabel,
              " in lb ft2 ft tons lb/ft3 ft/min");
    EXPECT_FLOAT_EQ(cfg.lengthscale, 25.4f);
    EXPECT_FLOAT_EQ(cfg.densityfactor, 16.01572f);
    EXPECT_FLOAT_EQ(cfg.weightfactor, 0.4535147f);
    EXPECT_FLOAT_EQ(cfg.tonnagefactor, 907.0295f);
    EXPECT_FLOAT_EQ(cfg.areafactor, 0.09290304f);
    EXPECT_FLOAT_EQ(cfg.longfactor, 12);
    EXPECT_FLOAT_EQ(cfg.areadivisor, 1);
    // A foot in millimetres, 12 * 25.4; areamm is its square, and speedfactor is 304.8 / 60, from
    // feet a minute to millimetres a second.
    EXPECT_FLOAT_EQ(cfg.longmm, 304.8f);
    EXPECT_FLOAT_EQ(cfg.areamm, 304.8f * 304.8f);
    EXPECT_FLOAT_EQ(cfg.speedfactor, 5.08f);
    setunitfactors();
    EXPECT_FLOAT_EQ(cfg.dbareafactor, 10.75f);
    EXPECT_FLOAT_EQ(cfg.dbweightfactor, 2.205f);

    // Runs on the inch values left above, so it also shows that the metric ones replace them.
    settings.inchinput = 0;
    setunitlabels();
    EXPECT_FLOAT_EQ(settings.unitfactor, 1);
    EXPECT_EQ(cfg.lengthlabel + cfg.weightlabel + cfg.arealabel + cfg.longlabel + cfg.tonnagelabel + cfg.densitylabel + cfg.speedlabel,
              " mm kg m2 m tonnes kg/m3 m/min");
    EXPECT_FLOAT_EQ(cfg.tonnagefactor, 1000);
    EXPECT_FLOAT_EQ(cfg.longmm, 1000);
    EXPECT_FLOAT_EQ(cfg.areamm, 1000000);
    EXPECT_FLOAT_EQ(cfg.speedfactor, 16.66667f);
    setunitfactors();
    EXPECT_FLOAT_EQ(cfg.dbareafactor, 0.000001f);
    EXPECT_FLOAT_EQ(cfg.dbweightfactor, 0.001f);
}

TEST_F(ConfigFolder, ProgramNumberFile) {
    // No PNUM exists yet, and numbering starts at 1. Otherwise the next number is one above that
    // in the file, read up to the comma: 1234 gives 1235.
    readpnum();
    EXPECT_EQ(cfg.nextpnum, 1);
    EXPECT_EQ(cfg.pnumfilename, root + "PNUM");
    write("PNUM", "1234,PART7\r\n");
    readpnum();
    EXPECT_EQ(cfg.nextpnum, 1235);
    // An empty file gives no number, so the count goes on from the one in memory, 40 to 41,
    // without an error status.
    write("PNUM", "");
    cfg.nextpnum = 40;
    readpnum();
    EXPECT_EQ(cfg.nextpnum, 41);
    EXPECT_EQ(core.statusflag, 0);
    // With a machine configured, PNUM comes from the machine's folder, though the empty one in the
    // root is still there.
    settings.machinecount = 1;
    core.machinedir = root + "M1/";
    write("M1/PNUM", "77");
    readpnum();
    EXPECT_EQ(cfg.pnumfilename, root + "M1/PNUM");
    EXPECT_EQ(cfg.nextpnum, 78);
}

}  // namespace
}  // namespace cnc
