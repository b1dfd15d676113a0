// The dialect builders driven through the Build dispatcher: each case writes a small program
// into a bare NC file and checks its lines one by one.
#include <cmath>

#include "ncfixture.h"
#include "nc/pipedata.h"
#include "ncread/ncread.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ui/uistate.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

using lines_t = std::vector<std::string>;

// The builders read the globals nc, core, settings and cfg, so the cases work by setting these and
// then asking for output. SetUp restores just three of them. That is why many tests put switches,
// cfg flags and modes back by hand at their end.
class Builders : public NcFolder {
protected:
    // The base set-up runs first, so these three values are the ones a test starts from: one
    // decimal, millimetres unscaled, incremental words. A test that leaves absoluteoutput at 1
    // does no harm, because the next one passes through here.
    void SetUp() override {
        NcFolder::SetUp();
        settings.decimalplaces = 1;
        settings.ncfactor = 1;
        settings.absoluteoutput = 0;
    }
    // A bare program of the control type; `body` makes the Build requests.
    template <class F>
    lines_t program(int16_t type, F&& body, const std::string& control = "") {
        // The machine is set up before the body runs, and the body runs inside linesof while the
        // program is open. Decimal places and switch values set in the body are therefore what the
        // builder sees.
        machine(type, control);
        return linesof(body);
    }
    // Fills the globals that a build request consists of, then runs step 3, which writes it.
    // Everything must be in place before buildnc. nc.modalmotion is not touched here, so the
    // motion helpers set it first, and nc.codenumber stays with the caller.
    static void request(const char* letter, int16_t number, int16_t kind, vector2 p = {}, vector2 q = {}, int16_t dir = 0) {
        nc.motionword = letter;
        nc.motionnumber = number;
        nc.movekind = kind;
        core.preg = p;
        core.qreg = q;
        core.ic = dir;
        buildnc(3);
    }
    static void rapid(float x, float y) {
        nc.modalmotion = 0;
        request("G", 0, 2, {x, y});
    }
    // The move is an offset from the current position: after a rapid of 10,5 a cut of 10,0 ends at
    // 20,5, as the absolute cases show.
    static void cut(float x, float y) {
        nc.modalmotion = 1;
        request("G", 1, 2, {x, y});
    }
    // Both p and q are offsets from the start of the arc: p is the end, q the centre. So p {20, 0}
    // with q {10, 0} is a half circle of radius 10, and p {0, 0} is a full circle. A dir of -1
    // asks for G2, any other value for G3.
    static void arc(vector2 p, vector2 q, int16_t dir) {
        nc.modalmotion = 1;
        request("G", dir == -1 ? 2 : 3, 5, p, q, dir);
    }
    // Kind 0 marks a word without motion. The default p, q and dir also clear what an earlier move
    // left in core.preg, core.qreg and core.ic.
    static void code(const char* letter, int16_t number) { request(letter, number, 0); }
    std::string shown() const { return headlessui().usermsg; }
};

// ---------------------------------------------------------------- number texts

TEST_F(Builders, GenericCoordinateTexts) {
    // s13 goes into switch 13, which keeps trailing zeros and writes the zero axis as well: 12
    // becomes X12.000Y0.000 instead of X12. alone. Types 13 and 5 drop the point of a whole
    // number, and type 8 writes a zero Y without the switch. The pair 1.2345 and 1.2346 sits on
    // either side of the rounding step at three places.
    const struct {
        int16_t type, places;
        float s13, x;
        const char* line;
    } cases[] = {
        {1, 3, 0, 12.3456f, "G1X12.346"}, {1, 3, 0, 12.3f, "G1X12.3"},   {1, 3, 0, 12, "G1X12."},
        {1, 3, 0, -0.25f, "G1X-.25"},     {1, 3, 0, 1.2345f, "G1X1.234"}, {1, 3, 0, 1.2346f, "G1X1.235"},
        {1, 3, 1, 12, "G1X12.000Y0.000"}, {1, 3, 1, 0.25f, "G1X0.250Y0.000"},
        {13, 2, 0, 12, "G1X12"},          {5, 2, 0, 12, "G1X12"},         {8, 2, 0, 12.5f, "G1X12.5Y0."},
        {14, 1, 0, 12.5f, "G1X125"},      {14, 1, 0, 12, "G1X120"},
        // Type 14 reads tenths: more decimals would move the machine ten times too far.
        {14, 2, 0, 12.26f, "G1X123"},
    };
    for (const auto& c : cases) {
        const lines_t l = program(c.type, [&] {
            // Places and switch are set before steps 0 and 1, so the builder's opening steps
            // already run with the values of this case.
            settings.decimalplaces = c.places;
            nc.controlsettings.switchvalues[13] = c.s13;
            buildnc(0);
            buildnc(1);
            cut(c.x, 0);
        });
        EXPECT_EQ(l, lines_t{c.line}) << c.type << " " << c.x;
        nc.controlsettings.switchvalues[13] = 0;
    }
}

TEST_F(Builders, WordAddressEdgeTable) {
    // At two places 10.005 still gives 10. while 10.006 gives 10.01. A move of 0.004 rounds to
    // nothing on both axes, so not even the G1 is written. An empty text in the table stands for
    // no line at all.
    const struct {
        float x, s13;
        const char* line;
    } cases[] = {{10, 0, "G1X10."},     {10.005f, 0, "G1X10."}, {10.006f, 0, "G1X10.01"},
                 {0.5f, 0, "G1X.5"},    {-0.25f, 0, "G1X-.25"}, {10, 1, "G1X10.00"},
                 {0.5f, 1, "G1X0.50"},  {0.004f, 0, ""}};
    for (const auto& c : cases) {
        const lines_t l = program(2, [&] {
            settings.decimalplaces = 2;
            nc.controlsettings.switchvalues[13] = c.s13;
            buildnc(1);
            cut(c.x, 0);
        });
        // *c.line looks at the first character, so the empty text is compared with an empty list
        // and not with a list holding one empty line.
        EXPECT_EQ(l, *c.line ? lines_t{c.line} : lines_t{}) << c.x;
        nc.controlsettings.switchvalues[13] = 0;
    }
}

