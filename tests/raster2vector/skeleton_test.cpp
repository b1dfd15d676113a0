/*
 * Small drawings typed as rows of characters are thinned to one-pixel centrelines and traced into
 * point lists, which are compared exactly with worked answers. The helper skeleton runs the stages
 * in their needed order: thinimage fills the bitmap, findnodes reads the thinned result, and
 * tracealllines starts from those nodes. Pixel counts per pass come back only through the captured
 * progress messages, so their wording is part of what is tested. The last two tests run
 * traceskeleton on real files and look at the temporary folder it works in.
 */
#include "r2vinternal.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace r2vtest;

namespace {

struct Skeleton {
    int passes = 0;
    std::vector<int> removed; // per pass, from the pass messages
    Points nodes;
    std::vector<Points> lines;
};

// Reads the current capture, so a MessageCapture must be alive and thinimage already run. Messages
// of another form are skipped, not counted as passes.
std::vector<int> removedperpass() {
    std::vector<int> removed;
    for (const std::string& m : MessageCapture::progress()) {
        // "- pass   3 - removed       12 pixel(s) in 0 sec"
        const std::size_t at = m.find(" - removed ");
        if (m.rfind("- pass ", 0) != 0 || at == std::string::npos) continue;
        // The marker is 11 characters long, so the search starts in the padding before the
        // right-aligned count: the sample above gives 12.
        const std::size_t digits = m.find_first_not_of(' ', at + 11);
        if (digits == std::string::npos) continue;
        removed.push_back(number<int>(m.substr(digits, m.find(' ', digits) - digits)));
    }
    return removed;
}

Skeleton skeleton(const std::vector<std::string>& rows, bool inkbitsone = true) {
    Skeleton s;
    std::vector<uint8_t> bytes = makebitmap(rows, {124, inkbitsone, false});
    MessageCapture capture;
    cnc::Bitmap bm;
    s.passes = cnc::thinimage(bytes.data(), bytes.size(), bm);
    s.removed = removedperpass();
    const auto nodes = cnc::findnodes(bm);
    s.nodes = topoints(nodes.data(), nodes.size());
    Recorder r;
    const int written = cnc::tracealllines(bm, r.out(), nodes);
    // The count returned by the tracer must agree with what the recorder saw written, which can be
    // less than the lines handed out: the H hands out five, one of them a single point, and writes
    // four.
    EXPECT_EQ(written, r.written());
    s.lines = r.lines;
    return s;
}

struct CentrelineCase {
    const char* name;
    std::vector<std::string> rows;
    // Ends in 0, since thinning stops after a pass that removes nothing.
    std::vector<int> removed;
    Points nodes;
    std::vector<Points> lines; // single points are handed out too, though never written
};

} // namespace

TEST(CentrelineTracing, EdgeCasePicturesGiveTheirPointLists) {
    // Points are {column, row} counted from the top left, and straight runs keep only their ends.
    // The order of nodes and lines matters, as whole vectors are compared. The thick bar has 7 x 3
    // = 21 pixels; losing 17 leaves the four from (2, 2) to (5, 2).
    const std::vector<CentrelineCase> cases = {
        {"one-pixel plus",
         {"..#..", "..#..", "#####", "..#..", "..#.."},
         {0},
         {{2, 2}},
         {{{2, 2}, {2, 4}}, {{2, 2}, {4, 2}}, {{2, 2}, {2, 0}}, {{2, 2}, {0, 2}}, {{2, 2}}}},
        {"bar three rows thick",
         {".........", ".#######.", ".#######.", ".#######.", "........."},
         {17, 0},
         {},
         {{{2, 2}, {5, 2}}, {{2, 2}}}},
        {"square ring",
         oncanvas({"#####", "#...#", "#...#", "#...#", "#####"}, 10, 8),
         {0},
         {},
         {{{0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}}}},
        {"H",
         oncanvas({"#...#", "#...#", "#####", "#...#", "#...#"}, 10, 8),
         {0},
         {{0, 2}, {4, 2}},
         {{{0, 2}, {0, 4}}, {{0, 2}, {4, 2}, {4, 0}}, {{0, 2}, {0, 0}}, {{4, 2}, {4, 4}}, {{0, 2}}}},
        {"window",
         oncanvas({"#####", "#.#.#", "#.#.#", "#####"}, 10, 8),
         {0},
         {{2, 0}, {2, 3}},
         {{{2, 0}, {2, 3}, {4, 3}, {4, 0}, {0, 0}, {0, 3}, {2, 3}}}},
        {"thick plus", oncanvas({".#.", "###", ".#."}, 8, 6), {4, 0}, {}, {{{1, 1}}}},
        {"diagonal into a run", {"#.....", ".#....", "..####"}, {0}, {}, {{{0, 0}, {1, 1}, {2, 2}, {5, 2}}, {{0, 0}}}},
    };
    for (const auto& c : cases) {
        // Both polarities of the same picture must give identical results.
        for (bool inkbitsone : {true, false}) {
            const Skeleton s = skeleton(c.rows, inkbitsone);
            const std::string what = std::string(c.name) + (inkbitsone ? "" : ", ink stored as 0 bits");
            EXPECT_EQ(s.removed, c.removed) << what;
            // The final empty pass is not in the returned count: {17, 0} gives 1 and {0} gives 0.
            EXPECT_EQ(s.passes, static_cast<int>(c.removed.size()) - 1) << what;
            EXPECT_EQ(s.nodes, c.nodes) << what;
            EXPECT_EQ(s.lines, c.lines) << what;
        }
    }
}

