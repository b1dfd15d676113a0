/*
 * Runs cnc::writedxf over small hand-written polyline files and checks the drawing it produces.
 * Most tests go through todxf, which writes the input, converts it and returns the DXF text; that
 * text is compared either byte for byte with a string built from the constants and vertex below,
 * or by its vertices alone through parsedxfvertices. The last tests cover what is left in the
 * folder when a file is missing, unwritable or already there.
 */
#include "r2vinternal.h"

#include "../commalocale.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace r2vtest;

namespace {

// Three empty sections, then ENTITIES left open: polylines follow directly, and dxfend closes the
// section.
const std::string dxfstart =
    "0\nSECTION\n2\nHEADER\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n";
const std::string dxfend = "0\nENDSEC\n0\nEOF\n";

// Takes the coordinates as text so that a test pins the exact digits, six decimals and a point.
// The layer "scan" and colour 1 must match the last two arguments todxf passes to writedxf.
std::string vertex(const char* x, const char* y) {
    return std::string("0\nVERTEX\n8\nscan\n62\n1\n70\n32\n10\n") + x + "\n20\n" + y + "\n30\n0\n";
}
const std::string polylinehead = "0\nPOLYLINE\n8\nscan\n62\n1\n66\n1\n70\n8\n";
const std::string seqend = "0\nSEQEND\n";

// writedxf over a polyline file holding `polylines`; returns the DXF text.
std::string todxf(const TempFolder& folder, const std::string& polylines, double xscale = 1, double yscale = 1,
                  int* result = nullptr) {
    const std::string poly = folder.file("poly.txt"), dxf = folder.file("out.dxf");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // writedxf opens the file.
    std::ofstream(poly, std::ios::binary) << polylines;
    const int r = cnc::writedxf(dxf.c_str(), poly.c_str(), xscale, yscale, "scan", 1);
    if (result) *result = r;
    return readfile(dxf);
}

} // namespace

TEST(WriteDxf, TwoPointPolylineByteForByte) {
    TempFolder folder;
    int result = 0;
    EXPECT_EQ(todxf(folder, "POLYLINE\n2        2       \n2        1       \nEND\n", 1, 1, &result),
              dxfstart + polylinehead + vertex("2.000000", "2.000000") + vertex("2.000000", "1.000000") + seqend +
                  dxfend);
    EXPECT_EQ(result, 1);
}

// The host program may run under any locale: the decimal point stays a point.
TEST(WriteDxf, CommaLocaleKeepsThePoint) {
    // The second scale differs from the one in ScalesApplyPerAxis so that more digits after the
    // point matter: 4 * 2.25 is 9 and -6 * 2.25 is -13.5. Without a comma locale on the machine
    // the test is skipped, not failed.
    TempFolder folder;
    commalocale::scope comma;
    if (!comma.available()) GTEST_SKIP() << comma.why();
    EXPECT_EQ(todxf(folder, "POLYLINE\n-3 4\n5\t-6\nEND\n", 0.5, 2.25),
              dxfstart + polylinehead + vertex("-1.500000", "9.000000") + vertex("2.500000", "-13.500000") + seqend +
                  dxfend);
}

TEST(WriteDxf, EmptyPolylineFileGivesTheEmptySections) {
    TempFolder folder;
    int result = 0;
    EXPECT_EQ(todxf(folder, "", 1, 1, &result), dxfstart + dxfend);
    EXPECT_EQ(result, 1);
}

// Unequal scales would expose swapped axes: (-3, 4) must become (-1.5, 8). The tab in the second
// point checks that either kind of blank separates the numbers.
TEST(WriteDxf, ScalesApplyPerAxis) {
    TempFolder folder;
    EXPECT_EQ(todxf(folder, "POLYLINE\n-3 4\n5\t-6\nEND\n", 0.5, 2),
              dxfstart + polylinehead + vertex("-1.500000", "8.000000") + vertex("2.500000", "-12.000000") + seqend +
                  dxfend);
}