TEST_F(Builders, WordAddressMovesAndArcs) {
    // G1 is left out while it stays in force, and an axis that does not move is left out too. The
    // F request adds no line here, yet the cut after it writes G1 again. The arc drops its zero Y
    // but keeps J0.
    EXPECT_EQ(program(2, [] {
                  cut(10, 0);
                  cut(10, 5);
                  code("F", 0);
                  cut(0, 5);
                  arc({20, 0}, {10, 0}, -1);
              }),
              (lines_t{"G1X10.", "X10.Y5.", "G1Y5.", "G2X20.I10.J0."}));
    settings.absoluteoutput = 1;
    // In absolute output both axes are written, even the one that did not move.
    EXPECT_EQ(program(2, [] { cut(10, 0); }), lines_t{"G1X10.Y0."});
    settings.absoluteoutput = 0;
    // Two-digit G words: a repeated G01 goes whole; control type 18 keeps a repeated G00.
    EXPECT_EQ(program(2, [] {
                  nc.controlsettings.switchvalues[14] = 1;
                  cut(1, 0);
                  cut(2, 0);
              }),
              (lines_t{"G01X1.", "X2."}));
    nc.controlsettings.switchvalues[14] = 0;
    EXPECT_EQ(program(18, [] {
                  rapid(1, 0);
                  rapid(2, 0);
              }),
              (lines_t{"G00X1.", "G00X2."}));
}

TEST_F(Builders, WordAddressWords) {
    // The T word comes from the plate thickness on this type and loses its fraction: 12.7 gives
    // T12, not T13. The dwell keeps one decimal, so 2 is written as X2.0.
    core.DWG1.thickness = 12.7f;
    nc.dwelltime = 2;
    nc.codenumber = 5;
    nc.sregister = 1200;
    EXPECT_EQ(program(27, [] {
                  code("M", 5);
                  code("S", 0);
                  code("T", 0);
                  code("G", 4);
                  nc.dwelltime = 1.5f;
                  code("G", 4);
                  code("G", 91);
              }),
              (lines_t{"M05", "S1200", "T12", "G4X2.0", "G4X1.5", "G91"}));
    // G20 and G90 are shown, never written; M98 in a nest only warns.
    EXPECT_EQ(program(2, [&] {
                  // The message is read straight after its request, inside the body, because a
                  // later request can put another text in its place.
                  code("G", 90);
                  EXPECT_EQ(shown(), "G FUNCTION  90");
                  nc.codenumber = 98;
                  code("M", 98);
                  EXPECT_EQ(shown(), "? WARNING subroutine call in nest");
              }),
              lines_t{});
}

TEST_F(Builders, WordAddressOriginByType) {
    // The number asked for is not always the one written: type 2 turns G92 into G50, and type 27
    // turns G98 into G50. A nullptr means the request gives no line, as for G50 on types 21 and
    // 30. The X5.Y6. is the pen position set in the body.
    const struct {
        int16_t type, number;
        const char* line;
    } cases[] = {{21, 92, "G92X5.Y6."}, {21, 50, nullptr}, {32, 98, "G98X5.Y6."}, {2, 92, "G50X5.Y6."},
                 {27, 98, "G50X5.Y6."}, {30, 50, nullptr}};
    settings.absoluteoutput = 1;
    for (const auto& c : cases) {
        const lines_t l = program(c.type, [&] {
            core.penpos = {5, 6};
            code("G", c.number);
        });
        EXPECT_EQ(l, c.line ? lines_t{c.line} : lines_t{}) << c.type << " G" << c.number;
    }
}

TEST_F(Builders, ControlType30WritesDepthBlockBeforeTheMove) {
    // Feed, depth and spindle speed go into a block of their own before the first cut. That block
    // does not stand in for the move's G1, which is written again on the X10. line. The second cut
    // has the same depth and speed, so it gets neither the block nor a G1.
    nc.zdepth = 2.5f;
    nc.sregister = 300;
    EXPECT_EQ(program(30, [] {
                  nc.feedrate = 1500;
                  cut(10, 0);
                  cut(5, 0);
              }),
              (lines_t{"F1500G1Z2.5S300", "G1X10.", "X5."}));
}

// ---------------------------------------------------------------- generic

TEST_F(Builders, GenericWords) {
    // The width of the tool number changes with its size on type 20: 2 gives T02, but 12 gives
    // T0012. Type 13 adds the offset as a D word and drops the fraction of the feed, where type 4
    // keeps it: 1500.25 becomes F1500. on the one and F1500.25 on the other.
    nc.toolnumber = 2;
    EXPECT_EQ(program(20, [] {
                  nc.feedrate = 1500;
                  code("F", 0);
                  code("T", 0);
                  nc.toolnumber = 12;
                  code("T", 0);
              }),
              (lines_t{"F1500.0", "T02", "T0012"}));
    nc.toolnumber = 5;
    nc.tooloffset = 2;
    EXPECT_EQ(program(13, [] {
                  nc.feedrate = 1500.25f;
                  settings.decimalplaces = 2;
                  code("T", 0);
                  code("F", 0);
              }),
              (lines_t{"T5D2", "F1500."}));
    // With toolrapid on, the tool word carries a G0 on the same line.
    cfg.toolrapid = 1;
    nc.toolnumber = 1;
    EXPECT_EQ(program(4, [] {
                  nc.feedrate = 1500.25f;
                  settings.decimalplaces = 2;
                  code("T", 0);
                  code("F", 0);
              }),
              (lines_t{"T01G0", "F1500.25"}));
    cfg.toolrapid = 0;
}

