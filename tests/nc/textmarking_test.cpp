// Text marking: the controllers that print a text themselves get its string, the angle block
// and a move of the text's estimated length; the text can never close its quotes or brackets.
#include "ncfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"

namespace cnc {
namespace {

const char* textcontrol =
    "OPERATIONS\r\nTEXT,6,0,10,84,3,M20,M21,,,\r\n"
    "/COMMENT ON/\r\n/COMMENT OFF/\r\n/CLOSING STATEMENTS/\r\nM30\r\n";

class TextMarking : public NcFolder {
protected:
    void SetUp() override {
        NcFolder::SetUp();
        core.entitycapacity = 100;
        core.pathcapacity = core.blockcapacity = core.bevelcapacity = 20;
        core.dimcapacity = core.pointcapacity = core.workarraycapacity = 20;
        core.slotcount = 30;
        core.capacitiesset = 1;
        cleardrawing();
    }
    // A text entity as the current entity of the text process.
    void text(const std::string& t, float degrees) {
        cleardrawing();
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = 3;
        e.text = t;
        e.xc = static_cast<float>(degrees * core.pi / 180);
        core.NL = core.DWG1.NLS;
        nc.ncwords.textangle = e.xc;
        nc.currentprocess = 1;
    }
    std::vector<std::string> marked() {
        return linesof([this] { function("TEXT ON"); });
    }
    static bool has(const std::vector<std::string>& l, const std::string& line) { return std::find(l.begin(), l.end(), line) != l.end(); }
};

TEST_F(TextMarking, LaserFormHandsTheTextToTheController) {
    machine(46, textcontrol);
    text("AB", 0);
    const auto l = marked();
    const std::vector<std::string> head = {"G00 Ca=0.00", "V.E.TEXTFORMAT = \"1,27,1\"", "V.E.TEXT1 = \"AB\"", "M94F12000", "M20"};
    const auto at = std::search(l.begin(), l.end(), head.begin(), head.end());
    ASSERT_NE(at, l.end()) << ::testing::PrintToString(l);
    // After the move along the text: the process off and the end of the block.
    const auto off = std::find(at, l.end(), "M21");
    ASSERT_NE(off, l.end());
    ASSERT_NE(off + 1, l.end());
    EXPECT_EQ(*(off + 1), "M93");
    EXPECT_EQ(nc.processtextwritten[1], 1);
    EXPECT_EQ(nc.textheadset, 0);
    // The head moved 22.7 mm per byte along the text.
    EXPECT_NEAR(nc.ncposition.x, 45.4f, 1e-3);
    EXPECT_NEAR(nc.ncposition.y, 0, 1e-3);
}

TEST_F(TextMarking, AlternateFormTurnsTheHeadByTheTextAngle) {
    struct anglecase {
        const char* text;
        float degrees;
        const char* line;
    };
    const anglecase cases[] = {
        {"AB", 0, "G00C0"},
        {"AB", 90, "G00C90"},
        {"AB", 270, "G00C-90"},
        {"A#B", 270, "G00C-135"},
        {"A#B", 0, "G00C-45"},
    };
    for (const anglecase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.degrees));
        machine(2, textcontrol);
        nc.alternatetextword = "CONTROL";
        text(c.text, c.degrees);
        const auto l = marked();
        ASSERT_FALSE(l.empty());
        EXPECT_TRUE(has(l, c.line)) << ::testing::PrintToString(l);
        EXPECT_TRUE(has(l, "(>20+0 +1+0<" + std::string(c.text) + ")"));
        // The line writer gives every line in capitals.
        for (const char* fixed : {"O11 S1", "W11 S1", "O11 S0", "O8 S1", "G00 X2.0", "O8 S0", "G00C0", "M21"}) EXPECT_TRUE(has(l, fixed)) << fixed;
    }
}

TEST_F(TextMarking, MarkedTextCannotCloseItsQuotesOrBrackets) {
    machine(46, textcontrol);
    text("A\"B)(C", 0);
    auto l = marked();
    EXPECT_TRUE(has(l, "V.E.TEXT1 = \"AB][C\"")) << ::testing::PrintToString(l);

    machine(2, textcontrol);
    nc.alternatetextword = "CONTROL";
    text("X)Y<Z", 0);
    l = marked();
    EXPECT_TRUE(has(l, "(>20+0 +1+0<X]Y[Z)")) << ::testing::PrintToString(l);
}

TEST_F(TextMarking, CommentTextWritesNothingForAnEmptyText) {
    machine(2, "OPERATIONS\r\nTEXT,6,0,10,84,3,M20,M21,,,\r\n/COMMENT ON/\r\nCON\r\n/COMMENT OFF/\r\nCOFF\r\n");
    core.strreg.clear();
    EXPECT_TRUE(linesof([] { writecommenttext(); }).empty());
    core.strreg = "PART 12";
    const auto l = linesof([] { writecommenttext(); });
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], "CON");
    EXPECT_NE(l[1].find("PART 12"), std::string::npos);
    EXPECT_NE(l[2].find("COFF"), std::string::npos);
}

TEST_F(TextMarking, EssiFormFramesTheTextAndReturnsTheHead) {
    machine(0, textcontrol);
    nc.burnyheader = 1;
    text("AB", 0);
    bareopen();
    nc.burnyheader = 1;
    function("TEXT ON");
    // Out 60 back and 16 up, the text, 60 forward, 60 along the text and back along it.
    EXPECT_NEAR(nc.ncposition.x, 0, 1e-3);
    EXPECT_NEAR(nc.ncposition.y, 0, 1e-3);
    const auto l = written();
    std::vector<std::string> codes;
    for (const std::string& x : l)
        if (x == "251" || x == "86" || x == "88") codes.push_back(x);
    EXPECT_EQ(codes, (std::vector<std::string>{"251", "86", "88", "86"}));
    bool textline = false;
    for (const std::string& x : l) textline = textline || x.find("&J&JAB>20<") != std::string::npos;
    EXPECT_TRUE(textline) << ::testing::PrintToString(l);
}

}  // namespace
}  // namespace cnc
