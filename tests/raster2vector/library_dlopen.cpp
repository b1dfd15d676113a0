// Loads the shared library as an outside program would and calls its one export.

#include "malformed.h"
#include "r2vtesting.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>

using namespace r2vtest;

namespace {

using Raster2Vector = int32_t (*)(const char* const* imagePath, const char* const* dxfPath, int32_t mode, double detail);

// Loads the library afresh for each test and points TMPDIR at working_, so that tests can tell
// files left behind by the library from the images and drawings in folder_.
class Library : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves the library's functions at load time, so an undefined one fails here
        // and not in the middle of a test.
        handle_ = dlopen(R2V_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        // The compiler cannot check this cast: Raster2Vector has to agree with the exported
        // function by hand.
        convert_ = reinterpret_cast<Raster2Vector>(dlsym(handle_, "zelRaster2Vector"));
        ASSERT_NE(convert_, nullptr) << dlerror();
    }
    void TearDown() override {
        // TearDown also runs when an ASSERT in SetUp has failed, so the handle may still be null.
        if (handle_) dlclose(handle_);
    }

    int32_t call(const std::string& image, const std::string& dxf, int32_t mode, double detail) {
        const char* imagepath = image.c_str(); // each path goes by the address of its pointer
        const char* dxfpath = dxf.c_str();
        return convert_(&imagepath, &dxfpath, mode, detail);
    }

    void* handle_ = nullptr;
    Raster2Vector convert_ = nullptr;
    TempFolder folder_;
    TempFolder working_;
    // Must stay the last member. Members are built in order and destroyed in reverse, so both
    // folders are created under the caller's TMPDIR, and the variable is restored before working_
    // is removed.
    TmpdirOverride tmpdir_{working_.path()};
};

} // namespace

TEST_F(Library, OutlineModeWritesTheDxf) {
    const std::string image = folder_.file("scan.bmp"), dxf = folder_.file("scan.dxf");
    writefile(image, makebitmap(oncanvas({"#"}, 8, 4)));
    for (int32_t mode : {1, 2, -1}) { // any non-zero mode traces outlines
        ASSERT_EQ(call(image, dxf, mode, 0), 1) << mode;
        EXPECT_EQ(parsedxfvertices(readfile(dxf)),
                  (std::vector<std::vector<std::pair<double, double>>>{{{2, 2}, {2, 1}, {1, 1}, {1, 2}, {2, 2}}}))
            << mode;
    }
    EXPECT_TRUE(working_.entries().empty()) << "no polyline file may be left behind";
}