TEST_F(Builders, GenericLaserFeedsKeepTheirValue) {
    // 40000 is more than a signed 16-bit number can hold (32767). Passed through one, it would
    // come out as -25536.
    EXPECT_EQ(program(9, [] {
                  nc.feedrate = 40000;
                  code("F", 0);
              }),
              lines_t{"F40000."});
}

TEST_F(Builders, GenericModalRuleAndShortRapids) {
    // The same incremental cut twice is two real moves, so the second still writes its words and
    // loses just the G1. Type 16 repeats the G1. A rapid of 0.01 rounds to nothing at one decimal
    // and leaves no line.
    EXPECT_EQ(program(1, [] {
                  rapid(1, 1);
                  cut(10, 5);
                  cut(10, 5);
                  rapid(2, 0);
                  rapid(0.01f, 0.01f);
              }),
              (lines_t{"G0X1.Y1.", "G1X10.Y5.", "X10.Y5.", "G0X2."}));
    EXPECT_EQ(program(16, [] {
                  cut(10, 5);
                  cut(10, 5);
              }),
              (lines_t{"G1X10.Y5.", "G1X10.Y5."}));
    // Two-digit G words keep the bare G00 of a rapid too short to show.
    EXPECT_EQ(program(1, [] {
                  // The first short rapid changes the motion from G01 to G00, so the bare word is
                  // written. The second finds G00 already in force and writes nothing.
                  nc.controlsettings.switchvalues[14] = 1;
                  cut(1, 0);
                  rapid(0.01f, 0);
                  rapid(0.01f, 0);
              }),
              (lines_t{"G01X1.", "G00"}));
    nc.controlsettings.switchvalues[14] = 0;
}

TEST_F(Builders, GenericFullCircles) {
    // The end equals the start, so type 1 has nothing to write but the centre. Type 8 writes all
    // four words. Type 19 splits the circle at the far side: 20 out with the centre 10 ahead, then
    // 20 back with the centre 10 behind, the G3 staying in force.
    const vector2 q{10, 0};
    EXPECT_EQ(program(1, [&] { arc({0, 0}, q, 1); }), lines_t{"G3I10."});
    EXPECT_EQ(program(8, [&] { arc({0, 0}, q, 1); }), lines_t{"G3X0.Y0.I10J0."});
    EXPECT_EQ(program(19, [&] { arc({0, 0}, q, 1); }), (lines_t{"G3X20.I10.", "X-20.I-10."}));
    settings.absoluteoutput = 1;
    EXPECT_EQ(program(1, [&] {
                  nc.ncorigin = {};
                  arc({0, 0}, q, -1);
              }),
              lines_t{"G2X0.Y0.I10."});
    settings.absoluteoutput = 0;
}

TEST_F(Builders, GenericThreePointArcs) {
    // The circle is cut as two halves, each given by a middle point (G11) and an end point
    // (G11.1). From 0,0 around 10,0 counter-clockwise the points are 10,-10, then 20,0, then
    // 10,10, then back to 0,0. The words are the steps between them.
    cfg.threepointarcs = 1;
    EXPECT_EQ(program(1, [] {
                  nc.controlsettings.switchvalues[3] = 1;
                  arc({0, 0}, {10, 0}, 1);
              }),
              (lines_t{"G11X10.Y-10.", "G11.1X10.Y10.", "G11X-10.Y10.", "G11.1X-10.Y-10."}));
    nc.controlsettings.switchvalues[3] = 0;
    cfg.threepointarcs = 0;
}

TEST_F(Builders, GenericLeadSegmentAfterARapid) {
    // Switch 2 asks for a straight piece of 2 along the arc after a rapid. On radius 10 that is
    // 0.2 radian, which ends at 10 - 10 cos 0.2 = 0.2 and 10 sin 0.2 = 2.0. The rest of the arc is
    // shortened to match: end 19.8,-2 and centre 9.8,-2. The second arc follows a cut, so it is
    // written whole.
    EXPECT_EQ(program(1, [] {
                  nc.controlsettings.switchvalues[2] = 2;
                  rapid(5, 0);
                  arc({20, 0}, {10, 0}, -1);
                  arc({20, 0}, {10, 0}, -1);
              }),
              (lines_t{"G0X5.", "G1X.2Y2.", "G2X19.8Y-2.I9.8J-2.", "X20.I10."}));
    nc.controlsettings.switchvalues[2] = 0;
}

TEST_F(Builders, GenericGWordsByControlType) {
    // The kerf of 1.5 takes a different form by type: R1.5 and K1.5 give it as it is, D3. gives it
    // doubled, H1 is a fixed register and type 13 writes the bare G41. The dwell likewise changes
    // its letter between X, F and K.
    core.DWG1.kerf = 1.5f;
    const struct {
        int16_t type, number;
        const char* line;
    } cases[] = {
        {1, 41, "G41H1"},   {4, 42, "G42R1.5"}, {5, 41, "G41D3."}, {7, 41, "G41K1.5"}, {13, 41, "G41"},
        {1, 40, "G40"},     {1, 80, "G80"},     {23, 82, nullptr}, {1, 59, nullptr},   {9, 77, nullptr},
        {1, 4, "G4X1.5"},   {5, 4, "G4F1.5"},   {13, 4, "G4K1.5"},
    };
    nc.dwelltime = 1.5f;
    for (const auto& c : cases) {
        const lines_t l = program(c.type, [&] { code("G", c.number); });
        EXPECT_EQ(l, c.line ? lines_t{c.line} : lines_t{}) << c.type << " G" << c.number;
    }
    // Without a kerf the K word is dropped, but the H1 of type 3 stays, as it does not depend on
    // the kerf value.
    core.DWG1.kerf = 0;
    EXPECT_EQ(program(3, [] { code("G", 41); }), lines_t{"G41H1"});
    EXPECT_EQ(program(7, [] { code("G", 42); }), lines_t{"G42"});
    // Unknown G words and letters are shown, not written.
    EXPECT_EQ(program(1, [&] {
                  code("G", 20);
                  EXPECT_EQ(shown(), "? WARNING G FUNCTION  20");
                  code("Z", 0);
                  EXPECT_EQ(shown(), "? WARNING ADDRESS FOR NEST OUTPUT Z--");
              }),
              lines_t{});
}

