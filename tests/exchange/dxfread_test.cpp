// The DXF reader frame: lines and group pairs, sections, blocks, failures and the closing steps.
#include "exchange/dxf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "config/setup.h"
#include "tests/exchange/dxftesthelp.h"
#include "tests/support/peakmemory.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/programstate.h"

namespace cnc {
namespace {

using DxfReadTest = DxfTest;

std::string sampledrawing(const std::string& eol) {
    return pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"}}, eol) +
           entities(pairs({{0, "LINE"}, {8, "CUT"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "5"},
                           {0, "CIRCLE"}, {8, "0"}, {10, "10"}, {20, "10"}, {40, "5"},
                           {0, "TEXT"}, {8, "NOTE"}, {10, "1"}, {20, "2"}, {40, "2.5"}, {1, "Bracket 7"}},
                          eol),
                    eol);
}

TEST_F(DxfReadTest, LineEndingsReadAlike) {
    struct result {
        int16_t count;
        entityrecord line, circle, text;
    };
    std::vector<result> results;
    for (const std::string eol : {"\n", "\r\n", "\r"}) {
        ASSERT_EQ(read(sampledrawing(eol)), 0) << log();
        ASSERT_EQ(core.DWG1.NLS, 3);
        results.push_back({core.DWG1.NLS, entity(1), entity(2), entity(3)});
        EXPECT_EQ(exch.dxfterminator, eol == "\n" ? 10 : 13);  // the first CR or LF decides
    }
    for (const result& r : results) {
        EXPECT_EQ(r.line, results[0].line);
        EXPECT_EQ(r.circle, results[0].circle);
        EXPECT_EQ(r.text, results[0].text);
    }
    EXPECT_EQ(results[0].line.layer, "CUT");
    EXPECT_FLOAT_EQ(results[0].line.x2, 10);
    EXPECT_EQ(results[0].circle.layer, "");
    EXPECT_EQ(results[0].text.text, "Bracket 7");
}

TEST_F(DxfReadTest, StrayBytesOfTheOtherEndingAreSkipped) {
    // A CR-ended file with a lone LF and a NUL inside a line.
    std::string s = sampledrawing("\r");
    s.replace(s.find("CUT"), 3, std::string("C\nU\0T", 5));
    ASSERT_EQ(read(s), 0) << log();
    EXPECT_EQ(entity(1).layer, "CUT");
}

// The file is read a window at a time: a drawing much larger than the window reads whole in
// either line end, whatever stands where a window ends.
TEST_F(DxfReadTest, ADrawingLargerThanTheReadingWindowReadsWhole) {
    for (const std::string eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol.size());
        resetprogramstate();
        headlessui().reset();
        std::string body;
        constexpr int lines = 12000;  // about 2 MB: two windows and a part
        for (int i = 0; i < lines; ++i)
            body += pairs({{0, "LINE"}, {8, "CUT"}, {10, std::to_string(i)}, {20, "0.125"}, {11, std::to_string(i)}, {21, "7.5"},
                           {999, "a comment that pads the entity out to about a hundred and sixty bytes of the file"}},
                          eol);
        ASSERT_EQ(read(entities(body, eol)), 0) << log();
        ASSERT_EQ(core.DWG1.NLS, lines);
        for (int i : {1, 4000, 6667, lines}) {
            EXPECT_EQ(entity(i).x1, static_cast<float>(i - 1));
            EXPECT_EQ(entity(i).y2, 7.5f);
        }
    }
}

// A file larger than memory would hold is read in bounded room (sparse files: no disk is used),
// and a drawing that does not load says why.
TEST_F(DxfReadTest, HugeAndEndlessFilesSayWhyTheyAreNotLoaded) {
    constexpr off_t hole = off_t{64} << 20;
    const struct {
        const char* what;
        std::string before;  // written ahead of the hole of zero bytes
        std::string after;   // and after it
        const char* message;
        int16_t status;
    } cases[] = {
        {"zeros only", "", "", "Not a DXF file ", 1},
        {"a drawing with zeros after its EOF", sampledrawing("\n"), "", nullptr, 0},
        {"zeros inside the entities", pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "CUT"}}), "", "Cannot read ", 1},
        {"zeros inside a value line", pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}}) + "8\nC", "UT\n" + pairs({{10, "0"}, {20, "0"}, {11, "5"}, {21, "0"}, {0, "ENDSEC"}, {0, "EOF"}}),
         nullptr, 0},
    };
    // What a reading of a small drawing takes, the tables it fills included.
    core.filenamereg = write("SMALL.DXF", sampledrawing("\n"));
    const int small = peakmemory::growthmb([] { readdxf(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetprogramstate();
        headlessui().reset();
        const std::string name = write("BIG.DXF", c.before);
        {
            std::FILE* f = std::fopen(name.c_str(), "r+b");
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(::ftruncate(::fileno(f), static_cast<off_t>(c.before.size()) + hole), 0);
            std::fseek(f, 0, SEEK_END);
            std::fwrite(c.after.data(), 1, c.after.size(), f);
            std::fclose(f);
        }
        core.filenamereg = name;
        // A window of the file is held, never the file.
        EXPECT_LT(peakmemory::growthmb([] { readdxf(); }), small + 16);
        headlessui().reset();
        readdxf();
        EXPECT_EQ(core.statusflag, c.status) << log();
        if (c.message) {
            EXPECT_TRUE(logged(c.message)) << log();
        }
    }
    EXPECT_EQ(entity(1).layer, "CUT");
}

// A line longer than any the format gives stops the reading there, said so with its line.
TEST_F(DxfReadTest, ALineLongerThanAnyTextIsRefused) {
    const std::string text = pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {8, "CUT"}}) + "1\n" + std::string((std::size_t{1} << 20) + 10, 'A') +
                             "\n" + pairs({{0, "ENDSEC"}, {0, "EOF"}});
    EXPECT_EQ(read(text), 1);
    EXPECT_TRUE(logged("Line too long: ")) << log();
    EXPECT_TRUE(logged("PART.DXF at line 10")) << log();
}

