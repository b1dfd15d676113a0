// The console plot of files that are not the machine's programs or outgrow its counts: a DSTV
// plate file is drawn by the plate reader, named by its header whatever the machine's dialect;
// a program with more pierces than a 16-bit total holds says so.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/corestate.h"
#include "core/drawing.h"
#include "ncread/dstvreader.h"
#include "ncread/ncread.h"
#include "ncread/ncreadstate.h"
#include "ui/uistate.h"
#include "../nesting/programrun.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class PlotFiles : public ProgramFolder {
protected:
    std::vector<std::string> programs() const override { return {"sarvik"}; }
    std::string scratchname() const override { return "plotplate_scratch_"; }
    Outcome plot(const std::vector<std::string>& args) {
        std::vector<std::string> all{"--console", "PLOT"};
        all.insert(all.end(), args.begin(), args.end());
        return run(all);
    }
};

struct picture {
    unsigned width = 0, height = 0;
    std::vector<png_byte> rgb;
    bool lit(int x, int y) const {
        if (x < 0 || y < 0 || x >= static_cast<int>(width) || y >= static_cast<int>(height)) return false;
        const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
        return rgb[i] != rgb[0] || rgb[i + 1] != rgb[1] || rgb[i + 2] != rgb[2];
    }
    bool litnear(double x, double y, int reach) const {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (lit(static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy)) return true;
        return false;
    }
};

bool readpicture(const std::string& file, picture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    p.width = image.width;
    p.height = image.height;
    return png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr) != 0;
}

// Points along a feature of the plate reader, a full circle when an arc's ends meet.
std::vector<std::pair<double, double>> along(const dstvfeature& f) {
    std::vector<std::pair<double, double>> out;
    if (f.kind == 1) {
        for (int k = 0; k <= 40; ++k) out.push_back({f.x1 + (f.x2 - f.x1) * k / 40.0, f.y1 + (f.y2 - f.y1) * k / 40.0});
        return out;
    }
    const double r = std::hypot(f.x1 - f.xc, f.y1 - f.yc), a0 = std::atan2(f.y1 - f.yc, f.x1 - f.xc);
    double sweep = std::atan2(f.y2 - f.yc, f.x2 - f.xc) - a0;
    if (f.kind < 0) sweep = -sweep;
    while (sweep <= 1e-6) sweep += 2 * M_PI;
    if (f.kind < 0) sweep = -sweep;
    for (int k = 0; k <= 60; ++k) out.push_back({f.xc + r * std::cos(a0 + sweep * k / 60), f.yc + r * std::sin(a0 + sweep * k / 60)});
    return out;
}