// The V number is one below the index k, and the value comes from readvariables[k]. Indices 42 and
// 44 are written as whole numbers with the fraction cut off (3.75 gives A3), while 45 keeps it.
// Index 119 is the last one written; 0 and 120 give no line, nor does type 1.
TEST_F(Builders, GenericVariableWordOfTypes4And11) {
    const struct {
        int16_t type;
        int32_t k;
        float value;
        const char* line;
    } cases[] = {
        {4, 5, 12.5f, "G55V4A12.5"},  {11, 3, 7, "G55V2A7."},     {4, 9, -2.25f, "G55V8A-2.25"},
        {4, 42, 3.75f, "G55V41A3"},   {4, 44, 3.75f, "G55V43A3"}, {4, 45, 3.75f, "G55V44A3.75"},
        {4, 119, 1, "G55V118A1."},    {4, 120, 1, nullptr},       {4, 0, 1, nullptr},
        {1, 5, 12.5f, nullptr},
    };
    for (const auto& c : cases) {
        const lines_t l = program(c.type, [&] {
            nc.programnumber = c.k;
            // The value is stored just for indices 1 to 119. The cases 0 and 120 then test the
            // builder's own range check without the test touching the array at those places.
            if (c.k >= 1 && c.k < 120) nc.readvariables[static_cast<std::size_t>(c.k)] = c.value;
            code("G", 55);
        });
        EXPECT_EQ(l, c.line ? lines_t{c.line} : lines_t{}) << c.type << " k " << c.k;
        // The word is no unknown G word: nothing is shown.
        EXPECT_EQ(shown().find("G FUNCTION"), std::string::npos) << c.type;
    }
}

TEST_F(Builders, GenericTextAngleWordOncePerText) {
    // The entity array is sized before it is filled, and NLS is set to match. For a text (kind 3)
    // xc holds the angle in radians, so pi / 4 comes out as 45.00.
    core.DWG1.entities.redim(2);
    core.DWG1.NLS = 2;
    for (int16_t n : {1, 2}) {
        core.DWG1.entities[n] = entityrecord{};
        core.DWG1.entities[n].kind = 3;
    }
    core.DWG1.entities[1].xc = static_cast<float>(core.pi / 4);
    core.DWG1.entities[2].xc = static_cast<float>(-core.pi / 2 + 0.001);  // 270 degrees less a little: rounds to -90
    // The word depends on the entity in core.NL and on the class of the current process. Both are
    // set before the cut. The second cut on text 1 repeats no angle; moving on to text 2 brings
    // the next one.
    const lines_t l = program(46, [] {
        nc.processcount = 2;
        nc.processclass[1] = 6;
        nc.processclass[2] = 3;
        nc.currentprocess = 1;
        core.NL = 1;
        cut(10, 0);
        cut(20, 0);
        core.NL = 2;
        cut(5, 5);
        nc.currentprocess = 2;
        cut(1, 0);
    });
    // The line writer keeps the lower case of the word.
    EXPECT_EQ(l, (lines_t{"G1X10. Ca=45.00", "X20.", "X5.Y5. Ca=-90.00", "X1."}));
    // Control types without bevel words never write it.
    EXPECT_EQ(program(1, [] {
                  nc.processcount = 1;
                  nc.processclass[1] = 6;
                  nc.currentprocess = 1;
                  core.NL = 1;
                  cut(10, 0);
              }),
              lines_t{"G1X10."});
}

TEST_F(Builders, GenericBevelEdgeComments) {
    // One path: an entry line, two edges on VDS_3, one on YAS_2_1.5, an exit line. The control
    // reads the closing tag, so a language file that translates its old text changes nothing.
    for (int16_t item : {9, 124}) {
        uis.msgref(177, item) = "(</Bevel)";
        uis.msgtext(177, item) = "(</Fase)";
    }
    // A frame opens when the layer changes to a bevel name and closes before the first move on
    // another layer. The two VDS_3 edges therefore share one frame. The numbers in the name are
    // written times ten: VDS_3 gives 30, and YAS_2_1.5 gives 20 and 15.
    const char* layers[] = {"", "VDS_3", "VDS_3", "YAS_2_1.5", ""};
    core.DWG1.entities.redim(5);
    core.DWG1.NLS = 5;
    for (int16_t n = 1; n <= 5; ++n) {
        entityrecord& e = core.DWG1.entities[n];
        e = entityrecord{};
        e.kind = 1;
        e.layer = layers[n - 1];
        // The five lines form an open path: prev of the first and next of the last are 0. Role 1
        // marks the entry, 2 the exit and 0 the edges between.
        e.prev = static_cast<int16_t>(n - 1);
        e.next = static_cast<int16_t>(n < 5 ? n + 1 : 0);
        e.role = n == 1 ? 1.0f : n == 5 ? 2.0f : 0.0f;
    }
    const lines_t l = program(46, [] {
        for (int16_t n = 1; n <= 5; ++n) {
            core.NL = n;
            cut(static_cast<float>(n), 0);
        }
        // The last edge was closed before the exit line, so a rapid that follows must not write a
        // second closing tag.
        core.NL = 5;
        rapid(50, 50);
    });
    EXPECT_EQ(l, (lines_t{"G1X1.", "(<BEVEL EDGE=30 DS=VDS>)", "X2.", "X3.", "(</BEVEL)", "(<BEVEL EDGE=20 S=15 AS=YAS>)",
                          "X4.", "(</BEVEL)", "X5.", "G0X50.Y50."}))
        << l.size();
    // The builder must not leave a mark in the drawing's entities while it works out the frames;
    // zword is the field checked.
    for (int16_t n = 1; n <= 5; ++n) EXPECT_EQ(core.DWG1.entities[n].zword, 0) << n;

    const struct {
        const char* layer;
        const char* edge;
    } forms[] = {
        {"I", "I"},
        {"VAS_2.5", "25 AS=VAS"},
        {"X_1_2_3", "10 AS=20 S=30 DS=X"},
        {"K_1_2_3_4", "10 AS=20 S=30 L=40 DS=K"},
        {"VDS_A", nullptr},
        {"Q_1", nullptr},
        {"X_1_2", nullptr},
    };
    for (const auto& f : forms) {
        core.DWG1.NLS = 1;
        core.DWG1.entities[1] = entityrecord{};
        core.DWG1.entities[1].kind = 1;
        core.DWG1.entities[1].layer = f.layer;
        // With a single entity nothing follows to close the frame, so the closing tag comes right
        // behind the entity's own move.
        const lines_t one = program(46, [] {
            core.NL = 1;
            cut(1, 0);
        });
        const lines_t expected = f.edge ? lines_t{std::string("(<BEVEL EDGE=") + f.edge + ">)", "G1X1.", "(</BEVEL)"} : lines_t{"G1X1."};
        EXPECT_EQ(one, expected) << f.layer;
    }
    // Under weld preparation the edges are not framed.
    settings.weldprepmode = 2;
    EXPECT_EQ(program(46, [] {
                  core.NL = 1;
                  cut(1, 0);
              }),
              lines_t{"G1X1."});
    settings.weldprepmode = 0;
}