// Bad input is not an error: writedxf still returns 1 and keeps the points read so far. After a
// bad point the very next line decides: POLYLINE starts a new block, anything else ends the
// entities. A block whose first point is bad still yields a polyline, with no vertices, hence the
// {{}} entries.
TEST(WriteDxf, MalformedLinesEndTheBlockOrTheEntities) {
    struct Case {
        const char* name;
        std::string polylines;
        std::vector<std::vector<std::pair<double, double>>> vertices;
    };
    const std::vector<Case> cases = {
        {"blank lines are skipped", "\nPOLYLINE\n  \n1 2\n\t\n3 4\nEND\n\n", {{{1, 2}, {3, 4}}}},
        {"bad point ends the block, next POLYLINE goes on",
         "POLYLINE\n1 2\n3 x\nPOLYLINE\n7 8\nEND\n", {{{1, 2}}, {{7, 8}}}},
        {"bad point without a following POLYLINE ends the entities",
         "POLYLINE\n1 2\n3 x\n5 6\nEND\nPOLYLINE\n7 8\nEND\n", {{{1, 2}}}},
        {"a line that is not POLYLINE ends the entities", "POLYLINE\n1 2\nEND\nJUNK\nPOLYLINE\n7 8\nEND\n",
         {{{1, 2}}}},
        {"a missing END closes the block at the end of the file", "POLYLINE\n1 2\n+3 -4", {{{1, 2}, {3, -4}}}},
        {"one number is not a point", "POLYLINE\n1\nEND\n", {{}}},
        {"a sign alone is not a number", "POLYLINE\n- 2\nEND\n", {{}}},
        {"CRLF line ends are read", "POLYLINE\r\n1 2\r\nEND\r\nPOLYLINE\r\n3 4\r\nEND\r\n", {{{1, 2}}, {{3, 4}}}},
        {"out-of-range coordinate", "POLYLINE\n1 2\n99999999999 1\nEND\n", {{{1, 2}}}},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        int result = 0;
        const std::string dxf = todxf(folder, c.polylines, 1, 1, &result);
        EXPECT_EQ(result, 1) << c.name;
        EXPECT_EQ(parsedxfvertices(dxf), c.vertices) << c.name;
        // However the input breaks off, the drawing must still be closed properly. The size check
        // comes first because the subtraction is unsigned and would wrap on a short text.
        EXPECT_TRUE(dxf.size() >= dxfend.size() && dxf.compare(dxf.size() - dxfend.size(), dxfend.size(), dxfend) == 0)
            << c.name;
    }
}

// Failure must come before anything is created, be it the target or a working file.
TEST(WriteDxf, MissingPolylineFileCreatesNothing) {
    TempFolder folder;
    const std::string dxf = folder.file("out.dxf");
    EXPECT_EQ(cnc::writedxf(dxf.c_str(), folder.file("absent.txt").c_str(), 1, 1, "scan", 1), 0);
    EXPECT_TRUE(folder.entries().empty());
}

TEST(WriteDxf, UnwritableTargetFailsAndLeavesNoWorkingFile) {
    TempFolder folder;
    const std::string poly = folder.file("poly.txt");
    std::ofstream(poly) << "POLYLINE\n1 2\n3 4\nEND\n";
    EXPECT_EQ(cnc::writedxf(folder.file("no/such/folder.dxf").c_str(), poly.c_str(), 1, 1, "scan", 1), 0);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"poly.txt"});
}

// The old file is far longer than the 120 bytes of the new one, so any remainder of it would show
// up in the comparison.
TEST(WriteDxf, ReplacesAnExistingDrawingWhole) {
    TempFolder folder;
    const std::string dxf = folder.file("out.dxf");
    std::ofstream(dxf) << std::string(5000, 'x');
    EXPECT_EQ(todxf(folder, ""), dxfstart + dxfend);
    EXPECT_EQ(folder.entries().size(), 2u); // poly.txt and out.dxf, no working file
}
