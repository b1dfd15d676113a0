/*
 * Puts text into core.qntext, calls a splitter and compares the fields it leaves in
 * core.fieldlist, numbered from 1 up to core.fieldcount. The delimiter, quote and bracket modes in
 * uis and the control type in settings steer the split, so they have to be set before the call.
 * The blank and quote helpers work on the same registers or on a string passed in. The two menu
 * tests go through qn(19), with their answer queued on the headless platform beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "ui/ui.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"

namespace cnc {
namespace {

// Slot 0 is skipped because fields count from 1. The copy ends at fieldcount and not at the list's
// size, since the list can hold more slots than the current line has fields.
std::vector<std::string> fields() {
    return std::vector<std::string>(core.fieldlist.begin() + 1, core.fieldlist.begin() + 1 + core.fieldcount);
}

struct SplitCase {
    const char* name;
    std::string line;
    std::string delim;
    int16_t quotes;
    int16_t brackets;
    int16_t control;
    std::vector<std::string> expected;
};

TEST(Analyse, Cases) {
    // 0x80 + 0x2C gives 0xAC, a comma with its top bit set. As the delimiter it still cuts at
    // plain commas but leaves the blanks around a field alone.
    const std::string raw(1, static_cast<char>(0x80 + ','));
    // A delimiter at the start opens an empty first field, but one at the end adds nothing: ",a"
    // gives two fields and "a,b," also gives two. An empty last field needs quotes, as in the x,""
    // case. A remark takes the rest of the line with it, so "KERF(left side),1" loses its 1 unless
    // bracket mode or the control type keeps the bracket.
    const SplitCase cases[] = {
        {"empty middle field", "a,,b", ",", 0, 0, 0, {"a", "", "b"}},
        {"leading delimiter", ",a", ",", 0, 0, 0, {"", "a"}},
        {"trailing delimiter", "a,b,", ",", 0, 0, 0, {"a", "b"}},
        {"blanks trimmed", "  12 ,  34  ,X", ",", 0, 0, 0, {"12", "34", "X"}},
        {"raw mode keeps blanks", "  12 ,  34  ,X", raw, 0, 0, 0, {"  12 ", "  34  ", "X"}},
        {"runs of blanks squeezed", "A   B,  C   D ", ",", 0, 0, 0, {"A B", "C D"}},
        {"remark cut", "KERF(left side),1", ",", 0, 0, 0, {"KERF"}},
        {"bracket group kept", "KERF(left side),1", ",", 0, 1, 0, {"KERF(left side)", "1"}},
        {"delimiter inside group", "A(1,2),B", ",", 0, 1, 0, {"A(1,2)", "B"}},
        {"two groups", "A(1,2),B(3,4),C", ",", 0, 1, 0, {"A(1,2)", "B(3,4)", "C"}},
        {"whole-line remark", "(comment, here)", ",", 0, 0, 0, {}},
        {"whole-line remark in bracket mode", "(comment, here)", ",", 0, 1, 0, {}},
        {"type 7 keeps remarks", "(G0,X)", ",", 0, 0, 7, {"(G0", "X)"}},
        {"type 42 cuts nothing", "(A),B", ",", 0, 0, 42, {"(A)", "B"}},
        {"type 13 keeps blanks of a bracketed field", "A ( x ) ,B", ",", 0, 0, 13, {"A ( x ) ", "B"}},
        {"type 7 group in bracket mode", "G1(a,b),X", ",", 0, 1, 7, {"G1(a,b)", "X"}},
        {"quoted field keeps its commas", "\"a,b\",c", ",", 1, 0, 0, {"a,b", "c"}},
        {"empty quoted last field", "x,\"\"", ",", 1, 0, 0, {"x", ""}},
        {"quotes become blanks", "\"a,b\",c", ",", 0, 0, 0, {"a", "b", "c"}},
        {"unbalanced quote loses it", "\"abc,d", ",", 1, 0, 0, {"abc", "d"}},
        {"first character of a long delimiter", "1a2b3", "ab", 0, 0, 0, {"1", "2b3"}},
        {"empty delimiter is a comma", "1,2", "", 0, 0, 0, {"1", "2"}},
        {"other delimiter", "A/B/C/", "/", 0, 0, 0, {"A", "B", "C"}},
    };
    for (const auto& c : cases) {
        core.qntext = c.line;
        uis.delimiter = c.delim;
        uis.keepquotes = c.quotes;
        uis.bracketmode = c.brackets;
        // The modes are set again for each case because analyse() puts the delimiter and
        // keepquotes back to their defaults, while bracketmode would carry over into the next
        // case.
        settings.currentcontrol = c.control;
        analyse();
        EXPECT_EQ(fields(), c.expected) << c.name;
        // A special delimiter or quote mode holds for one call; the next caller gets plain commas
        // without asking.
        EXPECT_EQ(uis.delimiter, ",") << c.name;
        EXPECT_EQ(uis.keepquotes, 0) << c.name;
    }
}

TEST(Analyse, HundredFieldsAtMost) {
    std::string line;
    // The line offers 150 fields and splitting ends at the hundredth, so the list holds 101 slots:
    // the unused slot 0 and fields 1 to 100.
    for (int i = 1; i <= 150; ++i) line += cnc::inttext(i) + ",";
    core.qntext = line;
    analyse();
    ASSERT_EQ(core.fieldcount, 100);
    EXPECT_EQ(core.fieldlist[100], "100");
    EXPECT_EQ(core.strreg, "100") << "the last field stays in strreg";
    EXPECT_EQ(core.fieldlist.size(), 101u);
}

TEST(Analyse, EveryCallEmptiesTheListAndBracketModeStays) {
    core.qntext = "a,b,c,d";
    analyse();
    core.qntext = "x";
    // Unlike the delimiter and keepquotes, bracketmode belongs to the caller and is still on after
    // the call.
    uis.bracketmode = 1;
    analyse();
    EXPECT_EQ(core.fieldcount, 1);
    EXPECT_EQ(core.fieldlist[2], "") << "fields of the previous line are gone";
    EXPECT_EQ(uis.bracketmode, 1);
}

// Menu items end at "/" only: a bracket is part of the item's text whatever the program and
// whether or not bracket groups are on, and the next ordinary line cuts its remark again.
TEST(Analyse, MenuTextKeepsBracketsInItems) {
    const struct {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"Kreis (3 Punkte)/Bogen/", {"Kreis (3 Punkte)", "Bogen"}},
        {"(Neu)/Alt/", {"(Neu)", "Alt"}},
        {"Drehen (links/rechts)/Ende/", {"Drehen (links", "rechts)", "Ende"}},
        {"Offen (ohne Ende/Zu/", {"Offen (ohne Ende", "Zu"}},
    };
    // The four combinations of program and bracket mode must split alike. In "Drehen
    // (links/rechts)/Ende/" the slash inside the bracket cuts too, so a bracket protects nothing
    // here.
    for (int16_t program : {0, 1})
        for (int16_t brackets : {0, 1})
            for (const auto& c : cases) {
                core.cadmode = program;
                uis.bracketmode = brackets;
                settings.currentcontrol = 0;
                core.qntext = c.text;
                splitmenutext();
                EXPECT_EQ(fields(), c.items) << c.text << " program " << program << " brackets " << brackets;
                EXPECT_EQ(uis.delimiter, ",");
            }
    core.cadmode = 0;
    uis.bracketmode = 0;
    // An ordinary line after the menus shows that splitmenutext() left no setting behind that
    // would keep the remark.
    core.qntext = "KERF(left side),1";
    analyse();
    EXPECT_EQ(fields(), std::vector<std::string>{"KERF"});
}

TEST(SqueezeSpaces, KeepsBlanksInsideQuotes) {
    // Outer blanks go and the run after "a" shrinks to one, but the three blanks between the
    // quotes are data and stay.
    core.qntext = "  a   \"b   c\"   d  ";
    squeezespaces();
    EXPECT_EQ(core.qntext, "a \"b   c\" d");
}

TEST(SplitLines, CarriageReturnLineFeed) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A line end closes a line and does not open another: "a\r\n" is one line and an empty text is
    // none. A blank line between two others still counts.
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}}, {"a\r\n", {"a"}}, {"", {}}, {"one", {"one"}}, {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        core.qntext = c.text;
        splitlines();
        EXPECT_EQ(fields(), c.lines);
    }
}

TEST(SplitLines, MoreLinesThanTheListGrowIt) {
    core.qntext = "x";
    analyse();
    std::string text;
    // 250 lines go well past the 100 fields at which analyse() stops; splitlines() has to keep
    // them all without raising statusflag.
    for (int i = 1; i <= 250; ++i) text += "line" + cnc::inttext(i) + "\r\n";
    core.qntext = text;
    splitlines();
    ASSERT_EQ(core.fieldcount, 250);
    EXPECT_EQ(core.fieldlist[250], "line250");
    EXPECT_EQ(core.statusflag, 0);
}

TEST(StringHelpers, TrimsAndQuotes) {
    std::string s = "  ab c  ";
    // The helpers return the length that is left, not the number of blanks removed: "  ab c  " has
    // eight characters and gives 4.
    EXPECT_EQ(trimspaces(s), 4);
    EXPECT_EQ(s, "ab c");
    s = "   ";
    EXPECT_EQ(trimspaces(s), 0);
    s = "  x ";
    EXPECT_EQ(ltrimlen(s), 2);
    EXPECT_EQ(s, "x ");
    s = "  x ";
    EXPECT_EQ(rtrimlen(s), 3);
    EXPECT_EQ(s, "  x");

    core.qntext = " a b  c ";
    removespaces();
    EXPECT_EQ(core.qntext, "abc");

    // A quote that is the whole text is kept, so a lone quote stays and a pair leaves one quote. A
    // closing quote goes even without an opening one.
    const std::pair<const char*, const char*> quotes[] = {
        {"\"abc\"", "abc"}, {"\"", "\""}, {"\"\"", "\""}, {"abc\"", "abc"}, {"plain", "plain"}};
    for (const auto& [in, out] : quotes) {
        core.strreg = in;
        stripquotes();
        EXPECT_EQ(core.strreg, out) << in;
    }
    core.strreg = "  x";
    // One leading blank is taken per call, not the whole run.
    stripleadspace();
    EXPECT_EQ(core.strreg, " x");
}

TEST(ChooseMenu, NoMaterialsGivesNoOptions) {
    uis.strreg2 = "Material";
    // Starts at a nonzero count and a filled strreg2 so that the checks below prove both are
    // cleared when there is nothing to choose from.
    core.fieldcount = 5;
    headlessui().queue(Answer::withkey(13));
    qn(19);
    EXPECT_TRUE(headlessui().logged("MSGLINE user: no options"));
    EXPECT_EQ(core.fieldcount, 0);
    EXPECT_EQ(uis.strreg2, "");
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

TEST(Analyse, FieldBuffersAreReusedFromLineToLine) {
    core.qntext = "first line field,second field of some length,third";
    analyse();
    std::vector<const char*> before;
    // A string's data address stays the same only if neither the list nor that string's buffer is
    // replaced, so equal addresses after 100 lines prove that the storage is reused. The first
    // line has a long field so that a buffer outside the string object is likely to be among them.
    for (const auto& f : core.fieldlist) before.push_back(f.data());
    for (int i = 0; i < 100; ++i) {
        core.qntext = "a" + cnc::inttext(i) + ",b,c";
        analyse();
    }
    ASSERT_EQ(core.fieldlist.size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(core.fieldlist[k].data(), before[k]) << k;
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

TEST(ChooseMenu, PicksAMaterial) {
    // The material table is filled from entry 1, and the choice that comes back is that same
    // number: 2 is STAINLESS. The list shows name and grade joined by one blank.
    cfg.materialcount = 2;
    cfg.materialtable[1].name = "MILD STEEL";
    cfg.materialtable[1].grade = "S275";
    cfg.materialtable[2].name = "STAINLESS";
    cfg.materialtable[2].grade = "316";
    core.qntext = "Material";
    headlessui().queue(Answer::withchoice(2));
    qn(19);
    EXPECT_EQ(uis.choicereg, 2);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.strreg, "Material");
    EXPECT_TRUE(headlessui().logged("FORM genlist"));
    EXPECT_EQ(nestcosting.genlist.genlist2.items, (std::vector<std::string>{"MILD STEEL S275", "STAINLESS 316"}));
}

}  // namespace
}  // namespace cnc