TEST_F(Builders, WordAddressSecondAxisOfAGeController) {
    // The second axis becomes Z in incremental and absolute output alike. The last check clears
    // just the flag and leaves the name in place, which shows that gecontroller decides the
    // letter.
    settings.controllername = "GE FANUC";
    settings.gecontroller = 1;
    EXPECT_EQ(program(2, [] { cut(10, 5); }), lines_t{"G1X10.Z5."});
    settings.absoluteoutput = 1;
    EXPECT_EQ(program(2, [] { cut(10, 5); }), lines_t{"G1X10.Z5."});
    settings.gecontroller = 0;
    EXPECT_EQ(program(2, [] { cut(10, 5); }), lines_t{"G1X10.Y5."});
}

TEST_F(Builders, GenericSetPositionBySwitches) {
    settings.absoluteoutput = 1;
    // With switch 10 at 0 the type picks the word: G50 on type 1, G92 on type 36. Any other value
    // is used as the G number itself, so 54 gives G54. Type 36 ignores a request for G50, and type
    // 30 writes no set-position word at all.
    const struct {
        int16_t type, number;
        float s10;
        const char* line;
    } cases[] = {{1, 92, 0, "G50X5.Y6."}, {36, 92, 0, "G92X5.Y6."}, {36, 50, 0, nullptr},
                 {30, 92, 0, nullptr},    {1, 92, 54, "G54X5.Y6."}};
    for (const auto& c : cases) {
        const lines_t l = program(c.type, [&] {
            nc.controlsettings.switchvalues[10] = c.s10;
            core.penpos = {5, 6};
            code("G", c.number);
        });
        EXPECT_EQ(l, c.line ? lines_t{c.line} : lines_t{}) << c.type;
    }
    nc.controlsettings.switchvalues[10] = 0;
}

TEST_F(Builders, UnknownStepIsShown) {
    program(1, [&] {
        buildnc(7);
        EXPECT_EQ(shown(), "IBSTR= 7 BUILD");
        // Changing the control type in mid-program sends the next step to another builder, which
        // the suffix BUILDU shows. The type goes back to 1 before the body returns, so what
        // follows the body runs with the type it started with.
        settings.currentcontrol = 10;
        buildnc(7);
        EXPECT_EQ(shown(), "IBSTR= 7 BUILDU");
        settings.currentcontrol = 1;
    });
}

// Steps past the close: the builders that keep three spare steps take 6 to 8 without a word,
// the others show them as any step beyond, with the builder's own suffix.
TEST_F(Builders, StepsPastTheCloseByBuilder) {
    const struct {
        int16_t type;
        bool spare;
        const char* suffix;
    } cases[] = {
        {1, false, " BUILD"},  // generic
        {2, true, " BUILD"},   // word address
        {0, true, " BUILD"},   // ESSI
        {10, false, " BUILDU"}, // CM
        {12, false, " BUILDU"}, // Allen Bradley
        {24, false, " BUILD"},  // FICHEP
        {25, false, " BUILD"},  // DYNAPATH
        {40, true, " BUILD"},   // section laser
        {42, true, " BUILD"},   // LST laser
    };
    for (const auto& c : cases) {
        program(c.type, [&] {
            for (int16_t step : {6, 7, 8, 9}) {
                // The message is cleared before each step. Otherwise a step taken in silence would
                // still show the text of the one before it.
                headlessui().usermsg.clear();
                buildnc(step);
                // Step 9 lies past the spare ones, so here even the builders with spare steps must
                // report it.
                const std::string expected = c.spare && step <= 8 ? "" : "IBSTR= " + inttext(step) + c.suffix;
                EXPECT_EQ(shown(), expected) << c.type << " step " << step;
            }
        });
    }
}

