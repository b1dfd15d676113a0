// Code templates of the drilling, tapping and bevel-head dialects, the piece time, the V and
// LST variables, the header's plate and nest lines and the controller-name variants.
#include "ncfixture.h"

#include "exchange/camfile.h"
#include "nc/pipedata.h"
#include "nctools/nceditor.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

#include <algorithm>

namespace cnc {
namespace {

using lines_t = std::vector<std::string>;

class ToolTemplates : public NcFolder {
protected:
    void SetUp() override {
        NcFolder::SetUp();
        core.DWG1.thickness = 10;
        core.DWG1.kerf = 1.5f;
        settings.decimalplaces = 2;
        nc.ncwords.drilldiameter = 8;
        nc.ncwords.tool = 3;
        // One DXF layer with a drilled hole and a tap in the drill and tap table.
        nc.dxflayercount = 1;
        nc.dxflayertable[1].name = "HOLES";
        nc.layerrow = 1;
        cfg.taptable[1] = taprecord{1, 4, 6.8f, "", 1.5f, "M8X1.5"};
        cfg.tapcount = 1;
    }
    float diameter = 8;  // the hole's diameter; a table drill replaces it by the drill's
    std::string fill(int16_t type, int16_t kind, const std::string& line) {
        settings.currentcontrol = type;
        nc.holekind = kind;
        nc.stationcount = type == 41 ? 50 : 9;
        nc.ncwords.drilldiameter = diameter;
        nc.controlsettings.fabricatorvalues = {0, 0, 0, 14.29f, 10};
        uis.strreg2 = line;
        fillcodes();
        return uis.strreg2;
    }
};

// Tool words by control type and hole kind; no feed table is loaded, so the feeds are 0 and
// the kerf is the drawing's.
TEST_F(ToolTemplates, DrillAndTapToolsByControlType) {
    struct row {
        int16_t type, kind;
        const char* line;
        const char* expected;
        const char* description;
    };
    const row cases[] = {
        // Plain hole: depth is thickness + 10, the kerf is value 2.
        {23, 0, "G82ANNBXXCXXENNGNNFNN", "G82A0B1.5C20.E0G0F0", "( STATION #3 8.  )"},
        // Table drill: depth thickness + 17.
        {23, 1, "G82CXX", "G82C27.", "( STATION #3 DRILL 6.8 )"},
        // Tap: the pitch as value 2, depth less 5, cycle 3, value 6 is 1.
        {23, 2, "G32BXXCXXENNGNN", "G32B1.5C22.E3G1", "( STATION #3 TAP M8X1.5 )"},
        // Type 33: depth thickness + 22, the cycle 82 or 84, station 20 - 3.
        {33, 0, "G65BXXCXXDXXEXXHXXFNNJNN", "G65B1.5C.2D32.E0.H0.F7J82", "( STATION #8 8.  )"},
        {33, 2, "G65JNN", "G65J84", "( STATION #8 TAP M8X1.5 )"},
        // Type 11: station as type 33 (+10), a tap turns 10197 into 10199.
        {11, 2, "TNN 10197", "T13 10199", "( STATION #4 TAP M8X1.5 )"},
        {11, 1, "TNN 10197", "T13 10197", "( STATION #4 DRILL 6.8 )"},
        // Type 41: T words become D words; a tap writes its text.
        {41, 0, "G81TXX", "G81D8.00", "DRILL 8.00"},
        {41, 2, "G84TXX", "G84T M8X1.5", "TAP M8X1.5"},
    };
    for (const row& c : cases) {
        nc.currenttool = toolrecord{};
        EXPECT_EQ(fill(c.type, c.kind, c.line), c.expected) << c.type << " " << c.line;
        EXPECT_EQ(nc.currenttool.description, c.description) << c.type << " " << c.line;
    }
    EXPECT_EQ(nc.tooldescriptions[3], "( STATION #4 DRILL 6.8 )");
}

TEST_F(ToolTemplates, DrillNotInTheTableIsReported) {
    diameter = 9;
    EXPECT_EQ(fill(23, 1, "G82CXX"), "G82C27.");
    EXPECT_TRUE(headlessui().logged("Drill diameter 9. not found in tap table HOLES"));
}

TEST_F(ToolTemplates, Type11CycleWords) {
    settings.decimalplaces = 1;
    nc.currenttool.values = {0, 1200, 300.7f, 25, 0, 0, 0};
    EXPECT_EQ(fill(11, 0, "G55 A40 A41 A42 A43 A44 A45 A46"), "G55 A1200. A300 A73 A1 A25. A.5 A5.");
    EXPECT_EQ(fill(11, 2, "G55 A45 A46"), "G55 A0. A0.");
}

TEST_F(ToolTemplates, KerfRegisterFromTheStartTool) {
    nc.processcount = 1;
    nc.processname[1] = "PLASMA";
    nc.startcode[1] = "M65 T0 T12";
    nc.currentprocess = 1;
    EXPECT_EQ(fill(23, 0, "G41HNN"), "G41H12");
    EXPECT_NE(fill(23, 0, "G42HNN"), "G42H12");
    cfg.g42toolvariant = 1;
    EXPECT_EQ(fill(23, 0, "G42HNN"), "G42H12");
    nc.ncwords.textangle = static_cast<float>(core.pi / 2);
    EXPECT_EQ(fill(23, 0, "G32CXX"), "G32C90.");
}

TEST_F(ToolTemplates, ToolChangerReloadOfType33) {
    machine(33, "");
    const lines_t l = linesof([&] {
        nc.ncwords.tool = 12;
        EXPECT_EQ(fill(33, 0, "TNN"), "T17");
        EXPECT_EQ(fill(33, 0, "TNN"), "T17");
        nc.ncwords.tool = 4;
        EXPECT_EQ(fill(33, 0, "TNN"), "T16");
    });
    EXPECT_EQ(l, (lines_t{"T0", "M0", "(*** RELOAD TOOL CHANGER)"}));
}

TEST_F(ToolTemplates, HeadAngles) {
    struct row {
        int16_t type;
        float angle;
        const char* line;
        const char* expected;
    };
    const row cases[] = {
        {44, 30, "G1ALXX", "G1AL30."},
        {44, 60, "G1ALXX", "G1AL45."},  // limited to the largest tilt
        {48, -20, "G1AXX", "G1A-20."},
        {48, 20, "G1AXXLXX", "G1A20.L20."},  // thickness 10, at least 20
        {46, 30, "G1AXX", "G1A-30."},         // written negated, no thickness word
        {23, 25, "M60DXX", "M60D25."},        // the head angle of this dialect is its D word
        {23, -25, "M60DXXLXX", "M60D-25.L20."},
    };
    for (const row& c : cases) {
        nc.ncwords.bevelangle = c.angle;
        EXPECT_EQ(fill(c.type, 0, c.line), c.expected) << c.type << " " << c.angle;
    }
    cfg.negatedhead = 1;
    nc.ncwords.bevelangle = 30;
    EXPECT_EQ(fill(44, 0, "G1ALXX"), "G1AL-30.");
    cfg.negatedhead = 0;
    cfg.bcheadcontroller = 1;
    cfg.bcheadzero = 5;
    nc.currentbevelrotation = static_cast<float>(core.pi / 2);
    EXPECT_EQ(fill(41, 0, "G1BXXCXX"), "G1B-35.00C-85.00");
    cfg.maxbeveltilt = 20;
    EXPECT_EQ(fill(44, 0, "G1ALXX"), "G1AL15.");
}

TEST_F(ToolTemplates, PieceTimeIsAskedOnce) {
    cfg.piecetimefile = 1;
    headlessui().queue(Answer::withnumber(2.5));
    EXPECT_EQ(fill(2, 0, "G04PXX"), "P2500G04");
    EXPECT_EQ(fill(2, 0, "G04PXX"), "P2500G04");
    nc.piecetimeasked = 0;
    headlessui().queue(Answer::cancel());
    EXPECT_EQ(fill(2, 0, "G04PXX"), "G04PXX");
}

TEST_F(ToolTemplates, VariableEntityAndLstVariables) {
    EXPECT_EQ(fill(4, 0, "#V1=XX"), "#V1=XX");  // no variable entity
    nc.variableentity = 7;
    EXPECT_EQ(fill(4, 0, "#V1=XX E NN"), "#V1=0 E 7");
    EXPECT_EQ(fill(2, 0, "#V1=XX"), "#V1=XX");  // other types have no V variables
    // Control type 42: counters above the least thickness, else reset and stop.
    core.DWG1.material = "MILD STEEL";
    nc.lstcounters = {3, 10, 100, 100, 100};
    EXPECT_EQ(fill(42, 0, "C=@120NN"), "C=3");
    core.DWG1.thickness = 6;
    EXPECT_EQ(fill(42, 0, "C=@120NN"), "C=@120NN");
    EXPECT_FLOAT_EQ(nc.lstcounters[0], 1);
    EXPECT_EQ(fill(2, 0, "M@101XX"), "M@101XX");
    EXPECT_EQ(fill(42, 0, "V=@101XX"), "V=1.");
}

class EssiBevel : public NcFolder {
protected:
    std::string fill(const std::string& line, int16_t type = 0) {
        settings.currentcontrol = type;
        uis.strreg2 = line;
        fillcodes();
        return uis.strreg2;
    }
};

TEST_F(EssiBevel, HeadValuesOfTheBevelDefinition) {
    nc.ncwords.bevelangle = 30;
    EXPECT_EQ(fill("120+NN"), "120+300");
    EXPECT_EQ(fill("121+NN"), "121+0");
    cfg.negatedhead = 1;
    EXPECT_EQ(fill("122+NN"), "122-300");
    // A definition row for path 1: each head's angle with its height (top: angle value 2,
    // height value 4; bottom: angle value 3, height value 7), a head without an angle all 0.
    core.DWG1.bevels.redim(2);
    core.DWG1.bevels[1].values[8] = 2;
    float* v = core.DWG1.bevels[2].values;
    v[1] = 12;   // top angle
    v[2] = -30;  // bottom angle
    v[3] = 4.5f; // top height
    v[4] = 900;  // feed: never a head value
    v[6] = 6;    // bottom height
    pth.curpath = 1;
    EXPECT_EQ(fill("120+NN"), "120+120");
    EXPECT_EQ(fill("121+NN"), "121+45");
    EXPECT_EQ(fill("122+NN"), "122-300");
    EXPECT_EQ(fill("123+NN"), "123+60");
    v[2] = 0;
    EXPECT_EQ(fill("122+NN"), "122+0");
    EXPECT_EQ(fill("123+NN"), "123+0");
}

TEST_F(EssiBevel, CancelledBevelFeedDropsTheProgram) {
    machine(0, "");
    nc.processcount = 1;
    nc.processname[1] = "BEVEL";
    nc.processclass[1] = 3;
    nc.currentprocess = 1;
    nc.bevelheads = 1;
    core.DWG1.thickness = 10;
    bareopen();
    headlessui().queue(Answer::cancel());
    EXPECT_EQ(fill("39+NN"), "");
    EXPECT_EQ(core.statusflag, 1);
    close();
    EXPECT_FALSE(std::filesystem::exists(root + "PART.NC"));
    headlessui().queue(Answer::withnumber(900));
    EXPECT_EQ(fill("39+NN"), "39+900");
}

// The ESSI bevel control with weld preparation has its bevel head: the feed line of a bevel
// process takes the bevel feed, asked for where the table has none. Without weld preparation
// the line is the plain feed.
TEST_F(EssiBevel, WeldPreparationTakesTheBevelFeed) {
    for (int16_t weldprep : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "weld preparation " << weldprep);
        machine(43, "");
        nc.processcount = 1;
        nc.processname[1] = "BEVEL";
        nc.processclass[1] = 3;
        nc.currentprocess = 1;
        nc.bevelheads = 0;
        settings.weldprepmode = weldprep;
        core.DWG1.thickness = 10;
        nc.feedrate = 0;
        bareopen();
        if (weldprep) headlessui().queue(Answer::withnumber(900));
        EXPECT_EQ(fill("39+NN", 43), weldprep ? "39+900" : "39+0");
        EXPECT_TRUE(headlessui().scriptempty());
        close();
    }
    settings.weldprepmode = 0;
}

class HeaderLines : public NcFolder {
protected:
    lines_t header(int16_t type) {
        machine(type, "");
        return linesof([] { ncheader(); });
    }
    static bool holds(const lines_t& l, const std::string& line) { return std::find(l.begin(), l.end(), line) != l.end(); }
};

TEST_F(HeaderLines, NestPlateTorchesAndTime) {
    nc.nestprogram = 1;
    nest.nestnames.nestnotes = "FIRST\r\nSECOND";
    settings.platelength = 3000;
    settings.platewidth = 1500;
    settings.nesttorches = 2;
    settings.torchsheetwidth = 750;
    nest.nestcuttime = 330;
    settings.neststartcorner = 1;
    const lines_t l = header(2);
    for (const char* line : {"( NOTES FIRST )", "( NOTES SECOND )", "( PLATE 3000. 1500. MM  )", "( TORCHES  2 )",
                             "( SPACING 750. MM )", "( TIME  5 MIN 30 SEC )"})
        EXPECT_TRUE(holds(l, line)) << line;
}

TEST_F(HeaderLines, NestLoopNotesAndDatabasePlate) {
    nc.nestprogram = 1;
    core.nestmode = 1;
    nest.nestnames.nestnotes = "SINGLE";
    nest.nestnames.multinotes = "ONE\r\nTWO";
    core.DWG1.thickness = 10;
    settings.platelength = 3000;
    settings.platewidth = 1500;
    nest.curnest.platename = "REM (7)";
    nest.curnest.originx = 12.5f;
    nest.curnest.originy = 40;
    nest.curnest.dbentry = 17;
    nest.curplate = 2;
    settings.platedbmode = 2;
    settings.neststartcorner = 1;
    const lines_t l = header(2);
    const auto at = [&](const char* line) { return std::find(l.begin(), l.end(), std::string(line)) - l.begin(); };
    // The multi-line notes follow the thickness; the single notes stay where the job is.
    EXPECT_LT(at("( NOTES SINGLE )"), at("( THICKNESS 10. MM. )"));
    EXPECT_LT(at("( THICKNESS 10. MM. )"), at("( NOTES ONE )"));
    EXPECT_EQ(at("( NOTES ONE )") + 1, at("( NOTES TWO )"));
    EXPECT_TRUE(holds(l, "( PLATE 3000. 1500. MM  \"REM [7]\" 12.5  40. LUMETRADB 17 2 )")) << testing::PrintToString(l);
    // Outside the nesting program's loop: no second notes block and no database numbers.
    core.nestmode = 0;
    const lines_t cad = header(2);
    EXPECT_FALSE(holds(cad, "( NOTES ONE )"));
    EXPECT_TRUE(holds(cad, "( PLATE 3000. 1500. MM  \"REM [7]\" 12.5  40. )")) << testing::PrintToString(cad);
    nest.curnest = workingnestrecord();
}

TEST_F(HeaderLines, PlateLinesByControlType) {
    settings.platewidth = 1500;
    settings.platelength = 3000;
    settings.neststartcorner = 3;
    EXPECT_TRUE(holds(header(2), "( PLATE -3000. -1500. MM  )"));
    settings.absoluteoutput = 1;
    const lines_t l40 = header(40);
    for (const char* line : {"& ORIGIN = TOP RIGHT", "& ABSOLUTE", "& METRIC", "& SHEET LENGTH X WIDTH=3000. X 1500."})
        EXPECT_TRUE(holds(l40, line)) << line;
    settings.neststartcorner = 0;
    settings.axesturn = 1;
    const lines_t l4 = header(4);
    EXPECT_TRUE(holds(l4, "( PLATE -1500. 3000. MM ")) << l4.size();
    EXPECT_TRUE(holds(l4, "( ROTATED AXES  X = 3000. Y =1500."));
}

TEST_F(HeaderLines, PipeDiameterInFeetAndInches) {
    exch.pipeoutput = 1;
    settings.inchoutput = 1;
    settings.unitfactor = 25.4f;
    nc.pipediameter = 30 * 25.4f;
    cfg.lengthlabel = " in";
    const lines_t l = header(2);
    const auto line = std::find_if(l.begin(), l.end(), [](const std::string& t) { return t.rfind("( DIAMETER", 0) == 0; });
    ASSERT_NE(line, l.end());
    EXPECT_EQ(*line, "( DIAMETER  30 IN 2' 6\" IN )");
}

TEST_F(HeaderLines, Type24ShowsTheProgramInTheListWindow) {
    machine(24, "/CLOSING STATEMENTS/\nM30\n");
    bareopen();
    put("G1X5");
    close();
    EXPECT_EQ(nc.nclistshown, 1);
    EXPECT_TRUE(nclistform().visible);
    EXPECT_NE(nclistform().ncdata.text.find("G1X5\r\n"), std::string::npos);
}

TEST(ControllerWords, VariantsFromTheControllerNameAndVersion) {
    struct row {
        const char* name;
        const char* file;
        const char* version;
        std::function<int()> value;
    };
    const row cases[] = {
        {"FANUC RELBEVEL", "CONTROL.DAT", "", [] { return cfg.relativebevel + 10 * cfg.versionbevel; }},
        {"x", "CONTROL.DAT", "3.7 BEVEL", [] { return cfg.relativebevel + 10 * cfg.versionbevel; }},
        {"FANUCNTC", "CONTROL.DAT", "", [] { return static_cast<int>(cfg.threepointarcs); }},
        {"NOHEAD NOUNITS", "CONTROL.DAT", "", [] { return cfg.noprogramhead + 10 * cfg.nounitsmodes; }},
        {"G40RAPID", "CONTROL.DAT", "", [] { return static_cast<int>(cfg.compensationrapid); }},
        {"bchead90 neghead", "CONTROL.DAT", "", [] { return static_cast<int>(cfg.bcheadzero) + 1000 * cfg.negatedhead; }},
        {"MAXTILT30", "CONTROL.DAT", "", [] { return static_cast<int>(cfg.maxbeveltilt); }},
        {"", "PTIME.DAT", "", [] { return static_cast<int>(cfg.piecetimefile); }},
    };
    const int expected[] = {1, 10, 1, 11, 1, 1090, 30, 1};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        settings.controllername = cases[i].name;
        settings.controlfilename = cases[i].file;
        settings.setupversiontext = cases[i].version;
        controllerwords();
        EXPECT_EQ(cases[i].value(), expected[i]) << cases[i].name;
    }
}

}  // namespace
}  // namespace cnc
