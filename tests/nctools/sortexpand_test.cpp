// Sort and expand of NC programs: the output names, the expansion factors, the sorted output
// of a mark-and-cut program, the records of the intermediate drawing, and an expansion read
// back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../nc/ncfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "core/drawing.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "nctools/nctoolsstate.h"
#include "nctools/ncutils.h"
#include "nesting/parts/partstore.h"
#include "platform/headless/headless.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// Runs the sort (function 1) and the expansion (function 2) on small programs by queueing the
// dialog answers first, then checks the written programs, the log and the shared state. A sort
// goes from the program through the intermediate drawing SORT.CAM, which ncprogramtocam makes, to
// writesorted, which writes the .SRT file in the order held in nctools.sortlist. Some tests call
// these two stages on their own, and then set up by hand what the stage needs. Written programs
// are also loaded back as entities, so their geometry is compared and not just their text.
TEST(SortExpandNames, OnlyTheFileNamesExtensionIsReplaced) {
    struct Case {
        const char* program;
        const char* srt;
    } cases[] = {
        {"/jobs/V1.2/PART.NC", "/jobs/V1.2/PART.SRT"},
        {"/jobs/V1.2/PART", "/jobs/V1.2/PART.SRT"},
        {"C:\\V1.2\\PART.NC", "C:\\V1.2\\PART.SRT"},
        {"A.B.NC", "A.B.SRT"},
        {"JOB1", "JOB1.SRT"},
        {".NC", ""},
        {"/jobs/.hidden", ""},
    };
    // The search for the dot stays within the last part of the path, after a slash or a backslash,
    // and takes the last dot there: the one in V1.2 is left and A.B.NC gives A.B.SRT. A name with
    // nothing before its dot, such as .NC, gives an empty result.
    for (const Case& c : cases) EXPECT_EQ(replaceextension(c.program, ".SRT"), c.srt) << c.program;
}

TEST(SortExpandNames, ExpansionFactors) {
    struct Case {
        int16_t kind;
        float first, second, factor;
    } cases[] = {
        {1, 10, 0, 1.1f}, {1, -50, 0, 0.5f}, {2, 5, 100, 1.05f}, {2, 0, 100, 0}, {2, 5, 0, 0}, {3, 2, 0, 2}, {3, 0, 0, 0},
    };
    // Kind 1 takes a percentage, 1 - 50 / 100 = 0.5; kind 2 takes an amount on a length, (100 + 5)
    // / 100 = 1.05; kind 3 takes the factor itself. A result of 0 means that the values give no
    // usable factor, as with an amount of 0 or a length of 0.
    for (const Case& c : cases)
        EXPECT_NEAR(expansionfactor(c.kind, c.first, c.second), c.factor, 1e-6) << c.kind << " " << c.first << " " << c.second;
}

// A two-process machine (a plasma cut and a marker) and a program that marks first.
class SortExpand : public NcFolder {
protected:
    void SetUp() override {
        NcFolder::SetUp();
        core.workdir = root;
        core.entitycapacity = 200;
        core.pathcapacity = 50;
        initcapacities();
        redimtables();
        uis.quietmessages = 1;
        core.plotmode = 1;  // the plotting program, which reads NC programs through its plot
        // The screen's size, as the plotting program's window gives it.
        gfx.devicewidth = 800, gfx.deviceheight = 600;
        gfx.devicesizex = 421, gfx.devicesizey = 280;
        settings.ncextension = "NC";
        // The order of the rows numbers the operations: 1 is PLASMA, switched by M07 and M08, and
        // 2 is MARK, switched by M09 and M10. The operation numbers and codes expected in the
        // tests follow from it.
        machine(2, "OPERATIONS\r\nPLASMA,2,0,12,80,2,M07,M08,,,\r\nMARK,1,0,10,77,3,M09,M10,,,\r\n");
        cfg.noprogramhead = 1;
        settings.nccomments = 0;
        interp(2);
    }
    void program(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        write(name, text);
    }
    // One mark from (0,0) to (10,0), then a cut of two touching moves, (0,20) to (10,20) to
    // (10,30). That makes three working moves, with the mark first, so putting the cut first
    // really has to change the order.
    static std::vector<std::string> markandcut() {
        return {"G90", "G0X0Y0", "M09", "G1X10Y0", "M10", "G0X0Y20", "M07", "G1X10Y20", "G1X10Y30", "M08", "G0X0Y0", "M30"};
    }
    // Matches the word anywhere in a line, and `from` lets a caller look for a second occurrence
    // after the first.
    static std::size_t find(const std::vector<std::string>& lines, const std::string& word, std::size_t from = 0) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(word) != std::string::npos) return i;
        return std::string::npos;
    }
    // The moves of a program read back as entities: kind, start, end.
    std::vector<entityrecord> moves(const std::string& name) {
        core.filenamereg = root + name;
        // The count is set back so that only this program's moves are returned. They are copied
        // out because the next call uses the same drawing again, and callers compare the moves of
        // two programs.
        core.DWG1.NLS = 0;
        loadncentities();
        std::vector<entityrecord> out;
        for (int i = 1; i <= core.DWG1.NLS; ++i) out.push_back(core.DWG1.entities[i]);
        return out;
    }
};