TEST_F(DxfReadTest, BinaryFileIsRefused) {
    std::string s = "AutoCAD Binary DXF\r\n\x1a";
    s += std::string("\0\0\x01\x02", 4);
    EXPECT_EQ(read(s), 1);
    EXPECT_TRUE(logged("Cannot read AUTOCAD BINARY DXF")) << log();
    EXPECT_EQ(core.DWG1.NLS, 0);
}

TEST_F(DxfReadTest, VersionAboveTenIsShown) {
    const std::string body = entities(pairs({{0, "POINT"}, {10, "1"}, {20, "1"}}));
    read(pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"}}) + body);
    EXPECT_FALSE(logged("DXF version"));
    read(pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {0, "ENDSEC"}}) + body);
    EXPECT_TRUE(logged("DXF version  10.15")) << log();
}

TEST_F(DxfReadTest, UnknownSectionsAreSkipped) {
    const std::string s =
        pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1018"}, {9, "$EXTMIN"}, {10, "0"}, {20, "0"},
               {0, "ENDSEC"},
               {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "CUT"}, {62, "1"},
               {0, "ENDTAB"}, {0, "ENDSEC"},
               {0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {3, "X"}, {0, "ENDSEC"}}) +
        entities(pairs({{0, "LINE"}, {999, "a comment"}, {1001, "APP"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}}));
    ASSERT_EQ(read(s), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_FLOAT_EQ(entity(1).y2, 4);
}

