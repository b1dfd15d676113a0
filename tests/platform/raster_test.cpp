// The raster surface without a toolkit and its PNG files: what is drawn is what is read back,
// and a picture that cannot be written leaves nothing behind and the older file as it was.
#include <gtest/gtest.h>

#include <png.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/png.h"
#include "platform/raster.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Reads a PNG back as a pixel buffer; an empty buffer when it is no PNG.
PixelBuffer readpng(const std::string& path) {
    PixelBuffer b;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return b;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> data(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, data.data(), 0, nullptr)) return b;
    b.resize(static_cast<int>(image.width), static_cast<int>(image.height), 0);
    for (std::size_t i = 0; i < b.pixels.size(); ++i)
        b.pixels[i] = (uint32_t{data[i * 3]} << 16) | (uint32_t{data[i * 3 + 1]} << 8) | data[i * 3 + 2];
    return b;
}

class RasterTest : public ::testing::Test {
protected:
    std::string root;
    void SetUp() override {
        char pattern[] = "/tmp/cncrasterXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
    }
    void TearDown() override {
        ::chmod(root.c_str(), 0755);
        fs::remove_all(root);
    }
    int entries() const { return static_cast<int>(std::distance(fs::directory_iterator(root), fs::directory_iterator())); }
};

// Two lines meeting at a corner, the second wiped in the background colour and the first drawn
// again: the corner pixel comes back, for a thin and a wide pen. In exclusive-or a chain's joint
// is still drawn once, so the chain drawn twice leaves nothing.
TEST_F(RasterTest, ACornerClosesAgainWhenItsNeighbourIsWiped) {
    for (const int width : {1, 3}) {
        SCOPED_TRACE(width);
        RasterCanvas c;
        c.resize(60, 60);
        c.setbackcolour(0);
        c.clear();
        c.setpen(0xFFFFFF, width, 0);
        c.line(10, 10, 40, 10);
        c.line(40, 10, 40, 40);
        c.setpen(0, width, 0);
        c.line(40, 10, 40, 40);
        c.setpen(0xFFFFFF, width, 0);
        c.line(10, 10, 40, 10);
        for (int x = 10; x <= 40; ++x) EXPECT_EQ(c.buffer().at(x, 10), 0xFFFFFFu) << x;
        EXPECT_EQ(c.buffer().at(40, 20), 0u) << "the wiped line";
    }
    RasterCanvas c;
    c.resize(60, 60);
    c.clear();
    const PixelBuffer before = c.buffer();
    c.setpen(0xFFFFFF, 1, 0);
    c.setxor(true);
    for (int pass = 0; pass < 2; ++pass) {
        c.line(10, 10, 40, 10);
        c.line(40, 10, 40, 40);
        if (pass == 0) EXPECT_EQ(c.buffer().at(40, 10), 0xFFFFFFu) << "the joint in exclusive-or";
    }
    EXPECT_EQ(c.buffer().pixels, before.pixels);
}

TEST_F(RasterTest, WidePensAndArcsFollowTheirFigure) {
    RasterCanvas c;
    c.resize(200, 200);
    c.setbackcolour(0xFFFFFF);
    c.clear();
    c.setpen(0x0000FF, 5, 0);
    c.line(20, 100, 180, 100);
    for (int y = 98; y <= 102; ++y) EXPECT_EQ(c.buffer().at(100, y), 0x0000FFu) << y;
    EXPECT_EQ(c.buffer().at(100, 96), 0xFFFFFFu);
    EXPECT_EQ(c.buffer().at(100, 104), 0xFFFFFFu);

    // A full circle: every drawn pixel lies on it, and it is closed, so a flood inside stays inside.
    c.clear();
    c.setpen(0xFF0000, 1, 0);
    c.arc(100, 100, 60, 0, 2 * M_PI);
    int drawn = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (c.buffer().at(x, y) == 0xFF0000u) {
                ++drawn;
                EXPECT_NEAR(std::hypot(x - 100.0, y - 100.0), 60, 1.5) << x << "," << y;
            }
    EXPECT_GT(drawn, 300);
    c.floodborder(100, 100, 0x00FF00, 0xFF0000);
    EXPECT_EQ(c.buffer().at(100, 100), 0x00FF00u);
    EXPECT_EQ(c.buffer().at(2, 2), 0xFFFFFFu);
    EXPECT_EQ(c.buffer().at(100, 35), 0xFFFFFFu) << "outside the circle's top";

    // Texts need a font: this surface draws none and refuses pictures it cannot read.
    c.text(10, 10, "ABC");
    EXPECT_EQ(c.buffer().at(2, 2), 0xFFFFFFu);
    EXPECT_TRUE(c.setpicture(""));
    EXPECT_FALSE(c.setpicture("/no/such.bmp"));
}

TEST_F(RasterTest, APictureWrittenIsReadBackPixelForPixel) {
    RasterCanvas c;
    c.resize(37, 23);  // odd sizes catch row stride faults
    c.setbackcolour(0x102030);
    c.clear();
    c.setpen(0xABCDEF, 1, 0);
    c.line(0, 0, 36, 22);
    c.point(36, 0);
    const std::string file = root + "plot.png";
    std::string error;
    ASSERT_TRUE(writepng(c.buffer(), file, error)) << error;
    EXPECT_EQ(readpng(file).pixels, c.buffer().pixels);
    EXPECT_EQ(readpng(file).width, 37);
    EXPECT_EQ(entries(), 1) << "no temporary file is left";
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(RasterTest, AFailedWriteLeavesNoPictureAndTheOlderOneAsItWas) {
    RasterCanvas c;
    c.resize(10, 10);
    c.clear();
    std::string error;
    // A folder that does not exist, an empty picture, and a folder that cannot be written.
    EXPECT_FALSE(writepng(c.buffer(), root + "none/plot.png", error));
    EXPECT_NE(error.find("plot.png"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(root + "none"));
    EXPECT_FALSE(writepng(PixelBuffer{}, root + "empty.png", error));
    EXPECT_FALSE(fs::exists(root + "empty.png"));

    const std::string file = root + "old.png";
    std::ofstream(file) << "older";
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(root.c_str(), 0555), 0);
        EXPECT_FALSE(writepng(c.buffer(), file, error));
        ::chmod(root.c_str(), 0755);
        std::ifstream in(file);
        std::string kept;
        in >> kept;
        EXPECT_EQ(kept, "older");
        EXPECT_EQ(entries(), 1);
    }
    // A writable folder replaces the older file whole.
    ASSERT_TRUE(writepng(c.buffer(), file, error)) << error;
    EXPECT_EQ(readpng(file).width, 10);
}

}  // namespace
}  // namespace cnc