TEST_F(SortExpand, TheIntermediateDrawingHoldsEveryMoveWithItsProcess) {
    program("PART.NC", markandcut());
    ASSERT_TRUE(ncprogramtocam(root + "PART.NC", root + "SORT.CAM"));
    const std::vector<std::string> cam = lines("SORT.CAM");
    const std::size_t e = find(cam, "ENTITIES");
    ASSERT_NE(e, std::string::npos);
    // The entity records are the lines between the ENTITIES and PATHS headings. Three are
    // expected, one for each working move; the positioning moves get none.
    std::vector<std::string> records(cam.begin() + static_cast<long>(e) + 1, cam.begin() + static_cast<long>(find(cam, "PATHS")));
    ASSERT_EQ(records.size(), 3u);
    // After the leading kind come the mark's start 0,0 and its end 10,0.
    EXPECT_EQ(records[0].substr(0, 16), "1,0,0,10,0,0,0,\"");
    // Seventeen commas separate eighteen values, the record length that writesorted accepts.
    for (const std::string& r : records) EXPECT_EQ(std::count(r.begin(), r.end(), ','), 17) << r;
    const std::size_t k = find(cam, "KERF AND OPERATION");
    ASSERT_NE(k, std::string::npos);
    // The second value is the operation. The paths stand in program order here, so the mark's 2
    // comes before the cut's 1; sorting is left to the writer.
    EXPECT_EQ(cam[k + 1].substr(0, 4), "0,2,") << "the mark's path";
    EXPECT_EQ(cam[k + 2].substr(0, 4), "0,1,") << "the cut's path";
}

TEST_F(SortExpand, CuttingFirstPutsAllCutMovesBeforeTheMarks) {
    program("PART.NC", markandcut());
    headlessui().queue({Answer::withtext(root + "PART.NC"), Answer::withchoice(2), Answer::withchoice(3), Answer::no()});
    int16_t f = 1;
    sortexpand(f);
    ASSERT_TRUE(exists("PART.SRT")) << "beside the program";
    const std::vector<std::string> out = lines("PART.SRT");
    const std::size_t cuton = find(out, "M07"), cutoff = find(out, "M08"), markon = find(out, "M09"), markoff = find(out, "M10");
    ASSERT_NE(cuton, std::string::npos);
    ASSERT_NE(markon, std::string::npos);
    EXPECT_LT(cuton, cutoff);
    EXPECT_LT(cutoff, markon) << "every cut move comes before the marks";
    EXPECT_LT(markon, markoff);
    EXPECT_NE(find(out, "G0"), std::string::npos) << "each path entered by a positioning move";
    EXPECT_EQ(find(out, "M07", cuton + 1), std::string::npos) << "the touching cut moves stay one path: no second ON";
    EXPECT_TRUE(exists("SORT.CAM"));
    EXPECT_EQ(nctools.chainmode, 0) << "Verify answered No";
    // Read back: the cut path, then the mark, at their places.
    const std::vector<entityrecord> back = moves("PART.SRT");
    ASSERT_EQ(back.size(), 3u) << read("PART.SRT");
    // The start of the first cut move and the end of the second, (0,20) and (10,30), are told from
    // the mark by their y values.
    EXPECT_NEAR(back[0].y1, 20, 1e-3);
    EXPECT_NEAR(back[1].y2, 30, 1e-3);
    EXPECT_NEAR(back[2].y1, 0, 1e-3);
    EXPECT_NEAR(back[2].x2, 10, 1e-3);
}