TEST_F(DxfReadTest, BlocksAreStoredAheadOfTheEntities) {
    const std::string s = pairs({{0, "SECTION"}, {2, "BLOCKS"},
                                 {0, "BLOCK"}, {8, "0"}, {10, "1"}, {20, "2"},
                                 {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                                 {0, "ENDBLK"},
                                 {0, "BLOCK"}, {2, "B"}, {10, "0"}, {20, "0"},
                                 {0, "POINT"}, {10, "5"}, {20, "5"},
                                 {0, "POINT"}, {10, "6"}, {20, "6"},
                                 {0, "ENDBLK"}, {0, "ENDSEC"}}) +
                          entities(pairs({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "2"}, {21, "0"}}));
    ASSERT_EQ(read(s), 0) << log();
    ASSERT_EQ(core.DWG1.blockcount, 2);
    EXPECT_EQ(core.DWG1.blocks[1].blockname, "");  // no group 2
    EXPECT_EQ(core.DWG1.blocks[1].firstentity, 1);
    EXPECT_EQ(core.DWG1.blocks[1].entitycount, 1);
    EXPECT_FLOAT_EQ(core.DWG1.blocks[1].labelx, 1);
    EXPECT_EQ(core.DWG1.blocks[2].blockname, "B");
    EXPECT_EQ(core.DWG1.blocks[2].firstentity, 2);
    EXPECT_EQ(core.DWG1.blocks[2].entitycount, 2);
    ASSERT_EQ(core.DWG1.NLS, 4);
    EXPECT_EQ(entity(3).block, 2);
    EXPECT_EQ(entity(4).block, 0);
}

TEST_F(DxfReadTest, DoubleByteCharacterFollowedByQuestionMarkEndsTheLine) {
    // The "?" after a wide character stands for the line end that was lost with it.
    const std::string lost = "0\nSECTION\n2\nENTITIES\n0\nTEXT\n10\n1\n20\n1\n1\nA\xe4\xb8\xad?8\nNOTE\n0\nENDSEC\n0\nEOF\n";
    ASSERT_EQ(read(lost), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(entity(1).text, "A\xe4\xb8\xad");
    EXPECT_EQ(entity(1).layer, "NOTE");

    // The plotting program keeps the "?".
    core.plotmode = 1;
    const std::string kept = entities(pairs({{0, "TEXT"}, {10, "1"}, {20, "1"}, {1, "A\xe4\xb8\xad?"}}));
    ASSERT_EQ(read(kept), 0) << log();
    EXPECT_EQ(entity(1).text, "A\xe4\xb8\xad?");
}

TEST_F(DxfReadTest, ScaleAppliesToLengthsOnly) {
    exch.dxfscale = 25.4f;
    ASSERT_EQ(read(entities(pairs({{0, "CIRCLE"}, {10, "1"}, {20, "2"}, {40, "0.5"}, {50, "90"}}))), 0);
    EXPECT_FLOAT_EQ(entity(1).xc, 25.4f);
    EXPECT_FLOAT_EQ(entity(1).yc, 50.8f);
    EXPECT_FLOAT_EQ(entity(1).x1, 25.4f - 12.7f);
}

TEST_F(DxfReadTest, ScaleFollowsTheUnitsWhenUnset) {
    exch.dxfscale = 0;
    settings.inchinput = 1;
    ASSERT_EQ(read(entities(pairs({{0, "POINT"}, {10, "1"}, {20, "2"}}))), 0);
    EXPECT_FLOAT_EQ(exch.dxfscale, 25.4f);
    EXPECT_FLOAT_EQ(entity(1).y1, 50.8f);
}

TEST_F(DxfReadTest, FailuresAreReportedAsFailures) {
    // A file that stops inside an entity.
    EXPECT_EQ(read("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n20\n1\n11\n"), 1);
    EXPECT_TRUE(logged("Cannot read ")) << log();
    EXPECT_TRUE(logged("PART.DXF at line 11")) << log();
    EXPECT_EQ(uis.quietmessages, 0);  // messages during the read pass without a key; afterwards they wait again

    headlessui().clearlog();
    core.filenamereg = (folder / "MISSING.DXF").string();
    readdxf();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("MSGBOX 0: File " + (folder / "MISSING.DXF").string() + " not found")) << log();
    EXPECT_FALSE(logged(" 53 ")) << log();

    headlessui().clearlog();
    EXPECT_EQ(read(entities(""), "PART.TXT"), 1);
    EXPECT_TRUE(logged("Illegal DXF file name")) << log();
}