TEST_F(Builders, GenericPipeRotaryAxis) {
    nc.rotaryaxis = 1;
    nc.pipediameter = 360 / static_cast<float>(core.pi);  // one millimetre around is one degree
    nc.pipestep = 5;
    // A quarter circle of radius 10 is 15.7 mm long: three straight steps, Y as the angle A.
    const lines_t l = program(7, [] {
        nc.rapidmode = 1;
        arc({10, 10}, {0, 10}, 1);
    });
    ASSERT_EQ(l.size(), 3u);
    double x = 0, a = 0;
    for (const std::string& line : l) {
        x += val(line.substr(line.find('X') + 1));
        a += val(line.substr(line.find('A') + 1));
        EXPECT_EQ(line.find('I'), std::string::npos) << line;
    }
    EXPECT_NEAR(x, 10, 0.05);
    EXPECT_NEAR(a, 10, 0.05);
    // A step far below the arc's length is bounded: the arc is cut coarser, never for ever.
    nc.pipestep = 1e-4f;
    // This is a full circle of radius 1000, about 6283 mm long. Steps of 0.0001 would make some 63
    // million lines; the bound checked is 10000.
    const lines_t many = program(7, [] {
        nc.rapidmode = 1;
        arc({0, 0}, {1000, 0}, 1);
    });
    EXPECT_LE(many.size(), 10000u);
    nc.rotaryaxis = 0;
    nc.pipediameter = 0;
}

// ---------------------------------------------------------------- drift

TEST_F(Builders, IncrementalWordsCarryTheirRoundingRemainder) {
    // Each move of 0.1234 rounds to .123 at three places, and ten of those make 1.230. The sum has
    // to be 1.234, so the part lost in one word must be carried into the next. The position kept
    // in nc must agree with that sum.
    double sum = 0;
    const lines_t l = program(1, [] {
        settings.decimalplaces = 3;
        buildnc(1);
        for (int k = 0; k < 10; ++k) cut(0.1234f, 0);
    });
    ASSERT_EQ(l.size(), 10u);
    for (const std::string& line : l) sum += val(line.substr(line.find('X') + 1));
    EXPECT_NEAR(sum, 1.234, 1e-9);
    EXPECT_NEAR(nc.ncposition.x, 1.234, 1e-5);
}

TEST_F(Builders, ClosedContoursCloseInEveryIncrementalDialect) {
    // A hexagon of odd lengths and a circle in two halves: each axis's words sum to zero.
    for (int16_t type : {0, 1, 2, 10, 12, 25}) {
        const lines_t l = program(type, [] {
            settings.decimalplaces = 2;
            buildnc(1);
            // The radius is chosen so that the corners fall between the two decimals written. Each
            // cut goes from the last corner to the next, so rounding errors would add up around
            // the contour if they were not carried.
            const float r = 7.777f;
            vector2 last{r, 0};
            for (int k = 1; k <= 6; ++k) {
                const double a = k * core.pi / 3;
                const vector2 next{static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))};
                cut(next.x - last.x, next.y - last.y);
                last = next;
            }
            arc({-2 * r, 0}, {-r, 0}, 1);
            arc({2 * r, 0}, {r, 0}, 1);
        });
        ASSERT_GE(l.size(), 7u) << type;
        double sx = 0, sy = 0;
        for (const std::string& line : l) {
            if (type == 0) {
                // Signed whole tenths: the first two words are X and Y.
                std::vector<std::string> words;
                // A sign opens a new word, so "+200++100++" splits into +200, +, +100, + and +. A
                // sign without digits is a zero. words.back() relies on the line beginning with a
                // sign, which holds because the body asks for moves alone.
                for (char c : line) {
                    if (c == '+' || c == '-') words.emplace_back(1, c);
                    else words.back() += c;
                }
                ASSERT_GE(words.size(), 2u) << line;
                sx += words[0].size() > 1 ? val(words[0]) / 10 : 0;
                sy += words[1].size() > 1 ? val(words[1]) / 10 : 0;
                continue;
            }
            const std::string moves = line.substr(0, line.find('I'));
            const std::size_t x = moves.find('X'), y = moves.find('Y');
            if (x != std::string::npos) sx += val(moves.substr(x + 1));
            if (y != std::string::npos) sy += val(moves.substr(y + 1));
        }
        EXPECT_NEAR(sx, 0, 1e-6) << type;
        EXPECT_NEAR(sy, 0, 1e-6) << type;
    }
}

// ---------------------------------------------------------------- ESSI

TEST_F(Builders, EssiMotionLines) {
    // Words are whole tenths without letters: -25.04 becomes -250. A zero keeps its sign, so -0.05
    // gives a lone minus. The fifth field of an arc is the direction, + for counter-clockwise.
    // Switch 3 splits a full circle into two halves. A move of 0.05 still writes a line of bare
    // signs, while one of 0.000001 writes none.
    const struct {
        int16_t kind;
        vector2 p, q;
        int16_t dir;
        float s3;
        lines_t lines;
    } cases[] = {
        {2, {100, -25.04f}, {}, 0, 0, {"+1000-250"}},
        {2, {0, 12}, {}, 0, 0, {"++120"}},
        {5, {20, 0}, {10, 0}, 1, 0, {"+200++100++"}},
        {5, {20, 0}, {10, 0}, -1, 0, {"+200++100+-"}},
        {5, {0, 0}, {10, 0}, 1, 0, {"+++100++"}},
        {5, {0, 0}, {10, 0}, 1, 1, {"+200++100++", "-200+-100++"}},
        {2, {0.05f, 0}, {}, 0, 0, {"++"}},
        {2, {0.06f, 0}, {}, 0, 0, {"+1+"}},
        {2, {-0.05f, 0}, {}, 0, 0, {"-+"}},
        {2, {-0.06f, 0}, {}, 0, 0, {"-1+"}},
        {2, {0.000001f, 0}, {}, 0, 0, {}},
    };
    for (const auto& c : cases) {
        const lines_t l = program(0, [&] {
            nc.controlsettings.switchvalues[3] = c.s3;
            request("G", 1, c.kind, c.p, c.q, c.dir);
        });
        EXPECT_EQ(l, c.lines) << c.p.x << " " << c.p.y;
        nc.controlsettings.switchvalues[3] = 0;
    }
    // Positions follow what the words move: three moves of 0.06 mm write 0.1 mm each time
    // until the carried remainder takes one back.
    const lines_t l = program(0, [] {
        // In tenths: 0.6 is written as 1 and leaves -0.4; then 0.6 - 0.4 = 0.2 is written as 0;
        // then 0.2 + 0.6 = 0.8 is written as 1. The position keeps the true 0.18, not the 0.2 that
        // was written.
        nc.ncposition = {};
        for (int k = 0; k < 3; ++k) cut(0.06f, 0);
    });
    EXPECT_EQ(l, (lines_t{"+1+", "++", "+1+"}));
    EXPECT_NEAR(nc.ncposition.x, 0.18, 1e-6);
}