TEST_F(SortExpand, FewerThanTwoOperationsOrACancelWritesNothing) {
    // With only M07 and M08 in the program one operation is found, and the refusal comes straight
    // after the file choice, so no further answer is queued.
    program("ONE.NC", {"G90", "G0X0Y0", "M07", "G1X10Y0", "M08", "M30"});
    headlessui().queue({Answer::withtext(root + "ONE.NC")});
    int16_t f = 1;
    sortexpand(f);
    EXPECT_TRUE(headlessui().logged("Only one operation. Cannot sort"));
    EXPECT_FALSE(exists("ONE.SRT"));

    program("PART.NC", markandcut());
    // Here the file is accepted and the cancel meets the first question about the order.
    headlessui().queue({Answer::withtext(root + "PART.NC"), Answer::cancel()});
    sortexpand(f);
    EXPECT_FALSE(exists("PART.SRT"));
}

TEST_F(SortExpand, APositionPastTheOperationsIsRefused) {
    program("PART.NC", markandcut());
    // Positions 1 and 2 keep their operations; position 3 has none to swap with.
    headlessui().queue({Answer::withtext(root + "PART.NC"), Answer::withchoice(1), Answer::withchoice(2), Answer::withchoice(1)});
    int16_t f = 1;
    sortexpand(f);
    EXPECT_TRUE(headlessui().logged("No operation at position 3"));
    EXPECT_FALSE(exists("PART.SRT"));
    // The list holds operation numbers by position, counted from 1. It still shows the program's
    // own order, the mark (2) before the cut (1), after the refusal.
    EXPECT_EQ(nctools.sortlist[1], 2);
    EXPECT_EQ(nctools.sortlist[2], 1);
}

TEST_F(SortExpand, AnotherFunctionNumberIsNamed) {
    int16_t f = 7;
    sortexpand(f);
    EXPECT_TRUE(headlessui().logged("Sortexp..inpfun=7"));
}

TEST_F(SortExpand, TheWriterTakesEighteenValuesAndNamesMoreOrFewer) {
    // The writer is called without sortexpand, so the state it works from is set by hand: the
    // program name, which gives HAND.SRT, and an order of one operation. HAND.NC itself is not
    // created, as only its name is used.
    nctools.progname = root + "HAND.NC";
    nctools.sortcount = 1;
    nctools.sortlist[1] = 1;
    const std::string eighteen = "1,0,0,10,0,0,0,\"\",2,0,1,0,0,\"\",0,0,0,1000";
    // Three records of 18, 19 and 3 values: one that fits, one with a value too many and one too
    // short.
    write("SORT.CAM", "VERSION\r\nENTITIES\r\n" + eighteen + "\r\n" + eighteen + ",7\r\n1,2,3\r\nPATHS\r\n1,1\r\nKERF AND OPERATION\r\n0,1,1000,0\r\nBLOCKS\r\nEOF\r\n");
    writesorted();
    // Lines are counted, not just looked for, so the test also fails if the fitting or the short
    // record raises the same message.
    int extra = 0;
    for (const std::string& l : headlessui().log())
        if (l.find("14th entity") != std::string::npos) ++extra;
    EXPECT_EQ(extra, 1) << "only the nineteenth value is named";
    EXPECT_TRUE(headlessui().logged("Short entity record 1,2,3"));
    EXPECT_TRUE(exists("HAND.SRT"));
}

TEST_F(SortExpand, NoOperationsOrNoDrawingWriteNothing) {
    nctools.progname = root + "HAND.NC";
    nctools.sortcount = 0;
    writesorted();
    EXPECT_TRUE(headlessui().logged("No processes"));
    // With an operation in the list the writer gets past the first check and then fails on the
    // drawing, which this test has not written.
    nctools.sortcount = 1;
    nctools.sortlist[1] = 1;
    writesorted();
    EXPECT_EQ(core.statusflag, 1) << "SORT.CAM is missing";
    EXPECT_FALSE(exists("HAND.SRT"));
}