TEST_F(PlotFiles, ADstvPlateIsDrawnByThePlateReaderWithItsOutlineAndHoles) {
    const fs::path plate = fs::path(std::getenv("CNC_SOURCE")) / "tests" / "plot" / "data" / "P1001.NC";
    // Named like the demo machine's programs, which are read as G-code.
    fs::copy_file(plate, folder / "P1001.NC");
    const std::string png = (folder / "P1001.png").string();
    const Outcome o = plot({(folder / "P1001.NC").string(), png, "400", "200"});
    ASSERT_EQ(o.status, 0) << o.output << o.errors;
    EXPECT_NE(o.output.find("outline entities 5\n"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("holes and inner entities 3\n"), std::string::npos) << o.output;

    // What the plate reader makes of the file here.
    core.entitycapacity = 6000;
    core.pathcapacity = 100;
    initcapacities();
    redimtables();
    core.inputfilereg = (folder / "P1001.NC").string();
    core.statusflag = 0;
    uis.quietload = 1;
    readdstv();
    ASSERT_EQ(core.statusflag, 0);
    const std::vector<dstvfeature> features = ncread.dstvread.features;
    ASSERT_EQ(features.size(), 8u);

    picture p;
    ASSERT_TRUE(readpicture(png, p));
    int left = static_cast<int>(p.width), right = -1, top = static_cast<int>(p.height), bottom = -1;
    for (int y = 0; y < static_cast<int>(p.height); ++y)
        for (int x = 0; x < static_cast<int>(p.width); ++x)
            if (p.lit(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_GT(right, left) << "nothing drawn";
    // The outline spans what is drawn: plate millimetres to pixels, y upwards.
    const double xmin = 0, xmax = 300, ymin = 0, ymax = 100;
    const double sx = (right - left) / (xmax - xmin), sy = (bottom - top) / (ymax - ymin);
    EXPECT_NEAR(sx, sy, 0.02 * sx) << "drawn in the plate's proportions";
    auto px = [&](double x) { return left + (x - xmin) * sx; };
    auto py = [&](double y) { return bottom - (y - ymin) * sy; };
    // Every feature is drawn where the reader puts it ...
    for (std::size_t k = 0; k < features.size(); ++k)
        for (auto [x, y] : along(features[k])) EXPECT_TRUE(p.litnear(px(x), py(y), 2)) << "feature " << k << " at " << x << ", " << y;
    // ... and nothing else is: every drawn pixel lies on a feature.
    std::vector<std::pair<double, double>> all;
    for (const dstvfeature& f : features)
        for (auto q : along(f)) all.push_back({px(q.first), py(q.second)});
    int stray = 0;
    for (int y = 0; y < static_cast<int>(p.height); ++y)
        for (int x = 0; x < static_cast<int>(p.width); ++x) {
            if (!p.lit(x, y)) continue;
            bool onone = false;
            for (std::size_t k = 0; k < features.size() && !onone; ++k) {
                const std::vector<std::pair<double, double>> pts = along(features[k]);
                for (std::size_t i = 1; i < pts.size() && !onone; ++i) {
                    const double ax = px(pts[i - 1].first), ay = py(pts[i - 1].second), bx = px(pts[i].first), by = py(pts[i].second);
                    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
                    const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0;
                    onone = std::hypot(x - (ax + t * dx), y - (ay + t * dy)) <= 2.5;
                }
            }
            stray += onone ? 0 : 1;
        }
    EXPECT_EQ(stray, 0) << "pixels drawn off every feature";
}

// A round plate of two half arcs: its outline's points lie on one line, its arcs reach 100 mm
// above and below it. The picture holds the whole circle and both holes, in proportion.
TEST_F(PlotFiles, ARoundPlateIsFittedToItsArcsNotItsPoints) {
    std::ofstream(folder / "ROUND.NC", std::ios::binary)
        << "ST\r\n  0008\r\n  -\r\n  -\r\n  R200\r\n  S235JR\r\n  1\r\n  PL10\r\n  B\r\n  200.00\r\n  200.00\r\n  0.00\r\n  10.00\r\n"
           "  10.00\r\n  0.00\r\n  1.00\r\n  0.00\r\n  0.00\r\n  0.00\r\n  0.00\r\n  0.00\r\n"
           "AK\r\n  v     0.00u  100.00 100.00\r\n  v   200.00u  100.00 100.00\r\n  v     0.00u  100.00   0.00\r\n"
           "BO\r\n  v   100.00s  160.00  20.00\r\n  v   100.00s   40.00  20.00\r\nEN\r\n";
    const std::string png = (folder / "ROUND.png").string();
    const Outcome o = plot({(folder / "ROUND.NC").string(), png});
    ASSERT_EQ(o.status, 0) << o.output << o.errors;
    picture p;
    ASSERT_TRUE(readpicture(png, p));
    ASSERT_EQ(p.width, 1024u);
    int left = static_cast<int>(p.width), right = -1, top = static_cast<int>(p.height), bottom = -1;
    for (int y = 0; y < static_cast<int>(p.height); ++y)
        for (int x = 0; x < static_cast<int>(p.width); ++x)
            if (p.lit(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_GT(right, left) << "nothing drawn";
    // Inside the picture, not cut off at its top and bottom rows; a circle, not an ellipse.
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, static_cast<int>(p.height) - 1);
    EXPECT_NEAR(double(right - left), double(bottom - top), 3.0);
    EXPECT_GE(bottom - top, static_cast<int>(p.height) * 9 / 10);
    // The holes (radius 10 at 60 mm above and below the centre) are drawn where they lie.
    const double scale = (bottom - top) / 200.0, cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    for (double hy : {60.0, -60.0}) {
        EXPECT_TRUE(p.litnear(cx + 10 * scale, cy - hy * scale, 2)) << hy;
        EXPECT_TRUE(p.litnear(cx, cy - (hy + 10) * scale, 2)) << hy;
        EXPECT_FALSE(p.litnear(cx, cy - hy * scale, 2)) << "the hole's centre is no line";
    }
}

TEST_F(PlotFiles, APierceCountBeyondWhatItsTotalHoldsIsSaidToBeThatOrMore) {
    std::ofstream out(folder / "MANY.NC", std::ios::binary);
    out << "%\r\nG21\r\nG90\r\nG50X0.Y0.\r\nF1000\r\nG91\r\n";
    for (int k = 0; k < 33000; ++k) out << "M07\r\nG1X1.\r\nM08\r\n";
    out << "M30\r\n%\r\n";
    out.close();
    const Outcome o = plot({(folder / "MANY.NC").string(), (folder / "MANY.png").string(), "64", "64"});
    ASSERT_EQ(o.status, 0) << o.output << o.errors;
    EXPECT_NE(o.output.find("pierces 32767 or more\n"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("cut length 33000.00 mm\n"), std::string::npos) << o.output;
}

}  // namespace
}  // namespace cnc
