/*
 * Builds one-bit bitmap files in memory and checks the route from raw bytes to ink pixels.
 * acceptbitmap validates the bytes and fills a Bitmap whose pixels pointer leads into the caller's
 * buffer, so that buffer has to outlive it. inkcolour then samples the image to decide which bit
 * value is ink, and the unpacking functions take that answer to turn packed rows into one byte per
 * pixel. The tests share no state.
 */
#include "malformed.h"
#include "r2vinternal.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace r2vtest;

TEST(BitmapAcceptance, PixelArrayFollowsTheFileHeaderOffset) {
    const std::vector<std::string> picture = oncanvas({"#..#", ".##."}, 12, 3);
    for (int header : {124, 40}) {
        MemoryBitmap m(makebitmap(picture, {header, true, false}));
        ASSERT_TRUE(m.accepted) << header;
        // The pixels follow the 14-byte file header, the info header and two 4-byte palette
        // entries: 14 + 124 + 8 = 146, or 14 + 40 + 8 = 62.
        EXPECT_EQ(m.bm.pixels - m.bytes.data(), header == 124 ? 146 : 62);
        EXPECT_EQ(m.bm.width, 12);
        EXPECT_EQ(m.bm.height, 3);
        // Twelve one-bit pixels need 2 bytes, and rows are padded to a multiple of 4.
        EXPECT_EQ(m.bm.rowbytes, 4u);
        EXPECT_TRUE(cnc::inkat(m.bm, 0, 0));
        EXPECT_FALSE(cnc::inkat(m.bm, 1, 0));
        EXPECT_TRUE(cnc::inkat(m.bm, 2, 1));
    }
}

TEST(BitmapAcceptance, MalformedFilesAreRefused) {
    for (const auto& c : malformedcases()) {
        std::vector<uint8_t> bytes = goodbitmap();
        c.spoil(bytes);
        cnc::Bitmap bm;
        // With false, the two-colour demand is off, so the refusal has to come from the damage
        // itself.
        EXPECT_FALSE(cnc::acceptbitmap(bytes.data(), bytes.size(), false, bm)) << c.name;
    }
}

TEST(BitmapAcceptance, TwoColoursAreRequiredForOutlinesOnly) {
    std::vector<uint8_t> bytes = goodbitmap();
    // Offset 46 is the colours-used count, 32 bytes into the info header.
    put32(bytes, 46, 0);
    cnc::Bitmap bm;
    EXPECT_FALSE(cnc::acceptbitmap(bytes.data(), bytes.size(), true, bm));
    EXPECT_TRUE(cnc::acceptbitmap(bytes.data(), bytes.size(), false, bm));
}

TEST(BitmapAcceptance, RowsThatExactlyFillTheFileAreAccepted) {
    std::vector<uint8_t> bytes = goodbitmap();
    cnc::Bitmap bm;
    EXPECT_TRUE(cnc::acceptbitmap(bytes.data(), bytes.size(), true, bm));
    // No spare byte follows the last row, so a bounds check that is off by one would refuse this
    // file.
    EXPECT_EQ(bm.pixels + bm.rowbytes * static_cast<size_t>(bm.height), bytes.data() + bytes.size());
}

TEST(InkColour, MinorityOfTheSampleIsInkAndATieMakesOnesInk) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool inkbitsone;
        // 0 when one bits are ink, 255 when zero bits are.
        uint8_t expected;
    };
    const std::vector<Case> cases = {
        {"few ones", oncanvas({"#"}, 4, 2), true, 0},
        {"few zeros", oncanvas({"#"}, 4, 2), false, 255},
        {"tie", {"##..", "..##"}, true, 0},
        {"tie stored inverted", {"##..", "..##"}, false, 0},
    };
    for (const auto& c : cases) {
        MemoryBitmap m(makebitmap(c.rows, {124, c.inkbitsone, false}));
        ASSERT_TRUE(m.accepted) << c.name;
        EXPECT_EQ(cnc::inkcolour(m.bm, 100, 100), c.expected) << c.name;
    }
}

TEST(InkColour, OnlyTheSamplingGridCounts) {
    // 200 columns: the grid takes every second column. Ink on the even columns only is
    // half of the image but all of the sample, so it is the majority there.
    std::string row(200, '.');
    for (size_t x = 0; x < row.size(); x += 2) row[x] = '#';
    MemoryBitmap m(makebitmap({row, row}));
    ASSERT_TRUE(m.accepted);
    // The sampled columns hold only ones, so zeros are the ink. Counting every column would give a
    // tie and return 0.
    EXPECT_EQ(cnc::inkcolour(m.bm, 100, 100), 255);
}

TEST(Unpacking, BothLayoutsMatchThePixelsInBothPolarities) {
    // Widths on both sides of byte and 32-bit boundaries exercise partial last groups.
    for (int width : {1, 7, 8, 31, 32, 33, 70, 96}) {
        std::string row(static_cast<size_t>(width), '.');
        // The second condition adds a long run, 40 to 63 in the wider rows, that crosses byte
        // boundaries.
        for (int x = 0; x < width; ++x)
            if ((x * 7 + x / 5) % 3 == 0 || (x > 40 && x < 64)) row[static_cast<size_t>(x)] = '#';
        for (bool inkbitsone : {true, false}) {
            // Unused bits at the row's end look like ink, and must still not show up.
            const std::vector<uint8_t> bytes = makebitmap({row}, {124, inkbitsone, true});
            const uint8_t* pixels = bytes.data() + 146;
            const uint8_t ink = inkbitsone ? 0 : 255;
            // The filler 9 is neither 0 nor 1, so a cell left unwritten, or written wrongly, shows
            // up.
            std::vector<uint8_t> bordered(static_cast<size_t>(width) + 2, 9);
            cnc::unpackrow(bordered.data(), width, pixels, ink);
            std::vector<uint8_t> plain(static_cast<size_t>(width) + 1, 9);
            std::vector<int32_t> runs(static_cast<size_t>(width));
            const int32_t count = cnc::unpackrowruns(plain.data(), width, pixels, ink, runs.data());
            std::vector<int32_t> expectedruns;
            for (int x = 0; x < width; ++x) {
                const uint8_t expected = row[static_cast<size_t>(x)] == '#';
                EXPECT_EQ(bordered[static_cast<size_t>(x) + 1], expected) << width << " x=" << x;
                EXPECT_EQ(plain[static_cast<size_t>(x)], expected) << width << " x=" << x;
                // A run is recorded by its first column only: width 7 gives "#..#.#." and starts
                // 0, 3, 5.
                if (expected && (x == 0 || row[static_cast<size_t>(x) - 1] != '#')) expectedruns.push_back(x);
            }
            EXPECT_EQ(bordered[0], 0);
            EXPECT_EQ(bordered[static_cast<size_t>(width) + 1], 0);
            EXPECT_EQ(plain[static_cast<size_t>(width)], 9) << "wrote past the plain row";
            EXPECT_EQ(std::vector<int32_t>(runs.begin(), runs.begin() + count), expectedruns) << width;
        }
    }
}

TEST(MinimumLength, DetailDividesTheLongerSide) {
    EXPECT_DOUBLE_EQ(cnc::minimumlength(1000, 500, 100), 10.0);
    EXPECT_DOUBLE_EQ(cnc::minimumlength(500, 1000, 100), 10.0);
    // A detail of zero or below is not used as a divisor; the result is 1.
    EXPECT_DOUBLE_EQ(cnc::minimumlength(1000, 500, 0), 1.0);
    EXPECT_DOUBLE_EQ(cnc::minimumlength(1000, 500, -3), 1.0);
}