TEST(CentrelineTracing, LaterPassesLookOnlyNearChangedRows) {
    // Pass 2 examines row 3 (reached by the jump) and row 4 only; a full sweep would also
    // remove (1, 2).
    std::vector<uint8_t> bytes = makebitmap({"..#", "..#", ".##", "##.", "...", ".##"});
    MessageCapture capture;
    cnc::Bitmap bm;
    EXPECT_EQ(cnc::thinimage(bytes.data(), bytes.size(), bm), 1);
    // Both pixels of row 3 go in the first pass, and the second finds nothing more.
    EXPECT_EQ(removedperpass(), (std::vector<int>{2, 0}));
    EXPECT_TRUE(cnc::inkat(bm, 1, 2));
    EXPECT_FALSE(cnc::inkat(bm, 0, 3));
    EXPECT_FALSE(cnc::inkat(bm, 1, 3));
}

TEST(CentrelineTracing, PassMessageLayout) {
    std::vector<uint8_t> bytes = makebitmap({"..#..", "..#..", "#####", "..#..", "..#.."});
    MessageCapture capture;
    cnc::Bitmap bm;
    cnc::thinimage(bytes.data(), bytes.size(), bm);
    // A plus already one pixel wide loses nothing, so there is a single pass and a single message.
    // Asserted, as the next line indexes it.
    ASSERT_EQ(MessageCapture::progress().size(), 1u);
    // Only the start is compared, because the elapsed time after it varies.
    EXPECT_EQ(MessageCapture::progress()[0].rfind("- pass   1 - removed        0 pixel(s) in ", 0), 0u)
        << MessageCapture::progress()[0];
}

TEST(CentrelineTracing, WorksOnAPrivateCopyThatIsRemoved) {
    TempFolder folder;
    TempFolder working;
    // Declared after the folder it points to, so it is destroyed before that folder.
    TmpdirOverride tmpdir(working.path());
    const std::string image = folder.file("h.bmp"), poly = folder.file("poly.txt");
    const std::vector<uint8_t> bytes = makebitmap(oncanvas({"#...#", "#...#", "#####", "#...#", "#...#"}, 10, 8));
    writefile(image, bytes);
    MessageCapture capture;
    ASSERT_EQ(cnc::traceskeleton(image.c_str(), poly.c_str(), 1.0, 0), 1);
    // The caller's image must stay byte for byte as it was, though thinning removes pixels.
    EXPECT_EQ(readfile(image), std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(working.entries().empty());
    EXPECT_EQ(parsepolylines(readfile(poly)).size(), 4u);
    const auto& info = MessageCapture::information();
    ASSERT_EQ(info.size(), 5u);
    // A path inside the temporary folder shows that the copy was processed and not the image
    // passed in.
    EXPECT_EQ(info[0].rfind("- processing image file " + working.path() + "/img", 0), 0u) << info[0];
    // Rows of a one-bit BMP are padded to four bytes: 10 pixels take 4 bytes, times 8 rows makes
    // 32.
    EXPECT_NE(info[0].find(" ( 32 bytes )\n"), std::string::npos) << info[0];
    EXPECT_EQ(info[1], "- retrieving node points\n");
    EXPECT_EQ(info[2], "- found 2 node points\n");
    EXPECT_EQ(info[3], "- begin raster to vector conversion to file " + poly + "\n");
    EXPECT_EQ(info[4], "- generated 4 polylines in file " + poly + "\n");
}

TEST(CentrelineTracing, RefusedBitmapLeavesNoWorkingCopy) {
    TempFolder folder;
    TempFolder working;
    TmpdirOverride tmpdir(working.path());
    std::vector<uint8_t> bytes = makebitmap({"#.."});
    // Offset 28 of a BMP file holds the bits per pixel; 8 here contradicts the one-bit picture and
    // makes the file refused.
    put16(bytes, 28, 8);
    const std::string image = folder.file("bad.bmp");
    writefile(image, bytes);
    EXPECT_EQ(cnc::traceskeleton(image.c_str(), folder.file("poly.txt").c_str(), 1.0, 0), 0);
    EXPECT_TRUE(working.entries().empty());
    // An image that cannot be opened also returns 0 and leaves nothing behind.
    EXPECT_EQ(cnc::traceskeleton(folder.file("absent.bmp").c_str(), folder.file("poly.txt").c_str(), 1.0, 0), 0);
    EXPECT_TRUE(working.entries().empty());
}