TEST_F(Builders, EssiUnitsAndRadiusLimit) {
    // Inch output counts in hundredths of an inch: 25.4 mm / 25.4 = 1 inch, written as 100. Type
    // 26 counts in hundredths of a millimetre, so the same move is 2540.
    settings.inchoutput = 1;
    settings.ncfactor = 25.4f;
    EXPECT_EQ(program(0, [] { cut(25.4f, 0); }), lines_t{"+100+"});
    settings.inchoutput = 0;
    settings.ncfactor = 1;
    EXPECT_EQ(program(26, [] { cut(25.4f, 0); }), lines_t{"+2540+"});
    // An arc at or over the limit is written as a straight line to its end, without centre words.
    // 1500.5 is over the limit, and 1000 meets it exactly and is straightened too. The 57 in the
    // message is the entity number in core.NL.
    settings.maxarcradius = 1000;
    core.NL = 57;
    EXPECT_EQ(program(0, [&] {
                  arc({3001, 0}, {1500.5f, 0}, 1);
                  EXPECT_EQ(shown(), "# 57 Radius  1500.5>  1000.. Truncating");
                  arc({2000, 0}, {1000, 0}, 1);
              }),
              (lines_t{"+30010+", "+20000+"}));
    settings.maxarcradius = 999000;
}

TEST_F(Builders, EssiCodes) {
    // These are the values the codes below pick up: 31 writes wordsecond as it is, and 41 writes
    // essicodevalue in tenths (1.5 gives 15). A text height of 0 comes out as 30 in code 225. The
    // angle of -90 degrees is turned to 270 and written in hundredths as 27000.
    nc.wordsecond = 5;
    nc.essicodevalue = 1.5f;
    core.textheight = 0;
    core.textangle = static_cast<float>(-core.pi / 2);
    const lines_t l = program(0, [] {
        code("G", 0);
        nc.codenumber = 20;
        // Step 3 is called directly because the letter G is still set from the request before; a
        // new codenumber is enough. Code 24 gives no line here. Codes 39 and 140 are asked for
        // twice with the same value and appear once.
        buildnc(3);
        nc.codenumber = 24;
        buildnc(3);
        nc.codenumber = 29;
        buildnc(3);
        nc.codenumber = 31;
        buildnc(3);
        nc.codenumber = 39;
        nc.feedrate = 40000;
        buildnc(3);
        buildnc(3);
        nc.codenumber = 41;
        buildnc(3);
        nc.codenumber = 140;
        buildnc(3);
        buildnc(3);
        nc.codenumber = 225;
        buildnc(3);
        nc.codenumber = 226;
        buildnc(3);
    });
    EXPECT_EQ(l, (lines_t{"0", "20", "29", "31+5", "39+40000", "41+15", "140+100", "225+30", "226+27000"}));
}

// ---------------------------------------------------------------- CM, Allen Bradley, FICHEP, Dynapath

TEST_F(Builders, CmRapidMarkerAndRepeatedWords) {
    // In mode 0 the rapid is marked by an R in front of the line, in mode -1 by an R behind it.
    // The G1 is shared by rapids and cuts, so it is written once. Neither the M25 nor the M2 asked
    // for with nestprogram set gives a line. Absolute output opens with G21.
    settings.trinitymode = 0;
    EXPECT_EQ(program(10, [] {
                  rapid(10, 5);
                  cut(20, 5);
                  rapid(1, 1);
                  nc.codenumber = 25;
                  code("M", 25);
                  nc.nestprogram = 1;
                  nc.codenumber = 2;
                  code("M", 2);
                  nc.nestprogram = 0;
              }),
              (lines_t{"RG1X10.Y5.", "X20.Y5.", "RX1.Y1."}));
    settings.trinitymode = -1;
    EXPECT_EQ(program(10, [] {
                  nc.codenumber = 2;
                  rapid(10, 5);
                  code("M", 2);
              }),
              (lines_t{"G1X10.Y5.R", "M2"}));
    settings.trinitymode = 0;
    settings.absoluteoutput = 1;
    EXPECT_EQ(program(10, [] {
                  rapid(10, 5);
                  cut(10, 0);
              }),
              (lines_t{"RG21X10.Y5.", "X20.Y5."}));
    settings.absoluteoutput = 0;
}

TEST_F(Builders, CmCentreRepair) {
    // With the centre at -10 the start lies 10 away but the end 30, so no circle fits. Turning the
    // sign gives 10 for both. Mode 1 makes that repair; mode 2 writes the centre as given and
    // shows a message.
    settings.trinitymode = 1;
    // A clockwise arc whose I sign came inverted from the source.
    EXPECT_EQ(program(10, [] { arc({20, 0}, {-10, 0}, -1); }), lines_t{"G2X20.Y0I10.J0"});
    settings.trinitymode = 2;
    EXPECT_EQ(program(10, [&] {
                  arc({20, 0}, {-10, 0}, -1);
                  EXPECT_EQ(shown(), "Center error in BUILD");
              }),
              lines_t{"G2X20.Y0I-10.J0"});
    settings.trinitymode = 0;
}