// The cross covers 9 of 25 pixels and so counts as ink without a larger canvas. Its centreline
// comes out as four strokes from the centre (2,2), in pixel positions counted from 0, unlike the
// corners counted from 1 in outline mode.
TEST_F(Library, CentrelineModeLeavesTheBitmapAlone) {
    const std::string image = folder_.file("scan.bmp"), dxf = folder_.file("scan.dxf");
    const std::vector<uint8_t> bytes = makebitmap({"..#..", "..#..", "#####", "..#..", "..#.."});
    writefile(image, bytes);
    ASSERT_EQ(call(image, dxf, 0, 0), 1);
    EXPECT_EQ(parsedxfvertices(readfile(dxf)), (std::vector<std::vector<std::pair<double, double>>>{
                                                   {{2, 2}, {2, 4}}, {{2, 2}, {4, 2}}, {{2, 2}, {2, 0}}, {{2, 2}, {0, 2}}}));
    EXPECT_EQ(readfile(image), std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(working_.entries().empty()) << "neither the working copy nor the polyline file may be left";
}

// The minimum is 1000 / detail. The two-pixel bar has an outline of 6 and the four-pixel bar one
// of 10, so a minimum of 10 keeps only the second, the limit itself being long enough. Detail 200
// lowers it to 5 and keeps both, as do zero and negative values.
TEST_F(Library, DetailSetsTheMinimumLength) {
    // 1000 x 500 with detail 100: outlines shorter than 10 are dropped.
    std::vector<std::string> rows(500, std::string(1000, '.'));
    rows[10].replace(10, 2, "##");  // outline length 6
    rows[20].replace(10, 4, "####"); // outline length 10
    const std::string image = folder_.file("big.bmp"), dxf = folder_.file("big.dxf");
    writefile(image, makebitmap(rows));
    struct Case {
        double detail;
        size_t polylines;
    };
    for (const Case c : {Case{100, 1}, Case{0, 2}, Case{-5, 2}, Case{200, 2}}) {
        ASSERT_EQ(call(image, dxf, 1, c.detail), 1);
        EXPECT_EQ(parsedxfvertices(readfile(dxf)).size(), c.polylines) << c.detail;
    }
}

TEST_F(Library, PathsOfAnyLengthAreTakenWhole) {
    // Folder names long enough that both paths run well past 256 characters.
    std::string deep = folder_.path();
    for (int i = 0; i < 4; ++i) {
        // Each folder name stays at 90 characters because file systems commonly limit a single
        // name to 255; only the whole path is meant to be long.
        deep += "/" + std::string(90, static_cast<char>('a' + i));
        ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
    }
    const std::string image = deep + "/scan.bmp", dxf = deep + "/scan.dxf";
    ASSERT_GT(image.size(), 300u);
    writefile(image, makebitmap(oncanvas({"#"}, 8, 4)));
    for (int32_t mode : {1, 0}) {
        // Without this, the drawing from mode 1 could satisfy the check for mode 0.
        std::remove(dxf.c_str());
        ASSERT_EQ(call(image, dxf, mode, 0), 1) << mode;
        EXPECT_FALSE(readfile(dxf).empty()) << mode;
    }
}

TEST_F(Library, RefusedInputsWriteNothing) {
    const std::string image = folder_.file("bad.bmp"), dxf = folder_.file("bad.dxf");
    for (const auto& c : malformedcases()) {
        // Every case spoils a fresh copy, so changes do not add up from one case to the next.
        std::vector<uint8_t> bytes = goodbitmap();
        c.spoil(bytes);
        writefile(image, bytes);
        for (int32_t mode : {1, 0}) {
            EXPECT_EQ(call(image, dxf, mode, 0), 0) << c.name << " mode " << mode;
            // The image alone may remain: neither a drawing nor a partly written file beside it.
            EXPECT_EQ(folder_.entries(), std::vector<std::string>{"bad.bmp"}) << c.name << " mode " << mode;
            EXPECT_TRUE(working_.entries().empty()) << c.name << " mode " << mode;
        }
    }
    EXPECT_EQ(call(folder_.file("absent.bmp"), dxf, 1, 0), 0);
    EXPECT_EQ(call(image, folder_.file("no/such/folder/out.dxf"), 1, 0), 0);
}

// Bytes 46 to 49 hold the number of colours used. Zero is refused for outlines but accepted for
// centrelines, which is why this change is not among malformedcases(), whose entries must fail in
// both modes.
TEST_F(Library, ColoursUsedMattersForOutlinesOnly) {
    const std::string image = folder_.file("scan.bmp"), dxf = folder_.file("scan.dxf");
    std::vector<uint8_t> bytes = goodbitmap();
    put32(bytes, 46, 0);
    writefile(image, bytes);
    EXPECT_EQ(call(image, dxf, 1, 0), 0);
    EXPECT_EQ(call(image, dxf, 0, 0), 1);
}

// A path can be missing in two ways, a null address or an address holding a null pointer. Both
// must return 0.
TEST_F(Library, MissingPathPointersAreRefused) {
    const std::string dxf = folder_.file("x.dxf");
    const char* dxfpath = dxf.c_str();
    const char* none = nullptr;
    EXPECT_EQ(convert_(nullptr, &dxfpath, 1, 0), 0);
    EXPECT_EQ(convert_(&none, &dxfpath, 1, 0), 0);
    EXPECT_EQ(convert_(&dxfpath, nullptr, 1, 0), 0);
}
