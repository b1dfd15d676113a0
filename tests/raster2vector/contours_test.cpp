/*
 * Checks outline tracing at two depths. Some tests go through traceoutline and compare the raw
 * point lists held in memory, before simplification; others run cnc::tracecontours on a bitmap in
 * a temporary folder and look at the polyline file or the messages. Pictures are drawn as text
 * rows and mostly placed on a larger background, because the rarer of the two colours is taken as
 * ink. Points are pixel corners counted from 1, so the pixel in column 0 of row 0 spans 1 to 2 on
 * both axes.
 */
#include "r2vinternal.h"

#include <gtest/gtest.h>

using namespace r2vtest;

namespace {

// Returns the raw lists in the order the tracer hands them out. The Recorder answers 1 for a list
// of two or more points and 0 for a shorter one, so a total equal to lines.size() also shows that
// no list was shorter than two points. EXPECT is used because the ASSERT macros only work in
// functions returning void.
std::vector<Points> traceoutline(const std::vector<std::string>& rows, BitmapOptions options = {}) {
    MemoryBitmap m(makebitmap(rows, options));
    EXPECT_TRUE(m.accepted);
    Recorder r;
    const int written = cnc::traceoutlines(m.bm, r.out());
    EXPECT_EQ(written, static_cast<int>(r.lines.size()));
    return r.lines;
}

// The comparison with expected is exact: order of the outlines, starting point and direction all
// count, not just the shape. For "#.#" the right-hand pixel's outline has to come first.
struct OutlineCase {
    const char* name;
    std::vector<std::string> rows; // first stored row first; placed on a background canvas
    size_t canvaswidth, canvasheight;
    std::vector<Points> expected;
};

} // namespace

TEST(OutlineTracing, EdgeCasePicturesGiveTheirPointLists) {
    const std::vector<OutlineCase> cases = {
        {"single pixel of a one-row image", {"#"}, 6, 1, {{{2, 2}, {2, 1}, {1, 1}, {1, 2}, {2, 2}}}},
        {"four-pixel bar", {"####"}, 12, 1, {{{5, 2}, {5, 1}, {1, 1}, {1, 2}, {5, 2}}}},
        {"pair touching at a corner",
         {"#.", ".#"}, 8, 4,
         {{{3, 3}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}}}},
        {"mirrored pair touching at a corner",
         {".#", "#."}, 8, 4,
         {{{2, 3}, {2, 2}, {3, 2}, {3, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 3}, {2, 3}}}},
        {"ring around one pixel",
         {"###", "#.#", "###"}, 10, 6,
         {{{3, 3}, {2, 3}, {2, 2}, {3, 2}, {3, 3}}, {{4, 4}, {4, 1}, {1, 1}, {1, 4}, {4, 4}}}},
        {"four pixels around a hole, touching at corners",
         {".#.", "#.#", ".#."}, 10, 6,
         {{{3, 4}, {3, 3}, {2, 3}, {2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 2}, {3, 2}, {3, 1}, {2, 1}, {2, 2},
           {1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 4}}}},
        {"two pixels apart in one row",
         {"#.#"}, 8, 1,
         {{{4, 2}, {4, 1}, {3, 1}, {3, 2}, {4, 2}}, {{2, 2}, {2, 1}, {1, 1}, {1, 2}, {2, 2}}}},
        {"no ink", {"."}, 8, 3, {}},
    };
    for (const auto& c : cases) {
        const auto rows = oncanvas(c.rows, c.canvaswidth, c.canvasheight);
        // Swapping the stored bit values must not change the result, since ink is chosen by rarity
        // and not by a fixed bit.
        for (bool inkbitsone : {true, false}) {
            // Unused row bits that look like ink must not grow the outlines.
            for (bool paddingink : {false, true})
                EXPECT_EQ(traceoutline(rows, {124, inkbitsone, paddingink}), c.expected)
                    << c.name << (inkbitsone ? "" : ", ink stored as 0 bits") << (paddingink ? ", inky padding" : "");
        }
    }
}

// Each row is one pixel wider than the one before. That makes ten corners along the stairs plus
// (1,1) and (1,6), and the repeated starting point brings the list to 13.
TEST(OutlineTracing, StaircaseTriangleHasThirteenPoints) {
    const auto lines = traceoutline(oncanvas({"#", "##", "###", "####", "#####"}, 12, 8));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 13u);
    EXPECT_EQ(lines[0].front(), lines[0].back());
}

TEST(OutlineTracing, OutlinesClosedEarlyLeaveAtTheFlushAfterStep31) {
    // A small square at the bottom left and, to its right, a tall bar that stays open past
    // row 31. Both start in row 0; the bar's chain is the newer one, so only the flush
    // after step 31 puts the square first.
    std::vector<std::string> rows(100, std::string(16, '.'));
    rows[0] = "##......#.......";
    rows[1] = "##......#.......";
    // The bar fills column 8 of rows 0 to 79, so its corners lie at x 9 and 10 and y 1 and 81.
    for (int y = 2; y < 80; ++y) rows[static_cast<size_t>(y)][8] = '#';
    const auto lines = traceoutline(rows);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (Points{{3, 3}, {3, 1}, {1, 1}, {1, 3}, {3, 3}}));
    EXPECT_EQ(lines[1], (Points{{10, 81}, {10, 1}, {9, 1}, {9, 81}, {10, 81}}));
}