TEST_F(Builders, AllenBradleyWords) {
    // The D word is a whole number: a kerf of 2.5 gives D2, and 0.4 comes to nothing, so G42
    // stands alone. Moves on this type write both axes even when one is zero, and whole numbers
    // have no point.
    core.DWG1.kerf = 2.5f;
    nc.abregisterb = 1.5f;
    nc.abregisters = 1200;
    settings.decimalplaces = 2;
    EXPECT_EQ(program(12, [] {
                  settings.decimalplaces = 2;
                  buildnc(1);
                  rapid(10, 5);
                  cut(20, 0);
                  cut(0, -12.5f);
                  arc({20, 0}, {10, 0}, -1);
                  code("G", 41);
                  code("B", 0);
                  code("S", 0);
                  core.DWG1.kerf = 0.4f;
                  code("G", 42);
              }),
              (lines_t{"G0X10Y5", "G1X20Y0", "X0Y-12.5", "G2X20Y0I10J0", "G41D2", "B1.5", "S1200", "G42"}));
}

// Positions are absolute here: 100 + 25.5 gives X125.5. The arc writes no position line and its
// end of 5,5 is not added, and the zero move is dropped. That leaves exactly two lines with TR.
TEST_F(Builders, FichepPositionLines) {
    const lines_t l = program(24, [] {
        cut(100, 50);
        arc({5, 5}, {2, 2}, 1);
        cut(0, 0);
        cut(25.5f, 0);
    });
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(lines_t(l.end() - 2, l.end()), (lines_t{"X100. TR50.", "X125.5 TR50."}));
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.find("TR") != std::string::npos; }), 2);
}

TEST_F(Builders, DynapathWords) {
    // The number in brackets tells the kind of block: 0 rapid or tool, 1 line or code, 2 arc, 8
    // dwell. Words end in a slash and the block in a dollar sign. D0 is clockwise and D1
    // counter-clockwise.
    nc.toolnumber = 3;
    nc.dwelltime = 2;
    EXPECT_EQ(program(25, [] {
                  rapid(3, 4);
                  cut(10, 5);
                  cut(0, 5);
                  arc({20, 0}, {10, 0}, -1);
                  code("T", 0);
                  code("G", 4);
                  code("C", 1);
              }),
              (lines_t{"(0)X3./Y4./$", "(1)X10./Y5./$", "(1)Y5./$", "(2)X20./I10./J0./D0$", "(0)T0003$", "(8)L2$", "(1)C1$"}));
    // Two units of the last decimal make a full circle.
    EXPECT_EQ(program(25, [] {
                  // At two places two units are 0.02. An end 0.015 away from the start counts as
                  // closed and loses its X and Y, while 0.025 is beyond that and is written as
                  // .02.
                  settings.decimalplaces = 2;
                  buildnc(1);
                  arc({0.015f, 0.015f}, {10, 0}, 1);
                  arc({0.025f, 0.025f}, {10, 0}, 1);
              }),
              (lines_t{"(2)I10./J0./D1$", "(2)X.02/Y.02/I10./J0./D1$"}));
    // Step 0 has to clear a flag left over from an earlier program.
    nc.preheatasked = 1;
    program(25, [] { buildnc(0); });
    EXPECT_EQ(nc.preheatasked, 0);
}

// Half circles of odd radii at many headings, after a move that leaves the start a fraction of
// a word off the grid: the end and centre words, rounded apart, can put the two ends two words
// off one circle; written together they stay within one word (0.1 here).
TEST_F(Builders, CmFamilyArcsEndOnOneCircle) {
    const struct {
        const char* name;
        int16_t type;
    } cases[] = {{"CM", 10}, {"Allen Bradley", 12}, {"Dynapath", 25}};
    // The number after a letter, up to the next letter; a word left out is zero.
    auto word = [](const std::string& line, char letter) {
        // val reads up to the first character that is no part of a number, so the rest of the line
        // behind the word does not matter.
        const std::size_t at = line.find(letter);
        return at == std::string::npos ? 0.0 : val(line.substr(at + 1));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int arcs = 0;
        for (float r : {6.65f, 3.35f, 12.45f, 0.85f}) {
            for (float off : {0.05f, -0.03f, 0.025f}) {
                const lines_t l = program(c.type, [&] {
                    // This short cut moves the start off the grid of tenths. Without it the arcs
                    // would begin with no carried remainder.
                    cut(off, off);
                    for (int a = 0; a < 12; ++a) {
                        const float ux = static_cast<float>(r * std::cos(a * 0.5236)), uy = static_cast<float>(r * std::sin(a * 0.5236));
                        arc({-2 * ux, -2 * uy}, {-ux, -uy}, a % 2 == 0 ? 1 : -1);
                    }
                });
                for (const std::string& line : l) {
                    if (line.find('I') == std::string::npos) continue;
                    const double ex = word(line, 'X'), ey = word(line, 'Y'), i = word(line, 'I'), j = word(line, 'J');
                    // The first length is the radius seen from the start, the second the radius
                    // seen from the end. They may differ by one unit of the last decimal, plus a
                    // little for the arithmetic.
                    EXPECT_LE(std::fabs(std::hypot(i, j) - std::hypot(ex - i, ey - j)), 0.1 + 1e-6) << r << " " << off << " " << line;
                    ++arcs;
                }
            }
        }
        EXPECT_EQ(arcs, 144);
    }
}

// ---------------------------------------------------------------- bad input

TEST_F(Builders, NonFiniteAndHugeMovesWriteNoBadNumber) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int16_t type : {0, 1, 2, 10, 12, 24, 25}) {
        // Besides the infinite, NaN and huge moves there is an arc whose centre lies on its start,
        // so its radius is 0. Which of these moves are dropped is left open; the checks look just
        // at the text and length of the lines that do appear.
        const lines_t l = program(type, [&] {
            cut(inf, 0);
            cut(nan, 1);
            arc({1, 1}, {nan, 0}, 1);
            arc({1, 1}, {0, 0}, 1);
            cut(1e30f, 0);
        });
        for (const std::string& line : l) {
            EXPECT_EQ(line.find("inf"), std::string::npos) << type << line;
            EXPECT_EQ(line.find("nan"), std::string::npos) << type << line;
            EXPECT_LT(line.size(), 64u) << type << line;
        }
    }
}

}  // namespace
}  // namespace cnc