// A file under a DXF name that holds no section at all is no DXF file: said so, and the read
// fails with nothing drawn. A file of sections without entities is a DXF file that draws nothing.
TEST_F(DxfReadTest, FileWithoutSectionsIsNoDxfFile) {
    const struct {
        const char* what;
        std::string text;
        int16_t status;
    } cases[] = {
        {"text", "this is not a drawing\nat all, just some text\n", 1},
        {"nothing", "", 1},
        {"group pairs without a section", pairs({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "5"}, {0, "EOF"}}), 1},
        {"a CAM file", "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46023\r\nENTITIES\r\n 1,0,0,10,0,0,0\r\n", 1},
        {"bytes", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\r\n0\n", 15), 1},
        {"a header alone", pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"}, {0, "EOF"}}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetprogramstate();
        headlessui().reset();
        EXPECT_EQ(read(c.text, "b2_garbage.dxf"), c.status) << log();
        EXPECT_EQ(core.DWG1.NLS, 0);
        int said = 0;
        for (const auto& line : headlessui().log()) said += line.find("Not a DXF file " + (folder / "b2_garbage.dxf").string()) != std::string::npos;
        EXPECT_EQ(said, c.status == 1 ? 1 : 0) << log();
        EXPECT_FALSE(logged("Cannot read")) << log();
    }
}

// The header's $INSUNITS does not change the chosen units (the reading rule), but a drawing the
// file says is in other units is said so, with both, and counts as a problem of the part.
TEST_F(DxfReadTest, HeaderUnitsOtherThanTheChosenAreSaid) {
    const struct {
        const char* what;
        std::string header;  // variables of the HEADER section
        float scale;         // the chosen factor
        const char* says;    // empty: no word of the units
    } cases[] = {
        {"inches read as millimetres", pairs({{9, "$ACADVER"}, {1, "AC1015"}, {9, "$INSUNITS"}, {70, "1"}}), 1,
         "Units of the file's header ($INSUNITS 1) are 25.4 mm; the drawing is read with the factor 1"},
        {"the units the first variable", pairs({{9, "$INSUNITS"}, {70, "     1"}, {9, "$ACADVER"}, {1, "AC1015"}}), 1,
         "Units of the file's header ($INSUNITS 1) are 25.4 mm; the drawing is read with the factor 1"},
        {"millimetres read as inches", pairs({{9, "$INSUNITS"}, {70, "4"}}), 25.4f,
         "Units of the file's header ($INSUNITS 4) are 1 mm; the drawing is read with the factor 25.4"},
        {"metres read as millimetres", pairs({{9, "$EXTMIN"}, {10, "0"}, {20, "0"}, {9, "$INSUNITS"}, {70, "6"}}), 1,
         "Units of the file's header ($INSUNITS 6) are 1000 mm; the drawing is read with the factor 1"},
        {"inches read as inches", pairs({{9, "$INSUNITS"}, {70, "1"}}), 25.4f, ""},
        {"millimetres read as millimetres", pairs({{9, "$INSUNITS"}, {70, "4"}}), 1, ""},
        {"no units", pairs({{9, "$INSUNITS"}, {70, "0"}}), 1, ""},
        {"no units variable", pairs({{9, "$ACADVER"}, {1, "AC1015"}}), 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetprogramstate();
        headlessui().reset();
        exch.dxfscale = c.scale;
        // A 6 x 4 plate as the file gives it.
        const std::string body = pairs({{0, "LWPOLYLINE"}, {90, "4"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "6"}, {20, "0"},
                                        {10, "6"}, {20, "4"}, {10, "0"}, {20, "4"}});
        ASSERT_EQ(read(pairs({{0, "SECTION"}, {2, "HEADER"}}) + c.header + pairs({{0, "ENDSEC"}}) + entities(body)), 0) << log();
        ASSERT_EQ(core.DWG1.NLS, 4);
        EXPECT_FLOAT_EQ(entity(2).x1, 6 * c.scale);  // the chosen factor stands
        const std::string says = c.says;
        if (says.empty()) {
            EXPECT_FALSE(logged("$INSUNITS")) << log();
            EXPECT_EQ(core.partproblems, 0);
        } else {
            EXPECT_TRUE(logged(says)) << log();
            EXPECT_EQ(core.partproblems, 1);
        }
    }
}

TEST_F(DxfReadTest, FileEndingBetweenSectionsReadsWell) {
    // No EOF group, and a last line without its terminator.
    ASSERT_EQ(read("0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n2\n0\nENDSEC\n0\nEOF"), 0) << log();
    EXPECT_EQ(core.DWG1.NLS, 1);
    EXPECT_FALSE(logged("Cannot read"));
}

// Coordinates are read where they lie in the file, the last ones close to its end: each must be
// the number the number reader gives for its text, plain or not.
TEST_F(DxfReadTest, CoordinatesAreThoseOfTheNumberReader) {
    const char* const values[] = {"12.500000", "-0", ".5", "5.", "7", "-12345678.125", "1234567890123456789",
                                  "9007199254740993", "0.30000000000000004", " 12.5", "12.5 ", "1.5E1", "+2.25", "1,5"};
    for (const std::string eol : {"\n", "\r\n", "\r"}) {
        for (const std::string v : values) {
            SCOPED_TRACE(v + " ending " + inttext(static_cast<long long>(eol.size())));
            // The Y value lies within a few bytes of the file's end, the X value well before it.
            const std::string text = pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"}, {8, "CUT"}, {10, v}, {20, v}}, eol) +
                                     "0" + eol + "EOF" + eol;
            ASSERT_EQ(read(text), 0) << log();
            ASSERT_EQ(core.DWG1.NLS, 1);
            EXPECT_EQ(entity(1).x1, static_cast<float>(val(v)));
            EXPECT_EQ(entity(1).y1, static_cast<float>(val(v)));
        }
    }
}

TEST_F(DxfReadTest, NoNameCancels) {
    core.filenamereg.clear();
    readdxf();
    EXPECT_EQ(core.cancelflag, 1);
}

TEST_F(DxfReadTest, PreviewAbortStopsTheRead) {
    exch.previewabort = 1;
    EXPECT_EQ(read(sampledrawing("\n")), 1);
    EXPECT_EQ(core.DWG1.NLS, 0);
}

TEST_F(DxfReadTest, FarCoordinatesWarnOnce) {
    ASSERT_EQ(read(entities(pairs({{0, "POINT"}, {10, "200000"}, {20, "0"}, {0, "POINT"}, {10, "300000"}, {20, "0"}}))), 0);
    int boxes = 0;
    for (const auto& line : headlessui().log())
        if (line.find("零件坐标值过大") != std::string::npos) ++boxes;
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(exch.coordwarning, 0);
}

TEST_F(DxfReadTest, TooManyGroupsStopsWithItsMessage) {
    std::string body = "0\nLWPOLYLINE\n90\n16000\n";
    for (int i = 0; i < 16000; ++i) body += "10\n1\n20\n2\n";
    EXPECT_EQ(read(entities(body)), 1);
    EXPECT_TRUE(logged("Maximum groups  32000 reached in DXF line at entity ")) << log().substr(0, 500);
}

TEST_F(DxfReadTest, BlocksMayNameBlocksDefinedAfterThem) {
    // TITLE holds FRAME, which holds BORDER: each defined after the block that uses it.
    ASSERT_EQ(read(drawingfixture("blocksoutoforder.dxf")), 0) << log();
    ASSERT_EQ(core.DWG1.blockcount, 3);
    // TITLE, FRAME and BORDER: first row and row count of each.
    const int16_t rows[3][2] = {{1, 3}, {4, 2}, {6, 1}};
    for (int b = 1; b <= 3; ++b) {
        EXPECT_EQ(core.DWG1.blocks[b].firstentity, rows[b - 1][0]) << b;
        EXPECT_EQ(core.DWG1.blocks[b].entitycount, rows[b - 1][1]) << b;
    }
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(entity(i).block, i <= 3 ? 1 : i <= 5 ? 2 : 3) << i;
    // The copies keep the order of the file: TITLE's own line, then FRAME's border and side.
    EXPECT_FLOAT_EQ(entity(2).x1, 5);
    EXPECT_FLOAT_EQ(entity(2).y1, 10);
    EXPECT_FLOAT_EQ(entity(2).x2, 205);
    EXPECT_FLOAT_EQ(entity(3).y2, 60);
    ASSERT_EQ(core.DWG1.NLS, 9);
    EXPECT_NEAR(drawnlength(7, 9), 350, 1e-3);
    EXPECT_FLOAT_EQ(entity(8).x1, 1005);
}

// A drawing as a modern writer leaves it: CR LF, right-aligned codes, handles and subclass
// markers; a sheet block listed before the border it nests, a multiple insert of holes, a
// boss stretched into an ellipse, a note in chunks and a face mesh that cuts nothing.
TEST_F(DxfReadTest, SheetDrawingReadsWhole) {
    ASSERT_EQ(read(drawingfixture("sheet.dxf")), 0) << log();
    ASSERT_EQ(core.DWG1.blockcount, 4);
    EXPECT_EQ(core.DWG1.blocks[1].entitycount, 5);  // the border's four sides and the title line
    const int first = core.DWG1.blocks[4].firstentity + core.DWG1.blocks[4].entitycount;
    EXPECT_EQ(first, 12);
    int lines = 0, circles = 0, texts = 0;
    for (int i = first; i <= core.DWG1.NLS; ++i) {
        const entityrecord& e = entity(i);
        lines += e.kind == 1 ? 1 : 0;
        circles += e.kind == 2 && e.x1 == e.x2 && e.y1 == e.y2 ? 1 : 0;
        texts += e.kind == 3 ? 1 : 0;
        EXPECT_NE(e.layer, "MODEL") << i;
    }
    EXPECT_EQ(lines, 9);
    EXPECT_EQ(circles, 8);
    EXPECT_EQ(texts, 2);
    // Sheet 1854, plate 600, eight holes of radius 4, an ellipse of half axes 15 and 5.
    EXPECT_NEAR(drawnlength(first, core.DWG1.NLS), 1854 + 600 + 8 * 8 * 3.14159265 + 66.8226, 0.05);
    EXPECT_FALSE(logged("not found")) << log();
    EXPECT_FALSE(logged("Error")) << log();
}

TEST_F(DxfReadTest, BlocksInsertingThemselvesAreSkipped) {
    const std::string s = pairs({{0, "SECTION"}, {2, "BLOCKS"},
                                 {0, "BLOCK"}, {2, "A"}, {0, "POINT"}, {10, "1"}, {20, "0"},
                                 {0, "INSERT"}, {2, "B"}, {10, "0"}, {20, "0"}, {0, "ENDBLK"},
                                 {0, "BLOCK"}, {2, "B"}, {0, "INSERT"}, {2, "A"}, {10, "0"}, {20, "0"},
                                 {0, "ENDBLK"}, {0, "ENDSEC"}}) +
                          entities(pairs({{0, "INSERT"}, {2, "A"}, {10, "0"}, {20, "5"}}));
    ASSERT_EQ(read(s), 0) << log();
    EXPECT_TRUE(logged("Block inserts itself")) << log();
    EXPECT_LE(core.DWG1.NLS, 4);
}

std::string filetext(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::filesystem::path corpusfolder() {
    const char* source = std::getenv("CNC_SOURCE");
    return std::filesystem::path(source ? source : ".") / "tests" / "exchange" / "data" / "dxf";
}

// Every malformed file of the corpus ends in one clear message, never outside the reader's
// tables; an INSERT that cannot be placed adds nothing and the reading goes on.
TEST_F(DxfReadTest, MalformedCorpusGivesClearMessages) {
    struct corpuscase {
        const char* file;
        const char* message;
        int16_t status;
    };
    const corpuscase cases[] = {
        {"binary.dxf", "Cannot read AUTOCAD BINARY DXF", 1},
        {"truncated.dxf", "CORPUS.DXF at line 19", 1},
        {"missinggroup10.dxf", "CORPUS.DXF at line", 1},
        {"garbage.dxf", "CORPUS.DXF at line", 1},
        {"insertunknownblock.dxf", "Block.. WHEEL not found", 0},
        {"insertnoblocks.dxf", "Error in adding block A..Call to insert with no defined blocks", 0},
        {"insertzeroscale.dxf", "Error in adding block B..Zero scale factor", 1},
        {"insertemptyblock.dxf", "0 entities in block EMPTY", 0},
        {"splinepoints.dxf", "Subscript out of range", 1},
        {"splineweights.dxf", "Subscript out of range", 1},
        {"zeroellipse.dxf", "Zero length ellipse", 0},
        {"nosections.dxf", "Not a DXF file ", 1},
    };
    for (const auto& entry : std::filesystem::directory_iterator(corpusfolder())) {
        if (!entry.is_regular_file()) continue;
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        const corpuscase* c = nullptr;
        for (const corpuscase& k : cases)
            if (file == k.file) c = &k;
        ASSERT_NE(c, nullptr) << "no expectation for " << file;
        resetprogramstate();
        headlessui().reset();
        const int16_t status = read(filetext(entry.path()), "CORPUS.DXF");
        int shown = 0;
        for (const auto& line : headlessui().log()) shown += line.find(c->message) != std::string::npos ? 1 : 0;
        EXPECT_EQ(shown, 1) << log();
        EXPECT_EQ(status, c->status) << log();
        EXPECT_LE(core.DWG1.NLS, core.DWG1.entities.capacity());
    }
}

// Odd values the reader passes over without failing: bad counts, missing Y groups, numbers
// that are not finite.
TEST_F(DxfReadTest, OddValuesAreReadOver) {
    for (const auto& entry : std::filesystem::directory_iterator(corpusfolder() / "robust")) {
        SCOPED_TRACE(entry.path().filename().string());
        resetprogramstate();
        headlessui().reset();
        EXPECT_EQ(read(filetext(entry.path()), "CORPUS.DXF"), 0) << log();
        EXPECT_FALSE(logged("Cannot read")) << log();
    }
}

// A pair is read in one look when both its lines lie in the next sixteen bytes; a layer name of
// growing length moves the pairs that follow across that look, byte by byte, and each of them
// must read as the line-by-line way reads it.
TEST_F(DxfReadTest, PairsReadAlikeWhereverTheyFall) {
    const std::string x = "0000012.5";             // a value line that ends past the look
    const std::string y = "-3.25000000000000000";  // one that fills it on its own
    for (const std::string eol : {"\n", "\r\n", "\r"}) {
        for (int shift = 0; shift < 18; ++shift) {
            SCOPED_TRACE("ending " + inttext(static_cast<long long>(eol.size())) + " shift " + inttext(shift));
            const std::string layer = "L" + std::string(static_cast<std::size_t>(shift), 'A');
            const std::string text = entities(pairs({{0, "LINE"}, {8, layer}, {10, x}, {20, y}, {11, "7"}, {21, "8"},
                                                     {0, "POINT"}, {8, layer}, {10, y}, {20, x}},
                                                    eol),
                                              eol);
            ASSERT_EQ(read(text), 0) << log();
            ASSERT_EQ(core.DWG1.NLS, 2);
            EXPECT_EQ(entity(1).layer, layer);
            EXPECT_EQ(entity(1).x1, 12.5f);
            EXPECT_EQ(entity(1).y1, -3.25f);
            EXPECT_EQ(entity(1).x2, 7.0f);
            EXPECT_EQ(entity(1).y2, 8.0f);
            EXPECT_EQ(entity(2).x1, -3.25f);
            EXPECT_EQ(entity(2).y1, 12.5f);
            EXPECT_EQ(exch.dxflinecount, static_cast<int32_t>(std::count(text.begin(), text.end(), eol.back())));
        }
    }
}

// Lines that need the careful way right after plain ones, in one look: a NUL and a stray LF in
// a CR-ended file, a "?" after a wide character, a code line long enough to name a binary file.
TEST_F(DxfReadTest, CarefulLinesInsideTheLookAreLeftToTheCarefulWay) {
    using namespace std::string_literals;
    ASSERT_EQ(read("0\rSECTION\r2\rENTITIES\r0\rLINE\r8\rA\nB\r10\r1\0" "5\r20\r2\r11\r3\r21\r4\r0\rENDSEC\r0\rEOF\r"s), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(entity(1).layer, "AB");
    EXPECT_EQ(entity(1).x1, 15.0f);

    const std::string wide = "0\nSECTION\n2\nENTITIES\n0\nTEXT\n10\n1\n20\n1\n1\n\xe4\xb8\xad?8\nNOTE\n0\nENDSEC\n0\nEOF\n";
    ASSERT_EQ(read(wide), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(entity(1).text, "\xe4\xb8\xad");
    EXPECT_EQ(entity(1).layer, "NOTE");

    EXPECT_EQ(read(entities(pairs({{0, "POINT"}, {8, "A"}}) + "BINARY DXF\n1\n")), 1);
    EXPECT_TRUE(logged("Cannot read BINARY DXF")) << log();
}

// Code lines read as the number they hold, however they are written; the short usual forms
// take their own way and must agree with the general one.
TEST_F(DxfReadTest, CodeLinesReadAsTheirNumber) {
    struct form {
        const char* code;
        float y;  // Y of the point: 4 when the line reads as group 20
    };
    const form forms[] = {{"20", 4},   {" 20", 4},  {"  20", 4}, {"020", 4},  {"0020", 4}, {"+20", 4}, {"20 ", 4},
                          {" 20 ", 4}, {"20.0", 4}, {"200", 0},  {"-20", 0},  {"2", 0},    {"1020", 0}};
    for (const form& f : forms) {
        SCOPED_TRACE(std::string("code line '") + f.code + "'");
        const std::string text = entities("0\nPOINT\n10\n3\n" + std::string(f.code) + "\n4\n");
        ASSERT_EQ(read(text), 0) << log();
        ASSERT_EQ(core.DWG1.NLS, 1);
        EXPECT_EQ(entity(1).x1, 3.0f);
        EXPECT_EQ(entity(1).y1, f.y);
    }
}

// The entity's groups are looked up among its own rows only: the first of a repeated code, a
// code far into a long entity, and never a row left over from a longer entity before it.
TEST_F(DxfReadTest, GroupsAreLookedUpAmongTheEntitysOwnRows) {
    ASSERT_EQ(read(entities(pairs({{0, "LINE"}, {10, "1"}, {20, "2"}, {10, "5"}, {20, "6"}, {11, "3"}, {21, "4"}}))), 0) << log();
    EXPECT_EQ(entity(1).x1, 1.0f);
    EXPECT_EQ(entity(1).y1, 2.0f);

    ASSERT_EQ(read(entities(pairs({{0, "LINE"}, {5, "1F"}, {100, "AcDbEntity"}, {8, "CUT"}, {6, "DASHED"}, {62, "1"},
                                   {370, "25"}, {48, "1.0"}, {39, "0"}, {100, "AcDbLine"}, {10, "1"}, {20, "2"},
                                   {30, "0"}, {11, "3"}, {21, "4"}, {31, "0"}, {210, "0"}, {220, "0"}, {230, "1"}}))),
              0)
        << log();
    EXPECT_EQ(entity(1).layer, "CUT");
    EXPECT_EQ(entity(1).x1, 1.0f);
    EXPECT_EQ(entity(1).y2, 4.0f);

    // The POINT has no group 10 of its own; the LINE before it had one in its fourth row.
    EXPECT_EQ(read(entities(pairs({{0, "LINE"}, {5, "1F"}, {100, "AcDbEntity"}, {8, "CUT"}, {10, "1"}, {20, "2"},
                                   {11, "3"}, {21, "4"}, {0, "POINT"}, {8, "CUT"}, {20, "9"}}))),
              1);
    EXPECT_EQ(core.DWG1.NLS, 1);
}

}  // namespace
}  // namespace cnc