TEST_F(SortExpand, AFactorOfTwoDoublesEveryMoveAndNoKeepsTheProgram) {
    program("PART.NC", markandcut());
    const std::string original = read("PART.NC");
    // The choice is the kind given to expansionfactor, so 3 makes the number 2 the factor itself.
    // The last answer is the one for replacing the original.
    headlessui().queue({Answer::yes(), Answer::withtext(root + "PART.NC"), Answer::withchoice(3), Answer::withnumber(2), Answer::no()});
    int16_t f = 2;
    sortexpand(f);
    ASSERT_TRUE(exists("PART.EXP"));
    EXPECT_EQ(read("PART.NC"), original) << "No to Replace original";
    EXPECT_EQ(nctools.progname, root + "PART.EXP");
    // The factor as a number text: its sign blank after the text's own.
    EXPECT_TRUE(headlessui().logged("File " + root + "PART.EXP expanded by  2"));
    const std::vector<entityrecord> before = moves("PART.NC"), after = moves("PART.EXP");
    ASSERT_EQ(after.size(), before.size());
    // Both programs are compared move by move: kind and process must stay, and only the
    // coordinates change, so the cut's end at (10,30) becomes (20,60).
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].kind, before[i].kind) << i;
        EXPECT_EQ(after[i].process, before[i].process) << i;
        EXPECT_NEAR(after[i].x1, 2 * before[i].x1, 1e-3) << i;
        EXPECT_NEAR(after[i].y1, 2 * before[i].y1, 1e-3) << i;
        EXPECT_NEAR(after[i].x2, 2 * before[i].x2, 1e-3) << i;
        EXPECT_NEAR(after[i].y2, 2 * before[i].y2, 1e-3) << i;
    }
    // Names used while the expansion is being built contain $$$, and none may remain in the
    // folder.
    for (const auto& entry : std::filesystem::directory_iterator(root))
        EXPECT_EQ(entry.path().string().find("$$$"), std::string::npos) << entry.path();
}

TEST_F(SortExpand, ReplacingTheOriginalRenamesTheExpansionIntoItsPlace) {
    // A program already named .EXP is read whole before anything takes its name.
    program("PART.EXP", markandcut());
    // Program and output share one name here, so writing the output too early would destroy the
    // input.
    headlessui().queue({Answer::yes(), Answer::withtext(root + "PART.EXP"), Answer::withchoice(1), Answer::withnumber(10), Answer::yes()});
    int16_t f = 2;
    sortexpand(f);
    const std::vector<entityrecord> after = moves("PART.EXP");
    ASSERT_EQ(after.size(), 3u);
    // The expansion keeps the order of the moves, so the last entity is the cut ending at y = 30,
    // and 30 x (1 + 10 / 100) = 33.
    EXPECT_NEAR(after[2].y2, 33, 1e-3) << "30 expanded by 10 %";
    EXPECT_EQ(nctools.progname, root + "PART.EXP");
}

// What already bears the scratch folder's name is left alone; a name the expansion cannot take
// is named as the failure, the program stays as it was and no scratch folder is left behind.
TEST_F(SortExpand, WhatStandsInTheExpansionsWayIsKept) {
    program("PART.NC", markandcut());
    const std::string original = read("PART.NC");
    auto expand = [&] {
        // The log is cleared for each run; otherwise the success message of the first would still
        // be found after the second, which must not log it.
        headlessui().clearlog();
        headlessui().queue({Answer::yes(), Answer::withtext(root + "PART.NC"), Answer::withchoice(3), Answer::withnumber(2), Answer::no()});
        int16_t f = 2;
        sortexpand(f);
        // A successful expansion leaves the name on PART.EXP, so it is put back for the next run.
        nctools.progname = root + "PART.NC";
    };
    auto noscratch = [&] {
        // The one name with $$$ allowed is the test's own file.
        for (const std::string& f : files()) EXPECT_TRUE(f == "PART.EXP.$$$" || f.find("$$$") == std::string::npos) << f;
    };
    write("PART.EXP.$$$", "kept");
    expand();
    EXPECT_TRUE(headlessui().logged(" expanded by  2"));
    EXPECT_TRUE(exists("PART.EXP"));
    EXPECT_EQ(read("PART.EXP.$$$"), "kept");
    noscratch();
    // Frees the output's name, which has to become a folder in the next step.
    std::filesystem::remove(root + "PART.EXP");

    // PART.EXP is now a folder with a file in it, which an output file of the same name cannot
    // replace.
    write("PART.EXP/KEEP", "kept");
    expand();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("File " + root + "PART.EXP"));
    EXPECT_FALSE(headlessui().logged(" expanded by "));
    EXPECT_EQ(read("PART.NC"), original);
    EXPECT_EQ(read("PART.EXP/KEEP"), "kept");
    noscratch();
}

TEST_F(SortExpand, AZeroFactorIsRefusedAndAskedAgain) {
    program("PART.NC", markandcut());
    // Kind 3 with the number 0 gives the factor 0, which is refused; the last answer is there for
    // the question that follows.
    headlessui().queue({Answer::yes(), Answer::withtext(root + "PART.NC"), Answer::withchoice(3), Answer::withnumber(0), Answer::no()});
    int16_t f = 2;
    sortexpand(f);
    EXPECT_TRUE(headlessui().logged("Expansion invalid"));
    EXPECT_FALSE(exists("PART.EXP"));
}

}  // namespace
}  // namespace cnc