// The size reported is that of the pixel data: 40 rows of 4 bytes make 160, while the whole file
// has 306. Progress comes once after 31 lines and once at the end, and only the last message ends
// in a newline. The capture has to exist before the call, or the messages are lost.
TEST(OutlineTracing, MessagesReportTheSweep) {
    TempFolder folder;
    const std::string image = folder.file("scan.bmp");
    writefile(image, makebitmap(oncanvas({"#"}, 8, 40)));
    MessageCapture capture;
    ASSERT_EQ(cnc::tracecontours(image.c_str(), folder.file("poly.txt").c_str(), 1.0, 0), 1);
    EXPECT_EQ(MessageCapture::information(),
              (std::vector<std::string>{"- processing image file " + image + " ( 160 bytes )\n",
                                        "- generated 1 polyline(s)\n"}));
    EXPECT_EQ(MessageCapture::progress(),
              (std::vector<std::string>{"\r- 31        of 40 lines processed",
                                        "\r- 40        of 40 lines processed\n"}));
}

TEST(OutlineTracing, ImageWithoutInkWritesAnEmptyFile) {
    TempFolder folder;
    const std::string image = folder.file("blank.bmp");
    writefile(image, makebitmap(oncanvas({"."}, 8, 5)));
    MessageCapture capture;
    const std::string poly = folder.file("poly.txt");
    ASSERT_EQ(cnc::tracecontours(image.c_str(), poly.c_str(), 1.0, 0), 1);
    EXPECT_EQ(readfile(poly), "");
    EXPECT_EQ(MessageCapture::information().back(), "- generated 0 polyline(s)\n");
}

TEST(OutlineTracing, WrittenOutlinesAreSimplifiedAndFilteredByLength) {
    TempFolder folder;
    const std::string image = folder.file("shapes.bmp");
    // Staircase triangle (about 17.07 long once simplified) and a single pixel (length 4).
    writefile(image, makebitmap(oncanvas({"#.......#", "##", "###", "####", "#####"}, 20, 10)));
    const std::string poly = folder.file("poly.txt");
    struct Case {
        double detail; // minimum length = 20 / detail
        size_t written;
    };
    // Simplified, the triangle measures 5 + 5 + 5√2, about 17.07. A minimum of 17 therefore keeps
    // it and drops the pixel, 18 drops both, and detail 0 sets no minimum that drops either.
    for (const Case& c : {Case{0, 2}, Case{20.0 / 17.0, 1}, Case{20.0 / 18.0, 0}}) {
        ASSERT_EQ(cnc::tracecontours(image.c_str(), poly.c_str(), 1.0, c.detail), 1);
        const auto lines = parsepolylines(readfile(poly));
        ASSERT_EQ(lines.size(), c.written) << c.detail;
        if (c.written >= 1) {
            const Points triangle{{6, 6}, {1, 1}, {1, 6}, {6, 6}};
            // The order of the two outlines is left open here, but when only one is written it
            // must be the triangle.
            EXPECT_TRUE(lines[0] == triangle || (lines.size() > 1 && lines[1] == triangle)) << c.detail;
        }
    }
}

TEST(OutlineTracing, OutlinesOfRandomPicturesCloseAndEncloseExactlyTheInk) {
    // Outer boundaries run clockwise and holes counter-clockwise, so the signed areas of all
    // outlines add up to minus the ink pixel count whatever the chains went through.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // The fixed seed and unsigned wrap-around modulo 2^32 give the same pictures on every run.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int density : {5, 30, 50, 70}) {
        std::vector<std::string> rows(70, std::string(97, '.'));
        long ink = 0;
        for (auto& row : rows)
            for (char& c : row)
                if (static_cast<int>(next() % 100) < density) {
                    c = '#';
                    ++ink;
                }
        // The minority is ink: above half density the dots are the ink.
        const bool hashink = ink * 2 <= 97 * 70;
        // At density 70 the '#' pixels are the majority, so the dots get outlined and the expected
        // count is 6790 minus ink.
        const long expectedink = hashink ? ink : 97 * 70 - ink;
        for (bool inkbitsone : {true, false}) {
            const auto lines = traceoutline(rows, {124, inkbitsone, false});
            long twicearea = 0;
            for (const Points& l : lines) {
                // The smallest closed outline is that of one pixel: four corners and the repeated
                // start.
                ASSERT_GE(l.size(), 5u);
                EXPECT_EQ(l.front(), l.back()) << "open outline at density " << density;
                // Shoelace sum, kept doubled so that it stays an integer. One pixel gives -2; a 3
                // by 3 ring gives -18 for its outside and +2 for its hole, so -16, which is -2
                // times its 8 ink pixels.
                for (size_t i = 1; i < l.size(); ++i)
                    twicearea += static_cast<long>(l[i - 1].first) * l[i].second -
                                 static_cast<long>(l[i].first) * l[i - 1].second;
            }
            EXPECT_EQ(twicearea, -2 * expectedink) << "density " << density;
        }
    }
}
